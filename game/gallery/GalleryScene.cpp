// The component gallery (see GalleryScene.h); every authored value is in GalleryLook below.
#include "game/gallery/GalleryScene.h"

#include <array>
#include <string>

#include "app/quads/GradientQuadGenerator.h"
#include "app/quads/LoopMoveObject.h"
#include "app/quads/NineSlicedQuadOptimized.h"
#include "app/quads/QuadCutoff.h"
#include "app/screens/DialogBackgroundHandler.h"
#include "app/screens/ScreenManager.h"
#include "app/screens/TweenFadeGUIScreen.h"
#include "app/screens/TweenSlideGUIScreen.h"
#include "app/widgets/ClickableGUIElement.h"
#include "app/widgets/Label.h"
#include "app/widgets/RichTextLinkOpener.h"
#include "app/widgets/ScrollViewPager.h"
#include "app/widgets/ToggleButton.h"
#include "app/widgets/TweenScaleButton.h"
#include "platform/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace GalleryLook {
constexpr Color Background{0.94f, 0.93f, 0.90f};
constexpr Color Panel{0.99f, 0.98f, 0.96f};
constexpr Color Ink{0.18f, 0.20f, 0.25f};
constexpr Color Accent{0.88f, 0.48f, 0.18f};
constexpr Color Teal{0.34f, 0.70f, 0.66f};
constexpr Color Muted{0.70f, 0.71f, 0.73f};
// The alpha of 0.55 lets the screens behind the backdrop show through.
constexpr Color Dim{0.05f, 0.06f, 0.10f, 0.55f};
// AddPager indexes this array with its page number, 0 to 4, and the second screen's panel and the
// quads pick entries by fixed index, so it needs at least five colours.
constexpr std::array<Color, 5> PageColors{{{0.95f, 0.76f, 0.55f},
                                           {0.62f, 0.83f, 0.80f},
                                           {0.76f, 0.69f, 0.90f},
                                           {0.95f, 0.62f, 0.66f},
                                           {0.72f, 0.84f, 0.58f}}};
// Half the height of the view in world units: the camera shows 10 units from bottom to top.
constexpr float CameraHalfSize = 5;
constexpr float UiShare = 0.56f;  // of the screen height, from the top; the quads have the rest
// Seconds on the frame clock, in rising order. They are the earliest moments: a step that falls
// due while the screen manager has input disabled waits until it is enabled again.
constexpr float TourSlideAt = 0.4f, TourBackAt = 1.4f, TourPopupAt = 2.4f;
// Pasted between double quotes into the rich-text link tag, so it must not contain a double quote
// itself.
constexpr const char* LinkUrl = "https://example.org/privacy";
}  // namespace GalleryLook

namespace {

using namespace GalleryLook;

// Gives the object a rectangle that spans exactly the given fractions of its parent. With a size
// delta of zero nothing is added to the anchors' span: anchors 0.04 to 0.48 in a parent 1000 wide
// give a width of 440.
RectTransform& Rect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = {0, 0};
  return rect;
}

// Adds a coloured rectangle as a child of the parent and returns its image, through which callers
// reach the new object to hang labels or components on it. A radius of 0 gives square corners.
Image& Box(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchorMin,
           Vector2 anchorMax, Color color, float radius = 8) {
  GameObject& object = scene.CreateGameObject(name, parent);
  Rect(object, anchorMin, anchorMax);
  auto& image = object.AddComponent<Image>();
  image.color = color;
  image.cornerRadius = radius;
  return image;
}

// Adds centred text that fills the whole parent, so the parent's rectangle decides where the text
// sits. Wrapping is off; the popup turns it on again through the returned text.
Text& Label(Scene& scene, GameObject& parent, const std::string& text, float size,
            Color color = Ink) {
  GameObject& object = scene.CreateGameObject("Label", parent);
  Rect(object, {0, 0}, {1, 1});
  Tamsel::LabelStyle style;
  style.font = "Sans Bold";
  style.fontSize = size;
  style.alignment = TextAnchor::MiddleCenter;
  style.wordWrap = false;
  style.color = color;
  return Tamsel::AddLabel(object, style, text);
}

