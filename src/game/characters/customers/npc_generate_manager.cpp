/*
 * Takes characters out of pools, or instantiates them from templates, and puts them into play.
 * While GenerateNPC is set, Update runs the customer timers and then the VIP timer; customers come
 * as long as fewer are in play than the current head count, while workers come on request.
 * m_useList holds the customers in play and m_useNpcList customers and workers together, with the
 * VIP kept apart in m_vip. The way back goes through Release, which makes old handles stale, so a
 * pool's own handle has to be taken after it.
 */
#include "game/characters/customers/npc_generate_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/templates/field_reader.h"
#include "engine/templates/template_library.h"
#include "game/characters/body_part_controller.h"
#include "game/characters/character_figure.h"
#include "game/characters/character_type.h"
#include "game/characters/customers/customer_controller.h"
#include "game/characters/customers/customer_seat.h"
#include "game/characters/hired/hired_worker_controller.h"
#include "game/characters/customers/path_controller.h"
#include "game/characters/serving/serving_worker_controller.h"
#include "game/characters/vip/vip_controller.h"
#include "game/characters/hired/worker_controller.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/stage.h"
#include "game/data/data_manager.h"
#include "game/stations/hire_interaction.h"
#include "game/stations/pay_to_open.h"
#include "game/stations/worker_upgrade_type.h"
#include "game/ui/effects/effect.h"
#include "game/ui/effects/effect_manager.h"

