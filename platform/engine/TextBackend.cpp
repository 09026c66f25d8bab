// The text backend in use behind a bounded cache of its answers, and the fixed-width estimate
// that answers until a backend installs one.
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/engine/DrawList.h"
#include "platform/engine/Tracked.h"

namespace Engine {

namespace {
// Proportions of a typical sans-serif face: advance 0.6 em, line 1.17 em, ascent 0.93 em.
class EstimateTextBackend final : public ITextBackend {
 public:
  Vector2 Measure(const std::string& font, float pixelSize, const std::string& text) override {
    (void)font;
    int codePoints = 0;
    for (unsigned char c : text) {
      if ((c & 0xC0) != 0x80) ++codePoints;  // count lead bytes, not continuation bytes
    }
    return {codePoints * 0.6f * pixelSize, 1.17f * pixelSize};
  }
  float Ascent(const std::string& font, float pixelSize) override {
    (void)font;
    return 0.93f * pixelSize;
  }
};

// Answers by (font with its style, pixel size, text). Two generations of at most kGeneration
// entries each: a full young one becomes the old one, and a hit in the old one moves back, so
// what a frame keeps asking stays while the rest ages out.
class CachedTextBackend final : public ITextBackend {
 public:
  static constexpr std::size_t kGeneration = 2048;

  void SetInner(ITextBackend* inner) {
    inner_ = inner;
    young_.clear();
    old_.clear();
    ascents_.clear();
  }
  ITextBackend& inner() { return *inner_; }

  Vector2 Measure(const std::string& font, float pixelSize, const std::string& text) override {
    MakeKey(font, pixelSize, &text);
    if (auto it = young_.find(key_); it != young_.end()) return it->second;
    Vector2 size;
    if (auto it = old_.find(key_); it != old_.end()) {
      size = it->second;
    } else {
      size = inner_->Measure(font, pixelSize, text);
    }
    Keep(young_, old_, size);
    return size;
  }
  float Ascent(const std::string& font, float pixelSize) override {
    MakeKey(font, pixelSize, nullptr);
    if (auto it = ascents_.find(key_); it != ascents_.end()) return it->second;
    if (ascents_.size() >= kGeneration) ascents_.clear();
    const float ascent = inner_->Ascent(font, pixelSize);
    ascents_.emplace(key_, ascent);
    return ascent;
  }

 private:
  // The key in one reused buffer: font, a separator, the size's bits, then the text.
  void MakeKey(const std::string& font, float pixelSize, const std::string* text) {
    key_.assign(font);
    key_.push_back('\0');
    char bits[sizeof(float)];
    std::memcpy(bits, &pixelSize, sizeof bits);
    key_.append(bits, sizeof bits);
    if (text) key_.append(*text);
  }
  void Keep(std::unordered_map<std::string, Vector2>& young,
            std::unordered_map<std::string, Vector2>& old, Vector2 size) {
    if (young.size() >= kGeneration) {
      old.swap(young);
      young.clear();
    }
    young.emplace(key_, size);
  }

  ITextBackend* inner_ = nullptr;
  std::string key_;
  std::unordered_map<std::string, Vector2> young_, old_;
  std::unordered_map<std::string, float> ascents_;
};

EstimateTextBackend gEstimate;
CachedTextBackend gCached;
std::uint64_t gGeneration = 1;
bool gInstalled = false;
}  // namespace

ITextBackend& TextBackend() {
  if (!gInstalled) {
    gCached.SetInner(&gEstimate);
    gInstalled = true;
  }
  return gCached;
}

void SetTextBackend(ITextBackend* backend) {
  gCached.SetInner(backend ? backend : &gEstimate);
  gInstalled = true;
  ++gGeneration;
  MarkStateChanged();
}

std::uint64_t TextMetricsGeneration() {
  return gGeneration;
}

}  // namespace Engine