// A labelled button; its onClick is wired by the caller.
Tamsel::ClickableGUIElement& Button(Scene& scene, GameObject& parent, const std::string& text,
                                    Vector2 anchorMin, Vector2 anchorMax) {
  // The caption also serves as the name of the button's object.
  Image& box = Box(scene, parent, text, anchorMin, anchorMax, Ink);
  Label(scene, box.gameObject(), text, 15, Panel);
  return box.gameObject().AddComponent<Tamsel::ClickableGUIElement>();
}

// Builds a switch from a background and two knobs, one at the right for on and one at the left for
// off. The knobs mirror each other: 0.55 to 0.92 against 0.08 to 0.45 of the width.
void AddToggle(Scene& scene, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax, bool on) {
  Image& background = Box(scene, parent, "Toggle", anchorMin, anchorMax, Muted, 14);
  Image& knobOn =
      Box(scene, background.gameObject(), "On", {0.55f, 0.12f}, {0.92f, 0.88f}, Panel, 10);
  Image& knobOff =
      Box(scene, background.gameObject(), "Off", {0.08f, 0.12f}, {0.45f, 0.88f}, Panel, 10);
  // The knobs take no pointer hits, so a click on one reaches the background, whose object carries
  // the toggle.
  knobOn.raycastTarget = knobOff.raycastTarget = false;
  auto& toggle = background.gameObject().AddComponent<Tamsel::ToggleButton>();
  toggle.graphicOn = &knobOn;
  toggle.graphicOff = &knobOff;
  toggle.backgroundGraphics = {&background};
  toggle.bgColorOn = Teal;
  toggle.bgColorOff = Muted;
  // Comes last, when the graphics and colours that the toggle refers to are in place.
  toggle.SetIsOnWithoutNotify(on);
}

// Holds the tween buttons on its object pressed from the start, to show the pressed state.
class HeldDown : public Component {
 protected:
  // Sends a default-built press to the pointer-down handlers on this object. No release follows
  // from here, which is what keeps the buttons in their pressed look.
  void Start() override {
    PointerEventData data;
    for (IPointerDownHandler* h : gameObject().GetComponents<IPointerDownHandler>())
      h->OnPointerDown(data);
  }
};

// Lays out three equal columns: the left edges fall at 0.04, 0.36 and 0.68, and each button is
// 0.28 wide, which leaves gaps of 0.04 and ends the row at 0.96. Each object carries a tint button
// and a scale button side by side.
void AddTweenButtons(Scene& scene, GameObject& parent) {
  const char* names[] = {"Normal", "Pressed", "Disabled"};
  for (int i = 0; i < 3; ++i) {
    const float x0 = 0.04f + 0.32f * static_cast<float>(i);
    Image& box = Box(scene, parent, names[i], {x0, 0.56f}, {x0 + 0.28f, 0.66f}, Accent);
    auto& tint = box.gameObject().AddComponent<Tamsel::TweenTintButton>();
    tint.targetGraphic = &box;
    auto& scale = box.gameObject().AddComponent<Tamsel::TweenScaleButton>();
    // Shrinks in the plane of the screen only; the depth scale stays 1.
    scale.pressedScale = {0.85f, 0.85f, 1};
    Label(scene, box.gameObject(), names[i], 14, Panel);
    if (i == 1) box.gameObject().AddComponent<HeldDown>();
    // The tint and the scale are separate components, so each one has to be disabled by its own
    // call.
    if (i == 2) {
      tint.SetInteractable(false);
      scale.SetInteractable(false);
    }
  }
}

// Sets the pager up with its pages and places them on every new measurement.
class PagerPages : public Component {
 public:
  // Must be set before Start runs; AddPager does so right after adding this component.
  Tamsel::ScrollViewPager* pager = nullptr;

 protected:
  // Tells the pager its page count, places the pages once for the measurements at hand, then
  // follows later changes. The count of 5 has to match the pages AddPager creates and the "of 5"
  // in their labels. The pager sits on the same object as this component, which the captured
  // pointer relies on.
  void Start() override {
    pager->Setup(5, 260);
    Place();
    pager->MeasurementsChanged.AddListener([this] { Place(); });
  }

