/*
 * Builds a text snapshot of the game as titled sections of lines. InspectGame looks up the game
 * manager and the stage, and one helper per section formats what it finds. Managers are fetched
 * with existing() and checked for null, so a snapshot can be taken before they are there; the
 * section then has fewer lines or none.
 */
#include "game/ui/debug/debug_inspector.h"

#include <map>
#include <variant>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "game/characters/character_type.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/customer_state.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/hired/hired_worker_controller.h"
#include "game/characters/serving/serving_worker_controller.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/save/user_data_manager.h"
#include "game/stations/pay_to_open.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/effects/effect_manager.h"
#include "game/ui/hud/ui_global.h"
#include "game/items/pickup_object_manager.h"

namespace game {

namespace {

InspectorSection StageSection(const GameManager& gm, const Stage* stage) {
  InspectorSection s{"Stage", {}};
  // The template number is printed one higher than CurrentStageNo_Real() returns.
  s.lines.push_back(fmt::format("stage {} (template {}), A/B group {}", gm.CurrentStageNo, gm.CurrentStageNo_Real() + 1,
                                ModeName(gm.Mode)));
  if (!stage) {
    s.lines.push_back("no stage loaded");
    return s;
  }
  // StageLv counts from 1. With 12 steps, level 12 is still the last step and level 13 prints "all
  // 12 steps finished".
  const int steps = int(stage->stageProgressDataList.size());
  s.lines.push_back(stage->StageLv > steps ? fmt::format("level {}: all {} steps finished", stage->StageLv, steps)
                                           : fmt::format("level {} of {}", stage->StageLv, steps));
  return s;
}

InspectorSection StepSection(const Stage& stage) {
  InspectorSection s{fmt::format("Step {}", stage.StageLv), {}};
  // Guards the index below: level 3 reads element 2, and level 0 or a level past the last step has
  // no element. The section then keeps its title and stays without lines.
  if (stage.StageLv < 1 || stage.StageLv > int(stage.stageProgressDataList.size())) return s;
  for (const auto& element : stage.stageProgressDataList[size_t(stage.StageLv - 1)]) {
    if (const auto* guide = std::get_if<eng::Ref<Tutorial>>(&element)) {
      // The reference is empty once its component is gone, and such an element is left out.
      if (const Tutorial* t = guide->get())
        s.lines.push_back(fmt::format("guide {}{}", ToString(t->m_guideType), t->Running() ? " (running)" : ""));
    } else if (const auto* zone = std::get_if<eng::Ref<PayToOpen>>(&element)) {
      const PayToOpen* z = zone->get();
      if (!z) continue;
      // The order of the tests matters: an open zone reads "open" even if its object is inactive,
      // and the price is shown just for a closed zone that is active.
      std::string state = z->InteractionOpen()                ? "open"
                          : z->gameObject()->activeInHierarchy() ? fmt::format("{} of {} left", z->m_remainPrice, z->m_price)
                                                                 : "waiting";
      s.lines.push_back(fmt::format("zone {} #{}: {}", z->gameObject()->name, z->m_no, state));
    }
  }
  if (s.lines.empty()) s.lines.push_back("nothing in this step");
  return s;
}

InspectorSection PeopleSection() {
  InspectorSection s{"People", {}};
  NPCGenerateManager* npc = NPCGenerateManager::existing();
  if (!npc) return s;
  // An ordered map lists the states by enum value, so their order does not jump between snapshots.
  // A state without customers gets no entry.
  std::map<CustomerState, int> byState;
  int customers = 0;
  for (const auto& ref : npc->UseList())
    if (const CustomerContoller* c = ref.get()) {
      ++byState[c->CustomerState()];
      ++customers;
    }
  std::string states;
  for (const auto& [state, count] : byState) states += fmt::format(" {} {}", ToString(state), count);
  // Each piece of the state text starts with its own space, which is why none follows the colon.
  s.lines.push_back(fmt::format("customers {} (target {}):{}", customers, npc->CurCustomerCount(), states));
  std::map<CharacterType, int> byKind;
  for (const auto& ref : npc->UseNpcList()) {
    const HumanController* h = ref.get();
    if (!h) continue;
    // The list holds the customers too; only the staff have a kind.
    if (const auto* hired = dynamic_cast<const HireWorkerController*>(h)) ++byKind[hired->NPCType()];
    else if (const auto* serving = dynamic_cast<const ServingWorkerController*>(h)) ++byKind[serving->NPCType()];
  }
  std::string kinds;
  for (const auto& [kind, count] : byKind) kinds += fmt::format(" {} {}", ToString(kind), count);
  // An empty text means no hired or serving worker was counted.
  s.lines.push_back(fmt::format("workers{}", kinds.empty() ? std::string(" none") : kinds));
  s.lines.push_back(npc->VIP() ? "VIP in play" : fmt::format("VIP due in {:.0f} s", npc->VIPTime()));
  return s;
}

InspectorSection PoolSection() {
  InspectorSection s{"Pools", {}};
  if (PickupObjectManager* items = PickupObjectManager::existing()) {
    size_t free = 0;
    // Free items are summed over the name table, so a kind has to have a row there to be counted.
    for (const auto& kind : kPickupObjectTypeNames) free += items->FreeCount(kind.value);
    s.lines.push_back(fmt::format("items: {} in use, {} free", items->UseCount(), free));
  }
  if (NPCGenerateManager* npc = NPCGenerateManager::existing())
    s.lines.push_back(fmt::format("customers: {} in play, {} free", npc->UseList().size(), npc->CacheCount()));
  if (EffectManager* fx = EffectManager::existing()) {
    size_t free = 0;
    // Relies on the effect types being numbered from 0 to kEffectTypeCount - 1 without gaps.
    for (int t = 0; t < kEffectTypeCount; ++t) free += fx->FreeCount(EffectType(t));
    s.lines.push_back(fmt::format("effects: {} in use, {} free", fx->InUseCount(), free));
  }
  return s;
}

}  // namespace

// Empty without a game manager. Otherwise Stage, Money, People and Pools are present even when
// they have no lines, and Step is added when a stage is loaded.
std::vector<InspectorSection> InspectGame() {
  std::vector<InspectorSection> out;
  GameManager* gm = GameManager::existing();
  if (!gm) return out;
  const Stage* stage = gm->CurrentStage.get();
  out.push_back(StageSection(*gm, stage));
  if (stage) out.push_back(StepSection(*stage));
  InspectorSection money{"Money", {}};
  if (UserDataManager* ud = UserDataManager::existing()) {
    const UIGlobal* counter = UIGlobal::existing();
    // The two amounts come from different places, the save and the on-screen counter, so a
    // mismatch between them is visible. Without a counter the second reads 0.
    money.lines.push_back(fmt::format("{} saved, {} shown", ud->Money(), counter ? counter->curMoney() : 0));
  }
  out.push_back(std::move(money));
  out.push_back(PeopleSection());
  out.push_back(PoolSection());
  return out;
}

}  // namespace game
