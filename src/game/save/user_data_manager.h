#pragma once
// The only owner and writer of the saved game. Two rules decide when a change reaches the
// preference store: a change of a global field saves "GameData" at once; a change of a field
// of the current stage asks for the periodic stage save, which writes at once unless
// m_saveInterval is positive and the last stage save is more recent than that.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/component_singleton.h"
#include "game/save/save_bounds.h"
#include "game/save/save_cipher.h"
#include "game/save/save_records.h"

namespace eng {
class PreferenceStore;
}

namespace game {

// Kind of a character (Normal 0, Fishing 1, Cooking 2, Counter 3, Serving 4); its full
// definition belongs to the characters. The saved worker lists hold its numbers.
enum class CharacterType : int32_t;

// What the saved game needs from other parts of the game. Every hook may be left empty;
// the comment gives what an empty hook means.
struct UserDataHooks {
  // GameManager.IsBuffetStage(index). Empty: no stage is a buffet stage.
  std::function<bool(int index)> isBuffetStage;
  // GameManager.CurrentStageNo_ForSave. Empty: the stored CurrentStageNo − 1, which is the
  // same number as long as travel stores the stage number it switches to.
  std::function<int()> currentStageNoForSave;
  // Told the stored current stage number when Load has read it (GameManager.CurrentStageNo).
  std::function<void(int stageNo)> onCurrentStageLoaded;
  // VariableManager.MoneyPerBundle. Empty: 10.
  std::function<int32_t()> moneyPerBundle;
  // Real time since start in seconds, for m_saveInterval. Empty: a steady clock.
  std::function<double()> realTime;
  // Runs after every change of the saved money (UIGlobal.RefreshGold).
  std::function<void()> onMoneyChanged;
  // What a loaded record may hold; each record read is moved into it and every change logged.
  // Empty: records are taken as they decode.
  std::function<SaveBounds()> bounds;
  // Wall clock for the day bookkeeping and part-time dates, read in local time.
  // Empty: the system clock.
  std::function<std::chrono::system_clock::time_point()> now;
};

class UserDataManager : public ComponentSingleton<UserDataManager> {
 public:
  UserDataManager();
  // Same as default construction followed by Setup.
  UserDataManager(eng::PreferenceStore& store, std::string_view saveDataKey,
                  std::filesystem::path dataDir, UserDataHooks hooks = {});
  ~UserDataManager();
  UserDataManager(const UserDataManager&) = delete;
  UserDataManager& operator=(const UserDataManager&) = delete;

  // `dataDir` receives the kept-aside copies of stored values that cannot be read. Throws
  // std::invalid_argument when the key text is not 32 bytes (the message never shows it).
  void Setup(eng::PreferenceStore& store, std::string_view saveDataKey,
             std::filesystem::path dataDir, UserDataHooks hooks = {});

  // Loads every record, then runs `complete` exactly once. A stored value that cannot be
  // read is copied to the data directory, logged, and replaced by a new record.
  // Without an explicit Setup, the game's environment supplies the store, key and hooks.
  void Load(std::function<void()> complete) override;

  void Save();
  void AddStageData(int32_t index);
  // Writes the record of stage index `stageNo` now.
  void SaveStageData(int32_t stageNo);
  // Writes the current stage's record, unless `force` is false and the last stage save is
  // less than m_saveInterval seconds of real time ago.
  void SaveStageData(bool force);
  void SaveStagePublicData();

  // Heard after every change of the saved money (the HUD's money counter listens).
  std::function<void()> onMoneyChanged;

  // Least real time in seconds between two periodic stage saves; −1 writes on every request.
  float m_saveInterval = -1.0f;

