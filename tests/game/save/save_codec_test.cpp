/*
 * Checks the way from a record struct to its stored text and back. ToJson and FromJson convert
 * between the struct and ordered JSON, and EncodeRecord and DecodeRecord add the cipher on top.
 * Tests about member order, number form and wrong types mostly stay at the JSON level, where a
 * mismatch is readable; the round trips and the block comparison use the full path. Input that
 * cannot be read is expected to surface as SaveDecodeError.
 */
#include "game/save/save_codec.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace game;

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Built on the first call and shared from then on, so the tests here work under one key.
const SaveCipher& Cipher() {
  static const SaveCipher cipher(kDefaultSaveDataKey);
  return cipher;
}

// Relies on ordered_json keeping members as inserted. The plain nlohmann json type sorts its keys
// and would hide a wrong order.
std::vector<std::string> MemberNames(const Json& j) {
  std::vector<std::string> names;
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  return names;
}

// Every member set away from its new-record value, so that a member dropped or swapped by the
// writer or the reader shows in the comparison.
StageBuffetData FullBuffetStage() {
  StageBuffetData d;
  d.InitLog = true;
  d.StageLv = 7;
  d.StepTime = 12.25f;
  d.Port = true;
  d.MoneyStackCount = 33;
  d.FishngHireLv = 2;
  d.FishngSpeedUpLv = 3;
  d.FishngStorageLv = 4;
  d.CookingHireLv = 5;
  d.CookingSpeedUpLv = 6;
  d.CookingStorageLv = 7;
  d.ServingHireLv = 8;
  d.ServingSpeedUpLv = 9;
  d.ServingCarryLv = 10;
  d.CounterHireLv = 11;
  d.OpenSushiMenuList = {50, 53};
  d.OpenInteractionList = {1, 2, 9};
  d.PayToOpenNoList = {4};
  d.PayToOpenRemainMoneyList = {70};
  d.DishStackList = {0, 3};
  d.RailFoodList = {50, 50, 51};
  d.WaitCustomerCount = 2;
  d.SushibarCustomerList = {-1, 40};
  d.WaitCounterCustomerList = {10, 20};
  d.ServingWorkerList = {4};
  d.FishingWorkerList = {1, 1};
  d.CookingWorkerList = {2};
  d.CounterWorkerList = {3};
  d.TunaPieceCountList = {-1, 8};
  d.CookIngredientsTypeList = {0, 8};
  d.CookIngredientsCountList = {2, 1};
  d.FishingStackCountList = {5};
  d.BuffetCustomerCount = 6;
  d.BuffetFoodCountList = {1, 2, 3};
  // Each place gets contents of its own, {50} to {63} for the fourteen line places, so two places
  // swapped on the way would not compare equal.
  for (int i = 0; i < StageBuffetData::kLinePlaces; ++i) d.BuffetLine[i] = {50 + i};
  for (int i = 0; i < StageBuffetData::kFinalLinePlaces; ++i) d.BuffetLineFinal[i] = {60, i};
  for (int i = 0; i < StageBuffetData::kSeats; ++i) d.BuffetSeat[i] = {i, i + 1};
  return d;
}

TEST(SaveCodec, RecordsRoundTripFieldByField) {
  UserData user;
  user.Review = true;
  user.ABTest = 3;
  user.CurrentStageNo = 4;
  user.Money = 2147483647;
  user.PlayTime = 1234.5678f;
  // 0.1 has no exact binary form, so this passes only if the written decimal reads back to the
  // very same float.
  user.PrevRetentionPlayTime = 0.1f;
  user.Record = 5;
  user.Day = 6;
  user.LastPlayYear = 2026;
  user.LastPlayMonth = 12;
  user.LastPlayDay = 23;
  user.Sound = false;
  user.Haptic = false;
  user.Travel = true;
  user.OpenStageList = {1, 3, 2};
  EXPECT_EQ(DecodeRecord<UserData>(Cipher(), EncodeRecord(Cipher(), user)), user);

  StageBuffetData buffet = FullBuffetStage();
  EXPECT_EQ(DecodeRecord<StageBuffetData>(Cipher(), EncodeRecord(Cipher(), buffet)), buffet);

  // Copying into the base type slices off the buffet members and leaves a stage record with its
  // own members filled in.
  StageData stage = buffet;
  EXPECT_EQ(DecodeRecord<StageData>(Cipher(), EncodeRecord(Cipher(), stage)), stage);

  StagePublicData pub;
  // The three times differ from one another, so one read into another's place would show.
  pub.Fish = {2026, 12, 23, 10, 30, 12};
  pub.Cook = {2025, 1, 2, 3, 4, 5};
  pub.Serving = {1999, 6, 7, 8, 9, 10};
  EXPECT_EQ(DecodeRecord<StagePublicData>(Cipher(), EncodeRecord(Cipher(), pub)), pub);
}

