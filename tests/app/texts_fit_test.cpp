// Every text the player reads fits the label it is shown in, in every language of the text
// table: the labels that name their text in the layouts, and the ones the game fills in (the
// pay zones' names, the restaurant numbers, the travel conditions, the language button).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/text/text_table.h"
#include "render/font.h"

namespace fs = std::filesystem;

namespace {

struct Label {
  glm::vec2 size{0};
  float pixelSize = 28;
  std::string textKey;
  // The corner radius of the button or badge the label fills, whose round ends the text must
  // keep clear of; 0 for a label on its own.
  float pillRadius = 0;
};

// Every UILabel of a layout file by its path of names ("Popups/Option/Title").
std::map<std::string, Label> LabelsOf(const fs::path& file) {
  std::map<std::string, Label> out;
  std::function<void(const nlohmann::json&, const std::string&, const nlohmann::json*)> walk =
      [&](const nlohmann::json& n, const std::string& path, const nlohmann::json* parentImage) {
        if (!n.is_object()) return;
        const std::string here = path.empty() ? n.value("name", "") : path + "/" + n.value("name", "");
        const nlohmann::json* image = nullptr;
        static const nlohmann::json kNone = nlohmann::json::array();
        const nlohmann::json& components = n.contains("components") ? n["components"] : kNone;
        for (const auto& c : components) {
          if (!c.is_object()) continue;
          if (c.value("type", "") == "UIImage") image = &c;
          if (c.value("type", "") != "UILabel") continue;
          Label l;
          if (c.contains("size")) l.size = {c["size"][0].get<float>(), c["size"][1].get<float>()};
          l.pixelSize = c.value("pixelSize", 28.0f);
          l.textKey = c.value("textKey", "");
          if (parentImage && parentImage->value("size", nlohmann::json()) == c.value("size", nlohmann::json()) &&
              parentImage->value("offset", nlohmann::json()) == c.value("offset", nlohmann::json()))
            l.pillRadius = std::min(parentImage->value("cornerRadius", 0.0f), l.size.y / 2);
          out[here] = l;
        }
        if (n.contains("children"))
          for (const auto& child : n["children"]) walk(child, here, image);
      };
  walk(nlohmann::json::parse(std::ifstream(file)), "", nullptr);
  return out;
}

class TextsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!font.Load(render::DefaultFontPaths(), error)) GTEST_SKIP() << error;
    if (font.Find(U'钓').font < 0) GTEST_SKIP() << "no CJK font installed";
    texts = eng::TextTable::Load(assets / "text" / "texts.json");
  }
  // Whether `text` at the label's size stays inside its box, and clear of the round ends of a
  // pill it fills (half a radius each side); a few pixels of the outline and the glyphs' side
  // bearings are allowed.
  void ExpectFits(const std::string& where, const Label& l, const std::string& text, const std::string& lang) {
    const glm::vec2 m = font.Measure(text, l.pixelSize);
    EXPECT_LE(m.x, l.size.x + 2 - l.pillRadius) << where << " [" << lang << "] \"" << text << "\" is " << m.x << " wide in "
                                 << l.size.x;
    EXPECT_LE(m.y, l.size.y + 4) << where << " [" << lang << "] \"" << text << "\" is " << m.y << " tall in "
                                 << l.size.y;
  }
  const fs::path assets{SH_SOURCE_ASSETS};
  render::Font font;
  eng::TextTable texts;
};

TEST_F(TextsFit, EveryLabelHoldsItsTextInEveryLanguage) {
  std::vector<fs::path> layouts;
  for (const char* dir : {"ui", "prefabs"})
    for (const auto& e : fs::recursive_directory_iterator(assets / dir))
      if (e.path().extension() == ".json") layouts.push_back(e.path());
  layouts.push_back(assets / "scenes" / "boot.json");
  std::map<std::string, Label> ui;
  int checked = 0;
  for (const fs::path& file : layouts) {
    const auto labels = LabelsOf(file);
    if (file.filename() == "ui.json") ui = labels;
    for (const auto& [path, label] : labels) {
      if (label.textKey.empty() || !texts.Has(label.textKey)) continue;
      for (const std::string& lang : texts.Languages()) {
        texts.SetLanguage(lang);
        ExpectFits(file.filename().string() + ": " + path, label, texts.Get(label.textKey), lang);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50);

  // The texts the game puts into labels itself.
  const auto pay = LabelsOf(assets / "ui" / "pay" / "pay_interaction.json");
  const Label payName = pay.at("PayInteraction/Visual/Name");
  const Label restaurant = ui.at("UI/Popups/StageSelect/Rows/Row3/Open/Name");
  const Label condition = ui.at("UI/Popups/StageSelect/Rows/Row3/Open/Lock/Text");
  const Label language = ui.at("UI/Popups/Option/Language/Text");
  for (const std::string& lang : texts.Languages()) {
    texts.SetLanguage(lang);
    for (const char* key : {"Pay.Sushibar", "Pay.SushibarBuffet", "Pay.BuffetTable", "Pay.DishWasher", "Pay.Fishing",
                            "Pay.Counter"})
      ExpectFits(std::string("a pay zone's name ") + key, payName, texts.Get(key), lang);
    ExpectFits("a restaurant's number", restaurant, fmt::format(fmt::runtime(texts.Get("StageSelect.RestaurantNo")), 3),
               lang);
    for (const char* key : {"Stage.OpenCondition.2", "Stage.OpenCondition.3"}) {
      std::string text = texts.Get(key);
      std::replace(text.begin(), text.end(), '`', '\n');
      ExpectFits(std::string("a travel condition ") + key, condition, text, lang);
    }
    ExpectFits("the language button", language, texts.LanguageName(lang), lang);
  }
}

}  // namespace
