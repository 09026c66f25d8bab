// The desktop backend: window, renderer, event pump, frame pacing and application hooks.
#include "platform/sdl/SDLWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/sdl/SDLDrawRenderer.h"
#include "platform/sdl/SDLEventTranslator.h"
#include "platform/sdl/SDLTextBackend.h"
#include "platform/system/Application.h"
#include "platform/system/Resources.h"
#include "platform/system/WindowPlacement.h"

namespace Engine {

float DesktopDpi(float backingScale, float displayDpi) {
  float scale = 1;
  if (backingScale > 1.01f && std::isfinite(backingScale)) {
    scale = backingScale;
  } else if (displayDpi > 0 && std::isfinite(displayDpi)) {
    scale = std::round(displayDpi / 96.0f * 4.0f) / 4.0f;
  }
  return 160.0f * std::clamp(scale, 1.0f, 4.0f);
}

namespace {

std::vector<DesktopRect> UsableDisplays() {
  std::vector<DesktopRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

}  // namespace

struct SDLWindowBackend::Impl {
  SDL_Window* window = nullptr;
  bool rememberPlacement = false;
  WindowPlacement placement;  // the last size and position while neither maximised nor minimised
  SDL_Renderer* sdlRenderer = nullptr;
  float dpiOverride = 0;
  bool quit = false;
  bool drawn = false;  // the target holds a frame not yet presented
  WindowFrameCounts counts;
  // The frame clock: the counter at the last frame and when the next one is due.
  Uint64 previous = 0;
  double nextFrame = 0;
  std::unique_ptr<SDLTextBackend> text;
  std::unique_ptr<SDLDrawRenderer> renderer;
  std::unique_ptr<SDLEventTranslator> translator;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameDriver> driver;

  void UpdateScreen() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph) != 0) {
      pw = ww;
      ph = wh;
    }
    translator->SetSizes({ww, wh}, {pw, ph});
    float dpi = dpiOverride;
    if (dpi <= 0) {
      float hdpi = 0;
      const int display = SDL_GetWindowDisplayIndex(window);
      if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) != 0) hdpi = 0;
      dpi = DesktopDpi(static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)), hdpi);
    }
    driver->SetScreen({pw, ph}, dpi);
  }

  void TrackPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window);
    placement.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    SDL_GetWindowSize(window, &placement.size.x, &placement.size.y);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    placement.position = Vector2Int{x, y};
  }

  void SavePlacement() {
    if (!rememberPlacement) return;
    try {
      placement.Save(KeyValueStore());
    } catch (const std::exception& e) {
      Log::Warning(std::string("Cannot keep the window's placement: ") + e.what());
    }
  }

  ~Impl() {
    Application::SetHooks({});
    driver.reset();
    scene.reset();
    translator.reset();
    renderer.reset();
    SetTextBackend(nullptr);
    text.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// The name of the OpenGL implementation behind `renderer` when it is one that draws on the CPU
// (Mesa's llvmpipe, softpipe or classic software rasteriser); empty otherwise.
std::string SoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::string_view(info.name).substr(0, 6) != "opengl")
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return {};
  const std::string gl(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
    if (gl.find(cpu) != std::string::npos) return gl;
  }
  return {};
}

// The PNG resource `name` as the window's icon; a missing or unreadable one is logged and left out.
void SetWindowIcon(SDL_Window* window, const std::string& name) {
  if (name.empty()) return;
  const std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(name);
  SDL_Surface* icon = nullptr;
  if (bytes && !bytes->empty() && bytes->size() <= static_cast<std::size_t>(INT32_MAX))
    icon = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!icon) {
    Log::Warning("No window icon: " + name + (bytes ? " is not a readable PNG" : " is missing"));
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

int RenderDriverIndex(std::string_view name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
  }
  return -1;
}

}  // namespace

