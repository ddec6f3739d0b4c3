#include "game/stations/worker_seat.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"
#include "game/characters/animator_receiver.h"
#include "game/characters/human_controller.h"
#include "game/characters/player/player_controller.h"
#include "game/core/variable_manager.h"
#include "game/items/object_stack.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/hud/ui_in_game.h"
#include "game/ui/indicators/ui_follow.h"
#include "game/ui/tweens/tween.h"

namespace game {

namespace {
// The marker pulses by this fraction of its size, this many times a second.
constexpr float kMarkerPulse = 0.12f;
constexpr float kMarkerRate = 2.0f;
}  // namespace

void WorkerSeat::Read(eng::FieldReader& r) {
  r.Ref("m_objectStack", m_objectStack);
  r.Ref("m_seatTween", m_seatTween);
  r.Ref("workerTransform", workerTransform);
  r.Ref("npcTransform", npcTransform);
  r.Ref("guideTargetTransform", guideTargetTransform);
}

void WorkerSeat::Awake() {
  if (eng::GameObject* marker = m_seatTween.get()) {
    m_markerScale = marker->transform().localScale();
    m_markerScaleKnown = true;
  }
}

int WorkerSeat::StackCount() const {
  game::ObjectStack* pile = m_objectStack.get();
  return pile ? pile->StackCount() : 0;
}

namespace {
eng::Transform* TransformOf(const eng::Ref<eng::GameObject>& ref) {
  eng::GameObject* go = ref.get();
  return go ? &go->transform() : nullptr;
}
}  // namespace

eng::Transform* WorkerSeat::WorkerTransform() const { return TransformOf(workerTransform); }
eng::Transform* WorkerSeat::NPCTransform() const { return TransformOf(npcTransform); }
eng::Transform* WorkerSeat::GuideTargetTransform() const { return TransformOf(guideTargetTransform); }

bool WorkerSeat::IsPlayer(const HumanController* human) {
  return eng::CastTo<const PlayerController>(human) != nullptr;
}
bool WorkerSeat::WorkerIsPlayer() const { return IsPlayer(Worker()); }
PlayerController* WorkerSeat::WorkerPlayer() const { return eng::CastTo<PlayerController>(Worker()); }

namespace {
// The HUD's gauge over the player, when the HUD is loaded.
UIInteraction* HudGauge() {
  UIInGame* hud = UIInGame::existing();
  return hud ? hud->UIInteraction_() : nullptr;
}
}  // namespace

void WorkerSeat::ShowGauge(float fill) {
  if (!WorkerIsPlayer()) return;
  SetPlayerGauge(fill);
}

void WorkerSeat::SetPlayerGauge(float fill) {
  m_gauge.shown = true;
  m_gauge.fill = fill;
  if (UIInteraction* g = HudGauge()) g->SetGauge(fill);
}

void WorkerSeat::HideGauge() {
  // Only the seat that showed the gauge takes it away: a hired worker's seat finishing its
  // work must not hide the gauge the player is filling at another one.
  const bool mine = m_gauge.shown;
  m_gauge.shown = false;
  m_gauge.fill = 0;
  if (!mine) return;
  if (UIInteraction* g = HudGauge()) {
    g->SetGauge(0);
    g->SetActive(false);
  }
}

void WorkerSeat::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* go = other.gameObject();
  auto* human = go ? go->GetComponent<HumanController>() : nullptr;
  if (!human) return;
  if (std::any_of(enterHumanList.begin(), enterHumanList.end(), [&](const auto& r) { return r.get() == human; }))
    return;
  enterHumanList.emplace_back(human);
  if (state == ObjectInteractionStayState::Stay && IsPlayer(human)) m_time = 0;
  if (state == ObjectInteractionStayState::Exit) InteractionHumanRefresh();
}

void WorkerSeat::OnTriggerExit(eng::Collider& other) {
  eng::GameObject* go = other.gameObject();
  auto* human = go ? go->GetComponent<HumanController>() : nullptr;
  if (!human) return;
  auto it = std::find_if(enterHumanList.begin(), enterHumanList.end(), [&](const auto& r) { return r.get() == human; });
  if (it == enterHumanList.end()) return;
  if (human != Worker()) {
    enterHumanList.erase(it);
    if (IsPlayer(human)) HideGauge();
    return;
  }
  if (IsPlayer(human)) HideGauge();
  // A seated character that leaves the volume (carried off by something other than the
  // seat) stands up first, so its tool, its outfit and the saved worker seats are put right.
  if (state == ObjectInteractionStayState::Stay) {
    StopListening();
    InteractionStayOut();
  }
  std::erase_if(enterHumanList, [&](const auto& r) { return !r || r.get() == human; });
  InteractionHumanRefresh();
}

void WorkerSeat::InteractionHumanRefresh() {
  if (enterHumanList.empty()) {
    m_worker = nullptr;
    state = ObjectInteractionStayState::Exit;
    PlayMarker(false);
    return;
  }
  m_worker = enterHumanList.front();
  m_time = 0;
  state = ObjectInteractionStayState::Enter;
  PlayMarker(true);
}

void WorkerSeat::InteractionStay() {
  HumanController* worker = Worker();
  if (!worker) return;
  if (eng::Transform* at = WorkerTransform()) {
    worker->transform().SetPosition(at->position());
    worker->transform().SetRotation(at->rotation());
  }
  ListenToWorker();
}

void WorkerSeat::InteractionStayOut() {
  HumanController* worker = Worker();
  if (!worker) return;
  worker->SetState(CharacterState::Idle);
  auto it = std::find_if(enterHumanList.begin(), enterHumanList.end(), [&](const auto& r) { return r.get() == worker; });
  if (it != enterHumanList.end()) std::rotate(it, it + 1, enterHumanList.end());
}

