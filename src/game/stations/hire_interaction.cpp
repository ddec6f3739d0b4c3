#include "game/stations/hire_interaction.h"

#include "engine/core/game_object.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"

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
    if (Stage* stage = GameManager::instance()->CurrentStage.get())
      stage->SetWorkerUpgrade(m_workerUpgradeType, m_workerUpgradeLv, init);
    return;
  }
  if (m_workerUpgradeType != ::WorkerUpgradeType::Hire) return;
  // Hiring brings its worker through the worker roster; the post goes away either way.
  gameObject()->SetActive(false);
}
