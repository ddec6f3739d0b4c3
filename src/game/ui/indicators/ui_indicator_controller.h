#pragma once
// The pool of markers over customers (thought bubbles), VIPs and the ship: one marker of each
// kind per target.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ui/indicators/marker_pool.h"
#include "game/ui/indicators/ui_indicator.h"

namespace game {

// JSON fields: "m_indicatorThink", "m_indicatorVIP", "m_indicatorShip" (template paths).
class UIIndicatorController : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override { SetUpdating(false); }
  // Builds a few free markers of each kind at UI load.
  void Prewarm();

  UIIndicatorThink* GenerateIndicatorThinkIndicator(eng::Transform* target);
  void ReturnIndicatorThink(eng::Transform* target);
  UIIndicatorVIP* GenerateIndicatorVIPIndicator(eng::Transform* target);
  void ReturnIndicatorVIP(eng::Transform* target);
  UIIndicatorShip* GenerateIndicatorShipIndicator(eng::Transform* target);
  void ReturnIndicatorShip(eng::Transform* target);
  void Clear();

  // Every marker in use, in issue order.
  const std::vector<eng::Ref<UIIndicator>>& UseList() const { return m_useList; }
  const MarkerPool<UIIndicatorThink>& ThinkPool() const { return m_think; }
  const MarkerPool<UIIndicatorVIP>& VIPPool() const { return m_vip; }
  const MarkerPool<UIIndicatorShip>& ShipPool() const { return m_ship; }

  std::string m_indicatorThink = "ui/indicators/think.json";
  std::string m_indicatorVIP = "ui/indicators/vip.json";
  std::string m_indicatorShip = "ui/indicators/ship.json";

 private:
  template <class T>
  T* Generate(MarkerPool<T>& pool, const std::string& path, eng::Transform* target);
  template <class T>
  void Return(MarkerPool<T>& pool, eng::Transform* target);

  MarkerPool<UIIndicatorThink> m_think;
  MarkerPool<UIIndicatorVIP> m_vip;
  MarkerPool<UIIndicatorShip> m_ship;
  std::vector<eng::Ref<UIIndicator>> m_useList;
};

}  // namespace game