SDLWindowBackend::SDLWindowBackend(const WindowOptions& options) : _impl(std::make_unique<Impl>()) {
  Impl& m = *_impl;
  m.dpiOverride = options.dpi;
  // Fingers are translated by us; SDL's mouse events made from them would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The software renderer's window surface goes straight to the window system; by default SDL
  // would copy it into an OpenGL texture each frame, which costs more than the drawing itself
  // where OpenGL is itself software. SDL_FRAMEBUFFER_ACCELERATION in the environment still rules.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Mesa's software OpenGL starts a rasteriser thread per core; on frames this small their
  // hand-offs cost more than the drawing. One, unless the environment sets it; other drivers
  // ignore the variable. Set before any thread of ours runs.
  setenv("LP_NUM_THREADS", "1", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("SDL video init failed: ") + SDL_GetError());
  }
  WindowPlacement wanted{
      {std::max(1, options.width), std::max(1, options.height)}, std::nullopt, false};
  if (options.restorePlacement) {
    if (auto kept = WindowPlacement::Load(KeyValueStore())) wanted = *kept;
  }
  wanted = wanted.FitTo(UsableDisplays(), options.minimumSize);
  m.rememberPlacement = options.rememberPlacement;
  m.placement = wanted;
  const int x = wanted.position ? wanted.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = wanted.position ? wanted.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  m.window = SDL_CreateWindow(options.title.c_str(), x, y, wanted.size.x, wanted.size.y,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                  (wanted.maximized ? SDL_WINDOW_MAXIMIZED : 0));
  if (!m.window) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
  if (options.minimumSize.x > 0 && options.minimumSize.y > 0)
    SDL_SetWindowMinimumSize(m.window, options.minimumSize.x, options.minimumSize.y);
  SetWindowIcon(m.window, options.icon);
  // No flags: asking for an accelerated renderer fails where only the software one exists.
  m.sdlRenderer = SDL_CreateRenderer(m.window, -1, 0);
  // Left to choose, SDL takes OpenGL even where the CPU draws it; SDL's own software renderer
  // draws these frames for a fraction of that.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string gl = m.sdlRenderer && !(chosen && *chosen) ? SoftwareOpenGl(m.sdlRenderer) : "";
  if (const int software = gl.empty() ? -1 : RenderDriverIndex("software"); software >= 0) {
    SDL_DestroyRenderer(m.sdlRenderer);
    m.sdlRenderer = SDL_CreateRenderer(m.window, software, 0);
    if (m.sdlRenderer) {
      Log::Info("OpenGL here is drawn by the CPU (" + gl + "): SDL's software renderer draws");
    } else {
      m.sdlRenderer = SDL_CreateRenderer(m.window, -1, 0);
    }
  }
  if (!m.sdlRenderer)
    throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m.sdlRenderer, &info) == 0)
    Log::Info(std::string("SDL renderer: ") + info.name);

  m.text = std::make_unique<SDLTextBackend>(
      options.fontFolder.empty() ? SDLTextBackend::kDefaultFontFolder : options.fontFolder);
  SetTextBackend(m.text.get());
  m.renderer = std::make_unique<SDLDrawRenderer>(m.sdlRenderer, *m.text);
  m.scene = std::make_unique<Scene>();
  m.driver = std::make_unique<FrameDriver>(*m.scene, *m.renderer, input());
  m.driver->SetSkipUnchanged(true);
  SDLEventTranslator::Hooks hooks;
  hooks.quit = [&m] { m.quit = true; };
  hooks.pause = [&m](bool paused) {
    m.scene->NotifyApplicationPause(paused);
    if (!paused) m.driver->Invalidate();
  };
  hooks.focus = [&m](bool focused) {
    m.scene->NotifyApplicationFocus(focused);
    m.driver->Invalidate();
  };
  hooks.resized = [&m] {
    m.UpdateScreen();
    m.driver->Invalidate();
  };
  hooks.exposed = [&m] { m.driver->Invalidate(); };
  m.translator = std::make_unique<SDLEventTranslator>(input(), std::move(hooks));
  m.UpdateScreen();

  ApplicationHooks app;
  app.moveToBackground = [window = m.window] { SDL_MinimizeWindow(window); };
  app.keepScreenAwake = [](bool keepAwake) {
    if (keepAwake) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  };
  app.quit = [&m] { m.quit = true; };
  Application::SetHooks(std::move(app));
  // SDL keeps the display awake by default; the game asks for that only while it needs it.
  if (Application::KeepScreenAwake()) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

