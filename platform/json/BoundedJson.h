// JSON from outside the program: parsed under a size and a nesting limit, members read with type
// checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::Json {

// The largest text parsed: the same bound as an HTTP answer's body.
inline constexpr std::size_t MaxBytes = 256 * 1024;
// The deepest nesting of arrays and objects accepted.
inline constexpr int MaxDepth = 64;

// Why a text or a member was refused; `what()` names the place ("settings[3].k: not a string").
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses `text` as one JSON value. Throws JsonError for a text above MaxBytes, nesting deeper
// than MaxDepth, or anything that is not exactly one valid JSON value.
nlohmann::json Parse(std::string_view text);
// The same limits and errors; objects keep their members in document order.
nlohmann::ordered_json ParseOrdered(std::string_view text);

// Typed member reads of an object. `where` names the object in errors ("settings[2]").
// Require*: the member must exist with that type. Optional*: absent (or null) gives nothing;
// present with another type throws.
const nlohmann::json& RequireObject(const nlohmann::json& value, std::string_view where);
std::string RequireString(const nlohmann::json& object, std::string_view key,
                          std::string_view where);
std::optional<std::string> OptionalString(const nlohmann::json& object, std::string_view key,
                                          std::string_view where);
std::optional<std::int64_t> OptionalInteger(const nlohmann::json& object, std::string_view key,
                                            std::string_view where);
std::optional<double> OptionalNumber(const nlohmann::json& object, std::string_view key,
                                     std::string_view where);
std::optional<bool> OptionalBool(const nlohmann::json& object, std::string_view key,
                                 std::string_view where);
// The array member, or nullptr when absent (or null); another type throws.
const nlohmann::json* OptionalArray(const nlohmann::json& object, std::string_view key,
                                    std::string_view where);
const nlohmann::json* OptionalObject(const nlohmann::json& object, std::string_view key,
                                     std::string_view where);

// "where.key", or "key" when `where` is empty.
std::string MemberPath(std::string_view where, std::string_view key);

}  // namespace Engine::Json
