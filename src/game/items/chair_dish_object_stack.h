#pragma once
// The dirty plates beside a chair: a giving pile whose count is saved per chair. When full
// it shows a thought bubble ("DishStack") over itself until the first plate is picked up.
#include <string>

#include "game/items/object_stack.h"
#include "game/ui/indicators/think_bubble.h"

namespace game {

class ChairDishObjectStack : public ObjectStack {
 public:
  void Read(eng::FieldReader& reader) override;
  // Rebuilds the pile from the chair's saved count.
  void Initialize() override;
  void Initialize(int32_t chairNo);
  // True at or above ChairDishMaxCount, and then the bubble shows (once).
  bool Max() override;
  int32_t RemainCount() override;
  // Adds as a plain pile and saves the chair's count.
  void AddStack(PickupObject* item, bool direct) override;
  void Pickup(PickupObject* item, StackHolder& worker) override;
  bool FitsServingType(PickupObjectType servingType) const override;

  bool ThinkShown() const { return m_think.Wanted(); }
  int32_t ChairNo() const { return m_chairNo; }

  // The number of the chair this pile belongs to; it keys the saved count.
  int32_t m_chairNo = 0;
  float m_audioStartTime = 0;
  std::string m_audio;

 private:
  void SaveCount();
  // The HUD's bubble over the pile.
  ThinkBubble m_think;
};

}  // namespace game
