// PluginPopupHost: the dialog's canvas, its buttons, the back key and the answer threads.
#include "app/native/PluginPopupHost.h"

#include <algorithm>
#include <stdexcept>

#include "app/widgets/Label.h"
#include "platform/Log.h"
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

namespace Tamsel::NativePlugin {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Draws modal dialogs as canvases in the scene and delivers each answer to the caller's callbacks
// on a thread of its own. Show checks the request, Build lays the dialog out from top to bottom,
// and _dialogs holds the open ones with the newest last. A button press or the back key leads to
// Answer, which unlists the dialog, destroys its objects and starts the answer thread. Update
// collects finished threads, and teardown waits for the rest. _dialogs and _threads have no lock,
// so these methods belong on one thread.
constexpr Color kDim{0, 0, 0, 0.45f};
constexpr Color kPanel{0.98f, 0.98f, 0.97f, 1};
constexpr Color kTitle{0.10f, 0.11f, 0.13f, 1};
constexpr Color kMessage{0.22f, 0.24f, 0.28f, 1};
constexpr Color kButton{0.90f, 0.91f, 0.93f, 1};
constexpr Color kConfirmButton{0.22f, 0.46f, 0.80f, 1};
constexpr Color kButtonText{0.10f, 0.11f, 0.13f, 1};
constexpr Color kConfirmButtonText{1, 1, 1, 1};

// Canvas units (density-independent pixels).
constexpr float kMaxPanelWidth = 320;
constexpr float kScreenMargin = 16;
constexpr float kPadding = 16;
constexpr float kTitleSize = 20;
constexpr float kTitleLineHeight = 28;  // the least a title takes; each wrapped line more
constexpr float kTitleGap = 12;         // from the title's last line to the message
constexpr float kMessageSize = 16;
constexpr float kButtonsGap = 16;  // from the message to the buttons
constexpr float kButtonHeight = 40;
constexpr float kButtonGap = 8;
constexpr float kButtonTextSize = 16;
// A button is at least its label's width plus this on each side.
constexpr float kButtonTextPadding = 14;
// Takes effect for labels narrower than 36 units, since 36 + 2 x 14 is 64.
constexpr float kMinButtonWidth = 64;

// Screen pixels per canvas unit: 320 dots per inch gives 2. An unknown density, reported as 0,
// gives 1, which also keeps later divisions by the scale valid.
float CanvasScale() {
  return Engine::Screen::dpi() > 0 ? Engine::Screen::dpi() / 160 : 1;
}

// Anchors on the parent's corners with no size offset make the child follow the parent's size. It
// adds the RectTransform itself, so the object must not have one yet.
RectTransform& Stretch(GameObject& object) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return rect;
}

// A child placed from the panel's top edge: `top` below it, `height` tall, across the width
// between the paddings (or `left`..`right` as fractions of it).
RectTransform& PlaceFromTop(GameObject& object, float top, float height, float left = 0,
                            float right = 1) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = {left, 1};
  rect.anchorMax = {right, 1};
  rect.pivot = {0.5f, 1};
  rect.anchoredPosition = {0, -top};
  // The anchors share one height but span a width, so y is the real height while x is an offset to
  // the spanned width.
  rect.sizeDelta = {0, height};
  return rect;
}

Engine::Text& AddText(GameObject& object, const std::string& text, float size, Color color,
                      bool bold) {
  Tamsel::LabelStyle style;
  style.font = bold ? "Sans Bold" : "Sans";
  style.fontSize = size;
  // Markup characters in a caller's text are shown as written.
  style.richText = false;
  style.color = color;
  return Tamsel::AddLabel(object, style, text);
}

// The height of `text` wrapped at `width`, at its own font size.
float WrappedHeight(const Engine::Text& text, float width) {
  return text.Layout(text.fontSize, Vector2{width, 0}, width).size.y;
}

