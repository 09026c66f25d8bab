// Text metrics and rendering through SDL_ttf with the DejaVu fonts; fonts opened once per size.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/DrawList.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace Engine {

// Font names map to files: "Sans", "Sans Bold", "Serif", "Serif Bold", "Mono", "Mono Bold".
// An unknown name falls back to "Sans" (logged once). Pixel sizes are rounded to whole pixels
// and clamped to 1..512, the same for measuring and drawing.
class SDLTextBackend : public ITextBackend {
 public:
  static constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

  explicit SDLTextBackend(std::string fontFolder = kDefaultFontFolder);
  ~SDLTextBackend() override;
  SDLTextBackend(const SDLTextBackend&) = delete;
  SDLTextBackend& operator=(const SDLTextBackend&) = delete;

  Vector2 Measure(const std::string& font, float pixelSize, const std::string& text) override;
  float Ascent(const std::string& font, float pixelSize) override;

  // The text in `color` with alpha coverage (ARGB8888), or nullptr for empty text or a missing
  // font. The caller owns the surface.
  SDL_Surface* Render(const std::string& font, float pixelSize, const std::string& text,
                      Color32 color);

  static int PixelSize(float pixelSize);
  // The file a font name resolves to, inside the font folder.
  static const char* FileName(const std::string& font);

 private:
  TTF_Font* Font(const std::string& font, float pixelSize);

  std::string _folder;
  std::map<std::pair<std::string, int>, TTF_Font*> _fonts;  // nullptr remembers a failed open
  std::vector<std::string> _warnedNames;
};

}  // namespace Engine
