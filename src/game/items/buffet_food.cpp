/*
 * Makes and discards the plates that buffet dishes travel on. Both ends of a plate's life pass
 * through Initialize, so it starts empty and gives up its items before it is destroyed.
 */
#include "game/items/buffet_food.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/template_library.h"
#include "game/core/game_env.h"
#include "game/core/variable_manager.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

Sushibar_FoodObject* MakeFoodObject(eng::Transform& parent) {
  eng::Scene& scene = parent.gameObject()->scene();
  eng::GameObject* go = game::Env().templates->Instantiate(scene, VariableManager::instance()->FoodObject, &parent);
  if (!go) return nullptr;
  auto* food = go->GetComponent<Sushibar_FoodObject>();
  if (!food) {
    eng::log::Error("FoodObject template has no Sushibar_FoodObject : " + VariableManager::instance()->FoodObject);
    // The instance is already in the scene, so it has to be destroyed before returning null or it
    // would stay there unused.
    scene.Destroy(go);
    return nullptr;
  }
  eng::Transform& t = go->transform();
  t.SetLocalScale(glm::vec3(1.0f));
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  t.SetLocalPosition(glm::vec3(0.0f));
  food->Initialize();
  return food;
}

void DiscardFoodObject(Sushibar_FoodObject* food) {
  if (!food) return;
  // Must come before Destroy: this call hands the items back to the pool, and they would otherwise
  // go down with the plate.
  food->Initialize();
  food->gameObject()->scene().Destroy(food->gameObject());
}

}  // namespace game
