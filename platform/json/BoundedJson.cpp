// Bounded JSON parsing and typed member reads.
#include "platform/json/BoundedJson.h"

#include "platform/diagnostics/EscapeBytes.h"

namespace Engine::Json {

using Tamsel::EscapeBytes;

namespace {

// Parses text into nlohmann documents under a size and a depth limit, and reads typed members from
// them, turning refusals into JsonError. Both parse functions run one template; its depth callback
// throws DepthExceeded to break out of the library's parser, and the template translates that on
// the way out. The member readers look up through Member, which treats null as absence, and report
// a wrong type through WrongType. No state is kept between calls.
struct DepthExceeded {};

// The library answers "number" for signed, unsigned and floating values alike, so 1.5 read as an
// integer gives "expected integer, found number".
const char* TypeName(const nlohmann::json& value) {
  return value.type_name();
}

[[noreturn]] void WrongType(std::string_view where, std::string_view key, const char* expected,
                            const nlohmann::json& found) {
  throw JsonError(MemberPath(where, key) + ": expected " + expected + ", found " + TypeName(found));
}

// The pointer leads into `object` and is good only while that value lives unchanged. A value that
// is not an object has nothing to find, so the key reads as absent; RequireObject tells the two
// cases apart.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace

std::string MemberPath(std::string_view where, std::string_view key) {
  if (where.empty()) return std::string(key);
  std::string path(where);
  path += '.';
  path += key;
  return path;
}

namespace {

// Both forms of the parse share the limits: the size first, then the depth of every value as the
// parser reaches it, so a deep text is refused before its nesting is built.
template <class Document>
Document ParseBounded(std::string_view text) {
  if (text.size() > MaxBytes)
    throw JsonError("text of " + std::to_string(text.size()) + " bytes is above the limit of " +
                    std::to_string(MaxBytes));
  const typename Document::parser_callback_t limitDepth =
      [](int depth, typename Document::parse_event_t event, Document&) {
        // The library reports the outermost container at depth 0, so 64 nested levels arrive as 0
        // to 63 and pass, while the 65th arrives as 64 and throws. Returning false would only drop
        // the value and let the parser go on.
        if ((event == Document::parse_event_t::object_start ||
             event == Document::parse_event_t::array_start) &&
            depth >= MaxDepth)
          throw DepthExceeded{};
        return true;
      };
  try {
    return Document::parse(text.begin(), text.end(), limitDepth);
  } catch (const DepthExceeded&) {
    throw JsonError("nesting deeper than " + std::to_string(MaxDepth) + " levels");
  } catch (const nlohmann::json::exception& error) {
    // The library's message can quote part of the input, so it passes through EscapeBytes first.
    throw JsonError(EscapeBytes(error.what()));
  }
}

}  // namespace

nlohmann::json Parse(std::string_view text) {
  return ParseBounded<nlohmann::json>(text);
}

nlohmann::ordered_json ParseOrdered(std::string_view text) {
  return ParseBounded<nlohmann::ordered_json>(text);
}

const nlohmann::json& RequireObject(const nlohmann::json& value, std::string_view where) {
  if (!value.is_object())
    throw JsonError(std::string(where.empty() ? "answer" : where) + ": expected object, found " +
                    TypeName(value));
  return value;
}

std::string RequireString(const nlohmann::json& object, std::string_view key,
                          std::string_view where) {
  const nlohmann::json* member = Member(object, key);
  // An explicit null lands here too.
  if (!member) throw JsonError(MemberPath(where, key) + ": missing");
  if (!member->is_string()) WrongType(where, key, "string", *member);
  return member->get<std::string>();
}

std::optional<std::string> OptionalString(const nlohmann::json& object, std::string_view key,
                                          std::string_view where) {
  const nlohmann::json* member = Member(object, key);
  if (!member) return std::nullopt;
  if (!member->is_string()) WrongType(where, key, "string", *member);
  return member->get<std::string>();
}

std::optional<std::int64_t> OptionalInteger(const nlohmann::json& object, std::string_view key,
                                            std::string_view where) {
  const nlohmann::json* member = Member(object, key);
  if (!member) return std::nullopt;
  if (member->is_number_integer()) {
    // The parser stores non-negative integers as unsigned. Without this test 9223372036854775808,
    // one above INT64_MAX, would come back negative; 9223372036854775807 still passes.
    if (member->is_number_unsigned() &&
        member->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      throw JsonError(MemberPath(where, key) + ": integer out of range");
    return member->get<std::int64_t>();
  }
  // Reached for 3.0 as well, which is held as floating point, as is an integer too large for 64
  // bits. WrongType does not return, so no value follows.
  WrongType(where, key, "integer", *member);
}

std::optional<double> OptionalNumber(const nlohmann::json& object, std::string_view key,
                                     std::string_view where) {
  const nlohmann::json* member = Member(object, key);
  if (!member) return std::nullopt;
  // Integers are accepted and converted, so magnitudes above 2^53 may be rounded.
  if (!member->is_number()) WrongType(where, key, "number", *member);
  return member->get<double>();
}

std::optional<bool> OptionalBool(const nlohmann::json& object, std::string_view key,
                                 std::string_view where) {
  const nlohmann::json* member = Member(object, key);
  if (!member) return std::nullopt;
  if (!member->is_boolean()) WrongType(where, key, "boolean", *member);
  return member->get<bool>();
}

const nlohmann::json* OptionalArray(const nlohmann::json& object, std::string_view key,
                                    std::string_view where) {
  const nlohmann::json* member = Member(object, key);
  // A null pointer skips the check and is returned as it is. The elements are not checked.
  if (member && !member->is_array()) WrongType(where, key, "array", *member);
  return member;
}

const nlohmann::json* OptionalObject(const nlohmann::json& object, std::string_view key,
                                     std::string_view where) {
  const nlohmann::json* member = Member(object, key);
  if (member && !member->is_object()) WrongType(where, key, "object", *member);
  return member;
}

}  // namespace Engine::Json
