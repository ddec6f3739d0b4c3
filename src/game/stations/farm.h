#pragma once
// A farm plot: a fixed set of crops planted in the scene, each of a farm kind (Radish,
// Branch). A crop grows for m_growUpTime seconds; when ripe it joins the plot's pile, where a
// character standing at the plot harvests the ripe crops one by one. A harvest sends a fresh
// copy of the crop flying to the character and the planted crop starts growing again from
// nothing. Nothing of a farm is saved: at stage load every crop starts unripe.
//
// The two kinds differ only in how growth shows: the branch plot scales its crops up, the
// radish plot plays each crop's growing clip, whose event ripens it.
//
// JSON fields: "m_crops" (paths of the planted PickupObjects), "m_farmStack" (the plot's
// FarmObjectStack), "m_growUpTime" (seconds); Farm_Radish also "m_animationClip" (the name of
// the crops' growing state in their animator).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/multicast.h"

namespace eng {
class Animator;
}

namespace game {

class FarmObjectStack;
class PickupObject;

class Farm : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }

  // The stage sets every farm up at load.
  virtual void Initialize();
  // The crop is ripe: it joins the pile.
  virtual void GrowUp(PickupObject* crop);
  // The crop was harvested: it starts growing again.
  virtual void Pickup(PickupObject* crop) {}

  bool Initialized() const { return m_init; }
  FarmObjectStack* FarmStack() const { return m_farmStack.get(); }
  int CropCount() const { return int(m_crops.size()); }
  PickupObject* Crop(int i) const;

  std::vector<eng::Ref<PickupObject>> m_crops;
  eng::Ref<FarmObjectStack> m_farmStack;
  float m_growUpTime = 10;

 protected:
  int IndexOf(const PickupObject* crop) const;

  bool m_init = false;
};

// Crops scale up from nothing to full size over m_growUpTime.
class Farm_Branch : public Farm {
 public:
  void Update() override;
  void Initialize() override;
  void GrowUp(PickupObject* crop) override;
  void Pickup(PickupObject* crop) override;

  bool IsRipe(int i) const { return i >= 0 && size_t(i) < m_growUp.size() && m_growUp[size_t(i)]; }
  float GrownTime(int i) const { return i >= 0 && size_t(i) < m_growUpTimes.size() ? m_growUpTimes[size_t(i)] : 0; }

 private:
  void RefreshUpdating();

  std::vector<float> m_growUpTimes;
  std::vector<bool> m_growUp;
};

// Each crop plays its growing clip at a speed that makes it last m_growUpTime; any event of
// the clip ripens the crop, and a harvest fires "Grow" to start it over. Each crop's
// AnimatorReceiver_Farm passes the crop's number with the event.
class Farm_Radish : public Farm {
 public:
  void Read(eng::FieldReader& reader) override;
  void OnEnable() override;
  void Update() override;
  void Initialize() override;
  using Farm::GrowUp;
  void GrowUp(int no, const std::string& eventName);
  void Pickup(PickupObject* crop) override;

  float GrowFrame() const { return m_growFrame; }
  eng::Animator* CropAnimator(int i) const;

  std::string m_animationClip = "Grow";

 private:
  // The length of the growing clip in the crops' controller; 1 when it cannot be found.
  float ClipLength() const;
  void ApplySpeed();

  float m_growFrame = 0;
  std::vector<eng::Ref<eng::Animator>> m_animators;
  std::vector<eng::Multicast<int32_t, const std::string&>::Token> m_tokens;
};

}  // namespace game
