// Tables stretch with their level and serve each seated customer on his own plate; tuna
// tables serve slices of the tuna on their board, and a saved stage brings both back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "table_fixture.h"

namespace sushibar_test {
namespace {

// ---- Growing ----

struct Layout {
  // Each level moves the middle piece by 2.1304 and adds 2 to its scale, so the table grows by
  // 4.2608 at one end only. The end chair keeps 2.185 from the end piece: at level 2, -7.5108
  // against -5.3258.
  int level;
  float center, centerScale, endPiece, endChair;
};

// Local x of the pieces of a table that is not reversed (a reversed one mirrors them).
const Layout kLayouts[] = {
    {1, 0.0f, 1, -1.065f, -3.25f},
    {2, -2.1304f, 3, -5.3258f, -7.5108f},
    {3, -4.2608f, 5, -9.5866f, -11.7716f},
};

// Half the length of the middle piece at scale 1.
constexpr float kCenterHalf = 2.1304f / 2;

// The parameter is the table's reverse flag.
class TableGrowth : public TableWorld, public ::testing::WithParamInterface<bool> {};

// Opens the levels one after another on the same table, so each one grows from the shape the
// previous one left.
TEST_P(TableGrowth, PiecesAndEndChairStayJoinedAtEveryLevel) {
  const bool reverse = GetParam();
  Load(reverse);
  // Mirrors the expected x values, which are written for the table that is not reversed.
  const float s = reverse ? -1.0f : 1.0f;
  eng::Transform& left = table->m_leftBar->transform();
  eng::Transform& right = table->m_rightBar->transform();
  eng::Transform& center = table->m_centerBar->transform();
  // Without reverse the right bar is the one that travels, towards negative x, and the left bar
  // stays. Reverse swaps the two roles.
  eng::Transform& fixedEnd = reverse ? right : left;
  eng::Transform& movingEnd = reverse ? left : right;
  // Read before the first level opens, so the comparison below is with the authored place.
  const float fixedX = fixedEnd.localPosition().x;
  // Picks the side chair at the travelling end; the other one is not checked here.
  eng::Transform& endChair = table->m_sideSeats[reverse ? 0 : 1]->transform();
  auto* cut = table->m_navmeshCut.get();
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(::testing::Message() << "level " << l.level << (reverse ? " reversed" : ""));
    Open("TableOpen" + std::to_string(l.level));
    ASSERT_EQ(table->SushibarLv(), l.level);
    EXPECT_NEAR(center.localScale().x, l.centerScale, 1e-4f);
    EXPECT_NEAR(center.localPosition().x, s * l.center, 1e-4f);
    EXPECT_NEAR(movingEnd.localPosition().x, s * l.endPiece, 1e-4f);
    EXPECT_NEAR(endChair.localPosition().x, s * l.endChair, 1e-4f);
    EXPECT_NEAR(fixedEnd.localPosition().x, fixedX, 1e-6f) << "the other end stays where it is authored";
    // Joined: each end of the middle piece meets an end piece.
    const float half = kCenterHalf * center.localScale().x;
    // At level 2 the half length is 1.0652 * 3 = 3.1956, so the middle piece spans from -2.1304 -
    // 3.1956 = -5.326 to 1.0652. The tolerance is wider than above because the rounded constants
    // differ by about 0.0002 at levels 1 and 3.
    EXPECT_NEAR(center.localPosition().x - s * half, movingEnd.localPosition().x, 1e-3f);
    EXPECT_NEAR(center.localPosition().x + s * half, fixedEnd.localPosition().x, 1e-3f);
    EXPECT_EQ(cut->enabled(), l.level >= 2) << "the grown table is cut out of the walkable area";
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, TableGrowth, ::testing::Bool());

TEST_F(TableWorld, AReloadedGrownTableKeepsItsShapeAndItsCut) {
  Load();
  // Writes the purchases to the save only. The table on stage is untouched until the second Load
  // restores it.
  for (int lv = 1; lv <= 3; ++lv) ud->SetOpenInteraction(lv);
  Load();
  EXPECT_EQ(table->SushibarLv(), 3);
  EXPECT_NEAR(table->m_rightBar->transform().localPosition().x, -9.5866f, 1e-4f);
  EXPECT_TRUE(table->m_navmeshCut->enabled());
  // Four chairs from level 1 and three from each of the other two.
  EXPECT_EQ(table->ChairCount(), 10);
}

TEST_F(TableWorld, AGrowingTableTakesItsSeatedEndCustomerAlong) {
  Load();
  Open("TableOpen1");
  // Chair 2 is Side_R, the side chair that travels when the table is not reversed.
  CustomerContoller* guest = SeatCustomer(2);
  Open("TableOpen2");
  ChairSeat* end = table->m_sideSeats[1].get();
  // Read after the growth, so the guest is compared with where the seat is now, not where he first
  // sat down.
  const glm::vec3 seat = end->SeatTransform()->position();
  EXPECT_NEAR(guest->transform().position().x, seat.x, 1e-4f);
  EXPECT_NEAR(guest->transform().position().z, seat.z, 1e-4f);
}

// ---- Serving ----

TEST_F(TableWorld, TheChefServesOnlySeatedWaitingCustomersOnTheirOwnPlates) {
  Load();
  Open("TableOpen1");
  EXPECT_EQ(table->GetBlankFoodObject(), nullptr) << "nobody sits";
  CustomerContoller* guest = SeatCustomer(3);
  Sushibar_FoodObject* plate = Chair(3)->FoodObject();
  // Chair 3 has the only guest, so his plate is the one the table can offer.
  ASSERT_EQ(table->GetBlankFoodObject(), plate);

  ChefSeat* chef = stage->chefSeats[0].get();
  ASSERT_TRUE(chef->HasCookAction());
  // The plate counts as taken from the moment of the handover, while the dish is still on its way.
  // That keeps a second dish from being sent to the same guest.
  ASSERT_TRUE(chef->HandOver(PickupObjectType::Sushi03, chef->FishParent()->position()));
  EXPECT_EQ(plate->SushiType(), PickupObjectType::Sushi03);
  EXPECT_EQ(table->GetBlankFoodObject(), nullptr) << "his plate carries a dish now";
  ASSERT_TRUE(StepUntil([&] { return Chair(3)->Eat(); }, 2)) << "eaten once it has landed";
  EXPECT_FALSE(plate->HasDish());
  // The plate is empty again here, so eating alone has to keep the chair from being served.
  EXPECT_EQ(table->GetBlankFoodObject(), nullptr) << "no dish for a customer who is eating";
  ASSERT_TRUE(StepUntil([&] { return !Chair(3)->Eat(); }, 10));
  // He was seated with a bill of 0, so the price of this one dish is the whole amount.
  EXPECT_EQ(guest->PayMoney(), game::DataManager::instance()->GetSushiData(PickupObjectType::Sushi03).Price);
}

TEST_F(TableWorld, ADishRefusedByAFullDishPileWaitsOnThePlate) {
  Load();
  Open("TableOpen1");
  SeatCustomer(1);
  ChairSeat_Table* chair = Chair(1);
  // Empty dishes are stacked until the chair reports its maximum, whatever that limit is.
  PickupObjectManager* pool = PickupObjectManager::instance();
  while (!chair->Max()) chair->ObjectStack()->AddStack(pool->CreatePickupObject(PickupObjectType::Dish), true);
  ChefSeat* chef = stage->chefSeats[0].get();
  ASSERT_TRUE(chef->HandOver(PickupObjectType::Sushi01, chef->FishParent()->position()));
  // As long as the serving test allows a dish to land and be started, so a refusal is told apart
  // from a dish still on its way.
  StepSeconds(2);
  EXPECT_TRUE(chair->FoodObject()->HasDish());
  EXPECT_FALSE(chair->Eat());
  // Taking a single dish off makes room. No new sushi is handed over, so what he eats next is the
  // dish that was waiting.
  chair->ObjectStack()->GetDish();
  StepSeconds(0.1f);
  EXPECT_TRUE(chair->Eat()) << "offered again as soon as the pile has room";
}

// ---- Tuna ----

TEST_F(TableWorld, ATunaTableWithoutTunaTakesNoOrdersAndResumesWhenATunaLands) {
  Load();
  Open("TunaOpen");
  CustomerContoller* guest = SeatCustomer(11);
  PlayerController* player = stage->GetPlayerController();
  ChefSeat* chef = stage->chefSeats[1].get();
  // The player sits down at the tuna chef's board.
  auto* agentless = player->gameObject()->GetComponent<eng::CharacterController>();
  // Move takes a displacement, hence the difference between the two positions.
  agentless->Move(chef->transform().position() - player->transform().position());
  ASSERT_TRUE(StepUntil([&] { return chef->Worker() == static_cast<HumanController*>(player); }, 5));

  // Has to stay shorter than TableWaitFoodTime, or the guest would give up and the check of his
  // chair below would fail.
  StepSeconds(10);
  EXPECT_EQ(player->CharacterState(), CharacterState::Daze) << "no tuna, nothing to cut";
  EXPECT_FALSE(Chair(11)->FoodObject()->HasDish());
  EXPECT_EQ(guest->PayMoney(), 0);
  EXPECT_EQ(guest->CurSeat(), Chair(11)) << "still waiting at the table";

  // Landing a full tuna is the only change made, so the chef must resume without being seated
  // again. One slice is cut for the one guest, which leaves the full count less one.
  tuna->SetTunaPiece(vm()->TunaPieceCount);
  ASSERT_TRUE(StepUntil([&] { return Chair(11)->Eat(); }, 6)) << "the chef wakes and cuts a slice";
  EXPECT_EQ(tuna->Tuna()->RemainTunaCount(), vm()->TunaPieceCount - 1);
  ASSERT_TRUE(StepUntil([&] { return guest->PayMoney() > 0; }, 10));
  EXPECT_EQ(guest->PayMoney(), stage->GetTunaMoney()) << "a tuna dish is charged at the stage's tuna price";
}

TEST_F(TableWorld, ACustomerWhoseTunaRunsOutAfterHisFirstDishGoesToPay) {
  Load();
  Open("TableOpen1");
  Open("TunaOpen");
  Open("CounterOpen");
  // A single slice, so nothing is left to cut after his first dish.
  tuna->SetTunaPiece(1);
  // Walked in from the queue: he wants three dishes.
  CustomerContoller* guest = NPCGenerateManager::instance()->CreateCustomerContoller();
  guest->Initialize();
  // A guard for the test itself: a customer who wanted only one dish would go to pay anyway and
  // prove nothing.
  ASSERT_EQ(guest->EatFoodMinimumCount(), 3);
  ChairSeat_Table* chair = Chair(12);
  const glm::vec3 stand = chair->NPCTransform()->position();
  guest->transform().SetPosition(stand);
  // The agent is warped as well, so that it and the transform agree on where he stands.
  if (eng::NavMeshAgent* ai = guest->Agent()) ai->Warp(stand);
  // Claims the chair and records him in the save before he is sent to sit, in place of the
  // fixture's shortcut that seats him directly.
  chair->SeatCustomer(guest);
  ud->AddSushibarCustomer(chair->No(), 0);
  guest->SetSeatTarget(chair, stand);
  ASSERT_TRUE(StepUntil([&] { return chair->Sit(); }, 3));

  ChefSeat* chef = stage->chefSeats[1].get();
  // The two halves of a cut are done by hand: the dish goes to the plate, then CookComplete uses
  // up the slice.
  ASSERT_TRUE(chef->HandOver(PickupObjectType::Tunadish, chef->FishParent()->position()));
  tuna->Tuna()->CookComplete();
  EXPECT_EQ(tuna->StackCount(), 0) << "the last slice is cut";
  // Reached after one dish of the three he wanted, so the empty board is what sends him off.
  ASSERT_TRUE(StepUntil([&] { return guest->CustomerState() == CustomerState::Pay; }, 12));
  EXPECT_EQ(guest->PayMoney(), stage->GetTunaMoney());
  EXPECT_EQ(chair->Customer(), nullptr) << "his chair is free for the next customer";
}

TEST_F(TableWorld, ACustomerWhoseDishNeverComesGivesUpHisChair) {
  Load();
  Open("TunaOpen");
  Open("TableOpen1");
  CustomerContoller* hungry = SeatCustomer(11);
  // The bill of 25 stands for dishes he has already eaten and is the difference that decides
  // between paying and leaving.
  CustomerContoller* fed = SeatCustomer(1, 25);
  // Stops one second short of the limit; the two seconds added below end one second past it.
  StepSeconds(vm()->TableWaitFoodTime - 1);
  EXPECT_EQ(hungry->CurSeat(), Chair(11)) << "patient for a while";
  StepSeconds(2);
  EXPECT_EQ(Chair(11)->Customer(), nullptr) << "no tuna ever came: he walks out";
  EXPECT_EQ(hungry->CustomerState(), CustomerState::Leave);
  // The list counts from 0, so chair 11 is entry 10, and -1 marks an empty chair.
  EXPECT_EQ(ud->GetSushibarCustomerList()[10], -1) << "the save forgets him on the chair";
  EXPECT_EQ(fed->CustomerState(), CustomerState::Pay) << "one who has eaten pays for what he had";
  EXPECT_EQ(Chair(1)->Customer(), nullptr);
}

// ---- Restore ----

TEST_F(TableWorld, SavedTunaSlicesAndTableDishesComeBackAtLoad) {
  Load();
  // Interaction 1 is the table's first level and 10 the tuna table. Both must be open in the save
  // for their guests to have seats.
  for (int no : {1, 10}) ud->SetOpenInteraction(no);
  ud->SetTunaPiece(1, 3);
  ud->AddSushibarCustomer(2, 12);
  ud->AddSushibarCustomer(13, 40);
  // The order matters: Tunadish comes third, so finding it takes a search by kind, while the sushi
  // table takes Sushi02 simply because it is first.
  for (PickupObjectType kind : {PickupObjectType::Sushi02, PickupObjectType::Sushi01, PickupObjectType::Tunadish,
                                PickupObjectType::Sushi05})
    ud->AddFood(int32_t(kind));
  Load();

  ASSERT_NE(tuna->Tuna()->GetTuna(), nullptr);
  EXPECT_EQ(tuna->Tuna()->RemainTunaCount(), 3) << "the tuna shows its last three slices";
  // The stack counts whole tunas, not slices, so three slices left still make one.
  EXPECT_EQ(tuna->StackCount(), 1);
  CustomerContoller* atTuna = Chair(13)->Customer();
  ASSERT_NE(atTuna, nullptr);
  EXPECT_EQ(atTuna->EatFoodMinimumCount(), 1) << "a restored tuna-table customer wants one more";
  EXPECT_TRUE(Chair(13)->Eat()) << "the tuna table took the Tunadish, though it was not first";
  ASSERT_NE(Chair(2)->Customer(), nullptr);
  EXPECT_TRUE(Chair(2)->Eat()) << "the table took the first dish left";
  // Still the saved bill, as the dish he has just started has not been added yet.
  EXPECT_EQ(Chair(2)->Customer()->PayMoney(), 12);
  // Sorted because only the contents matter here, not their order. Sushi01 and Sushi05 had nobody
  // to eat them and are dropped.
  std::vector<int32_t> saved = ud->GetFoodList();
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<int32_t>{int32_t(PickupObjectType::Sushi02), int32_t(PickupObjectType::Tunadish)}))
      << "what found no seated customer leaves the save";
}

