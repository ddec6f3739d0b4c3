/*
 * Plans which pile each serving worker fetches from and delivers to. Initialize fills servingDatas
 * from the authored paths or, failing that, from the stage's own piles, then builds pull and push
 * lists by kind and a list of assigned workers for each pile. The two GetServing methods choose
 * from the kind lists and record the worker at the chosen pile; those records lower what later
 * pull searches see. A recorded worker keeps weighing on these choices, so a caller that abandons
 * a trip must call ReleaseServing.
 */
#include "game/characters/serving/serving_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/characters/serving/serving_worker_controller.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/data/data_manager.h"
#include "game/items/chair_dish_object_stack.h"
#include "game/items/dish_object_stack.h"
#include "game/items/stack.h"
#include "game/stations/cook_object_stack.h"
#include "game/stations/fish_object_stack.h"

namespace game {

namespace {

// Tested at each query and not when the lists are built, so a pile switched on or off later joins
// or leaves the choice without a new Initialize.
bool Active(const Stack* s) { return s && s->gameObject()->activeInHierarchy(); }

int32_t Carried(const ServingWorkerController& w) {
  const Stack* s = w.Stack();
  return s ? s->StackCount() : 0;
}

PickupObjectType ParseKind(eng::FieldReader& r, const nlohmann::json& v) {
  if (v.is_number_integer()) return PickupObjectType(v.get<int32_t>());
  if (v.is_string())
    if (auto t = ParsePickupObjectType(v.get<std::string>())) return *t;
  // Relies on Fail not returning, as no value follows it.
  r.Fail("servingDatas", "Type must be a pickup object kind");
}

std::vector<std::string> ParsePaths(eng::FieldReader& r, const nlohmann::json& rec, const char* key) {
  std::vector<std::string> out;
  auto it = rec.find(key);
  // A missing key gives an empty list, so a record may name only one side.
  if (it == rec.end()) return out;
  if (!it->is_array()) r.Fail("servingDatas", std::string(key) + " must be an array of paths");
  for (const auto& p : *it) {
    if (!p.is_string()) r.Fail("servingDatas", std::string(key) + " must be an array of paths");
    out.push_back(p.get<std::string>());
  }
  return out;
}

}  // namespace

void ServingController::Read(eng::FieldReader& r) {
  const nlohmann::json* list = r.Raw("servingDatas");
  if (!list) return;
  if (!list->is_array()) r.Fail("servingDatas", "expected an array of records");
  for (const auto& rec : *list) {
    if (!rec.is_object() || !rec.contains("Type")) r.Fail("servingDatas", "each record needs a Type");
    m_authored.push_back({ParseKind(r, rec["Type"]), ParsePaths(r, rec, "PullStacks"), ParsePaths(r, rec, "PushStacks")});
  }
}

ServingController* ServingController::ForStage(Stage& stage) {
  // A planner the stage already has is returned as it is, without being initialised here.
  if (ServingController* s = stage.servingController.get()) return s;
  auto* made = stage.gameObject()->AddComponent<ServingController>();
  stage.servingController = made;
  made->Initialize();
  return made;
}

int32_t ServingController::ServingCapacity() {
  const game::DataManager* data = game::DataManager::instance();
  if (!data) return 0;
  // Halves round to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
  return int32_t(std::nearbyint(data->GetWorkerAbility(WorkerUpgradeType::ServingCarryUp, ServingWorkerController::ServingCarryLv)));
}

void ServingController::ResolveAuthored(Stage* stage) {
  // With nothing authored servingDatas is left alone, so a repeated Initialize keeps the piles
  // gathered the first time.
  if (m_authored.empty()) return;
  servingDatas.clear();
  eng::Transform* root = stage ? &stage->transform() : nullptr;
  auto resolve = [&](const std::vector<std::string>& paths, std::vector<eng::Ref<Stack>>& out) {
    for (const std::string& path : paths) {
      eng::Transform* t = root ? root->Find(path) : nullptr;
      Stack* s = t ? t->gameObject()->GetComponent<Stack>() : nullptr;
      if (!s) {
        // A bad path costs only that pile; the rest of the record is still used. Without a stage
        // every path ends here.
        eng::log::Error("ServingController: no pile at " + path);
        continue;
      }
      out.emplace_back(s);
    }
  };
  for (const AuthoredData& a : m_authored) {
    ServingData d;
    d.Type = a.type;
    resolve(a.pull, d.PullStacks);
    resolve(a.push, d.PushStacks);
    servingDatas.push_back(std::move(d));
  }
}

void ServingController::GatherByKind(Stage& stage) {
  eng::GameObject* root = stage.gameObject();
  ServingData fish{PickupObjectType::Fish, {}, {}};
  ServingData farm{PickupObjectType::Farm, {}, {}};
  ServingData dish{PickupObjectType::Dish, {}, {}};
  for (IngredientsObjectStack* s : root->GetComponentsInChildren<IngredientsObjectStack>(true)) {
    if (dynamic_cast<FishObjectStack*>(s)) fish.PullStacks.emplace_back(s);
    else if (IsFarmProduce(s->m_ingredientsType)) farm.PullStacks.emplace_back(s);
  }
  for (CookObjectStack* s : root->GetComponentsInChildren<CookObjectStack>(true)) {
    // A cook pile set to None serves both groups: it is listed under Fish and under Farm.
    const PickupObjectType t = s->m_fishType;
    if (t == PickupObjectType::None || IsCatch(t)) fish.PushStacks.emplace_back(s);
    if (t == PickupObjectType::None || IsFarmProduce(t)) farm.PushStacks.emplace_back(s);
  }
  for (ChairDishObjectStack* s : root->GetComponentsInChildren<ChairDishObjectStack>(true)) dish.PullStacks.emplace_back(s);
  for (DishObjectStack* s : root->GetComponentsInChildren<DishObjectStack>(true)) dish.PushStacks.emplace_back(s);
  servingDatas.clear();
  // The order matters: the pull search replaces its choice only for a strictly greater value, so
  // on a tie the earlier kind wins.
  for (ServingData* d : {&fish, &farm, &dish})
    if (!d->PullStacks.empty() || !d->PushStacks.empty()) servingDatas.push_back(std::move(*d));
}

void ServingController::Initialize() {
  Stage* stage = gameObject()->GetComponentInParent<Stage>();
  ResolveAuthored(stage);
  // ResolveAuthored adds a record even if none of its paths resolved, so authored data prevents
  // the gathering in that case too.
  if (servingDatas.empty() && stage) GatherByKind(*stage);
  m_pullStackDictionary.clear();
  m_pushStackDictionary.clear();
  m_servingPullTargetDictionary.clear();
  m_servingPushTargetDictionary.clear();
  for (const ServingData& d : servingDatas) {
    // PullStacks and PushStacks return the first entry of a kind, so all piles of one kind must
    // stand in a single record.
    m_pullStackDictionary.push_back({d.Type, {}});
    m_pushStackDictionary.push_back({d.Type, {}});
    for (const auto& s : d.PullStacks) {
      m_pullStackDictionary.back().second.push_back(s);
      // A pile occurs once among the pull lists; a second listing would count its workers twice.
      if (!ListOf(m_servingPullTargetDictionary, s.get())) m_servingPullTargetDictionary.push_back({s, {}});
    }
    for (const auto& s : d.PushStacks) {
      m_pushStackDictionary.back().second.push_back(s);
      // A pile listed under two kinds gets one entry, so workers bringing either kind are counted
      // together.
      if (!ListOf(m_servingPushTargetDictionary, s.get())) m_servingPushTargetDictionary.push_back({s, {}});
    }
  }
}

// Returns null for a pile outside the plan. The pointer leads into the map's own storage and holds
// only until an entry is added or the map is cleared.
ServingController::Workers* ServingController::ListOf(Assignments& map, const Stack* stack) {
  for (auto& [s, workers] : map)
    if (s.get() == stack) return &workers;
  return nullptr;
}

const ServingController::Workers* ServingController::ListOf(const Assignments& map, const Stack* stack) {
  for (const auto& [s, workers] : map)
    if (s.get() == stack) return &workers;
  return nullptr;
}

void ServingController::Remove(Assignments& map, const ServingWorkerController& serving) {
  // Workers pooled meanwhile have lost their handles; they go too.
  for (auto& [s, workers] : map)
    std::erase_if(workers, [&](const auto& w) { return !w || w.get() == &serving; });
}

void ServingController::ReleaseServing(const ServingWorkerController& serving) {
  Remove(m_servingPullTargetDictionary, serving);
  Remove(m_servingPushTargetDictionary, serving);
}

int32_t ServingController::PullAssignedCount(const Stack* stack) const {
  const Workers* w = ListOf(m_servingPullTargetDictionary, stack);
  return w ? int32_t(w->size()) : 0;
}

int32_t ServingController::PushAssignedCount(const Stack* stack) const {
  const Workers* w = ListOf(m_servingPushTargetDictionary, stack);
  return w ? int32_t(w->size()) : 0;
}

const std::vector<eng::Ref<Stack>>* ServingController::PullStacks(PickupObjectType type) const {
  for (const auto& [t, list] : m_pullStackDictionary)
    if (t == type) return &list;
  return nullptr;
}

const std::vector<eng::Ref<Stack>>* ServingController::PushStacks(PickupObjectType type) const {
  for (const auto& [t, list] : m_pushStackDictionary)
    if (t == type) return &list;
  return nullptr;
}

// A pile of 10 with capacity 4 and two workers headed there, carrying 1 and 0, gives 10 + (1 - 4)
// + (0 - 4) = 3. The result can be negative: 2 items and one empty worker give -2.
int32_t ServingController::Available(Stack& stack, const Assignments& map, int32_t cap) const {
  int32_t available = stack.StackCount();
  if (const Workers* workers = ListOf(map, &stack))
    for (const auto& w : *workers)
      if (const ServingWorkerController* other = w.get()) available += Carried(*other) - cap;
  return available;
}

int32_t ServingController::PushRoom(PickupObjectType type, int32_t cap) {
  int32_t room = 0;
  // The pile's own count cancels out, leaving its free places plus carried minus capacity for each
  // worker headed there: 6 free places and one worker carrying 3 of 4 give 6 + 3 - 4 = 5.
  if (const auto* list = PushStacks(type))
    for (const auto& ref : *list)
      if (Stack* s = ref.get(); Active(s)) room += Available(*s, m_servingPushTargetDictionary, cap) - s->StackCount() + s->RemainCount();
  return room;
}

Stack* ServingController::GetServingPullTarget(ServingWorkerController& serving) {
  // The worker's old claim must go before the piles are valued, or it would count against the pile
  // it is headed for: with capacity 4 and empty hands, it would see a pile of 4 as 0.
  Remove(m_servingPullTargetDictionary, serving);
  const int32_t cap = ServingCapacity();
  Stack* chosen = nullptr;
  // A worker without a kind compares all kinds and takes on the kind of the winner; one that has a
  // kind stays within it.
  if (serving.ServingType() == PickupObjectType::None) {
    int32_t best = 0;
    PickupObjectType kind = PickupObjectType::None;
    bool done = false;
    for (const ServingData& d : servingDatas) {
      if (done) break;
      const auto* list = PullStacks(d.Type);
      if (!list) continue;
      // Farm piles compete as one group by their sum, and the pile is then drawn at random from
      // those holding something: piles of 3, 0 and 2 with nobody assigned count as 5, and the
      // first or the third is chosen. The index relies on Range leaving out its upper bound.
      if (d.Type == PickupObjectType::Farm) {
        int32_t sum = 0;
        std::vector<Stack*> holding;
        for (const auto& ref : *list)
          if (Stack* s = ref.get(); Active(s)) {
            sum += Available(*s, m_servingPullTargetDictionary, cap);
            if (s->StackCount() > 0) holding.push_back(s);
          }
        if (sum > best && !holding.empty()) {
          chosen = holding[size_t(scene().random().Range(0, int(holding.size())))];
          best = sum;
          kind = PickupObjectType::Farm;
        }
        continue;
      }
      for (const auto& ref : *list) {
        Stack* s = ref.get();
        if (!Active(s)) continue;
        // A full dish pile blocks its chair: it goes before anything else.
        if (auto* chair = dynamic_cast<ChairDishObjectStack*>(s); chair && chair->Max()) {
          chosen = s;
          kind = d.Type;
          // The break leaves only the inner loop; this flag stops the outer one, so that a later
          // kind cannot replace the choice.
          done = true;
          break;
        }
        int32_t value = Available(*s, m_servingPullTargetDictionary, cap);
        // A stocked pile of these kinds is valued by the room on the push side and not by its own
        // stock. That value is the same for all stocked piles of the kind, so the first one listed
        // is kept.
        if (int32_t(d.Type) < 50 && s->StackCount() > 0) value = PushRoom(d.Type, cap);
        // As best starts at 0, a pile with nothing left after the claims is not chosen.
        if (value > best) {
          chosen = s;
          best = value;
          kind = d.Type;
        }
      }
    }
    // Set only on success, so a failed search leaves the worker free to take any kind next time.
    if (chosen) serving.SetServingType(kind);
  } else if (const auto* list = PullStacks(serving.ServingType())) {
    // Here the largest stock after claims wins: of piles holding 5 and 3, with one empty worker of
    // capacity 4 headed for the first, the values are 1 and 3 and the second is chosen.
    int32_t best = 0;
    for (const auto& ref : *list) {
      Stack* s = ref.get();
      if (!Active(s)) continue;
      const int32_t available = Available(*s, m_servingPullTargetDictionary, cap);
      if (available > best) {
        best = available;
        chosen = s;
      }
    }
  }
  if (chosen)
    if (Workers* w = ListOf(m_servingPullTargetDictionary, chosen)) w->emplace_back(&serving);
  return chosen;
}

Stack* ServingController::GetServingPushTarget(ServingWorkerController& serving, bool current) {
  Remove(m_servingPushTargetDictionary, serving);
  const auto* list = PushStacks(serving.ServingType());
  if (!list) return nullptr;
  // Only the item count is compared, not free room or the workers on their way, so the chosen pile
  // may be full; UpdatePush asks again when it finds its target full.
  std::vector<Stack*> fewest;
  int32_t least = 0;
  for (const auto& ref : *list) {
    Stack* s = ref.get();
    if (!Active(s)) continue;
    // The first active pile sets the mark whatever its count. Counts of 3, 1 and 1 end with the
    // two piles of 1 in the draw.
    if (fewest.empty() || s->StackCount() < least) {
      fewest.clear();
      least = s->StackCount();
    }
    // The find keeps a pile that is listed twice from getting a double chance in the draw.
    if (s->StackCount() == least && std::find(fewest.begin(), fewest.end(), s) == fewest.end()) fewest.push_back(s);
  }
  if (fewest.empty()) return nullptr;
  Stack* chosen = fewest[size_t(scene().random().Range(0, int(fewest.size())))];
  if (Workers* w = ListOf(m_servingPushTargetDictionary, chosen)) w->emplace_back(&serving);
  return chosen;
}

bool ServingController::EnablePickup() {
  const VariableManager* v = VariableManager::instance();
  // Starts from a random need, from which each active pile takes its free places: a need of 3 with
  // piles of 2 and 4 and a maximum of 5 gives 3 - 3 - 1 = -1, so a trip is allowed.
  int32_t need = scene().random().Range(v->EnableServingFishNeedCount.first, v->EnableServingFishNeedCount.second);
  for (PickupObjectType type : {PickupObjectType::Fish, PickupObjectType::Farm})
    if (const auto* list = PushStacks(type))
      for (const auto& ref : *list)
        // A closed chef seat's pile has no room to offer: fish carried for it would have
        // nowhere to go.
        if (Stack* s = ref.get(); Active(s)) need += s->StackCount() - v->ChairDishMaxCount;
  return need <= 0;
}

bool ServingController::IsEnablePush(PickupObjectType servingType, int32_t count) {
  // Unlike PushRoom, this ignores workers already on their way. A kind without push piles has room
  // 0 and passes only when count is 0 or less.
  int32_t room = 0;
  if (const auto* list = PushStacks(servingType))
    for (const auto& ref : *list)
      if (Stack* s = ref.get(); Active(s)) room += s->RemainCount();
  return room >= count;
}

}  // namespace game
