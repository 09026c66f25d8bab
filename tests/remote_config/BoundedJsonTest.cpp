// Bounded JSON parsing: the size and nesting limits, and typed member reads that name the place.
#include <gtest/gtest.h>

#include <string>

#include "platform/json/BoundedJson.h"

namespace {

namespace Json = Engine::Json;

// Probes the JSON parser on both sides of its nesting and size limits, then checks the typed
// member readers on one parsed object. Nested supplies balanced arrays of a chosen depth, so a
// refusal of its text can only come from the nesting limit. Refusals are expected as JsonError,
// and for the readers the message must name the member and the type expected.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(BoundedJsonTest, RefusesTextsAboveTheLimitsAndBrokenTexts) {
  EXPECT_NO_THROW((void)Json::Parse(Nested(Json::MaxDepth)));
  EXPECT_THROW(Json::Parse(Nested(Json::MaxDepth + 1)), Json::JsonError);
  // This text is unclosed as well as too deep; it must end in a JsonError, not in exhausted stack
  // space.
  EXPECT_THROW(Json::Parse(std::string(100000, '[')), Json::JsonError);

  // The two quotes count towards the size, so the text is exactly MaxBytes long. One more x leaves
  // it valid JSON, which means only the size limit can refuse it.
  std::string big = "\"" + std::string(Json::MaxBytes - 2, 'x') + "\"";
  EXPECT_NO_THROW((void)Json::Parse(big));
  big.insert(1, "x");
  EXPECT_THROW(Json::Parse(big), Json::JsonError);

  for (const char* bad : {"", "{", "{} {}", "[1,]", "nul", "\"\x01\""})
    EXPECT_THROW(Json::Parse(bad), Json::JsonError) << bad;
  try {
    Json::Parse("{\"a\": \x02}");
    FAIL();
  } catch (const Json::JsonError& error) {
    // The message may describe the bad character but must not carry the raw control byte into a
    // log.
    EXPECT_EQ(std::string(error.what()).find('\x02'), std::string::npos)
        << "raw byte in the message";
  }
}

TEST(BoundedJsonTest, TypedReadsNameTheMemberTheyRefuse) {
  const auto object =
      Json::Parse(R"({"s": "x", "i": 3, "f": 1.5, "b": true, "a": [1], "o": {}, "n": null,
                                      "big": 18446744073709551615})");
  EXPECT_EQ(Json::RequireString(object, "s", "root"), "x");
  EXPECT_EQ(Json::OptionalInteger(object, "i", "root"), 3);
  EXPECT_EQ(Json::OptionalNumber(object, "i", "root"), 3.0);
  EXPECT_EQ(Json::OptionalBool(object, "b", "root"), true);
  EXPECT_NE(Json::OptionalArray(object, "a", "root"), nullptr);
  EXPECT_NE(Json::OptionalObject(object, "o", "root"), nullptr);
  // A null member and an absent one both read as empty instead of throwing.
  EXPECT_FALSE(Json::OptionalString(object, "n", "root"));
  EXPECT_FALSE(Json::OptionalString(object, "absent", "root"));

  struct Case {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"root.i: expected string, found number",
       [&] { (void)Json::RequireString(object, "i", "root"); }},
      {"root.absent: missing", [&] { (void)Json::RequireString(object, "absent", "root"); }},
      {"root.f: expected integer", [&] { (void)Json::OptionalInteger(object, "f", "root"); }},
      {"root.big: integer out of range",
       [&] { (void)Json::OptionalInteger(object, "big", "root"); }},
      {"root.s: expected boolean", [&] { (void)Json::OptionalBool(object, "s", "root"); }},
      {"root.o: expected array", [&] { (void)Json::OptionalArray(object, "o", "root"); }},
      {"answer: expected object", [&] { (void)Json::RequireObject(object["a"], ""); }}};
  // The expected text is a part of the message, made of the place passed in and the member's name;
  // an empty place appears as "answer".
  for (const auto& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << c.what;
    } catch (const Json::JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(c.what), std::string::npos) << error.what();
    }
  }
}

}  // namespace
