// The stage's progress steps, upgrade levels, switches and menu wall.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/characters/character_type.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/characters/serving/serving_worker_controller.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/menu.h"
#include "game/core/stage.h"
#include "game/core/travel.h"
#include "game/data/data_manager.h"
#include "game/save/user_data_manager.h"
#include "game/services/analytics_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/port_controller.h"
#include "game/sushibar/sushibar.h"
#include "game/tutorial/tutorial.h"
#include "game/ui/effects/effect.h"

namespace game {

using eng::log::Error;

namespace {
// Gives null both for a guide step and for a zone whose reference is empty, so callers need a
// single test.
PayToOpen* AsZone(const Stage::StepElement& e) {
  if (auto* z = std::get_if<eng::Ref<PayToOpen>>(&e)) return z->get();
  return nullptr;
}
Tutorial* AsGuide(const Stage::StepElement& e) {
  if (auto* t = std::get_if<eng::Ref<Tutorial>>(&e)) return t->get();
  return nullptr;
}
// These are the guide types that ReplayProgress runs again for finished levels when a stage loads;
// other guides stay silent then. A new type whose effect must return after a load has to be added
// here.
bool IsSwitch(GuideType t) {
  return t == GuideType::T_OpenSushibar || t == GuideType::T_OpenTravel || t == GuideType::T_OpenPort ||
         t == GuideType::T_AdsOn;
}
// Joins the mode's number and the stage number, padded to two digits: mode 1 and stage 3 give
// "103".
std::string ProgressPart1() {
  GameManager* gm = GameManager::instance();
  return fmt::format("{}{:02}", int(gm->Mode), gm->CurrentStageNo);
}
}  // namespace

// Makes one list of elements per entry of the design table, in the table's order, with the guides
// of a step ahead of its zones. From here on a step is found by its position and not by its number
// in the table: level 1 is the list at index 0.
void Stage::BuildProgressSteps() {
  eng::GameObject* holder = scene().CreateObject("GuideScript", &transform());
  m_guideScript = holder;
  stageProgressDataList.clear();
  const game::StageProgressMap& steps =
      DataManager::instance()->GetStageProgress(GameManager::instance()->CurrentStageNo_Real());
  for (const auto& [stepNo, data] : steps) {
    std::vector<StepElement> elements;
    for (const auto& guide : data.GuideProgressList)
      if (Tutorial* t = AddGuideStep(*holder, guide.GuideType, guide.Variable)) elements.emplace_back(eng::Ref<Tutorial>(t));
    for (size_t i = 0; i < data.PayToOpenProgressList.size(); ++i) {
      const auto& entry = data.PayToOpenProgressList[i];
      eng::Transform* t = GetTarget(entry.Target);
      PayToOpen* zone = t ? t->gameObject()->GetComponent<PayToOpen>() : nullptr;
      // A target that leads to no pay zone is logged with its index and left out. The step keeps
      // its other elements and will not wait for the missing zone.
      if (!zone) {
        Error("No pay zone for \"" + entry.Target + "\"");
        Error(std::to_string(i));
        continue;
      }
      // The price from the design table goes in first; Stage::Initialize later hands the zone its
      // saved remaining price.
      zone->Set(entry.Pay);
      elements.emplace_back(eng::Ref<PayToOpen>(zone));
    }
    // Added even when the step ended up empty, because skipping it would shift the level of every
    // later step.
    stageProgressDataList.push_back(std::move(elements));
  }
}

// Brings the scene to the state the saved level implies. At level 3 the steps at index 0 and 1 are
// finished: their zones get OpenCheck and their switch guides are replayed. Zones from index 2 on
// are hidden, the current step's included, until SetStageLv calls OpenCheck on them.
void Stage::ReplayProgress() {
  const int k = StageLv;
  for (size_t i = 0; i < stageProgressDataList.size(); ++i) {
    const bool finished = int(i) < k - 1;
    for (const auto& e : stageProgressDataList[i]) {
      if (PayToOpen* zone = AsZone(e)) {
        if (finished) zone->OpenCheck();
        else zone->gameObject()->SetActive(false);
      } else if (Tutorial* guide = AsGuide(e); guide && finished && IsSwitch(guide->m_guideType)) {
        guide->SetEnabled(true);
        guide->Replay();
      }
    }
  }
}

// Moves to a level in a set order: zones checked, level saved, listeners told, guides started.
// StageProgress comes last because a step without guides can finish at once and call back into
// SetStageLv with the next level; work placed after it would then run with an outdated number. A
// level past the last step is still saved and reported, but nothing is armed for it.
void Stage::SetStageLv(int lv) {
  StageLv = lv;
  if (int(stageProgressDataList.size()) >= lv && lv >= 1) {
    for (const auto& e : stageProgressDataList[size_t(lv - 1)])
      if (PayToOpen* zone = AsZone(e)) zone->OpenCheck();
  }
  UserDataManager::instance()->SetStageLv(lv);
  if (onStageLvChanged) onStageLvChanged(lv);
  if (int(stageProgressDataList.size()) >= lv && lv >= 1) StageProgress(lv - 1, 0);
}

// Runs the guides of a step one at a time. It starts a guide and returns, and the guide's callback
// continues at the following element; zones are passed over, since CheckStageProgress judges them.
// With guide, zone, guide, the call for 0 starts the first, the callback for 1 skips the zone and
// starts the second, and the callback for 3 reaches the end and checks the step.
void Stage::StageProgress(int index, int step) {
  while (true) {
    // A guide can report back after its level has been left. Index 2 belongs to level 3, so its
    // callback does nothing once the stage is at level 4.
    if (StageLv != index + 1) return;
    const auto& elements = stageProgressDataList[size_t(index)];
    if (step >= int(elements.size())) {
      CheckStageProgress();
      return;
    }
    if (Tutorial* guide = AsGuide(elements[size_t(step)])) {
      eng::Ref<Stage> self(this);
      guide->SetEnabled(true);
      // The callback is handed over before Execute, so a guide that ends during that call can
      // already report. It holds a Ref because the stage may be destroyed while the guide runs.
      guide->Initialize([self, index, step] {
        if (self) self->StageProgress(index, step + 1);
      });
      guide->Execute();
      return;
    }
    ++step;
  }
}

// Finishes the current level when each of its zones is open or reports TutorialPass; otherwise it
// returns without any change. Guides are not looked at, so a step without zones passes at once.
// Past the last step there is nothing to check and the level stays.
void Stage::CheckStageProgress() {
  if (int(stageProgressDataList.size()) < StageLv || StageLv < 1) return;
  for (const auto& e : stageProgressDataList[size_t(StageLv - 1)])
    if (PayToOpen* zone = AsZone(e); zone && !zone->InteractionOpen() && !zone->TutorialPass()) return;
  GameManager* gm = GameManager::instance();
  eng::AnalyticsService* analytics = game::Env().analytics;
  // The events for completion read StageLv before SetStageLv raises it, and the start events read
  // it afterwards. Going from level 7 to 8, the first pair carries "007" and the second "008".
  analytics->ProgressionEvent("Complete", ProgressPart1(), fmt::format("{:03}", StageLv));
  analytics->CustomEvent("Clear", {{"StageNo", fmt::format("{:03}", gm->CurrentStageNo)},
                                   {"Step", fmt::format("{:03}", StageLv)}});
  AnalyticsManager::instance()->StepEnd(gm->CurrentStageNo, StageLv);
  SetStageLv(StageLv + 1);
  analytics->ProgressionEvent("Start", ProgressPart1(), fmt::format("{:03}", StageLv));
  analytics->CustomEvent("Start", {{"StageNo", fmt::format("{:03}", gm->CurrentStageNo)},
                                   {"Step", fmt::format("{:03}", StageLv)}});
  // The step time is set back only after StepEnd has been called for the finished step, and
  // StepTimeSave follows the reset.
  AnalyticsManager::instance()->m_stepTime = 0;
  AnalyticsManager::instance()->StepTimeSave();
}

void Stage::NextStepForEditor() {
  // One press finishes the level the stage is at and no more. Opening the step's last zone
  // already moves the level on, so the level is read once: read again on the way it would
  // run through every later step, and past the last step into nothing.
  const int level = StageLv;
  // The level may lie past the last step, so the loop is capped: level 6 with five steps visits
  // five. It starts at the first step, so a zone still closed in an earlier one is opened as well.
  const int last = std::min(level, int(stageProgressDataList.size()));
  UserDataManager* ud = UserDataManager::instance();
  for (int i = 0; i < last; ++i) {
    for (const auto& e : stageProgressDataList[size_t(i)]) {
      PayToOpen* zone = AsZone(e);
      if (!zone || zone->InteractionOpen()) continue;
      // The open flag is saved before PayMoney, because that call can open the zone and move the
      // level on.
      if (Interaction* it = zone->GetInteraction()) ud->SetOpenInteraction(it->m_no);
      zone->PayMoney(0);
    }
  }
  // A step with nothing left to open (guide steps only) is finished here; a step that the
  // zones already finished is not checked again, or the next one would go too.
  if (StageLv == level) CheckStageProgress();
}

// The levels are static fields, shared by all workers of a kind and kept from one stage to the
// next, which is why Stage::Initialize sets each back to 1. The first switch stores the level, and
// the second shows the effect on those it concerns. A type outside the list returns early and
// sends no event.
void Stage::SetWorkerUpgrade(WorkerUpgradeType type, int lv, bool init) {
  switch (type) {
    case WorkerUpgradeType::FishingSpeedUp: FishingSeat::FishingSpeedLv = lv; break;
    case WorkerUpgradeType::FishingStorageUp: FishingSeat::FishingStorageLv = lv; break;
    case WorkerUpgradeType::CookSpeedUp: ChefSeat::CookSpeedLv = lv; break;
    case WorkerUpgradeType::CookStorageUp: ChefSeat::CookStorageLv = lv; break;
    case WorkerUpgradeType::ServingSpeedUp: ServingWorkerController::ServingSpeedLv = lv; break;
    case WorkerUpgradeType::ServingCarryUp: ServingWorkerController::ServingCarryLv = lv; break;
    case WorkerUpgradeType::PlayerSpeedUp:
      PlayerController::PlayerSpeedLv = lv;
      // The walk itself reads the level each frame; the animation follows the new pace.
      if (game::PlayerController* p = playerController.get())
        p->SetSpeed(DataManager::instance()->GetWorkerAbility(type, lv));
      break;
    case WorkerUpgradeType::PlayerCarryUp: PlayerController::PlayerCarryLv = lv; break;
    default: return;
  }
  // Resetting the levels at stage start must show no effects and send no upgrade events.
  if (init) return;
  switch (type) {
    case WorkerUpgradeType::FishingSpeedUp:
    case WorkerUpgradeType::FishingStorageUp:
      NPCGenerateManager::instance()->UpgradeEffect(CharacterType::Fishing, type);
      break;
    case WorkerUpgradeType::CookSpeedUp:
    case WorkerUpgradeType::CookStorageUp:
      NPCGenerateManager::instance()->UpgradeEffect(CharacterType::Cooking, type);
      break;
    case WorkerUpgradeType::ServingSpeedUp:
    case WorkerUpgradeType::ServingCarryUp:
      NPCGenerateManager::instance()->UpgradeEffect(CharacterType::Serving, type);
      break;
    case WorkerUpgradeType::PlayerSpeedUp:
    case WorkerUpgradeType::PlayerCarryUp:
      if (eng::Transform* player = PlayerTransform())
        if (Effect* burst = EffectManager::instance()->GenerateEffect(EffectType::Upgrade))
          burst->Initialize({std::any(type), std::any(player)});
      break;
    default: break;
  }
  GameManager* gm = GameManager::instance();
  std::string name(ToString(type));
  // For stage 3 at level 7 the default mode sends an event ending in "Stage003:Step07". Other
  // modes put "AB:" in front and the mode's name before the stage number, which keeps their events
  // apart.
  if (gm->Mode != Mode::Default)
    game::Env().analytics->DesignEvent(
        fmt::format("AB:Upgrade:{}:Stage{}{:03}:Step{:02}", name, ModeName(gm->Mode), gm->CurrentStageNo, StageLv));
  else
    game::Env().analytics->DesignEvent(fmt::format("Upgrade:{}:Stage{:03}:Step{:02}", name, gm->CurrentStageNo, StageLv));
}

// Starts from zero and adds the levels of the sushi bars, so repeated calls do not pile up: bars
// at 2 and 3 give 5. Tuna tables do not count. The menu is refreshed after the sum because the
// tuna price is chosen by it.
void Stage::RefreshSushibarLv() {
  SushibarLv = 0;
  for (auto& b : sushibars)
    if (Sushibar* bar = b.get()) SushibarLv += bar->m_sushibarLv;
  RefreshMenuValue();
}

void Stage::OpenSushibar() {
  SushibarOpen = true;
  if (PathController* p = pathController.get()) p->EnterSushibar();
}

// Passing false only hides the portal; a stage added earlier is not taken back. With five shipped
// stages, stage 5 computes 6, adds nothing and still shows its portal.
void Stage::SetTravel(bool active) {
  // The last shipped stage opens no next one: its portal only leads back to the stages open.
  const int32_t next = GameManager::instance()->CurrentStageNo + 1;
  if (active && next <= DataManager::instance()->ShippedStageCount())
    UserDataManager::instance()->AddOpenStage(next);
  if (Travel* t = travel.get()) t->gameObject()->SetActive(active);
}

void Stage::SetPort() {
  if (PortController* port = portContoller.get()) port->GenerateShip(!UserDataManager::instance()->Port());
}

// Puts a dish on the wall the first time it is opened; for a dish already open it returns at once,
// so neither the save nor the dust is repeated.
void Stage::SetMenu(PickupObjectType sushiType) {
  UserDataManager* ud = UserDataManager::instance();
  if (ud->IsOpenSushiMenu(int32_t(sushiType))) return;
  ud->SetOpenSushiMenu(int32_t(sushiType));
  // Asked after the dish has been marked open, as its place among the open dishes selects the
  // board. A dish beyond the last board stays open in the save but gets no picture.
  int p = ud->GetOpenSushiIndex(int32_t(sushiType));
  if (p < 0 || p >= int(menus.size())) return;
  if (Menu* m = menus[size_t(p)].get()) {
    m->gameObject()->SetActive(true);
    m->SetMenu(sushiType);
    // The new board goes up in a puff of dust that leaves the wall, not along it.
    if (Effect* dust = EffectManager::instance()->GenerateEffect(EffectType::BuildDust)) {
      eng::Transform& t = dust->transform();
      t.SetPosition(m->transform().position());
      t.SetRotation(eng::LookRotation(m->transform().forward(), -m->transform().right()));
      t.SetLocalScale(glm::vec3(1.0f));
      dust->Initialize();
    }
  }
}

// Rebuilds the wall from the save, without dust and without writing to it. With five boards and
// three open dishes, boards 0 to 2 show those dishes in saved order and the other two are hidden.
void Stage::ShowMenus() {
  UserDataManager* ud = UserDataManager::instance();
  int count = ud->GetOpenSushiMenuCount();
  for (size_t p = 0; p < menus.size(); ++p) {
    Menu* m = menus[p].get();
    if (!m) continue;
    m->gameObject()->SetActive(int(p) < count);
    if (int(p) < count) m->SetMenu(PickupObjectType(ud->GetOpenSushiMenu(int(p))));
  }
}

// Redraws the tuna board alone, since that is the price Menu::SetMenu takes from the stage and not
// from the dish table. Nothing happens when there is no save manager or tuna is not open yet.
void Stage::RefreshMenuValue() {
  if (!UserDataManager::existing()) return;
  UserDataManager* ud = UserDataManager::instance();
  if (!ud->IsOpenSushiMenu(int32_t(PickupObjectType::Tunadish))) return;
  int p = ud->GetOpenSushiIndex(int32_t(PickupObjectType::Tunadish));
  if (p >= 0 && p < int(menus.size()))
    if (Menu* m = menus[size_t(p)].get()) m->SetMenu(PickupObjectType::Tunadish);
}

// The sushi bar level picks a pair of bounds and the amount is drawn from it. Level 1 uses the
// first pair, and so does 0; a level above the list's length stays on the last, so level 9 with
// four pairs uses index 3. An empty list pays 0.
int Stage::GetVipMoney() const {
  if (vipMoneyList.empty()) return 0;
  size_t idx = SushibarLv <= 0 ? 0 : size_t(std::min<int>(SushibarLv, int(vipMoneyList.size())) - 1);
  auto [lo, hi] = vipMoneyList[idx];
  return const_cast<Stage*>(this)->scene().random().Range(lo, hi);
}

// Chooses the entry as GetVipMoney does but without a draw, so the price on the board stays the
// same until the level changes.
int Stage::GetTunaMoney() const {
  if (tunaMoneyList.empty()) return 0;
  size_t idx = SushibarLv <= 0 ? 0 : size_t(std::min<int>(SushibarLv, int(tunaMoneyList.size())) - 1);
  return tunaMoneyList[idx];
}

// Differs from the money lists at the low end: level 0 gives 1 and not the first pair. From level
// 1 on the pair at level minus one is used, up to the last.
int Stage::GetRandomEatFoodCount() const {
  if (SushibarLv <= 0 || eatFoodCount.empty()) return 1;
  size_t idx = size_t(std::min<int>(SushibarLv, int(eatFoodCount.size())) - 1);
  auto [lo, hi] = eatFoodCount[idx];
  return const_cast<Stage*>(this)->scene().random().Range(lo, hi);
}

}  // namespace game
