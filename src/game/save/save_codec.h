#pragma once
// Records <-> stored text: JSON in the stored member order, no whitespace, then the cipher.
// Reading takes what is there: a missing member keeps the new-record value, an unknown one
// is ignored, and a member of the wrong type fails the whole record with its name, so that a
// damaged value is never half-read into the game.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/save/save_cipher.h"
#include "game/save/save_records.h"

namespace game {

// Preference-store keys of the saved game.
inline constexpr std::string_view kGameDataKey = "GameData";
inline constexpr std::string_view kStagePublicDataKey = "StagePublicData";
inline constexpr std::string_view kStageDataKeyPrefix = "StageData";
// The player's language, plain text beside the records (no cipher: nothing private in it).
inline constexpr std::string_view kLanguageKey = "Language";

// "StageData0" for stage index 0.
std::string StageDataKey(int index);
// The stage index of a "StageData<n>" key written the way StageDataKey writes it.
std::optional<int> ParseStageDataKey(std::string_view key);

nlohmann::ordered_json ToJson(const UserData& data);
nlohmann::ordered_json ToJson(const StageData& data);
nlohmann::ordered_json ToJson(const StageBuffetData& data);
nlohmann::ordered_json ToJson(const StagePublicData& data);

// Each throws SaveDecodeError naming the faulty member; `out` holds the record as far as it
// was read, so callers read into a scratch record and keep it only on success.
void FromJson(const nlohmann::ordered_json& json, UserData& out);
void FromJson(const nlohmann::ordered_json& json, StageData& out);
void FromJson(const nlohmann::ordered_json& json, StageBuffetData& out);
void FromJson(const nlohmann::ordered_json& json, StagePublicData& out);

// Whether a stage record's JSON holds any member that only a buffet stage has.
bool HasBuffetMembers(const nlohmann::ordered_json& json);

// Stored text -> JSON object, without looking at the members. Throws SaveDecodeError.
nlohmann::ordered_json DecodeStoredJson(const SaveCipher& cipher, std::string_view stored);
// JSON object -> stored text.
std::string EncodeStoredJson(const SaveCipher& cipher, const nlohmann::ordered_json& json);

template <class Record>
std::string EncodeRecord(const SaveCipher& cipher, const Record& record) {
  return EncodeStoredJson(cipher, ToJson(record));
}

template <class Record>
Record DecodeRecord(const SaveCipher& cipher, std::string_view stored) {
  Record record;
  FromJson(DecodeStoredJson(cipher, stored), record);
  return record;
}

}  // namespace game
