/*
 * Keeps the global record, the stage records and the part-time record in memory and moves them to
 * and from the preference store. Setup must supply the store and the cipher before anything is
 * saved; Load does so through SetupFromEnv if no store is set. Setters of the global record change
 * their field and call Save, which hands the store a copy to encode later. Stage records sit in a
 * vector by 0-based index, with a separate set of the indices already read, so that a placeholder
 * is not mistaken for a loaded record.
 */
#include "game/save/user_data_manager.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/services/preference_store.h"
#include "game/core/game_sound.h"
#include "game/core/language.h"
#include "game/save/save_codec.h"

namespace game {

namespace {

// EncodeRecord picks ToJson by the static type, so a buffet record passed as StageData would be
// written without its buffet members. The cast finds the real type first.
std::string EncodeStage(const SaveCipher& cipher, const StageData& data) {
  if (auto* buffet = dynamic_cast<const StageBuffetData*>(&data))
    return EncodeRecord(cipher, *buffet);
  return EncodeRecord(cipher, data);
}

std::tm LocalTime(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return tm;
}

}  // namespace

UserDataManager::UserDataManager() : m_started(std::chrono::steady_clock::now()) {}

UserDataManager::UserDataManager(eng::PreferenceStore& store, std::string_view saveDataKey,
                                 std::filesystem::path dataDir, UserDataHooks hooks)
    : UserDataManager() {
  Setup(store, saveDataKey, std::move(dataDir), std::move(hooks));
}

UserDataManager::~UserDataManager() = default;

void UserDataManager::Setup(eng::PreferenceStore& store, std::string_view saveDataKey,
                            std::filesystem::path dataDir, UserDataHooks hooks) {
  // Built first, so a key of the wrong length throws before the store, folder and hooks are
  // changed.
  m_cipher.emplace(saveDataKey);
  m_store = &store;
  m_dataDir = std::move(dataDir);
  m_hooks = std::move(hooks);
}

// ---- Reading and writing records ----

template <class R>
bool UserDataManager::ReadStored(std::string_view key, R& out) {
  // False means either that nothing is stored or that the text could not be decoded. `out` is
  // assigned only after the whole record has been read, so it never holds half of one.
  auto text = m_store->GetString(std::string(key));
  if (!text || text->empty()) return false;
  try {
    out = DecodeRecord<R>(*m_cipher, *text);
    return true;
  } catch (const SaveDecodeError& e) {
    KeepUndecodable(key, *text, e.what());
    return false;
  }
}

void UserDataManager::KeepUndecodable(std::string_view key, const std::string& text,
                                      const std::string& why) {
  // The copy comes first: the new record that replaces the value will be written over it.
  std::string stem = fmt::format("{}.undecodable-{}", key, eng::files::TimeStamp());
  auto copy = m_dataDir / (stem + ".txt");
  // A name already taken gets -2, then -3 and so on, so an earlier copy is not overwritten.
  for (int n = 2; std::filesystem::exists(copy); ++n) copy = m_dataDir / fmt::format("{}-{}.txt", stem, n);
  try {
    eng::files::WriteAtomic(copy, text);
  } catch (const std::exception& e) {
    eng::log::Error(fmt::format(
        "Saved value \"{}\" could not be read ({}), and keeping a copy failed too ({}); "
        "starting a new record for it",
        key, why, e.what()));
    return;
  }
  eng::log::Error(fmt::format(
      "Saved value \"{}\" could not be read ({}); kept the stored text in {} and started a new "
      "record for it",
      key, why, copy.string()));
}

void UserDataManager::Load(std::function<void()> complete) {
  if (!m_store) SetupFromEnv();
  UserData loaded;
  m_userData = ReadStored(kGameDataKey, loaded) ? loaded : UserData{};
  if (m_hooks.bounds) LogChanges(std::string(kGameDataKey), Sanitise(m_userData, m_hooks.bounds()));
  if (m_userData.CurrentStageNo <= 0) m_userData.CurrentStageNo = 1;
  auto& open = m_userData.OpenStageList;
  if (std::find(open.begin(), open.end(), 1) == open.end()) open.push_back(1);
  // Puts the corrected values in the store. It also replaces a value that could not be decoded, so
  // the next start does not copy it again.
  Save();
  if (m_hooks.onCurrentStageLoaded) m_hooks.onCurrentStageLoaded(m_userData.CurrentStageNo);
  sound::ApplyOption();
  language::ApplySaved();

  m_stageDatas.clear();
  m_stageDataRead.clear();
  // The loop walks a copy, so a hook that opens a stage meanwhile cannot invalidate its iterators.
  const std::vector<int32_t> stages = m_userData.OpenStageList;
  for (int32_t no : stages) {
    // Stage numbers start at 1, indices at 0. An open list of 1 and 3 reads indices 0 and 2; slot
    // 1 is created as a placeholder and not marked as read.
    if (no >= 1) AddStageData(no - 1);
  }

  m_stagePublicData = StagePublicData{};
  std::string publicKey(kStagePublicDataKey);
  // ReadStored returns false for an absent value too. Fetching the text here tells the two cases
  // apart, so an absent record is not written.
  auto publicText = m_store->GetString(publicKey);
  if (publicText && !publicText->empty() && !ReadStored(kStagePublicDataKey, m_stagePublicData)) {
    // Undecodable: the copy is kept; store the new record so the copy is made only once.
    SaveStagePublicData();
  }
  // Called directly and last, when all records are in place; it must hold a function, as calling
  // an empty one throws.
  complete();
}

void UserDataManager::Save() {
  // Cipher and record are captured by value, so the text shows the state at this call whatever
  // changes before the store asks for it.
  m_store->SetDeferred(std::string(kGameDataKey),
                       [cipher = *m_cipher, data = m_userData] { return EncodeRecord(cipher, data); });
}

void UserDataManager::AddStageData(int32_t index) {
  if (index < 0) {
    eng::log::Error(fmt::format("UserDataManager.AddStageData called with stage index {}", index));
    return;
  }
  const bool buffet = IsBuffetStage(index);
  auto size = static_cast<int32_t>(m_stageDatas.size());
  if (size < index + 1) {
    for (int32_t i = size; i <= index; ++i) {
      if (IsBuffetStage(i))
        m_stageDatas.push_back(std::make_unique<StageBuffetData>());
      else
        m_stageDatas.push_back(std::make_unique<StageData>());
    }
  } else if (buffet && !dynamic_cast<StageBuffetData*>(m_stageDatas[index].get())) {
    // The slot holds a plain record, which has no room for the buffet members.
    m_stageDatas[index] = std::make_unique<StageBuffetData>();
  }
  // Marked before reading, because the branch for a missing record calls SaveStageData, which
  // would come back here without end for an unmarked index.
  m_stageDataRead.insert(index);

  const std::string key = StageDataKey(index);
  std::unique_ptr<StageData> read;
  if (buffet) {
    StageBuffetData rec;
    if (ReadStored(key, rec)) read = std::make_unique<StageBuffetData>(std::move(rec));
  } else {
    StageData rec;
    if (ReadStored(key, rec)) read = std::make_unique<StageData>(std::move(rec));
  }
  if (!read) {
    auto& rec = *m_stageDatas[index];
    rec.OpenInteractionList.clear();
    rec.InitLog = true;
    SaveStageData(index);
    return;
  }
  // Sanitise expects the 1-based stage number, hence index + 1.
  if (m_hooks.bounds) LogChanges(key, Sanitise(*read, index + 1, m_hooks.bounds()));
  // Dish kinds start at 50; lower numbers are left over from older saves.
  std::erase_if(read->OpenSushiMenuList, [](int32_t kind) { return kind <= 49; });
  // Replaces the whole object, so pointers and references to this stage's earlier record are no
  // longer valid.
  m_stageDatas[index] = std::move(read);
}

// Despite its name, the parameter is the 0-based index; it goes unchanged to AddStageData and
// StageDataKey.
void UserDataManager::SaveStageData(int32_t stageNo) {
  if (stageNo < 0) return;
  // A record never read would be stored empty over the one in the store.
  if (!m_stageDataRead.count(stageNo)) AddStageData(stageNo);
  m_stageDataSaveTime = static_cast<float>(RealTime());
  // A copy of the record as it is now (of its own kind: a buffet's record has more), turned
  // into text when the store needs it.
  const StageData& record = *m_stageDatas[stageNo];
  // A lambda capture copies the static type, so capturing `record` for a buffet would slice off
  // its own members. Hence one branch for each type.
  std::function<std::string()> make;
  if (auto* buffet = dynamic_cast<const StageBuffetData*>(&record))
    make = [cipher = *m_cipher, data = *buffet] { return EncodeStage(cipher, data); };
  else
    make = [cipher = *m_cipher, data = record] { return EncodeStage(cipher, data); };
  m_store->SetDeferred(StageDataKey(stageNo), std::move(make));
}

void UserDataManager::SaveStageData(bool force) {
  // With an interval of 10 and a last save at 100, a call at 105 returns and one at 110 saves. The
  // time is shared by all stages, so saving any of them restarts the wait.
  if (!force && m_saveInterval > RealTime() - m_stageDataSaveTime) return;
  // The integer argument selects the overload above, not this one.
  SaveStageData(static_cast<int32_t>(CurrentStageNoForSave()));
}

// Encoded at once rather than deferred, unlike the other records.
void UserDataManager::SaveStagePublicData() {
  m_store->SetString(std::string(kStagePublicDataKey), EncodeRecord(*m_cipher, m_stagePublicData));
}

// ---- Global fields ----

void UserDataManager::SetMoney(int32_t money) {
  m_userData.Money = money;
  Save();
  // Comes after the change, so a listener that reads the money sees the new sum.
  MoneyChanged();
}

void UserDataManager::AddMoney(int64_t amount) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Any amount beyond the purse's whole range saturates the same way; bounding it first
  // keeps the 64-bit sum itself from overflowing.
  int64_t sum = m_userData.Money + std::clamp<int64_t>(amount, lo - hi, hi - lo);
  // With 200 in the purse, adding 3000000000 gives 3000000200, which is cut to 2147483647. There
  // is no floor at zero: taking away 500 leaves -300.
  sum = std::clamp(sum, lo, hi);
  SetMoney(static_cast<int32_t>(sum));
}

