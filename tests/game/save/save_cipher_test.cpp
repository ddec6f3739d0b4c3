// The cipher against texts made by another tool (OpenSSL's `enc -aes-256-cbc -K <key hex>
// -iv 0 -base64 -A`), so that our Mbed TLS code is checked against an independent
// implementation of the same format rather than against itself.
#include "game/save/save_cipher.h"

#include <gtest/gtest.h>

#include "engine/services/config.h"
#include "game/save/save_codec.h"

using namespace game;

namespace game {
namespace {

// A global record with Money 1234, PlayTime 0.1 and stages 1 and 3 open, written by hand in
// the stored member order.
constexpr std::string_view kGlobalJson =
    R"({"Review":false,"ABTest":0,"CurrentStageNo":1,"Money":1234,"PlayTime":0.1,)"
    R"("PrevRetentionPlayTime":0.0,"Record":0,"Day":0,"LastPlayYear":2000,"LastPlayMonth":1,)"
    R"("LastPlayDay":1,"Sound":true,"Haptic":true,"Travel":false,"OpenStageList":[1,3]})";
constexpr std::string_view kGlobalStored =
    "Txk6n6S5OdMUZa/wOT7WPe0oxNbU9lfyLY0Kb7w4TK8N58+q32XXzUd3eRQnJTycMwL91JNIjRU0fFXzG3p+idoHXT"
    "lptPtp/GaVp8DFus+M+eIe67AuAFnvJyfAxpsKW5GYDclua3krFJgBwUHYl/zpnV47MaIqOhjlp8s5hoW+g90fIh95"
    "vUauziUvu+hRUsB6U3C9Wf5LTrhzYHi1Mj5Zu8wy58G0I/hCkh0ftGqfusrnA0ILA4MwbJ3jSIiIdrq/C4lbYoSr9E"
    "O2IxuM87Ct07NhUdoKeH+zFxEM/xrKkMc6FobttPHV76JjpLZ8";

// Another writer's global record: members missing, one unknown, a float written plainly.
// {"Review":true,"ABTest":2,"CurrentStageNo":3,"Money":987654,"PlayTime":3600.5,
//  "Unknown":"x","Sound":false,"OpenStageList":[1,2,3]}
constexpr std::string_view kForeignGlobalStored =
    "kXlEQ+lxdCnXGWifz2WCBmA5FeD672F1nvF/dwNrvsHMwcVlMfLMWwSC35iiIbqPp+mJt4FlxaE8y8NJURg1NwBB1k"
    "rp1lQ6dyCkSVH7vosRgxnC0TyfXiULaUrWUA9dWmMOgoIWuQ7Lo1SrKm5Cf7Bbe1qpO3V1DtoF6AzjLy661A8V9Bpq"
    "d+Wxli1lbJvo";

// {"InitLog":true,"StageLv":12345}: exactly two blocks, so PKCS#7 adds a whole third one.
constexpr std::string_view kStageJson = R"({"InitLog":true,"StageLv":12345})";
constexpr std::string_view kStageStored =
    "AX4MOP3GFrg7yV08SC0PNLh7UPFl3eHMyS2jz5W+vBmB9zHT0YNO4QQHLkJWWb9W";
// The same text under the key "0123456789abcdefghijklmnopqrstuv".
constexpr std::string_view kOtherKey = "0123456789abcdefghijklmnopqrstuv";
constexpr std::string_view kStageStoredOtherKey =
    "qVFACQJJ+YwSpdlYHyA4FRphMhDnnml9BpJc6J33EM3xP3oi5N0Pc4CPaWppNArM";

TEST(SaveCipher, MatchesAnIndependentImplementationBothWays) {
  SaveCipher cipher(kDefaultSaveDataKey);
  EXPECT_EQ(cipher.Encrypt(kGlobalJson), kGlobalStored);
  EXPECT_EQ(cipher.Decrypt(kGlobalStored), kGlobalJson);
  EXPECT_EQ(cipher.Encrypt(kStageJson), kStageStored);
  EXPECT_EQ(cipher.Decrypt(kStageStored), kStageJson);

  SaveCipher other(kOtherKey);
  EXPECT_EQ(other.Encrypt(kStageJson), kStageStoredOtherKey);
  EXPECT_EQ(other.Decrypt(kStageStoredOtherKey), kStageJson);
}

TEST(SaveCipher, GameWritesTheSameTextAsTheOtherTool) {
  UserData data;
  data.CurrentStageNo = 1;
  data.Money = 1234;
  data.PlayTime = 0.1f;
  data.OpenStageList = {1, 3};
  EXPECT_EQ(EncodeRecord(SaveCipher(kDefaultSaveDataKey), data), kGlobalStored);
}

TEST(SaveCipher, ReadsAnotherWritersRecord) {
  auto data = DecodeRecord<UserData>(SaveCipher(kDefaultSaveDataKey), kForeignGlobalStored);
  EXPECT_TRUE(data.Review);
  EXPECT_EQ(data.ABTest, 2);
  EXPECT_EQ(data.CurrentStageNo, 3);
  EXPECT_EQ(data.Money, 987654);
  EXPECT_FLOAT_EQ(data.PlayTime, 3600.5f);
  EXPECT_FALSE(data.Sound);
  EXPECT_TRUE(data.Haptic);  // missing: the new-record value
  EXPECT_EQ(data.LastPlayYear, 2000);
  EXPECT_EQ(data.OpenStageList, (std::vector<int32_t>{1, 2, 3}));

  auto stage = DecodeRecord<StageData>(SaveCipher(kDefaultSaveDataKey), kStageStored);
  EXPECT_TRUE(stage.InitLog);
  EXPECT_EQ(stage.StageLv, 12345);
  EXPECT_EQ(stage.FishngSpeedUpLv, 1);
}

TEST(SaveCipher, RejectsTextsThatAreNotItsOwn) {
  SaveCipher cipher(kDefaultSaveDataKey);
  struct Case {
    const char* what;
    std::string stored;
    const char* reason;
  };
  const Case cases[] = {
      {"not Base64", "this is not base64!", "Base64"},
      {"not whole blocks", "AAAAAAAAAAAAAAAAAAAAAAAA", "16-byte blocks"},  // 18 bytes
      {"another key", std::string(kStageStoredOtherKey), "padding"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      cipher.Decrypt(c.stored);
      ADD_FAILURE() << "decrypted";
    } catch (const SaveDecodeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(SaveCipher, KeyIsExactlyThirtyTwoBytesOfTheConfiguredText) {
  EXPECT_THROW(SaveCipher("short"), std::invalid_argument);
  // 31 characters but 32 bytes of UTF-8 ("é" is two bytes): the bytes are what count.
  EXPECT_NO_THROW(SaveCipher("\xc3\xa9" "123456789012345678901234567890"));
  EXPECT_THROW(SaveCipher(std::string(kDefaultSaveDataKey) + "x"), std::invalid_argument);
  try {
    SaveCipher("a secret that is far too long to be a key");
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << "key text in message";
  }

  EXPECT_EQ(SaveDataKeyFrom(eng::Config{}), kDefaultSaveDataKey);
  EXPECT_EQ(SaveDataKeyFrom(eng::Config(nlohmann::json{{"SaveDataKey", kOtherKey}})), kOtherKey);
}

}  // namespace
}  // namespace game
