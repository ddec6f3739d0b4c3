// Operations on the current stage's record. Each change asks for the periodic stage save;
// reads never do.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/save/user_data_manager.h"

namespace game {

namespace {

// An entry of the sushi bar list is the customer's money, so the filler is −1: a chair nobody sits
// on stays distinct from a customer with 0.
constexpr int32_t kEmptyChair = -1;
constexpr int32_t kNoTuna = -1;
constexpr int32_t kNoRemainPrice = -1;
constexpr int32_t kNoDish = -1;  // PickupObjectType::None

// Makes index no − 1 valid and touches no existing entry. A list of 2 padded for number 5 gains
// three fillers; a list already long enough is left alone. Callers check first that `no` is at
// least 1.
void Pad(std::vector<int32_t>& list, int32_t no, int32_t filler) {
  if (static_cast<int32_t>(list.size()) < no) list.resize(static_cast<size_t>(no), filler);
}

// Finds the first match only, so with duplicates the later ones stay hidden. −1 means absent, and
// callers test for it before using the result as an index.
int32_t IndexOf(const std::vector<int32_t>& list, int32_t value) {
  auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// A saved game whose parallel lists disagree in length must not shift one key's value onto
// another, nor read past the end: the value list is made as long as the key list.
void Align(const std::vector<int32_t>& keys, std::vector<int32_t>& values, int32_t filler) {
  // Works both ways: with 3 keys, 5 values lose their last two, and 1 value gains two fillers.
  values.resize(keys.size(), filler);
}

}  // namespace

// Every operation on the current stage gets its record here, so even a plain getter may read the
// store the first time a stage is used. Records sit behind pointers, so growth of the list alone
// does not move one that a caller holds by reference.
StageData& UserDataManager::CurrentStage() {
  int index = CurrentStageNoForSave();
  if (index < 0) return m_scratchStage;
  // A stage played before it was opened (the list of open stages skips it) still has its own
  // record: read it rather than play on the empty one that fills the gap.
  if (!m_stageDataRead.count(index)) AddStageData(index);
  // Has no bounds check of its own: it relies on AddStageData having made the list reach `index`.
  return *m_stageDatas[static_cast<size_t>(index)];
}

// The record's runtime type decides, not the stage number: the pointer cast gives null for a
// record that is not a StageBuffetData, and each buffet operation has to handle that null.
StageBuffetData* UserDataManager::CurrentBuffetStage() {
  return dynamic_cast<StageBuffetData*>(&CurrentStage());
}

// Guards the index no − 1 used by the callers: for number 0 it would be −1, which becomes a huge
// value as size_t.
bool UserDataManager::ValidNumber(int32_t no, const char* operation) const {
  if (no >= 1) return true;
  eng::log::Error(fmt::format("UserDataManager.{} called with number {}; numbers start at 1",
                              operation, no));
  return false;
}

// ---- Plain fields ----

bool UserDataManager::InitLog() { return CurrentStage().InitLog; }
void UserDataManager::SetInitLog(bool value) {
  CurrentStage().InitLog = value;
  // Has to follow the assignment, here and in the other setters: with m_saveInterval at −1 the
  // record is written during this call, and a field changed afterwards would miss that write.
  RequestStageSave();
}

int32_t UserDataManager::StageLv() { return CurrentStage().StageLv; }
void UserDataManager::SetStageLv(int32_t level) {
  CurrentStage().StageLv = level;
  RequestStageSave();
}

float UserDataManager::StepTime() { return CurrentStage().StepTime; }
void UserDataManager::SetStepTime(float seconds) {
  CurrentStage().StepTime = seconds;
  RequestStageSave();
}

bool UserDataManager::Port() { return CurrentStage().Port; }
void UserDataManager::SetPort(bool given) {
  CurrentStage().Port = given;
  RequestStageSave();
}

int32_t UserDataManager::MoneyStack() { return CurrentStage().MoneyStackCount; }
// Stores the count as given, even a negative one; RemoveMoneyToStack treats a negative pile as
// empty.
void UserDataManager::SetMoneyStack(int32_t bundles) {
  CurrentStage().MoneyStackCount = bundles;
  RequestStageSave();
}

void UserDataManager::RemoveMoneyToStack(int32_t stack) {
  auto& stage = CurrentStage();
  // With 5 bundles in the pile, a request for 8 credits 5 and a request for −3 credits 0. The
  // inner max keeps the upper bound at 0 or more, because std::clamp is undefined when its upper
  // bound is below its lower one.
  const int32_t credited = std::clamp(stack, 0, std::max(stage.MoneyStackCount, 0));
  const int64_t perBundle = m_hooks.moneyPerBundle ? m_hooks.moneyPerBundle() : 10;
  // Multiplied in 64 bits, so a big pile cannot overflow before AddMoney caps the purse. 5 bundles
  // at the default of 10 add 50.
  AddMoney(static_cast<int64_t>(credited) * perBundle);
  // Takes off what was credited, not what was asked for. A negative pile credits 0 and is set to 0
  // here.
  stage.MoneyStackCount = std::max(stage.MoneyStackCount - credited, 0);
  RequestStageSave();
}

// ---- Menu ----

int32_t UserDataManager::GetOpenSushiMenuCount() {
  return static_cast<int32_t>(CurrentStage().OpenSushiMenuList.size());
}

// Counts from 0, unlike the numbered lists further down, so it pairs with GetOpenSushiIndex: the
// index that one returns for a listed dish can be passed here.
int32_t UserDataManager::GetOpenSushiMenu(int32_t index) {
  const auto& menu = CurrentStage().OpenSushiMenuList;
  if (index < 0 || index >= static_cast<int32_t>(menu.size())) return kNoDish;
  return menu[static_cast<size_t>(index)];
}

int32_t UserDataManager::GetOpenSushiIndex(int32_t sushiType) {
  return IndexOf(CurrentStage().OpenSushiMenuList, sushiType);
}

bool UserDataManager::IsOpenSushiMenu(int32_t sushiType) { return GetOpenSushiIndex(sushiType) >= 0; }

// A dish appended twice would raise GetOpenSushiMenuCount, while GetOpenSushiIndex would go on
// answering its first place.
void UserDataManager::SetOpenSushiMenu(int32_t sushiType) {
  CurrentStage().OpenSushiMenuList.push_back(sushiType);
  RequestStageSave();
}

// ---- Interactions and partly paid zones ----

bool UserDataManager::IsOpenInteraction(int32_t no) {
  return IndexOf(CurrentStage().OpenInteractionList, no) >= 0;
}

void UserDataManager::SetOpenInteraction(int32_t no) {
  auto& stage = CurrentStage();
  stage.OpenInteractionList.push_back(no);
  int32_t at = IndexOf(stage.PayToOpenNoList, no);
  if (at >= 0) {
    // Must come before the erasures, since a short value list may not reach `at`. With zones {7,
    // 9} and prices {50}, opening 9 first makes the prices {50, −1}, then removes index 1 from
    // both, leaving {7} and {50}.
    Align(stage.PayToOpenNoList, stage.PayToOpenRemainMoneyList, kNoRemainPrice);
    stage.PayToOpenNoList.erase(stage.PayToOpenNoList.begin() + at);
    stage.PayToOpenRemainMoneyList.erase(stage.PayToOpenRemainMoneyList.begin() + at);
  }
  RequestStageSave();
}

// Hands out the live list, not a copy: SetOpenInteraction called during a loop over it can
// invalidate the loop's iterators. The other getters that return a list by reference behave alike.
const std::vector<int32_t>& UserDataManager::OpenInteractionList() {
  return CurrentStage().OpenInteractionList;
}

// Reads without aligning the lists; the second half of the test covers a zone whose price is
// missing because the price list is too short.
int32_t UserDataManager::GetRemainMoney(int32_t no) {
  const auto& stage = CurrentStage();
  int32_t at = IndexOf(stage.PayToOpenNoList, no);
  if (at < 0 || at >= static_cast<int32_t>(stage.PayToOpenRemainMoneyList.size()))
    return kNoRemainPrice;
  return stage.PayToOpenRemainMoneyList[static_cast<size_t>(at)];
}

void UserDataManager::SetRemainMoney(int32_t no, int32_t remainMoney) {
  auto& stage = CurrentStage();
  // Keeps a new pair at the same index in both lists. With zones {3, 4} and prices {20}, adding
  // zone 5 at 30 gives {20, −1, 30}; unaligned, the 30 would land on zone 4.
  Align(stage.PayToOpenNoList, stage.PayToOpenRemainMoneyList, kNoRemainPrice);
  int32_t at = IndexOf(stage.PayToOpenNoList, no);
  if (at >= 0) {
    stage.PayToOpenRemainMoneyList[static_cast<size_t>(at)] = remainMoney;
  } else {
    stage.PayToOpenNoList.push_back(no);
    stage.PayToOpenRemainMoneyList.push_back(remainMoney);
  }
  RequestStageSave();
}

// ---- Lists addressed by a 1-based number ----

void UserDataManager::SetDishCount(int32_t no, int32_t count) {
  if (!ValidNumber(no, "SetDishCount")) return;
  auto& list = CurrentStage().DishStackList;
  Pad(list, no, 0);
  list[static_cast<size_t>(no - 1)] = count;
  RequestStageSave();
}

// Answers 0 beyond the end without growing the list, unlike GetFishingObjectCount, which pads it.
int32_t UserDataManager::GetDishCount(int32_t no) {
  if (!ValidNumber(no, "GetDishCount")) return 0;
  const auto& list = CurrentStage().DishStackList;
  return static_cast<int32_t>(list.size()) < no ? 0 : list[static_cast<size_t>(no - 1)];
}

void UserDataManager::AddFishingObject(int32_t no) {
  if (!ValidNumber(no, "AddFishingObject")) return;
  auto& list = CurrentStage().FishingStackCountList;
  Pad(list, no, 0);
  ++list[static_cast<size_t>(no - 1)];
  RequestStageSave();
}

void UserDataManager::RemoveFishingObject(int32_t no) {
  if (!ValidNumber(no, "RemoveFishingObject")) return;
  auto& list = CurrentStage().FishingStackCountList;
  Pad(list, no, 0);
  auto& count = list[static_cast<size_t>(no - 1)];
  // An empty place stays at 0 and asks for no save; entries added by the padding remain in memory
  // until a later save writes them.
  if (count <= 0) return;
  --count;
  RequestStageSave();
}

int32_t UserDataManager::GetFishingObjectCount(int32_t no) {
  if (!ValidNumber(no, "GetFishingObjectCount")) return 0;
  auto& list = CurrentStage().FishingStackCountList;
  Pad(list, no, 0);
  return list[static_cast<size_t>(no - 1)];
}

// Places skipped over get −1, not 0: setting place 3 to 4 on an empty list gives {−1, −1, 4}.
void UserDataManager::SetTunaPiece(int32_t no, int32_t count) {
  if (!ValidNumber(no, "SetTunaPiece")) return;
  auto& list = CurrentStage().TunaPieceCountList;
  Pad(list, no, kNoTuna);
  list[static_cast<size_t>(no - 1)] = count;
  RequestStageSave();
}

const std::vector<int32_t>& UserDataManager::GetTunaPieceList() {
  return CurrentStage().TunaPieceCountList;
}

void UserDataManager::AddSushibarCustomer(int32_t no, int32_t money) {
  if (!ValidNumber(no, "AddSushibarCustomer")) return;
  auto& list = CurrentStage().SushibarCustomerList;
  Pad(list, no, kEmptyChair);
  list[static_cast<size_t>(no - 1)] = money;
  RequestStageSave();
}

// Overwrites the chair instead of erasing its entry, which would shift every later customer to a
// lower chair number.
void UserDataManager::RemoveSushibarCustomer(int32_t no) {
  if (!ValidNumber(no, "RemoveSushibarCustomer")) return;
  auto& list = CurrentStage().SushibarCustomerList;
  Pad(list, no, kEmptyChair);
  list[static_cast<size_t>(no - 1)] = kEmptyChair;
  RequestStageSave();
}

const std::vector<int32_t>& UserDataManager::GetSushibarCustomerList() {
  return CurrentStage().SushibarCustomerList;
}

// ---- Cook ingredients: fish kind -> count ----

void UserDataManager::AddCookIngredientsCount(int32_t type) {
  auto& stage = CurrentStage();
  Align(stage.CookIngredientsTypeList, stage.CookIngredientsCountList, 0);
  int32_t at = IndexOf(stage.CookIngredientsTypeList, type);
  // A kind seen for the first time gets its key and a 0 together, so both lists stay equally long;
  // the increment below then makes it 1.
  if (at < 0) {
    at = static_cast<int32_t>(stage.CookIngredientsTypeList.size());
    stage.CookIngredientsTypeList.push_back(type);
    stage.CookIngredientsCountList.push_back(0);
  }
  ++stage.CookIngredientsCountList[static_cast<size_t>(at)];
  RequestStageSave();
}

void UserDataManager::RemoveCookIngredientsCount(int32_t type) {
  auto& stage = CurrentStage();
  Align(stage.CookIngredientsTypeList, stage.CookIngredientsCountList, 0);
  int32_t at = IndexOf(stage.CookIngredientsTypeList, type);
  if (at < 0) {
    at = static_cast<int32_t>(stage.CookIngredientsTypeList.size());
    stage.CookIngredientsTypeList.push_back(type);
    stage.CookIngredientsCountList.push_back(0);
  }
  auto& count = stage.CookIngredientsCountList[static_cast<size_t>(at)];
  // The count stops at 0. A kind that was not listed has just been added with 0, and that entry
  // waits in memory for a later save.
  if (count <= 0) return;
  --count;
  RequestStageSave();
}

const std::vector<int32_t>& UserDataManager::GetCookIngredientsTypeList() {
  return CurrentStage().CookIngredientsTypeList;
}

// Aligns before answering, so that a caller can walk kinds and counts by one shared index.
const std::vector<int32_t>& UserDataManager::GetCookIngredientsTypeCount() {
  auto& stage = CurrentStage();
  Align(stage.CookIngredientsTypeList, stage.CookIngredientsCountList, 0);
  return stage.CookIngredientsCountList;
}

// ---- Conveyor dishes ----

void UserDataManager::AddFood(int32_t foodNo) {
  CurrentStage().RailFoodList.push_back(foodNo);
  RequestStageSave();
}

// Takes out one dish and keeps the order of the rest: removing 2 from {2, 5, 2} leaves {5, 2}. A
// dish not on the list causes no save.
void UserDataManager::RemoveFood(int32_t foodNo) {
  auto& list = CurrentStage().RailFoodList;
  auto it = std::find(list.begin(), list.end(), foodNo);
  if (it == list.end()) return;
  list.erase(it);
  RequestStageSave();
}

const std::vector<int32_t>& UserDataManager::GetFoodList() { return CurrentStage().RailFoodList; }

// ---- Customer lines ----

int32_t UserDataManager::WaitCustomerCount() { return CurrentStage().WaitCustomerCount; }

void UserDataManager::SetWaitCustomerCount(int32_t count) {
  CurrentStage().WaitCustomerCount = std::max(count, 0);
  RequestStageSave();
}

void UserDataManager::AddWaitCounterCustomer(int32_t money) {
  CurrentStage().WaitCounterCustomerList.push_back(money);
  RequestStageSave();
}

// Entries are bare amounts, so among customers with equal money it does not matter which one goes.
// A save is requested even when nothing matches.
void UserDataManager::RemoveWaitCounterCustomer(int32_t money) {
  auto& list = CurrentStage().WaitCounterCustomerList;
  auto it = std::find(list.begin(), list.end(), money);
  if (it != list.end()) list.erase(it);
  RequestStageSave();
}

void UserDataManager::RemoveWaitCounterCutsomerList(int32_t no) {
  auto& list = CurrentStage().WaitCounterCustomerList;
  // For {10, 20, 30} and 2 this leaves {10, 20}. A negative number empties the list; without the
  // max it would become a huge size and resize would throw.
  if (static_cast<int32_t>(list.size()) > no) list.resize(static_cast<size_t>(std::max(no, 0)));
  RequestStageSave();
}

const std::vector<int32_t>& UserDataManager::GetWaitCounterCustomerList() {
  return CurrentStage().WaitCounterCustomerList;
}

// ---- Hired workers at their seats ----

std::vector<int32_t>* UserDataManager::WorkerList(CharacterType type) {
  auto& stage = CurrentStage();
  switch (static_cast<int32_t>(type)) {
    case 1: return &stage.FishingWorkerList;
    case 2: return &stage.CookingWorkerList;
    case 3: return &stage.CounterWorkerList;
    case 4: return &stage.ServingWorkerList;
    default: return nullptr;
  }
}

void UserDataManager::AddWorkerPosition(CharacterType type) {
  if (auto* list = WorkerList(type)) list->push_back(static_cast<int32_t>(type));
  RequestStageSave();
}

void UserDataManager::RemoveWorkerPosition(CharacterType type) {
  auto* list = WorkerList(type);
  if (!list || list->empty()) return;
  // AddWorkerPosition pushes the same number for each worker of a kind, so only the length counts
  // and any entry may go.
  list->pop_back();
  RequestStageSave();
}

bool UserDataManager::IsContainsWorkerPosition(CharacterType type, int32_t lv) {
  auto* list = WorkerList(type);
  if (!list) return false;
  int32_t count = static_cast<int32_t>(list->size());
  auto it = m_restoringWorkerCounts.find(static_cast<int32_t>(type));
  // Takes the larger count. If 3 were saved and none has sat down again, level 2 is still met;
  // once 4 sit, the live count decides. While the kept count stands, removing workers cannot bring
  // the answer below it.
  if (it != m_restoringWorkerCounts.end()) count = std::max(count, it->second);
  return count >= lv;
}

// Works on the current stage, so that stage must be switched to first. A second call before the
// workers sit down would replace the kept counts with 0. It requests no save itself.
void UserDataManager::BeginWorkerRestore() {
  m_restoringWorkerCounts.clear();
  for (int32_t t = 0; t <= 4; ++t) {
    auto* list = WorkerList(static_cast<CharacterType>(t));
    if (!list) continue;
    m_restoringWorkerCounts[t] = static_cast<int32_t>(list->size());
    list->clear();
  }
}

const std::vector<int32_t>* UserDataManager::GetWorkerPositionList(CharacterType type) {
  return WorkerList(type);
}

// ---- Buffet ----

int32_t UserDataManager::BuffetCustomerCount() {
  auto* buffet = CurrentBuffetStage();
  return buffet ? buffet->BuffetCustomerCount : 0;
}

void UserDataManager::SetBuffetCustomerCount(int32_t count) {
  auto* buffet = CurrentBuffetStage();
  if (!buffet) return;
  buffet->BuffetCustomerCount = std::max(count, 0);
  RequestStageSave();
}

// `add` is a difference, not a new total: with 3 dishes at chef 2, −1 leaves 2. The stage is
// tested first, so a bad chef number is logged only on a buffet stage.
void UserDataManager::SetBuffetFoodCount(int32_t chefNo, int32_t add) {
  auto* buffet = CurrentBuffetStage();
  if (!buffet || !ValidNumber(chefNo, "SetBuffetFoodCount")) return;
  auto& list = buffet->BuffetFoodCountList;
  Pad(list, chefNo, 0);
  list[static_cast<size_t>(chefNo - 1)] += add;
  RequestStageSave();
}

int32_t UserDataManager::GetBuffetFoodCount(int32_t chefNo) {
  auto* buffet = CurrentBuffetStage();
  if (!buffet || !ValidNumber(chefNo, "GetBuffetFoodCount")) return 0;
  const auto& list = buffet->BuffetFoodCountList;
  return static_cast<int32_t>(list.size()) < chefNo ? 0 : list[static_cast<size_t>(chefNo - 1)];
}

namespace {

// Null stands both for a stage without a buffet and for a seat out of range, and neither is
// logged. A seat without food gives a pointer to an empty list instead.
std::vector<int32_t>* SeatList(StageBuffetData* buffet, int32_t seatNo) {
  if (!buffet || seatNo < 1 || seatNo > StageBuffetData::kSeats) return nullptr;
  return &buffet->BuffetSeat[static_cast<size_t>(seatNo - 1)];
}

std::vector<int32_t>* LineList(StageBuffetData* buffet, int32_t lineNo) {
  if (!buffet) return nullptr;
  if (lineNo >= 1 && lineNo <= StageBuffetData::kLinePlaces)
    return &buffet->BuffetLine[static_cast<size_t>(lineNo - 1)];
  // The second range maps to its own array: 101 is index 0 and 104 is index 3. Numbers between the
  // two ranges, such as 100, match neither and give null.
  if (lineNo >= 101 && lineNo < 101 + StageBuffetData::kFinalLinePlaces)
    return &buffet->BuffetLineFinal[static_cast<size_t>(lineNo - 101)];
  return nullptr;
}

}  // namespace

// Replaces the seat's whole list; passing an empty one clears the seat.
void UserDataManager::SetBuffetTableFoodList(int32_t seatNo, std::vector<int32_t> list) {
  auto* seat = SeatList(CurrentBuffetStage(), seatNo);
  if (!seat) return;
  *seat = std::move(list);
  RequestStageSave();
}

const std::vector<int32_t>* UserDataManager::GetBuffetTableFoodList(int32_t seatNo) {
  return SeatList(CurrentBuffetStage(), seatNo);
}

void UserDataManager::SetBuffetLineFoodList(int32_t buffetLineNo, std::vector<int32_t> list) {
  auto* line = LineList(CurrentBuffetStage(), buffetLineNo);
  if (!line) return;
  *line = std::move(list);
  RequestStageSave();
}

const std::vector<int32_t>* UserDataManager::GetBuffetLineFoodList(int32_t buffetLineNo) {
  return LineList(CurrentBuffetStage(), buffetLineNo);
}

}  // namespace game
