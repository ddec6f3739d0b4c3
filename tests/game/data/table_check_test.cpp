/*
 * Exercises the two places where a bad design table is caught: CheckTableText, which takes a
 * loader name, the CSV text and the file name to quote, and LoadTables, which reads a whole assets
 * folder. The first test feeds short texts straight to the checker, so it needs no files. The
 * other two load the shipped assets, once from a temporary copy with one table removed and once as
 * they stand.
 */
#include "game/data/table_check.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/io/files.h"

namespace game {
namespace {

TEST(TableCheck, UnplayableTablesAreNamedByFileLineAndColumn) {
  struct Case {
    const char* name;
    const char* loader;
    const char* text;
    const char* problem;  // empty: playable
  } cases[] = {
      {"a sound fish table", "LoadFish", "FishType,SushiType,CoolTime\nFish01,Sushi01,2.5\n", ""},
      {"empty dish table", "LoadSushi", "", "t.csv, line 2: the table has no rows"},
      {"header only", "LoadCustomerCount", "ChairCount,MinCustomer,MaxCustomer\n", "line 2: the table has no rows"},
      {"header only stage table", "LoadStage", "StageNo,Open,OpenCondition\r\n", "the table has no rows"},
      {"fish without time", "LoadFish", "FishType,SushiType,CoolTime\nFish01,Sushi01,2\nFish02,Sushi02,0\n",
       "t.csv, line 3, column 3 (CoolTime): 0 seconds"},
      {"minimum above maximum", "LoadCustomerCount", "ChairCount,MinCustomer,MaxCustomer\n1,5,3\n",
       "line 2, column 2 (MinCustomer): 5 is more than MaxCustomer 3"},
      {"open neither true nor false", "LoadStage", "StageNo,Open,OpenCondition\n1,TRUE,\n2,MAYBE,x\n",
       "line 3, column 2 (Open): \"MAYBE\"; TRUE or FALSE"},
      {"lower-case false is a word the table may use", "LoadStage", "StageNo,Open,OpenCondition\n1,false,\n", ""},
      {"unclosed quote", "LoadStage", "StageNo,Open,OpenCondition\n1,TRUE,\"never closed\n",
       "t.csv, line 2, column 8: a quote that is never closed"},
      {"negative price", "LoadSushi", "SushiType,Price,CoolTime,Sprite,Batch\nSushi01,-5,1,a,1\n",
       "column 2 (Price): -5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first problem is compared, and as a substring, so a case may quote just the part of
    // the message it is about.
    auto problems = CheckTableText(c.loader, c.text, "t.csv");
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
      continue;
    }
    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
  }
}

TEST(TableCheck, AMissingTableStopsLoadingWithOneMessageNamingIt) {
  const auto dir = std::filesystem::temp_directory_path() / ("sh-tables-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy(SH_SOURCE_ASSETS "/tables", dir / "tables", std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir / "tables" / "StageProgress02.csv");
  auto result = LoadTables(dir);
  // The copy is deleted before the expectations, which need only the text held in result.
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("StageProgress02.csv: no such table"), std::string::npos) << result.error;
  // A line break would mean that more than one message was joined into the error.
  EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

TEST(TableCheck, TheShippedTablesArePlayable) {
  auto result = LoadTables(SH_SOURCE_ASSETS);
  EXPECT_TRUE(result.Ok()) << result.error;
}

}  // namespace
}  // namespace game
