// IInAppMessagesService: the in-app messaging manager as the app object calls it; no-op default.
#pragma once

#include <string>

#include "app/services/IService.h"

namespace Tamsel {

class IInAppMessagesService : public IService {
 public:
  // Asks the in-app messaging manager for the active messages in `languageCode` and shows the
  // first, if any.
  virtual void DisplayActiveMessages(const std::string& languageCode) = 0;
};

// No messages: nothing is shown.
class NoInAppMessagesService : public IInAppMessagesService {
 public:
  void DisplayActiveMessages(const std::string&) override {}
};

}  // namespace Tamsel
