#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {
namespace {
void Erase(std::vector<Collider*>& v, Collider* c) {
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
bool Contains(const std::vector<Collider*>& v, const Collider* c) {
  return std::find(v.begin(), v.end(), c) != v.end();
}
// Every live component of the object hears about the contact, like in the editor's engine.
template <class F>
void Notify(Collider* self, F&& f) {
  GameObject* go = self->gameObject();
  if (!go || !go->IsAlive()) return;
  auto comps = go->components();  // copy: a callback may add components
  for (auto& c : comps)
    if (c->IsAlive()) f(*c);
}
}  // namespace

void Physics::Add(Collider* c) {
  if (!Contains(m_colliders, c)) m_colliders.push_back(c);
}

void Physics::Remove(Collider* c) { Erase(m_colliders, c); }

std::vector<Collider*> Physics::Solids() const {
  std::vector<Collider*> out;
  for (Collider* c : m_colliders)
    if (!c->isTrigger && !c->IsCharacter()) out.push_back(c);
  return out;
}

void Physics::Forget(Component* comp) {
  auto* c = dynamic_cast<Collider*>(comp);
  if (!c) return;
  Remove(c);
  // Copy: exit callbacks may change contacts.
  auto contacts = m_contacts;
  for (auto& [t, ch] : contacts) {
    if (t != c && ch != c) continue;
    m_contacts.erase(std::remove(m_contacts.begin(), m_contacts.end(), std::make_pair(t, ch)),
                     m_contacts.end());
    if (t == c) Notify(ch, [trigger = t](Component& x) { x.OnTriggerExit(*trigger); });
    else Notify(t, [character = ch](Component& x) { x.OnTriggerExit(*character); });
  }
}

bool Physics::InContact(const Collider* trigger, const Collider* character) const {
  for (auto& [t, c] : m_contacts)
    if (t == trigger && c == character) return true;
  return false;
}

void Physics::Exit(Collider* trigger, Collider* character) {
  Notify(trigger, [&](Component& x) { x.OnTriggerExit(*character); });
  Notify(character, [&](Component& x) { x.OnTriggerExit(*trigger); });
}

void Physics::Enter(Collider* trigger, Collider* character) {
  Notify(trigger, [&](Component& x) { x.OnTriggerEnter(*character); });
  Notify(character, [&](Component& x) { x.OnTriggerEnter(*trigger); });
}

void Physics::Step() {
  // Work out every change first, then deliver, so callbacks that move or disable things
  // can't make this frame's report depend on delivery order.
  std::vector<std::pair<Collider*, Collider*>> exits, enters, now;
  std::vector<Collider*> triggers, characters;
  for (Collider* c : m_colliders) {
    if (!c->isActiveAndEnabled()) continue;  // destroyed this frame, not yet torn down
    if (c->isTrigger) triggers.push_back(c);
    else if (c->IsCharacter()) characters.push_back(c);
  }
  std::vector<Collider::WorldShape> charShapes;
  charShapes.reserve(characters.size());
  for (Collider* ch : characters) charShapes.push_back(ch->World());
  for (Collider* t : triggers) {
    Collider::WorldShape ts = t->World();
    for (size_t i = 0; i < characters.size(); ++i) {
      Collider* ch = characters[i];
      if (ch->gameObject() == t->gameObject()) continue;
      if (Overlaps(ts, charShapes[i])) now.emplace_back(t, ch);
    }
  }
  for (auto& p : m_contacts)
    if (std::find(now.begin(), now.end(), p) == now.end()) exits.push_back(p);
  for (auto& p : now)
    if (std::find(m_contacts.begin(), m_contacts.end(), p) == m_contacts.end()) enters.push_back(p);
  m_contacts = now;
  for (auto& [t, ch] : exits) Exit(t, ch);
  for (auto& [t, ch] : enters)
    if (t->IsAlive() && ch->IsAlive() && InContact(t, ch)) Enter(t, ch);
}

}  // namespace eng
