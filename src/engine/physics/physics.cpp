#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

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

namespace {
// Wide enough that a character spans one or two cells, small enough that a pile sees few.
constexpr float kCellSize = 2.0f;
// A volume spanning more cells than this is tested against every character instead.
constexpr int kMaxCells = 64;

struct CellRange {
  int x0, z0, x1, z1;
  long long Count() const { return (long long)(x1 - x0 + 1) * (z1 - z0 + 1); }
};
CellRange CellsOf(const Bounds& b) {
  auto cell = [](float v) {
    return int(std::clamp(std::floor(v / kCellSize), -1.0e6f, 1.0e6f));
  };
  return CellRange{cell(b.min.x), cell(b.min.z), cell(b.max.x), cell(b.max.z)};
}
int64_t CellKey(int x, int z) { return (int64_t(x) << 32) ^ int64_t(uint32_t(z)); }

using Pair = std::pair<Collider*, Collider*>;
// Pairs of `from` missing from `other`, in the order of `from`.
void Missing(const std::vector<Pair>& from, const std::vector<Pair>& other, std::vector<Pair>& out) {
  std::vector<Pair> sorted = other;
  std::sort(sorted.begin(), sorted.end());
  for (const Pair& p : from)
    if (!std::binary_search(sorted.begin(), sorted.end(), p)) out.push_back(p);
}
}  // namespace

void Physics::Step() {
  // Work out every change first, then deliver, so callbacks that move or disable things
  // can't make this frame's report depend on delivery order.
  m_triggers.clear();
  m_characters.clear();
  for (Collider* c : m_colliders) {
    if (!c->isActiveAndEnabled()) continue;  // destroyed this frame, not yet torn down
    if (c->isTrigger) m_triggers.push_back(c);
    else if (c->IsCharacter()) m_characters.push_back(c);
  }
  m_characterBounds.clear();
  m_cells.clear();
  m_unbinned.clear();
  const bool grid = m_characters.size() >= gridFromCharacters;
  for (size_t i = 0; i < m_characters.size(); ++i) {
    const Bounds& b = m_characters[i]->WorldBounds();
    m_characterBounds.push_back(b);
    if (!grid) continue;
    CellRange r = CellsOf(b);
    if (r.Count() > kMaxCells) {
      m_unbinned.push_back(int(i));
      continue;
    }
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) m_cells.push_back(CellEntry{CellKey(x, z), int(i)});
  }
  std::sort(m_cells.begin(), m_cells.end());

  std::vector<Pair>& now = m_now;
  now.clear();
  for (Collider* t : m_triggers) {
    const Collider::WorldShape& ts = t->World();
    const Bounds& tb = t->WorldBounds();
    m_candidates.clear();
    // A character whose bounds meet the volume's shares a cell with it, so the grid only
    // leaves out characters the bounds test below would.
    const CellRange r = grid ? CellsOf(tb) : CellRange{0, 0, 0, 0};
    if (!grid || r.Count() > kMaxCells) {
      for (size_t i = 0; i < m_characters.size(); ++i) m_candidates.push_back(int(i));
    } else {
      for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
          const int64_t key = CellKey(x, z);
          auto it = std::lower_bound(m_cells.begin(), m_cells.end(), CellEntry{key, -1});
          for (; it != m_cells.end() && it->cell == key; ++it) m_candidates.push_back(it->character);
        }
      m_candidates.insert(m_candidates.end(), m_unbinned.begin(), m_unbinned.end());
      // Characters in enable order, each once, as if every one had been tested.
      std::sort(m_candidates.begin(), m_candidates.end());
      m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
    }
    // The bounds first: they sit side by side, while a character's object is a pointer away.
    for (int i : m_candidates) {
      if (!tb.Overlaps(m_characterBounds[size_t(i)])) continue;
      Collider* ch = m_characters[size_t(i)];
      if (ch->gameObject() == t->gameObject()) continue;
      if (Overlaps(ts, ch->World())) now.emplace_back(t, ch);
    }
  }
  std::vector<Pair> exits, enters;
  // Most steps change no contact at all; the sorted comparison is for the steps that do.
  if (now != m_contacts) {
    Missing(m_contacts, now, exits);
    Missing(now, m_contacts, enters);
  }
  std::swap(m_contacts, m_now);
  for (auto& [t, ch] : exits) Exit(t, ch);
  for (auto& [t, ch] : enters)
    if (t->IsAlive() && ch->IsAlive() && InContact(t, ch)) Enter(t, ch);
}

}  // namespace eng
