#pragma once
// Trigger contacts, reported once per frame in a fixed order: for each trigger in the order
// it was enabled, for each character in the order it was enabled, exits before enters.
// Once there are many characters, they are sorted into a grid on the ground plane each step,
// so a trigger is tested only against the characters near it; the order of the report is
// unchanged by that.
// A pair whose other side is disabled or destroyed while inside gets its exit on the next
// step (or at once, on destruction), so piles never keep a character that left the world.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class Physics {
 public:
  void Add(Collider* c);
  void Remove(Collider* c);
  // Called when a component is torn down: ends its contacts at once.
  void Forget(Component* c);
  void Step();

  // With fewer characters than this, a volume looks at every character's bounds directly,
  // which is cheaper than sorting them into the grid; the report is the same either way.
  size_t gridFromCharacters = 32;

  // Enabled solid (non-trigger, non-character) volumes, in enable order.
  std::vector<Collider*> Solids() const;
  bool InContact(const Collider* trigger, const Collider* character) const;
  // What the last step tested: enabled trigger volumes and characters.
  size_t TriggerCount() const { return m_triggers.size(); }
  size_t CharacterCount() const { return m_characters.size(); }

 private:
  void Exit(Collider* trigger, Collider* character);
  void Enter(Collider* trigger, Collider* character);

  // Every enabled collider in enable order; sorted into triggers, characters and solids when
  // used, because a collider's flags may be set after it was enabled.
  std::vector<Collider*> m_colliders;
  std::vector<std::pair<Collider*, Collider*>> m_contacts;  // (trigger, character)

  // Per-step scratch, kept to spare the allocations.
  struct CellEntry {
    int64_t cell;
    int character;
    bool operator<(const CellEntry& o) const {
      return cell != o.cell ? cell < o.cell : character < o.character;
    }
  };
  std::vector<Collider*> m_triggers, m_characters;
  std::vector<Bounds> m_characterBounds;
  std::vector<CellEntry> m_cells;
  std::vector<int> m_unbinned;  // characters too large for the grid, tested by every trigger
  std::vector<int> m_candidates;
  std::vector<std::pair<Collider*, Collider*>> m_now;  // this step's contacts, then the last
};

}  // namespace eng
