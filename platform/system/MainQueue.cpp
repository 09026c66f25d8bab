// The process-wide main-thread queue.
#include "platform/system/MainQueue.h"

namespace Engine {

ActionQueue& MainQueue::Queue() {
  // Never destroyed: worker threads may still post while the process exits.
  static ActionQueue* queue = new ActionQueue();
  return *queue;
}

}  // namespace Engine
