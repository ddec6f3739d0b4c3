#pragma once
// The registry of one restaurant: every station, seat and zone placed in its template, the
// progress steps of its design table, and the stage-wide values that depend on them.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/stage_registry.h"
#include "game/data/ordered_map.h"
#include "game/items/pickup_object_type.h"
#include "game/stations/worker_upgrade_type.h"

namespace game {

class PlayerController;
class Travel;
class PathController;
class ServingController;
class PortController;
class Sushibar;
class Sushibar_TableTuna;
class Table_Buffet;
class Farm;
class Farm_Branch;
class Farm_Radish;
class Menu;
class ChefSeat;
class ChairSeat;
class CounterSeat;
class FishingSeat;
class Interaction;
class PayToOpen;
class Tutorial;
enum class CharacterType : int32_t;

class Stage : public eng::Component {
 public:
  // One element of a progress step: a guide step or a zone.
  using StepElement = std::variant<eng::Ref<Tutorial>, eng::Ref<PayToOpen>>;

  void Read(eng::FieldReader& reader) override;
  void Initialize();
  void Clear();

  eng::Transform* GetTarget(const std::string& target);
  CounterSeat* Counter(int no) const;
  FishingSeat* GetBlankFishing() const;
  FishingSeat* GetBlankFishing(int no) const;
  CounterSeat* GetCounterSeat() const;
  CounterSeat* GetCounterSeat(int no) const;
  ChefSeat* GetBlankChefSeat() const;
  ChefSeat* GetBlankChefSeat(int no) const;
  // The first free chef seat of a tuna table, or null.
  ChefSeat* GetBlankTunaChefSeat() const;
  ChairSeat* GetSushibarChair() const;
  int GetChairCount() const;

  // Progress steps and the stage level.
  void SetStageLv(int lv);
  void StageProgress(int index, int step);
  void CheckStageProgress();
  void NextStepForEditor();
  void SetWorkerUpgrade(WorkerUpgradeType type, int lv, bool init);
  void RefreshSushibarLv();
  void OpenSushibar();
  void SetTravel(bool active);
  void SetPort();
  void SetMenu(PickupObjectType sushiType);
  void RefreshMenuValue();
  int GetVipMoney() const;
  int GetTunaMoney() const;
  int GetRandomEatFoodCount() const;

  bool Buffet() const { return m_buffet; }
  eng::Transform* PlayerTransform() const;
  game::PlayerController* GetPlayerController() const;
  PathController* PathManager() const;
  PortController* GetPortController() const;

  // Raised after every change of the stage level (the autoplayer and the HUD follow it).
  std::function<void(int)> onStageLvChanged;

  // Authored.
  bool m_buffet = false;
  eng::Ref<PathController> pathController;
  eng::Ref<ServingController> servingController;
  eng::Ref<PortController> portContoller;
  eng::Ref<game::PlayerController> playerController;
  eng::Ref<Travel> travel;
  std::vector<eng::Ref<Sushibar>> sushibars;
  std::vector<eng::Ref<Sushibar_TableTuna>> sushibarTunas;
  std::vector<eng::Ref<Table_Buffet>> buffetTables;
  std::vector<eng::Ref<Farm>> farms;
  std::vector<eng::Ref<Menu>> menus;
  std::vector<std::pair<int, int>> eatFoodCount;
  std::vector<std::pair<int, int>> vipMoneyList;
  std::vector<int> tunaMoneyList;
  std::vector<eng::Ref<ChefSeat>> chefSeats;
  std::vector<eng::Ref<ChairSeat>> chairSeats;
  std::vector<eng::Ref<Interaction>> interactionList;
  std::vector<eng::Ref<PayToOpen>> payToOpenList;

  // The stations, seats and zones filed by number when the stage loads, each book in
  // registration order (the order of payToOpenList). The books and the kinds that fill them
  // are declared beside those kinds (interaction.h, hire_interaction.h).
  StageRegistry& Registry() { return m_registry; }
  const StageRegistry& Registry() const { return m_registry; }
  template <class V>
  const OrderedMap<int, V>& Book(const StageBook<V>& book) const {
    return m_registry.Book(book);
  }
  // The stage's own target words: the entries of its authored lists.
  static void AddTargets(StageTargets& targets);

  // Built at run time.
  std::vector<std::vector<StepElement>> stageProgressDataList;
  bool SushibarOpen = false;
  int StageLv = 1;
  int SushibarLv = 0;

 private:
  void RegisterZones();
  void BuildProgressSteps();
  void ReplayProgress();
  void ShowMenus();
  eng::Transform* ResolveTarget(const std::string& target);
  eng::Ref<eng::GameObject> m_guideScript;
  StageRegistry m_registry;
};

}  // namespace game
