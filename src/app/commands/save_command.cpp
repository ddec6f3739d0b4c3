/*
 * Turns the saved game in prefs.json into readable JSON and back. RunSaveCommand checks the words
 * and builds the cipher, then hands over to Show, Export or Import. Show and Export share
 * DecodeAll, which reads the store and reports what it cannot use. Import goes the other way in
 * two passes: it takes the allowed ranges from the design tables, checks and encodes each record
 * into a list, and opens the store for writing only when the whole list has passed and the
 * previous file is copied. A faulty record travels as SaveDecodeError and is reported under its
 * key.
 */
#include "app/commands/save_command.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/json_limits.h"
#include "engine/services/config.h"
#include "engine/services/preference_store.h"
#include "engine/text/text_table.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/data/table_set.h"
#include "game/save/save_bounds.h"
#include "game/save/save_codec.h"

using namespace game;

namespace app {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "usage: sushi-harbor save show | save export FILE | save import FILE\n";

enum class KeyKind { Global, Stage, Public, Language, Other };

// Stage is returned only when ParseStageDataKey succeeded, so code that has seen KeyKind::Stage
// may dereference that function's result without testing it again.
KeyKind KindOf(const std::string& key) {
  if (key == game::kGameDataKey) return KeyKind::Global;
  if (key == game::kLanguageKey) return KeyKind::Language;
  if (key == game::kStagePublicDataKey) return KeyKind::Public;
  if (game::ParseStageDataKey(key)) return KeyKind::Stage;
  return KeyKind::Other;
}

// The saved game's keys in the order a person reads them: the global record, the stages by
// number, the part-time record.
bool ReadingOrder(const std::string& a, const std::string& b) {
  // Ranks the kinds first; the language and then unrecognised keys follow the records a person
  // looks for.
  auto rank = [](const std::string& k) {
    switch (KindOf(k)) {
      case KeyKind::Global: return 0;
      case KeyKind::Stage: return 1;
      case KeyKind::Public: return 2;
      case KeyKind::Language: return 3;
      default: return 4;
    }
  };
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  // Equal ranks mean both keys are stages here. Comparing the parsed numbers puts stage 2 before
  // stage 10, where comparing text would put 10 first.
  if (KindOf(a) == KeyKind::Stage) return *game::ParseStageDataKey(a) < *game::ParseStageDataKey(b);
  return a < b;
}

// Every saved record that deciphers goes into `decoded`, and the player's language as the
// text it is stored as (it moves with the saved game: an import on another machine would
// otherwise start in the locale's language); false when the file cannot be read or
// one of its values does not decode (each is reported). Only reads: a command that shows the
// saved game never moves, copies or rewrites anything in the data directory.
enum class Decoded { Nothing, Partly, All };

Decoded DecodeAll(const std::filesystem::path& prefs, const game::SaveCipher& cipher,
                  std::ostream& err, Json& decoded) {
  // A default Json is null; starting from an object makes a store without records print as {}.
  decoded = Json::object();
  auto file = eng::ReadPreferenceFile(prefs);
  if (!file.exists) {
    err << "no saved game: " << prefs.string() << " does not exist\n";
    return Decoded::Nothing;
  }
  if (!file.error.empty()) {
    err << prefs.string() << " is not a JSON object of saved values (" << file.error
        << "); left untouched\n";
    return Decoded::Nothing;
  }
  // Entries the reader had to skip count as a loss, so the result is Partly at best and Export
  // refuses to write.
  bool ok = file.skipped.empty();
  for (const auto& line : file.skipped) err << prefs.string() << ": " << line << "; left out\n";

  auto& values = file.values;
  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  // ordered_json keeps insertion order, so this sort decides the order in which the records are
  // printed and exported.
  std::sort(keys.begin(), keys.end(), ReadingOrder);

  for (const auto& key : keys) {
    if (KindOf(key) == KeyKind::Language) {
      // The language is stored as plain text, so it bypasses the cipher; Import stores it the same
      // way.
      decoded[key] = values[key];
      continue;
    }
    // A foreign key is reported but leaves ok alone: it is no part of the saved game, so an export
    // may still succeed without it.
    if (KindOf(key) == KeyKind::Other) {
      err << prefs.string() << ": \"" << key << "\" is not a saved-game record; left out\n";
      continue;
    }
    const auto& text = values[key];
    // An empty value holds nothing to decipher; it is left out without a message and doesn't make
    // the result Partly.
    if (text.empty()) continue;
    try {
      decoded[key] = game::DecodeStoredJson(cipher, text);
    } catch (const game::SaveDecodeError& e) {
      err << prefs.string() << ": saved value \"" << key << "\" does not decode: " << e.what()
          << "\n";
      // The loop goes on after a failure, so one run reports every record that doesn't decode and
      // Show can still print the others.
      ok = false;
    }
  }
  return ok ? Decoded::All : Decoded::Partly;
}

// Collects the dotted paths of members in `given` that `known` lacks, descending only where both
// sides are objects. With path "GameData.", given {"a":{"b":1,"c":2}} and known {"a":{"b":0}}, it
// adds "GameData.a.c". Arrays are not entered, and differing values don't matter.
void UnknownMembers(const Json& given, const Json& known, const std::string& path,
                    std::vector<std::string>& found) {
  for (auto it = given.begin(); it != given.end(); ++it) {
    auto k = known.find(it.key());
    if (k == known.end())
      found.push_back(path + it.key());
    else if (it->is_object() && k->is_object())
      UnknownMembers(*it, *k, path + it.key() + ".", found);
  }
}

// A record the game would have to change to play is refused rather than stored changed.
template <class Record, class... StageNo>
void RequireInRange(Record& d, const game::SaveBounds& bounds, StageNo... stageNo) {
  // stageNo is empty for the global and part-time records and one number for a stage. Sanitise may
  // adjust d, but any reported change leads to the throw below, so an adjusted record is never
  // encoded.
  auto changes = game::Sanitise(d, stageNo..., bounds);
  if (changes.empty()) return;
  std::string message;
  for (const auto& ch : changes) {
    if (!message.empty()) message += "; ";
    message += "member \"" + ch.member + "\" is " + ch.was + ", the game holds " + ch.allowed;
    // Tested after an entry is added, so the first is shown whole and the text can pass 2000
    // characters by part of an entry before the list is cut off.
    if (message.size() > 2000) {
      message += "; ...";
      break;
    }
  }
  throw game::SaveDecodeError(message);
}

// One record of an import file, checked and re-encoded the way the game writes it.
std::string EncodeImported(const game::SaveCipher& cipher, const game::SaveBounds& bounds,
                           const std::string& key, const Json& value, std::vector<std::string>& unknown) {
  // A default record written by ToJson supplies the known member names, so the check follows the
  // record types without a separate list. Unknown members are collected, not refused.
  auto check = [&](const Json& written) { UnknownMembers(value, written, key + ".", unknown); };
  switch (KindOf(key)) {
    case KeyKind::Global: {
      game::UserData d;
      game::FromJson(value, d);
      RequireInRange(d, bounds);
      check(game::ToJson(game::UserData{}));
      return game::EncodeRecord(cipher, d);
    }
    case KeyKind::Public: {
      game::StagePublicData d;
      game::FromJson(value, d);
      RequireInRange(d, bounds);
      check(game::ToJson(game::StagePublicData{}));
      return game::EncodeRecord(cipher, d);
    }
    case KeyKind::Stage: {
      // The key holds a zero-based index while the bounds go by stage number, so index 0 is
      // checked as stage 1.
      const int32_t stageNo = *game::ParseStageDataKey(key) + 1;
      // Both shapes of stage record share one kind of key, so the members decide. Reading a buffet
      // record as plain StageData would lose its extra members on encoding.
      if (game::HasBuffetMembers(value)) {
        game::StageBuffetData d;
        game::FromJson(value, d);
        // The cast makes the range check treat the record as StageData; the encoding below still
        // uses the full buffet type.
        RequireInRange(static_cast<game::StageData&>(d), bounds, stageNo);
        check(game::ToJson(game::StageBuffetData{}));
        return game::EncodeRecord(cipher, d);
      } else {
        game::StageData d;
        game::FromJson(value, d);
        RequireInRange(d, bounds, stageNo);
        check(game::ToJson(game::StageData{}));
        return game::EncodeRecord(cipher, d);
      }
    }
    // Import handles the language before calling this function, so reaching either case means the
    // key is no record to encode, and the throw below reports it.
    case KeyKind::Language: break;
    case KeyKind::Other: break;
  }
  throw game::SaveDecodeError("\"" + key +
                              "\" is not a saved-game record (GameData, StageData<n>, "
                              "StagePublicData, Language)");
}

int Show(const std::filesystem::path& prefs, const game::SaveCipher& cipher, std::ostream& out,
         std::ostream& err) {
  Json decoded;
  auto result = DecodeAll(prefs, cipher, err, decoded);
  if (result == Decoded::Nothing) return 1;
  out << decoded.dump(2) << "\n";
  // A partly decoded save is still printed, but the exit code tells a script that something is
  // missing.
  return result == Decoded::All ? 0 : 1;
}

int Export(const std::filesystem::path& prefs, const game::SaveCipher& cipher,
           const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  Json decoded;
  // Stricter than Show: a file lacking a record could later be taken for the whole saved game, so
  // Partly writes nothing.
  if (DecodeAll(prefs, cipher, err, decoded) != Decoded::All) {
    err << "nothing exported to " << file.string() << "\n";
    return 1;
  }
  try {
    eng::files::WriteAtomic(file, decoded.dump(2) + "\n");
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
  out << "exported " << decoded.size() << " records from " << prefs.string() << " to "
      << file.string() << "\n";
  return 0;
}

// The ranges a saved game must keep to, from the design tables the game would play it with.
std::optional<game::SaveBounds> BoundsOf(const std::filesystem::path& assetsDir, std::ostream& err) {
  auto tables = game::LoadTables(assetsDir);
  if (!tables.Ok()) {
    err << tables.error << "\n";
    return std::nullopt;
  }
  game::DataManager data;
  const game::VariableManager variables;
  // The bounds are read from data on the next line, so Load has to have filled it by the time it
  // returns; the callback has nothing to do.
  data.Load(tables.tables, [] {});
  return game::BoundsFrom(data, variables);
}

// The language member of an import file: one of the languages the game's text table has.
std::string ImportedLanguage(const std::filesystem::path& assetsDir, const Json& value) {
  std::vector<std::string> known;
  try {
    known = eng::TextTable::Load(assetsDir / "text" / "texts.json").Languages();
  } catch (const std::runtime_error& e) {
    throw game::SaveDecodeError(e.what());
  }
  std::string list;
  for (const auto& code : known) list += (list.empty() ? "" : ", ") + code;
  // is_string comes first because get<std::string> throws nlohmann's own error on other types,
  // which Import's SaveDecodeError handler would not catch. The match is exact, including case.
  if (value.is_string() && std::find(known.begin(), known.end(), value.get<std::string>()) != known.end())
    return value.get<std::string>();
  // A value that isn't text is named by its type, so 5 is shown as number. Text is cut before it
  // is quoted: 50 characters become 40 plus "..." inside the quotes.
  std::string shown = value.is_string() ? value.get<std::string>() : std::string(value.type_name());
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  if (value.is_string()) shown = "\"" + shown + "\"";
  throw game::SaveDecodeError("member \"" + std::string(game::kLanguageKey) + "\" is " + shown +
                              ", the game speaks " + list);
}

int Import(const std::filesystem::path& prefs, const game::SaveCipher& cipher,
           const std::filesystem::path& assetsDir, const std::filesystem::path& file,
           std::ostream& out, std::ostream& err) {
  auto text = eng::files::ReadAll(file);
  if (!text) {
    err << "cannot read " << file.string() << "\n";
    return 1;
  }
  Json doc;
  try {
    doc = eng::json::Parse<Json>(*text);
  } catch (const eng::json::JsonError& e) {
    err << file.string() << ": " << e.what() << "; nothing imported\n";
    return 1;
  }
  if (!doc.is_object()) {
    err << file.string() << ": must hold one JSON object keyed by saved-game record; "
        << "nothing imported\n";
    return 1;
  }

  // Loaded once, ahead of the loop, because records can't be judged without the ranges; BoundsOf
  // has already printed the cause when it returns nothing.
  const auto bounds = BoundsOf(assetsDir, err);
  if (!bounds) {
    err << "nothing imported from " << file.string() << "\n";
    return 1;
  }

  // Every record is checked before anything is written, so a faulty file changes nothing.
  std::vector<std::pair<std::string, std::string>> encoded;
  std::vector<std::string> unknown;
  bool ok = true;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    try {
      if (KindOf(it.key()) == KeyKind::Language)
        encoded.emplace_back(it.key(), ImportedLanguage(assetsDir, it.value()));
      else
        encoded.emplace_back(it.key(), EncodeImported(cipher, *bounds, it.key(), it.value(), unknown));
    } catch (const game::SaveDecodeError& e) {
      err << file.string() << ": in \"" << it.key() << "\": " << e.what() << "\n";
      // Keeps checking after a failure, so the player sees all the faulty records in one run.
      ok = false;
    }
  }
  if (!ok) {
    err << "nothing imported from " << file.string() << "\n";
    return 1;
  }
  // Held back until every record has passed, because "ignored" would mislead about a file that was
  // refused as a whole.
  for (const auto& member : unknown)
    err << file.string() << ": member \"" << member << "\" is not a save field; ignored\n";

  try {
    if (std::filesystem::exists(prefs)) {
      auto kept = prefs;
      // The suffix joins the file name itself, giving prefs.json.before-import- and the time stamp
      // in the same directory.
      kept += ".before-import-" + eng::files::TimeStamp();
      // Copied before the store is opened on the same path. If the copy fails it throws, and the
      // import ends with the saved game as it was.
      std::filesystem::copy_file(prefs, kept, std::filesystem::copy_options::overwrite_existing);
      out << "kept the previous saved game as " << kept.string() << "\n";
    }
    eng::FilePreferenceStore store(prefs);
    for (const auto& [key, value] : encoded) store.SetString(key, value);
    store.Flush();
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 1;
  }
  out << "imported " << encoded.size() << " records from " << file.string() << " into "
      << prefs.string() << "\n";
  return 0;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                   const eng::Config& config, std::ostream& out, std::ostream& err,
                   const std::optional<std::filesystem::path>& assetsDir) {
  const bool show = args.size() == 1 && args[0] == "show";
  const bool withFile = args.size() == 2 && (args[0] == "export" || args[0] == "import");
  // The word count is part of the test: "show" with a file, or "export" without one, falls through
  // to the usage text and exit code 2.
  if (!show && !withFile) {
    if (!args.empty()) err << "save: unknown or incomplete command \"" << args[0] << "\"\n";
    err << kUsage;
    return 2;
  }

  // The optional lets the cipher be built inside the try and used after it. A bad key stops all
  // three commands with 1, since it is a configuration failure and not a usage error.
  std::optional<game::SaveCipher> cipher;
  try {
    cipher.emplace(game::SaveDataKeyFrom(config));
  } catch (const std::invalid_argument& e) {
    err << e.what() << "\n";
    return 1;
  }

  const auto prefs = dataDir / "prefs.json";
  if (show) return Show(prefs, *cipher, out, err);
  const std::filesystem::path file = args[1];
  if (args[0] == "export") return Export(prefs, *cipher, file, out, err);
  return Import(prefs, *cipher, assetsDir.value_or(SH_SOURCE_ASSETS), file, out, err);
}

}  // namespace app