 private:
  // Matches the children of the container to pages by index, so the pages must be created in order
  // and nothing else may be put under that container.
  void Place() {
    RectTransform* content = pager->Container();
    for (int i = 0; i < content->gameObject().childCount(); ++i) {
      auto* rect = content->gameObject().GetChild(i).GetComponent<RectTransform>();
      // The type is written with its namespace because the Rect function above hides the plain
      // name here.
      const Engine::Rect r = pager->GetPageRect(i);
      // With both anchors on the container's middle, the position is an offset from that middle
      // and the size delta is the page's full size.
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->anchoredPosition = r.center();
      // Leaves a margin of 8 on each side: a page rectangle of 300 by 200 shows a card of 284 by
      // 184.
      rect->sizeDelta = {r.width - 16, r.height - 16};
    }
  }
};

// A five-page pager in a masked viewport.
void AddPager(Scene& scene, GameObject& parent) {
  // The corner radius is 0 because the mask added next clips to a rectangle.
  Image& view = Box(scene, parent, "Pager", {0.04f, 0.22f}, {0.96f, 0.50f}, Panel, 0);
  view.gameObject().AddComponent<RectMask2D>();
  GameObject& contentObject = scene.CreateGameObject("Pages", view.gameObject());
  auto& content = contentObject.AddComponent<RectTransform>();
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  // The pages hang under this content object, and with vertical scrolling off it moves sideways
  // only.
  scroll.content = &content;
  scroll.vertical = false;
  auto& pager = view.gameObject().AddComponent<Tamsel::ScrollViewPager>();
  for (int i = 0; i < 5; ++i) {
    GameObject& page = scene.CreateGameObject("Page", contentObject);
    page.AddComponent<RectTransform>();
    auto& image = page.AddComponent<Image>();
    image.color = PageColors[static_cast<std::size_t>(i)];
    image.cornerRadius = 10;
    // Pages take no pointer hits, so a drag that starts on one lands on the viewport's image,
    // whose object carries the scroll rectangle and the pager.
    image.raycastTarget = false;
    Label(scene, page, "Page " + std::to_string(i + 1) + " of 5", 20);
  }
  view.gameObject().AddComponent<PagerPages>().pager = &pager;
}

// Creates a screen of type T across the interface's share of the canvas, from 1 - 0.56 = 0.44 of
// the height up to the top. The object is left inactive, and callers can still fill it through the
// returned screen; showing it is left to the ScreenManager.
template <class T>
T& AddScreen(Scene& scene, GameObject& canvas, const std::string& name) {
  GameObject& object = scene.CreateGameObject(name, canvas);
  Rect(object, {0, 1 - UiShare}, {1, 1});
  T& screen = object.AddComponent<T>();
  object.SetActive(false);
  return screen;
}

// These two add nothing to their bases, so the gallery shows the library's fade and slide with
// their own defaults.
class FadeScreen : public Tamsel::TweenFadeGUIScreen {};
class SlideScreen : public Tamsel::TweenSlideGUIScreen {};

// Keeps a rectangle anchored at the canvas's middle as wide as the canvas. A sliding screen
// slides by the width in its size delta, which a stretched rectangle leaves at 0.
class CanvasWide : public Component {
 public:
  Canvas* canvas = nullptr;

  // The size delta is the full width only while both horizontal anchors lie on the same point. The
  // width is compared first because Update calls this on each frame, and the rectangle is then
  // edited only when the canvas has really changed.
  void Fit() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const float width = canvas->size().x;
    if (rect->sizeDelta->x != width) rect->sizeDelta.edit()->x = width;
  }

 protected:
  void Awake() override { Fit(); }
  void Update() override { Fit(); }
};

