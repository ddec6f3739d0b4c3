#pragma once
// The portal inside a stage that leads to the stage-selection popup.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class TweenPosition;

class Travel : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void GoAnotherStage(int32_t no);

  eng::Ref<TweenPosition> m_tweenPosition;
  eng::Ref<eng::GameObject> m_spriteRenderer;
};

}  // namespace game