// The placement of the run's last frame is kept however the run ended.
SDLWindowBackend::~SDLWindowBackend() {
  const WindowFrameCounts& c = _impl->counts;
  Log::Info("Window frames: " + std::to_string(c.stepped) + " run, " + std::to_string(c.built) +
            " built, " + std::to_string(c.drawn) + " drawn, " + std::to_string(c.presented) +
            " presented");
  _impl->SavePlacement();
}

Scene& SDLWindowBackend::scene() {
  return *_impl->scene;
}

void SDLWindowBackend::Quit() {
  _impl->quit = true;
}

bool SDLWindowBackend::PumpEvents() {
  Impl& m = *_impl;
  if (m.quit) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) m.translator->Handle(event);
  return !m.quit;
}

bool SDLWindowBackend::FrameDue() {
  Impl& m = *_impl;
  if (!m.translator->paused()) return true;
  // Minimised: no frames; wake for the next event, and count the next delta from then.
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, 250)) m.translator->Handle(event);
  RestartFrameClock();
  return false;
}

void SDLWindowBackend::RestartFrameClock() {
  Impl& m = *_impl;
  m.previous = SDL_GetPerformanceCounter();
  m.nextFrame = static_cast<double>(m.previous);
}

void SDLWindowBackend::Step() {
  Impl& m = *_impl;
  m.UpdateScreen();
  m.TrackPlacement();
  const Uint64 now = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  m.drawn = m.driver->Frame(static_cast<float>(static_cast<double>(now - m.previous) / frequency));
  m.previous = now;
  ++m.counts.stepped;
  m.counts.built = m.driver->listsBuilt();
  if (m.drawn) ++m.counts.drawn;
}

bool SDLWindowBackend::SaveScreenshot(const std::string& path) {
  Impl& m = *_impl;
  // A frame that was not drawn, or was presented already, is drawn again first: the back buffer
  // holds nothing certain then.
  if (!m.drawn) {
    m.driver->Redraw();
    m.drawn = true;
    ++m.counts.drawn;
  }
  SDL_Surface* pixels = m.renderer->ReadPixels();
  const bool saved = WritePng(pixels, path);
  SDL_FreeSurface(pixels);
  return saved;
}

void SDLWindowBackend::Present() {
  Impl& m = *_impl;
  if (!m.drawn) return;  // the window shows this frame's picture already
  SDL_RenderPresent(m.sdlRenderer);
  m.drawn = false;
  ++m.counts.presented;
}

void SDLWindowBackend::WaitForNextFrame() {
  Impl& m = *_impl;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const int rate = FrameRate::target() > 0 ? FrameRate::target() : 60;
  const double period = frequency / rate;
  m.nextFrame += period;
  const double current = static_cast<double>(SDL_GetPerformanceCounter());
  if (m.nextFrame < current - period)
    m.nextFrame = current;  // fell behind: do not race to catch up
  // Asleep until the frame is due; events that arrive meanwhile are taken at once (they reach the
  // next frame, as PumpEvents' do), and a close ends the wait.
  while (!m.quit) {
    const double left = m.nextFrame - static_cast<double>(SDL_GetPerformanceCounter());
    const int milliseconds = static_cast<int>(left * 1000.0 / frequency);
    if (milliseconds <= 0) break;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) m.translator->Handle(event);
  }
}

const WindowFrameCounts& SDLWindowBackend::frameCounts() const {
  return _impl->counts;
}

}  // namespace Engine