// The sliding screen: as wide as the canvas from the start, so that it slides in by one width,
// and waiting where it enters, so that the frame before its slide starts does not show it in
// place (after a slide out it waits one width to the left).
SlideScreen& AddSlideScreen(Scene& scene, GameObject& canvasObject, const std::string& name) {
  GameObject& object = scene.CreateGameObject(name, canvasObject);
  // Both horizontal anchors sit at the middle, so the width comes from the size delta, while the
  // height still stretches over the interface's share.
  RectTransform& rect = Rect(object, {0.5f, 1 - UiShare}, {0.5f, 1});
  auto& wide = object.AddComponent<CanvasWide>();  // before the screen, which reads the width
  wide.canvas = canvasObject.GetComponent<Canvas>();
  // Sets the width now, since the next line reads it: on a canvas 400 wide the screen waits at x =
  // 400, one full width to the right.
  wide.Fit();
  rect.anchoredPosition = {rect.sizeDelta->x, 0};
  SlideScreen& screen = object.AddComponent<SlideScreen>();
  object.SetActive(false);
  return screen;
}
// Differs from its base only in how long the fade-in takes.
class PopupScreen : public Tamsel::TweenFadeGUIScreen {
 public:
  float FadeInDuration() const override { return 0.2f; }
};

// Walks through the screens once on the frame clock.
class GalleryTour : public Component {
 public:
  Tamsel::GUIScreen* second = nullptr;
  Tamsel::GUIScreen* popup = nullptr;

 protected:
  // Each step requires its own number in _step, so a late frame skips nothing. If the first frame
  // comes at 1.5 s, the slide still goes first, and the step back, already due, follows as soon as
  // the manager accepts input.
  void Update() override {
    auto* manager = Tamsel::ScreenManager::current;
    const float t = Time::time();
    if (_step == 0 && t >= TourSlideAt) Next([&] { manager->GoToScreen(second); });
    if (_step == 1 && t >= TourBackAt) Next([&] { manager->NavigateBack(); });
    if (_step == 2 && t >= TourPopupAt) Next([&] { manager->ShowPopup(popup); });
  }

 private:
  // Runs the action and moves on to the next step, but only while the manager has input enabled.
  // Otherwise _step stays as it is and Update tries again on the next frame, so a step is delayed
  // rather than lost.
  template <class F>
  void Next(F action) {
    if (!Tamsel::ScreenManager::current->IsUIInputEnabled()) return;
    action();
    ++_step;
  }
  // The number of steps done; at 3 no condition in Update matches any more and the tour is over.
  int _step = 0;
};

