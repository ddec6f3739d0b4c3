/*
 * Runs three popups: the options panel, the star rating and the quit question. Each reads its
 * references in Read and wires its buttons in Initialize; the first two also put their widgets
 * into a known state in OnEnter. The option handlers change the setting through UserDataManager or
 * the language module and then call Refresh, which sets the widgets from the stored values. The
 * rating popup goes from picking to submitted, and m_rating is true only while picking.
 */
#include "game/ui/popups/ui_popup_option.h"

#include "game/services/analytics_manager.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/templates/field_reader.h"
#include "engine/text/text_table.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_elements.h"
#include "game/core/game_env.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/save/user_data_manager.h"
#include "game/ui/debug/ui_debug.h"
#include "game/ui/popups/ui_links.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_wire.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* go = o.get()) go->SetActive(on);
}
// Entry 0 is the picture for on, entry 1 the one for off. A shorter list is accepted, and only the
// entries it has are switched.
void ShowPair(const std::vector<eng::Ref<eng::GameObject>>& pair, bool on) {
  if (pair.size() > 0) Show(pair[0], on);
  if (pair.size() > 1) Show(pair[1], !on);
}
}  // namespace

void UIPopup_Option::Read(eng::FieldReader& r) {
  UIPopup::Read(r);
  r.Ref("btn_sound", btn_sound);
  r.RefList("img_sounds", img_sounds);
  r.Ref("btn_haptic", btn_haptic);
  r.RefList("img_haptics", img_haptics);
  r.Ref("btn_language", btn_language);
  r.Ref("m_languageText", m_languageText);
  r.Ref("btn_privacyPolicy", btn_privacyPolicy);
  r.Ref("btn_debug1", btn_debug1);
  r.Ref("btn_debug2", btn_debug2);
  r.Ref("btn_debug3", btn_debug3);
}

void UIPopup_Option::Initialize() {
  UIPopup::Initialize();
  WireButton(btn_sound.get(), this, [](UIPopup_Option& p) { p.SetSound(); });
  WireButton(btn_haptic.get(), this, [](UIPopup_Option& p) { p.SetHaptic(); });
  WireButton(btn_language.get(), this, [](UIPopup_Option& p) { p.SetLanguage(); });
  WireButton(btn_privacyPolicy.get(), this, [](UIPopup_Option&) { ui::OpenLink(ui::PrivacyPolicyUrl()); });
  WireButton(btn_debug1.get(), this, [](UIPopup_Option& p) { p.OnDebugTouch(); });
  WireButton(btn_debug2.get(), this, [](UIPopup_Option& p) { p.OnDebugTouch2(); });
  WireButton(btn_debug3.get(), this, [](UIPopup_Option& p) { p.OnDebugTouch3(); });
}

void UIPopup_Option::OnEnter(const std::vector<std::any>&) {
  Refresh();
  // A gesture left half done at the last opening does not carry over into this one.
  ResetDebug();
}

void UIPopup_Option::Refresh() {
  UserDataManager* ud = UserDataManager::instance();
  ShowPair(img_sounds, ud->Sound());
  ShowPair(img_haptics, ud->Haptic());
  if (eng::UILabel* l = m_languageText.get())
    if (eng::TextTable* t = game::Env().texts) l->text = t->LanguageName(t->Language());
}

void UIPopup_Option::SetLanguage() {
  language::Set(language::Next(), &scene());
  Refresh();
}

void UIPopup_Option::SetSound() {
  UserDataManager* ud = UserDataManager::instance();
  ud->SetSound(!ud->Sound());
  Refresh();
}

void UIPopup_Option::SetHaptic() {
  UserDataManager* ud = UserDataManager::instance();
  ud->SetHaptic(!ud->Haptic());
  Refresh();
}

void UIPopup_Option::Escape() { gameObject()->SetActive(false); }

void UIPopup_Option::ResetDebug() {
  debugState = 0;
  debugState2 = 0;
}

void UIPopup_Option::OnDebugTouch() {
  // Only the first touch after a reset starts the clock, so the time window covers the whole
  // gesture and not just its last step.
  if (debugState == 0) startTime = float(scene().time().realtimeSinceStartup);
  ++debugState;
}

