#pragma once
// The pool of price displays over pay-to-open zones: one display of each kind per zone.
//
// A zone asks for its display when it shows (OpenCheck), sets its picture and value, and gives
// it back when it opens:
//   UIPayWorker* d = controller->GenerateUIPayWorkerIndicator(&zone.transform());
//   d->SetUpgradeType(type); d->SetImage(npcType, type); d->SetValue(remain);
//   ... controller->ReturnUIPayWorkerIndicator(&zone.transform());
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/ui/indicators/marker_pool.h"
#include "game/ui/hud/ui_pay.h"

namespace game {

// JSON fields: "m_normalPay", "m_workerPay", "m_interactionPay" (template paths).
class UIPayController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  // Builds a few free markers of each kind at UI load.
  void Prewarm();

  UIPay* GenerateUIPayIndicator(eng::Transform* target);
  UIPayWorker* GenerateUIPayWorkerIndicator(eng::Transform* target);
  UIPayInteraction* GenerateUIPayInteractionIndicator(eng::Transform* target);
  void ReturnIndicator(eng::Transform* target);
  void ReturnUIPayWorkerIndicator(eng::Transform* target);
  void ReturnUIPayInteractionIndicator(eng::Transform* target);
  void Clear();
  // Shows or hides every display at once (the debug panel's HUD switch).
  void SetVisible(bool visible);

  const std::vector<eng::Ref<UIPay>>& UseList() const { return m_useList; }
  // Where `display` goes this frame: the displays in use are laid in the order they were given
  // out, each stepped off the money counter, the HUD buttons and the ones laid before it, so every
  // display finds the same place whatever order they are updated in. Laid once a frame, and again
  // when a display is given out or back. False for a display not in use or not shown.
  bool LaidPlace(const UIPay& display, glm::vec2& at);

  std::string m_normalPay = "ui/pay/pay.json";
  std::string m_workerPay = "ui/pay/pay_worker.json";
  std::string m_interactionPay = "ui/pay/pay_interaction.json";

 private:
  template <class T>
  T* Generate(MarkerPool<T>& pool, const std::string& path, eng::Transform* target);
  template <class T>
  void Return(MarkerPool<T>& pool, eng::Transform* target);
  void Layout();

  struct Laid {
    const UIPay* display;
    glm::vec2 at;
  };

  MarkerPool<UIPay> m_uIPay;
  MarkerPool<UIPayWorker> m_uIPayWorker;
  MarkerPool<UIPayInteraction> m_uIPayInteraction;
  std::vector<eng::Ref<UIPay>> m_useList;
  // This frame's layout; only compared by address, never followed.
  std::vector<Laid> m_laid;
  uint64_t m_laidStamp = 0;
};

}  // namespace game
