#pragma once
// The zone where the player pays for an interaction: standing in it drains the purse, faster
// the longer the player stays, until the price is paid and the interaction opens.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class Interaction;
class UIPay;
namespace eng {
class TextMesh;
}

// What a price display shows; the HUD draws it over the zone.
struct PayDisplay {
  enum class Kind { Normal, Worker, Interaction };
  Kind kind = Kind::Normal;
  int value = 0;
  std::string image;  // sprite resource
  std::string label;  // e.g. the station's name
  int badge = -1;     // worker displays: which upgrade badge shows
};

class PayToOpen : public eng::Component {
 public:
  void Read(eng::FieldReader& reader) override;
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
  ::Interaction* GetInteraction() const { return m_interaction.get(); }
  // The price display while the zone is shown, or null.
  const PayDisplay* Display() const { return m_hasDisplay ? &m_display : nullptr; }

  int m_no = 0;
  eng::Ref<::Interaction> m_interaction;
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
  // A price written in the world as well (optional; the HUD's display is the main one).
  eng::Ref<eng::TextMesh> m_priceText;

 private:
  void RefreshPriceText();
  void ReturnDisplay();
  bool IsPlayer(eng::Collider& other) const;
  void Hide();
  void Show();
  void TakeDisplay();
  bool m_open = false;
  bool m_hasDisplay = false;
  PayDisplay m_display;
  // The on-screen price display of the HUD, while one is shown.
  eng::Ref<UIPay> m_uiPay;
};