void UIPopup_Option::OnDebugTouch2() {
  int need = int(game::Env().config.GetNumber("DebugGestureCount", 5));
  // With the default count of 5, a debugState of 5 or 6 arms the third area; 4 or 7 throws the
  // sequence away and counting starts over.
  if (debugState == need || debugState == need + 1) debugState2 = 1;
  else ResetDebug();
}

void UIPopup_Option::OnDebugTouch3() {
  float window = float(game::Env().config.GetNumber("DebugGestureSeconds", 5));
  float now = float(scene().time().realtimeSinceStartup);
  // Needs the second area to be armed and the first touch to lie inside the window. The reset
  // after this block runs on success and failure alike, so each try begins from zero.
  if (debugState2 == 1 && now - startTime <= window) {
    GameManager* gm = GameManager::instance();
    gm->Develop = !gm->Develop;
    UIDebug::instance()->Show();
  }
  ResetDebug();
}

void UIPopup_Rating::Read(eng::FieldReader& r) {
  UIPopup::Read(r);
  r.RefList("m_starButtons", m_starButtons);
  r.RefList("m_starImages", m_starImages);
  r.Ref("m_tkObject", m_tkObject);
  r.Ref("m_unableBtn", m_unableBtn);
  r.Ref("m_submitBtn", m_submitBtn);
}

void UIPopup_Rating::Initialize() {
  UIPopup::Initialize();
  for (size_t i = 0; i < m_starButtons.size(); ++i) {
    // Stars count from 1 while the list counts from 0. The lambda keeps its own copy, since the
    // button is pressed long after the loop has ended.
    int star = int(i) + 1;
    WireButton(m_starButtons[i].get(), this, [star](UIPopup_Rating& p) { p.OnClickStar(star); });
  }
  WireButton(m_submitBtn.get(), this, [](UIPopup_Rating& p) { p.Submit(); });
}

void UIPopup_Rating::OnEnter(const std::vector<std::any>&) {
  for (auto& s : m_starImages) Show(s, false);
  Show(m_unableBtn, true);
  if (eng::UIButton* b = m_submitBtn.get()) b->gameObject()->SetActive(false);
  Show(m_tkObject, false);
  m_rating = true;
  m_starCount = 0;
  // The exit button stays hidden while the player is picking; Submit shows it again.
  if (eng::UIButton* b = m_exitButton.get()) b->gameObject()->SetActive(false);
}

void UIPopup_Rating::OnClickStar(int no) {
  if (!m_rating) return;
  m_starCount = no;
  // A click on 3 shows images 0, 1 and 2 and hides the rest, so a lower second choice also takes
  // stars away.
  for (size_t i = 0; i < m_starImages.size(); ++i) Show(m_starImages[i], int(i) < no);
  Show(m_unableBtn, false);
  if (eng::UIButton* b = m_submitBtn.get()) b->gameObject()->SetActive(true);
}

void UIPopup_Rating::Submit() {
  // Without a star there is nothing to submit (the submit button is not even shown then).
  if (!m_rating || m_starCount < 1) return;
  if (eng::UIButton* b = m_exitButton.get()) b->gameObject()->SetActive(true);
  // From here on star clicks and further submits return early, so a rating is reported once until
  // OnEnter starts a new one.
  m_rating = false;
  AnalyticsManager::instance()->RatingSubmitted(m_starCount);
  if (m_starCount < 4) {
    Show(m_tkObject, true);
    Show(m_unableBtn, false);
    if (eng::UIButton* b = m_submitBtn.get()) b->gameObject()->SetActive(false);
    return;
  }
  UIManager::instance()->SetPopup(PopupType::None, {}, true);
  ui::OpenLink(ui::StoreUrl());
}

void UIPopup_Escape::Read(eng::FieldReader& r) {
  UIPopup::Read(r);
  r.Ref("m_quitBtn", m_quitBtn);
}

void UIPopup_Escape::Initialize() {
  UIPopup::Initialize();
  WireButton(m_quitBtn.get(), this, [](UIPopup_Escape&) {
    if (eng::QuitHandler* q = game::Env().quit) q->Quit();
  });
}

}  // namespace game
