// MultiStoreString: one string per application store, of which this build uses the Google Play one.
#pragma once

#include <string>

namespace Tamsel {

struct MultiStoreString {
  std::string googlePlay;
  std::string amazon;
  std::string iOS;
  std::string windowsStore;

  // The value for the store this build is made for (Google Play).
  const std::string& Value() const { return googlePlay; }
};

}  // namespace Tamsel