namespace game {

namespace {

// Reach of the VIP's volume around its feet when its template brings none: about an arm's
// length beyond the customer's body.
constexpr float kVIPTriggerRadius = 1.5f;

Stage* CurrentStage() {
  GameManager* gm = GameManager::existing();
  return gm ? gm->CurrentStage.get() : nullptr;
}

NPCColor Color(const char* main, const char* highlight) {
  NPCColor c;
  from_json(nlohmann::json{{"MainColor", main}, {"HighlightColor", highlight}}, c);
  return c;
}

// Dead handles are dropped along with the match. The comparison is on raw addresses, so the caller
// must pass a pointer already converted to T.
template <class T>
void EraseRef(std::vector<eng::Ref<T>>& list, const void* item) {
  std::erase_if(list, [item](const eng::Ref<T>& r) { return !r || static_cast<const void*>(r.get()) == item; });
}

// The interaction of the stage's first hire zone for that kind: a part-time worker's home.
Interaction* HireHome(Stage& stage, CharacterType type) {
  // Three nested lookups: the worker kind, then the Hire upgrade, then number 1. A miss at any
  // level carries a null down to the return.
  const auto* byType = stage.Book(books::upgradeDictionary).Find(int(type));
  const auto* byUpgrade = byType ? byType->Find(int(WorkerUpgradeType::Hire)) : nullptr;
  const eng::Ref<PayToOpen>* zone = byUpgrade ? byUpgrade->Find(1) : nullptr;
  PayToOpen* pay = zone ? zone->get() : nullptr;
  return pay ? pay->GetInteraction() : nullptr;
}

}  // namespace

std::vector<NPCColor> NPCGenerateManager::DefaultCustomerColors() {
  return {Color("#e06c5a", "#a04a3c"), Color("#5ab0e0", "#3c78a0"), Color("#7cc46a", "#528a44"),
          Color("#e0c25a", "#a08a3c"), Color("#b07ce0", "#7a52a0"), Color("#e09a5a", "#a06a3c")};
}

void NPCGenerateManager::Read(eng::FieldReader& r) {
  r.Field("m_npcObject", m_npcObject);
  r.Field("m_generateTime", m_generateTime);
  r.Field("m_customerCountRefreshTime", m_customerCountRefreshTime);
  r.Field("npcColors", npcColors);
  r.Field("m_vipObject", m_vipObject);
  r.Field("VIPGenerateTime", VIPGenerateTime);
  r.Field("m_hireNPCObject", m_hireNPCObject);
  r.Field("m_servingNPCObject", m_servingNPCObject);
  r.Field("m_hireNPCColors", m_hireNPCColors);
  r.Field("m_partTimeHireNPCColors", m_partTimeHireNPCColors);
}

void NPCGenerateManager::Load(std::function<void()> complete) {
  if (complete) complete();
}

float NPCGenerateManager::RandomIn(glm::vec2 range) { return scene().random().Range(range.x, range.y); }

// The pointer leads into the given vector and holds only until that vector changes; callers use it
// at once. Null means an empty palette, and the character then gets no new tint. For six colours
// the index must run from 0 to 5, so Range has to exclude its upper bound.
const NPCColor* NPCGenerateManager::RandomColor(const std::vector<NPCColor>& colors) {
  if (colors.empty()) return nullptr;
  return &colors[size_t(scene().random().Range(0, int(colors.size())))];
}

// Zero, not a fresh interval: the first frame's delta takes both timers below zero, which is what
// Spawn tests. Before this call the timers stand at 999, which holds back the first arrival.
void NPCGenerateManager::RefreshTime() {
  m_time = 0;
  m_refreshTime = 0;
  RefreshVIPTime();
}

void NPCGenerateManager::RefreshVIPTime() { m_vipTime = RandomIn(VIPGenerateTime); }

void NPCGenerateManager::Update() {
  if (!GenerateNPC) return;
  const float dt = scene().time().deltaTime;
  Spawn(dt);
  TickVIP(dt);
}

void NPCGenerateManager::Spawn(float dt) {
  m_time -= dt;
  m_refreshTime -= dt;
  Stage* stage = CurrentStage();
  if (m_refreshTime < 0 || m_curCustomerCount == 0) {
    // The time past zero counts toward the next interval (a long frame must not stretch the
    // rhythm); a refresh forced by an empty count starts a whole interval.
    const float overshoot = m_curCustomerCount != 0 ? std::min(m_refreshTime, 0.0f) : 0.0f;
    m_refreshTime = overshoot + RandomIn(m_customerCountRefreshTime);
    eng::Random& random = scene().random();
    // Without a stage the count is 0, and a zero count asks for a refresh again on the next frame,
    // so a stage that appears is picked up without waiting out an interval. The lambda lets the
    // data manager draw from the scene's random source.
    m_curCustomerCount =
        stage ? game::DataManager::instance()->GetStageCustomerCount(
                    stage->GetChairCount(), [&random](int32_t lo, int32_t hi) { return random.Range(lo, hi); })
              : 0;
  }
  // Every arrival the frame owes, each interval starting where the last one ended, so
  // customers come as often at 30 frames a second as at 144.
  for (int owed = 0; m_time < 0 && owed < kMaxArrivalsPerFrame; ++owed) {
    // With m_time at -5 and draws of 2 each, it goes to -3, -1 and 1, so three arrivals are owed.
    // The interval is spent before the checks below, so a full house or a missing entrance skips
    // an arrival and does not save it up.
    m_time += RandomIn(m_generateTime);
    // A new customer joins m_useList inside CreateCustomerContoller, so the next pass counts him.
    // When a refresh lowers the count from 10 to 6 nobody is sent away; arrivals pause until fewer
    // than 6 are left.
    if (int32_t(m_useList.size()) >= m_curCustomerCount) continue;
    PathController* paths = stage ? stage->PathManager() : nullptr;
    VisitLine* entrance = paths ? paths->GetRandomCustomerGenerate() : nullptr;
    if (!entrance) continue;
    if (CustomerContoller* customer = CreateCustomerContoller()) customer->Initialize(entrance);
  }
  // An interval range reaching down to zero cannot owe without end.
  if (m_time < 0) m_time = 0;
}

void NPCGenerateManager::TickVIP(float dt) {
  // Below zero marks a VIP already due: the timer stops there, and the arrival is not raised again
  // until RefreshVIPTime draws a new time.
  if (m_vipTime < 0) return;
  m_vipTime -= dt;
  if (m_vipTime >= 0) return;
  Stage* stage = CurrentStage();
  PathController* paths = stage ? stage->PathManager() : nullptr;
  VisitLine* entrance = paths ? paths->GetRandomWorkerGenerate() : nullptr;
  if (!entrance) return;
  if (onVIPArrival) onVIPArrival(*entrance);
  else SendVIP(*entrance);
}

VIPController* NPCGenerateManager::SendVIP(VisitLine& entrance) {
  VIPController* vip = CreateVIPController();
  if (!vip) return nullptr;
  vip->Initialize();
  vip->Arrive(entrance);
  return vip;
}

VIPController* NPCGenerateManager::CreateVIPController() {
  if (VIPController* inPlay = m_vip.get()) ReturnVIPController(inPlay);
  // A VIP given back just above is now in the cache, so the same object is taken out again here.
  VIPController* vip = m_vipCache.get();
  m_vipCache = nullptr;
  if (vip) {
    vip->gameObject()->SetActive(true);
  } else {
    const std::string& prefab = m_vipObject.empty() ? m_npcObject : m_vipObject;
    eng::GameObject* go = game::Env().templates->Instantiate(scene(), prefab, &transform());
    if (!go) return nullptr;
    vip = go->GetComponent<VIPController>();
    if (!vip) vip = go->AddComponent<VIPController>();
    // The customer template has no volume of its own to notice the player standing by.
    bool hasTrigger = false;
    for (eng::Collider* c : go->GetComponents<eng::Collider>()) hasTrigger = hasTrigger || c->isTrigger;
    if (!hasTrigger) {
      eng::Collider* volume = go->AddComponent<eng::Collider>();
      volume->shape = eng::ColliderShape::Sphere;
      volume->isTrigger = true;
      // Centred 0.9 up with a radius of 1.5, the sphere reaches 1.2 out at the height of the
      // object's origin, at unit scale.
      volume->center = glm::vec3(0, 0.9f, 0);
      volume->radius = kVIPTriggerRadius;
    }
    Rewire(*vip);
  }
  m_vip = vip;
  return vip;
}

void NPCGenerateManager::ReturnVIPController(VIPController* vip) {
  if (!vip) return;
  // Compared before Release, which would make m_vip stale; the cache handle is taken after it for
  // the same reason.
  if (m_vip.get() == vip) m_vip = nullptr;
  Release(*vip);
  m_vipCache = vip;
}

void NPCGenerateManager::Rewire(HumanController& character) {
  eng::GameObject* go = character.gameObject();
  if (!character.m_figure) character.m_figure = go->GetComponentInChildren<CharacterFigure>(true);
  if (!character.m_BodyPartContoller) character.m_BodyPartContoller = go->GetComponent<BodyPartController>();
}

// Rewire has to come last: InvalidateHandles also cuts the controller's handles to its own figure
// and body parts, and the next use needs them. The caller makes its pool handle after this
// returns, as one made earlier would be stale.
void NPCGenerateManager::Release(HumanController& character) {
  eng::GameObject* go = character.gameObject();
  go->SetActive(false);
  go->InvalidateHandles();
  Rewire(character);
}

CustomerContoller* NPCGenerateManager::CreateCustomerContoller() {
  CustomerContoller* customer = nullptr;
  while (!customer && !m_cacheList.empty()) {
    customer = m_cacheList.front().get();
    m_cacheList.erase(m_cacheList.begin());
  }
  if (customer) {
    customer->gameObject()->SetActive(true);
  } else {
    eng::GameObject* go = game::Env().templates->Instantiate(scene(), m_npcObject, &transform());
    if (!go) return nullptr;
    customer = go->GetComponent<CustomerContoller>();
    if (!customer) customer = go->AddComponent<CustomerContoller>();
    Rewire(*customer);
  }
  if (const NPCColor* color = RandomColor(npcColors)) customer->SetColor(*color, 0);
  m_useList.emplace_back(customer);
  m_useNpcList.emplace_back(customer);
  return customer;
}

void NPCGenerateManager::ReturnCustomerContoller(CustomerContoller* customer) {
  if (!customer) return;
  EraseRef(m_useList, customer);
  // Converted to the list's element type first: EraseRef compares addresses, and a base part may
  // lie at another address than the whole object.
  EraseRef(m_useNpcList, static_cast<HumanController*>(customer));
  Release(*customer);
  m_cacheList.emplace_back(customer);
}

HumanController* NPCGenerateManager::HireNPC(CharacterType npcType, bool partTime) {
  HumanController* worker = nullptr;
  auto& cache = m_cacheWorkerDictionary[npcType];
  while (!worker && !cache.empty()) {
    worker = cache.front().get();
    cache.erase(cache.begin());
  }
  if (worker) {
    worker->gameObject()->SetActive(true);
  } else {
    const std::string& prefab = npcType == CharacterType::Serving ? m_servingNPCObject : m_hireNPCObject;
    eng::GameObject* go = game::Env().templates->Instantiate(scene(), prefab, &transform());
    if (!go) return nullptr;
    worker = go->GetComponent<HumanController>();
    // The worker prefab is shared by every kind and may carry no controller: a fisher, cook
    // or cashier gets the one that looks for its seat, a server the one that carries goods.
    if (!worker && npcType == CharacterType::Serving) worker = go->AddComponent<ServingWorkerController>();
    else if (!worker) worker = go->AddComponent<HireWorkerController>();
    Rewire(*worker);
  }
  // A pooled worker may come back as another kind, tinted on another slot.
  worker->ClearColors();
  worker->SetCharacter(npcType);
  // Kinds outside 1 to 4 stay untinted after ClearColors. The tint goes on slot 2 for Fishing and
  // on slot 1 for the others; customers use slot 0.
  const int kind = int(npcType);
  if (kind >= 1 && kind <= 4)
    if (const NPCColor* color = RandomColor(partTime ? m_partTimeHireNPCColors : m_hireNPCColors))
      worker->SetColor(*color, npcType == CharacterType::Fishing ? 2 : 1);
  // The entry stays after the worker is given back and is overwritten on the next hire. Clear
  // reads it to find the right pool, UpgradeEffect to tell the serving staff.
  m_workerTypes[worker] = npcType;
  m_useNpcList.emplace_back(worker);
  return worker;
}

HumanController* NPCGenerateManager::HirePartTimeNpc(CharacterType characterType) {
  Stage* stage = CurrentStage();
  // A stage without the hire zone has no work for a part-time worker of that kind.
  if (!stage || !HireHome(*stage, characterType)) {
    eng::log::Info(fmt::format("No part-time {} worker: the stage has no hire zone for it", ToString(characterType)));
    return nullptr;
  }
  HumanController* worker = HireNPC(characterType, true);
  if (!worker) return nullptr;
  // This handle goes stale when the worker is released, which is how the part-time post becomes
  // vacant without an erase.
  m_parttimeWorkerDictionary[characterType] = worker;
  Interaction* home = HireHome(*stage, characterType);
  auto* hired = dynamic_cast<HireWorkerController*>(worker);
  auto* serving = dynamic_cast<ServingWorkerController*>(worker);
  // A server works from the serving post's home point: without it he would take the spot
  // he walked in at for his post and stand there between trips.
  auto* post = dynamic_cast<HireInteraction*>(home);
  if (hired) hired->Initialize(home);
  else if (serving) serving->Initialize(home, post ? post->ServingHomePoint() : home->transform().position());
  else worker->Initialize();
  PathController* paths = stage->PathManager();
  if (VisitLine* entrance = paths ? paths->GetRandomWorkerGenerate() : nullptr) {
    eng::Random& random = scene().random();
    // Up to 1 either way on x and z with the height unchanged, which spreads out workers who come
    // in by the same entrance.
    const glm::vec3 offset(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f));
    const glm::vec3 at = entrance->transform().position() + offset;
    // Placed through the controller so that its agent starts from there, not from where the
    // pooled object last stood.
    if (hired) {
      hired->SetPosition(at, entrance->transform().rotation());
    } else if (serving) {
      serving->SetPosition(at, entrance->transform().rotation());
    } else {
      worker->transform().SetPosition(at);
      worker->transform().SetRotation(entrance->transform().rotation());
    }
  }
  return worker;
}