  // ---- Global fields: every setter saves "GameData" at once. ----
  int32_t Money() const { return m_userData.Money; }
  void SetMoney(int32_t money);
  // Adds (or with a negative amount, takes) money without ever wrapping around the 32-bit
  // purse: the result stops at the largest (or smallest) amount it can hold.
  void AddMoney(int64_t amount);
  int32_t ABTest() const { return m_userData.ABTest; }
  void SetABTest(int32_t mode);
  int32_t CurrentStageNo() const { return m_userData.CurrentStageNo; }
  void SetCurrentStageNo(int32_t stageNo);
  bool Review() const { return m_userData.Review; }
  void SetReview(bool shown);
  bool Sound() const { return m_userData.Sound; }
  void SetSound(bool on);
  // The language the player speaks ("zh", "en"), kept under its own key beside the game
  // record; empty until the first start has picked one.
  std::string Language() const;
  void SetLanguage(const std::string& code);
  bool Haptic() const { return m_userData.Haptic; }
  void SetHaptic(bool on);
  bool Travel() const { return m_userData.Travel; }
  void SetTravel(bool unlocked);
  // Number of play days counted after the first. Not to be confused with SetDay() below,
  // which records today as the last play date.
  int32_t Day() const { return m_userData.Day; }
  void SetDay(int32_t days);
  float PlayTime() const { return m_userData.PlayTime; }
  void SetPlayTime(float seconds);
  float PrevRetensionPlayTime() const { return m_userData.PrevRetentionPlayTime; }
  void SetPrevRetensionPlayTime(float seconds);
  int32_t Record() const { return m_userData.Record; }
  void SetRecord(int32_t milestones);
  bool IsStageOpen(int32_t no) const;
  // Appends and saves; a stage already open writes nothing.
  void AddOpenStage(int32_t no);
  // Midnight (local time) of the last play date; now when the stored date is not a date.
  std::chrono::system_clock::time_point GetDay() const;
  // Records today's local date as the last play date and saves.
  void SetDay();

  // ---- Fields of the current stage: each change requests the periodic stage save. ----
  bool InitLog();
  void SetInitLog(bool value);
  int32_t StageLv();
  void SetStageLv(int32_t level);
  float StepTime();
  void SetStepTime(float seconds);
  bool Port();
  void SetPort(bool given);
  int32_t MoneyStack();
  void SetMoneyStack(int32_t bundles);
  // Credits `stack` bundles from the counter's pile to the purse ("GameData" is saved), but
  // never more bundles than the pile's saved count holds, so no caller can make money.
  void RemoveMoneyToStack(int32_t stack);

  int32_t GetOpenSushiMenuCount();
  // The dish kind at `index`; PickupObjectType::None (−1) outside the list.
  int32_t GetOpenSushiMenu(int32_t index);
  int32_t GetOpenSushiIndex(int32_t sushiType);
  bool IsOpenSushiMenu(int32_t sushiType);
  // Appends; the caller checks for presence first.
  void SetOpenSushiMenu(int32_t sushiType);

  bool IsOpenInteraction(int32_t no);
  // Also forgets the partly paid price of zone `no`.
  void SetOpenInteraction(int32_t no);
  const std::vector<int32_t>& OpenInteractionList();
  // −1 for a zone that has no partly paid price.
  int32_t GetRemainMoney(int32_t no);
  void SetRemainMoney(int32_t no, int32_t remainMoney);

  // Lists addressed by a 1-based number grow on demand with their filler and never shrink.
  // A number of 0 or below is logged as an error and changes nothing.
  void SetDishCount(int32_t no, int32_t count);
  int32_t GetDishCount(int32_t no);
  void AddFishingObject(int32_t no);
  void RemoveFishingObject(int32_t no);
  int32_t GetFishingObjectCount(int32_t no);
  void SetTunaPiece(int32_t no, int32_t count);
  const std::vector<int32_t>& GetTunaPieceList();
  void AddSushibarCustomer(int32_t no, int32_t money);
  void RemoveSushibarCustomer(int32_t no);
  const std::vector<int32_t>& GetSushibarCustomerList();

  void AddCookIngredientsCount(int32_t type);
  void RemoveCookIngredientsCount(int32_t type);
  const std::vector<int32_t>& GetCookIngredientsTypeList();
  const std::vector<int32_t>& GetCookIngredientsTypeCount();

  void AddFood(int32_t foodNo);
  void RemoveFood(int32_t foodNo);
  const std::vector<int32_t>& GetFoodList();

