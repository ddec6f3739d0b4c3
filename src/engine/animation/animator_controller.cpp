/*
 * Turns the JSON of an animator's parameters and states into definitions, refusing bad input with
 * std::invalid_argument and a path to the spot. The two Parse functions check each entry by itself
 * and leave links between states as names. ResolveAnimatorController must run afterwards to turn
 * those names into indexes, since a state may point to one listed later. The Find functions are
 * the lookups used by it and by the animator.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

using nlohmann::json;

// Marked noreturn so that callers such as Get may end in it without returning a value.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw std::invalid_argument(where.empty() ? what : where + ": " + what);
}

void CheckKeys(const json& j, const std::string& where, std::initializer_list<const char*> known) {
  if (!j.is_object()) Bad(where, "expected an object");
  for (auto& [k, v] : j.items()) {
    // Keys starting with "//" pass as notes in the JSON; other unlisted keys are refused, so a
    // misspelled field is not silently ignored.
    if (k.rfind("//", 0) == 0) continue;
    // The init-capture copies nothing but gives the lambda an ordinary reference, as C++17 lambdas
    // cannot capture a structured binding directly.
    if (std::find_if(known.begin(), known.end(), [&key = k](const char* n) { return key == n; }) == known.end())
      Bad(where, "unknown key \"" + k + "\"");
  }
}

// The fallback covers only a missing key. A value of the wrong type, null included for numbers and
// strings, is reported with its path.
template <class T>
T Get(const json& j, const char* key, T fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const std::exception& e) {
    Bad(where + "/" + key, e.what());
  }
}

float FiniteNonNegative(const json& j, const char* key, float fallback, const std::string& where) {
  float v = Get<float>(j, key, fallback, where);
  if (!std::isfinite(v) || v < 0) Bad(where + "/" + key, fmt::format("{} must be a number of at least 0", key));
  return v;
}

AnimationClipDef ParseClip(const json& j, const std::string& where) {
  CheckKeys(j, where, {"length", "loop", "events"});
  AnimationClipDef clip;
  // Read before the events, whose times are checked against it.
  clip.length = FiniteNonNegative(j, "length", clip.length, where);
  clip.loop = Get<bool>(j, "loop", clip.loop, where);
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) Bad(where + "/events", "expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      const std::string at = fmt::format("{}/events/{}", where, i);
      CheckKeys(e, at, {"time", "name"});
      AnimationClipEvent ev;
      ev.time = FiniteNonNegative(e, "time", 0, at);
      ev.name = Get<std::string>(e, "name", "", at);
      if (ev.name.empty()) Bad(at, "an event needs a name");
      // A time equal to the length is allowed; the animator fires such events when the clip
      // reaches its end.
      if (ev.time > clip.length)
        Bad(at, fmt::format("time {} lies beyond the clip's length {}", ev.time, clip.length));
      clip.events.push_back(std::move(ev));
    }
  }
  // The animator walks events in list order and relies on them being sorted by time. A stable sort
  // keeps the authored order of events that share a time.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
  return clip;
}

}  // namespace

const AnimatorStateDef* AnimatorControllerDef::FindState(int32_t key) const {
  int i = FindStateIndex(key);
  return i < 0 ? nullptr : &states[size_t(i)];
}

int AnimatorControllerDef::FindStateIndex(int32_t key) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].keyed && states[i].key == key) return int(i);
  return -1;
}

// Returns the first match, which is the only one once ResolveAnimatorController has accepted the
// names.
int AnimatorControllerDef::FindStateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

// Fills the indexes in place and may throw with some already written, so callers should pass a
// copy they can discard.
void ResolveAnimatorController(AnimatorControllerDef& c) {
  std::set<std::string> names;
  // Duplicates are refused before any link is looked up, because a link to a shared name would
  // quietly take the first state.
  for (size_t i = 0; i < c.states.size(); ++i)
    if (!names.insert(c.states[i].name).second)
      Bad(std::to_string(i), "state name \"" + c.states[i].name + "\" is used twice");
  for (size_t i = 0; i < c.states.size(); ++i) {
    AnimatorStateDef& s = c.states[i];
    auto find = [&](const std::string& name, const std::string& where) {
      int k = c.FindStateIndex(name);
      if (k < 0) Bad(fmt::format("{}/{}", i, where), "no state is named \"" + name + "\"");
      return k;
    };
    s.nextIndex = s.next.empty() ? -1 : find(s.next, "next");
    // A looping clip of zero length may have a "next", since the animator passes it at once like a
    // clip that plays once.
    if (!s.next.empty() && s.clip.loop && s.clip.length > 0)
      Bad(fmt::format("{}/next", i), "a looping clip never ends, so \"next\" would never be taken");
    for (size_t t = 0; t < s.transitions.size(); ++t) {
      AnimatorTransitionDef& tr = s.transitions[t];
      tr.toIndex = find(tr.to, fmt::format("transitions/{}/to", t));
      if (tr.trigger.empty()) Bad(fmt::format("{}/transitions/{}", i, t), "a transition needs a trigger");
    }
  }
}

std::string_view ToString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

std::vector<AnimatorParameterDef> ParseAnimatorParameters(const json& j) {
  if (!j.is_array()) Bad("", "expected an array of parameters");
  std::vector<AnimatorParameterDef> out;
  std::set<std::string> names;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = std::to_string(i);
    CheckKeys(j[i], at, {"name", "type", "default"});
    AnimatorParameterDef p;
    p.name = Get<std::string>(j[i], "name", "", at);
    if (p.name.empty()) Bad(at, "a parameter needs a name");
    if (!names.insert(p.name).second) Bad(at, "parameter \"" + p.name + "\" is listed twice");
    // A parameter without a type is a Float.
    const std::string type = Get<std::string>(j[i], "type", "Float", at);
    if (type == "Float") p.type = AnimatorParameterType::Float;
    else if (type == "Int") p.type = AnimatorParameterType::Int;
    else if (type == "Bool") p.type = AnimatorParameterType::Bool;
    else if (type == "Trigger") p.type = AnimatorParameterType::Trigger;
    else Bad(at + "/type", "unknown parameter type \"" + type + "\" (Float, Int, Bool or Trigger)");
    if (auto it = j[i].find("default"); it != j[i].end()) {
      // Triggers start unset whenever the animator resets its parameters, so a default would have
      // no effect.
      if (p.type == AnimatorParameterType::Trigger) Bad(at + "/default", "a trigger has no default");
      // Defaults are held as floats whatever the type: true becomes 1, and an Int default of 2.6
      // is rounded to 3 below.
      if (it->is_boolean()) p.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
      else if (it->is_number()) p.defaultValue = it->get<float>();
      else Bad(at + "/default", "expected a number or true/false");
      if (p.type == AnimatorParameterType::Int) p.defaultValue = std::round(p.defaultValue);
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<AnimatorStateDef> ParseAnimatorStates(const json& j) {
  if (!j.is_array()) Bad("", "expected an array of states");
  std::vector<AnimatorStateDef> out;
  std::set<int32_t> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string at = std::to_string(i);
    CheckKeys(j[i], at, {"state", "name", "speed", "speedParameter", "clip", "next", "transitions"});
    AnimatorStateDef s;
    // Remembered separately because key 0 is a valid key and also the value an unkeyed state gets.
    s.keyed = j[i].contains("state");
    if (!s.keyed && !j[i].contains("name")) Bad(at, "a state needs a \"state\" key number or a \"name\"");
    s.key = Get<int32_t>(j[i], "state", 0, at);
    // Only keyed states must differ here; clashing names are left to ResolveAnimatorController.
    if (s.keyed && !keys.insert(s.key).second) Bad(at + "/state", fmt::format("state {} is listed twice", s.key));
    // A state keyed 3 without a name is called "3", so "next" and "to" can reach it by that text.
    // Another state named "3" would then clash with it.
    s.name = Get<std::string>(j[i], "name", std::to_string(s.key), at);
    s.next = Get<std::string>(j[i], "next", "", at);
    if (auto it = j[i].find("transitions"); it != j[i].end()) {
      if (!it->is_array()) Bad(at + "/transitions", "expected an array");
      for (size_t t = 0; t < it->size(); ++t) {
        const std::string tat = fmt::format("{}/transitions/{}", at, t);
        CheckKeys((*it)[t], tat, {"trigger", "to"});
        // Empty strings are let through at this point; resolving rejects an empty trigger and a
        // target that names no state.
        s.transitions.push_back({Get<std::string>((*it)[t], "trigger", "", tat), Get<std::string>((*it)[t], "to", "", tat)});
      }
    }
    s.speed = FiniteNonNegative(j[i], "speed", 1, at);
    s.speedParameter = Get<std::string>(j[i], "speedParameter", "", at);
    // Without a "clip" the state keeps the default-constructed one.
    if (auto it = j[i].find("clip"); it != j[i].end()) s.clip = ParseClip(*it, at + "/clip");
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace eng
