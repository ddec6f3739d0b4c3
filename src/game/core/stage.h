#pragma once
// The registry of one restaurant: every station, seat and zone placed in its template.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class PlayerController;
class Travel;

class Stage : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  // Wires up everything placed in the stage, in a fixed order.
  void Initialize();
  // Lets go of everything before the stage is destroyed.
  void Clear();

  // The player's character, or null.
  eng::Transform* PlayerTransform() const;

  bool m_buffet = false;
  bool Buffet() const { return m_buffet; }
  eng::Ref<eng::GameObject> player;
  eng::Ref<Travel> travel;
};
