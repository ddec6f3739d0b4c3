#include "game/sushibar/sushibar_conveyor.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/stage.h"
#include "game/sushibar/sushibar_conveyor_belt.h"
#include "game/sushibar/sushibar_food_object.h"
#include "game/ui/effects/effect.h"

namespace game {

void Sushibar_Conveyor::Read(eng::FieldReader& r) {
  Sushibar::Read(r);
  r.Ref("m_leftBar", m_leftBar);
  r.Ref("m_centerBar", m_centerBar);
  r.Ref("m_rightBar", m_rightBar);
  r.Ref("m_sushibarRail", m_sushibarRail);
}

void Sushibar_Conveyor::Initialize(int index) {
  // The belt's first bend is fixed before the base lays the belt out for the saved level.
  if (Sushibar_ConveyorBelt* rail = m_sushibarRail.get()) rail->Initialize();
  Sushibar::Initialize(index);
}

void Sushibar_Conveyor::SetSushibarScale(bool init) {
  if (m_sushibarLv <= 0) return;
  const float l2 = 2.0f * float(m_sushibarLv);
  if (eng::GameObject* center = m_centerBar.get()) {
    center->transform().SetLocalPosition(glm::vec3(2.0f - l2, kBarPieceHeight, 0));
    center->transform().SetLocalScale(glm::vec3(l2, 1, 1));
  }
  if (eng::GameObject* right = m_rightBar.get())
    right->transform().SetLocalPosition(glm::vec3((1.0f - l2) * 2.0f, kBarPieceHeight, 0));
  // A segment the player just paid for goes up in dust along the whole bar.
  if (!init) {
    const glm::vec3 at = transform().position();
    const glm::vec3 right = transform().right();
    for (int i = 0; float(i) < l2 - 1.0f; i += 2)
      if (Effect* dust = EffectManager::instance()->GenerateEffect(EffectType::BuildDust)) {
        dust->transform().SetPosition(at - right * (2.0f * float(i)));
        dust->transform().SetLocalScale(glm::vec3(1.5f));
        dust->Initialize();
      }
  }
  if (Sushibar_ConveyorBelt* rail = m_sushibarRail.get()) rail->SetRail(int(l2) - 1);
}

void Sushibar_Conveyor::Load_SetFood(std::vector<int32_t>& sushiTypeList) {
  Sushibar_ConveyorBelt* rail = m_sushibarRail.get();
  if (!rail) return;
  std::vector<Sushibar_FoodObject*> blank = rail->GetRandomConveyorObjectList();
  Stage* stage = CurrentStage();
  while (!sushiTypeList.empty() && !blank.empty()) {
    const PickupObjectType kind = PickupObjectType(sushiTypeList.front());
    sushiTypeList.erase(sushiTypeList.begin());
    // A saved entry that names no dish (a damaged record) would put an empty plate on the
    // eaters' layer; it is skipped instead.
    if (!IsDishFood(kind)) {
      eng::log::Error("Saved rail food is not a dish : " + std::to_string(int32_t(kind)));
      continue;
    }
    const size_t pick = size_t(scene().random().Range(0, int(blank.size())));
    Sushibar_FoodObject* plate = blank[pick];
    blank.erase(blank.begin() + std::ptrdiff_t(pick));
    plate->SetDish(kind, true);
    if (stage) stage->SetMenu(kind);
  }
}

}  // namespace game
