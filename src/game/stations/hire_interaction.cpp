#include "game/stations/hire_interaction.h"

#include <any>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/characters/character_type.h"
#include "game/characters/customers/customer_seat.h"
#include "game/characters/hired/hired_worker_controller.h"
#include "game/characters/customers/npc_generate_manager.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/serving/serving_worker_controller.h"
#include "game/core/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/core/variable_manager.h"
#include "game/save/user_data_manager.h"
#include "game/stations/chef_seat.h"
#include "game/stations/counter_seat.h"
#include "game/stations/fishing_seat.h"
#include "game/stations/pay_to_open.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_manager.h"
#include "game/ui/hud/joystick.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

Stage* CurrentStage() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->CurrentStage.get() : nullptr;
}

// How long the camera rests on a newcomer before it travels back to the player.
constexpr float kShowNewcomerTime = 2.0f;

const char* CharacterTypeName(int t) {
  static const char* kNames[] = {"Normal", "Fishing", "Cooking", "Counter", "Serving"};
  return t >= 0 && t <= 4 ? kNames[t] : "None";
}

}  // namespace

void HireInteraction::RegisterIn(StageRegistry& r, const eng::Ref<PayToOpen>& zone) {
  auto& byType = r.Book(books::upgradeDictionary).GetOrAdd(int(m_npcType)).GetOrAdd(int(m_workerUpgradeType));
  if (!byType.TryAdd(m_workerUpgradeLv, zone))
    eng::log::Error(fmt::format("Already contains interaction : {}/{}/{}", CharacterTypeName(int(m_npcType)),
                                ToString(m_workerUpgradeType), m_workerUpgradeLv));
}

void HireInteraction::AddTargets(StageTargets& t) {
  // Upgrade zones are named from the first level one can buy: level 1 is where every stage
  // starts, so "FishSpeed_01" is the zone that buys level 2.
  struct Word {
    const char* word;
    CharacterType npc;
    game::WorkerUpgradeType type;
    int levelOffset;
  };
  using U = game::WorkerUpgradeType;
  static const Word kWords[] = {
      {"FishHire", CharacterType::Fishing, U::Hire, 0},
      {"CookHire", CharacterType::Cooking, U::Hire, 0},
      {"CounterHire", CharacterType::Counter, U::Hire, 0},
      {"ServingHire", CharacterType::Serving, U::Hire, 0},
      {"FishSpeed", CharacterType::Fishing, U::FishingSpeedUp, 1},
      {"FishStorage", CharacterType::Fishing, U::FishingStorageUp, 1},
      {"CookSpeed", CharacterType::Cooking, U::CookSpeedUp, 1},
      {"CookStorage", CharacterType::Cooking, U::CookStorageUp, 1},
      {"ServingSpeed", CharacterType::Serving, U::ServingSpeedUp, 1},
      {"ServingCarry", CharacterType::Serving, U::ServingCarryUp, 1},
      {"PlayerSpeed", CharacterType::Normal, U::PlayerSpeedUp, 1},
      {"PlayerCarry", CharacterType::Normal, U::PlayerCarryUp, 1},
  };
  for (const Word& w : kWords)
    t.Add(w.word, [w](const Stage& stage, const TargetName& name) {
      const auto* byNpc = RegistryOf(stage).Book(books::upgradeDictionary).Find(int(w.npc));
      const auto* byType = byNpc ? byNpc->Find(int(w.type)) : nullptr;
      if (!byType)
        throw std::out_of_range(fmt::format("no {} zone for {}", ToString(w.type), CharacterTypeName(int(w.npc))));
      return TargetTransform(RequireEntry(*byType, name.Number(1) + w.levelOffset, "upgrade zone").get());
    });
}

void HireInteraction::Read(eng::FieldReader& r) {
  Interaction::Read(r);
  int npc = 0;
  if (r.Field("m_npcType", npc)) {
    if (npc < 0 || npc > 4) r.Fail("m_npcType", "expected 0 (Normal) to 4 (Serving)");
    m_npcType = CharacterType(npc);
  }
  std::string type;
  if (r.Field("m_workerUpgradeType", type)) {
    auto t = ParseWorkerUpgradeType(type);
    if (!t) r.Fail("m_workerUpgradeType", "\"" + type + "\" is not an upgrade kind");
    m_workerUpgradeType = *t;
  }
  r.Field("m_workerUpgradeLv", m_workerUpgradeLv);
}

void HireInteraction::Initialize(bool open) {
  Interaction::Initialize(open);
  if (open) OpenAnimation(true);
}

void HireInteraction::OpenAnimation(bool init) {
  Interaction::OpenAnimation(init);
  int t = int(m_workerUpgradeType);
  if (t >= 1 && t <= 8) {
    if (Stage* stage = CurrentStage()) stage->SetWorkerUpgrade(m_workerUpgradeType, m_workerUpgradeLv, init);
    return;
  }
  if (m_workerUpgradeType != game::WorkerUpgradeType::Hire) return;
  // A post opens once; a second opening (a replayed step) must not bring a second worker.
  if (!m_hiredWorker) Hire(init);
  gameObject()->SetActive(false);
}

glm::vec3 HireInteraction::ServingHomePoint() const {
  const eng::Transform& t = transform();
  glm::vec3 shift(0.0f);
  switch (m_workerUpgradeLv) {
    case 1: shift = t.forward() - t.right(); break;
    case 2: shift = t.forward() + t.right(); break;
    case 3: shift = -t.forward() - t.right(); break;
    case 4: shift = t.right() - t.forward(); break;
    default: break;
  }
  return t.position() + shift * 0.5f;
}

