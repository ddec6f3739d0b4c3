/*
 * Runs a fishing place as a loop of cast, wait and catch that pauses when the pile is full.
 * FishingSetting picks fishing or dozing, AnimatorReceive starts a wait or lands a fish, and Work
 * counts the wait down each frame. When animation events are heard they drive the casts; otherwise
 * Work and FishingSetting call AnimatorReceive themselves. A positive m_fishGetWait means a cast
 * is running, and m_daze tells Work to watch for room. Pile and saved fish count are kept in step
 * through m_no.
 */
#include "game/stations/fishing_seat.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/characters/character_type.h"
#include "game/characters/human_controller.h"
#include "game/core/game_sound.h"
#include "game/core/play_stats.h"
#include "game/data/data_manager.h"
#include "game/items/object_stack.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/interaction.h"

namespace game {

void FishingSeat::Read(eng::FieldReader& r) {
  WorkerSeat::Read(r);
  r.Field("m_no", m_no);
  r.Ref("m_fishingPlace", m_fishingPlace);
  r.Field("borderPosition01", borderPosition01);
  r.Field("borderPosition02", borderPosition02);
  r.Field("m_fishingLod", m_fishingLodPrefab);
  r.Ref("m_fishingRodParent", m_fishingRodParent);
  r.Field("m_audio", m_audio);
}

PickupObjectType FishingSeat::FishType() const {
  ObjectInteractionFishingPlace* place = m_fishingPlace.get();
  return place ? place->FishType() : PickupObjectType::Fish01;
}

float FishingSeat::Capacity() {
  return game::DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::FishingStorageUp, FishingStorageLv);
}

// The rate scales elapsed time, not the cool-down: with a speed factor of 1.5, a cool-down of 6
// takes a hired worker 4 seconds and the player 2.
float FishingSeat::CastRate() const { return SpeedFactor() * (WorkerIsPlayer() ? 2.0f : 1.0f); }

float FishingSeat::SpeedFactor() {
  return game::DataManager::instance()->GetWorkerAbility(WorkerUpgradeType::FishingSpeedUp, FishingSpeedLv);
}

// The comparison is strict: a capacity of 5 has room at 4 fish and none at 5.
bool FishingSeat::HasRoom() const { return Capacity() > float(StackCount()); }

void FishingSeat::Initialize() {
  eng::GameObject* rest = m_fishingRodParent.get();
  m_fishingLod.Initialize(m_fishingLodPrefab, rest ? &rest->transform() : &transform());
  game::ObjectStack* pile = ObjectStack();
  if (!pile) return;
  // Only what the saved count holds beyond the pile as it stands, so a second call adds
  // nothing twice.
  const int32_t saved = UserDataManager::instance()->GetFishingObjectCount(m_no);
  PickupObjectManager* pool = PickupObjectManager::instance();
  // These fish are already in the saved count, so they go onto the pile without AddFishingObject,
  // which would count them again.
  for (int32_t i = pile->StackCount(); i < saved; ++i)
    if (PickupObject* fish = pool->CreatePickupObject(FishType())) pile->AddStack(fish, true);
}

void FishingSeat::InteractionStay() {
  WorkerSeat::InteractionStay();
  // Clears any earlier wait before FishingSetting, which starts a cast by itself only when none is
  // running.
  m_fishGetWait = -1;
  FishingSetting();
  HumanController* worker = Worker();
  if (!worker) return;
  worker->SetCharacter(CharacterType::Fishing);
  if (!WorkerIsPlayer()) UserDataManager::instance()->AddWorkerPosition(CharacterType::Fishing);
}

void FishingSeat::InteractionStayOut() {
  // Fetched before the base class ends the stay, because SetCharacter below still needs it.
  HumanController* worker = Worker();
  if (worker) worker->Unequip(m_fishingLod.Copy());
  WorkerSeat::InteractionStayOut();
  m_fishingLod.PutBack();
  if (worker && m_seatedIsPlayer) worker->SetCharacter(CharacterType::Normal);
  ShowSleep(false);
  m_daze = false;
  m_fishGetWait = -1;
  HideGauge();
  // Mirrors the AddWorkerPosition call in InteractionStay, which also skips the player.
  if (!m_seatedIsPlayer) UserDataManager::instance()->RemoveWorkerPosition(CharacterType::Fishing);
}

void FishingSeat::ShowSleep(bool show) {
  if (!show) {
    m_sleepEffect.Hide();
    return;
  }
  if (HumanController* worker = Worker()) m_sleepEffect.Show(EffectType::Sleep, stations::HeadOf(*worker), stations::kOverHead);
}

// Called on seating, after a catch that fills the pile, and by Work once a dozing fisher has room
// again. The fishing branch leaves m_daze alone, so Work clears it before calling.
void FishingSeat::FishingSetting() {
  eng::GameObject* rod = m_fishingLod.Ensure();
  HumanController* worker = Worker();
  if (!worker) return;
  if (HasRoom()) {
    ShowSleep(false);
    worker->SetState(CharacterState::Fishing);
    worker->Equip(rod, BodyPart::RightWrist);
    // Without an animation to start the cast, the cast starts now.
    if (!HearsAnimationEvents() && m_fishGetWait <= 0) AnimatorReceive("FishGetStart");
    return;
  }
  m_daze = true;
  ShowSleep(true);
  worker->SetState(CharacterState::Daze);
  // The rod leaves the hand before it is put back at its rest, the same order as in
  // InteractionStayOut.
  worker->Unequip(rod);
  m_fishingLod.PutBack();
}

