// The text backend in use, and the fixed-width estimate that answers until a backend installs one.
#include "platform/engine/DrawList.h"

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

EstimateTextBackend gEstimate;
ITextBackend* gBackend = nullptr;
}  // namespace

ITextBackend& TextBackend() {
  return gBackend ? *gBackend : gEstimate;
}

void SetTextBackend(ITextBackend* backend) {
  gBackend = backend;
}

}  // namespace Engine
