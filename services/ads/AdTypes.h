// The ads manager's records: placements, ad units, network settings, policy and the binder
// interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/IAdNetworkBinderFactory.h"

namespace Tamsel::Ads {

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };
enum class BannerLocation { Top = 0, Bottom = 1 };
enum class FullscreenAdStatus { NotLoaded = 0, Loading = 1, Loaded = 2 };
enum class TargetPlatform { Unknown = 0, GooglePlay = 1, iOS = 2, Amazon = 3, UWP = 4 };

std::string_view ToString(AdType type);
std::string_view ToString(TargetPlatform platform);

// The store platform of this build.
struct PlatformUtils {
  static constexpr TargetPlatform CurrentPlatform = TargetPlatform::GooglePlay;
};

// The adapter of one ad network. Called on the main thread; callbacks may come from any thread.
class IAdNetworkBinder {
 public:
  virtual ~IAdNetworkBinder() = default;
  virtual AdNetwork Network() const = 0;
  virtual bool SupportsBanners() const = 0;
  virtual bool SupportsInterstitials() const = 0;
  virtual bool SupportsRewardedVideos() const = 0;
  virtual void Initialize() = 0;
  virtual void ShowBanner(const std::string& adIdentifier, BannerLocation location, bool show) = 0;
  virtual std::int32_t BannerHeightDip() const = 0;
  virtual void PreloadInterstitial(const std::string& adIdentifier) = 0;
  virtual bool CanShowInterstitial(const std::string& adIdentifier) = 0;
  virtual bool ShowInterstitial(const std::string& adIdentifier,
                                std::function<void()> dismissCallback) = 0;
  virtual void PreloadRewardedVideo(const std::string& adIdentifier) = 0;
  virtual bool CanShowRewardedVideo(const std::string& adIdentifier) = 0;
  virtual bool ShowRewardedVideo(const std::string& adIdentifier,
                                 std::function<void(bool hasReward)> callback) = 0;
};

struct AdUnit {
  AdNetwork Network = AdNetwork::None;
  std::string Id;
  bool operator==(const AdUnit&) const = default;
};

struct AdPlacement {
  struct PlatformData {
    TargetPlatform Platform = TargetPlatform::Unknown;
    AdUnit DefaultAdUnit;
    std::optional<AdUnit> AdUnitNoCCMP;
  };

  std::string Id;
  bool Enabled = true;
  bool PreloadOnStart = true;
  AdType Type = AdType::Interstitial;
  BannerLocation Location = BannerLocation::Bottom;
  std::vector<PlatformData> Platforms;
  // Set only by the manager; either both empty or the binder is of the unit's network.
  std::optional<AdUnit> CurrentAdUnit;
  std::shared_ptr<IAdNetworkBinder> NetworkBinder;

  PlatformData* FindPlatform(TargetPlatform platform);
};

struct AdmobSettings {
  bool UseAdmobBuiltinTestUnitIds = false;
};

struct IronSourceSettings {
  struct PlatformKey {
    TargetPlatform Platform = TargetPlatform::Unknown;
    std::string AppId;
  };
  bool UseBanners = true;
  bool UseInterstitials = true;
  bool UseRewardedVideos = false;
  std::vector<PlatformKey> Platforms;
};

// The interstitial and banner policy; every field is remote-configurable.
struct AdsSettings {
  std::int32_t maxInterstitialsPerSession = 0;
  std::int32_t firstLaunchExtraInterstitialDelay = 0;  // seconds
  std::vector<std::int32_t> interstitialDisplayTimes;  // seconds; the last entry repeats
  float allowBannersAboveScreenSizeRatio = -1;         // negative: test off
  std::int32_t allowBannersAboveScreenWidthDIP = -1;   // negative: test off
};

struct AdSessionData {
  float StartTime = 0;
  float LastInterstitialTime = 0;
  std::int32_t InterstitialsDisplayed = 0;
  static AdSessionData StartingAt(float time) { return {time, time, 0}; }
};

}  // namespace Tamsel::Ads
