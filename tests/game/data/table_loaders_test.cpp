/*
 * Runs the table loaders on small CSV files in a temporary folder and checks the rows, or the
 * exact error text, that come out. Load names a table and lets a fresh loader read it through a
 * CSVReader rooted at that folder; LoadError does the same but returns the message of the
 * TableError. The last tests go one level up, to ParseTableSet, which reads the JSON list of
 * loaders, and LoadTables, which reads the list and then its tables.
 */
#include "game/data/table_loaders.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/data/table_set.h"
#include "table_files.h"

using namespace game;

namespace game {
namespace {

using test::kBom;

class TableLoaders : public test::TableFiles {
 protected:
  template <class Loader>
  Loader Load(std::string_view tableName) {
    Loader loader;
    // The name has neither folder nor extension: "F" leads to tables/F.csv under Root().
    loader.m_tableName = std::string(tableName);
    loader.LoadTable(CSVReader(Root()));
    return loader;
  }

  // The message of the TableError that loading throws, or "" when it loads.
  template <class Loader>
  std::string LoadError(std::string_view tableName) {
    try {
      Load<Loader>(tableName);
    } catch (const TableError& e) {
      // Only a TableError becomes text; another kind of exception would escape and fail the test.
      return e.what();
    }
    return "";
  }

  // Spells the path just as the loaders do in their messages, so that tests can compare whole
  // messages for equality.
  std::string PathOf(std::string_view file) const { return (Root() / "tables" / std::string(file)).string(); }
};

TEST_F(TableLoaders, ConvertsEveryTableKind) {
  // The byte order mark must not become part of the first column's name, or UpgradeType would not
  // be found in the header.
  Write("W.csv", std::string(kBom) + "UpgradeType,Lv,Ability\nPlayerCarryUp,2.0,3\nCookSpeedUp,1,1.25\n");
  Write("S.csv", "StageNo,Open,OpenCondition\n1,TRUE,\n2,true,\"Clear stage 1`first\"\n3,FALSE,7\n");
  Write("F.csv", "FishType,SushiType,CoolTime\nFish01,Sushi01,3\n");
  Write("D.csv", "SushiType,Price,CoolTime,Sprite,Batch\nSushi01,5,2.5,Sushi01,2\n");
  Write("C.csv", "ChairCount,MinCustomer,MaxCustomer\n1,1,3\n");

  const auto w = Load<LoadWorkerUpgrade>("W");
  ASSERT_EQ(w.datas.size(), 2u);
  // "2.0" in an integer column is 2 and "3" in a float column is 3.0.
  EXPECT_EQ(w.datas[0].WorkerUpgradeType, WorkerUpgradeType::PlayerCarryUp);
  EXPECT_EQ(w.datas[0].Lv, 2);
  EXPECT_FLOAT_EQ(w.datas[0].Ability, 3.0f);
  EXPECT_FLOAT_EQ(w.datas[1].Ability, 1.25f);

  const auto s = Load<LoadStage>("S");
  ASSERT_EQ(s.datas.size(), 3u);
  EXPECT_TRUE(s.datas[0].Open);
  EXPECT_EQ(s.datas[0].OpenCondition, "");
  EXPECT_FALSE(s.datas[1].Open);  // only the upper-case word opens a stage
  // The quotes around the cell are dropped and the backtick comes back as a line break.
  EXPECT_EQ(s.datas[1].OpenCondition, "Clear stage 1\nfirst");
  EXPECT_EQ(s.datas[2].OpenCondition, "7");

  const auto f = Load<LoadFish>("F");
  ASSERT_EQ(f.datas.size(), 1u);
  EXPECT_EQ(f.datas[0].SushiType, PickupObjectType::Sushi01);
  EXPECT_FLOAT_EQ(f.datas[0].CoolTime, 3.0f);

  const auto d = Load<LoadSushi>("D");
  ASSERT_EQ(d.datas.size(), 1u);
  EXPECT_EQ(d.datas[0].Price, 5);
  EXPECT_EQ(d.datas[0].Sprite, "Sushi01");
  EXPECT_EQ(d.datas[0].Batch, 2);

  const auto c = Load<LoadCustomerCount>("C");
  ASSERT_EQ(c.datas.size(), 1u);
  EXPECT_EQ(c.datas[0].MaxCustomer, 3);
}

TEST_F(TableLoaders, ReloadingReplacesTheRows) {
  Write("F.csv", "FishType,SushiType,CoolTime\nFish01,Sushi01,3\n");
  LoadFish loader;
  loader.m_tableName = "F";
  loader.LoadTable(CSVReader(Root()));
  // The second load has to clear the rows of the first; appending would leave two.
  loader.LoadTable(CSVReader(Root()));
  EXPECT_EQ(loader.datas.size(), 1u);
}

TEST_F(TableLoaders, ProgressRowsSkipNoneEntriesAndKeepStageOrder) {
  const std::string header =
      "Step,Progress01,Variable01,Progress02,Variable02,Progress03,Variable03,Progress04,Variable04,"
      "Progress05,Variable05,Progress06,Variable06,Progress07,Variable07,"
      "PayToOpen01,Pay01,PayToOpen02,Pay02,PayToOpen03,Pay03,PayToOpen04,Pay04,PayToOpen05,Pay05\n";
  // Progress entries 1, 2 and 4 are in use and 3 is None, so three tutorial entries are expected.
  // Of the pay entries, 1 and 3 are in use, so two are expected.
  Write("P02.csv", header +
                       "1,T_CameraMove,Player,T_Wait,1.50,None,,T_OpenSushibar,,None,,None,,None,,"
                       "FishHire_01,10,None,,Counter_01,2.0,None,,None,\n");
  Write("P01.csv", header + "5,None,,None,,None,,None,,None,,None,,None,,None,,None,,None,,None,,None,\n");

  LoadStageProgress loader;
  loader.m_tableName = "P";
  // Each number becomes a two-digit suffix, so this reads P02.csv and then P01.csv. Rows follow
  // the order of this list, not the numeric order of the stages.
  loader.stageNoList = {2, 1};
  loader.LoadTable(CSVReader(Root()));

  ASSERT_EQ(loader.datas.size(), 2u);
  const auto& first = loader.datas[0];
  EXPECT_EQ(first.StageNo, 2);
  EXPECT_EQ(first.Step, 1);
  ASSERT_EQ(first.CSVProgressTutorialDatas.size(), 3u);
  EXPECT_EQ(first.CSVProgressTutorialDatas[0].GuideType, GuideType::T_CameraMove);
  EXPECT_EQ(first.CSVProgressTutorialDatas[1].Target, "1.5");  // a number cell reads back as its text
  EXPECT_EQ(first.CSVProgressTutorialDatas[2].GuideType, GuideType::T_OpenSushibar);
  ASSERT_EQ(first.CSVProgressPayToOpenDatas.size(), 2u);
  // Skipped entries leave no gap: index 1 holds PayToOpen03, whose "2.0" is read as the integer 2.
  EXPECT_EQ(first.CSVProgressPayToOpenDatas[1].Target, "Counter_01");
  EXPECT_EQ(first.CSVProgressPayToOpenDatas[1].Pay, 2);

  // A row whose entries are all None is still kept, with both lists empty.
  EXPECT_EQ(loader.datas[1].StageNo, 1);
  EXPECT_TRUE(loader.datas[1].CSVProgressTutorialDatas.empty());
  EXPECT_TRUE(loader.datas[1].CSVProgressPayToOpenDatas.empty());
}

TEST_F(TableLoaders, MissingFileIsLoggedAndGivesNoRows) {
  // The capture must exist before the load to collect its error line. A loader run on its own
  // reports a missing file through the log and returns normally, whereas a malformed cell throws.
  eng::LogCapture log;
  const auto f = Load<LoadFish>("Nowhere");
  EXPECT_TRUE(f.datas.empty());
  EXPECT_TRUE(log.ContainsError("no file " + PathOf("Nowhere.csv")));
}

struct BadCell {
  const char* name;
  std::string csv;
  std::string message;  // the expected message after "<path>, "
};

// The folder and load helpers come from TableLoaders, and GetParam() supplies the BadCell, so each
// case runs as a separate test with a folder of its own.
class TableLoadersBadCell : public TableLoaders, public ::testing::WithParamInterface<BadCell> {};

TEST_P(TableLoadersBadCell, NamesFileLineAndColumn) {
  Write("W.csv", GetParam().csv);
  EXPECT_EQ(LoadError<LoadWorkerUpgrade>("W"), PathOf("W.csv") + ", " + GetParam().message);
}

// The lambda at the end turns BadCell::name into the test's suffix, so each name must be unique
// and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoadersBadCell,
    ::testing::Values(
        BadCell{"TextInIntColumn", "UpgradeType,Lv,Ability\nHire,1,1\nHire,abc,1\n",
                "line 3, column 2 \"Lv\": \"abc\" is not an integer"},
        BadCell{"FractionInIntColumn", "UpgradeType,Lv,Ability\nHire,2.5,1\n",
                "line 2, column 2 \"Lv\": \"2.5\" is not an integer"},
        BadCell{"TextInFloatColumn", "UpgradeType,Lv,Ability\nHire,1,fast\n",
                "line 2, column 3 \"Ability\": \"fast\" is not a number"},
        BadCell{"UnknownEnumName", "UpgradeType,Lv,Ability\nhire,1,1\n",
                "line 2, column 1 \"UpgradeType\": \"hire\" is not a WorkerUpgradeType name"},
        BadCell{"EnumNameWithSpace", "UpgradeType,Lv,Ability\nHire ,1,1\n",
                "line 2, column 1 \"UpgradeType\": \"Hire \" is not a WorkerUpgradeType name"},
        BadCell{"ColumnMissingFromHeader", "UpgradeType,Level,Ability\nHire,1,1\n",
                "line 2, column \"Lv\" is missing from the header"},
        BadCell{"ShortLine", "UpgradeType,Lv,Ability\nHire,1\n",
                "line 2, column 3 \"Ability\": the line has only 2 cells"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TableLoaders, ProgressGuideNameIsCheckedButNoneSkipsItsArgument) {
  // Only the columns the row uses are read: Variable02 is absent but Progress02 is "None".
  Write("P01.csv",
        "Step,Progress01,Variable01,Progress02,Progress03,Variable03,Progress04,Variable04,Progress05,Variable05,"
        "Progress06,Variable06,Progress07,Variable07,PayToOpen01,Pay01,PayToOpen02,Pay02,PayToOpen03,Pay03,"
        "PayToOpen04,Pay04,PayToOpen05,Pay05\n"
        "1,T_Wait,1,None,None,,None,,None,,None,,None,,None,,None,,None,,None,,None,\n"
        "2,T_Wait,1,None,T_Nope,,None,,None,,None,,None,,None,,None,,None,,None,,None,\n");
  LoadStageProgress loader;
  loader.m_tableName = "P";
  loader.stageNoList = {1};
  try {
    loader.LoadTable(CSVReader(Root()));
    FAIL() << "expected a TableError";
  } catch (const TableError& e) {
    EXPECT_EQ(std::string(e.what()),
              PathOf("P01.csv") + ", line 3, column 5 \"Progress03\": \"T_Nope\" is not a GuideType name");
  }
}

// Three entries are refused: a table name containing a path, a loader name that does not exist,
// and a stageNoList given to a loader that takes none. The last set shows that the list is
// accepted for LoadStageProgress and keeps its numbers.
TEST_F(TableLoaders, TableSetRejectsNamesThatLeaveTheTablesFolder) {
  const std::string file = "tables.json";
  EXPECT_THROW(ParseTableSet(R"({"csvtoScripts":[{"loader":"LoadFish","m_tableName":"../secret"}]})", file),
               TableError);
  EXPECT_THROW(ParseTableSet(R"({"csvtoScripts":[{"loader":"LoadFishes","m_tableName":"Fish"}]})", file),
               TableError);
  EXPECT_THROW(ParseTableSet(R"({"csvtoScripts":[{"loader":"LoadFish","m_tableName":"Fish","stageNoList":[1]}]})",
                             file),
               TableError);
  const TableSet set = ParseTableSet(
      R"({"csvtoScripts":[{"loader":"LoadFish","m_tableName":"Fish"},
                          {"loader":"LoadStageProgress","m_tableName":"StageProgress","stageNoList":[1,3]}]})",
      file);
  ASSERT_EQ(set.csvtoScripts.size(), 2u);
  ASSERT_NE(set.Find<LoadStageProgress>(), nullptr);
  EXPECT_EQ(set.Find<LoadStageProgress>()->stageNoList, (std::vector<int32_t>{1, 3}));
}

TEST_F(TableLoaders, LoadTablesReportsTheFailingTable) {
  Write("tables.json", R"({"csvtoScripts":[{"loader":"LoadFish","m_tableName":"Fish"}]})");
  Write("Fish.csv", "FishType,SushiType,CoolTime\nFish01,Sushi99,3\n");
  // LoadTables hands the failure back in result.error, with the same wording as the loader's own
  // message, instead of throwing.
  const TableLoadResult result = LoadTables(Root());
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.error,
            PathOf("Fish.csv") + ", line 2, column 2 \"SushiType\": \"Sushi99\" is not a PickupObjectType name");
  // After a failure the set is empty, so a caller does not get a partly loaded one.
  EXPECT_TRUE(result.tables.csvtoScripts.empty());

  // This folder does not exist, so the list itself is the first thing that cannot be found.
  const TableLoadResult none = LoadTables(Root() / "elsewhere");
  EXPECT_NE(none.error.find("tables.json: no such file"), std::string::npos);
}

}  // namespace
}  // namespace game
