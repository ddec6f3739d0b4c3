/*
 * Turns a recorded session into JSON lines and back: a head line with the starting conditions,
 * then one line an entry. Save builds the whole text in memory before handing it over for writing.
 * Load checks the head first, since its step count bounds the entries that follow, and turns a
 * fault in any line into one error that names the place. Both directions share the name tables, so
 * phases and keys are stored as words rather than numbers.
 */
#include "engine/input/input_recording.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"

namespace eng {
namespace {

constexpr const char* kFormat = "sushi-harbor input";
constexpr int kVersion = 1;

// Indexed by enum value in ToJson and cast back in FromJson, so both tables must follow the order
// of TouchPhase and Key exactly. A new enumerator needs its name in the same position.
const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
const char* const kKeys[] = {"Unknown", "Up", "Down", "Left", "Right", "W", "A",
                             "S",       "D",  "Escape", "Space", "F1"};

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return int(i);
  return -1;
}

// The kind isn't written as such: FromJson tells it from which key is present. A touch comes out
// as {"step":12,"touch":0,"phase":"Began","at":[5.0,7.0]}.
nlohmann::ordered_json ToJson(const RecordedInput& r) {
  nlohmann::ordered_json j;
  j["step"] = r.step;
  switch (r.kind) {
    case RecordedInput::Kind::Screen:
      j["screen"] = {r.screen.x, r.screen.y};
      break;
    case RecordedInput::Kind::Pause:
      j["paused"] = r.paused;
      break;
    case RecordedInput::Kind::Event:
      if (r.event.type == InputEvent::Type::Touch) {
        j["touch"] = r.event.finger;
        j["phase"] = kPhases[int(r.event.phase)];
        // The floats widen to double and are dumped with enough digits to read back the same
        // value, which an exact replay needs.
        j["at"] = {r.event.position.x, r.event.position.y};
      } else {
        j[r.event.type == InputEvent::Type::KeyDown ? "keyDown" : "keyUp"] = kKeys[int(r.event.key)];
      }
      break;
  }
  return j;
}

RecordedInput FromJson(const nlohmann::json& j) {
  RecordedInput r;
  r.step = j.at("step").get<uint64_t>();
  auto vec2 = [](const nlohmann::json& a) {
    // Checked before indexing, so a short or long array is refused rather than partly read.
    if (!a.is_array() || a.size() != 2) throw std::runtime_error("expected [x, y]");
    return glm::vec2(a[0].get<float>(), a[1].get<float>());
  };
  if (j.contains("screen")) {
    r.kind = RecordedInput::Kind::Screen;
    r.screen = vec2(j["screen"]);
  } else if (j.contains("paused")) {
    r.kind = RecordedInput::Kind::Pause;
    r.paused = j["paused"].get<bool>();
  } else if (j.contains("touch")) {
    // The kind stays at its default, Event, here and in the key branch.
    r.event.type = InputEvent::Type::Touch;
    r.event.finger = j["touch"].get<int>();
    int phase = IndexOf(kPhases, j.at("phase").get<std::string>());
    // -1 must not reach the cast: it would make a phase outside the enum, which a later Save would
    // use as an index.
    if (phase < 0) throw std::runtime_error("unknown touch phase \"" + j["phase"].get<std::string>() + "\"");
    r.event.phase = TouchPhase(phase);
    r.event.position = vec2(j.at("at"));
  } else if (j.contains("keyDown") || j.contains("keyUp")) {
    const bool down = j.contains("keyDown");
    r.event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    const std::string name = j[down ? "keyDown" : "keyUp"].get<std::string>();
    int key = IndexOf(kKeys, name);
    if (key < 0) throw std::runtime_error("unknown key \"" + name + "\"");
    r.event.key = Key(key);
  } else {
    throw std::runtime_error("not a touch, key, screen or pause entry");
  }
  return r;
}

}  // namespace

void InputRecording::Save(const std::filesystem::path& file) const {
  std::ostringstream out;
  nlohmann::ordered_json head;
  head["format"] = kFormat;
  head["version"] = kVersion;
  head["seed"] = seed;
  // The length of a step, unlike the "step" of an entry, which is a step number.
  head["step"] = step;
  head["stage"] = stage;
  head["window"] = window;
  head["steps"] = steps;
  head["prefs"] = prefs;
  out << head.dump() << "\n";
  for (const RecordedInput& r : entries) out << ToJson(r).dump() << "\n";
  files::WriteAtomic(file, out.str());
}

InputRecording InputRecording::Load(const std::filesystem::path& file) {
  auto text = files::ReadAll(file);
  if (!text) throw std::runtime_error("cannot read the input recording " + file.string());
  InputRecording rec;
  std::istringstream in(*text);
  std::string line;
  int lineNo = 0;
  uint64_t lastStep = 0;
  try {
    while (std::getline(in, line)) {
      // Counts blank lines too, so that the number in an error matches the file.
      ++lineNo;
      if (line.empty()) continue;
      auto j = nlohmann::json::parse(line);
      if (lineNo == 1) {
        // The object test comes first because value() itself throws on anything else. A missing
        // "format" falls back to an empty text and is refused.
        if (!j.is_object() || j.value("format", "") != kFormat)
          throw std::runtime_error("not an input recording (its first line names no \"" +
                                   std::string(kFormat) + "\" format)");
        // A missing version counts as 0 and so is refused as well.
        if (j.value("version", 0) != kVersion)
          throw std::runtime_error("recording version " + j.value("version", nlohmann::json()).dump() +
                                   " is not one this game reads");
        rec.seed = j.at("seed").get<uint64_t>();
        rec.step = j.at("step").get<double>();
        if (!(rec.step >= 0.001 && rec.step <= 0.25)) throw std::runtime_error("step out of range");
        rec.stage = j.at("stage").get<int>();
        // The window flag and the prefs may be absent and keep their defaults; the other head
        // fields are read with at(), which throws when one is missing.
        rec.window = j.value("window", false);
        rec.steps = j.at("steps").get<uint64_t>();
        if (j.contains("prefs")) rec.prefs = j["prefs"].get<std::map<std::string, std::string>>();
        continue;
      }
      RecordedInput r = FromJson(j);
      // Equal steps are fine: several entries may come before one step and keep their file order.
      if (r.step < lastStep) throw std::runtime_error("entries out of step order");
      // An entry equal to the count is still accepted: with 100 steps, numbered from 0, entry 100
      // was fed after the last one ran.
      if (r.step > rec.steps) throw std::runtime_error("entry after the recorded end");
      lastStep = r.step;
      rec.entries.push_back(r);
    }
    if (lineNo == 0) throw std::runtime_error("the file is empty");
  } catch (const std::exception& e) {
    throw std::runtime_error("input recording " + file.string() + " line " + std::to_string(lineNo) +
                             ": " + e.what());
  }
  return rec;
}

}  // namespace eng
