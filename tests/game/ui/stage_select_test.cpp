/*
 * Opens the stage list and checks what choosing a row does and what each row shows. The list takes
 * an optional callback as its popup parameter: with one, choosing another stage calls it; without
 * one, the choice changes the current stage in both GameManager and the save. Choosing the current
 * stage does nothing in either case. Language and save changes are followed by a new Open before
 * the rows are read.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "game/core/language.h"
#include "game/ui/ui_fixture.h"
#include "game/ui/popups/ui_popup_stage_select.h"

using namespace game;

namespace {

class StageSelectTest : public UIWorld {
 protected:
  void SetUp() override {
    LoadUI();
    popup = UIManager::instance()->GetPopup<UIPopup_StageSelect>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_uIItemStageSelects.size(), 3u);
  }
  void Open(std::function<void(int32_t)> cb) {
    // The popup gets one parameter either way, an empty any standing for no callback. An any gives
    // its value back only as the exact type stored, so the callback must stay a
    // std::function<void(int32_t)>.
    std::vector<std::any> p{cb ? std::any(cb) : std::any()};
    UIManager::instance()->SetPopup(PopupType::StageSelect, std::move(p), true);
  }
  // Stage numbers start at 1 and the list at 0, so Row(1) is element 0. There is no range check:
  // use 1 to 3.
  UIItem_StageSelect& Row(int no) { return *popup->m_uIItemStageSelects[size_t(no - 1)].get(); }
  UIPopup_StageSelect* popup = nullptr;
};

TEST_F(StageSelectTest, CallsBackOnlyForAnotherStage) {
  std::vector<int> chosen;
  Open([&chosen](int32_t no) { chosen.push_back(no); });
  Tap(Centre(*Row(1).m_selectBtn.get()));
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(UIManager::instance()->IsPopupOpen(PopupType::StageSelect)) << "the current stage keeps the list open";
  Tap(Centre(*Row(2).m_selectBtn.get()));
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_FALSE(UIManager::instance()->IsPopupOpen(PopupType::StageSelect));
}

TEST_F(StageSelectTest, WithoutACallbackAnotherStageTravels) {
  Open(nullptr);
  GameManager* gm = GameManager::instance();
  ASSERT_EQ(gm->CurrentStageNo, 1);
  // Stage 1 is already current, so this must change nothing. The call goes straight to
  // SelectStage, without a tap on a row.
  popup->SelectStage(1);
  EXPECT_EQ(gm->CurrentStageNo, 1);
  popup->SelectStage(3);
  EXPECT_EQ(gm->CurrentStageNo, 3);
  EXPECT_EQ(UserDataManager::instance()->CurrentStageNo(), 3);
}

TEST_F(StageSelectTest, RowsShowWhereThePlayerIsAndWhatUnlocksTheRest) {
  language::Set("zh", &scene);
  Open(nullptr);
  UIItem_StageSelect& here = Row(1);
  EXPECT_TRUE(here.m_openObject->activeSelf());
  EXPECT_FALSE(here.m_closeObject->activeSelf());
  EXPECT_TRUE(here.m_hereObject->activeSelf());
  EXPECT_FALSE(here.m_lockObject->activeSelf());
  // Two spaces stand between the word and the number, here and in the English text.
  EXPECT_EQ(here.m_restaurantText->text, "餐厅  1");

  UIItem_StageSelect& locked = Row(2);
  EXPECT_TRUE(locked.m_lockObject->activeSelf());
  EXPECT_FALSE(locked.m_hereObject->activeSelf());
  EXPECT_FALSE(locked.m_unlockObject->activeSelf());
  EXPECT_EQ(locked.m_lockText->text, "完成第一家餐厅\n即可前往");

  // The same rows in English: the code's texts and the design table's condition too.
  language::Set("en", &scene);
  Open(nullptr);
  EXPECT_EQ(Row(1).m_restaurantText->text, "Restaurant  1");
  EXPECT_EQ(Row(2).m_lockText->text, "Finish the first restaurant\nto travel here");

  // Opening stage 2 in the save swaps the row's lock for its unlocked mark. The player is still in
  // stage 1.
  UserDataManager::instance()->AddOpenStage(2);
  Open(nullptr);
  EXPECT_TRUE(Row(2).m_unlockObject->activeSelf());
  EXPECT_FALSE(Row(2).m_lockObject->activeSelf());
}

}  // namespace