TEST(SaveCodec, WritesMembersInStoredOrderWithoutWhitespace) {
  // The order is part of the format: moving a member changes the plain bytes and with them the
  // encrypted text.
  const std::vector<std::string> userOrder = {
      "Review",   "ABTest",       "CurrentStageNo", "Money",         "PlayTime",
      "PrevRetentionPlayTime",    "Record",         "Day",           "LastPlayYear",
      "LastPlayMonth",            "LastPlayDay",    "Sound",         "Haptic",
      "Travel",   "OpenStageList"};
  EXPECT_EQ(MemberNames(ToJson(UserData{})), userOrder);

  auto buffet = MemberNames(ToJson(StageBuffetData{}));
  auto stage = MemberNames(ToJson(StageData{}));
  ASSERT_EQ(stage.size(), 32u);
  EXPECT_EQ(stage.front(), "InitLog");
  EXPECT_EQ(stage[4], "MoneyStackCount");
  EXPECT_EQ(stage[14], "CounterHireLv");
  EXPECT_EQ(stage.back(), "FishingStackCountList");
  // The stage's own members first, then the buffet's.
  ASSERT_EQ(buffet.size(), stage.size() + 2 + 14 + 4 + 16);
  EXPECT_TRUE(std::equal(stage.begin(), stage.end(), buffet.begin()));
  // The positions follow from the group sizes: 32 stage members, then 2 single buffet members, so
  // the line places start at 34, the four final ones at 34 + 14 = 48 and the seats at 48 + 4 = 52.
  EXPECT_EQ(buffet[32], "BuffetCustomerCount");
  EXPECT_EQ(buffet[34], "BuffetLine01");
  EXPECT_EQ(buffet[47], "BuffetLine14");
  EXPECT_EQ(buffet[48], "BuffetLine101");
  EXPECT_EQ(buffet[51], "BuffetLine104");
  EXPECT_EQ(buffet[52], "BuffetSeat01");
  EXPECT_EQ(buffet.back(), "BuffetSeat16");

  EXPECT_EQ(ToJson(StagePublicData{}).dump(),
            R"({"Fish":{"year":0,"month":0,"day":0,"hour":0,"min":0,"sec":0},)"
            R"("Cook":{"year":0,"month":0,"day":0,"hour":0,"min":0,"sec":0},)"
            R"("Serving":{"year":0,"month":0,"day":0,"hour":0,"min":0,"sec":0}})");
  // Lists that were never filled are written as empty arrays.
  EXPECT_EQ(ToJson(StageBuffetData{})["BuffetSeat16"].dump(), "[]");
}

TEST(SaveCodec, FloatsAreWrittenInTheirShortestFormAndNeverAsNull) {
  UserData d;
  d.PlayTime = 0.1f;
  // JSON has no NaN or infinity, and nlohmann writes them as null, so the writer has to substitute
  // a number, here 0.0.
  d.PrevRetentionPlayTime = std::nanf("");
  auto j = ToJson(d);
  // Widened to double, 0.1f would print as 0.10000000149011612; the short text shows that float
  // precision decides the digits.
  EXPECT_EQ(j["PlayTime"].dump(), "0.1");
  EXPECT_EQ(j["PrevRetentionPlayTime"].dump(), "0.0");
  d.PrevRetentionPlayTime = INFINITY;
  EXPECT_NO_THROW(DecodeRecord<UserData>(Cipher(), EncodeRecord(Cipher(), d)));
}

TEST(SaveCodec, EqualRecordsGiveEqualTextsAndAChangeShowsFromItsBlockOn) {
  StageData a, b;
  a.OpenInteractionList = b.OpenInteractionList = {1, 2, 3};
  EXPECT_EQ(EncodeRecord(Cipher(), a), EncodeRecord(Cipher(), b));

  // CBC with a fixed vector: the cipher blocks before the one holding the change are equal,
  // every block from it onwards differs.
  b.FishingStackCountList = {1};  // the last member
  // The plain text serves only to find where the last member starts; up to the contents of that
  // list both records have the same bytes.
  auto ta = Cipher().Decrypt(EncodeRecord(Cipher(), a));
  auto sa = EncodeRecord(Cipher(), a);
  auto sb = EncodeRecord(Cipher(), b);
  EXPECT_NE(sa, sb);
  // Base64 of the blocks that do not reach the last member: compare whole 3-block groups
  // (48 bytes = 64 Base64 characters) that lie before the change.
  size_t changeAt = ta.find("\"FishingStackCountList\"");
  // Rounding down leaves out the block in which the member's name begins, even if its first bytes
  // are still equal.
  size_t sameBlocks = changeAt / 16;
  // The division has to come first to stay on whole groups: 40 blocks give 13 groups and 832
  // characters, while multiplying first would give 853 and end inside a group.
  size_t sameChars = sameBlocks / 3 * 64;
  // With zero characters the comparison below would pass without comparing anything.
  ASSERT_GT(sameChars, 0u);
  EXPECT_EQ(sa.substr(0, sameChars), sb.substr(0, sameChars));
}