void WorkerSeat::LeaveWorkerSeat() {
  StopListening();
  InteractionStayOut();
  InteractionHumanRefresh();
}

void WorkerSeat::ListenToWorker() {
  StopListening();
  HumanController* worker = Worker();
  eng::Animator* animator = worker ? worker->Animator() : nullptr;
  auto* receiver = animator ? animator->gameObject()->GetComponent<AnimatorReceiver>() : nullptr;
  if (!receiver) return;
  eng::Ref<WorkerSeat> self(this);
  m_listenToken = receiver->Receiver.Add([self](const std::string& e) {
    if (WorkerSeat* seat = self.get()) seat->AnimatorReceive(e);
  });
  m_listenedReceiver = receiver;
}

void WorkerSeat::StopListening() {
  // A receiver of a character back from the pool was cleared already; its handle reads null.
  if (auto* receiver = dynamic_cast<AnimatorReceiver*>(m_listenedReceiver.get()))
    receiver->Receiver.Remove(m_listenToken);
  m_listenedReceiver = nullptr;
  m_listenToken = 0;
}

void WorkerSeat::DropGone() {
  const bool workerGone = m_worker == nullptr && state != ObjectInteractionStayState::Exit;
  std::erase_if(enterHumanList, [](const auto& r) { return !r; });
  if (!workerGone) return;
  // The character was pooled or destroyed in the volume: the seat's own work still has to
  // stop (InteractionStayOut copes with a worker that is gone).
  if (state == ObjectInteractionStayState::Stay) {
    StopListening();
    InteractionStayOut();
  }
  HideGauge();
  InteractionHumanRefresh();
}

void WorkerSeat::Update() {
  const float dt = scene().time().deltaTime;
  DropGone();
  switch (state) {
    case ObjectInteractionStayState::Enter: UpdateEnter(dt); break;
    case ObjectInteractionStayState::Stay: UpdateStay(dt); break;
    case ObjectInteractionStayState::Exit: break;
  }
  PulseMarker(dt);
  Work(dt);
}

void WorkerSeat::UpdateEnter(float dt) {
  HumanController* worker = Worker();
  if (!worker) return;
  const CharacterState s = worker->CharacterState();
  if (s == CharacterState::Move) return;
  if (s == CharacterState::Idle) {
    const float wait = VariableManager::instance()->InteractionTime;
    m_time += dt;
    if (m_time <= wait) {
      ShowGauge(wait > 0 ? m_time / wait : 1.0f);
      return;
    }
  }
  HideGauge();
  SitDown();
}

void WorkerSeat::SitDown() {
  m_time = 0;
  state = ObjectInteractionStayState::Stay;
  m_seatedIsPlayer = WorkerIsPlayer();
  InteractionStay();
  PlayMarker(false);
}

void WorkerSeat::UpdateStay(float dt) {
  HumanController* worker = Worker();
  if (!worker) return;
  VariableManager* vm = VariableManager::instance();
  if (PlayerController* player = WorkerPlayer()) {
    Joystick* stick = player->joystick.get();
    // Only a push that steers counts: while the stick is off (a camera show) it still reads the
    // last push, which would stand the player up in the middle of the show.
    const float deflection = stick && stick->touchDown ? glm::length(stick->Direction()) : 0.0f;
    // A full push stands the player up: the stick's deflection never exceeds 1, so it has to
    // be enough to reach the threshold.
    if (deflection > 0 && deflection + kFullPushTolerance >= vm->InteractionOutMagnitude) {
      StopListening();
      InteractionStayOut();
      InteractionHumanRefresh();
    }
    return;
  }
  if (enterHumanList.size() < 2) return;
  HumanController* player = nullptr;
  for (const auto& r : enterHumanList)
    if (IsPlayer(r.get())) player = r.get();
  if (!player || player->CharacterState() != CharacterState::Idle) return;
  m_time += dt;
  const float steal = vm->StealWorkerSeatTime;
  SetPlayerGauge(steal > 0 ? std::min(m_time / steal, 1.0f) : 1.0f);
  if (m_time <= steal) return;
  HideGauge();
  eng::Ref<HumanController> displaced(worker);
  LeaveWorkerSeat();
  if (HumanController* w = displaced.get()) {
    eng::Transform& t = w->transform();
    const glm::vec3 p = t.position();
    t.SetPosition(glm::vec3(p.x, 0, p.z));
    if (auto* hired = dynamic_cast<SeatedWorker*>(w)) hired->SetMove();
  }
}

void WorkerSeat::PlayMarker(bool play) {
  eng::GameObject* marker = m_seatTween.get();
  // An authored tween pulses the marker; a marker without one gets the built-in pulse.
  if (Tween* tween = marker ? marker->GetComponent<Tween>() : nullptr) {
    m_markerPlaying = play;
    if (play) tween->Play();
    else tween->JumpToStart();
    return;
  }
  if (marker && !m_markerScaleKnown) {
    m_markerScale = marker->transform().localScale();
    m_markerScaleKnown = true;
  }
  m_markerPlaying = play;
  m_markerTime = 0;
  if (marker) marker->transform().SetLocalScale(m_markerScale);
}

void WorkerSeat::PulseMarker(float dt) {
  if (!m_markerPlaying) return;
  eng::GameObject* marker = m_seatTween.get();
  if (!marker || marker->GetComponent<Tween>()) return;
  m_markerTime += dt;
  const float k = 1.0f + kMarkerPulse * std::sin(m_markerTime * kMarkerRate * 2.0f * 3.14159265f);
  marker->transform().SetLocalScale(m_markerScale * k);
}

}  // namespace game