// Builds the canvas, the two screens, the backdrop and the popup, and the manager last, because it
// and the button listeners need references to the others.
void BuildInterface(Scene& scene) {
  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  auto& canvas = canvasObject.AddComponent<Canvas>();
  // 160 dots per inch count as scale 1, so a 320 dpi screen gives 2. A density reported as 0 falls
  // back to 1 instead of scaling the interface away.
  canvas.scaleFactor = Screen::dpi() > 0 ? Screen::dpi() / 160 : 1;
  canvasObject.AddComponent<GraphicRaycaster>();
  scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();

  auto& first = AddScreen<FadeScreen>(scene, canvasObject, "ScreenOne");
  GameObject& one = first.gameObject();
  // This panel is only a background and takes no pointer hits.
  Box(scene, one, "Panel", {0.02f, 0.02f}, {0.98f, 0.98f}, Panel, 14).raycastTarget = false;
  Label(scene, Box(scene, one, "Title", {0.04f, 0.86f}, {0.96f, 0.96f}, Ink).gameObject(),
        "Screen one: fades in", 18, Panel);
  // One toggle starts off and the other on, to show both states.
  AddToggle(scene, one, {0.10f, 0.70f}, {0.30f, 0.80f}, false);
  AddToggle(scene, one, {0.40f, 0.70f}, {0.60f, 0.80f}, true);
  AddTweenButtons(scene, one);
  AddPager(scene, one);
  // The buttons are kept by reference and wired at the end, once the manager exists.
  auto& next = Button(scene, one, "Next screen", {0.04f, 0.05f}, {0.48f, 0.16f});
  auto& open = Button(scene, one, "Popup", {0.52f, 0.05f}, {0.96f, 0.16f});

  auto& second = AddSlideScreen(scene, canvasObject, "ScreenTwo");
  GameObject& two = second.gameObject();
  Box(scene, two, "Panel", {0.02f, 0.02f}, {0.98f, 0.98f}, PageColors[1], 14);
  Label(scene, two, "Screen two: slides in", 22);
  GameObject& linkObject = scene.CreateGameObject("Link", two);
  Rect(linkObject, {0.05f, 0.22f}, {0.95f, 0.34f});
  auto& link = linkObject.AddComponent<Text>();
  // The tag carries the address and the visible words stand between the tags. The colour is
  // written out as text and does not follow Accent: 0.88, 0.48 and 0.18 times 255 are about E0, 7A
  // and 2E, so a change to Accent needs one here too.
  link.text = std::string("A rich-text link: <link=\"") + LinkUrl +
              "\"><color=#E07A2F>privacy page</color></link>";
  link.fontSize = 16;
  link.color = Ink;
  link.alignment = TextAnchor::MiddleCenter;
  link.wordWrap = false;
  // Sits on the same object as the text that holds the link.
  linkObject.AddComponent<Tamsel::RichTextLinkOpener>();
  auto& back = Button(scene, two, "Back", {0.30f, 0.05f}, {0.70f, 0.16f});

  // Created after both screens and before the popup, which puts it between them among the canvas's
  // children. It spans the whole canvas, not just the interface's share.
  GameObject& backdropObject = scene.CreateGameObject("Backdrop", canvasObject);
  Rect(backdropObject, {0, 0}, {1, 1});
  backdropObject.AddComponent<Image>().color = Dim;
  auto& backdrop = backdropObject.AddComponent<Tamsel::DialogBackgroundHandler>();
  backdropObject.SetActive(false);

  auto& popup = AddScreen<PopupScreen>(scene, canvasObject, "Popup");
  auto& popupRect = *popup.gameObject().GetComponent<RectTransform>();
  // Replaces the anchors AddScreen gave: the popup takes 0.70 of the canvas's width and 0.22 of
  // its height.
  popupRect.anchorMin = {0.15f, 0.62f};
  popupRect.anchorMax = {0.85f, 0.84f};
  Box(scene, popup.gameObject(), "Panel", {0, 0}, {1, 1}, Panel, 14);
  Label(scene,
        Box(scene, popup.gameObject(), "Text", {0.05f, 0.5f}, {0.95f, 0.95f}, Panel).gameObject(),
        "A popup over its dimmed backdrop", 15)
      .wordWrap = true;  // two lines on a narrow screen
  auto& close = Button(scene, popup.gameObject(), "Close", {0.3f, 0.1f}, {0.7f, 0.4f});

  GameObject& managerObject = scene.CreateGameObject("ScreenManager");
  auto& manager = managerObject.AddComponent<Tamsel::ScreenManager>();
  manager.mainScreen = &first;
  manager.dialogBackgroundHandler = &backdrop;
  // The captured references name components on scene objects, not locals of this function, so they
  // stay usable after it returns for as long as those objects exist.
  next.onClick.AddListener([&manager, &second] { manager.GoToScreen(&second); });
  open.onClick.AddListener([&manager, &popup] { manager.ShowPopup(&popup); });
  back.onClick.AddListener([&manager] { manager.NavigateBack(); });
  close.onClick.AddListener([&popup] { popup.Dismiss(); });

  // The tour's targets are set right after it is added, as its Update passes them straight to the
  // manager.
  auto& tour = managerObject.AddComponent<GalleryTour>();
  tour.second = &second;
  tour.popup = &popup;
}

// A quad object with a renderer under `parent` at `position`, `scale` world units wide.
GameObject& QuadObject(Scene& scene, GameObject& parent, const std::string& name, Vector3 position,
                       float scale) {
  GameObject& object = scene.CreateGameObject(name, parent);
  object.transform().localPosition = position;
  object.transform().localScale = {scale, scale, 1};
  // Added here so that the renderer is already present when a caller adds the component that
  // shapes the quad.
  object.AddComponent<MeshRenderer>();
  return object;
}

// Four colours, one per quarter, so the dial's texture coordinates show.
std::shared_ptr<const Texture2D> DialTexture() {
  // Two by two texels, so exactly four colours must be pushed.
  auto texture = std::make_shared<Texture2D>();
  texture->width = texture->height = 2;
  for (Color c : {Accent, Teal, PageColors[2], Ink}) texture->pixels.push_back(c.ToColor32());
  return texture;
}

