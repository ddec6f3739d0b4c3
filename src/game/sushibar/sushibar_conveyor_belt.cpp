#include "game/sushibar/sushibar_conveyor_belt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/core/function.h"
#include "game/core/game_env.h"
#include "game/core/variable_manager.h"
#include "game/sushibar/sushibar_food_object.h"

namespace game {

namespace {

// Sampling step of the bend length. The ratio is summed in single precision, so the last
// sample falls wherever 100 additions of 0.01f land; the plate count at each level depends on
// that total, so it is measured exactly this way.
constexpr float kBendSampleStep = 0.01f;
constexpr int kMinPlates = 2;

float BendLength(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  float length = 0;
  glm::vec3 prev = a;
  for (float ratio = 0; ratio <= 1.0f; ratio += kBendSampleStep) {
    glm::vec3 point = eng::Function::GetBezier(a, b, c, d, ratio);
    length += glm::distance(prev, point);
    prev = point;
  }
  return length;
}

}  // namespace

bool RailSensor::SensesLayer(const std::string& layer) const {
  return m_layers.empty() || std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end();
}

void Sushibar_ConveyorBelt::Read(eng::FieldReader& r) { r.Field("m_sushibarRailObject", m_sushibarRailObject); }

void Sushibar_ConveyorBelt::Awake() { SetUpdating(!m_conveyorObjects.empty()); }

void Sushibar_ConveyorBelt::Initialize() {
  const float space = VariableManager::instance()->RailSpace;
  const eng::Transform& t = transform();
  const glm::vec3 pos = t.position(), right = t.right(), forward = t.forward();
  corners[0] = pos + right * 2.0f - forward * space;
  corners[1] = pos + right * 2.0f + forward * space;
  m_initialized = true;
}

void Sushibar_ConveyorBelt::SetRail(int lv) {
  if (!m_initialized) Initialize();
  const VariableManager& vm = *VariableManager::instance();
  const float space = vm.RailSpace, bend = vm.RailCornerDistance, gap = vm.DishDistance;
  const eng::Transform& t = transform();
  const glm::vec3 pos = t.position(), right = t.right(), forward = t.forward();
  const float a = -2.0f * float(lv);

  corners[2] = pos + right * a + forward * space;
  corners[3] = pos + right * a - forward * space;
  p[0] = corners[0] + right * bend;
  p[1] = corners[1] + right * bend;
  p[2] = corners[2] - right * bend;
  p[3] = corners[3] - right * bend;
  straightLength = glm::distance(corners[0], corners[3]);
  cornerLength = BendLength(corners[0], p[0], p[1], corners[1]);
  allLength = 2.0f * (straightLength + cornerLength);
  // The same turn a plate's LookAt along the run gives, under the belt's own turn.
  const glm::quat unturn = glm::inverse(t.rotation());
  m_straightTurn[0] = glm::normalize(unturn * eng::LookRotation(-right));
  m_straightTurn[1] = glm::normalize(unturn * eng::LookRotation(right));
  const int newCount = std::max(kMinPlates, gap > 0 ? int(std::floor(allLength / gap)) : kMinPlates);

  // New plates go in right behind the one furthest along, so the gap they fill is where the
  // ring wraps and every plate keeps its neighbours (and its dish).
  std::erase_if(m_conveyorObjects, [](auto& r) { return !r; });
  int candidate = -1;
  for (int i = 0; i < int(m_conveyorObjects.size()); ++i)
    if (candidate < 0 || m_conveyorObjects[size_t(i)]->MoveLength > m_conveyorObjects[size_t(candidate)]->MoveLength)
      candidate = i;
  for (int made = dishCount; made < newCount; ++made) {
    Sushibar_FoodObject_Conveyor* plate = GetSushibarRailObject();
    if (!plate) break;
    if (candidate >= 0) {
      ++candidate;
      m_conveyorObjects.insert(m_conveyorObjects.begin() + candidate, eng::Ref<Sushibar_FoodObject_Conveyor>(plate));
    } else {
      m_conveyorObjects.emplace_back(plate);
    }
  }
  dishCount = std::max(dishCount, int(m_conveyorObjects.size()));
  if (m_conveyorObjects.empty()) return;
  LinkRing();

  Sushibar_FoodObject_Conveyor* anchor =
      candidate >= 0 ? m_conveyorObjects[size_t(candidate)].get() : m_conveyorObjects.back().get();
  Sushibar_FoodObject_Conveyor* plate = anchor->Next();
  const float start = plate->MoveLength;
  const float spacing = allLength / float(m_conveyorObjects.size());
  for (size_t j = 0; j < m_conveyorObjects.size(); ++j) {
    plate->MoveLength = start + spacing * float(j);
    SetPosition(*plate);
    plate = plate->Next();
  }
  SetUpdating(true);
}

void Sushibar_ConveyorBelt::LinkRing() {
  const size_t n = m_conveyorObjects.size();
  for (size_t i = 0; i < n; ++i)
    m_conveyorObjects[i]->SetPrevNext(m_conveyorObjects[(i + n - 1) % n].get(), m_conveyorObjects[(i + 1) % n].get());
}

Sushibar_FoodObject_Conveyor* Sushibar_ConveyorBelt::GetSushibarRailObject() {
  eng::GameObject* go = nullptr;
  try {
    go = game::Env().templates->Instantiate(scene(), m_sushibarRailObject, &transform());
  } catch (const std::exception& e) {
    eng::log::Error("Conveyor plate template failed to load: " + std::string(e.what()));
    return nullptr;
  }
  auto* plate = go ? go->GetComponent<Sushibar_FoodObject_Conveyor>() : nullptr;
  if (!plate) {
    eng::log::Error("No Sushibar_FoodObject_Conveyor in " + m_sushibarRailObject);
    if (go) scene().Destroy(go);
    return nullptr;
  }
  plate->Initialize();
  plate->MoveLength = 0;
  SetPosition(*plate);
  return plate;
}

std::vector<Sushibar_FoodObject*> Sushibar_ConveyorBelt::GetRandomConveyorObjectList() const {
  std::vector<Sushibar_FoodObject*> out;
  for (auto& r : m_conveyorObjects)
    if (Sushibar_FoodObject_Conveyor* plate = r.get(); plate && !plate->HasDish()) out.push_back(plate);
  return out;
}

Sushibar_FoodObject_Conveyor* Sushibar_ConveyorBelt::PlateAt(int i) const {
  return i >= 0 && i < PlateCount() ? m_conveyorObjects[size_t(i)].get() : nullptr;
}

glm::vec3 Sushibar_ConveyorBelt::PointAt(float m, int* straight) const {
  if (straight) *straight = -1;
  if (allLength <= 0) return corners[0];
  if (m > allLength || m < 0) m = std::fmod(m, allLength);
  if (m < 0) m += allLength;
  const glm::vec3 right = transform().right();
  if (m < cornerLength) return eng::Function::GetBezier(corners[0], p[0], p[1], corners[1], m / cornerLength);
  m -= cornerLength;
  if (m < straightLength) {
    if (straight) *straight = 0;
    return corners[1] - right * m;
  }
  m -= straightLength;
  if (m < cornerLength) return eng::Function::GetBezier(corners[2], p[2], p[3], corners[3], m / cornerLength);
  if (straight) *straight = 1;
  return corners[3] + right * (m - cornerLength);
}

void Sushibar_ConveyorBelt::SetPosition(Sushibar_FoodObject_Conveyor& plate) {
  // A long frame may carry a plate more than once around; wrap it fully, not by one loop.
  if (allLength > 0 && plate.MoveLength > allLength) plate.MoveLength = std::fmod(plate.MoveLength, allLength);
  int straight = -1;
  const glm::vec3 point = PointAt(plate.MoveLength, &straight);
  eng::Transform& t = plate.transform();
  // Along a straight run the turn is the run's; a plate just in from a bend (or set down
  // anywhere) takes it at once instead of turning along its last step.
  if (straight >= 0 && t.parent() == &transform()) t.SetLocalRotation(m_straightTurn[size_t(straight)]);
  else t.LookAt(point);
  t.SetPosition(point);
  plate.RailPoint = point;
}

void Sushibar_ConveyorBelt::Update() {
  const float step = VariableManager::instance()->RailSpeed_A * scene().time().deltaTime;
  for (auto& r : m_conveyorObjects)
    if (Sushibar_FoodObject_Conveyor* plate = r.get()) {
      plate->MoveLength += step;
      SetPosition(*plate);
    }
  UpdateSensors();
}

void Sushibar_ConveyorBelt::AddSensor(eng::Component& owner, RailSensor& sensor) {
  for (auto& e : m_sensors)
    if (e.sensor == &sensor) return;
  m_sensors.push_back({eng::Ref<eng::Component>(&owner), &sensor, {}});
}

void Sushibar_ConveyorBelt::RemoveSensor(const RailSensor& sensor) {
  // Only unhooked here: the entry may be in the middle of being walked.
  for (auto& e : m_sensors)
    if (e.sensor == &sensor) {
      e.sensor = nullptr;
      e.inside.clear();
    }
}

void Sushibar_ConveyorBelt::UpdateSensors() {
  std::erase_if(m_sensors, [](const SensorEntry& e) { return !e.sensor || !e.owner; });
  // The live plates and their points side by side, looked up once for every sensor until a
  // sensor's callback runs, which may change them.
  // Named references, not a structured binding: the lambda below uses them.
  auto& plates = m_scratch.plates;
  auto& points = m_scratch.points;
  auto& byX = m_scratch.byX;
  auto& candidates = m_scratch.candidates;
  auto& now = m_scratch.now;
  auto& exits = m_scratch.exits;
  auto& enters = m_scratch.enters;
  auto livePlates = [&] {
    plates.clear();
    points.clear();
    for (auto& r : m_conveyorObjects)
      if (Sushibar_FoodObject_Conveyor* plate = r.get()) {
        const glm::vec3& p = plate->RailPoint;
        // A point that is not a number is in no box; leaving it out keeps the sort sound.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        plates.push_back(plate);
        points.push_back(p);
      }
    // The plates by x, so a sensor looks only at those across its own width. Last frame's order
    // is nearly this frame's: an insertion sort puts it right in a pass.
    if (byX.size() != plates.size()) {
      byX.resize(plates.size());
      for (size_t k = 0; k < byX.size(); ++k) byX[k] = uint32_t(k);
    }
    for (size_t k = 1; k < byX.size(); ++k) {
      const uint32_t v = byX[k];
      size_t j = k;
      for (; j > 0 && points[byX[j - 1]].x > points[v].x; --j) byX[j] = byX[j - 1];
      byX[j] = v;
    }
  };
  livePlates();
  // Indices, not references: a sensor's callback may add or remove sensors.
  for (size_t i = 0; i < m_sensors.size(); ++i) {
    RailSensor* sensor = m_sensors[i].sensor;
    eng::Component* owner = m_sensors[i].owner.get();
    if (!sensor || !owner || !owner->isActiveAndEnabled()) continue;
    const eng::Transform& at = owner->transform();
    const glm::mat4 toLocal = at.worldToLocalMatrix();
    const glm::vec3 half = glm::abs(sensor->size) * 0.5f;
    // The sensor's box in the world, a little larger, rules out the plates far from it
    // without bringing each one into the sensor's space.
    const glm::mat4 toWorld = at.localToWorldMatrix();
    const glm::vec3 mid = glm::vec3(toWorld * glm::vec4(sensor->center, 1.0f));
    glm::vec3 reach = glm::abs(glm::vec3(toWorld[0])) * half.x + glm::abs(glm::vec3(toWorld[1])) * half.y +
                      glm::abs(glm::vec3(toWorld[2])) * half.z;
    reach += 1e-3f + (glm::abs(mid) + reach) * 1e-5f;
    const glm::vec3 lo = mid - reach, hi = mid + reach;
    now.clear();
    candidates.clear();
    auto first = std::lower_bound(byX.begin(), byX.end(), lo.x, [&](uint32_t k, float x) { return points[k].x < x; });
    for (; first != byX.end() && points[*first].x <= hi.x; ++first) candidates.push_back(*first);
    // In belt order, as the sensor has always been told of them.
    std::sort(candidates.begin(), candidates.end());
    for (uint32_t k : candidates) {
      const glm::vec3& p = points[k];
      if (p.z < lo.z || p.z > hi.z || p.y < lo.y || p.y > hi.y) continue;
      Sushibar_FoodObject_Conveyor* plate = plates[k];
      // The box first: most plates are far from any one sensor, and the layer test is text.
      const glm::vec3 d = glm::abs(glm::vec3(toLocal * glm::vec4(p, 1.0f)) - sensor->center);
      if (d.x <= half.x && d.y <= half.y && d.z <= half.z && sensor->SensesLayer(plate->gameObject()->layer))
        now.push_back(plate);
    }
    auto& inside = m_sensors[i].inside;
    exits.clear();
    enters.clear();
    for (auto& r : inside)
      if (Sushibar_FoodObject_Conveyor* plate = r.get(); plate && std::find(now.begin(), now.end(), plate) == now.end())
        exits.push_back(plate);
    for (Sushibar_FoodObject_Conveyor* plate : now)
      if (std::none_of(inside.begin(), inside.end(), [plate](auto& r) { return r.get() == plate; }))
        enters.push_back(plate);
    // Handles are rebuilt only when the list changed: making one is not free.
    const bool same = inside.size() == now.size() &&
                      std::equal(now.begin(), now.end(), inside.begin(), [](auto* p, auto& r) { return r.get() == p; });
    if (!same) inside.assign(now.begin(), now.end());

    const eng::Ref<eng::Component> watch = m_sensors[i].owner;
    auto stillThere = [&] { return watch && i < m_sensors.size() && m_sensors[i].sensor == sensor; };
    for (Sushibar_FoodObject_Conveyor* plate : exits)
      if (stillThere()) sensor->OnPlateExit(*plate);
    for (Sushibar_FoodObject_Conveyor* plate : enters)
      if (stillThere()) sensor->OnPlateEnter(*plate);
    if (!exits.empty() || !enters.empty()) livePlates();
  }
}

}  // namespace game
