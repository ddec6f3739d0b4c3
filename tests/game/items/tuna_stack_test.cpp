/*
 * Exercises the board that holds one usable tuna and gives it up slice by slice. The fixture
 * places the board away from where carriers start and ties it to a Sushibar; a test walks a
 * carrier onto it and steps frames so that a transfer can happen. CookComplete then uses up one
 * slice per call, and the result is checked on the board, on the tuna's visible pieces and in the
 * saved list.
 */
#include "game/items/tuna_stack.h"

#include <gtest/gtest.h>

#include "game/sushibar/sushibar.h"
#include "items_fixture.h"

using namespace game;

namespace items_test {
namespace {

constexpr glm::vec3 kOutside{0, 0, 0};
constexpr glm::vec3 kBoard{5, 0, 0};

class TunaBoard : public ItemsWorld {
 protected:
  TunaBoard() {
    table = scene.CreateObject("TunaTable")->AddComponent<Sushibar>();
    table->Initialize(0);
    board = MakePile<TunaStack>(kBoard);
    board->Initialize(table);
  }

  // The player outside the board carrying `n` whole tunas (the ship's cargo goes past the
  // carrying capacity).
  TestCarrier* PlayerWithTunas(int n) {
    TestCarrier* player = MakeCarrier(kOutside);
    for (int i = 0; i < n; ++i) player->AddPickupItemForce(*pool->CreatePickupObject(PickupObjectType::Tuna));
    return player;
  }

  // An empty list gives -1, which keeps "nothing saved" apart from a saved count of 0, the state
  // in which only remains lie on the board.
  int32_t SavedSlices() {
    const auto& list = ud->GetTunaPieceList();
    return list.empty() ? -1 : list[0];
  }

  // The cast is unchecked, so pass only objects created as Tuna. Null pieces are skipped.
  int VisibleSlices(PickupObject* tuna) {
    int n = 0;
    for (auto& piece : static_cast<PickupObject_Tuna*>(tuna)->m_pieces)
      if (piece && piece->activeSelf()) ++n;
    return n;
  }

  Sushibar* table = nullptr;
  TunaStack* board = nullptr;
};

TEST_F(TunaBoard, TakesOneTunaAtATimeAndTheNextOnlyWhenTheLastSliceIsCut) {
  TestCarrier* player = PlayerWithTunas(2);
  // The names follow the order in which the board takes them: the top of the player's pile, index
  // 1, goes first.
  PickupObject* second = player->stack->ItemAt(0);
  PickupObject* first = player->stack->ItemAt(1);
  // Loading the player may already have tapped, so only the difference counts.
  const int tapsBefore = Taps();
  WalkTo(player, kBoard);
  Step(30);

  ASSERT_EQ(board->StackCount(), 1);
  EXPECT_EQ(board->GetTuna(), first) << "the character's topmost tuna";
  EXPECT_EQ(player->stack->StackCount(), 1) << "the second stays on the player";
  EXPECT_TRUE(board->Max());
  EXPECT_EQ(board->RemainTunaCount(), vm->TunaPieceCount);
  EXPECT_EQ(VisibleSlices(first), vm->TunaPieceCount);
  EXPECT_EQ(SavedSlices(), vm->TunaPieceCount);
  EXPECT_EQ(Taps(), tapsBefore + 1);
  EXPECT_TRUE(player->carrying) << "still carrying the second tuna";

  // Starting at 1 stops one cut short: with eight pieces this makes seven calls and leaves one
  // slice, which must still keep the next tuna off the board.
  for (int cut = 1; cut < vm->TunaPieceCount; ++cut) board->CookComplete();
  Step(30);
  EXPECT_EQ(player->stack->StackCount(), 1) << "a tuna with one slice left still counts as usable";
  EXPECT_EQ(VisibleSlices(first), 1);

  board->CookComplete();
  EXPECT_FALSE(board->Max()) << "the eighth slice leaves only the remains";
  EXPECT_EQ(board->StackCount(), 0);
  EXPECT_EQ(board->RemainsTuna(), first);
  EXPECT_TRUE(first->gameObject()->activeSelf()) << "the remains stay visible on the board";
  EXPECT_EQ(SavedSlices(), 0);

  Step(30);
  EXPECT_EQ(board->GetTuna(), second) << "the board accepts the next tuna at once";
  EXPECT_EQ(player->stack->StackCount(), 0);
  EXPECT_FALSE(player->carrying);
  EXPECT_EQ(board->RemainsTuna(), nullptr);
  EXPECT_FALSE(pool->InUse(first)) << "the old remains went back to the pool";
  EXPECT_EQ(SavedSlices(), vm->TunaPieceCount);
}

TEST_F(TunaBoard, NobodyTakesFromTheBoard) {
  PickupObject* tuna = pool->CreatePickupObject(PickupObjectType::Tuna);
  board->AddStack(tuna, true);
  // Sets the slice count directly, as for a tuna that was partly cut when the game was saved.
  board->SetTunaCount(3);
  TestCarrier* player = MakeCarrier(kOutside);
  WalkTo(player, kBoard);
  // Four times the 30 frames that suffice for a transfer onto the board, so a transfer the other
  // way would have had time to show.
  Step(120);
  EXPECT_EQ(player->stack->StackCount(), 0);
  EXPECT_EQ(board->GetTuna(), tuna);
  EXPECT_EQ(tuna->transform().parent(), &board->StackBase()) << "laid directly on the board";
  EXPECT_EQ(VisibleSlices(tuna), 3) << "a reloaded tuna shows its last slices";
  EXPECT_FALSE(board->FitsServingType(PickupObjectType::Dish));
}

}  // namespace
}  // namespace items_test
