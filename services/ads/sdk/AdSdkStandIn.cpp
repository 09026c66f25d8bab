// The ad SDK stand-ins: delayed answers from worker threads, test ads shown through the presenter.
#include "services/ads/sdk/AdSdkStandIn.h"

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "platform/system/DelayedWorker.h"
#include "platform/system/MainQueue.h"

namespace Tamsel::Ads::Sdk {

namespace {

// Imitates ad loading and showing without a network. Loads and initialization go through
// AnswerLater, which waits on one worker thread and then runs the answer there or on the main
// queue. Shown ads and banner strips are drawn by the registered presenter, if there is one. The
// presenter and the ad now showing are shared between threads, each under its own mutex, and
// neither mutex is held while the presenter or an ad's event handlers run.
std::mutex presenterMutex;
std::shared_ptr<ITestAdPresenter> presenter;
std::mutex showingMutex;
std::shared_ptr<TestFullscreenAd> showing;  // kept alive while shown
// Takes no lock itself: callers hold showingMutex for as long as they use the pointer.
std::shared_ptr<TestFullscreenAd>* ShowingSlot() {
  return &showing;
}

void Load(const std::string& unitId, bool rewarded,
          std::function<void(std::shared_ptr<TestFullscreenAd>, std::string)> loaded) {
  // The mode is read at the call, so changing it during the delay does not alter this load's
  // answer.
  const FillMode fill = StandInOptions::fill.load();
  AnswerLater(
      [unitId, rewarded, fill, loaded = std::move(loaded)] {
        if (fill == FillMode::Fail) {
          loaded(nullptr, "No fill (test ads set to fail)");
          return;
        }
        loaded(std::make_shared<TestFullscreenAd>(AdmobSdk::Name, unitId, rewarded), "");
      },
      AdmobSdk::raiseAdEventsOnMainThread.load(), true);
}

}  // namespace

std::string_view FillModeName(FillMode mode) {
  switch (mode) {
    case FillMode::Ok:
      return "ok";
    case FillMode::Fail:
      return "fail";
    case FillMode::Never:
      return "never";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "ok";
}

void SetTestAdPresenter(std::shared_ptr<ITestAdPresenter> p) {
  std::lock_guard lock(presenterMutex);
  presenter = std::move(p);
}

std::shared_ptr<ITestAdPresenter> TestAdPresenter() {
  // Returns a shared copy, so a presenter replaced in the middle of a call lives until that call
  // ends.
  std::lock_guard lock(presenterMutex);
  return presenter;
}

// One answering thread for both stand-ins, however many loads a run makes. It lives until the
// process exits; answers still waiting then are dropped, never run against a half-destroyed
// program.
Engine::DelayedWorker& Worker() {
  Engine::MainQueue::Queue();  // built first: the worker's last posts need it
  static Engine::DelayedWorker worker(Engine::DelayedWorker::AtEnd::Drop);
  return worker;
}

void AnswerLater(std::function<void()> action, bool onMainThread, bool isLoad) {
  // Only loads are silenced; initialization and show events still answer. The action is discarded,
  // so its callback never runs.
  if (isLoad && StandInOptions::fill.load() == FillMode::Never) return;
  // Negative delays count as zero: -50 waits 0 ms, 300 waits 300 ms.
  const std::chrono::milliseconds delay(std::max(0, StandInOptions::loadDelayMs.load()));
  if (onMainThread)
    Worker().Post(delay, [action = std::move(action)]() mutable {
      // The lambda is mutable so that the action can be moved on; a const capture would be copied.
      Engine::MainQueue::Post(std::move(action));
    });
  else
    Worker().Post(delay, std::move(action));
}

TestFullscreenAd::TestFullscreenAd(std::string network, std::string unitId, bool rewarded)
    : _network(std::move(network)), _unitId(std::move(unitId)), _rewarded(rewarded) {}

void TestFullscreenAd::Show() {
  if (!CanShow()) {
    if (OnFailedToShow) OnFailedToShow();
    return;
  }
  // Set before the presenter is called, so a card closed at once already counts as showing. It is
  // never reset: an ad shows once.
  _shown = true;
  {
    // The lock ends before ShowCard, because Close takes the same non-recursive mutex. The ad must
    // be owned by a shared_ptr, or shared_from_this throws.
    std::lock_guard lock(showingMutex);
    *ShowingSlot() = shared_from_this();
  }
  if (auto p = TestAdPresenter()) {
    // The presenter's callback holds the ad weakly, so a close that comes after the ad is gone
    // does nothing.
    std::weak_ptr<TestFullscreenAd> self = weak_from_this();
    p->ShowCard(_network, _unitId, _rewarded, [self](bool watchedToEnd) {
      if (auto ad = self.lock()) ad->Close(watchedToEnd);
    });
  }
}

void TestFullscreenAd::Close(bool watchedToEnd) {
  // A second close, or one before Show, is ignored, so the events are not raised twice.
  if (!isShowing()) return;
  _closed = true;
  // The slot may be the last owner; without this reference, emptying it would destroy the ad
  // before its handlers run.
  std::shared_ptr<TestFullscreenAd> keep = shared_from_this();
  {
    std::lock_guard lock(showingMutex);
    ShowingSlot()->reset();
  }
  // A rewarded ad closed early raises only OnContentClosed; watched to the end, it raises the
  // reward first.
  if (_rewarded && watchedToEnd && OnUserEarnedReward) OnUserEarnedReward();
  if (OnContentClosed) OnContentClosed();
}

std::shared_ptr<TestFullscreenAd> ShowingFullscreenAd() {
  std::lock_guard lock(showingMutex);
  return *ShowingSlot();
}

TestBannerView::TestBannerView(std::string network, std::string unitId, BannerLocation location,
                               int heightDip)
    : _network(std::move(network)),
      _unitId(std::move(unitId)),
      _location(location),
      _heightDip(heightDip) {}

TestBannerView::~TestBannerView() {
  Destroy();
}

void TestBannerView::Load(std::function<void(bool)> loaded, bool onMainThread) {
  const FillMode fill = StandInOptions::fill.load();
  // The answer holds the shared state, not the view, so it can still read the flag after the view
  // is destroyed.
  std::shared_ptr<State> state = _state;
  AnswerLater(
      [state, fill, loaded = std::move(loaded)] {
        if (!state->destroyed) loaded(fill == FillMode::Ok);
      },
      onMainThread, true);
}

void TestBannerView::Present() {
  if (_state->destroyed || _visible) return;
  _visible = true;
  if (auto p = TestAdPresenter()) p->ShowBannerStrip(_network, _unitId, _location, _heightDip);
}

void TestBannerView::Hide() {
  // HideBannerStrip names no view, so one that drew nothing must not call it and remove another
  // view's strip.
  if (!_visible) return;
  _visible = false;
  if (auto p = TestAdPresenter()) p->HideBannerStrip();
}

void TestBannerView::Destroy() {
  Hide();
  _state->destroyed = true;
}

void AdmobSdk::Initialize(std::function<void()> completed) {
  AnswerLater(std::move(completed), raiseAdEventsOnMainThread.load(), false);
}

void AdmobSdk::LoadInterstitial(
    const std::string& unitId,
    std::function<void(std::shared_ptr<TestFullscreenAd>, std::string)> loaded) {
  Load(unitId, false, std::move(loaded));
}

void AdmobSdk::LoadRewarded(
    const std::string& unitId,
    std::function<void(std::shared_ptr<TestFullscreenAd>, std::string)> loaded) {
  Load(unitId, true, std::move(loaded));
}

}  // namespace Tamsel::Ads::Sdk