void UserDataManager::SetABTest(int32_t mode) {
  m_userData.ABTest = mode;
  Save();
}

void UserDataManager::SetCurrentStageNo(int32_t stageNo) {
  m_userData.CurrentStageNo = stageNo;
  Save();
}

void UserDataManager::SetReview(bool shown) {
  m_userData.Review = shown;
  Save();
}

void UserDataManager::SetSound(bool on) {
  m_userData.Sound = on;
  Save();
  sound::ApplyOption();
}

// Before Setup there is no store, so the language reads as empty and SetLanguage does nothing.
std::string UserDataManager::Language() const {
  return m_store ? m_store->GetString(std::string(kLanguageKey)).value_or("") : std::string();
}

void UserDataManager::SetLanguage(const std::string& code) {
  if (m_store) m_store->SetString(std::string(kLanguageKey), code);
}

void UserDataManager::SetHaptic(bool on) {
  m_userData.Haptic = on;
  Save();
}

void UserDataManager::SetTravel(bool unlocked) {
  m_userData.Travel = unlocked;
  Save();
}

void UserDataManager::SetDay(int32_t days) {
  m_userData.Day = days;
  Save();
}

void UserDataManager::SetPlayTime(float seconds) {
  m_userData.PlayTime = seconds;
  Save();
}

