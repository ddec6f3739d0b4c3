/*
 * Drains the player's purse in timed steps while the player stands in a zone, and opens the zone's
 * interaction once nothing remains to pay. OnTriggerEnter arms the payment, Update waits and then
 * turns frame time into PayTick calls, and PayTick settles purse and user data at once.
 * ShowPayment passes the result to PayMoney, directly or when a coin lands, so the display may
 * trail the real remainder. PayMoney with 0 opens the interaction, and OpenCheck then retires the
 * zone and wakes those waiting for it.
 */
#include "game/stations/pay_to_open.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"
#include "engine/visual/visual_components.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/game_sound.h"
#include "game/core/play_stats.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/hire_interaction.h"
#include "game/ui/hud/ui_global.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/hud/ui_pay.h"
#include "game/ui/hud/ui_pay_controller.h"

namespace game {

void PayToOpen::Read(eng::FieldReader& r) {
  r.Field("m_no", m_no);
  r.Ref("m_interaction", m_interaction);
  r.Ref("m_prevCondition", m_prevCondition);
  r.Field("m_tutorialPass", m_tutorialPass);
  r.Field("m_price", m_price);
  r.Ref("m_square", m_square);
  r.Ref("m_fill", m_fill);
  r.Field("m_squareOnColor", m_squareOnColor);
}

void PayToOpen::Awake() {
  // The authored colour, depth and offset are kept before ShowProgress overwrites them. Later
  // calls compute from these originals, so the fill does not shrink a little more with each
  // refresh.
  if (eng::ShapeRenderer* s = m_square.get()) m_squareOffColor = s->color;
  if (eng::ShapeRenderer* f = m_fill.get()) {
    m_fillDepth = f->size.z;
    m_fillCentre = f->offset.z;
  }
  ShowProgress();
}

float PayToOpen::PaidShare() const {
  // A price of 0 counts as nothing paid and avoids a division by zero. With a price of 200 and 50
  // remaining the share is 0.75; the clamp covers a remainder larger than the price.
  if (m_price <= 0) return 0;
  return std::clamp(1.0f - float(m_remainPrice) / float(m_price), 0.0f, 1.0f);
}

void PayToOpen::ShowProgress() {
  if (eng::ShapeRenderer* s = m_square.get()) s->color = m_playerInside ? m_squareOnColor : m_squareOffColor;
  if (eng::ShapeRenderer* f = m_fill.get()) {
    float depth = m_fillDepth * PaidShare();
    f->size.z = depth;
    // The box is resized about its centre, so the centre must shift to hold one edge still. With
    // depth 2 around 0 and a quarter paid, the depth is 0.5 and the offset -0.75: the fill spans
    // -1 to -0.5.
    f->offset.z = m_fillCentre - 0.5f * (m_fillDepth - depth);
  }
}

namespace {
UIPayController* PayControllerOf() {
  UIInGame* hud = UIInGame::existing();
  return hud ? hud->PayController() : nullptr;
}
}  // namespace

void PayToOpen::ReturnDisplay() {
  if (UIPayController* c = PayControllerOf()) {
    // A display goes back through the call that matches the kind it was taken as, so m_displayKind
    // must change together with m_uiPay. With None, a second call returns nothing.
    switch (m_displayKind) {
      case DisplayKind::Worker: c->ReturnUIPayWorkerIndicator(&transform()); break;
      case DisplayKind::Interaction: c->ReturnUIPayInteractionIndicator(&transform()); break;
      case DisplayKind::Normal: c->ReturnIndicator(&transform()); break;
      case DisplayKind::None: break;
    }
  }
  m_uiPay = nullptr;
  m_displayKind = DisplayKind::None;
}

void PayToOpen::ShowRemainPrice() {
  if (UIPay* ui = m_uiPay.get()) ui->SetValue(m_remainPrice);
  ShowProgress();
}

bool PayToOpen::InteractionOpen() const {
  game::Interaction* i = m_interaction.get();
  return i && i->Open();
}

void PayToOpen::Initialize(int remain) {
  m_time = 0;
  m_tickTime = 0;
  // A remainder of 0 or less means no part payment is on record, so the full price is due. At a
  // price of 100, 40 resumes at 40 and 0 starts at 100.
  m_remainPrice = remain > 0 ? remain : m_price;
  ShowRemainPrice();
}

bool PayToOpen::IsPlayer(eng::Collider& other) const {
  Stage* stage = GameManager::instance()->CurrentStage.get();
  eng::Transform* player = stage ? stage->PlayerTransform() : nullptr;
  return player && other.gameObject() == player->gameObject();
}

void PayToOpen::OnTriggerEnter(eng::Collider& other) {
  if (!IsPlayer(other) || m_open) return;
  m_playerInside = true;
  ShowProgress();
  m_waitEnter = m_playerEnter = true;
  m_tickTime = 0;
  // The curve's ratio applies to what was left on entry, fixed for this visit. With 60 of 100
  // left, a ratio of 0.5 asks for 30, not 50.
  m_targetPrice = m_remainPrice;
}

void PayToOpen::OnTriggerExit(eng::Collider& other) {
  if (!IsPlayer(other)) return;
  m_playerInside = false;
  ShowProgress();
  m_tickTime = 0;
  m_waitEnter = m_playerEnter = false;
}

void PayToOpen::Update() {
  if (!m_playerEnter) return;
  VariableManager* vm = VariableManager::instance();
  m_tickTime += scene().time().deltaTime;
  if (m_waitEnter) {
    if (m_tickTime <= vm->PayTime) return;
    // The wait's overshoot already counts toward the first tick.
    m_waitEnter = false;
    m_tickTime -= vm->PayTime;
  }
  // Every tick the frame owes: a zone drains as fast at 30 frames a second as at 144.
  const float tick = vm->InteractionPayMoneyCurveTick;
  // A tick of zero or less would never use up the gathered time, so it gets one step per frame.
  // With a tick of 0.05 and 0.12 seconds gathered, two steps run and 0.02 carries over.
  const int most = tick > 0 ? kMaxTicksPerFrame : 1;
  // m_playerEnter is tested on every round because PayTick clears it when the price is met or the
  // purse runs dry.
  for (int owed = 0; m_playerEnter && m_tickTime > tick && owed < most; ++owed) {
    m_tickTime -= tick;
    PayTick();
  }
  // A stall (or a tick of no length) does not leave a debt for later frames.
  if (m_tickTime > tick) m_tickTime = std::max(tick, 0.0f);
}

void PayToOpen::PayTick() {
  VariableManager* vm = VariableManager::instance();
  m_time += 0.1f;
  UserDataManager* ud = UserDataManager::instance();
  // Rounding up makes even a tiny positive ratio take at least 1, so the remainder keeps falling.
  int64_t amount = int64_t(std::ceil(double(vm->GetPayMoneyRatio(m_time)) * double(m_targetPrice)));
  // A ratio of 0.125 on 100 asks for 13, but 8 remaining limits it to 8, and 5 in the purse to 5.
  // A negative purse counts as 0, so it cannot turn the payment into a refund.
  amount = std::min<int64_t>({amount, m_remainPrice, std::max<int64_t>(0, ud->Money())});
  ud->AddMoney(-amount);
  m_remainPrice -= int(amount);
  game::Stats().moneyPaid += amount;
  UIGlobal::instance()->RefreshGold(true);
  if (m_remainPrice > 0) {
    ud->SetRemainMoney(m_no, m_remainPrice);
    // Paying stops until the player steps in again, since OnTriggerEnter is what sets these flags.
    if (ud->Money() <= 0) m_waitEnter = m_playerEnter = false;
  } else {
    m_waitEnter = m_playerEnter = false;
    // The opening is recorded before the coin lands, so a stage unloaded during the flight does
    // not lose the purchase.
    if (game::Interaction* i = m_interaction.get()) ud->SetOpenInteraction(i->m_no);
  }
  ShowPayment(vm->PayType);
}

void PayToOpen::ShowPayment(game::PayType payType) {
  const int remain = m_remainPrice;
  UIPay* display = m_uiPay.get();
  eng::Transform* end = display ? display->MoneyTarget() : nullptr;
  eng::Transform* start = nullptr;
  if (payType == game::PayType::BodyToUi) {
    Stage* stage = GameManager::instance()->CurrentStage.get();
    start = stage ? stage->PlayerTransform() : nullptr;
  } else if (payType == game::PayType::UiToUi) {
    UIGlobal* counter = UIGlobal::existing();
    start = counter ? counter->MoneyTarget() : nullptr;
  }
  // Without a coin to fly (no display, no source) the tick lands at once, as with None.
  if (!start || !end) {
    PayMoney(remain);
    return;
  }
  // The coin carries the remaining price of its own tick: what the display shows, and 0 to
  // open, when it lands. A zone gone meanwhile (its stage unloaded) takes nothing.
  eng::Ref<PayToOpen> self(this);
  UIGlobal::instance()->GenerateMoneyEffect(
      remain, start, end,
      [self](int landed) {
        if (PayToOpen* zone = self.get()) zone->PayMoney(landed);
      },
      payType == game::PayType::BodyToUi);
}

void PayToOpen::PayMoney(int money) {
  UserDataManager* ud = UserDataManager::instance();
  if (ud->Haptic()) game::Env().haptics->LightTap();
  // The argument is the remainder after a tick, not the sum paid. The number shows that tick's
  // value, while the fill follows m_remainPrice, which may be further along if other coins are
  // still flying.
  if (money > 0) {
    sound::Play(sound::kPayTick);
    if (UIPay* ui = m_uiPay.get()) ui->SetValue(money);
    ShowProgress();
    return;
  }
  sound::Play(sound::kUpgrade);
  // This must come before OpenCheck, which asks the interaction whether it is open and would
  // otherwise put the zone back on sale.
  if (game::Interaction* i = m_interaction.get()) i->OpenAnimation(false);
  ++game::Stats().zonesOpened;
  OpenCheck();
  if (!m_tutorialPass)
    if (Stage* stage = GameManager::instance()->CurrentStage.get()) stage->CheckStageProgress();
}

void PayToOpen::AddNextOpenList(PayToOpen* zone) {
  // A locked zone adds itself whenever its OpenCheck runs, so repeats are dropped here.
  for (auto& z : m_nextOpenList)
    if (z.get() == zone) return;
  m_nextOpenList.emplace_back(zone);
}

void PayToOpen::Hide() {
  gameObject()->SetActive(false);
  SetUpdating(false);
  // Cleared so that a zone shown again later does not resume paying without a new entry.
  m_waitEnter = m_playerEnter = m_playerInside = false;
  ShowProgress();
}

void PayToOpen::Show() {
  SetUpdating(true);
  gameObject()->SetActive(true);
}

void PayToOpen::OpenCheck() {
  if (InteractionOpen()) {
    // Set before the followers are checked, because their own test reads Open() on this zone.
    m_open = true;
    Hide();
    ReturnDisplay();
    // The loop walks a copy, so nested checks that change the list cannot upset it.
    auto next = m_nextOpenList;
    for (auto& z : next)
      if (PayToOpen* p = z.get(); p && !p->Open()) p->OpenCheck();
    return;
  }
  m_open = false;
  PayToOpen* prev = m_prevCondition.get();
  if (prev && !prev->Open()) {
    // A locked zone waits in its predecessor's list instead of polling. If A leads to B and B to
    // C, opening A rechecks only B, and C stays hidden until B opens.
    prev->AddNextOpenList(this);
    Hide();
    return;
  }
  Show();
  TakeDisplay();
}

void PayToOpen::TakeDisplay() {
  UIPayController* controller = PayControllerOf();
  if (!controller) return;
  game::Interaction* i = m_interaction.get();
  // Hiring is tested first, so a hiring post gets the worker display even if it has a picture. A
  // null interaction casts to null and ends at the plain price.
  if (auto* hire = dynamic_cast<HireInteraction*>(i)) {
    UIPayWorker* ui = controller->GenerateUIPayWorkerIndicator(&transform());
    ui->SetUpgradeType(hire->m_workerUpgradeType);
    ui->SetImage(hire->m_npcType, hire->m_workerUpgradeType);
    m_uiPay = ui;
    m_displayKind = DisplayKind::Worker;
  } else if (i && !i->m_payImage.empty()) {
    UIPayInteraction* ui = controller->GenerateUIPayInteractionIndicator(&transform());
    ui->SetImage(i->m_payImage, i->m_payLabel);
    m_uiPay = ui;
    m_displayKind = DisplayKind::Interaction;
  } else {
    m_uiPay = controller->GenerateUIPayIndicator(&transform());
    m_displayKind = DisplayKind::Normal;
  }
  ShowRemainPrice();
}

}  // namespace game
