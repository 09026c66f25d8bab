// DrawList execution on SDL_Renderer: rects, vertex-coloured triangles, capsules, cached text.
#include "platform/sdl/SDLDrawRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/engine/DamageArea.h"
#include "platform/engine/Overloaded.h"
#include "platform/sdl/CapsuleGeometry.h"
#include "platform/sdl/SDLTextBackend.h"

namespace Engine {
namespace {

void SetColor(SDL_Renderer* renderer, Color32 c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}
PixelRect FromSdl(const SDL_Rect& r) {
  return {r.x, r.y, r.w, r.h};
}

SDL_Rect ToPixels(const Rect& r) {
  return ToSdl(PixelsOf(r));
}

}  // namespace

// Both flags come from what SDL reports. The driver name "software" turns on vertex rounding and
// keeps DrawKept on its canvas path, and without render-target support KeepCanvas refuses at once.
// If the query fails both stay false, so frames are drawn whole.
SDLDrawRenderer::SDLDrawRenderer(SDL_Renderer* renderer, SDLTextBackend& text)
    : _renderer(renderer), _text(text) {
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
  _software = known && info.name && std::string_view(info.name) == "software";
  _keepsPicture = known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

// Destroys the textures made here but not the renderer, which is borrowed. SDL frees a renderer's
// textures along with it, so this object has to go before the renderer does.
SDLDrawRenderer::~SDLDrawRenderer() {
  DropCanvas();
  for (auto& [key, entry] : _textCache) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : _textures) SDL_DestroyTexture(entry.texture);
}

void SDLDrawRenderer::Draw(const DrawList& list) {
  Execute(list, nullptr);
}

// Repaints only the changed part of a canvas texture, then copies the whole canvas to the target,
// so the target need not keep its pixels between frames. `previous` must be the list the canvas
// was last drawn from; null means redraw everything. Whenever the canvas cannot be used, it falls
// back to Draw.
void SDLDrawRenderer::DrawKept(const DrawList& list, const DrawList* previous) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || !KeepCanvas(w, h)) {
    Draw(list);
    return;
  }
  std::optional<SDL_Rect> area;  // none: all of it
  if (previous) area = ChangedArea(*previous, list, {0, 0, w, h});
  // SDL's software renderer copies the kept picture as one blit; elsewhere the copy is a pass over
  // every pixel, which under a software rasteriser costs about as much as a frame. There a change
  // of much of the picture is drawn straight on the target, and the kept picture is drawn whole
  // again at the next small change.
  if (!_software && (!area || area->w * area->h > w * h / 4)) {
    _canvasHolds = false;
    _lastArea = {0, 0, w, h};
    Draw(list);
    return;
  }
  // A new canvas, or one bypassed by a direct draw, lacks the previous picture, so a partial
  // repaint would leave stale or undefined pixels around the area.
  if (!_canvasHolds) area.reset();
  // An area of zero size means nothing visible changed: the canvas is left alone and merely copied
  // again.
  if (!area || (area->w > 0 && area->h > 0)) {
    if (SDL_SetRenderTarget(_renderer, _canvas) != 0) {
      Log::Warning(std::string("Cannot draw into the kept picture: ") + SDL_GetError());
      DropCanvas();
      Draw(list);
      return;
    }
    Execute(list, area ? &*area : nullptr);
    // The target has to be switched back before the copy below, or the canvas would be copied onto
    // itself.
    SDL_SetRenderTarget(_renderer, nullptr);
    _canvasHolds = true;
    _lastArea = area ? *area : SDL_Rect{0, 0, w, h};
  } else {
    _lastArea = {0, 0, 0, 0};
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_RenderCopy(_renderer, _canvas, nullptr, nullptr);
  SDL_RenderFlush(_renderer);
}