// An entry may remain from an earlier engagement; its stale handle counts as not hired.
bool NPCGenerateManager::IsHirePartTime(CharacterType characterType) const {
  auto it = m_parttimeWorkerDictionary.find(characterType);
  return it != m_parttimeWorkerDictionary.end() && it->second;
}

HumanController* NPCGenerateManager::PartTimeWorker(CharacterType characterType) const {
  auto it = m_parttimeWorkerDictionary.find(characterType);
  return it == m_parttimeWorkerDictionary.end() ? nullptr : it->second.get();
}

void NPCGenerateManager::UpgradeEffect(CharacterType type, WorkerUpgradeType upgradeType) {
  EffectManager* effects = EffectManager::instance();
  for (const auto& ref : m_useNpcList) {
    HumanController* character = ref.get();
    if (!character) continue;
    auto* hired = dynamic_cast<HireWorkerController*>(character);
    bool match = false;
    if (type == CharacterType::Serving) {
      // Serving staff are the roster's workers of that kind that are not seat workers.
      auto it = m_workerTypes.find(character);
      match = !hired && it != m_workerTypes.end() && it->second == CharacterType::Serving;
    } else {
      match = hired && hired->NPCType() == type;
    }
    if (!match) continue;
    // Initialize takes its arguments by position as std::any: the upgrade type, then a pointer to
    // the worker's transform.
    if (Effect* effect = effects->GenerateEffect(EffectType::Upgrade))
      effect->Initialize({std::any(upgradeType), std::any(&character->transform())});
  }
}

void NPCGenerateManager::ReturnWorker(HumanController* worker, CharacterType type) {
  Release(*worker);
  m_cacheWorkerDictionary[type].emplace_back(worker);
}

void NPCGenerateManager::Clear() {
  GenerateNPC = false;
  // The VIP needs its own step because CreateVIPController does not enter it in m_useNpcList.
  if (VIPController* vip = m_vip.get()) ReturnVIPController(vip);
  // The roster is moved out, so both lists are already empty while the characters are released one
  // by one. Each pointer is read from its handle before Release makes that handle stale.
  const std::vector<eng::Ref<HumanController>> inUse = std::move(m_useNpcList);
  m_useNpcList.clear();
  m_useList.clear();
  for (auto& ref : inUse) {
    HumanController* character = ref.get();
    if (!character) continue;
    if (auto* customer = dynamic_cast<CustomerContoller*>(character)) {
      Release(*customer);
      m_cacheList.emplace_back(customer);
    } else if (auto it = m_workerTypes.find(character); it != m_workerTypes.end()) {
      ReturnWorker(character, it->second);
    } else {
      // Neither a customer nor a recorded worker: hidden, but put into no pool.
      Release(*character);
    }
  }
}

}  // namespace game
