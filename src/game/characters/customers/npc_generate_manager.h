#pragma once
// Where computer-controlled characters come from and go back to: customers spawned at a
// random pace up to a head count that follows the stage's number of chairs, the VIP timer,
// hired and part-time workers. Every character is pooled under this manager, so it outlives
// the stage; nothing is destroyed during play, and unloading a stage hides them all at once.
//
// A character given back to a pool has its handles invalidated: no seat, counter, timer or
// callback of its last use can reach it again. Every taker calls its Initialize.
//
// JSON (on the managers' object; every field optional):
//   { "type": "NPCGenerateManager",
//     "m_npcObject": "prefabs/characters/customer.json",
//     "m_generateTime": [2, 5], "m_customerCountRefreshTime": [20, 40],
//     "npcColors": [ { "MainColor": "#e06c5a", "HighlightColor": "#a04a3c" }, ... ],
//     "m_vipObject": "", "VIPGenerateTime": [60, 90],
//     "m_hireNPCObject": "prefabs/characters/worker.json",
//     "m_servingNPCObject": "prefabs/characters/worker.json",
//     "m_hireNPCColors": [...], "m_partTimeHireNPCColors": [...] }
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "game/characters/npc_color.h"
#include "game/core/component_singleton.h"

namespace game {

enum class CharacterType : int32_t;
enum class WorkerUpgradeType : int32_t;
class CustomerContoller;
class HumanController;
class VIPController;
class VisitLine;

class NPCGenerateManager : public game::ComponentSingleton<NPCGenerateManager> {
 public:
  void Read(eng::FieldReader& reader) override;
  void Update() override;
  // Nothing to restore: the stage hires the part-time workers and restores the customers.
  void Load(std::function<void()> complete) override;

  // The first customer and the first head count come on the next frame; the VIP is due in
  // VIPGenerateTime.
  void RefreshTime();
  // The VIP has left: the next one is due in VIPGenerateTime.
  void RefreshVIPTime();

  // A customer from the pool (or a new one), shown and tinted. The caller initialises him.
  CustomerContoller* CreateCustomerContoller();
  // The customer has walked out.
  void ReturnCustomerContoller(CustomerContoller* customer);

  // The VIP from its pool (or a new one from m_vipObject, else the customer template),
  // shown. The caller initialises and places it. One VIP at a time: the one in play is
  // given back first.
  VIPController* CreateVIPController();
  // The VIP has walked out; it waits hidden for the next visit.
  void ReturnVIPController(VIPController* vip);
  // The VIP in play, or null.
  VIPController* VIP() const { return m_vip.get(); }

  // A worker of that kind from its pool (or a new one), dressed and tinted for the job. The
  // caller initialises and places it.
  HumanController* HireNPC(CharacterType npcType, bool partTime);
  // Engages the stage's part-time worker of that kind at a worker entrance. Null, with
  // nothing engaged, when the stage has no hire zone of that kind to be the worker's home.
  HumanController* HirePartTimeNpc(CharacterType characterType);
  bool IsHirePartTime(CharacterType characterType) const;
  // The part-time worker of that kind in this stage, or null.
  HumanController* PartTimeWorker(CharacterType characterType) const;
  // Plays the upgrade burst over every worker of that kind in play: the serving staff for
  // Serving, otherwise the seat workers whose kind is `type`.
  void UpgradeEffect(CharacterType type, WorkerUpgradeType upgradeType);

  // Takes every character back into its pool and stops spawning.
  void Clear();

  int32_t CurCustomerCount() const { return m_curCustomerCount; }
  float VIPTime() const { return m_vipTime; }
  const std::vector<eng::Ref<CustomerContoller>>& UseList() const { return m_useList; }
  size_t CacheCount() const { return m_cacheList.size(); }
  const std::vector<eng::Ref<HumanController>>& UseNpcList() const { return m_useNpcList; }

  // Raised when a VIP is due, with the worker entrance he comes through; no further VIP is
  // due until RefreshVIPTime. Left empty, the manager sends the VIP in itself (SendVIP).
  std::function<void(VisitLine&)> onVIPArrival;
  // A VIP from the pool, placed on the entrance and walking its route to the VIP seat.
  VIPController* SendVIP(VisitLine& entrance);

  bool GenerateNPC = false;

  std::string m_npcObject = "prefabs/characters/customer.json";
  glm::vec2 m_generateTime{2.0f, 5.0f};
  glm::vec2 m_customerCountRefreshTime{20.0f, 40.0f};
  std::vector<NPCColor> npcColors = DefaultCustomerColors();
  std::string m_vipObject;
  glm::vec2 VIPGenerateTime{60.0f, 90.0f};
  std::string m_hireNPCObject = "prefabs/characters/worker.json";
  std::string m_servingNPCObject = "prefabs/characters/worker.json";
  std::vector<NPCColor> m_hireNPCColors;
  std::vector<NPCColor> m_partTimeHireNPCColors;

  static std::vector<NPCColor> DefaultCustomerColors();

 private:
  // Bounds the arrivals one frame may owe (a stall, a debugger pause).
  static constexpr int kMaxArrivalsPerFrame = 8;
  void Spawn(float dt);
  void TickVIP(float dt);
  float RandomIn(glm::vec2 range);
  const NPCColor* RandomColor(const std::vector<NPCColor>& colors);
  // Hides a character and makes every handle to it stale.
  static void Release(HumanController& character);
  // Handles the controller keeps to its own object's components, taken again after a release.
  static void Rewire(HumanController& character);
  void ReturnWorker(HumanController* worker, CharacterType type);

  float m_time = 999;
  float m_refreshTime = 999;
  float m_vipTime = 999;
  int32_t m_curCustomerCount = 0;
  std::vector<eng::Ref<CustomerContoller>> m_useList;
  std::vector<eng::Ref<CustomerContoller>> m_cacheList;
  std::map<CharacterType, std::vector<eng::Ref<HumanController>>> m_cacheWorkerDictionary;
  std::map<CharacterType, eng::Ref<HumanController>> m_parttimeWorkerDictionary;
  std::map<const HumanController*, CharacterType> m_workerTypes;
  std::vector<eng::Ref<HumanController>> m_useNpcList;
  eng::Ref<VIPController> m_vip;
  eng::Ref<VIPController> m_vipCache;
};

}  // namespace game
