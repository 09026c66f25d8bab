// Stand-ins for the two ad SDKs: test ads only, loads answered from a worker thread, no network.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "services/ads/AdTypes.h"

namespace Tamsel::Ads::Sdk {

// How loads answer: with an ad, with a failure, or never.
enum class FillMode { Ok, Fail, Never };
// "ok", "fail", "never": the names the command line takes.
std::string_view FillModeName(FillMode mode);

// Shared by both stand-ins; set once by the program or a test before ads load.
struct StandInOptions {
  static inline std::atomic<FillMode> fill{FillMode::Ok};
  static inline std::atomic<int> loadDelayMs{300};
};

// Draws the test ads; the game registers one. Without it a shown ad stays open until a test
// closes it through TestFullscreenAd::Close.
class ITestAdPresenter {
 public:
  virtual ~ITestAdPresenter() = default;
  // A full-screen card "Test ad" naming `network` and `unitId`; `close(watchedToEnd)` ends it.
  virtual void ShowCard(const std::string& network, const std::string& unitId, bool rewarded,
                        std::function<void(bool watchedToEnd)> close) = 0;
  // A labelled strip `heightDip` high at the screen's edge; one at a time.
  virtual void ShowBannerStrip(const std::string& network, const std::string& unitId,
                               BannerLocation location, int heightDip) = 0;
  virtual void HideBannerStrip() = 0;
};
void SetTestAdPresenter(std::shared_ptr<ITestAdPresenter> presenter);
std::shared_ptr<ITestAdPresenter> TestAdPresenter();

// Runs `action` after the configured delay on the stand-ins' one worker thread (never, with
// FillMode::Never for loads); `onMainThread` hands it to the main-thread queue instead. Either way
// it never runs inside the call.
void AnswerLater(std::function<void()> action, bool onMainThread, bool isLoad);

// A loaded interstitial or rewarded ad. Events may come from any thread the SDK chooses.
class TestFullscreenAd : public std::enable_shared_from_this<TestFullscreenAd> {
 public:
  TestFullscreenAd(std::string network, std::string unitId, bool rewarded);
  const std::string& unitId() const { return _unitId; }
  bool CanShow() const { return !_shown && !_destroyed; }
  void Show();
  // Ends a shown ad: the reward first when watched to the end (rewarded ads), then closed.
  void Close(bool watchedToEnd);
  void Destroy() { _destroyed = true; }
  bool isShowing() const { return _shown && !_closed; }

  std::function<void()> OnContentClosed;
  std::function<void()> OnFailedToShow;
  std::function<void()> OnUserEarnedReward;

 private:
  std::string _network;
  std::string _unitId;
  bool _rewarded;
  bool _shown = false;
  bool _closed = false;
  bool _destroyed = false;
};

// The full-screen ad the stand-ins show right now, if any (tests close it through it).
std::shared_ptr<TestFullscreenAd> ShowingFullscreenAd();

// A banner strip of `heightDip` at one edge, drawn through the presenter once loaded.
class TestBannerView {
 public:
  TestBannerView(std::string network, std::string unitId, BannerLocation location, int heightDip);
  ~TestBannerView();
  // `loaded(ok)` answers later, like an ad load; never after Destroy.
  void Load(std::function<void(bool ok)> loaded, bool onMainThread);
  // Draws the strip (main thread), once loaded.
  void Present();
  void Hide();
  void Destroy();
  BannerLocation location() const { return _location; }
  int heightDip() const { return _heightDip; }
  bool visible() const { return _visible; }

 private:
  struct State {
    std::atomic<bool> destroyed{false};
  };
  std::string _network;
  std::string _unitId;
  BannerLocation _location;
  int _heightDip;
  bool _visible = false;
  std::shared_ptr<State> _state = std::make_shared<State>();
};

// The primary SDK's stand-in.
class AdmobSdk {
 public:
  static constexpr const char* Name = "Admob";
  // Whether answers come through the main-thread queue (the start-up asks for it).
  static inline std::atomic<bool> raiseAdEventsOnMainThread{false};
  static inline std::atomic<bool> muted{false};
  static inline std::atomic<float> volume{1};

  static void Initialize(std::function<void()> completed);
  // `loaded` gets the ad, or null with an error text.
  static void LoadInterstitial(
      const std::string& unitId,
      std::function<void(std::shared_ptr<TestFullscreenAd>, std::string error)> loaded);
  static void LoadRewarded(
      const std::string& unitId,
      std::function<void(std::shared_ptr<TestFullscreenAd>, std::string error)> loaded);
};

}  // namespace Tamsel::Ads::Sdk
