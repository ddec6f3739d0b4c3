#pragma once
// The saved game's records. Member order is the stored order: the JSON writer walks the
// members in the order of save_codec.cpp, which mirrors this file, and saved games written
// by earlier builds of the game rely on those names. The initialisers are what a new
// record holds.
#include <array>
#include <cstdint>
#include <vector>

namespace game {

// Global record, stored under "GameData".
struct UserData {
  bool Review = false;
  int32_t ABTest = 0;
  // 0 in a new record; Load makes it 1.
  int32_t CurrentStageNo = 0;
  int32_t Money = 200;
  float PlayTime = 0.0f;
  float PrevRetentionPlayTime = 0.0f;
  int32_t Record = 0;
  int32_t Day = 0;
  int32_t LastPlayYear = 2000;
  int32_t LastPlayMonth = 1;
  int32_t LastPlayDay = 1;
  bool Sound = true;
  bool Haptic = true;
  bool Travel = false;
  // 1-based stage numbers in order of unlocking; Load makes sure 1 is there.
  std::vector<int32_t> OpenStageList;

  bool operator==(const UserData&) const = default;
};

// Record of one stage, stored under "StageData<index>" with the 0-based stage index.
struct StageData {
  StageData() = default;
  StageData(const StageData&) = default;
  StageData& operator=(const StageData&) = default;
  virtual ~StageData() = default;

  bool InitLog = false;
  int32_t StageLv = 1;
  float StepTime = 0.0f;
  bool Port = false;
  int32_t MoneyStackCount = 0;
  // Stored with these values and never changed by play; upgrade levels come back from the
  // opened interactions instead. Kept so that the stored text stays what saved games hold.
  int32_t FishngHireLv = 0;
  int32_t FishngSpeedUpLv = 1;
  int32_t FishngStorageLv = 1;
  int32_t CookingHireLv = 0;
  int32_t CookingSpeedUpLv = 1;
  int32_t CookingStorageLv = 1;
  int32_t ServingHireLv = 0;
  int32_t ServingSpeedUpLv = 1;
  int32_t ServingCarryLv = 1;
  int32_t CounterHireLv = 0;
  std::vector<int32_t> OpenSushiMenuList;
  std::vector<int32_t> OpenInteractionList;
  // Parallel lists: zone number -> remaining price.
  std::vector<int32_t> PayToOpenNoList;
  std::vector<int32_t> PayToOpenRemainMoneyList;
  std::vector<int32_t> DishStackList;
  std::vector<int32_t> RailFoodList;
  int32_t WaitCustomerCount = 0;
  std::vector<int32_t> SushibarCustomerList;
  std::vector<int32_t> WaitCounterCustomerList;
  std::vector<int32_t> ServingWorkerList;
  std::vector<int32_t> FishingWorkerList;
  std::vector<int32_t> CookingWorkerList;
  std::vector<int32_t> CounterWorkerList;
  std::vector<int32_t> TunaPieceCountList;
  // Parallel lists: fish kind -> count.
  std::vector<int32_t> CookIngredientsTypeList;
  std::vector<int32_t> CookIngredientsCountList;
  std::vector<int32_t> FishingStackCountList;

  bool operator==(const StageData&) const = default;
};

// Record of a buffet stage: everything of a stage, then the buffet's own members.
struct StageBuffetData : StageData {
  static constexpr int kLinePlaces = 14;
  static constexpr int kFinalLinePlaces = 4;  // places 101 ... 104
  static constexpr int kSeats = 16;

  int32_t BuffetCustomerCount = 0;
  std::vector<int32_t> BuffetFoodCountList;
  // BuffetLine01 ... BuffetLine14
  std::array<std::vector<int32_t>, kLinePlaces> BuffetLine{};
  // BuffetLine101 ... BuffetLine104
  std::array<std::vector<int32_t>, kFinalLinePlaces> BuffetLineFinal{};
  // BuffetSeat01 ... BuffetSeat16
  std::array<std::vector<int32_t>, kSeats> BuffetSeat{};

  bool operator==(const StageBuffetData&) const = default;
};

// Local time at which a part-time worker was last engaged.
struct EmploymentData {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t min = 0;
  int32_t sec = 0;

  bool operator==(const EmploymentData&) const = default;
};

// Part-time engagements shared by all stages, stored under "StagePublicData".
struct StagePublicData {
  EmploymentData Fish;
  EmploymentData Cook;
  EmploymentData Serving;

  bool operator==(const StagePublicData&) const = default;
};

}  // namespace game
