#include "game/sushibar/sushibar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/characters/customers/chair_seat.h"
#include "game/characters/customers/path_controller.h"
#include "game/core/game_manager.h"
#include "game/core/play_stats.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat.h"
#include "game/sushibar/food_eater.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

namespace {

// Seconds after a chair joins a station before a waiting customer is called to it; the
// chair's own setup (and its opening animation) runs first.
constexpr float kNewChairCallDelay = 1.0f;

FoodEater* EaterAmong(const eng::GameObject* go) {
  if (!go) return nullptr;
  for (auto& c : go->components())
    if (c->IsAlive())
      if (auto* eater = dynamic_cast<FoodEater*>(c.get())) return eater;
  return nullptr;
}

}  // namespace

FoodEater* FindFoodEater(ChairSeat& chair) {
  // The seated customer first: whoever sits decides, over the chair's own rule.
  if (FoodEater* eater = EaterAmong(chair.m_customer.get())) return eater;
  if (auto* eater = dynamic_cast<FoodEater*>(&chair)) return eater;
  return EaterAmong(chair.gameObject());
}

void Sushibar::Read(eng::FieldReader& r) { r.Field("reverse", reverse); }

Stage* Sushibar::CurrentStage() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->CurrentStage.get() : nullptr;
}

void Sushibar::Initialize(int index) {
  m_no = index + 1;
  if (m_sushibarLv > 0) SetSushibarScale(true);
}

void Sushibar::SetLevel(int level) {
  if (level <= m_sushibarLv) return;
  m_sushibarLv = level;
  SetSushibarScale(false);
  if (Stage* stage = CurrentStage()) stage->RefreshSushibarLv();
}

void Sushibar::RegistChef(ChefSeat* chef) {
  if (!chef) return;
  for (auto& c : m_chefSeatList)
    if (c.get() == chef) return;
  m_chefSeatList.emplace_back(chef);
}

void Sushibar::RegistChair(ChairSeat* chair) {
  if (!chair || HasChair(chair)) return;
  ChairList.emplace_back(chair);
  // The chair keeps the station by a handle: a chair can outlive a station taken down first.
  eng::Ref<Sushibar> self(this);
  chair->Initialize([self](ChairSeat& c, Sushibar_FoodObject& food, bool fly) {
    if (Sushibar* bar = self.get()) bar->EatAction(&c, food, fly);
  });
  // Owned by the chair: a chair that goes with its stage never calls anybody.
  eng::Ref<ChairSeat> ref(chair);
  GameManager::instance()->Delay(chair->gameObject(), kNewChairCallDelay, [ref] {
    ChairSeat* c = ref.get();
    if (!c || c->HasCustomer()) return;
    if (Stage* stage = CurrentStage())
      if (PathController* path = stage->PathManager()) path->EnterSushibar(*c);
  });
}

bool Sushibar::HasChair(const ChairSeat* chair) const {
  return std::any_of(ChairList.begin(), ChairList.end(), [chair](auto& c) { return c.get() == chair; });
}

std::vector<ChefSeat*> Sushibar::GetBlankChef() const {
  std::vector<ChefSeat*> out;
  for (auto& c : m_chefSeatList)
    if (ChefSeat* s = c.get(); s && s->gameObject()->activeInHierarchy() && !s->HasWorker()) out.push_back(s);
  return out;
}

std::vector<ChairSeat*> Sushibar::GetBlankChair() const {
  std::vector<ChairSeat*> out;
  for (auto& c : ChairList)
    if (ChairSeat* s = c.get(); s && !s->HasCustomer()) out.push_back(s);
  return out;
}

void Sushibar::EatAction(ChairSeat* chair, Sushibar_FoodObject& food, bool fly) {
  if (!chair || food.SushiType() == PickupObjectType::None) return;
  FoodEater* eater = FindFoodEater(*chair);
  if (!eater) return;
  eater->TakeFood(food, fly, kDishFlyTime);
}

bool Sushibar::CookAction(PickupObjectType sushiType, Sushibar_FoodObject* food, glm::vec3 start) {
  if (!food || !IsDishFood(sushiType)) return false;
  // A full plate is refused rather than overwritten: its dish's items would be lost to the
  // pool and the saved list would count a dish that is no longer anywhere.
  if (!food->SetDish(sushiType, ShowDishOnCook())) return false;
  food->SetFly(start, kDishFlyTime);
  if (Stage* stage = CurrentStage()) stage->SetMenu(sushiType);
  AddFood(sushiType);
  return true;
}

void Sushibar::AddFood(PickupObjectType sushiType) { UserDataManager::instance()->AddFood(int32_t(sushiType)); }

void Sushibar::RemoveFood(PickupObjectType sushiType) {
  UserDataManager::instance()->RemoveFood(int32_t(sushiType));
}

void Sushibar::FoodEaten(PickupObjectType sushiType) {
  RemoveFood(sushiType);
  CountEaten(sushiType);
}

void Sushibar::CountEaten(PickupObjectType sushiType) {
  game::PlayStats& stats = game::Stats();
  ++stats.dishesEaten;
  ++stats.eatenByKind[int32_t(sushiType)];
}

}  // namespace game
