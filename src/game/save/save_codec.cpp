/*
 * Converts the save records to ordered JSON and back, and joins that JSON with the cipher. A Visit
 * function per record hands each member's name and reference to a callback; WriteMembers and
 * ReadMembers supply callbacks that pick the Write or Read overload by the member's type. Stored
 * text is deciphered, parsed and checked to be an object before a FromJson overload reads its
 * members. A member that does not fit stops the read with SaveDecodeError, with the members before
 * it already changed.
 */
#include "game/save/save_codec.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/io/json_limits.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

// One list of members per record, in stored order, shared by the writer and the reader so
// that the two can never disagree. `Self` is the record or the const record.
template <class Self, class F>
void VisitUserData(Self& d, F&& f) {
  // The string is the stored name. Changing one would lose the value in existing saves, because
  // the old name would be ignored and the member would keep its default. The order of calls is the
  // order in the text, as ordered_json keeps insertion order.
  f("Review", d.Review);
  f("ABTest", d.ABTest);
  f("CurrentStageNo", d.CurrentStageNo);
  f("Money", d.Money);
  f("PlayTime", d.PlayTime);
  f("PrevRetentionPlayTime", d.PrevRetentionPlayTime);
  f("Record", d.Record);
  f("Day", d.Day);
  f("LastPlayYear", d.LastPlayYear);
  f("LastPlayMonth", d.LastPlayMonth);
  f("LastPlayDay", d.LastPlayDay);
  f("Sound", d.Sound);
  f("Haptic", d.Haptic);
  f("Travel", d.Travel);
  f("OpenStageList", d.OpenStageList);
}

// The spelling "Fishng" is part of the stored names and has to stay as it is.
template <class Self, class F>
void VisitStageData(Self& d, F&& f) {
  f("InitLog", d.InitLog);
  f("StageLv", d.StageLv);
  f("StepTime", d.StepTime);
  f("Port", d.Port);
  f("MoneyStackCount", d.MoneyStackCount);
  f("FishngHireLv", d.FishngHireLv);
  f("FishngSpeedUpLv", d.FishngSpeedUpLv);
  f("FishngStorageLv", d.FishngStorageLv);
  f("CookingHireLv", d.CookingHireLv);
  f("CookingSpeedUpLv", d.CookingSpeedUpLv);
  f("CookingStorageLv", d.CookingStorageLv);
  f("ServingHireLv", d.ServingHireLv);
  f("ServingSpeedUpLv", d.ServingSpeedUpLv);
  f("ServingCarryLv", d.ServingCarryLv);
  f("CounterHireLv", d.CounterHireLv);
  f("OpenSushiMenuList", d.OpenSushiMenuList);
  f("OpenInteractionList", d.OpenInteractionList);
  f("PayToOpenNoList", d.PayToOpenNoList);
  f("PayToOpenRemainMoneyList", d.PayToOpenRemainMoneyList);
  f("DishStackList", d.DishStackList);
  f("RailFoodList", d.RailFoodList);
  f("WaitCustomerCount", d.WaitCustomerCount);
  f("SushibarCustomerList", d.SushibarCustomerList);
  f("WaitCounterCustomerList", d.WaitCounterCustomerList);
  f("ServingWorkerList", d.ServingWorkerList);
  f("FishingWorkerList", d.FishingWorkerList);
  f("CookingWorkerList", d.CookingWorkerList);
  f("CounterWorkerList", d.CounterWorkerList);
  f("TunaPieceCountList", d.TunaPieceCountList);
  f("CookIngredientsTypeList", d.CookIngredientsTypeList);
  f("CookIngredientsCountList", d.CookIngredientsCountList);
  f("FishingStackCountList", d.FishingStackCountList);
}

// Only the members after the stage's own ones.
template <class Self, class F>
void VisitBuffetOnly(Self& d, F&& f) {
  f("BuffetCustomerCount", d.BuffetCustomerCount);
  f("BuffetFoodCountList", d.BuffetFoodCountList);
  // Slots count from 0 and names from 1, so slot 0 is BuffetLine01 and slot 13 is BuffetLine14.
  // The final line starts at 101, which keeps its names apart from these. The names here are
  // std::string rather than literals, so callbacks take the name as a generic parameter.
  for (size_t i = 0; i < d.BuffetLine.size(); ++i)
    f(fmt::format("BuffetLine{:02}", i + 1), d.BuffetLine[i]);
  for (size_t i = 0; i < d.BuffetLineFinal.size(); ++i)
    f(fmt::format("BuffetLine{}", 101 + i), d.BuffetLineFinal[i]);
  for (size_t i = 0; i < d.BuffetSeat.size(); ++i)
    f(fmt::format("BuffetSeat{:02}", i + 1), d.BuffetSeat[i]);
}

