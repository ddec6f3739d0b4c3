/*
 * Checks that Parse refuses text over its depth or byte limit with a JsonError that says where or
 * by how much, and that malformed text raises the same type. Describe, which turns a value into a
 * short phrase, is held to brief output for huge lists and long strings.
 */
#include "engine/io/json_limits.h"

#include <gtest/gtest.h>

namespace eng::json {
namespace {

std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonLimits, RefusesWhatIsTooDeepOrTooLargeWithoutRecursing) {
  // Columns count from one and point at the bracket that goes too deep. In the record case 21
  // characters open two levels, so the 63rd list bracket is level 65, at column 21 + 63 = 84.
  struct Case {
    std::string name;
    std::string text;
    Limits limits;
    std::string message;  // empty: accepted
  } cases[] = {
      {"at the depth limit", Nested(64), {}, ""},
      {"one level more", Nested(65), {}, "nested deeper than 64 levels at line 1, column 65"},
      {"hostile nesting in a record", "{\"GameData\":{\"Money\":" + Nested(100000) + "}}", {},
       "nested deeper than 64 levels at line 1, column 84"},
      {"objects count as levels", "{\"a\":{\"b\":{\"c\":1}}}", {.maxDepth = 2},
       "nested deeper than 2 levels"},
      {"brackets inside text do not count", "[\"[[[[\\\"[[[[\"]", {.maxDepth = 1}, ""},
      {"line and column of the fault", "{\n  \"a\": [[1]]\n}", {.maxDepth = 2},
       "at line 2, column 9"},
      {"size", std::string(100, ' ') + "1", {.maxBytes = 64}, "101 bytes, more than the 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.message.empty()) {
      EXPECT_NO_THROW(Parse(c.text, c.limits));
      continue;
    }
    try {
      Parse(c.text, c.limits);
      ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(JsonLimits, NotJsonIsAJsonErrorToo) {
  EXPECT_THROW(Parse("{\"a\": tru"), JsonError);
  EXPECT_THROW(Parse<nlohmann::ordered_json>("[1,]"), JsonError);
}

// Text is cut after 40 bytes: 5000 letters show 40 and dots, while 39 letters plus a three-byte
// character would be cut after that character's first byte.
TEST(JsonLimits, DescribeStaysShortWhateverTheValue) {
  nlohmann::json big = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) big.push_back(i);
  EXPECT_EQ(Describe(big), "a list of 100000 items");
  EXPECT_EQ(Describe(nlohmann::json{{"a", 1}, {"b", big}}), "an object of 2 members");
  EXPECT_EQ(Describe(nlohmann::json(std::string(5000, 'x'))),
            "\"" + std::string(40, 'x') + "...\" (text)");
  EXPECT_EQ(Describe(nlohmann::ordered_json(-2147483648LL)), "-2147483648");
  // A cut in the middle of a multi-byte character must not make the description throw.
  EXPECT_NO_THROW(Describe(nlohmann::json(std::string(39, 'x') + "\xE5\x92\x8C")));
}

}  // namespace
}  // namespace eng::json
