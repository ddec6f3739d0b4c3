#include "engine/text/text_table.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/log.h"

namespace {
// The order of the languages counts: zh comes first and is therefore the one in use before any
// choice.
const char* kTable = R"({"languages": [{"code": "zh", "name": "中文"}, {"code": "en", "name": "English"}],
  "texts": {"Option.Title": {"zh": "设置", "en": "Settings"}}})";
}

TEST(TextTable, TextsFollowTheLanguageAndAMissingKeyShowsItself) {
  eng::TextTable t = eng::TextTable::Parse(kTable, "texts.json");
  EXPECT_EQ(t.Language(), "zh") << "the first language until one is chosen";
  EXPECT_EQ(t.Get("Option.Title"), "设置");
  EXPECT_TRUE(t.SetLanguage("en"));
  EXPECT_EQ(t.Get("Option.Title"), "Settings");
  EXPECT_FALSE(t.SetLanguage("fr"));
  EXPECT_EQ(t.Language(), "en") << "an unknown language changes nothing";
  EXPECT_EQ(t.LanguageName("zh"), "中文");
  // The fallback is returned in place of the key, unlike Get, which gives back the key itself.
  EXPECT_EQ(t.GetOr("Stage.OpenCondition.9", "from the table"), "from the table");
  // Capturing starts just before the two failed lookups, so the count of one covers both of them
  // and nothing earlier.
  eng::LogCapture log;
  EXPECT_EQ(t.Get("No.Such"), "No.Such");
  EXPECT_EQ(t.Get("No.Such"), "No.Such");
  EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u) << "logged once";
}

// Each case is meant to break one rule, from the outer JSON down to a single text lacking one
// language, and the message must point at that rule.
TEST(TextTable, ABrokenTableIsRefusedNamingTheFileAndTheFault) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"[", "not a JSON object"},
      {R"({"texts": {}})", "\"languages\""},
      {R"({"languages": [{"code": "zh"}], "texts": {}})", "\"code\" and a \"name\""},
      {R"({"languages": [{"code": "zh", "name": "a"}, {"code": "zh", "name": "b"}], "texts": {}})", "twice"},
      {R"({"languages": [{"code": "zh", "name": "a"}]})", "\"texts\""},
      {R"({"languages": [{"code": "zh", "name": "a"}, {"code": "en", "name": "b"}],
           "texts": {"Option.Title": {"zh": "设置"}}})", "\"Option.Title\" has no \"en\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // The path serves only as a label in the message; the table itself comes from the string.
      eng::TextTable::Parse(c.json, "assets/text/texts.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      std::string m = e.what();
      // Searching backwards from position 0 can match only at the start, so this demands the file
      // name as a prefix.
      EXPECT_EQ(m.rfind("assets/text/texts.json: ", 0), 0u) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

// The order of precedence is LC_ALL, LC_MESSAGES, LANG. A German LC_ALL therefore beats a Chinese
// LC_MESSAGES and gives "en", while empty values are passed over and let LANG decide.
TEST(TextTable, TheLocaleGivesChineseOrEnglishFirstNonEmptyVariableWinning) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  } cases[] = {
      {{}, "en"},
      {{{"LANG", "zh_CN.UTF-8"}}, "zh"},
      {{{"LANG", "zh_TW"}}, "zh"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "zh"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, "en"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_HK.UTF-8"}}, "zh"},
  };
  for (const Case& c : cases) {
    // Stands in for the real environment, so the result doesn't depend on the machine. An unset
    // variable gives null and an empty one gives "", two cases the function must both pass over.
    // The pointer stays valid as long as the case does.
    auto getenv = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(eng::LanguageFromLocale(getenv), c.language) << ::testing::PrintToString(c.env);
  }
}

TEST(TextTable, EveryShippedTextHasEveryLanguage) {
  // Reads the real asset file. The test relies on loading to refuse a text that lacks a language,
  // since the comparison below checks just the list of languages and its order.
  eng::TextTable t = eng::TextTable::Load(std::filesystem::path(SH_SOURCE_ASSETS) / "text" / "texts.json");
  EXPECT_EQ(t.Languages(), (std::vector<std::string>{"zh", "en"}));
}
