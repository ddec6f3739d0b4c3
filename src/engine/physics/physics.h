#pragma once
// Trigger contacts, reported once per frame in a fixed order: for each trigger in the order
// it was enabled, for each character in the order it was enabled, exits before enters.
// A pair whose other side is disabled or destroyed while inside gets its exit on the next
// step (or at once, on destruction), so piles never keep a character that left the world.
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

  // Enabled solid (non-trigger, non-character) volumes, in enable order.
  std::vector<Collider*> Solids() const;
  bool InContact(const Collider* trigger, const Collider* character) const;

 private:
  void Exit(Collider* trigger, Collider* character);
  void Enter(Collider* trigger, Collider* character);

  // Every enabled collider in enable order; sorted into triggers, characters and solids when
  // used, because a collider's flags may be set after it was enabled.
  std::vector<Collider*> m_colliders;
  std::vector<std::pair<Collider*, Collider*>> m_contacts;  // (trigger, character)
};

}  // namespace eng