// Makes sure a canvas of exactly w x h exists. A size change discards the old one, and DropCanvas
// clears `_canvasHolds`, so the next DrawKept fills the new one completely. A failed creation
// clears `_keepsPicture`, so later calls return false without trying or logging again.
bool SDLDrawRenderer::KeepCanvas(int w, int h) {
  if (_canvas && _canvasWidth == w && _canvasHeight == h) return true;
  DropCanvas();
  if (!_keepsPicture || w <= 0 || h <= 0) return false;
  _canvas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!_canvas) {
    Log::Warning(std::string("No kept picture; every frame is drawn whole: ") + SDL_GetError());
    _keepsPicture = false;
    return false;
  }
  // With blending off the copy replaces the target's pixels, whatever alpha the drawing left in
  // the canvas.
  SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(_canvas, SDL_ScaleModeNearest);
  _canvasWidth = w;
  _canvasHeight = h;
  return true;
}

void SDLDrawRenderer::DropCanvas() {
  if (_canvas) SDL_DestroyTexture(_canvas);
  _canvas = nullptr;
  _canvasHolds = false;
}

// Text has no size until it is rendered, so the callback goes through TextEntry. Comparing two
// lists can therefore render runs and add them to the cache before Execute draws them.
std::optional<SDL_Rect> SDLDrawRenderer::ChangedArea(const DrawList& before, const DrawList& after,
                                                     const SDL_Rect& screen) {
  const std::optional<PixelRect> area = Engine::ChangedArea(
      before, after, FromSdl(screen),
      [this](const DrawText& t) { return FromSdl(TextBounds(t, TextEntry(t))); });
  if (!area) return std::nullopt;
  return ToSdl(*area);
}

// Returns false and leaves `out` untouched when the command has no bounds of its own; Execute then
// does not skip it.
bool SDLDrawRenderer::Bounds(const DrawCommand& command, SDL_Rect& out) {
  const std::optional<PixelRect> bounds = CommandBounds(
      command, [this](const DrawText& t) { return FromSdl(TextBounds(t, TextEntry(t))); });
  if (bounds) out = ToSdl(*bounds);
  return bounds.has_value();
}

// Pixel box that surely contains the run, at any rotation. A 30x40 run has a half diagonal of 25,
// so when rotated it gets a box reaching 25 to each side of its centre; unrotated it reaches 15
// and 20. A run without a texture gets an empty box.
SDL_Rect SDLDrawRenderer::TextBounds(const DrawText& t, const CachedText* entry) {
  if (!entry) return {0, 0, 0, 0};
  const SDL_FRect dst = TextPlace(t, *entry);
  // Turned about its centre, the run stays within the circle through its corners.
  const float reach = t.rotationDegrees == 0 || !std::isfinite(t.rotationDegrees)
                          ? 0
                          : std::hypot(dst.w, dst.h) / 2;
  const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  const float hw = std::max(dst.w / 2, reach), hh = std::max(dst.h / 2, reach);
  return ToSdl(PixelsAround(cx - hw, cy - hh, cx + hw, cy + hh));
}

// Runs the commands in order on the current render target. With `area`, pixels outside it stay as
// they were, which is what lets DrawKept update part of the canvas. `_frame` advances first so
// that the text used here carries the new number and survives the trim at the end.
void SDLDrawRenderer::Execute(const DrawList& list, const SDL_Rect* area) {
  ++_frame;
  if (SDL_GetRendererOutputSize(_renderer, &_outputWidth, &_outputHeight) != 0)
    _outputWidth = _outputHeight = 0;
  _clips.clear();
  // Within an area, everything is clipped to it, and what lies outside it is not drawn.
  if (area) _clips.push_back(*area);
  // 1 when `area` occupies the bottom of the stack, otherwise 0. PopClip never goes below it, so a
  // surplus pop in the list cannot remove the area's clip.
  const std::size_t base = _clips.size();
  ApplyClip();
  // `_blending` mirrors SDL's draw blend mode and SetBlending trusts it, so both are set together
  // here in case the mode was changed between frames.
  _blending = true;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& command : list.commands) {
    // A run's texture is looked up once, for its bounds and its drawing.
    const auto* text = std::get_if<DrawText>(&command);
    const CachedText* entry = text ? TextEntry(*text) : nullptr;
    if (area) {
      SDL_Rect bounds;
      const bool bounded =
          text ? (bounds = TextBounds(*text, entry), true) : Bounds(command, bounds);
      if (bounded && !Overlap(FromSdl(bounds), FromSdl(*area))) continue;
    }
    // Everything but clip bookkeeping is skipped inside an empty clip.
    const bool hidden = !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
    std::visit(Overloaded{
                   [&](const DrawClear& c) {
                     if (!hidden) Clear(c);
                   },
                   [&](const DrawRect& r) {
                     if (!hidden) FillRect(r);
                   },
                   [&](const DrawTriangles& t) {
                     if (!hidden) Triangles(t);
                   },
                   [&](const DrawCapsule& c) {
                     if (!hidden) Capsule(c);
                   },
                   [&](const DrawText& t) {
                     if (!hidden && entry) Text(t, *entry);
                   },
                   [&](const DrawPushClip& c) { PushClip(c); },
                   [&](const DrawPopClip&) { PopClip(base); },
               },
               command);
  }
  if (_clips.size() > base) {
    Log::Warning("DrawList ends with " + std::to_string(_clips.size() - base) +
                 " unmatched clip(s)");
  }
  _clips.clear();
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_RenderFlush(_renderer);
  // Trimming waits until the loop is over, because it destroys textures that the entries in use
  // point to.
  TrimTextCache();
}