template <class Self, class F>
void VisitEmployment(Self& d, F&& f) {
  f("year", d.year);
  f("month", d.month);
  f("day", d.day);
  f("hour", d.hour);
  f("min", d.min);
  f("sec", d.sec);
}

template <class Self, class F>
void VisitStagePublicData(Self& d, F&& f) {
  f("Fish", d.Fish);
  f("Cook", d.Cook);
  f("Serving", d.Serving);
}

Json Write(bool v) { return v; }
Json Write(int32_t v) { return v; }
// The shortest text that reads back as the same float, so 0.1f is stored as 0.1 rather than
// as the double 0.10000000149011612. A non-finite value would be written as null and make
// the whole record unreadable at the next start, so it is stored as 0.
Json Write(float v) {
  if (!std::isfinite(v)) return 0.0;
#if defined(__cpp_lib_to_chars)
  // The shortest form of any finite float fits well within 32 characters, so the error codes are
  // not examined.
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double d = 0.0;
  std::from_chars(buf, end, d);
  return d;
#else
  // The browser build's C++ library (libc++ 14) has no floating-point to_chars: the fewest
  // significant digits that read back as the same float.
  char buf[32];
  // Nine significant digits identify any float, so the last pass matches at the latest; 0.1f
  // already stops at one digit.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return std::strtod(buf, nullptr);
#endif
}
Json Write(const std::vector<int32_t>& v) { return Json(v); }
Json Write(const EmploymentData& v) {
  Json j = Json::object();
  VisitEmployment(v, [&](const auto& name, const auto& member) { j[name] = Write(member); });
  return j;
}

// The path leads to the exact place, such as "Fish.year" for a nested member or "DishStackList[2]"
// for a list entry.
[[noreturn]] void Fail(const std::string& path, const char* expected, const Json& got) {
  throw SaveDecodeError("member \"" + path + "\" should be " + expected + " but is " +
                        eng::json::Describe(got));
}

// The parser holds non-negative integers as unsigned 64-bit values. They are compared as such
// first, because 18446744073709551615 read as int64_t would become -1 and pass. 2147483647 is
// accepted and 2147483648 refused; 3.0 is refused too, being a floating-point number. On failure
// `out` is untouched.
bool ReadInt(const Json& v, int32_t& out) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(i);
  return true;
}

void Read(const Json& v, const std::string& path, bool& out) {
  if (!v.is_boolean()) Fail(path, "true or false", v);
  out = v.get<bool>();
}
void Read(const Json& v, const std::string& path, int32_t& out) {
  if (!ReadInt(v, out)) Fail(path, "a 32-bit integer", v);
}
// Whole numbers are accepted as well, so a stored 12 reads as 12.0. The range test is written as a
// negated "in range" so that a NaN would fail it too.
void Read(const Json& v, const std::string& path, float& out) {
  // A number beyond the float range would turn into infinity (and converting it is undefined).
  if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
    Fail(path, "a number", v);
  out = static_cast<float>(v.get<double>());
}
void Read(const Json& v, const std::string& path, std::vector<int32_t>& out) {
  // An absent list is written as []; a null is the same absence.
  if (v.is_null()) {
    out.clear();
    return;
  }
  if (!v.is_array()) Fail(path, "a list of integers", v);
  // Filled aside and moved over at the end, so a bad entry leaves `out` as it was.
  std::vector<int32_t> list;
  list.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    int32_t n = 0;
    if (!ReadInt(v[i], n)) Fail(path + "[" + std::to_string(i) + "]", "a 32-bit integer", v[i]);
    list.push_back(n);
  }
  out = std::move(list);
}

// Declared ahead because Read for EmploymentData calls it, while its own body calls Read for the
// member types.
template <class Self, class Visit>
void ReadMembers(const Json& j, const std::string& prefix, Self& out, Visit visit);

void Read(const Json& v, const std::string& path, EmploymentData& out) {
  if (!v.is_object()) Fail(path, "an object", v);
  ReadMembers(v, path + ".", out, [](auto& d, auto&& f) { VisitEmployment(d, f); });
}

// Walks the record's own list and looks each name up in the JSON, so names the list lacks are
// never seen and members the JSON lacks are left alone. The prefix is empty at the top level and
// "Fish." or the like inside a nested object.
template <class Self, class Visit>
void ReadMembers(const Json& j, const std::string& prefix, Self& out, Visit visit) {
  visit(out, [&](const auto& name, auto& member) {
    auto it = j.find(name);
    if (it != j.end()) Read(*it, prefix + std::string(name), member);
  });
}

