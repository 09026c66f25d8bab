// The first scene's consent and rating services: the binder chosen by --cmp, the stand-in's status
// by --consent-status.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/startup/App.h"
#include "app/startup/ServiceChoices.h"
#include "game/scene/GameOptions.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/StartupScene.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Scene.h"
#include "services/consent/ConsentService.h"
#include "services/consent/GoogleCMPBinder.h"
#include "services/consent/QXPrivacyManager.h"
#include "services/rating/AppRateDialogHelper.h"
#include "services/remote_config/QXServerApi.h"
#include "services/usage/TSLData.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Each row builds the whole first scene from options, runs one frame and compares what the
// services received. A value left out of the options must fall back to the authored setting; a
// given one must win over it.
TEST(ConsentStartup, TheOptionsChooseTheBinderAndTheStandInsStatus) {
  struct Case {
    const char* name;
    // No value stands for an option that was not given, which differs from an explicit None.
    std::optional<Tamsel::CMPProvider> cmp;
    std::optional<Tamsel::Consent::ConsentStatus> status;
    // Whether a binder is expected in the slots at all; when it is, it has to be the Google one.
    bool binder;
    Tamsel::Consent::ConsentStatus sdkStatus;
  };
  // The authored row takes its expectations from SceneSettings, so it follows a change there. The
  // "none" row still passes Required, which shows that the status reaches the SDK even when no
  // binder is created.
  const Case cases[] = {
      {"authored", std::nullopt, std::nullopt,
       SceneSettings::CMPProvider == Tamsel::CMPProvider::Google, SceneSettings::ConsentStatus},
      {"--cmp none", Tamsel::CMPProvider::None, Tamsel::Consent::ConsentStatus::Required, false,
       Tamsel::Consent::ConsentStatus::Required},
      {"--cmp google", Tamsel::CMPProvider::Google, Tamsel::Consent::ConsentStatus::Obtained, true,
       Tamsel::Consent::ConsentStatus::Obtained},
  };
  // Lives outside the loop, so the check for exceptions at the end covers the start-up and the
  // tear-down of every row.
  TestSupport::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::ResetEngineState();
    TestSupport::TempDir data("lg-consent-startup");
    Engine::PosixFileSystem files(data.Path());
    // The engine keeps a plain pointer to this row's local object, so it has to be cleared again
    // before the row ends.
    Engine::SetFileSystem(&files);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    GameOptions options;
    options.cmpProvider = c.cmp;
    options.consentStatus = c.status;
    options.apiBaseUrl = "http://127.0.0.1:9/api/";  // nothing listens: requests fail quietly
    {
      // The inner block destroys the scene while the file system is still installed; without it
      // the scene would outlive the reset below and could reach storage that is gone.
      Engine::Scene scene;
      const Tamsel::ServiceSlots& slots = *BuildStartupScene(scene, options).slots;
      TestSupport::Frame(scene);
      // App holds the service by a more general type, so the cast also checks that the real
      // consent service was installed.
      auto* consent = dynamic_cast<Tamsel::ConsentService*>(App::current().services.consent.get());
      ASSERT_NE(consent, nullptr);
      EXPECT_EQ(consent->sdk()->settings.status, c.sdkStatus);
      // Compared as a truth value, so a binder created in spite of "none" fails just as a missing
      // one does.
      EXPECT_EQ(slots.CMPBinder != nullptr, c.binder);
      if (c.binder) {
        EXPECT_NE(std::dynamic_pointer_cast<Tamsel::GoogleCMPBinder>(slots.CMPBinder), nullptr);
        EXPECT_EQ(slots.CMPBinder->GetAskedConsentState(), Tamsel::AskedConsentState::NotAsked)
            << "the ads manager starts the flow, not the start-up";
      }
      EXPECT_TRUE(Tamsel::QXPrivacyManager::InstanceExists());
      ASSERT_NE(Tamsel::Utils::AppRateDialogHelper::Instance(), nullptr);
      EXPECT_TRUE(Tamsel::Utils::AppRateDialogHelper::Instance()->IsInitialized());
      // Shows that the authored rating limit was copied into the helper, not just that the helper
      // exists.
      EXPECT_EQ(Tamsel::Utils::AppRateDialogHelper::Instance()->settings.maxSessionDisplays,
                SceneSettings::RateMaxSessionDisplays);
    }
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

}  // namespace