  int32_t WaitCustomerCount();
  // A negative count is stored as 0.
  void SetWaitCustomerCount(int32_t count);
  void AddWaitCounterCustomer(int32_t money);
  void RemoveWaitCounterCustomer(int32_t money);
  // Keeps only the first `no` entries.
  void RemoveWaitCounterCutsomerList(int32_t no);
  const std::vector<int32_t>& GetWaitCounterCustomerList();

  void AddWorkerPosition(CharacterType type);
  void RemoveWorkerPosition(CharacterType type);
  // Whether at least `lv` hired workers of the kind sat at their seats when the stage was
  // saved (as counted when the stage began loading, see BeginWorkerRestore).
  bool IsContainsWorkerPosition(CharacterType type, int32_t lv);
  // Called as a stage starts loading: the saved seated-worker counts are kept aside for the
  // hiring posts to read, and the lists start empty, because every worker that sits down again
  // counts itself anew. Without this the counts would grow with every reload.
  void BeginWorkerRestore();
  // Null for a kind that has no list.
  const std::vector<int32_t>* GetWorkerPositionList(CharacterType type);

  // Buffet stages only: on any other stage the getters answer 0 or null and the setters
  // change nothing.
  int32_t BuffetCustomerCount();
  void SetBuffetCustomerCount(int32_t count);
  void SetBuffetFoodCount(int32_t chefNo, int32_t add);
  int32_t GetBuffetFoodCount(int32_t chefNo);
  // Seats 1 ... 16.
  void SetBuffetTableFoodList(int32_t seatNo, std::vector<int32_t> list);
  const std::vector<int32_t>* GetBuffetTableFoodList(int32_t seatNo);
  // Places 1 ... 14 and 101 ... 104.
  void SetBuffetLineFoodList(int32_t buffetLineNo, std::vector<int32_t> list);
  const std::vector<int32_t>* GetBuffetLineFoodList(int32_t buffetLineNo);

  // Records now as the last engagement of a Fishing, Cooking or Serving part-time worker
  // and saves "StagePublicData"; other kinds do nothing.
  void SetPartTime(CharacterType npcType);

  // Read-only views for tools and tests; play goes through the operations above.
  const UserData& GetUserData() const { return m_userData; }
  const std::vector<std::unique_ptr<StageData>>& GetStageDatas() const { return m_stageDatas; }
  const StagePublicData& GetStagePublicData() const { return m_stagePublicData; }

 private:
  // The record at CurrentStageNo_ForSave, created (and read from the store) when the list
  // does not reach it yet.
  StageData& CurrentStage();
  StageBuffetData* CurrentBuffetStage();
  void RequestStageSave() { SaveStageData(false); }
  bool IsBuffetStage(int index) const;
  int CurrentStageNoForSave() const;
  double RealTime() const;
  std::chrono::system_clock::time_point Now() const;
  void MoneyChanged();
  bool ValidNumber(int32_t no, const char* operation) const;
  std::vector<int32_t>* WorkerList(CharacterType type);

  // Reads a stored value into `out`. False when the key is absent or empty. A value that
  // does not decode is kept aside (see KeepUndecodable), `out` is left as it was and the
  // answer is false as for an absent key.
  template <class R>
  bool ReadStored(std::string_view key, R& out);
  void KeepUndecodable(std::string_view key, const std::string& text, const std::string& why);

  // Takes the store, key and hooks from the game's environment and managers.
  void SetupFromEnv();
  eng::PreferenceStore* m_store = nullptr;
  std::map<int32_t, int32_t> m_restoringWorkerCounts;
  std::optional<SaveCipher> m_cipher;
  std::filesystem::path m_dataDir;
  UserDataHooks m_hooks;
  std::chrono::steady_clock::time_point m_started;

  UserData m_userData;
  std::vector<std::unique_ptr<StageData>> m_stageDatas;
  // Indices whose record was read from the store (or made new there). The others in
  // m_stageDatas only fill the gap below a higher open stage and are read when first used.
  std::set<int32_t> m_stageDataRead;
  StagePublicData m_stagePublicData;
  float m_stageDataSaveTime = 0.0f;
  // Stands in for the current stage while no valid stage is current (a stage number of 0
  // or below); changes to it are never stored.
  StageData m_scratchStage;
};

using UserDataManager = game::UserDataManager;

}  // namespace game
