// LogFileService: the saver's object in the scene when the run keeps a log file.
#include "services/diagnostics/LogFileService.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/diagnostics/LogFileSaver.h"

namespace Tamsel {

LogFileService::LogFileService(std::optional<bool> requested)
    : _present(requested.value_or(LogFileSaver::PresentByDefault)) {}

void LogFileService::AddToScene(Engine::Scene& scene) {
  if (_present) scene.CreateGameObject("LogFileSaver").AddComponent<LogFileSaver>();
}

}  // namespace Tamsel
