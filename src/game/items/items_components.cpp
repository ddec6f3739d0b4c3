/*
 * Enters the item component types into the registry it is given, with one Register call for each
 * type. Base piles such as Stack and JiggleStack have entries of their own beside the types built
 * on them.
 */
#include "game/items/items_components.h"

#include "game/items/buffet_stack.h"
#include "game/items/buffet_table_stack.h"
#include "game/items/customer_stack.h"
#include "game/items/carried_stacks.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/dish_object_stack.h"
#include "game/items/jiggle.h"
#include "game/items/money_object_stack.h"
#include "game/items/object_stack.h"
#include "game/items/pickup_object.h"
#include "game/items/pickup_object_manager.h"
#include "game/items/tuna_stack.h"
#include "game/core/game_components.h"

namespace game {

void RegisterItemsComponents(eng::ComponentRegistry& r) {
  Register<PickupObject>(r);
  Register<PickupObject_Tuna>(r);
  Register<PickupObjectManager>(r);
  Register<Stack>(r);
  Register<ObjectStack>(r);
  Register<JiggleStack>(r);
  // Bones need no template entry on the pile: JiggleStack::AddStack adds them from code as the
  // pile grows.
  Register<Jiggle>(r);
  Register<PlayerStack>(r);
  Register<ServingStack>(r);
  Register<MoneyObjectStack>(r);
  Register<ChairDishObjectStack>(r);
  Register<DishObjectStack>(r);
  Register<BuffetStack>(r);
  Register<BuffetTableStack>(r);
  Register<CustomerStack>(r);
  Register<TunaStack>(r);
}

}  // namespace game
