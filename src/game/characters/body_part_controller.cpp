/*
 * Resolves a body part to the transform of the object listed at its index.
 */
#include "game/characters/body_part_controller.h"

#include "engine/templates/field_reader.h"

namespace game {

void BodyPartController::Read(eng::FieldReader& r) { r.RefList("m_bodyParts", m_bodyParts); }

eng::Transform* BodyPartController::GetBodyPart(BodyPart bodyPart) const {
  const int i = int(bodyPart);
  // A list shorter than the index gives null, as does an entry without an object.
  if (i < 0 || size_t(i) >= m_bodyParts.size()) return nullptr;
  eng::GameObject* go = m_bodyParts[size_t(i)].get();
  return go ? &go->transform() : nullptr;
}

}  // namespace game
