// The game's language: picked from the locale on a first start and kept, switched with the
// options popup's language button, saved, and every keyed text filled in again.
#include <gtest/gtest.h>

#include <map>

#include "engine/services/preference_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_elements.h"
#include "game/core/language.h"
#include "game/ui/popups/ui_popup_option.h"
#include "ui_fixture.h"

namespace {

class LanguageTest : public UIWorld {
 protected:
  void Locale(std::map<std::string, std::string> vars) {
    m_locale = std::move(vars);
    env.env().getenv = [this](const char* name) -> const char* {
      auto it = m_locale.find(name);
      return it == m_locale.end() ? nullptr : it->second.c_str();
    };
  }
  UIPopup_Option* OpenOptions() {
    UIManager::instance()->SetPopup(PopupType::Option, {}, true);
    return UIManager::instance()->GetPopup<UIPopup_Option>();
  }
  // The options popup's title, a label filled in from the text table.
  std::string OptionTitle(UIPopup_Option* option) {
    return option->transform().Find("Title")->gameObject()->GetComponent<eng::UILabel>()->text;
  }
  std::string Saved() { return env.env().prefs->GetString("Language").value_or(""); }

 private:
  std::map<std::string, std::string> m_locale;
};

struct LocaleCase {
  std::map<std::string, std::string> locale;
  const char* language;
  const char* title;
};

class FirstStart : public LanguageTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(FirstStart, SpeaksTheLocalesLanguageAndKeepsIt) {
  const LocaleCase& c = GetParam();
  Locale(c.locale);
  LoadUI();
  EXPECT_EQ(language::Current(), c.language);
  EXPECT_EQ(Saved(), c.language) << "the first pick is kept";
  UIPopup_Option* option = OpenOptions();
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(OptionTitle(option), c.title);
  // A later start keeps the saved language whatever the locale says.
  Locale({{"LANG", std::string(c.language) == "zh" ? "en_US.UTF-8" : "zh_CN.UTF-8"}});
  UserDataManager::instance()->Load([] {});
  EXPECT_EQ(language::Current(), c.language);
}

INSTANTIATE_TEST_SUITE_P(Locales, FirstStart,
                         ::testing::Values(LocaleCase{{{"LANG", "zh_CN.UTF-8"}}, "zh", "设置"},
                                           LocaleCase{{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "en", "Settings"},
                                           LocaleCase{{}, "en", "Settings"}));

// Before the saved game is read (the loading screen), the table already speaks what the read
// will pick: the saved language when the table has it, else the locale's; nothing is saved yet.
TEST_F(LanguageTest, BeforeTheSaveIsReadTheTableSpeaksWhatTheReadWillPick) {
  struct Case {
    const char* saved;  // "" for none
    const char* lang;
    const char* expected;
  };
  for (const Case& c : {Case{"zh", "en_US.UTF-8", "zh"}, Case{"en", "zh_CN.UTF-8", "en"}, Case{"", "zh_CN.UTF-8", "zh"},
                        Case{"", "C.UTF-8", "en"}, Case{"fr", "zh_CN.UTF-8", "zh"}}) {
    SCOPED_TRACE(std::string("saved '") + c.saved + "', LANG " + c.lang);
    Locale({{"LANG", c.lang}});
    if (*c.saved) env.env().prefs->SetString("Language", c.saved);
    else env.env().prefs->DeleteKey("Language");
    // Start from the other language, so the test sees a change.
    env.env().texts->SetLanguage(std::string(c.expected) == "zh" ? "en" : "zh");
    language::ApplyBeforeLoad();
    EXPECT_EQ(language::Current(), c.expected);
    EXPECT_EQ(Saved(), c.saved) << "nothing is saved before the read";
  }
}

TEST_F(LanguageTest, TheOptionsButtonSwitchesSavesAndRefillsTheTexts) {
  Locale({{"LANG", "zh_CN.UTF-8"}});
  LoadUI();
  UIPopup_Option* option = OpenOptions();
  ASSERT_NE(option, nullptr);
  ASSERT_NE(option->btn_language.get(), nullptr);
  EXPECT_EQ(option->m_languageText->text, "中文") << "the button names the language in force";
  Tap(Centre(*option->btn_language.get()));
  EXPECT_EQ(language::Current(), "en");
  EXPECT_EQ(Saved(), "en");
  EXPECT_EQ(OptionTitle(option), "Settings") << "open screens change at once";
  EXPECT_EQ(option->m_languageText->text, "English");

  // The choice outlives a restart of the saved game under a Chinese locale.
  UserDataManager::instance()->Load([] {});
  EXPECT_EQ(language::Current(), "en");
  Tap(Centre(*option->btn_language.get()));
  EXPECT_EQ(language::Current(), "zh") << "the button goes round the languages";
  EXPECT_EQ(Saved(), "zh");
  EXPECT_EQ(OptionTitle(option), "设置");

  // At boot the screens exist before the saved game is read: reading it fills them in again.
  env.env().prefs->SetString("Language", "en");
  UserDataManager::instance()->Load([] {});
  EXPECT_EQ(OptionTitle(option), "Settings");
}

}  // namespace
