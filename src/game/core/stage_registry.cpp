/*
 * Splits target names such as "ChairSeat_2_3" into a kind word and its numbers, turns a found
 * component into its transform, and holds the one process-wide table of target words. Bad names
 * and vanished objects are reported by exceptions, which the resolvers let through to their
 * caller.
 */
#include "game/core/stage_registry.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

TargetName::TargetName(const std::string& text) {
  if (text.empty()) throw std::invalid_argument("no target name");
  size_t start = 0;
  while (true) {
    size_t us = text.find('_', start);
    m_parts.push_back(text.substr(start, us == std::string::npos ? std::string::npos : us - start));
    if (us == std::string::npos) break;
    start = us + 1;
  }
  if (m_parts.size() < 2) throw std::invalid_argument("a target name is a kind and a number joined by \"_\"");
}

int TargetName::Number(size_t i) const {
  if (i >= m_parts.size()) throw std::out_of_range("the target name lacks its number " + std::to_string(i));
  const std::string& s = m_parts[i];
  size_t used = 0;
  int n = 0;
  try {
    n = std::stoi(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoi stops at the first character it cannot use, so "2x" gives used 1 against a size of 2 and
  // is refused.
  if (s.empty() || used != s.size()) throw std::invalid_argument("\"" + s + "\" is not a number");
  return n;
}

eng::Transform* TargetTransform(const eng::Component* found) {
  if (!found) throw std::out_of_range("the target object is gone");
  return &found->gameObject()->transform();
}

StageTargets& StageTargets::Shared() {
  static StageTargets targets;
  return targets;
}

}  // namespace game
