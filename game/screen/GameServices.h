// GameServices: the registry slots the game screens call (analytics, ads, rating).
#pragma once

#include <memory>

#include "app/services/AppServices.h"

// A view of the registry: the screens share the registered services and see only these three.
// A default-constructed view holds the absent defaults: no event is sent, no interstitial comes
// (the dismissal runs at once, reporting none shown), no banner room is reserved, the review
// prompt's completion runs at once and no rating dialog is shown.
struct GameServices {
  std::shared_ptr<Tamsel::IAnalyticsService> analytics;
  std::shared_ptr<Tamsel::IAdsService> ads;
  std::shared_ptr<Tamsel::IRatingService> rating;

  GameServices() : GameServices(Tamsel::AppServices{}) {}
  explicit GameServices(Tamsel::AppServices registry) {
    registry.FillEmptySlots();
    analytics = std::move(registry.analytics);
    ads = std::move(registry.ads);
    rating = std::move(registry.rating);
  }
};