TEST(SaveCodec, MissingMembersKeepNewValuesAndUnknownOnesAreIgnored) {
  // A null list counts as missing: OpenStageList has to end up with its new-record value, just
  // like the members that are absent.
  auto j = Json::parse(R"({"Money":5,"Mystery":[1,2],"OpenStageList":null})");
  UserData d;
  FromJson(j, d);
  UserData expected;
  expected.Money = 5;
  EXPECT_EQ(d, expected);

  StageBuffetData buffet;
  FromJson(Json::parse(R"({"StageLv":3,"BuffetSeat07":[55]})"), buffet);
  EXPECT_EQ(buffet.StageLv, 3);
  // Member names count from 01 and the array from 0, so BuffetSeat07 lands at index 6.
  EXPECT_EQ(buffet.BuffetSeat[6], (std::vector<int32_t>{55}));
  EXPECT_EQ(buffet.FishngSpeedUpLv, 1);
}

TEST(SaveCodec, AMemberOfTheWrongTypeFailsTheRecordAndNamesIt) {
  struct Case {
    const char* json;
    const char* member;
  };
  // Values are rejected, not converted: 2.5 must not be cut to 2, and 2147483648, one past the
  // largest 32-bit integer, must not wrap to a negative amount. The expected names include their
  // quotes, so a longer name containing the same word does not match, and a bad list entry is
  // named with its index.
  const Case userCases[] = {
      {R"({"Money":"200"})", "\"Money\""},
      {R"({"Money":2.5})", "\"Money\""},
      {R"({"Money":2147483648})", "\"Money\""},
      {R"({"Money":-2147483649})", "\"Money\""},
      {R"({"Sound":1})", "\"Sound\""},
      {R"({"PlayTime":"soon"})", "\"PlayTime\""},
      {R"({"OpenStageList":{"a":1}})", "\"OpenStageList\""},
      {R"({"OpenStageList":[1,"2"]})", "\"OpenStageList[1]\""},
      {R"([1,2])", "not a JSON object"},
  };
  for (const auto& c : userCases) {
    SCOPED_TRACE(c.json);
    UserData d;
    try {
      FromJson(Json::parse(c.json), d);
      // Reached only when FromJson did not throw. An exception of another type passes the handler
      // and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const SaveDecodeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
    }
  }
  StagePublicData pub;
  try {
    // In a nested object the message has to give the whole path, since "hour" alone would fit
    // Fish, Cook and Serving alike.
    FromJson(Json::parse(R"({"Cook":{"hour":"ten"}})"), pub);
    ADD_FAILURE() << "accepted";
  } catch (const SaveDecodeError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Cook.hour\""), std::string::npos) << e.what();
  }
  // The extremes of a 32-bit integer are fine.
  UserData d;
  FromJson(Json::parse(R"({"Money":-2147483648,"Day":2147483647})"), d);
  EXPECT_EQ(d.Money, INT32_MIN);
  EXPECT_EQ(d.Day, INT32_MAX);
}

TEST(SaveCodec, StoredTextThatIsNotJsonIsADecodeError) {
  // Each text is encrypted with the right key, so decryption succeeds and the error has to come
  // from the JSON step: a cut-off object, bytes that are not UTF-8, and valid JSON that is not an
  // object.
  EXPECT_THROW(DecodeStoredJson(Cipher(), Cipher().Encrypt("{\"Money\":")), SaveDecodeError);
  EXPECT_THROW(DecodeStoredJson(Cipher(), Cipher().Encrypt("\xff\xfe{}")), SaveDecodeError);
  EXPECT_THROW(DecodeStoredJson(Cipher(), Cipher().Encrypt("42")), SaveDecodeError);
}

TEST(SaveCodec, StageDataKeys) {
  EXPECT_EQ(StageDataKey(0), "StageData0");
  EXPECT_EQ(StageDataKey(12), "StageData12");
  EXPECT_EQ(ParseStageDataKey("StageData0"), 0);
  EXPECT_EQ(ParseStageDataKey("StageData12"), 12);
  // Only the form StageDataKey writes is accepted. A leading zero is refused because StageData01
  // and StageData1 would otherwise name the same stage, and the last entry is a number too large
  // for 32 bits.
  for (const char* bad : {"StageData", "StageData-1", "StageData01", "StageData1x", "GameData",
                          "StageData99999999999"})
    EXPECT_EQ(ParseStageDataKey(bad), std::nullopt) << bad;
  // The member names decide, not their contents: a new buffet record has only empty lists, but
  // they are still written.
  EXPECT_TRUE(HasBuffetMembers(ToJson(StageBuffetData{})));
  EXPECT_FALSE(HasBuffetMembers(ToJson(StageData{})));
}

}  // namespace
}  // namespace game
