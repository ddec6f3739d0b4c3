#pragma once
// The zone where the player pays for an interaction: standing in it drains the purse, faster
// the longer the player stays, until the price is paid and the interaction opens.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class ShapeRenderer;
}

namespace game {

class Interaction;
class UIPay;
enum class PayType : int32_t;

class PayToOpen : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  void NumberSetting(int no) { m_no = no; }
  void Set(int price) { m_price = price; }
  void Initialize(int remain);
  void OpenCheck();
  void PayMoney(int money);
  void AddNextOpenList(PayToOpen* zone);

  int No() const { return m_no; }
  bool Open() const { return m_open; }
  bool InteractionOpen() const;
  bool TutorialPass() const { return m_tutorialPass; }
  game::Interaction* GetInteraction() const { return m_interaction.get(); }

  int m_no = 0;
  eng::Ref<game::Interaction> m_interaction;
  eng::Ref<PayToOpen> m_prevCondition;
  bool m_tutorialPass = false;
  int m_price = 100;
  float m_time = 0;
  float m_tickTime = 0;
  int m_targetPrice = 0;
  int m_remainPrice = 0;
  bool m_waitEnter = false;
  bool m_playerEnter = false;
  std::vector<eng::Ref<PayToOpen>> m_nextOpenList;
  // The floor square: its border lights up while the player stands in it, and the fill grows
  // from the edge nearest the camera to the far edge as the price is paid. JSON fields
  // "m_square", "m_fill", "m_squareOnColor".
  eng::Ref<eng::ShapeRenderer> m_square;
  eng::Ref<eng::ShapeRenderer> m_fill;
  glm::vec4 m_squareOnColor{1.0f, 0.85f, 0.25f, 1.0f};
  // Share of the price paid, 0 to 1.
  float PaidShare() const;
  bool PlayerInside() const { return m_playerInside; }

 private:
  // Bounds the ticks one frame may owe (a stall, a debugger pause).
  static constexpr int kMaxTicksPerFrame = 16;
  // One step of the pay curve: takes its share of the price from the purse.
  void PayTick();
  // The HUD's three kinds of price display: a plain price, a worker's portrait with its badge,
  // a station's picture and name.
  enum class DisplayKind { None, Normal, Worker, Interaction };
  void ShowRemainPrice();
  void ShowProgress();
  // The tick's payment lands: at once (None) or when its coin reaches the display, flying
  // from the player (BodyToUi) or from the money counter (UiToUi).
  void ShowPayment(game::PayType payType);
  void ReturnDisplay();
  bool IsPlayer(eng::Collider& other) const;
  void Hide();
  void Show();
  void TakeDisplay();
  bool m_open = false;
  // In the trigger, whether or not paying runs (paying stops when the purse is empty).
  bool m_playerInside = false;
  glm::vec4 m_squareOffColor{1.0f};
  float m_fillDepth = 0;
  float m_fillCentre = 0;
  // The HUD's display over the zone while it is shown, and which kind it was taken as.
  DisplayKind m_displayKind = DisplayKind::None;
  eng::Ref<UIPay> m_uiPay;
};

}  // namespace game
