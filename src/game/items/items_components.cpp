#include "game/items/buffet_stack.h"
#include "game/items/buffet_table_stack.h"
#include "game/items/customer_stack.h"
#include "game/items/items_components.h"

#include "game/items/carried_stacks.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/dish_object_stack.h"
#include "game/items/jiggle.h"
#include "game/items/money_object_stack.h"
#include "game/items/object_stack.h"
#include "game/items/pickup_object.h"
#include "game/items/pickup_object_manager.h"
#include "game/items/tuna_stack.h"

namespace game {

void RegisterItemsComponents(eng::ComponentRegistry& r) {
  r.Register<PickupObject>("PickupObject");
  r.Register<PickupObject_Tuna>("PickupObject_Tuna");
  r.Register<PickupObjectManager>("PickupObjectManager");
  r.Register<Stack>("Stack");
  r.Register<ObjectStack>("ObjectStack");
  r.Register<JiggleStack>("JiggleStack");
  r.Register<Jiggle>("Jiggle");
  r.Register<PlayerStack>("PlayerStack");
  r.Register<ServingStack>("ServingStack");
  r.Register<MoneyObjectStack>("MoneyObjectStack");
  r.Register<ChairDishObjectStack>("ChairDishObjectStack");
  r.Register<DishObjectStack>("DishObjectStack");
  r.Register<BuffetStack>("BuffetStack");
  r.Register<BuffetTableStack>("BuffetTableStack");
  r.Register<CustomerStack>("CustomerStack");
  r.Register<TunaStack>("TunaStack");
}

}  // namespace game
