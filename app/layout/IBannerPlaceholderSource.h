// What the safe-area fitter needs to know about the room reserved for a banner advertisement.
#pragma once

#include <functional>
#include <optional>

#include "platform/base/ServiceEvent.h"

namespace Tamsel::Utils {

// Implemented by the advertising manager (a scene component in a layer above this one); the
// fitter finds it in its scene. Heights are screen pixels.
class IBannerPlaceholderSource {
 public:
  enum class BannerEdge { Top = 0, Bottom = 1 };

  // The extra inset the fitter adds for the banner: 0 unless the fitter makes the banner room.
  virtual float SafeAreaFitterPlaceholderHeight() const = 0;
  // The screen edge of the displayed banner placement; none when no banner placement is chosen.
  virtual std::optional<BannerEdge> BannerPlaceholderEdge() const = 0;
  // PlaceholderHeightChanged: raised after the reserved banner room changed; the handler stays
  // subscribed while the returned handle lives.
  [[nodiscard]] virtual Subscription SubscribePlaceholderHeightChanged(
      std::function<void()> handler) = 0;

 protected:
  IBannerPlaceholderSource() = default;
  IBannerPlaceholderSource(const IBannerPlaceholderSource&) = default;
  IBannerPlaceholderSource& operator=(const IBannerPlaceholderSource&) = default;
  virtual ~IBannerPlaceholderSource() = default;
};

}  // namespace Tamsel::Utils