// Opaque shapes are written without blending: the software renderer blends each triangle
// through a temporary surface of its bounding box, several times slower than a plain fill.
void SDLDrawRenderer::SetBlending(bool blend) {
  if (blend == _blending) return;
  _blending = blend;
  SDL_SetRenderDrawBlendMode(_renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void SDLDrawRenderer::Clear(const DrawClear& c) {
  SetColor(_renderer, c.color);
  if (_clips.empty()) {
    SDL_RenderClear(_renderer);
    return;
  }
  // SDL_RenderClear ignores the clip rectangle; a clear inside a clip (a camera's viewport)
  // replaces only the clipped pixels.
  SetBlending(false);
  SDL_RenderFillRect(_renderer, &_clips.back());
}

void SDLDrawRenderer::FillRect(const DrawRect& r) {
  if (r.color.a == 0 || !(r.rect.width > 0) || !(r.rect.height > 0)) return;
  // Whole pixels: a pixel is filled when its centre is inside, on every renderer.
  const SDL_Rect rect = ToPixels(r.rect);
  if (rect.w <= 0 || rect.h <= 0) return;
  SetColor(_renderer, r.color);
  // An opaque rect over the whole target is a clear, which renderers fill without shading.
  if (r.color.a == 255 && _clips.empty() && rect.x <= 0 && rect.y <= 0 &&
      rect.x + rect.w >= _outputWidth && rect.y + rect.h >= _outputHeight) {
    SDL_RenderClear(_renderer);
    return;
  }
  SetBlending(r.color.a < 255);
  SDL_RenderFillRect(_renderer, &rect);
}

// Draws an indexed mesh, or takes the vertices three at a time when there are no indices. One bad
// index drops the whole mesh. A texture is used only with one uv per vertex; if it is missing or
// cannot be made, the mesh is drawn in its vertex colours.
void SDLDrawRenderer::Triangles(const DrawTriangles& t) {
  _vertices.clear();
  _vertices.reserve(t.vertices.size());
  for (const DrawVertex& v : t.vertices) {
    _vertices.push_back(
        {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
  }
  const int count = static_cast<int>(t.indices.empty() ? _vertices.size() : t.indices.size());
  if (count < 3) return;
  if (!t.indices.empty()) {
    const auto bad = std::find_if(t.indices.begin(), t.indices.end(), [&](int i) {
      return i < 0 || static_cast<std::size_t>(i) >= _vertices.size();
    });
    if (bad != t.indices.end()) {
      Log::Warning("DrawTriangles index out of range; mesh skipped");
      return;
    }
  }
  // Leftover entries that do not complete a triangle are dropped: 7 become 6.
  const int usable = count - count % 3;
  SDL_Texture* texture = nullptr;
  if (t.texture && t.uv.size() == t.vertices.size() && (texture = TextureFor(t.texture))) {
    // Our coordinates count from the texture's lower-left; the uploaded rows run top down.
    for (std::size_t i = 0; i < _vertices.size(); ++i)
      _vertices[i].tex_coord = {t.uv[i].x, 1 - t.uv[i].y};
    SetBlending(true);
  } else {
    SetBlending(std::any_of(t.vertices.begin(), t.vertices.end(),
                            [](const DrawVertex& v) { return v.color.a < 255; }));
  }
  SubmitGeometry(usable, t.indices.empty() ? nullptr : t.indices.data(), texture);
}

// Uploads a texture on first use and finds it again by the address of its source. The cache entry
// shares ownership of the source, so that address cannot be taken by another texture while the
// entry exists.
SDL_Texture* SDLDrawRenderer::TextureFor(const std::shared_ptr<const Texture2D>& source) {
  // Textures nobody else holds any more are let go.
  std::erase_if(_textures, [](auto& entry) {
    // A count of 1 means the cache is the last owner. The texture being requested is also held by
    // its draw command, so it is not removed here.
    if (entry.second.source.use_count() > 1) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  if (auto it = _textures.find(source.get()); it != _textures.end()) return it->second.texture;
  const int w = source->width, h = source->height;
  if (w <= 0 || h <= 0 ||
      source->pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    Log::Warning("Mesh texture without pixels; drawn untextured");
    return nullptr;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) {
    Log::Warning(std::string("SDL_CreateTexture failed: ") + SDL_GetError());
    return nullptr;
  }
  // Rows are copied in reverse order to match the flipped v coordinate: with h = 4, source row 0
  // lands in row 3.
  std::vector<Color32> rows(source->pixels.size());
  for (int y = 0; y < h; ++y) {
    std::copy_n(source->pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                rows.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  }
  SDL_UpdateTexture(texture, nullptr, rows.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  _textures[source.get()] = {texture, source};
  return texture;
}

// Last step for both meshes and capsules; it changes `_vertices` in place. One non-finite position
// drops the whole batch. Without indices, `indexCount` is the number of vertices to draw.
void SDLDrawRenderer::SubmitGeometry(int indexCount, const int* indices, SDL_Texture* texture) {
  for (SDL_Vertex& v : _vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
      Log::Warning("Geometry with a non-finite vertex skipped");
      return;
    }
    v.position.x = TamePixel(v.position.x);
    v.position.y = TamePixel(v.position.y);
    // SDL's software renderer truncates positions, so 12.6 would land on 12 instead of 13, and
    // neighbouring shapes could part by a pixel.
    if (_software) {
      v.position.x = std::round(v.position.x);
      v.position.y = std::round(v.position.y);
    }
  }
  const int vertexCount = indices ? static_cast<int>(_vertices.size()) : indexCount;
  if (SDL_RenderGeometry(_renderer, texture, _vertices.data(), vertexCount, indices,
                         indices ? indexCount : 0) != 0) {
    Log::Warning(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
  }
}

void SDLDrawRenderer::Capsule(const DrawCapsule& c) {
  if (c.color.a == 0) return;
  _vertices.clear();
  _indices.clear();
  AppendCapsule(c, _vertices, _indices);
  if (_indices.empty()) return;
  SetBlending(c.color.a < 255);
  SubmitGeometry(static_cast<int>(_indices.size()), _indices.data());
}

// Finds or renders the texture of a run and marks it as used in the current frame. Returns null
// for text that would show nothing or has no usable position, and when rendering fails; failures
// are not cached, so the next call tries again.
SDLDrawRenderer::CachedText* SDLDrawRenderer::TextEntry(const DrawText& t) {
  if (t.text.empty() || t.color.a == 0 || !std::isfinite(t.position.x) ||
      !std::isfinite(t.position.y))
    return nullptr;
  const int size = SDLTextBackend::PixelSize(t.pixelSize);
  const char colour[4] = {static_cast<char>(t.color.r), static_cast<char>(t.color.g),
                          static_cast<char>(t.color.b), static_cast<char>(t.color.a)};
  // Colour is part of the key because it is rendered into the texture. The zero bytes keep font
  // and size apart, and the colour is always four bytes, so the text after it needs no separator.
  _key.assign(t.font)
      .append(1, '\0')
      .append(std::to_string(size))
      .append(1, '\0')
      .append(colour, 4)
      .append(t.text);
  auto it = _textCache.find(_key);
  if (it == _textCache.end()) {
    SDL_Surface* surface = _text.Render(t.font, t.pixelSize, t.text, t.color);
    if (!surface) return nullptr;
    CachedText entry;
    entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.texture) {
      Log::Warning(std::string("Cannot make a text texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // TrimTextCache subtracts the same width * height * 4 when it removes an entry; the two
    // formulas have to agree or the total drifts.
    _textCacheBytes +=
        static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    it = _textCache.emplace(_key, entry).first;
  }
  it->second.lastFrame = _frame;
  return &it->second;
}

// Glyphs on whole pixels stay crisp (and the software renderer would truncate anyway).
SDL_FRect SDLDrawRenderer::TextPlace(const DrawText& t, const CachedText& entry) {
  return {std::round(TamePixel(t.position.x)), std::round(TamePixel(t.position.y)),
          static_cast<float>(entry.width), static_cast<float>(entry.height)};
}

void SDLDrawRenderer::Text(const DrawText& t, const CachedText& entry) {
  const SDL_FRect dst = TextPlace(t, entry);
  if (t.rotationDegrees == 0 || !std::isfinite(t.rotationDegrees)) {
    SDL_RenderCopyF(_renderer, entry.texture, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(_renderer, entry.texture, nullptr, &dst, t.rotationDegrees, nullptr,
                      SDL_FLIP_NONE);
  }
}

// Each stack entry is already intersected with the one below, so the top alone is the effective
// clip and a pop needs no recalculation.
void SDLDrawRenderer::PushClip(const DrawPushClip& c) {
  SDL_Rect rect = ToPixels(c.rect);
  if (!_clips.empty()) {
    rect = ToSdl(IntersectionOf(FromSdl(_clips.back()), FromSdl(rect)));
  }
  _clips.push_back(rect);
  ApplyClip();
}

void SDLDrawRenderer::PopClip(std::size_t base) {
  if (_clips.size() <= base) {
    Log::Warning("DrawPopClip without a matching DrawPushClip");
    return;
  }
  _clips.pop_back();
  ApplyClip();
}

// For an empty top clip SDL's rectangle is left as it was; nothing is drawn through it because
// Execute treats drawing commands as hidden until the clip is popped.
void SDLDrawRenderer::ApplyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
  } else if (_clips.back().w > 0 && _clips.back().h > 0) {
    SDL_RenderSetClipRect(_renderer, &_clips.back());
  }
}

// Once over the limit, removes the least recently used runs until the total is down to three
// quarters, which leaves room before the next trim. Runs used in the current frame are kept even
// if the total then stays above the limit.
void SDLDrawRenderer::TrimTextCache() {
  if (_textCacheBytes <= kTextCacheBytes) return;
  // Keys are collected first because entries are erased afterwards; pairs sort by frame number,
  // oldest first.
  std::vector<std::pair<std::uint64_t, std::string>> old;
  for (const auto& [key, entry] : _textCache) {
    if (entry.lastFrame != _frame) old.emplace_back(entry.lastFrame, key);
  }
  std::sort(old.begin(), old.end());
  for (const auto& [frame, key] : old) {
    if (_textCacheBytes <= kTextCacheBytes * 3 / 4) break;
    auto it = _textCache.find(key);
    _textCacheBytes -= static_cast<std::size_t>(it->second.width) *
                       static_cast<std::size_t>(it->second.height) * 4;
    SDL_DestroyTexture(it->second.texture);
    _textCache.erase(it);
  }
}

// Copies the current render target into a new surface that the caller must free; null on failure.
SDL_Surface* SDLDrawRenderer::ReadPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels,
                           surface->pitch) != 0) {
    Log::Warning(std::string("SDL_RenderReadPixels failed: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

// Writes to a temporary file beside the target and renames it when complete, so a failed write
// does not leave a half-written image under `path`. The surface stays the caller's to free.
bool WritePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  const std::string temporary = path + ".tmp";
  if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
    Log::Error("Cannot write " + path + ": " + IMG_GetError());
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot write " + path + ": rename failed");
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace Engine
