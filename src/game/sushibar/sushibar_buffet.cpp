/*
 * Lays out a buffet counter from its level and ties chefs to the two buffet stations. Registering
 * a chef lists it in the Sushibar base, then JoinBuffetLine gives the seat a callback that ends in
 * the station's virtual CookAction and enters a buffet chef in the stage's PathController_Buffet.
 */
#include "game/sushibar/sushibar_buffet.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/path_controller_buffet.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_manager.h"

namespace game {

void Sushibar_Buffet::Read(eng::FieldReader& r) {
  Sushibar::Read(r);
  r.Ref("m_leftBar", m_leftBar);
  r.Ref("m_centerBar", m_centerBar);
  r.Ref("m_rightBar", m_rightBar);
}

// The centre piece shifts 2 units per level and the end bar 4, while the bar on the other side
// stays where it was placed. At level 2 the centre is scaled to 4 at x 2.5 with the right bar at
// 6.5; reversed, the centre is at -1.5 and the left bar at -5.5.
void Sushibar_Buffet::SetSushibarScale(bool init) {
  const float lv = float(m_sushibarLv);
  if (eng::GameObject* center = m_centerBar.get()) {
    center->transform().SetLocalScale(glm::vec3(2 * lv, 1, 1.2f));
    center->transform().SetLocalPosition(reverse ? glm::vec3(2.5f - 2 * lv, 0, 0) : glm::vec3(2 * lv - 1.5f, 0, 0));
  }
  if (!reverse) {
    if (eng::GameObject* right = m_rightBar.get()) right->transform().SetLocalPosition(glm::vec3(4 * lv - 1.5f, 0, 0));
  } else if (eng::GameObject* left = m_leftBar.get()) {
    left->transform().SetLocalPosition(glm::vec3(2.5f - 4 * lv, 0, 0));
  }
  // A rebuild at load ends here, so dust rises only for a level gained through SetLevel.
  if (init) return;
  for (int i = 0; i < m_sushibarLv; i += 2) {
    Effect* dust = EffectManager::instance()->GenerateEffect(EffectType::BuildDust);
    if (!dust) return;
    dust->transform().SetPosition(transform().position() + transform().right() * (4.0f * float(i)));
    dust->transform().SetLocalScale(glm::vec3(1.5f));
    dust->Initialize();
  }
}

void JoinBuffetLine(Sushibar& station, ChefSeat* chef) {
  if (!chef) return;
  // The callback holds a handle, not the reference: once the station is gone a cook attempt
  // returns false instead of reaching a dead object.
  eng::Ref<Sushibar> self(&station);
  chef->Setting([self](PickupObjectType sushiType, Sushibar_FoodObject* food, glm::vec3 start) {
    Sushibar* bar = self.get();
    return bar && bar->CookAction(sushiType, food, start);
  });
  // A plain chef seat, or a stage without a buffet path controller, ends with a null path; the
  // cook callback set above still stands.
  auto* buffetChef = dynamic_cast<ChefSeat_Buffet*>(chef);
  GameManager* gm = GameManager::existing();
  Stage* stage = buffetChef && gm ? gm->CurrentStage.get() : nullptr;
  auto* path = stage ? dynamic_cast<PathController_Buffet*>(stage->PathManager()) : nullptr;
  if (path) path->RegistChefSeat(buffetChef);
}

void Sushibar_Buffet::RegistChef(ChefSeat* chef) {
  Sushibar::RegistChef(chef);
  JoinBuffetLine(*this, chef);
}

}  // namespace game

namespace game {

void Sushibar_TableTunaBuffet::RegistChef(ChefSeat* chef) {
  Sushibar::RegistChef(chef);
  JoinBuffetLine(*this, chef);
}

bool Sushibar_TableTunaBuffet::CookAction(PickupObjectType sushiType, Sushibar_FoodObject* food, glm::vec3 start) {
  // The counter pile's plate, not a chair's: the station base lays the dish out unshown.
  return Sushibar::CookAction(sushiType, food, start);
}

}  // namespace game