// The width of `text` on one line, at its own font size.
float LineWidth(const Engine::Text& text) {
  constexpr float kUnbounded = 1e6f;
  return text.Layout(text.fontSize, Vector2{kUnbounded, 0}, kUnbounded).size.x;
}

}  // namespace

// Tries equal widths, then fitted widths, then a column. In a width of 288, labels of 20, 20 and
// 80 need 64, 64 and 108. Equal widths would take 3 x 108 + 16 = 340, too much; fitted ones take
// 252, and the 36 left over adds 12 to each, giving 76, 76 and 120 at x 0, 84 and 168. Three
// labels of 80 need 340 either way and are stacked at y 0, 48 and 96.
std::vector<ButtonPlace> PlaceButtons(const std::vector<float>& labelWidths, float width) {
  std::vector<ButtonPlace> places;
  if (labelWidths.empty()) return places;
  const auto n = static_cast<float>(labelWidths.size());
  const float gaps = kButtonGap * (n - 1);
  std::vector<float> needed;
  float widest = 0, total = 0;
  for (float label : labelWidths) {
    needed.push_back(std::max(kMinButtonWidth, label + 2 * kButtonTextPadding));
    widest = std::max(widest, needed.back());
    total += needed.back();
  }
  if (widest * n + gaps <= width) {
    // Equal widths across the row.
    const float each = (width - gaps) / n;
    for (std::size_t i = 0; i < needed.size(); ++i)
      places.push_back({static_cast<float>(i) * (each + kButtonGap), 0, each});
  } else if (total + gaps <= width) {
    // Each its label's width, the room left shared out alike.
    const float extra = (width - gaps - total) / n;
    float x = 0;
    for (float w : needed) {
      places.push_back({x, 0, w + extra});
      x += w + extra + kButtonGap;
    }
  } else {
    // One under the other, each across the width.
    for (std::size_t i = 0; i < needed.size(); ++i)
      places.push_back({0, static_cast<float>(i) * (kButtonHeight + kButtonGap), width});
  }
  return places;
}

// A std::thread destroyed while still joinable ends the process, so the threads are joined here
// too; after OnSingletonDestroy the list is already empty.
PluginPopupHost::~PluginPopupHost() {
  JoinAnswerThreads();
}

void PluginPopupHost::OnSingletonDestroy() {
  JoinAnswerThreads();
}

GameObject* PluginPopupHost::topDialog() const {
  return _dialogs.empty() ? nullptr : _dialogs.back().root;
}

void PluginPopupHost::Show(const std::string& title, const std::string& message,
                           std::vector<PopupButton> buttons,
                           std::shared_ptr<ShowPopupCallbacks> callbacks) {
  // Both checks come before Build, so a refused request leaves no objects in the scene.
  if (buttons.size() > DialogUtils::MaxButtons)
    throw std::invalid_argument("showPopup: at most 3 buttons, not " +
                                std::to_string(buttons.size()));
  if (!callbacks) throw std::invalid_argument("showPopup: no callbacks object");
  // Build reads the buttons before the next statement moves them into the list. The number of open
  // dialogs raises the sorting order, which puts a new dialog above those already open.
  GameObject& root =
      Build(title, message, buttons, SortingOrder + static_cast<int>(_dialogs.size()));
  _dialogs.push_back({&root, std::move(buttons), std::move(callbacks)});
}

