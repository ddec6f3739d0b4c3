#pragma once
// The oval belt of a conveyor bar: two straight runs joined by two cubic Bezier bends, and
// the ring of plates that circulates on it. The belt's own transform fixes the layout: the
// first bend is at +right, the belt grows toward -right with its level, and the runs lie at
// +-RailSpace along forward.
//
// Plates travel the first bend (near run to far run), the far run toward -right, the second
// bend, and the near run back toward +right. Every plate advances by the same distance in the
// belt's one update, so the spacing never drifts.
//
// The engine's trigger volumes only watch characters, so the checkers beside the belt (chef
// checkers, eat checkers) are RailSensors that the belt tests its plates against, right after
// moving them.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class Sushibar_FoodObject;
class Sushibar_FoodObject_Conveyor;

// A box volume beside the belt that hears plates entering and leaving it.
class RailSensor {
 public:
  virtual ~RailSensor() = default;
  // Layers this volume reacts to; empty: every plate.
  bool SensesLayer(const std::string& layer) const;
  virtual void OnPlateEnter(Sushibar_FoodObject_Conveyor& plate) {}
  virtual void OnPlateExit(Sushibar_FoodObject_Conveyor& plate) {}

  // In the sensor object's local space; a plate is inside when its centre is.
  glm::vec3 center{0.0f};
  glm::vec3 size{0.5f, 0.6f, 0.5f};
  std::vector<std::string> m_layers;
};

class Sushibar_ConveyorBelt : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;
  void Update() override;

  // The two ends of the first bend, from the belt's transform.
  void Initialize();
  // Lays the loop out for `lv` (2 x station level - 1): new corners and bends, plates added up
  // to the loop's length / DishDistance (never removed), all respaced evenly.
  void SetRail(int lv);
  // The empty plates, in belt order.
  std::vector<Sushibar_FoodObject*> GetRandomConveyorObjectList() const;
  // The point of the loop at `moveLength` from its start (wrapped into the loop). `straight`,
  // when given, is set to the straight run the point is on (0 or 1) or -1 on a bend.
  glm::vec3 PointAt(float moveLength, int* straight = nullptr) const;
  // Wraps the plate's distance into the loop, turns it toward its new point and moves it there.
  void SetPosition(Sushibar_FoodObject_Conveyor& plate);

  // Sensors join while enabled. `owner` is the sensor's component, watched for destruction.
  void AddSensor(eng::Component& owner, RailSensor& sensor);
  void RemoveSensor(const RailSensor& sensor);

  int PlateCount() const { return int(m_conveyorObjects.size()); }
  Sushibar_FoodObject_Conveyor* PlateAt(int i) const;

  // Authored: template of one plate.
  std::string m_sushibarRailObject = "prefabs/sushibar/plate.json";

  std::array<glm::vec3, 4> corners{};
  std::array<glm::vec3, 4> p{};
  float straightLength = 0;
  float cornerLength = 0;
  float allLength = 0;
  int dishCount = 0;

 private:
  struct SensorEntry {
    eng::Ref<eng::Component> owner;
    RailSensor* sensor;
    std::vector<eng::Ref<Sushibar_FoodObject_Conveyor>> inside;
  };

  Sushibar_FoodObject_Conveyor* GetSushibarRailObject();
  void LinkRing();
  void UpdateSensors();

  std::vector<eng::Ref<Sushibar_FoodObject_Conveyor>> m_conveyorObjects;
  std::vector<SensorEntry> m_sensors;
  // A plate's turn (under the belt) on each straight run, where it never changes; on the bends
  // it turns toward each new point.
  std::array<glm::quat, 2> m_straightTurn{};
  // The sensors' working lists, kept from frame to frame for their memory.
  struct Scratch {
    std::vector<Sushibar_FoodObject_Conveyor*> plates;
    std::vector<glm::vec3> points;
    std::vector<uint32_t> byX, candidates;  // indices into plates
    std::vector<Sushibar_FoodObject_Conveyor*> now, exits, enters;
  };
  Scratch m_scratch;
  bool m_initialized = false;
};

}  // namespace game
