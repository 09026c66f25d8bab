// The headless backend: software renderer on an RGB888 surface, fixed frame time, queued input.
#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/FrameDriver.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/SDLDrawRenderer.h"
#include "platform/sdl/SDLTextBackend.h"

namespace Engine {

// Runs a scene into a memory surface: each Step hands the driver one fixed frame time, and Pixel
// and SavePng read the surface back. Impl owns the whole chain, from surface and SDL renderer
// through text and draw renderer to scene and driver. Resize replaces the surface, both renderers
// and the driver but keeps the scene and the text backend.
struct HeadlessBackend::Impl {
  HeadlessOptions options;
  // RGB888: an ARGB target keeps alpha below 255 where blending happened.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SDLTextBackend> text;
  std::unique_ptr<SDLDrawRenderer> renderer;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameDriver> driver;
  std::int64_t frames = 0;

  // Tears down in reverse order of use, since the driver was given references to the scene and the
  // renderer. The null checks matter when the constructor throws halfway: _impl already exists
  // then, so this still runs.
  ~Impl() {
    driver.reset();
    scene.reset();
    renderer.reset();
    // The registered pointer is cleared before its object is freed, so it never dangles.
    SetTextBackend(nullptr);
    text.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : _impl(std::make_unique<Impl>()) {
  Impl& m = *_impl;
  m.options = options;
  m.options.width = std::max(1, options.width);
  m.options.height = std::max(1, options.height);
  m.surface = SDL_CreateRGBSurfaceWithFormat(0, m.options.width, m.options.height, 32,
                                             SDL_PIXELFORMAT_RGB888);
  if (!m.surface)
    throw std::runtime_error(std::string("Cannot create the frame surface: ") + SDL_GetError());
  m.sdlRenderer = SDL_CreateSoftwareRenderer(m.surface);
  if (!m.sdlRenderer)
    throw std::runtime_error(std::string("Cannot create the software renderer: ") + SDL_GetError());
  m.text = std::make_unique<SDLTextBackend>(
      options.fontFolder.empty() ? SDLTextBackend::kDefaultFontFolder : options.fontFolder);
  SetTextBackend(m.text.get());
  m.renderer = std::make_unique<SDLDrawRenderer>(m.sdlRenderer, *m.text);
  m.scene = std::make_unique<Scene>();
  m.driver = std::make_unique<FrameDriver>(*m.scene, *m.renderer, input());
  m.driver->SetScreen({m.options.width, m.options.height}, m.options.dpi);
}

HeadlessBackend::~HeadlessBackend() = default;

Scene& HeadlessBackend::scene() {
  return *_impl->scene;
}
const HeadlessOptions& HeadlessBackend::options() const {
  return _impl->options;
}
std::int64_t HeadlessBackend::frameCount() const {
  return _impl->frames;
}

void HeadlessBackend::Step() {
  Impl& m = *_impl;
  m.driver->SetScreen({m.options.width, m.options.height}, m.options.dpi);
  m.driver->Frame(m.options.frameTime);
  ++m.frames;
}

// The new surface and SDL renderer are made before the old ones are touched, so when SDL fails to
// create either, the throw leaves the present frame usable.
void HeadlessBackend::Resize(int width, int height) {
  Impl& m = *_impl;
  width = std::max(1, width);
  height = std::max(1, height);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface)
    throw std::runtime_error(std::string("Cannot create the frame surface: ") + SDL_GetError());
  SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(surface);
  if (!sdlRenderer) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(std::string("Cannot create the software renderer: ") + SDL_GetError());
  }
  auto renderer = std::make_unique<SDLDrawRenderer>(sdlRenderer, *m.text);
  // Replaces the old driver while the renderer it refers to still exists. The new driver's
  // reference survives the move below, which passes on ownership without moving the object.
  m.driver = std::make_unique<FrameDriver>(*m.scene, *renderer, input());
  m.renderer = std::move(renderer);
  SDL_DestroyRenderer(m.sdlRenderer);
  SDL_FreeSurface(m.surface);
  m.surface = surface;
  m.sdlRenderer = sdlRenderer;
  // Step passes these to SetScreen, so they must match the new surface.
  m.options.width = width;
  m.options.height = height;
  m.driver->SetScreen({width, height}, m.options.dpi);
}

void HeadlessBackend::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void HeadlessBackend::SetPaused(bool paused) {
  _impl->scene->NotifyApplicationPause(paused);
}
void HeadlessBackend::SetFocused(bool focused) {
  _impl->scene->NotifyApplicationFocus(focused);
}

void HeadlessBackend::Render(const DrawList& list) {
  _impl->renderer->Draw(list);
}

const DrawList& HeadlessBackend::drawList() const {
  return _impl->driver->drawList();
}

Color32 HeadlessBackend::Pixel(int x, int y) const {
  SDL_Surface* s = _impl->surface;
  // Outside the surface the alpha is 0, inside it is 255, so a caller can tell a miss from a black
  // pixel.
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  // Rows are pitch bytes apart, which may be more than width * 4, so the row is found in bytes:
  // with pitch 2560, pixel (3, 2) starts at 2 * 2560 + 3 * 4 = 5132.
  const auto* row =
      static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  Color32 c;
  SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
  c.a = 255;
  return c;
}

bool HeadlessBackend::SavePng(const std::string& path) const {
  return WritePng(_impl->surface, path);
}

}  // namespace Engine