GameObject& PluginPopupHost::Build(const std::string& title, const std::string& message,
                                   const std::vector<PopupButton>& buttons, int order) {
  Engine::Scene& s = scene();
  GameObject& root = s.CreateGameObject("PluginPopup", gameObject());
  root.AddComponent<RectTransform>();
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = order;
  canvas.scaleFactor = CanvasScale();
  root.AddComponent<Engine::GraphicRaycaster>();

  // The dim layer takes every press that misses the panel, so nothing under the dialog reacts.
  GameObject& dim = s.CreateGameObject("Dim", root);
  Stretch(dim);
  dim.AddComponent<Engine::Image>().color = kDim;

  const float canvasWidth = static_cast<float>(Engine::Screen::width()) / canvas.scaleFactor;
  // At 1080 pixels and 480 dots per inch the canvas is 360 units wide, so the panel gets 320 and
  // its content 288. On a very narrow screen the floor of 120 wins over the margins.
  const float width = std::max(120.0f, std::min(kMaxPanelWidth, canvasWidth - 2 * kScreenMargin));
  const float inner = width - 2 * kPadding;

  GameObject& panel = s.CreateGameObject("Panel", root);
  auto& panelRect = panel.AddComponent<RectTransform>();
  auto& panelImage = panel.AddComponent<Engine::Image>();
  panelImage.color = kPanel;
  panelImage.cornerRadius = 10;

  // The running distance below the panel's top edge; each part placed moves it down.
  float y = kPadding;
  if (!title.empty()) {
    GameObject& titleObject = s.CreateGameObject("Title", panel);
    Engine::Text& titleText = AddText(titleObject, title, kTitleSize, kTitle, true);
    titleText.alignment = Engine::TextAnchor::MiddleLeft;
    titleText.wordWrap = true;
    // A long title wraps; the message starts below its last line.
    const float titleHeight = std::max(kTitleLineHeight, WrappedHeight(titleText, inner));
    RectTransform& r = PlaceFromTop(titleObject, y, titleHeight);
    // Takes one padding off each side, so the text is as wide as the width its height was measured
    // for.
    r.sizeDelta.edit()->x = -2 * kPadding;
    y += titleHeight + kTitleGap;
  }
  GameObject& messageObject = s.CreateGameObject("Message", panel);
  Engine::Text& messageText = AddText(messageObject, message, kMessageSize, kMessage, false);
  messageText.wordWrap = true;
  const float messageHeight = std::max(kMessageSize, WrappedHeight(messageText, inner));
  RectTransform& messageRect = PlaceFromTop(messageObject, y, messageHeight);
  messageRect.sizeDelta.edit()->x = -2 * kPadding;
  y += messageHeight;

  if (!buttons.empty()) {
    y += kButtonsGap;
    // Buttons are created first and placed afterwards, because the arrangement depends on all the
    // label widths.
    std::vector<Engine::Text*> labels;
    std::vector<float> labelWidths;
    std::vector<RectTransform*> buttonRects;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      GameObject& buttonObject = s.CreateGameObject("Button " + buttons[i].title, panel);
      buttonRects.push_back(&buttonObject.AddComponent<RectTransform>());
      const bool confirm = buttons[i].symbol == '+';
      auto& image = buttonObject.AddComponent<Engine::Image>();
      image.color = confirm ? kConfirmButton : kButton;
      image.cornerRadius = 6;
      auto& button = buttonObject.AddComponent<Engine::Button>();
      // The button is known by its index, so two buttons with the same title stay distinct. The
      // root pointer serves to find the dialog in the list.
      button.onClick.AddListener(
          [this, rootPtr = &root, index = static_cast<int>(i)] { Answer(rootPtr, index); });

      GameObject& label = s.CreateGameObject("Label", buttonObject);
      Stretch(label);
      Engine::Text& text = AddText(label, buttons[i].title, kButtonTextSize,
                                   confirm ? kConfirmButtonText : kButtonText, confirm);
      text.alignment = Engine::TextAnchor::MiddleCenter;
      labels.push_back(&text);
      labelWidths.push_back(LineWidth(text));
    }
    float bottom = y;
    const std::vector<ButtonPlace> places = PlaceButtons(labelWidths, inner);
    for (std::size_t i = 0; i < places.size(); ++i) {
      RectTransform& r = *buttonRects[i];
      // With both anchors on the panel's top left corner, the position and size below are plain
      // canvas units.
      r.anchorMin = r.anchorMax = {0, 1};
      r.pivot = {0, 1};
      r.anchoredPosition = {kPadding + places[i].x, -(y + places[i].y)};
      r.sizeDelta = {places[i].width, kButtonHeight};
      // A label wider than the whole row is wrapped on its own line, not cut.
      labels[i]->wordWrap = labelWidths[i] + 2 * kButtonTextPadding > places[i].width;
      // A row ends at y + 40; a column of three ends at y + 136.
      bottom = std::max(bottom, y + places[i].y + kButtonHeight);
    }
    y = bottom;
  }
  // Set last, because the height is known only once everything has been placed.
  panelRect.sizeDelta = {width, y + kPadding};
  return root;
}

