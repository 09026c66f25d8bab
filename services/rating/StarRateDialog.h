// StarRateDialog: a five-star rate prompt built from the game's interface elements.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/UIGraphic.h"
#include "services/rating/RatePrompts.h"

namespace Tamsel::Utils {

// Star i selects i stars: stars up to i show the selected look, the others the plain one; send
// is enabled from one star on. Send reports OK for 5 stars, Later for 4, NoMorePrompts for 1 to
// 3; close reports Later. Each report hides the dialog and is delivered once.
class StarRateDialog final : public Engine::Component, public IRatePrompt {
 public:
  static constexpr int StarCount = 5;

  std::array<Engine::Button*, StarCount> starButtons{};
  std::array<Engine::UIGraphic*, StarCount> starGraphics{};
  Engine::Button* sendButton = nullptr;
  Engine::Button* closeButton = nullptr;
  Engine::Color selectedStarColor{1.0f, 0.8f, 0.2f, 1};
  Engine::Color plainStarColor{0.75f, 0.75f, 0.75f, 1};

  StarRateDialog() = default;
  // The button listeners belong to one dialog.
  StarRateDialog(const StarRateDialog&) = delete;

  void Show(ResponseHandler onPromptResponse) override;

  // What the buttons do (also reachable without pointer input).
  void SelectStars(int stars);
  void Send();
  void Close();

  int selectedStars() const { return _selected; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Report(Response response);
  void ShowStars();

  int _selected = 0;
  bool _reported = true;
  ResponseHandler _handler;
  std::vector<Subscription> _listeners;
};

}  // namespace Tamsel::Utils
