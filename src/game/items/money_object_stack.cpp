#include "game/items/money_object_stack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/core/game_sound.h"
#include "game/core/variable_manager.h"
#include "game/items/item_feedback.h"
#include "game/items/pickup_object_manager.h"
#include "game/save/user_data_manager.h"
#include "game/ui/hud/ui_global.h"

namespace game {

namespace {
// Seconds between two coin sounds while the player collects (bundles leave every 0.02 s).
constexpr double kCoinSoundGap = 0.12;
}  // namespace

void MoneyObjectStack::Read(eng::FieldReader& r) {
  ObjectStack::Read(r);
  ReadDirection(r, "m_direction", m_direction);
  r.Field("m_height2", m_height2);
  ReadDirection(r, "m_direction2", m_direction2);
  r.Field("m_height3", m_height3);
  ReadDirection(r, "m_direction3", m_direction3);
  r.Field("m_stackColumRow", m_stackColumRow);
}

void MoneyObjectStack::Awake() {
  ObjectStack::Awake();
  BuildPlaces();
}

void MoneyObjectStack::BuildPlaces() {
  const auto [x, y] = m_stackColumRow;
  const int32_t layers = VariableManager::instance()->MoneyStackHeight;
  // A block with no columns, rows or layers has no places (and negative pairs must not
  // multiply back into a positive count).
  m_stackCount = x > 0 && y > 0 && layers > 0 ? x * y * layers : 0;
  if (SlotCount() >= m_stackCount) return;
  eng::Transform& base = transform();
  const int32_t perLayer = x * y;
  for (int32_t i = SlotCount(); i < m_stackCount; ++i) {
    const int32_t r = i % perLayer;
    const glm::vec3 p = base.position() + DirectionVector(base, m_direction) * (m_height * float(i / perLayer)) +
                        DirectionVector(base, m_direction2) * (m_height2 * float(r % x)) +
                        DirectionVector(base, m_direction3) * (m_height3 * float(r / x));
    eng::Transform& place = MakeSlotNode(base);
    place.SetPosition(p);
    transformList.emplace_back(place.gameObject());
  }
}

eng::Transform* MoneyObjectStack::TopPlace(int32_t i) const {
  if (m_stackCount <= 0) return &StackBase();
  const int32_t wrapped = ((i % m_stackCount) + m_stackCount) % m_stackCount;
  return SlotAt(m_stackCount - 1 - wrapped);
}

void MoneyObjectStack::AddStack(PickupObject* bundle, bool direct) {
  if (!bundle) return;
  if (StackCount() >= m_stackCount) {
    // No place left (or none at all): the bundle is still paid for and saved, so it only
    // plays out its landing; a rebuilt pile simply has nothing more to show.
    if (direct) PickupObjectManager::instance()->ReturnPickupObject(bundle, true);
    else SetTargetObject(bundle, int32_t(overStackList.size()));
    return;
  }
  Append(bundle);
  eng::Transform* place = SlotAt(StackCount() - 1);
  if (!place) return;
  Place(*bundle, *place, direct);
  if (direct) bundle->gameObject()->SetActive(true);
}

void MoneyObjectStack::SetTargetObject(PickupObject* money, int32_t idx) {
  if (!money) return;
  money->SetTargetTransform(TopPlace(idx));
  overStackList.emplace_back(money);
  eng::Ref<MoneyObjectStack> self(this);
  money->SetCallback([self](PickupObject& landed) {
    MoneyObjectStack* pile = self.get();
    if (!pile) return;
    auto& list = pile->overStackList;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &landed; });
    if (it == list.end()) return;
    list.erase(it);
    PickupObjectManager::instance()->ReturnPickupObject(&landed, true);
  });
}

float MoneyObjectStack::EnterTimer() const { return VariableManager::instance()->MoneyPickupInterval; }

void MoneyObjectStack::OnEntered(StackHolder&) {
  m_curMoneyPickupIncreaseTime = -VariableManager::instance()->MoneyPickupInterval;
}

void MoneyObjectStack::OnLeft() { m_curMoneyPickupIncreaseTime = 0; }

void MoneyObjectStack::Update() {
  DropGone();
  if (StackCount() == 0 || enterHumanDictionary.empty()) return;
  if (StackHolder* player = HolderOf(enterHumanDictionary.front())) CollectTick(*player);
}

