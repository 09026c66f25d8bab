// IRemoteConfigService: the remote-configuration source as the start-up calls it; absent default.
#pragma once

#include <string>

#include "app/services/IService.h"
#include "app/services/NotAvailable.h"
#include "app/startup/ServiceChoices.h"
#include "platform/base/ServiceEvent.h"

namespace Tamsel {

class IRemoteConfigService : public IService {
 public:
  // Fills the RemoteConfig slot with the source for `network` (never None), built with the
  // remote-settings application id. Throws when the build has no such source.
  virtual void Create(RemoteConfigNetwork network, const std::string& appId) = 0;
  // Whether the RemoteConfig slot is filled.
  virtual bool IsRegistered() const = 0;
  // FetchAndUpdate of the registered source, with no forced interval.
  virtual void FetchAndUpdate() = 0;
  // Raised after every configuration update of the registered source.
  virtual ServiceEvent<>& ConfigUpdated() = 0;
};

// No source in the build: asking for one fails, nothing is ever registered or updated.
class NoRemoteConfigService : public IRemoteConfigService {
 public:
  void Create(RemoteConfigNetwork network, const std::string&) override {
    throw NotAvailableInThisBuild("Remote configuration", ToString(network));
  }
  bool IsRegistered() const override { return false; }
  void FetchAndUpdate() override {}
  ServiceEvent<>& ConfigUpdated() override { return _configUpdated; }

 private:
  ServiceEvent<> _configUpdated;
};

}  // namespace Tamsel
