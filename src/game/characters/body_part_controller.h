#pragma once
// The places on a character's figure that hold things: the wrists (tools) and the head
// (where collected money flies).
//
// JSON: { "type": "BodyPartController", "m_bodyParts": ["Model/LeftArm/Wrist", "Model/RightArm/Wrist", "Model/Head"] }
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/characters/character_state.h"

namespace game {

class BodyPartController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  // m_bodyParts[bodyPart]; null for None or a part the figure lacks.
  eng::Transform* GetBodyPart(BodyPart bodyPart) const;

  // Indexed by BodyPart: 0 left wrist, 1 right wrist, 2 head.
  std::vector<eng::Ref<eng::GameObject>> m_bodyParts;
};

}  // namespace game
