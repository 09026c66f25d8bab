// Test ads: a card that takes the game to the background until it is closed after a countdown,
// and a strip in the banner room.
#include "game/ads/TestAdViews.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/layout/ScreenUtils.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "services/ads/sdk/AdSdkStandIn.h"

using namespace Engine;
namespace Config = SceneConfig;

namespace {

// The full-screen card. Like a real full-screen ad, which is an activity of its own, it takes the
// application to the background while it shows (the game loses the focus and pauses: its clocks,
// routines and delayed calls stand still), so it counts down in real time. Its close button, or
// the back key, closes it once the countdown ends; before that the back key is taken and ignored.
class TestAdCard : public Component {
 public:
  Button* closeButton = nullptr;
  Text* closeLabel = nullptr;
  float remaining = Config::TestAdCountdownSeconds;
  std::function<void(bool)> close;

  void Cover() {
    scene().SetCoveredByOtherActivity(true);
    _covering = true;
  }
  // Leaves the background first, so the game is running again when it hears of the close.
  void Close() {
    if (_closed) return;
    _closed = true;
    Uncover();
    scene().Destroy(gameObject());
    if (auto done = std::move(close)) done(true);
  }

 protected:
  void Update() override {
    remaining = std::max(0.0f, remaining - Time::realDeltaTime());
    if (closeButton) closeButton->SetInteractable(remaining <= 0);
    if (closeLabel)
      closeLabel->text = remaining > 0 ? std::to_string(static_cast<int>(std::ceil(remaining)))
                                       : std::string(Config::TestAdCloseText);
    if (BackKey::Take(remaining <= 0) && remaining <= 0) Close();
  }
  void OnDestroy() override { Uncover(); }

 private:
  void Uncover() {
    if (!_covering) return;
    _covering = false;
    scene().SetCoveredByOtherActivity(false);
  }

  bool _covering = false;
  bool _closed = false;
};

class TestAdPresenter final : public Tamsel::Ads::Sdk::ITestAdPresenter {
 public:
  explicit TestAdPresenter(Scene& scene) : _scene(scene) {}

  void ShowCard(const std::string& network, const std::string& unitId, bool rewarded,
                std::function<void(bool)> close) override {
    GameObject& canvas = SceneFactory::MakeScreenCanvas(_scene, "TestAdCard");
    canvas.GetComponent<Canvas>()->sortingOrder = Config::TestAdSortingOrder;
    GameObject& back = _scene.CreateGameObject("Background", canvas);
    SceneFactory::MakeRect(back, {0, 0}, {1, 1});
    back.AddComponent<Image>().color = Config::TestAdBackground;
    Text& title = SceneFactory::Label(_scene, back, "Title", Config::TestAdTitleFontSize,
                                      TextAnchor::MiddleCenter);
    title.color = Config::TestAdText;
    title.text = rewarded ? "Test ad (rewarded)" : "Test ad";
    SceneFactory::PlaceFromTop(*title.gameObject().GetComponent<RectTransform>(),
                               Config::TestAdTitleTop, {0, 48});
    title.gameObject().GetComponent<RectTransform>()->anchorMax = {1, 1};
    Text& details = SceneFactory::Label(_scene, back, "Details", Config::TestAdTextFontSize,
                                        TextAnchor::MiddleCenter);
    details.color = Config::TestAdText;
    details.text = network + "\n" + unitId;
    details.wordWrap = true;
    SceneFactory::PlaceFromTop(*details.gameObject().GetComponent<RectTransform>(),
                               Config::TestAdTitleTop + 60, {0, 80});
    details.gameObject().GetComponent<RectTransform>()->anchorMax = {1, 1};
    Button& button = SceneFactory::MakeButton(_scene, back, "Close", "", Config::EndButtonFontSize,
                                              nullptr, nullptr);
    auto& rect = *button.gameObject().GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = Config::EndButtonSize;
    button.gameObject().GetComponent<Image>()->color = Config::DefaultButtonBackground;
    auto& card = canvas.AddComponent<TestAdCard>();
    card.closeButton = &button;
    card.closeLabel = button.gameObject().GetComponentInChildren<Text>();
    card.closeLabel->color = Config::DefaultButtonText;
    card.close = std::move(close);
    button.onClick.AddListener([&card] { card.Close(); });
    card.Cover();
  }

  void ShowBannerStrip(const std::string& network, const std::string& unitId,
                       Tamsel::Ads::BannerLocation location, int heightDip) override {
    HideBannerStrip();
    GameObject& canvas = SceneFactory::MakeScreenCanvas(_scene, "TestBanner");
    canvas.GetComponent<Canvas>()->sortingOrder = Config::TestBannerSortingOrder;
    GameObject& strip = _scene.CreateGameObject("Strip", canvas);
    const bool top = location == Tamsel::Ads::BannerLocation::Top;
    const float inset =
        top ? 0 : Screen::safeArea().y / Tamsel::Utils::ScreenUtils::ScreenDpiFactor();
    SceneFactory::MakeRect(strip, {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f},
                           {0.5f, top ? 1.0f : 0.0f}, {0, static_cast<float>(heightDip)},
                           {0, top ? 0 : inset});
    strip.AddComponent<Image>().color = Config::TestBannerBackground;
    Text& label = SceneFactory::Label(_scene, strip, "Label", Config::TestBannerFontSize,
                                      TextAnchor::MiddleCenter);
    label.color = Config::TestAdText;
    // Two lines, so the unit id fits the narrowest banner (320 DIP) too.
    label.text = "Test ad (" + network + ")\n" + unitId;
    _banner = &canvas;
  }

  // Clearing the pointer makes repeated calls harmless and prevents the same canvas from being
  // destroyed twice.
  void HideBannerStrip() override {
    if (_banner) _scene.Destroy(*_banner);
    _banner = nullptr;
  }

 private:
  Scene& _scene;
  // Null while no strip is shown. The canvas belongs to the scene.
  GameObject* _banner = nullptr;
};

}  // namespace

namespace {
// Keeps the presenter registered while its scene lives.
class TestAdViewsOwner : public Component {
 protected:
  // Runs as the scene's objects are destroyed and drops the registration, so no later ad request
  // reaches a presenter whose scene is gone.
  void OnDestroy() override { Tamsel::Ads::Sdk::SetTestAdPresenter(nullptr); }
};
}  // namespace

// The owner component ties the registration to the scene's lifetime, so the two lines belong
// together: without the owner, the presenter would stay registered after its scene.
void UseTestAdViews(Scene& scene) {
  scene.CreateGameObject("TestAdViews").AddComponent<TestAdViewsOwner>();
  Tamsel::Ads::Sdk::SetTestAdPresenter(std::make_shared<TestAdPresenter>(scene));
}
