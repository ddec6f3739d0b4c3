/*
 * Grows planted crops and passes the ripe ones to the plot's pile. Initialize gives the pile a
 * callback, so a harvest there comes back as Pickup on the farm, which starts that crop again.
 * Farm_Branch keeps its own timer and ripe flag for each crop, while Farm_Radish lets an animation
 * event report ripeness. Both rely on lists that run parallel to m_crops, so Initialize has to run
 * after the crops are read and again if their number changes.
 */
#include "game/stations/farm.h"

#include <glm/common.hpp>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "game/characters/animator_receiver.h"
#include "game/items/pickup_object.h"
#include "game/stations/farm_object_stack.h"

namespace game {

void Farm::Read(eng::FieldReader& r) {
  r.RefList("m_crops", m_crops);
  r.Ref("m_farmStack", m_farmStack);
  r.Field("m_growUpTime", m_growUpTime);
}

PickupObject* Farm::Crop(int i) const {
  return i >= 0 && size_t(i) < m_crops.size() ? m_crops[size_t(i)].get() : nullptr;
}

int Farm::IndexOf(const PickupObject* crop) const {
  // The null test on crop matters: without it a null argument would match the first unset entry in
  // m_crops.
  for (size_t i = 0; i < m_crops.size(); ++i)
    if (crop && m_crops[i].get() == crop) return int(i);
  return -1;
}

void Farm::Initialize() {
  m_init = true;
  // The callback holds a Ref instead of a bare this, and checks it on each call, so a harvest
  // after the farm is gone does nothing.
  eng::Ref<Farm> self(this);
  if (FarmObjectStack* pile = m_farmStack.get())
    pile->Initialize([self](PickupObject* crop) {
      if (Farm* farm = self.get()) farm->Pickup(crop);
    });
}

void Farm::GrowUp(PickupObject* crop) {
  if (FarmObjectStack* pile = m_farmStack.get()) pile->AddStack(crop, false);
}

// ---- Branch ----

void Farm_Branch::Initialize() {
  Farm::Initialize();
  m_growUpTimes.assign(m_crops.size(), 0.0f);
  m_growUp.assign(m_crops.size(), false);
  for (auto& c : m_crops)
    if (PickupObject* crop = c.get()) crop->transform().SetLocalScale(glm::vec3(0.0f));
  RefreshUpdating();
}

void Farm_Branch::RefreshUpdating() {
  bool growing = false;
  for (size_t i = 0; i < m_growUp.size(); ++i) growing = growing || !m_growUp[i];
  // Updates run only while some crop is unripe, so a fully ripe plot costs nothing per frame.
  SetUpdating(m_init && growing);
}

void Farm_Branch::Update() {
  if (!m_init) return;
  const float dt = scene().time().deltaTime;
  const float full = m_growUpTime > 0 ? m_growUpTime : 0.0f;
  for (size_t i = 0; i < m_crops.size() && i < m_growUp.size(); ++i) {
    if (m_growUp[i]) continue;
    PickupObject* crop = m_crops[i].get();
    if (!crop) continue;
    m_growUpTimes[i] += dt;
    // A growing time of zero or less is treated as instant and avoids the division. With 10
    // seconds, a crop at 4 seconds has scale 0.4.
    const float grown = full > 0 ? glm::min(m_growUpTimes[i] / full, 1.0f) : 1.0f;
    crop->transform().SetLocalScale(glm::vec3(grown));
    if (m_growUpTimes[i] > full) {
      // The flag is set before the crop joins the pile, so a Pickup arriving during GrowUp could
      // clear it without being overwritten afterwards.
      m_growUp[i] = true;
      GrowUp(crop);
    }
  }
  RefreshUpdating();
}

void Farm_Branch::GrowUp(PickupObject* crop) {
  Farm::GrowUp(crop);
  if (crop) crop->transform().SetLocalScale(glm::vec3(1.0f));
}

void Farm_Branch::Pickup(PickupObject* crop) {
  const int i = IndexOf(crop);
  // A null or unknown crop gives -1 and stops here, so crop can be used below without another
  // check.
  if (i < 0 || size_t(i) >= m_growUp.size()) return;
  m_growUp[size_t(i)] = false;
  m_growUpTimes[size_t(i)] = 0;
  crop->transform().SetLocalScale(glm::vec3(0.0f));
  // Updating may have been switched off when the last crop ripened; without this the harvested
  // crop would stay at scale zero.
  RefreshUpdating();
}

// ---- Radish ----

void Farm_Radish::Read(eng::FieldReader& r) {
  Farm::Read(r);
  r.Field("m_animationClip", m_animationClip);
}

eng::Animator* Farm_Radish::CropAnimator(int i) const {
  return i >= 0 && size_t(i) < m_animators.size() ? m_animators[size_t(i)].get() : nullptr;
}

float Farm_Radish::ClipLength() const {
  // The first animator that has the named state decides the length for the whole plot, so the
  // crops are expected to share one clip length.
  for (auto& a : m_animators)
    if (eng::Animator* animator = a.get())
      for (const auto& state : animator->controller().states)
        if (state.name == m_animationClip) return state.clip.length;
  return 1.0f;
}

void Farm_Radish::ApplySpeed() {
  for (auto& a : m_animators)
    if (eng::Animator* animator = a.get()) animator->SetFloat("Speed", m_growFrame);
}

void Farm_Radish::Initialize() {
  Farm::Initialize();
  // A second set-up (the stage initialised again) must not leave the old subscriptions.
  for (size_t i = 0; i < m_animators.size() && i < m_tokens.size(); ++i)
    if (eng::Animator* a = m_animators[i].get())
      if (auto* relay = a->gameObject()->GetComponent<AnimatorReceiver_Farm>()) relay->Receiver.Remove(m_tokens[i]);
  m_animators.clear();
  m_tokens.clear();
  eng::Ref<Farm_Radish> self(this);
  for (size_t i = 0; i < m_crops.size(); ++i) {
    PickupObject* crop = m_crops[i].get();
    eng::Animator* animator = crop ? crop->gameObject()->GetComponentInChildren<eng::Animator>(true) : nullptr;
    // A null is stored for a crop without an animator, and a token of 0 for one without a relay,
    // so that index i means the same crop in all three lists.
    m_animators.emplace_back(animator);
    eng::Multicast<int32_t, const std::string&>::Token token = 0;
    if (animator)
      if (auto* relay = animator->gameObject()->GetComponent<AnimatorReceiver_Farm>()) {
        // The relay hands this number back with each event, and GrowUp uses it as the index into
        // m_crops.
        relay->Initialize(int32_t(i));
        token = relay->Receiver.Add([self](int32_t no, const std::string& name) {
          if (Farm_Radish* farm = self.get()) farm->GrowUp(no, name);
        });
      }
    m_tokens.push_back(token);
  }
  // A 2 second clip with a growing time of 10 seconds plays at speed 0.2.
  m_growFrame = m_growUpTime > 0 ? ClipLength() / m_growUpTime : 0.0f;
  // The plot may have been enabled before this set-up, when the speed was still unknown: a
  // speed of 0 would keep every radish from ever ripening.
  ApplySpeed();
  SetUpdating(true);
}

void Farm_Radish::OnEnable() { ApplySpeed(); }

void Farm_Radish::Update() {
  // The crops show how far their clip has got, so the field visibly grows.
  for (size_t i = 0; i < m_crops.size() && i < m_animators.size(); ++i) {
    PickupObject* crop = m_crops[i].get();
    eng::Animator* animator = m_animators[i].get();
    if (!crop || !animator) continue;
    // An animator that wakes with its object (a field just bought) starts over from its
    // authored parameters, after the field's own OnEnable may have run: the speed is put back.
    if (animator->GetFloat("Speed") != m_growFrame) animator->SetFloat("Speed", m_growFrame);
    const eng::AnimatorStateDef* state = animator->currentState();
    const bool growing = state && state->name == m_animationClip;
    const float length = state ? state->clip.length : 1.0f;
    // In any state other than the growing one the crop counts as fully grown and is shown at full
    // size.
    const float grown = growing && length > 0 ? glm::clamp(animator->stateTime() / length, 0.0f, 1.0f) : 1.0f;
    // The scale runs from 0.2 to 1, so a crop halfway through its clip is shown at 0.6.
    crop->transform().SetLocalScale(glm::vec3(0.2f + 0.8f * grown));
  }
}

void Farm_Radish::GrowUp(int no, const std::string&) {
  PickupObject* crop = Crop(no);
  if (!crop) return;
  FarmObjectStack* pile = m_farmStack.get();
  // Any event of the clip leads here, so one crop may report more than once; the search keeps it
  // from joining the pile twice.
  if (pile)
    for (int32_t k = 0; k < pile->StackCount(); ++k)
      if (pile->ItemAt(k) == crop) return;
  Farm::GrowUp(crop);
}

void Farm_Radish::Pickup(PickupObject* crop) {
  // A crop that is not in the plot gives index -1, for which CropAnimator returns null, so nothing
  // is triggered.
  if (eng::Animator* animator = CropAnimator(IndexOf(crop))) animator->SetTrigger("Grow");
}

}  // namespace game
