#pragma once
// The port: one ship sails in along an authored curved route, stops at the route's PortStay
// point with a whole tuna, and sails out after handing it over; past the route's last point
// it is hidden, and after a random pause (ShipGenerateTime) the next one comes. No ship sails
// until the port is opened (GenerateShip, by the stage's progress).
//
// The route is sampled once into a polyline of Bezier bends between consecutive route
// points; the ship moves along it by distance at ShipSpeed. A long frame may pass several
// route points: each one is handled in order, so a PortStay point always stops the ship and
// the last point always ends the voyage.
//
// JSON fields: "m_zone" (the object shown while a ship waits), "m_npcTransform" (where
// workers stand to fetch from the ship), "m_shipObject" (the ship's template, whose root holds
// a Ship), "routes" (paths of the route points, each with a ShipRoute).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class Ship;

// One authored route point: its own transform is the point (and at the first point the
// ship's starting orientation).
//
// JSON fields: "BezierCurvePrev", "BezierCurveNext" (the control points before and after the
// point; the point itself when missing), "ChangeEuler" (from here on the ship faces backwards
// while moving), "PortStay" (the ship stops here and waits).
class ShipRoute : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  eng::Transform& Route() const { return transform(); }
  glm::vec3 PrevControl() const;
  glm::vec3 NextControl() const;

  eng::Ref<eng::GameObject> BezierCurvePrev;
  eng::Ref<eng::GameObject> BezierCurveNext;
  bool ChangeEuler = false;
  bool PortStay = false;
};

class PortController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Update() override;

  virtual void Initialize();
  // Brings a ship; `free` ships need no advert.
  virtual void GenerateShip(bool free);
  void ReturnShip();
  // The ship in use, or null.
  virtual eng::Transform* Ship() const;
  game::Ship* UseShip() const { return m_useShip.get(); }
  eng::Transform* NPCTransform() const;

  float GenerateTime() const { return m_generateTime; }
  int32_t Step() const { return m_step; }
  bool ZoneShown() const;
  bool ReverseDirection() const { return reverseDirection; }
  // Route length up to each route point, and the sampled polyline.
  const std::vector<float>& RoutePointLengths() const { return m_lengthList; }
  const std::vector<glm::vec3>& SampledPoints() const { return m_pointPositionList; }
  const std::vector<float>& SampledLengths() const { return m_pointLengthList; }
  // Where the ship stands at a distance along the route.
  glm::vec3 PositionAt(float length);

  eng::Ref<eng::GameObject> m_zone;
  eng::Ref<eng::GameObject> m_npcTransform;
  std::string m_shipObject;
  std::vector<eng::Ref<ShipRoute>> routes;
  bool reverseDirection = false;

  // Bends are sampled at this many steps per pair of route points.
  static constexpr int kSamplesPerBend = 100;

 private:
  void SampleRoute();
  void Sail(float dt);
  void PlaceShip();
  void ShowZone(bool show);
  void ShowShip(bool show);

  eng::Ref<game::Ship> m_useShip;
  float m_generateTime = 0;
  int32_t m_step = 0;
  std::vector<float> m_lengthList;
  int32_t m_pointStep = 0;
  std::vector<float> m_pointLengthList;
  std::vector<glm::vec3> m_pointPositionList;
  glm::vec3 m_lastShipPosition{0.0f};
};

}  // namespace game
