// Fuzzes the reader of the remote "inapp_messages" text and the links of the messages it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/system/UrlOpener.h"
#include "services/messages/InAppMessage.h"
#include "services/messages/InAppMessageDisplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Tamsel::Messages;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<Message> messages;
  try {
    InAppMessageReader::ReadInto(text, messages);
  } catch (const std::runtime_error&) {
    // Refused texts and members are expected; what was read before stays.
  }
  for (const Message& m : messages) {
    if (m.Actions.empty()) std::abort();
    for (const Message::Action& action : m.Actions) {
      const InAppMessageDisplay::Link link = InAppMessageDisplay::LinkOf(action);
      if (link.url && link.refusal) std::abort();
      // Every link that would be opened passes the engine's allow-list too.
      if (link.url && Engine::UrlOpener::CheckUrl(*link.url)) std::abort();
      if (action.Type == ActionType::Dismiss && (link.url || link.refusal)) std::abort();
    }
  }
  // The date reader alone, on the raw bytes.
  try {
    InAppMessageReader::ParseDate(text, "date");
  } catch (const InAppMessageFormatError&) {
  }
  return 0;
}