// Without this check a JSON list would pass as a record full of defaults, because find on anything
// but an object matches nothing.
void RequireObject(const Json& j) {
  if (!j.is_object())
    throw SaveDecodeError("the record is " + std::string(j.type_name()) + ", not a JSON object");
}

// Adds to the object it is given rather than making a new one, which lets a buffet record append
// its members after the stage's.
template <class Self, class Visit>
void WriteMembers(Json& j, const Self& d, Visit visit) {
  visit(d, [&](const auto& name, const auto& member) { j[name] = Write(member); });
}

}  // namespace

std::string StageDataKey(int index) { return fmt::format("{}{}", kStageDataKeyPrefix, index); }

std::optional<int> ParseStageDataKey(std::string_view key) {
  if (!key.starts_with(kStageDataKeyPrefix)) return std::nullopt;
  auto digits = key.substr(kStageDataKeyPrefix.size());
  // A leading zero is refused so that "StageData01" does not stand for the same stage as
  // "StageData1"; a lone "0" is fine.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Overflow shows in ec, and trailing text, as in "StageData1x", as an end before the last
  // character. from_chars accepts a minus sign, hence the test for a negative index.
  if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return std::nullopt;
  return index;
}

Json ToJson(const UserData& data) {
  Json j = Json::object();
  WriteMembers(j, data, [](auto& d, auto&& f) { VisitUserData(d, f); });
  return j;
}

Json ToJson(const StageData& data) {
  Json j = Json::object();
  WriteMembers(j, data, [](auto& d, auto&& f) { VisitStageData(d, f); });
  return j;
}

Json ToJson(const StageBuffetData& data) {
  // The cast selects the StageData overload; without it this function would call itself without
  // end.
  Json j = ToJson(static_cast<const StageData&>(data));
  WriteMembers(j, data, [](auto& d, auto&& f) { VisitBuffetOnly(d, f); });
  return j;
}

Json ToJson(const StagePublicData& data) {
  Json j = Json::object();
  WriteMembers(j, data, [](auto& d, auto&& f) { VisitStagePublicData(d, f); });
  return j;
}

void FromJson(const Json& json, UserData& out) {
  RequireObject(json);
  ReadMembers(json, "", out, [](auto& d, auto&& f) { VisitUserData(d, f); });
}

void FromJson(const Json& json, StageData& out) {
  RequireObject(json);
  ReadMembers(json, "", out, [](auto& d, auto&& f) { VisitStageData(d, f); });
}

void FromJson(const Json& json, StageBuffetData& out) {
  // This call also makes the object check, so it has to come before the buffet members are read.
  FromJson(json, static_cast<StageData&>(out));
  ReadMembers(json, "", out, [](auto& d, auto&& f) { VisitBuffetOnly(d, f); });
}

void FromJson(const Json& json, StagePublicData& out) {
  RequireObject(json);
  ReadMembers(json, "", out, [](auto& d, auto&& f) { VisitStagePublicData(d, f); });
}

// Visits a default record merely for its names, so the buffet names are not listed a second time.
// A name counts as present whatever its value, even null.
bool HasBuffetMembers(const Json& json) {
  if (!json.is_object()) return false;
  bool found = false;
  const StageBuffetData probe;
  VisitBuffetOnly(probe, [&](const auto& name, const auto&) { found = found || json.contains(name); });
  return found;
}

Json DecodeStoredJson(const SaveCipher& cipher, std::string_view stored) {
  std::string text = cipher.Decrypt(stored);
  Json j;
  // Parser errors are turned into SaveDecodeError, the type UserDataManager::ReadStored catches,
  // so damaged text leads to a new record instead of ending the load. Records need two levels of
  // nesting, an object holding a list or another object, well within the limit of 8.
  try {
    // The parser also rejects text that is not valid UTF-8. A record is a flat object of
    // numbers and lists; the limits stop hostile nesting before anything walks it.
    j = eng::json::Parse<Json>(text, {.maxBytes = std::size_t{4} << 20, .maxDepth = 8});
  } catch (const eng::json::JsonError& e) {
    throw SaveDecodeError(std::string("deciphered text is not JSON of a record (") + e.what() + ")");
  }
  RequireObject(j);
  return j;
}

std::string EncodeStoredJson(const SaveCipher& cipher, const Json& json) {
  return cipher.Encrypt(json.dump());
}

}  // namespace game