TEST_F(TableWorld, ATunaTableSavedWithoutTunaGetsNone) {
  Load();
  ud->SetOpenInteraction(10);
  // The table itself is open; -1 is how the save says that no tuna lies on it.
  ud->SetTunaPiece(1, -1);
  Load();
  EXPECT_EQ(tuna->Tuna()->GetTuna(), nullptr);
  EXPECT_EQ(tuna->StackCount(), 0);
}

// ---- The port's taker ----

TEST_F(TableWorld, AStageWhosePortHasNoTunaPileIsNamedInTheLog) {
  // Counts over the whole log so far, not since the last call. Only errors beginning with the
  // stage's name are taken, so other messages do not disturb the count.
  auto portProblems = [&] {
    int n = 0;
    for (const auto& line : quiet.Lines())
      if (line.level == eng::LogLevel::Error && line.text.find("no tuna table has a tuna pile") != std::string::npos &&
          line.text.find("PortStage") == 0)
        ++n;
    return n;
  };
  json withTuna = TableStage(false);
  withTuna["name"] = "PortStage";
  withTuna["children"].push_back({{"prefab", "prefabs/stations/port.json"}, {"name", "Port"}});
  // Component 0 is the Stage, because TableStage lists it before the walkable surface.
  withTuna["components"][0]["portContoller"] = "Port";
  // A JSON assignment copies deeply, so cutting the tuna table out below leaves the first
  // description whole.
  json without = withTuna;
  auto& kids = without["children"];
  // Goes from the back so that an erase shifts only entries already visited.
  for (size_t i = kids.size(); i-- > 0;)
    if (kids[i].value("name", "") == "Tuna" || kids[i].value("name", "") == "TunaOpen" || kids[i].value("name", "") == "ZTuna")
      kids.erase(kids.begin() + std::ptrdiff_t(i));
  without["components"][0]["sushibarTunas"] = json::array();
  without["components"][0]["chefSeats"] = {"Table/Chefs/ChefSeat"};
  // Keeps the chairs whose path does not begin with Tuna/. The lists below are rewritten for the
  // same reason: none of them may name a node that was removed.
  json chairs = json::array();
  for (auto& c : without["components"][0]["chairSeats"])
    if (c.get<std::string>().rfind("Tuna/", 0) != 0) chairs.push_back(c);
  without["components"][0]["chairSeats"] = chairs;
  without["components"][0]["payToOpenList"] = {"ZTable1", "ZTable2", "ZTable3", "ZCounter"};
  without["components"][0]["interactionList"] = {"TableOpen1", "TableOpen2", "TableOpen3", "CounterOpen"};

  UseProgress({});
  Stage* a = LoadStage(withTuna);
  EXPECT_EQ(portProblems(), 0) << "its tuna table takes the ship's tuna";
  scene.DestroyImmediate(a->gameObject());
  LoadStage(without);
  // The first stage added no error, so the running total is this stage's alone.
  EXPECT_EQ(portProblems(), 1);
}

}  // namespace
}  // namespace sushibar_test
