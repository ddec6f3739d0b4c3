/*
 * Reads the ingredient piles' fields and adapts giving and stacking to two kinds of pile. The fish
 * pile passes a pickup to ObjectStack and then mirrors the change in the saved count of its seat.
 * The scattered pile inherits that and replaces only AddStack, growing its slots at random ground
 * points.
 */
#include "game/stations/fish_object_stack.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_env.h"
#include "game/save/user_data_manager.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/station_fields.h"

namespace game {

void IngredientsObjectStack::Read(eng::FieldReader& r) {
  ObjectStack::Read(r);
  stations::ReadPickupType(r, "m_ingredientsType", m_ingredientsType);
}

void FishObjectStack::Read(eng::FieldReader& r) {
  IngredientsObjectStack::Read(r);
  r.Ref("m_parentSeat", m_parentSeat);
}

void FishObjectStack::Pickup(PickupObject* item, StackHolder& worker) {
  const int32_t before = StackCount();
  ObjectStack::Pickup(item, worker);
  // An unchanged count means nothing was handed over, so the saved count must stay as it is.
  if (StackCount() == before) return;
  if (FishingSeat* seat = m_parentSeat.get()) UserDataManager::instance()->RemoveFishingObject(seat->No());
}

void AdsObjectStack::Read(eng::FieldReader& r) {
  FishObjectStack::Read(r);
  r.Field("radius", radius);
  r.Field("copy", copy);
}

void AdsObjectStack::AddStack(PickupObject* item, bool direct) {
  if (!item) return;
  Append(item);
  const int32_t n = StackCount();
  // The item is already counted in n, so a slot is made only when the pile outgrows its slots:
  // with 2 slots, a third item makes one, while a second reuses what is there.
  if (SlotCount() < n) {
    eng::Transform& base = StackBase();
    eng::GameObject* node = nullptr;
    if (!copy.empty() && game::HasEnv() && game::Env().templates) {
      try {
        node = game::Env().templates->Instantiate(scene(), copy, &base);
      } catch (const std::exception& e) {
        eng::log::Error("AdsObjectStack slot " + copy + ": " + e.what());
      }
    }
    eng::Transform& slot = node ? node->transform() : MakeSlotNode(base);
    slot.SetLocalScale(glm::vec3(1.0f));
    eng::Random& random = scene().random();
    // Uniform over the disc: the square root keeps the middle from crowding.
    const float angle = random.Range(0.0f, 6.2831853f);
    // A random value of 0.25 gives half the radius, which encloses a quarter of the area.
    const float dist = radius * std::sqrt(random.Value());
    slot.SetPosition(base.position() + glm::vec3(std::cos(angle) * dist, 0, std::sin(angle) * dist));
    slot.SetLocalEulerAngles(glm::vec3(random.Range(0.0f, 360.0f), 0, 0));
    transformList.emplace_back(slot.gameObject());
  }
  if (eng::Transform* slot = SlotAt(n - 1)) Place(*item, *slot, direct);
}

}  // namespace game
