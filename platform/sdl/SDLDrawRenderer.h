// Draws a DrawList on an SDL_Renderer: the one drawing path of the window and headless backends.
#pragma once

#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/DrawTarget.h"

namespace Engine {

class SDLTextBackend;

class SDLDrawRenderer final : public DrawTarget {
 public:
  // Neither is owned; both must outlive the renderer.
  SDLDrawRenderer(SDL_Renderer* renderer, SDLTextBackend& text);
  ~SDLDrawRenderer() override;
  SDLDrawRenderer(const SDLDrawRenderer&) = delete;
  SDLDrawRenderer& operator=(const SDLDrawRenderer&) = delete;

  // Executes every command in order and flushes SDL's command queue, so the target holds the
  // frame when this returns. Does not present.
  void Draw(const DrawList& list) override;
  // Draws `list` into a picture the renderer keeps and copies that to the target. Given the list
  // drawn last, only where the two differ is drawn again. Draws like Draw where the renderer has
  // no render targets, and on renderers other than SDL's software one when much has changed.
  void DrawKept(const DrawList& list, const DrawList* previous) override;
  // The part the last DrawKept drew again (empty when none; all of it after a full draw).
  SDL_Rect lastArea() const { return _lastArea; }

  // A copy of the target as an SDL_PIXELFORMAT_RGB888 surface (caller frees it), or nullptr.
  // Call it before presenting: a back buffer is undefined after the swap.
  SDL_Surface* ReadPixels();

  std::size_t CachedTextCount() const { return _textCache.size(); }
  // Text textures are cached by font, size, colour and text, the colour baked in: colour and
  // alpha modulation take the software renderer's slow blitter (2.5-3 times the cost).
  // Budget for cached text textures; least recently drawn ones go first, never this frame's.
  static constexpr std::size_t kTextCacheBytes = 64u << 20;

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
  };

  void Clear(const DrawClear& c);
  void FillRect(const DrawRect& r);
  void Triangles(const DrawTriangles& t);
  void Capsule(const DrawCapsule& c);
  void Text(const DrawText& t, const CachedText& entry);
  void PushClip(const DrawPushClip& c);
  void PopClip(std::size_t base);
  void ApplyClip();
  void TrimTextCache();
  // The commands in order, within `area` when given (everything outside it is left as it was).
  void Execute(const DrawList& list, const SDL_Rect* area);
  // The text's texture, made on first use and marked used this frame; null when it draws nothing.
  CachedText* TextEntry(const DrawText& t);
  static SDL_FRect TextPlace(const DrawText& t, const CachedText& entry);
  static SDL_Rect TextBounds(const DrawText& t, const CachedText* entry);
  // Pixels the command may touch; false for a clear or a clip, which are not bounded so.
  bool Bounds(const DrawCommand& command, SDL_Rect& out);
  std::optional<SDL_Rect> ChangedArea(const DrawList& before, const DrawList& after,
                                      const SDL_Rect& screen);
  bool KeepCanvas(int w, int h);
  void DropCanvas();

  void SubmitGeometry(int indexCount, const int* indices, SDL_Texture* texture = nullptr);
  // The renderer's copy of `texture`, made on first use; nullptr when it cannot be made.
  SDL_Texture* TextureFor(const std::shared_ptr<const Texture2D>& texture);
  void SetBlending(bool blend);

  SDL_Renderer* _renderer;
  SDLTextBackend& _text;
  // SDL's software renderer: it truncates vertex positions to whole pixels, so they are rounded
  // first (shapes stay where they belong instead of up to a pixel up and left), and it copies the
  // kept picture as one blit.
  bool _software = false;
  bool _blending = true;
  bool _keepsPicture = false;
  int _outputWidth = 0, _outputHeight = 0;  // of the frame being drawn
  SDL_Texture* _canvas = nullptr;           // the kept picture
  int _canvasWidth = 0, _canvasHeight = 0;
  bool _canvasHolds = false;  // the kept picture holds the last list drawn
  SDL_Rect _lastArea{0, 0, 0, 0};
  std::vector<SDL_Rect> _clips;  // the intersected clip of each pushed level
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::unordered_map<std::string, CachedText> _textCache;
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::shared_ptr<const Texture2D> source;  // kept, so its address names no other texture
  };
  std::unordered_map<const Texture2D*, CachedTexture> _textures;
  std::size_t _textCacheBytes = 0;
  std::uint64_t _frame = 0;
  std::string _key;
};

// Writes `surface` as a PNG through a temporary file, so a failed write leaves no partial file at
// `path`. False (logged) on failure.
bool WritePng(SDL_Surface* surface, const std::string& path);

}  // namespace Engine
