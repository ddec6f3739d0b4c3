#pragma once
// A hiring or upgrade post: bought like a station, it brings a worker or raises a class-wide
// level.
//
// Hiring asks the worker roster for a permanent worker of the post's kind, makes this post
// its home and places it. At stage load (a post bought earlier) the worker comes back
// silently: on its saved seat when the save says this post's worker was seated there, else
// at the post. A fresh purchase brings it in at a worker entrance and shows it with the
// camera while the stick is off. Serving staff stand at their home point beside the post.
// The post itself goes away once its worker is in.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/stations/interaction.h"
#include "game/stations/worker_upgrade_type.h"

namespace game {

enum class CharacterType : int32_t;
class HumanController;

namespace books {
// Hire and upgrade zones: worker kind -> upgrade kind -> level -> zone. Hire zones are filed by
// hire level, upgrade zones by the level they buy.
using UpgradeZones = OrderedMap<int, OrderedMap<int, eng::Ref<PayToOpen>>>;
inline constexpr StageBook<UpgradeZones> upgradeDictionary{"upgradeDictionary"};
}  // namespace books

class HireInteraction : public Interaction {
 public:
  void Read(eng::FieldReader& reader) override;
  void RegisterIn(StageRegistry& registry, const eng::Ref<PayToOpen>& zone) override;
  static void AddTargets(StageTargets& targets);
  void Initialize(bool open) override;
  void OpenAnimation(bool init) override;

  CharacterType NPCType() const { return m_npcType; }
  game::WorkerUpgradeType WorkerUpgradeType() const { return m_workerUpgradeType; }
  int WorkerUpgradeLv() const { return m_workerUpgradeLv; }
  // The worker this post has brought in, once hired.
  HumanController* HiredWorker() const { return m_hiredWorker.get(); }
  // Where a serving worker of this post stands: half a unit off the post by its number.
  glm::vec3 ServingHomePoint() const;

  CharacterType m_npcType{};
  game::WorkerUpgradeType m_workerUpgradeType = game::WorkerUpgradeType::None;
  int m_workerUpgradeLv = 1;

 private:
  void Hire(bool init);
  void HireServing(HumanController& worker, bool init, bool onSite);
  void HireSeatWorker(HumanController& worker, bool init, bool onSite);
  // A random worker entrance, shifted by up to a unit in x and z; false when there is none.
  bool SpawnPoint(glm::vec3& position, glm::quat& rotation);
  void Place(HumanController& worker, const glm::vec3& position, const glm::quat& rotation);
  void PlaceAtSpawn(HumanController& worker);
  void PlayBuildDust();
  void ShowNewcomer(HumanController& worker);

  eng::Ref<HumanController> m_hiredWorker;
};

}  // namespace game
