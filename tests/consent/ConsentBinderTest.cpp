// The consent flow as a table of SDK answers, on a stepped frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/consent/ConsentService.h"
#include "services/consent/GoogleCMPBinder.h"
#include "services/usage/TSLData.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Tamsel::AskedConsentState;
using Tamsel::Consent::ConsentSdk;
using Tamsel::Consent::ConsentSdkSettings;
using Tamsel::Consent::ConsentStatus;
using Tamsel::Consent::FormError;

// How the test answers the consent form, when it is shown.
enum class Player { Accepts, Declines, Ignores };

// Runs one consent flow at a time against a scripted SDK. SetUp prepares storage, Start builds the
// scene and begins the flow, and Frame and Run move the clock on which the timeouts are measured.
// A test that needs several flows calls TearDown and SetUp itself between them.
class ConsentBinderTest : public ::testing::Test {
 public:
  // The file system is built over the new folder and installed before the persistent path is
  // reset, so storage used afterwards belongs to this run's folder.
  void SetUp() override {
    TestSupport::ResetEngineState();
    _data = std::make_unique<TestSupport::TempDir>("lg-consent");
    _fs = std::make_unique<Engine::PosixFileSystem>(_data->Path());
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  // Works in any state, also before a first Start, when there is no service or scene yet. The
  // binder goes before the scene, queued main-thread work is drained once both are gone, and the
  // global file system pointer is cleared before the object behind it is destroyed. The service
  // itself stays until the next Start replaces it.
  void TearDown() override {
    if (service) service->slots()->CMPBinder.reset();
    _scene.reset();
    Engine::MainQueue::Drain();
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    _fs.reset();
    _data.reset();
  }

  // The scene with the usage record and the service's objects; the binder created and
  // initialized as the ads manager does it, in the first frame.
  Tamsel::GoogleCMPBinder& Start(ConsentSdkSettings settings, Player player) {
    service = std::make_unique<Tamsel::ConsentService>(settings);
    // Stands in for the form on screen: it records the two button texts and answers at once,
    // inside the call. For Ignores the answer callback is dropped, which leaves the form open for
    // good.
    service->sdk()->presenter = [this, player](std::string, std::string, std::string accept,
                                               std::string decline,
                                               std::function<void(bool)> answer) {
      formTexts.push_back(accept + "/" + decline);
      if (player != Player::Ignores) answer(player == Player::Accepts);
    };
    _scene = std::make_unique<Engine::Scene>();
    // The usage record has to be in the scene, since AskedConsentCount reads it through its global
    // instance.
    _scene->CreateGameObject("App").AddComponent<Tamsel::TSLData>();
    service->AddToScene(*_scene);
    service->Create(Tamsel::CMPProvider::Google);
    auto binder = std::dynamic_pointer_cast<Tamsel::GoogleCMPBinder>(service->slots()->CMPBinder);
    // Subscribed before Initialize, so that a state change raised inside that call is counted too.
    subscription = binder->AskedConsentStateChanged().Subscribe([this] { ++changes; });
    // A frame of zero seconds gives the scene its first frame without using up any of the time the
    // timeout tests measure.
    Frame(0);
    binder->Initialize();
    // The reference outlives the local pointer because the service's slots share ownership; it
    // ends with TearDown, so a test must not keep it past that.
    return *binder;
  }
  void Frame(float seconds = TestSupport::kFrame) { TestSupport::Frame(*_scene, seconds); }
  // Frames of a quarter second until `seconds` of frame time passed.
  void Run(float seconds) {
    // A quarter second is exact in binary, so the sum does not drift: Run(4.75f) is 19 frames and
    // Run(12) is 48. A length that is no multiple of 0.25 is rounded up to the next frame.
    for (float t = 0; t < seconds - 1e-4f; t += 0.25f) Frame(0.25f);
  }
  // Only valid after Start, which puts the usage record in the scene.
  int AskedConsentCount() { return Tamsel::TSLData::Instance()->AskedConsentCount().Value(); }

  std::unique_ptr<Tamsel::ConsentService> service;
  Tamsel::Subscription subscription;
  // State changes raised since the fixture was made; TearDown does not clear it, so a test with
  // several flows sets it back itself.
  int changes = 0;
  // One "accept/decline" entry for each time the form was presented, so its size also counts the
  // showings.
  std::vector<std::string> formTexts;
  TestSupport::LogCapture log;

 private:
  // The order of these members matters: they are destroyed from the last to the first, the scene
  // before the file system and that before its folder.
  std::unique_ptr<TestSupport::TempDir> _data;
  std::unique_ptr<Engine::PosixFileSystem> _fs;
  std::unique_ptr<Engine::Scene> _scene;
};

// Builds settings from a status, then lets `change` adjust them; an empty function is skipped.
ConsentSdkSettings With(ConsentStatus status,
                        std::function<void(ConsentSdkSettings&)> change = {}) {
  ConsentSdkSettings s;
  s.status = status;
  if (change) change(s);
  return s;
}

TEST_F(ConsentBinderTest, FlowTable) {
  struct Case {
    const char* name;
    ConsentSdkSettings sdk;
    Player player;
    AskedConsentState atInitialize;  // before any answer
    AskedConsentState settled;       // after 12 s of frames
    // Counts attempts to show: the row whose form fails to show still expects 1.
    int formsShown;
    // How often the usage record counted the player as asked. It stays 0 when the form is left
    // open, or when consent was settled without one.
    int askConsentCount;
    const char* logged;  // a line that must be logged, or null
  };
  const Case cases[] = {
      {"not required", With(ConsentStatus::NotRequired), Player::Accepts,
       AskedConsentState::NotRequired, AskedConsentState::NotRequired, 0, 0, nullptr},
      {"already obtained", With(ConsentStatus::Obtained), Player::Accepts, AskedConsentState::Asked,
       AskedConsentState::Asked, 0, 0, nullptr},
      {"required, accepted", With(ConsentStatus::Required), Player::Accepts,
       AskedConsentState::NotAsked, AskedConsentState::Asked, 1, 1, nullptr},
      {"required, declined", With(ConsentStatus::Required), Player::Declines,
       AskedConsentState::NotAsked, AskedConsentState::Asked, 1, 1, nullptr},
      {"required, form left open", With(ConsentStatus::Required), Player::Ignores,
       AskedConsentState::NotAsked, AskedConsentState::NotAsked, 1, 0, nullptr},
      {"unknown with a form", With(ConsentStatus::Unknown), Player::Accepts,
       AskedConsentState::NotAsked, AskedConsentState::Asked, 0, 0, nullptr},
      {"required without a form",
       With(ConsentStatus::Required, [](auto& s) { s.formAvailable = false; }), Player::Accepts,
       AskedConsentState::NotAsked, AskedConsentState::AskFailed, 0, 0, nullptr},
      {"no network",
       With(ConsentStatus::Required,
            [](auto& s) {
              // The code and the message are logged together, as "2: No network".
              s.updateError = FormError{2, "No network"};
            }),
       Player::Accepts, AskedConsentState::NotAsked, AskedConsentState::AskFailed, 0, 0,
       "2: No network"},
      {"late error after obtained",
       With(ConsentStatus::Obtained,
            [](auto& s) {
              // The error arrives after the stored status already gave Asked. It is logged but
              // must not turn a settled state into AskFailed; the next row checks the same for
              // NotRequired.
              s.updateError = FormError{7, "Late"};
            }),
       Player::Accepts, AskedConsentState::Asked, AskedConsentState::Asked, 0, 0, "7: Late"},
      {"late error after not required",
       With(ConsentStatus::NotRequired,
            [](auto& s) {
              s.updateError = FormError{7, "Late"};
            }),
       Player::Accepts, AskedConsentState::NotRequired, AskedConsentState::NotRequired, 0, 0,
       "7: Late"},
      {"form load fails",
       With(ConsentStatus::Required,
            [](auto& s) {
              // A form that cannot be loaded is not shown or counted, and the flow ends in
              // AskFailed.
              s.loadError = FormError{5, "No form"};
            }),
       Player::Accepts, AskedConsentState::NotAsked, AskedConsentState::AskFailed, 0, 0,
       "5: No form"},
      {"form show fails",
       With(ConsentStatus::Required,
            [](auto& s) {
              // A failure at showing comes later than one at loading and ends differently: the
              // state becomes Asked and the count 1, although the error is logged.
              s.showError = FormError{9, "Cannot show"};
            }),
       Player::Accepts, AskedConsentState::NotAsked, AskedConsentState::Asked, 1, 1,
       "9: Cannot show"},
      {"update request refused",
       With(ConsentStatus::Required, [](auto& s) { s.updateRequestThrows = true; }),
       Player::Accepts, AskedConsentState::AskFailed, AskedConsentState::AskFailed, 0, 0,
       "Consent information request refused"},
      {"status unreadable",
       With(ConsentStatus::Required, [](auto& s) { s.statusReadThrows = true; }), Player::Accepts,
       AskedConsentState::NotAsked, AskedConsentState::AskFailed, 0, 0,
       "Consent status unavailable"},
      {"never answers", With(ConsentStatus::Required, [](auto& s) { s.neverAnswer = true; }),
       Player::Accepts, AskedConsentState::NotAsked, AskedConsentState::AskFailed, 0, 0, nullptr},
      {"obtained, never answers",
       With(ConsentStatus::Obtained, [](auto& s) { s.neverAnswer = true; }), Player::Accepts,
       AskedConsentState::Asked, AskedConsentState::Asked, 0, 0, nullptr},
      {"form load never answers",
       With(ConsentStatus::Required, [](auto& s) { s.formLoadNeverAnswers = true; }),
       Player::Accepts, AskedConsentState::NotAsked, AskedConsentState::AskFailed, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework runs SetUp once for the whole test, so each row ends the previous flow and
    // begins its own; the first row merely discards the unused set-up. The counters below survive
    // TearDown and are cleared by hand.
    TearDown();
    SetUp();
    changes = 0;
    formTexts.clear();
    auto& binder = Start(c.sdk, c.player);
    EXPECT_EQ(binder.GetAskedConsentState(), c.atInitialize);
    EXPECT_FALSE(binder.consentInfoUpdated()) << "the SDK never answers inside the call";
    // Twelve seconds lie beyond both timeouts, about 5 s for the SDK's answer and 10 s for the
    // form's load, so each row has settled.
    Run(12);
    EXPECT_EQ(binder.GetAskedConsentState(), c.settled);
    EXPECT_EQ(service->sdk()->formsShown(), c.formsShown);
    EXPECT_EQ(AskedConsentCount(), c.askConsentCount);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_LE(changes, 2) << "equal values raise nothing";
    EXPECT_FALSE(service->sdk()->lastRequestTaggedUnderAge());
  }
}

TEST_F(ConsentBinderTest, TheFormShowsOnceAndTheChoiceIsKept) {
  auto& binder = Start(With(ConsentStatus::Required), Player::Declines);
  Run(1);
  EXPECT_EQ(formTexts, (std::vector<std::string>{"Accept/Decline"}));
  // Asked means that the question was answered, not that the player agreed; the choice itself is
  // kept by the SDK.
  EXPECT_EQ(service->sdk()->consentGiven(), false);
  EXPECT_EQ(binder.GetAskedConsentState(), AskedConsentState::Asked);
  EXPECT_TRUE(binder.holdsForm()) << "the form is loaded again after the dismissal";
  // One load before the showing and one after the dismissal.
  EXPECT_EQ(binder.consentFormLoadCounter(), 2);
  Run(12);
  EXPECT_EQ(binder.GetAskedConsentState(), AskedConsentState::Asked) << "no timer fails it later";
  EXPECT_EQ(changes, 1);
  // The full line and its prefix both count 1, so no other change was logged beside this one.
  EXPECT_EQ(log.Count(Engine::LogType::Log, "Consent state NotAsked -> Asked"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Log, "Consent state"), 1) << "one line per change";
}

TEST_F(ConsentBinderTest, SilenceFailsAtFiveSecondsNotBefore) {
  auto& binder =
      Start(With(ConsentStatus::Required, [](auto& s) { s.neverAnswer = true; }), Player::Accepts);
  // The two runs bracket the limit: 4.75 s is still silent waiting, 5.25 s is past it.
  Run(4.75f);
  EXPECT_EQ(binder.GetAskedConsentState(), AskedConsentState::NotAsked);
  Run(0.5f);
  EXPECT_EQ(binder.GetAskedConsentState(), AskedConsentState::AskFailed);
  EXPECT_EQ(changes, 1);
}

TEST_F(ConsentBinderTest, FormLoadSilenceFailsAtTenSeconds) {
  auto& binder =
      Start(With(ConsentStatus::Required, [](auto& s) { s.formLoadNeverAnswers = true; }),
            Player::Accepts);
  Run(9.5f);
  // The SDK answered, so the 5-second limit no longer applies and the state is still open at 9.5
  // s. Only the form's load is outstanding, and it fails by 10.5 s.
  EXPECT_TRUE(binder.consentInfoUpdated());
  EXPECT_EQ(binder.GetAskedConsentState(), AskedConsentState::NotAsked);
  Run(1);
  EXPECT_EQ(binder.GetAskedConsentState(), AskedConsentState::AskFailed);
}

TEST_F(ConsentBinderTest, CreateRefusesNone) {
  Tamsel::ConsentService consent({});
  EXPECT_THROW(consent.Create(Tamsel::CMPProvider::None), std::invalid_argument);
  // The refusal leaves the slot empty instead of holding a half-made binder.
  EXPECT_EQ(consent.slots()->CMPBinder, nullptr);
}

TEST(ConsentStatusNames, RoundTrip) {
  for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::Required,
                          ConsentStatus::NotRequired, ConsentStatus::Obtained})
    EXPECT_EQ(Tamsel::Consent::ConsentStatusFromName(Tamsel::Consent::ConsentStatusName(s)), s);
  // Lookup goes by the exact external name: the enumerator's own spelling is not accepted and
  // gives no value rather than a default.
  EXPECT_EQ(Tamsel::Consent::ConsentStatusFromName("Obtained"), std::nullopt);
}

}  // namespace