// Picks a new point for each cast. The default borders give 2 to 4 units ahead and up to 1 unit to
// either side; only the first border's y is used.
glm::vec3 FishingSeat::GetBobberPosition() {
  eng::Random& random = scene().random();
  const eng::Transform& t = transform();
  return t.position() + t.forward() * random.Range(borderPosition01.z, borderPosition02.z) +
         t.right() * random.Range(borderPosition01.x, borderPosition02.x) + t.up() * borderPosition01.y;
}

void FishingSeat::AnimatorReceive(const std::string& receiveEvent) {
  if (state != ObjectInteractionStayState::Stay || !Worker()) return;
  if (receiveEvent == "FishGetStart") {
    m_fishGetWait = m_fishGetMax = game::DataManager::instance()->GetFishData(FishType()).CoolTime;
    // The cast began part-way through the frame (its animation event came before the end of
    // the frame's time): that part of the frame is already waited.
    eng::Animator* animator = Worker()->Animator();
    if (animator && HearsAnimationEvents() && m_fishGetMax > 0) {
      // Lateness is in seconds and the wait in cool-down units, hence the rate: 0.02 seconds late
      // at rate 2 takes off 0.04.
      m_fishGetWait -= animator->deliveringEventLate() * CastRate();
      // The wait must stay above zero, since Work takes zero or less as no cast running and would
      // never trigger the pull.
      m_fishGetWait = std::max(m_fishGetWait, kDueNow);
    }
    m_bobberPos = GetBobberPosition();
    return;
  }
  if (receiveEvent != "FishGet") return;
  game::ObjectStack* pile = ObjectStack();
  PickupObject* fish = pile ? PickupObjectManager::instance()->CreatePickupObject(FishType()) : nullptr;
  if (!fish) return;
  pile->AddStack(fish, false);
  UserDataManager::instance()->AddFishingObject(m_no);
  ++game::Stats().fishCaught;
  // Set after AddStack and just before SetFly, so that placing the fish on the pile does not
  // override the bobber as its starting point.
  fish->transform().SetPosition(m_bobberPos);
  fish->SetFly(true, 1, 3, 0.6f);
  stations::PlayEffectAt(EffectType::WaterExplosion, m_bobberPos);
  // With the pile now full this takes the dozing branch, and the m_daze it sets also ends the
  // catch loop in Work.
  if (!HasRoom()) FishingSetting();
  if (WorkerIsPlayer()) stations::StrongVibrate();
  sound::Play(m_audio);
}

void FishingSeat::Work(float dt) {
  if (state != ObjectInteractionStayState::Stay || !Worker()) {
    // With nobody seated, a bubble left by a dozing worker goes away once fish have been taken.
    if (m_think.Wanted() && HasRoom()) m_think.Hide();
    return;
  }
  HumanController* worker = Worker();
  if (m_fishGetWait > 0) {
    const float rate = CastRate();
    m_fishGetWait -= dt * rate;
    if (m_fishGetWait > 0) {
      // With a cool-down of 6 and 1.5 left, the gauge shows 0.75.
      ShowGauge(m_fishGetMax > 0 ? (m_fishGetMax - m_fishGetWait) / m_fishGetMax : 1.0f);
      return;
    }
    HideGauge();
    if (HearsAnimationEvents()) {
      // The pull starts when the wait ran out, part-way through this frame.
      const float late = rate > 0 ? std::clamp(-m_fishGetWait / rate, 0.0f, dt) : 0.0f;
      // The wait is now zero or less, so later frames skip this block and the trigger fires once
      // per cast, until "FishGetStart" sets a new wait.
      if (eng::Animator* animator = worker->Animator()) animator->SetTriggerLate("FishGet", late);
      return;
    }
    // Nobody animates the pull: the catch lands now and, with room left, the next cast starts
    // where the last wait ran out; a frame longer than the wait owes several catches.
    for (int owed = 0; m_fishGetWait <= 0 && owed < kMaxCatchesPerFrame; ++owed) {
      // The overrun is carried into the next cast. With a cool-down of 1 and a wait at -1.5, the
      // first catch leaves -0.5 and the second leaves 0.5, so two fish land.
      const float over = -m_fishGetWait;
      AnimatorReceive("FishGet");
      // The catch may have filled the pile; the remaining debt is then dropped, and fishing
      // resumes later with a full wait.
      if (m_daze || state != ObjectInteractionStayState::Stay || !Worker()) return;
      AnimatorReceive("FishGetStart");
      m_fishGetWait -= over;
    }
    // A stall (or a cast of no length) leaves no debt, only a catch due next frame.
    m_fishGetWait = std::max(m_fishGetWait, kDueNow);
    return;
  }
  if (!m_daze) return;
  if (HasRoom()) {
    // Cleared first, because FishingSetting sets it again if it finds the pile full.
    m_daze = false;
    FishingSetting();
    m_think.Hide();
  } else if (!WorkerIsPlayer()) {
    m_think.Show(&transform(), "FishStack");
  }
}

}  // namespace game