void BuildQuads(Scene& scene) {
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  // Ten units in front of the quads, which lie at depth 0.
  cameraObject.transform().localPosition = {0, 0, -10};
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = CameraHalfSize;
  camera.backgroundColor = Background;
  camera.isMainCamera = true;

  // The quads sit in the lower part of the view, below the interface.
  GameObject& root = scene.CreateGameObject("Quads");
  // The quads have the view from -5 up to 10 * 0.44 - 5 = -0.6, and the middle of that strip is -5
  // * 0.56 = -2.8. Positions below are relative to this point.
  root.transform().localPosition = {0, -CameraHalfSize * UiShare, 0};

  using M = Tamsel::QuadCutoff::FillMethod;
  struct Cut {
    M method;
    float fill;
    int origin;
    Color color;
  };
  // One entry for each fill method. The last is white so that its texture's colours are not
  // tinted.
  const Cut cuts[] = {{M::Horizontal, 0.25f, 0, Accent},
                      {M::Vertical, 0.6f, 1, Teal},
                      {M::Radial90, 0.5f, 0, PageColors[2]},
                      {M::Radial180, 0.7f, 0, PageColors[3]},
                      {M::Radial360, 0.7f, 0, Color::White()}};
  for (int i = 0; i < 5; ++i) {
    const Cut& c = cuts[i];
    // The centres run from -2.4 to 2.4 in steps of 1.2; quads one unit wide leave gaps of 0.2 and
    // fill the row from -2.9 to 2.9.
    GameObject& o = QuadObject(scene, root, "Cutoff", {-2.4f + 1.2f * i, 1.3f, 0}, 1);
    auto& q = o.AddComponent<Tamsel::QuadCutoff>();
    q.SetFillMethod(c.method);
    q.SetFillOrigin(c.origin);
    q.SetVertexColor(c.color);
    q.SetFillAmount(c.fill);
    if (c.method == M::Radial360) o.GetComponent<MeshRenderer>()->texture = DialTexture();
  }

  GameObject& gradient = QuadObject(scene, root, "Gradient", {-1.7f, 0, 0}, 1.6f);
  auto& g = gradient.AddComponent<Tamsel::GradientQuadGenerator>();
  g.topLeftColor = Accent;
  g.topRightColor = PageColors[2];
  g.bottomLeftColor = Teal;
  g.bottomRightColor = PageColors[4];

  // The frame itself has no renderer: it drives two child quads, one for the border and one for
  // the fill.
  GameObject& frame = scene.CreateGameObject("NineSlice", root);
  frame.transform().localPosition = {1.5f, 0, 0};
  auto& slice = frame.AddComponent<Tamsel::NineSlicedQuadOptimized>();
  // Indexing the returned pointer with [0] and taking the address gives that same pointer back.
  slice.quadBorders = &QuadObject(scene, frame, "Borders", {}, 1).GetComponent<MeshRenderer>()[0];
  slice.quadBorders->color = Ink;
  slice.quadFill = &QuadObject(scene, frame, "Fill", {}, 1).GetComponent<MeshRenderer>()[0];
  slice.quadFill->color = PageColors[0];
  // The sizes are set after both renderers are assigned, so the component has its quads by then.
  slice.SetWidth(2.2f);
  slice.SetHeight(1.4f);
  slice.SetBorder(0.15f);

  GameObject& mover = QuadObject(scene, root, "Mover", {}, 0.4f);
  // Only one corner gets a colour here; the others keep the generator's defaults.
  mover.AddComponent<Tamsel::GradientQuadGenerator>().topLeftColor = Accent;
  auto& loop = mover.AddComponent<Tamsel::LoopMoveObject>();
  // The path runs from x = -2.5 to 2.5, below the other quads, and the reverse setting brings the
  // mover back the same way.
  loop.initialPosition = {-2.5f, -1.3f, 0};
  loop.moveBy = {5, 0, 0};
  loop.duration = 1.5f;
  loop.delayBetweenIterations = 0.3f;
  loop.moveInReverse = true;
  loop.ease = Ease::OutSine;
}

}  // namespace

// The two halves share only the scene and the constants at the top: the quads are seen through the
// camera, the interface through its canvas.
void BuildGalleryScene(Scene& scene) {
  BuildQuads(scene);
  BuildInterface(scene);
  Log::Info("Gallery scene: two screens, a popup, toggles, tween buttons, a pager and the quads");
}
