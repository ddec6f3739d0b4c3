/*
 * Fills a plate with pooled items, flies them in on a carrier and empties it again. m_sushiType
 * alone decides whether the plate is occupied, and the layer is derived from it, so SyncLayer runs
 * after each change. SetDish takes the items from PickupObjectManager and lists the dish item
 * ahead of the food; they leave through ReturnItems, back to the pool, or through SetEat, into the
 * caller's hands. A flight moves the carrier, not the listed items one by one.
 */
#include "game/sushibar/sushibar_food_object.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/data/data_manager.h"
#include "game/items/pickup_object_manager.h"

namespace game {

namespace {

constexpr int kDishParent = 0;
constexpr int kPairParents[2] = {1, 2};
constexpr int kSingleParent = 3;
// The one dish that is laid diagonally on its plate.
constexpr float kSushi07Turn = 45.0f;

void PlaceUnder(PickupObject& item, eng::GameObject* parent) {
  eng::Transform& t = item.transform();
  t.SetParent(&parent->transform(), false);
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace

void Sushibar_FoodObject::Read(eng::FieldReader& r) {
  r.Ref("m_rotateObject", m_rotateObject);
  r.Ref("m_moveObject", m_moveObject);
  if (r.RefList("m_sushiParents", m_sushiParents) && m_sushiParents.size() != 4)
    r.Fail("m_sushiParents", "expected 4 paths: the dish, two pieces of a pair, one single piece");
}

// Falls back to the plate's own object in the end, so PlaceUnder can use the parent without a null
// check. An index past the end and a dead handle take the same path.
eng::GameObject* Sushibar_FoodObject::SushiParent(size_t i) const {
  if (i < m_sushiParents.size())
    if (eng::GameObject* go = m_sushiParents[i].get()) return go;
  if (PickupObject* carrier = m_moveObject.get()) return carrier->gameObject();
  return gameObject();
}

void Sushibar_FoodObject::Initialize() {
  ReturnItems();
  m_sushiType = game::PickupObjectType::None;
  SyncLayer();
}

// Leaves m_sushiType as it is, so the caller resets it and then syncs the layer, as Initialize
// does. With no pool in existence the handles are just dropped.
void Sushibar_FoodObject::ReturnItems() {
  PickupObjectManager* pool = PickupObjectManager::existing();
  for (auto& r : m_pickupObjects)
    if (PickupObject* item = r.get(); item && pool) pool->ReturnPickupObject(item, true);
  m_pickupObjects.clear();
}

// The belt tests the layer on each sensor pass, so a plate filled while inside the box of a sensor
// that lists only "RailObject" is reported as entering without having crossed the edge.
void Sushibar_FoodObject::SyncLayer() {
  gameObject()->layer = HasDish() ? kRailObjectLayer : kRailObjectBlankLayer;
}

void Sushibar_FoodObject::ShowDish(bool show) {
  if (m_pickupObjects.empty()) return;
  if (PickupObject* dish = m_pickupObjects.front().get()) dish->gameObject()->SetActive(show);
}

bool Sushibar_FoodObject::SetDish(game::PickupObjectType sushiType, bool showDish) {
  if (HasDish() || sushiType == game::PickupObjectType::None) return false;
  // Anything still listed belongs to no dish (its handles went stale with the pool); start clean.
  m_pickupObjects.clear();
  // From here on HasDish is true, even if the pool then yields no item.
  m_sushiType = sushiType;
  const game::SushiData& data = game::DataManager::instance()->GetSushiData(sushiType);
  if (eng::GameObject* base = m_rotateObject.get())
    base->transform().SetLocalEulerAngles(
        glm::vec3(0, sushiType == game::PickupObjectType::Sushi07 ? kSushi07Turn : 0.0f, 0));

  PickupObjectManager* pool = PickupObjectManager::instance();
  if (PickupObject* dish = pool->CreatePickupObject(game::PickupObjectType::Dish)) {
    PlaceUnder(*dish, SushiParent(kDishParent));
    dish->transform().SetLocalScale(glm::vec3(1.0f));
    m_pickupObjects.emplace_back(dish);
  }
  ShowDish(showDish);

  auto addPiece = [&](int parent) {
    if (PickupObject* piece = pool->CreatePickupObject(sushiType)) {
      PlaceUnder(*piece, SushiParent(size_t(parent)));
      m_pickupObjects.emplace_back(piece);
    }
  };
  // A Batch of 1 puts one piece under parent 3; a Batch of 2 puts one under each of parents 1 and
  // 2. Other values add no food piece.
  if (data.Batch == 1) {
    addPiece(kSingleParent);
  } else if (data.Batch == 2) {
    for (int parent : kPairParents) addPiece(parent);
  }
  SyncLayer();
  return true;
}

void Sushibar_FoodObject::SetFly(glm::vec3 start, float curveMoveTime) {
  PickupObject* carrier = m_moveObject.get();
  eng::GameObject* base = m_rotateObject.get();
  if (!carrier || !base) return;
  carrier->transform().SetPosition(start);
  carrier->SetTargetTransform(&base->transform());
  carrier->SetFly(false, 0, 1, curveMoveTime);
}

void Sushibar_FoodObject::SetFlyWorld(glm::vec3 start, glm::quat rotation) {
  PickupObject* carrier = m_moveObject.get();
  eng::GameObject* base = m_rotateObject.get();
  if (!carrier || !base) return;
  carrier->transform().SetPosition(start);
  carrier->transform().SetRotation(rotation);
  carrier->SetTargetTransform(&base->transform());
  carrier->SetFly(true, 0, 1, 0.6f);
}

// Without a carrier the callback is dropped and does not run.
void Sushibar_FoodObject::SetCallback(Callback callback) {
  PickupObject* carrier = m_moveObject.get();
  if (!carrier) return;
  eng::Ref<Sushibar_FoodObject> self(this);
  carrier->SetCallback([self, cb = std::move(callback)](PickupObject&) {
    if (Sushibar_FoodObject* plate = self.get(); plate && cb) cb(*plate);
  });
}

std::vector<PickupObject*> Sushibar_FoodObject::SetEat(eng::Transform* eatTransform, bool fly) {
  std::vector<PickupObject*> items = Items();
  if (!items.empty()) {
    PickupObject* dish = items.front();
    // The pieces go onto the dish first, so moving the dish afterwards carries them along.
    for (size_t i = 1; i < items.size(); ++i) items[i]->transform().SetParent(&dish->transform(), true);
    dish->transform().SetParent(eatTransform, true);
    if (!fly) {
      dish->transform().SetLocalPosition(glm::vec3(0.0f));
      dish->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
  }
  // Cleared without ReturnItems: the items are the caller's now, and a later Initialize must not
  // send them back to the pool.
  m_pickupObjects.clear();
  m_sushiType = game::PickupObjectType::None;
  SyncLayer();
  return items;
}

std::vector<PickupObject*> Sushibar_FoodObject::Items() const {
  std::vector<PickupObject*> out;
  out.reserve(m_pickupObjects.size());
  for (auto& r : m_pickupObjects)
    if (PickupObject* item = r.get()) out.push_back(item);
  return out;
}

// During a flight this is where the food is, not where the plate is.
glm::vec3 Sushibar_FoodObject::MoveObjectPosition() const {
  PickupObject* carrier = m_moveObject.get();
  return carrier ? carrier->transform().position() : transform().position();
}

game::PickupObjectState Sushibar_FoodObject::PickupObjectState() const {
  PickupObject* carrier = m_moveObject.get();
  return carrier ? carrier->PickupObjectState() : game::PickupObjectState::Idle;
}

}  // namespace game