void UserDataManager::SetPrevRetensionPlayTime(float seconds) {
  m_userData.PrevRetentionPlayTime = seconds;
  Save();
}

void UserDataManager::SetRecord(int32_t milestones) {
  m_userData.Record = milestones;
  Save();
}

bool UserDataManager::IsStageOpen(int32_t no) const {
  const auto& open = m_userData.OpenStageList;
  return std::find(open.begin(), open.end(), no) != open.end();
}

void UserDataManager::AddOpenStage(int32_t no) {
  // Keeps the list free of duplicates and in order of unlocking.
  if (IsStageOpen(no)) return;
  m_userData.OpenStageList.push_back(no);
  Save();
}

std::chrono::system_clock::time_point UserDataManager::GetDay() const {
  using namespace std::chrono;
  const year_month_day date{year{m_userData.LastPlayYear},
                            month{static_cast<unsigned>(m_userData.LastPlayMonth)},
                            day{static_cast<unsigned>(m_userData.LastPlayDay)}};
  // A date that does not exist, such as 30 February, gives the present time instead. The tests for
  // values below 1 are needed because a negative number cast to unsigned could land on a valid
  // month or day.
  if (m_userData.LastPlayMonth < 1 || m_userData.LastPlayDay < 1 || !date.ok()) return Now();
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 5 March 2024 becomes 124, 2, 5. With the
  // hour left at 0 this asks for local midnight, and -1 lets mktime work out daylight saving time.
  tm.tm_year = m_userData.LastPlayYear - 1900;
  tm.tm_mon = m_userData.LastPlayMonth - 1;
  tm.tm_mday = m_userData.LastPlayDay;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return Now();
  return system_clock::from_time_t(t);
}

