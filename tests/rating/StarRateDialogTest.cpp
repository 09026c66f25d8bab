// The five-star prompt: selection looks, the send button's state, the answers and their single
// delivery.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "services/rating/StarRateDialog.h"
#include "tests/support/Frames.h"

namespace {

using Response = Tamsel::Utils::IRatePrompt::Response;
using Tamsel::Utils::StarRateDialog;

// Wires a star prompt by hand in a scene, presses its buttons by raising their click events and
// checks star colours, the send button's state and the answers. SetUp fills the dialog's
// references before running the first frame. Show passes a callback that appends to responses, so
// the length of that vector tells how often an answer was delivered.
class StarRateDialogTest : public ::testing::Test {
 public:
  void SetUp() override {
    TestSupport::ResetEngineState();
    Engine::GameObject& root = scene.CreateGameObject("StarRateDialog");
    for (int i = 0; i < StarRateDialog::StarCount; ++i) {
      Engine::GameObject& star = scene.CreateGameObject("Star", root);
      stars[i] = &star.AddComponent<Engine::Image>();
      starButtons[i] = &star.AddComponent<Engine::Button>();
    }
    send = &scene.CreateGameObject("Send", root).AddComponent<Engine::Button>();
    close = &scene.CreateGameObject("Close", root).AddComponent<Engine::Button>();
    auto& d = root.AddComponent<StarRateDialog>();
    for (int i = 0; i < StarRateDialog::StarCount; ++i) {
      d.starButtons[i] = starButtons[i];
      d.starGraphics[i] = stars[i];
    }
    d.sendButton = send;
    d.closeButton = close;
    dialog = &d;
    TestSupport::Frame(scene);
  }
  void Show() {
    dialog->Show([this](Response r) { responses.push_back(r); });
  }
  // Counts by comparing colours, so the number means something only while the selected and plain
  // colours differ.
  int SelectedLooks() const {
    int n = 0;
    for (auto* s : stars) n += s->color == dialog->selectedStarColor ? 1 : 0;
    return n;
  }

  Engine::Scene scene;
  std::array<Engine::Image*, StarRateDialog::StarCount> stars{};
  std::array<Engine::Button*, StarRateDialog::StarCount> starButtons{};
  Engine::Button* send = nullptr;
  Engine::Button* close = nullptr;
  StarRateDialog* dialog = nullptr;
  std::vector<Response> responses;
};

TEST_F(StarRateDialogTest, StarsSelectUpToThePressedOne) {
  Show();
  EXPECT_FALSE(send->interactable());
  // Index 2 is the third star, so three stars must look selected and stars 3 and 4 stay plain.
  starButtons[2]->onClick.Raise();
  EXPECT_EQ(dialog->selectedStars(), 3);
  EXPECT_EQ(SelectedLooks(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i]->color, dialog->selectedStarColor);
  for (int i = 3; i < 5; ++i) EXPECT_EQ(stars[i]->color, dialog->plainStarColor);
  EXPECT_TRUE(send->interactable());
  // A lower star shrinks the selection, here from three to one.
  starButtons[0]->onClick.Raise();
  EXPECT_EQ(SelectedLooks(), 1);
}

TEST_F(StarRateDialogTest, AnswersByStars) {
  // Indexed by the number of stars pressed; no value at index 0 means that sending must deliver
  // nothing.
  const std::optional<Response> expected[] = {std::nullopt,
                                              Response::NoMorePrompts,
                                              Response::NoMorePrompts,
                                              Response::NoMorePrompts,
                                              Response::Later,
                                              Response::OK};
  for (int n = 0; n <= 5; ++n) {
    SCOPED_TRACE(n);
    responses.clear();
    // One dialog serves all six rounds, so Show has to reopen it after the previous round closed
    // it.
    Show();
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    if (n > 0) starButtons[n - 1]->onClick.Raise();
    send->onClick.Raise();
    if (!expected[n]) {
      EXPECT_TRUE(responses.empty()) << "no send without a star";
      // With no star chosen the dialog is still open, and closing it counts as Later.
      close->onClick.Raise();
      EXPECT_EQ(responses, (std::vector<Response>{Response::Later}));
    } else {
      EXPECT_EQ(responses, (std::vector<Response>{*expected[n]}));
    }
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    // Further presses on the closed dialog must not reach the callback again.
    send->onClick.Raise();
    close->onClick.Raise();
    EXPECT_EQ(responses.size(), 1u) << "delivered once";
  }
}

}  // namespace