void PluginPopupHost::Update() {
  ReapFinishedThreads();
  for (const Dialog& dialog : _dialogs) {
    if (auto* canvas = dialog.root->GetComponent<Engine::Canvas>())
      canvas->scaleFactor = CanvasScale();
  }
  // Under a full-screen view of another activity the back key is that view's.
  if (!_dialogs.empty() && !scene().coveredByOtherActivity() && Engine::BackKey::Take()) {
    // The key is taken last in the condition, so it is left alone when no dialog is open or
    // another activity covers the scene. The frame is noted because the list may be empty after
    // Answer.
    _backKeyFrame = Engine::Time::frameCount();
    // -1 matches no button, so the answer is onDismiss.
    Answer(_dialogs.back().root, -1);
  }
}

bool PluginPopupHost::tookBackKeyThisFrame() const {
  // The comparison stops holding in the next frame, so nothing has to be reset.
  return _backKeyFrame == Engine::Time::frameCount();
}

void PluginPopupHost::Answer(GameObject* root, int buttonIndex) {
  auto it = std::find_if(_dialogs.begin(), _dialogs.end(),
                         [root](const Dialog& d) { return d.root == root; });
  if (it == _dialogs.end()) return;  // already answered (two presses in one frame)
  // Moved out first, since erasing invalidates the iterator and the root, buttons and callbacks
  // are still needed.
  Dialog dialog = std::move(*it);
  _dialogs.erase(it);
  scene().Destroy(*dialog.root);

  std::function<void()> answer;
  if (buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < dialog.buttons.size()) {
    // Holds its own title and a share of the callbacks object, so the thread needs neither the
    // dialog nor the host.
    answer = [callbacks = dialog.callbacks,
              title = dialog.buttons[static_cast<std::size_t>(buttonIndex)].title] {
      callbacks->onActionClicked(title);
    };
  } else {
    answer = [callbacks = dialog.callbacks] { callbacks->onDismiss(); };
  }
  // Shared by the thread and its list entry, so the flag stays in place when the vector moves its
  // entries.
  auto done = std::make_shared<std::atomic<bool>>(false);
  _threads.push_back({std::thread([answer = std::move(answer), done] {
                        // An exception leaving a thread's function would end the process, so it is
                        // logged instead.
                        try {
                          answer();
                        } catch (const std::exception& e) {
                          Engine::Log::Exception("NativePlugin",
                                                 std::string("popup callback failed: ") + e.what());
                        } catch (...) {
                          Engine::Log::Exception("NativePlugin", "popup callback failed");
                        }
                        // Stored last, after failures too; otherwise the entry would stay in the
                        // list until teardown.
                        done->store(true, std::memory_order_release);
                      }),
                      done});
}

void PluginPopupHost::ReapFinishedThreads() {
  std::erase_if(_threads, [](AnswerThread& t) {
    if (!t.done->load(std::memory_order_acquire)) return false;
    // The flag says the callback has returned, so this join waits just for the thread to wind up
    // and does not hold up the frame.
    t.thread.join();
    return true;
  });
}

void PluginPopupHost::JoinAnswerThreads() {
  for (AnswerThread& t : _threads) {
    // Blocks until a callback still running returns, so a callback must not wait for the thread
    // that tears the host down.
    if (t.thread.joinable()) t.thread.join();
  }
  _threads.clear();
}

}  // namespace Tamsel::NativePlugin
