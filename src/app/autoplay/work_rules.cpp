#include "app/autoplay/work_rules.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/customers/waiting_line.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/vip/vip_controller.h"
#include "game/core/stage.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/dish_object_stack.h"
#include "game/items/money_object_stack.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/chef_seat_buffet.h"
#include "game/items/buffet_stack.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fish_object_stack.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/ship.h"
#include "game/stations/port_controller.h"
#include "game/items/pickup_object.h"
#include "game/items/tuna_stack.h"
#include "game/stations/farm_object_stack.h"
#include "game/tutorial/guide_steps.h"

using namespace game;

namespace app {
namespace {

bool Active(const eng::Component* c) { return c && c->isActiveAndEnabled(); }

// Where to stand to use a pile or seat: the middle of its trigger volume on the ground.
glm::vec3 StandPoint(const eng::Component* c) {
  for (eng::Collider* col : c->gameObject()->GetComponents<eng::Collider>())
    if (col->isTrigger) {
      glm::vec3 p = col->World().center;
      return glm::vec3(p.x, 0, p.z);
    }
  return c->transform().position();
}

// The nearest active one of `list` that `ok` accepts; the first found wins a tie.
template <class T, class Ok>
T* Nearest(const StageView& v, const std::vector<T*>& list, Ok&& ok) {
  T* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (T* c : list) {
    if (!Active(c) || !ok(c)) continue;
    float d = glm::distance(v.here, c->transform().position());
    if (d < bestDist) best = c, bestDist = d;
  }
  return best;
}

std::function<bool()> CarriedEmpty(const StageView& v) {
  return [self = eng::Ref<PlayerController>(v.player)] {
    Stack* s = self ? self->CarriedStack() : nullptr;
    return !s || s->StackCount() == 0;
  };
}

Goal PayGoal(PayToOpen* zone) {
  return Goal{"pays for " + zone->gameObject()->name, zone->transform().position(), 8.0f,
              [ref = eng::Ref<PayToOpen>(zone)] {
                return !ref || ref->Open() || !ref->gameObject()->activeInHierarchy();
              }};
}

// The zone the guide arrow points at, when the purse can finish it.
bool PayGuidedZone(const StageView& v, Goal& out) {
  PayToOpen* best = nullptr;
  for (Tutorial_GuideArrow_PayToOpen* guide : v.guides)
    if (PayToOpen* zone = guide->Zone(); guide->ArrowShown() && zone && !zone->Open() &&
                                         zone->gameObject()->activeInHierarchy() && v.money >= zone->m_remainPrice)
      best = zone;
  if (!best) return false;
  out = PayGoal(best);
  return true;
}

// Otherwise the nearest zone the purse can finish.
bool PayNearestZone(const StageView& v, Goal& out) {
  PayToOpen* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (PayToOpen* zone : v.zones) {
    if (zone->Open() || v.money <= 0 || v.money < zone->m_remainPrice) continue;
    float d = glm::distance(v.here, zone->transform().position());
    if (d < bestDist) best = zone, bestDist = d;
  }
  if (!best) return false;
  out = PayGoal(best);
  return true;
}

// Someone stands in the counter queue of this counter. The queue leads to one counter only: a
// second counter has nobody to serve, and standing at it while a customer waits in the queue
// would only keep the player there.
bool CustomerQueuedFor(PathController* paths, const CounterSeat* counter) {
  if (!paths || !counter || paths->QueueCounter() != counter) return false;
  for (auto& line : paths->CounterWaitingLines())
    if (line && line->Customer()) return true;
  return false;
}

// A customer waits to pay and nobody works the counter.
bool ServeCounter(const StageView& v, Goal& out) {
  for (CounterSeat* counter : v.counters) {
    bool waiting = counter->CurrentPayCustomer() != nullptr || CustomerQueuedFor(v.paths, counter);
    if (!waiting || (counter->HasWorker() && !counter->WorkerIsPlayer())) continue;
    out = Goal{"serves at the counter", StandPoint(counter), 12.0f,
               [ref = eng::Ref<CounterSeat>(counter), stage = eng::Ref<Stage>(v.stage)] {
                 if (!ref || ref->CurrentPayCustomer()) return false;
                 return !CustomerQueuedFor(stage ? stage->PathManager() : nullptr, ref.get());
               }};
    return true;
  }
  return false;
}

// A VIP waits at its seat with a bonus: stand by it and take the offer.
bool TakeVIPOffer(const StageView& v, Goal& out) {
  for (VIPController* vip : v.vips) {
    if (!vip->CurSeat() || vip->AdPending() || vip->CustomerState() == CustomerState::Leave) continue;
    out = Goal{"takes the VIP's offer", vip->transform().position(), v.vipInteractionTime + 3.0f,
               [ref = eng::Ref<VIPController>(vip)] {
                 return !ref || !ref->CurSeat() || ref->CustomerState() == CustomerState::Leave;
               }};
    return true;
  }
  return false;
}

// The nearest pile that shows money. The saved count is one figure for all the counters, so
// it cannot say which pile to walk to; an empty pile gives nothing however long one stands on it.
bool CollectMoney(const StageView& v, Goal& out) {
  MoneyObjectStack* pile =
      Nearest(v, v.moneyPiles, [](MoneyObjectStack* p) { return p->StackCount() > 0 || p->OverCount() > 0; });
  if (!pile) return false;
  out = Goal{"collects money", StandPoint(pile), 4.0f, [ref = eng::Ref<MoneyObjectStack>(pile)] {
               return !ref || (ref->StackCount() == 0 && ref->OverCount() == 0);
             }};
  return true;
}

bool CarriesTuna(const eng::Ref<PlayerController>& self) {
  Stack* s = self ? self->CarriedStack() : nullptr;
  for (int32_t i = 0; s && i < s->StackCount(); ++i)
    if (PickupObject* p = s->ItemAt(i); p && p->PickupObjectType() == PickupObjectType::Tuna) return true;
  return false;
}

TunaStack* FreeBoard(const StageView& v) {
  return Nearest(v, v.tunaBoards, [](TunaStack* t) { return !t->Max(); });
}

// A whole tuna goes to a tuna table's board that has none to cut.
bool DeliverTuna(const StageView& v, Goal& out) {
  eng::Ref<PlayerController> self(v.player);
  TunaStack* board = FreeBoard(v);
  if (!board || !CarriesTuna(self)) return false;
  out = Goal{"brings the tuna to the tuna table", StandPoint(board), 5.0f, [self] { return !CarriesTuna(self); }};
  return true;
}

// The ship waits at the pier with a tuna that a board can take.
bool FetchShipTuna(const StageView& v, Goal& out) {
  PortController* port = v.stage->GetPortController();
  if (!port || !FreeBoard(v) || CarriesTuna(eng::Ref<PlayerController>(v.player))) return false;
  Ship* ship = port->UseShip();
  if (!ship || ship->ShipState() != ShipState::PortStay || !ship->Tuna()) return false;
  // Taken from the pier, where the ship's volume reaches.
  eng::Transform* pier = port->NPCTransform();
  out = Goal{"fetches the ship's tuna", pier ? pier->position() : StandPoint(ship), v.shipInteractionTime + 10.0f,
             [ref = eng::Ref<Ship>(ship)] { return !ref || !ref->Tuna(); }};
  return true;
}

bool TakesCrops(CookObjectStack* p) {
  return !p->Max() && (p->m_fishType == PickupObjectType::None || IsFarmProduce(p->m_fishType));
}

// Crops go to a chef who cooks anything.
bool DeliverCrops(const StageView& v, Goal& out) {
  if (v.carrying == 0 || !v.carried->IsGetFarm()) return false;
  CookObjectStack* pile = Nearest(v, v.cookPiles, TakesCrops);
  if (!pile) return false;
  out = Goal{"brings crops to the chef", StandPoint(pile), 5.0f, CarriedEmpty(v)};
  return true;
}

// A chef who takes crops is about to run out. Crops share the chefs' piles with the fish,
// which pay better: harvesting for any pile with room fills the boards with vegetables and
// leaves the fishers dozing over full piles.
bool RunningLow(CookObjectStack* p) { return TakesCrops(p) && p->StackCount() <= 1; }

// Ripe crops, when a chef who can take them is running low.
bool PickUpCrops(const StageView& v, Goal& out) {
  bool wanted = false;
  for (CookObjectStack* p : v.cookPiles) wanted |= Active(p) && RunningLow(p);
  if (!wanted || (v.carrying > 0 && !v.carried->IsGetFarm())) return false;
  FarmObjectStack* farm = Nearest(v, v.farmPiles, [](FarmObjectStack* p) { return p->StackCount() >= 2; });
  if (!farm) return false;
  out = Goal{"harvests", StandPoint(farm), 3.0f,
             [ref = eng::Ref<FarmObjectStack>(farm)] { return !ref || ref->StackCount() == 0; }};
  return true;
}

// Whether a chef's board takes this kind: a board of one kind takes only that kind.
bool BoardTakes(const CookObjectStack* p, PickupObjectType kind) {
  return p->m_fishType == PickupObjectType::None ? IsIngredient(kind) : p->m_fishType == kind;
}

// A board with room for one of the catches carried. A buffet chef cooks one kind of fish:
// standing at his board with another kind hands nothing over, however long one waits.
bool TakesCarriedFish(CookObjectStack* p, const Stack& carried) {
  if (p->Max()) return false;
  for (int32_t i = 0; i < carried.StackCount(); ++i)
    if (PickupObject* item = carried.ItemAt(i); item && IsCatch(item->PickupObjectType()) && BoardTakes(p, item->PickupObjectType()))
      return true;
  return false;
}

bool DeliverFish(const StageView& v, Goal& out) {
  if (v.carrying == 0 || !v.carried->IsGetFish()) return false;
  Stack* carried = v.carried;
  CookObjectStack* pile = Nearest(v, v.cookPiles, [carried](CookObjectStack* p) { return TakesCarriedFish(p, *carried); });
  if (!pile) return false;
  out = Goal{"brings fish to the chef", StandPoint(pile), 5.0f,
             [board = eng::Ref<CookObjectStack>(pile), self = eng::Ref<PlayerController>(v.player)] {
               Stack* s = self ? self->CarriedStack() : nullptr;
               return !board || !s || !TakesCarriedFish(board.get(), *s);
             }};
  return true;
}

bool ChairHasPlates(ChairDishObjectStack* p) { return p->StackCount() > 0; }

// Plates go to the washer once the hands are full or no chair has more to clear.
bool DeliverPlates(const StageView& v, Goal& out) {
  if (v.carrying == 0 || !v.carried->IsGetDish()) return false;
  if (!v.carried->Max() && Nearest(v, v.chairPlates, ChairHasPlates)) return false;
  DishObjectStack* washer = Nearest(v, v.washers, [](DishObjectStack* p) { return !p->Max(); });
  if (!washer) return false;
  out = Goal{"takes plates to the washer", StandPoint(washer), 5.0f, CarriedEmpty(v)};
  return true;
}

// A chef hands a ready dish over only while someone sits at his seat, so a dish he kept back
// for want of room goes out only once the player sits down again. Worth doing once there is
// room: a buffet chef's counter pile below full, a free plate passing the conveyor chef.
// Tables are left out: their look for a free place draws on the game's random numbers.
bool ReadyDishCanGo(ChefSeat* chef) {
  if (auto* buffet = dynamic_cast<ChefSeat_Buffet*>(chef)) {
    BuffetStack* pile = buffet->GetBuffetStack();
    return pile && !pile->Max();
  }
  if (auto* conveyor = dynamic_cast<ChefSeat_Conveyor*>(chef)) return conveyor->GetBlank() != nullptr;
  return false;
}

// Something on the chef's board can be cooked, or a dish he holds can go out. A dish that is
// ready but has nowhere to go (the belt is full because the guests' plate piles are) waits
// on the bar, not on the cook: sitting there only keeps the player from clearing the plates
// that would free it. A tuna board counts only while slices are left.
bool HasSomethingToCook(ChefSeat* chef) {
  if (!chef) return false;
  if (chef->CookingComplete()) return ReadyDishCanGo(chef);
  if (auto* board = dynamic_cast<TunaStack*>(chef->InputStack())) return board->Max();
  return chef->StackCount() > 0;
}

// Fish waits on a chef's board and no cook works it.
bool Cook(const StageView& v, Goal& out) {
  ChefSeat* chef = Nearest(v, v.chefs, [](ChefSeat* c) {
    return HasSomethingToCook(c) && (!c->HasWorker() || c->WorkerIsPlayer());
  });
  if (!chef) return false;
  out = Goal{"cooks", StandPoint(chef), 20.0f,
             [ref = eng::Ref<ChefSeat>(chef)] { return !ref || !HasSomethingToCook(ref.get()); }};
  return true;
}

// Dirty plates, when a washer can take them and the hands hold nothing else: a round of the
// chairs, then one trip to the washer.
bool PickUpPlates(const StageView& v, Goal& out) {
  bool washerOpen = false;
  for (DishObjectStack* w : v.washers) washerOpen |= Active(w) && !w->Max();
  if (!washerOpen || (v.carrying > 0 && (!v.carried->IsGetDish() || v.carried->Max()))) return false;
  ChairDishObjectStack* plates = Nearest(v, v.chairPlates, ChairHasPlates);
  if (!plates) return false;
  out = Goal{"picks up plates", StandPoint(plates), 3.0f,
             [ref = eng::Ref<ChairDishObjectStack>(plates)] { return !ref || ref->StackCount() == 0; }};
  return true;
}

// Some open board has room for this kind of catch.
bool BoardWants(const StageView& v, PickupObjectType kind) {
  for (CookObjectStack* p : v.cookPiles)
    if (Active(p) && !p->Max() && BoardTakes(p, kind)) return true;
  return false;
}

// Fish ready on a pile that a chef can take, unless the hands hold something else: fish
// that no open board takes would only fill the hands and keep them from the plates.
bool PickUpFish(const StageView& v, Goal& out) {
  if (v.carrying > 0 && !v.carried->IsGetFish()) return false;
  FishObjectStack* pile = Nearest(v, v.fishPiles, [&v](FishObjectStack* p) {
    PickupObject* top = p->StackCount() >= 2 ? p->Top() : nullptr;
    return top && BoardWants(v, top->PickupObjectType());
  });
  if (!pile) return false;
  out = Goal{"picks up fish", StandPoint(pile), 4.0f,
             [ref = eng::Ref<FishObjectStack>(pile)] { return !ref || ref->StackCount() == 0; }};
  return true;
}

bool Fish(const StageView& v, Goal& out) {
  FishingSeat* seat = Nearest(v, v.fishingSeats, [](FishingSeat* s) {
    return (!s->HasWorker() || s->WorkerIsPlayer()) && s->HasRoom();
  });
  if (!seat) return false;
  out = Goal{"fishes", StandPoint(seat), 14.0f, [ref = eng::Ref<FishingSeat>(seat)] { return !ref || !ref->HasRoom(); }};
  return true;
}

constexpr WorkRule kRules[] = {
    {"pay the guided zone", false, false, PayGuidedZone},
    {"pay the nearest zone", false, false, PayNearestZone},
    {"serve at the counter", true, false, ServeCounter},
    {"take a VIP's offer", true, false, TakeVIPOffer},
    {"collect money", true, false, CollectMoney},
    {"deliver the tuna", true, true, DeliverTuna},
    {"fetch the ship's tuna", true, true, FetchShipTuna},
    {"deliver crops", true, true, DeliverCrops},
    {"deliver fish", true, true, DeliverFish},
    {"deliver plates", true, true, DeliverPlates},
    {"cook", true, false, Cook},
    {"pick up plates", true, true, PickUpPlates},
    {"pick up fish", true, true, PickUpFish},
    {"harvest crops", true, true, PickUpCrops},
    {"fish", true, false, Fish},
};

}  // namespace

std::span<const WorkRule> WorkRules() { return kRules; }

const WorkRule* PickGoal(const StageView& view, Goal& out, const std::function<bool(const WorkRule&)>& resting) {
  if (!view.stage) return nullptr;
  for (const WorkRule& rule : kRules) {
    if (rule.needsPlayer && !view.player) return nullptr;
    if (resting && resting(rule)) continue;
    if (rule.pick(view, out)) return &rule;
  }
  return nullptr;
}

}  // namespace app