int32_t MoneyObjectStack::TickCount(float increaseTime) const {
  const VariableManager& vm = *VariableManager::instance();
  const float span = vm.MoneyPickupCountIncreaseTime;
  const float progress = span > 0 ? increaseTime / span : 1.0f;
  const float factor = std::clamp(vm.MoneyPickupAnimationCurve.Evaluate(progress), 0.0f, 1.0f);
  const auto [lo, hi] = vm.MoneyPickupCount;
  // nearbyint rounds halves to even under the default rounding mode.
  return int32_t(std::nearbyint(lo + (hi - lo) * factor));
}

void MoneyObjectStack::SendToHead(PickupObject& bundle, eng::Transform* head) {
  bundle.gameObject()->SetActive(true);
  eng::Ref<eng::GameObject> headRef(head ? head->gameObject() : nullptr);
  if (bundle.PickupObjectState() == PickupObjectState::Fly) {
    bundle.SetCallback([headRef](PickupObject& landed) {
      eng::GameObject* h = headRef.get();
      if (!h) {
        PickupObjectManager::instance()->ReturnPickupObject(&landed, true);
        return;
      }
      landed.SetTargetTransform(&h->transform());
      landed.GetMoney();
    });
    return;
  }
  bundle.SetCallback(nullptr);
  bundle.SetTargetTransform(head);
  bundle.GetMoney();
}

void MoneyObjectStack::CollectTick(StackHolder& player) {
  const float interval = VariableManager::instance()->MoneyPickupInterval;
  const float dt = scene().time().deltaTime;
  enterHumanDictionary.front().timer -= dt;
  m_curMoneyPickupIncreaseTime += dt;
  // Every tick the frame owes (a tick is 0.02 s, shorter than a frame at 30 or 60 frames a
  // second), each counting its bundles at the moment it fell due, so the pile empties at the
  // same pace at any frame rate.
  const int most = interval > 0 ? kMaxTicksPerFrame : 1;
  for (int owed = 0; owed < most; ++owed) {
    if (StackCount() == 0 || enterHumanDictionary.empty() || enterHumanDictionary.front().timer >= 0) return;
    CollectOnce(player, m_curMoneyPickupIncreaseTime + enterHumanDictionary.front().timer);
    if (!enterHumanDictionary.empty()) enterHumanDictionary.front().timer += interval;
  }
  // A stall does not leave a debt for later frames.
  if (!enterHumanDictionary.empty()) enterHumanDictionary.front().timer = std::max(enterHumanDictionary.front().timer, 0.0f);
}

void MoneyObjectStack::CollectOnce(StackHolder& player, float increaseTime) {
  const VariableManager& vm = *VariableManager::instance();
  eng::Transform* head = player.HeadTransform();
  if (!head)
    if (auto* c = dynamic_cast<eng::Component*>(&player)) head = &c->transform();
  UserDataManager* ud = UserDataManager::instance();
  int32_t count = TickCount(increaseTime);
  const int32_t saved = ud->MoneyStack();

  // Overflow bundles still on their way in go first. They are not credited now: the saved
  // count keeps them, and they come back as made-up bundles once the pile is worked down.
  const int32_t over = std::min<int32_t>(std::max(count, 0), int32_t(overStackList.size()));
  for (int32_t i = 0; i < over; ++i)
    if (PickupObject* b = overStackList[size_t(i)].get()) {
      b->SetCallback(nullptr);
      b->SetTargetTransform(head);
      b->GetMoney();
    }
  overStackList.erase(overStackList.begin(), overStackList.begin() + over);
  count -= over;

  int32_t given = 0;
  int32_t made = 0;
  for (int32_t j = 0; j < count && StackCount() > 0; ++j, ++given) {
    PickupObject* bundle = nullptr;
    if (saved - j <= m_stackCount) {
      bundle = Top();
      stackList.pop_back();
      OnStackChanged();
    } else if (made < vm.MoneyFlyCount) {
      // More bundles are saved than the pile shows: picture one more leaving from the top.
      bundle = PickupObjectManager::instance()->CreatePickupObject(PickupObjectType::Money);
      ++made;
      if (bundle)
        if (eng::Transform* place = TopPlace(j)) Place(*bundle, *place, true);
    }
    if (bundle) SendToHead(*bundle, head);
  }
  // Only what really left the pile (or stood for the saved surplus) is credited.
  if (given > 0) {
    ud->RemoveMoneyToStack(given);
    // Collected money shows at once, with a pulse, rather than counting up.
    if (UIGlobal* counter = UIGlobal::existing()) counter->RefreshGold(true);
  }
  if (given > 0 || over > 0) {
    items::LightTap();
    const double now = scene().time().time;
    if (now - m_coinSoundTime >= kCoinSoundGap) {
      m_coinSoundTime = now;
      sound::Play(sound::kCoin);
    }
  }
}

}  // namespace game