// Stamps today's local date, which GetDay reads back; the overload with a number sets the separate
// Day field.
void UserDataManager::SetDay() {
  std::tm now = LocalTime(Now());
  m_userData.LastPlayYear = now.tm_year + 1900;
  m_userData.LastPlayMonth = now.tm_mon + 1;
  m_userData.LastPlayDay = now.tm_mday;
  Save();
}

// ---- Part-time record ----

void UserDataManager::SetPartTime(CharacterType npcType) {
  EmploymentData* slot = nullptr;
  // Types without a slot return here, before anything is changed or saved.
  switch (static_cast<int32_t>(npcType)) {
    case 1: slot = &m_stagePublicData.Fish; break;
    case 2: slot = &m_stagePublicData.Cook; break;
    case 4: slot = &m_stagePublicData.Serving; break;
    default: return;
  }
  std::tm now = LocalTime(Now());
  *slot = EmploymentData{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                         now.tm_hour,        now.tm_min,     now.tm_sec};
  SaveStagePublicData();
}

// ---- Hooks ----

bool UserDataManager::IsBuffetStage(int index) const {
  // Without the hook no stage counts as a buffet.
  return m_hooks.isBuffetStage && m_hooks.isBuffetStage(index);
}

int UserDataManager::CurrentStageNoForSave() const {
  // The result is a 0-based index, as SaveStageData expects, so the fallback turns stage number 3
  // into 2.
  return m_hooks.currentStageNoForSave ? m_hooks.currentStageNoForSave()
                                       : m_userData.CurrentStageNo - 1;
}

double UserDataManager::RealTime() const {
  if (m_hooks.realTime) return m_hooks.realTime();
  // Seconds since this object was made, on a clock that does not jump when the system time is
  // changed.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
}

std::chrono::system_clock::time_point UserDataManager::Now() const {
  // GetDay, SetDay and SetPartTime all take the time from here, so a single hook governs them.
  return m_hooks.now ? m_hooks.now() : std::chrono::system_clock::now();
}

void UserDataManager::MoneyChanged() {
  if (m_hooks.onMoneyChanged) m_hooks.onMoneyChanged();
}

}  // namespace game
