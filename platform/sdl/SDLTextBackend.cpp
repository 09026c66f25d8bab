// SDL_ttf text backend: font files by name, one open font per (file, pixel size).
#include "platform/sdl/SDLTextBackend.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace Engine {
namespace {

// Measuring, ascent and rendering all get their font from Font, which resolves the name to a file,
// rounds the size to whole pixels and then takes the font from the cache or opens it. Sharing that
// path keeps layout and drawn glyphs at the same size. The cache owns the fonts, and a later Font
// call may close them all, so a returned pointer is used at once and not kept.
constexpr std::size_t kMaxOpenFonts = 64;

struct FontFile {
  const char* name;
  const char* file;
};
// The first entry is the fallback for unknown names, so Sans has to stay first.
constexpr FontFile kFontFiles[] = {
    {"Sans", "DejaVuSans.ttf"},     {"Sans Bold", "DejaVuSans-Bold.ttf"},
    {"Serif", "DejaVuSerif.ttf"},   {"Serif Bold", "DejaVuSerif-Bold.ttf"},
    {"Mono", "DejaVuSansMono.ttf"}, {"Mono Bold", "DejaVuSansMono-Bold.ttf"},
};

}  // namespace

SDLTextBackend::SDLTextBackend(std::string fontFolder) : _folder(std::move(fontFolder)) {
  if (TTF_Init() != 0) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
}

SDLTextBackend::~SDLTextBackend() {
  // Fonts are closed before TTF_Quit, which shuts down the library they depend on.
  for (auto& [key, font] : _fonts) {
    if (font) TTF_CloseFont(font);
  }
  TTF_Quit();
}

int SDLTextBackend::PixelSize(float pixelSize) {
  if (!(pixelSize >= 1)) return 1;  // also NaN
  // Capping before rounding keeps infinity and huge sizes within int: 12.5 gives 13, 600 gives
  // 512.
  return static_cast<int>(std::lround(std::min(pixelSize, 512.0f)));
}

const char* SDLTextBackend::FileName(const std::string& font) {
  for (const FontFile& f : kFontFiles) {
    if (font == f.name) return f.file;
  }
  return nullptr;
}

TTF_Font* SDLTextBackend::Font(const std::string& font, float pixelSize) {
  const char* file = FileName(font);
  if (!file) {
    if (std::find(_warnedNames.begin(), _warnedNames.end(), font) == _warnedNames.end()) {
      _warnedNames.push_back(font);
      Log::Warning("Unknown font \"" + font + "\", drawing with Sans");
    }
    file = kFontFiles[0].file;
  }
  // The key holds the resolved file, so an unknown name shares its entry with Sans, and sizes 15.6
  // and 16.2 share the one for 16.
  const auto key = std::make_pair(std::string(file), PixelSize(pixelSize));
  // A hit may be nullptr: a failed open is not tried or logged again until the cache is emptied.
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  if (_fonts.size() >= kMaxOpenFonts) {
    // Only tweened font sizes get here; reopening the few sizes in use is cheap.
    for (auto& [k, f] : _fonts) {
      if (f) TTF_CloseFont(f);
    }
    _fonts.clear();
  }
  const std::string path = _folder + "/" + file;
  TTF_Font* opened = TTF_OpenFont(path.c_str(), key.second);
  if (!opened) Log::Error("Cannot open font " + path + ": " + TTF_GetError());
  _fonts.emplace(key, opened);
  return opened;
}

Vector2 SDLTextBackend::Measure(const std::string& font, float pixelSize, const std::string& text) {
  TTF_Font* f = Font(font, pixelSize);
  if (!f) return {0, static_cast<float>(PixelSize(pixelSize))};
  int w = 0, h = 0;
  // Empty text, or text that cannot be measured, has width 0 but still the font's full line
  // height.
  if (!text.empty() && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
  return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(f))};
}

float SDLTextBackend::Ascent(const std::string& font, float pixelSize) {
  TTF_Font* f = Font(font, pixelSize);
  // Without a font the ascent is estimated from the rounded size: 20 gives 16.
  return f ? static_cast<float>(TTF_FontAscent(f))
           : static_cast<float>(PixelSize(pixelSize)) * 0.8f;
}

SDL_Surface* SDLTextBackend::Render(const std::string& font, float pixelSize,
                                    const std::string& text, Color32 color) {
  if (text.empty()) return nullptr;
  TTF_Font* f = Font(font, pixelSize);
  if (!f) return nullptr;
  return TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
}

}  // namespace Engine
