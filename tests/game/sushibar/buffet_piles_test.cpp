// The plates of a buffet: the chef's counter pile, the customer's tray and the table.
#include "buffet_fixture.h"
#include "game/items/buffet_food.h"

namespace buffet_test {
namespace {

using BuffetPiles = BuffetWorld;

TEST_F(BuffetPiles, CounterPileFillsItsGridUpToTheCookStorageAndRebuildsATakenPlace) {
  Build();
  OpenChef(1);
  ChefSeat_Buffet* chef = Chef(1);
  BuffetStack* pile = chef->GetBuffetStack();
  const int capacity = BuffetStack::Capacity();
  ASSERT_EQ(capacity, 4) << "cook storage level 1";
  const auto [x, y] = pile->m_stackColumRow;
  std::vector<glm::vec3> places;
  for (int i = 0; i < capacity; ++i) {
    Sushibar_FoodObject* food = chef->GetBlank();
    ASSERT_NE(food, nullptr);
    places.push_back(food->transform().position());
  }
  EXPECT_TRUE(pile->Max());
  EXPECT_EQ(chef->GetBlank(), nullptr) << "a full pile refuses: the chef holds his dish";
  EXPECT_EQ(pile->StackCount(), capacity);
  // Places lie on the grid: columns along the second direction, rows along the third.
  for (int n = 0; n < capacity; ++n) EXPECT_NEAR(glm::distance(places[size_t(n)], pile->PlacePosition(n)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(places[1], places[0]), pile->m_height2, 1e-4f);
  EXPECT_NEAR(glm::distance(places[size_t(x)], places[0]), pile->m_height3, 1e-4f);
  (void)y;
  Sushibar_FoodObject* top = pile->PickupFoodObject();
  ASSERT_NE(top, nullptr);
  DiscardFoodObject(top);
  Sushibar_FoodObject* again = chef->GetBlank();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, top) << "a fresh plate";
  EXPECT_NEAR(glm::distance(again->transform().position(), places.back()), 0, 1e-4f) << "in the same place";
}

TEST_F(BuffetPiles, ARefusedDishGivesItsReservedPlaceBack) {
  Build();
  OpenChef(1);
  ChefSeat_Buffet* chef = Chef(1);
  // Not a dish: the counter's cook action refuses it.
  EXPECT_FALSE(chef->HandOver(PickupObjectType::Fish05, chef->transform().position()));
  EXPECT_EQ(chef->BuffetStackCount(), 0);
  EXPECT_TRUE(chef->HandOver(PickupObjectType::Sushi05, chef->transform().position()));
  EXPECT_EQ(chef->BuffetStackCount(), 1);
  EXPECT_EQ(ud->GetFoodList(), std::vector<int32_t>{int32_t(PickupObjectType::Sushi05)});
}

TEST_F(BuffetPiles, ATrayMovedToTheTableLiesInReverseOrder) {
  Build();
  OpenTable(1);
  CustomerContoller* c = npc->CreateCustomerContoller();
  c->Initialize();
  const std::vector<int32_t> kinds = {int32_t(PickupObjectType::Sushi05), int32_t(PickupObjectType::Sushi06),
                                      int32_t(PickupObjectType::Sushi07)};
  c->Load_BuffetStack(kinds);
  ASSERT_EQ(Tray(c), kinds);
  BuffetTableStack* table = Chair(1)->TableStack();
  table->MoveFood(*c->GetCustomerStack(), false);
  EXPECT_TRUE(Tray(c).empty());
  ASSERT_EQ(table->StackCount(), 3);
  std::vector<int32_t> eaten;
  while (Sushibar_FoodObject* f = table->PickupFood()) {
    eaten.push_back(int32_t(f->SushiType()));
    DiscardFoodObject(f);
  }
  // The tray's top went down first, so the table's top is the tray's bottom.
  EXPECT_EQ(eaten, kinds);
}

}  // namespace
}  // namespace buffet_test