void HireInteraction::Hire(bool init) {
  HumanController* worker = NPCGenerateManager::instance()->HireNPC(m_npcType, false);
  if (!worker) return;
  m_hiredWorker = worker;
  // A restored post brings its worker straight onto the floor; so does a purchase when the
  // stage is tuned to hire on the spot.
  const bool onSite = init || VariableManager::instance()->GenerateOnSeat;
  if (m_npcType == CharacterType::Serving) HireServing(*worker, init, onSite);
  else HireSeatWorker(*worker, init, onSite);
  if (!init && !onSite) ShowNewcomer(*worker);
}

void HireInteraction::HireServing(HumanController& worker, bool init, bool onSite) {
  // The server rests at its home point beside the post between trips.
  const glm::vec3 home = ServingHomePoint();
  auto* serving = dynamic_cast<ServingWorkerController*>(&worker);
  if (serving) serving->Initialize(this, home);
  else worker.Initialize();
  if (!onSite) {
    PlaceAtSpawn(worker);
    // Its agent must start where it was put, not where the pooled object last stood.
    if (serving) serving->SetPosition(worker.transform().position(), worker.transform().rotation());
    return;
  }
  if (serving) serving->SetPosition(home, transform().rotation());
  else Place(worker, home, transform().rotation());
  if (!init) PlayBuildDust();
}

void HireInteraction::HireSeatWorker(HumanController& worker, bool init, bool onSite) {
  auto* hired = dynamic_cast<HireWorkerController*>(&worker);
  if (hired) hired->Initialize(this);
  else worker.Initialize();
  if (!onSite) {
    PlaceAtSpawn(worker);
    return;
  }
  if (!UserDataManager::instance()->IsContainsWorkerPosition(m_npcType, m_workerUpgradeLv)) {
    Place(worker, transform().position(), transform().rotation());
    if (!init) PlayBuildDust();
    return;
  }
  // The save says this post's worker sat at its seat: it starts there, and the seat takes it
  // as soon as it stands idle in the seat's volume.
  Stage* stage = CurrentStage();
  WorkerSeat* seat = nullptr;
  if (stage) {
    switch (m_npcType) {
      case CharacterType::Counter: seat = stage->GetCounterSeat(m_workerUpgradeLv); break;
      case CharacterType::Cooking: seat = stage->GetBlankChefSeat(m_workerUpgradeLv); break;
      case CharacterType::Fishing: seat = stage->GetBlankFishing(m_workerUpgradeLv); break;
      default: break;
    }
  }
  eng::Transform* stand = seat && seat->gameObject()->activeInHierarchy() ? seat->NPCTransform() : nullptr;
  if (stand) Place(worker, stand->position(), stand->rotation());
  else PlaceAtSpawn(worker);
}

bool HireInteraction::SpawnPoint(glm::vec3& position, glm::quat& rotation) {
  Stage* stage = CurrentStage();
  PathController* paths = stage ? stage->PathManager() : nullptr;
  VisitLine* entrance = paths ? paths->GetRandomWorkerGenerate() : nullptr;
  if (!entrance) return false;
  eng::Random& random = scene().random();
  position = entrance->transform().position() + glm::vec3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f));
  rotation = entrance->transform().rotation();
  return true;
}

void HireInteraction::Place(HumanController& worker, const glm::vec3& position, const glm::quat& rotation) {
  if (auto* hired = dynamic_cast<HireWorkerController*>(&worker)) {
    hired->SetPosition(position, rotation);
    return;
  }
  worker.transform().SetPosition(position);
  worker.transform().SetRotation(rotation);
}

void HireInteraction::PlaceAtSpawn(HumanController& worker) {
  glm::vec3 position;
  glm::quat rotation;
  // A stage without worker entrances still gets its worker: at the post.
  if (!SpawnPoint(position, rotation)) {
    position = transform().position();
    rotation = transform().rotation();
  }
  Place(worker, position, rotation);
}

void HireInteraction::PlayBuildDust() {
  Effect* dust = EffectManager::instance()->GenerateEffect(EffectType::BuildDust);
  if (!dust) return;
  dust->transform().SetPosition(transform().position());
  dust->transform().SetLocalScale(glm::vec3(0.5f));
  dust->Initialize();
}

void HireInteraction::ShowNewcomer(HumanController& worker) {
  UIManager* ui = UIManager::instance();
  if (Joystick* stick = ui->joystick()) stick->SetEnable(false);
  // The post's object owns the timer: a stage unloaded during the show drops it. The
  // joystick's own safety timer gives the stick back should the show be cut short.
  eng::Ref<eng::GameObject> owner(gameObject());
  CameraFollow::instance()->FollowStart(&worker.transform(), false, [owner] {
    if (!owner) return;
    GameManager::instance()->Delay(owner.get(), kShowNewcomerTime, [] {
      Stage* stage = CurrentStage();
      eng::Transform* player = stage ? stage->PlayerTransform() : nullptr;
      auto giveBack = [] {
        if (Joystick* stick = UIManager::instance()->joystick()) stick->SetEnable(true);
      };
      if (!player) {
        giveBack();
        return;
      }
      CameraFollow::instance()->FollowStart(player, false, giveBack);
    });
  });
}

}  // namespace game
