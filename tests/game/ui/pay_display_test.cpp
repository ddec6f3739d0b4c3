/*
 * Checks that the pictures and names used by pay zones, signs and bubbles exist among the source
 * assets, without starting a game. Two tests hold UIPayWorker's mappings against fixed tables; the
 * others look for files, two of them by walking the shipped JSON to find which names are in use.
 * SpriteShipped is the shared test for a picture, and SH_SOURCE_ASSETS is the root of every path.
 * A JSON file that is missing or malformed makes the parse throw, which googletest reports as a
 * failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/text_table.h"
#include "game/characters/character_type.h"
#include "game/stations/worker_upgrade_type.h"
#include "game/ui/hud/ui_pay.h"

using namespace game;

namespace {

using C = CharacterType;
using W = WorkerUpgradeType;

// Takes a name relative to the sprites folder and without its extension: "Texture/Worker/Player"
// is looked up as sprites/Texture/Worker/Player.png. Only the file's presence is tested, not its
// content.
bool SpriteShipped(const std::string& name) {
  return std::filesystem::exists(std::filesystem::path(SH_SOURCE_ASSETS) / "sprites" / (name + ".png"));
}

TEST(PayDisplay, WorkerPicturesByKindAndUpgradeAreShipped) {
  struct Case {
    C c;
    W w;
    const char* sprite;
  };
  // The last two rows pair a worker with an upgrade that belongs to another kind, and ImageOf must
  // give no picture for them.
  const Case cases[] = {
      {C::Normal, W::Hire, "Texture/Worker/Player"},
      {C::Normal, W::PlayerSpeedUp, "Texture/Worker/PlayerUpgradeSpeed"},
      {C::Normal, W::PlayerCarryUp, "Texture/Worker/PlayerUpgradeStorage"},
      {C::Fishing, W::Hire, "Texture/Worker/Fishing"},
      {C::Fishing, W::FishingSpeedUp, "Texture/Worker/FishingUpgradeSpeed"},
      {C::Fishing, W::FishingStorageUp, "Texture/Worker/FishingUpgradeStorage"},
      {C::Cooking, W::Hire, "Texture/Worker/Cooking"},
      {C::Cooking, W::CookSpeedUp, "Texture/Worker/CookingUpgradeSpeed"},
      {C::Cooking, W::CookStorageUp, "Texture/Worker/CookingUpgradeStorage"},
      {C::Counter, W::Hire, "Texture/Worker/Counter"},
      {C::Serving, W::Hire, "Texture/Worker/Serving"},
      {C::Serving, W::ServingSpeedUp, "Texture/Worker/ServingUpgradeSpeed"},
      {C::Serving, W::ServingCarryUp, "Texture/Worker/ServingUpgradeStorage"},
      {C::Counter, W::CookSpeedUp, ""},
      {C::Fishing, W::PlayerSpeedUp, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sprite);
    EXPECT_EQ(UIPayWorker::ImageOf(k.c, k.w), k.sprite);
    // Rows that expect no picture have no file to look for.
    if (*k.sprite) {
      EXPECT_TRUE(SpriteShipped(k.sprite));
    }
  }
}

TEST(PayDisplay, BadgesByUpgradeType) {
  // Hire has badge 0 and every speed upgrade badge 1. The carry upgrades of serving staff and
  // player have 2, while the storage upgrades of fishing and cooking have 3. None and the cast
  // value 12 both give -1.
  const std::pair<W, int> cases[] = {{W::None, -1},          {W::Hire, 0},           {W::FishingSpeedUp, 1},
                                     {W::FishingStorageUp, 3}, {W::CookSpeedUp, 1},    {W::CookStorageUp, 3},
                                     {W::ServingSpeedUp, 1},   {W::ServingCarryUp, 2}, {W::PlayerSpeedUp, 1},
                                     {W::PlayerCarryUp, 2},    {W(12), -1}};
  for (auto [type, badge] : cases) EXPECT_EQ(UIPayWorker::BadgeOf(type), badge) << int(type);
}

// Every station picture authored in the shipped templates exists and comes with a name the
// text table has, and every stage shows at least one (its fishing places, bars, counters and
// washers).
TEST(PayDisplay, StationPicturesAuthoredInTheTemplatesAreShippedWithTheirNames) {
  const std::filesystem::path assets(SH_SOURCE_ASSETS);
  const eng::TextTable texts = eng::TextTable::Load(assets / "text" / "texts.json");
  // Returns how many m_payImage entries lie in a JSON value at any depth, checking each on the
  // way. It is a std::function because the lambda has to call itself by name.
  std::function<int(const nlohmann::json&, const std::string&)> check = [&](const nlohmann::json& j,
                                                                          const std::string& file) {
    int found = 0;
    if (j.is_object()) {
      if (j.contains("m_payImage")) {
        ++found;
        const std::string sprite = j["m_payImage"].get<std::string>();
        EXPECT_TRUE(SpriteShipped(sprite)) << file << ": " << sprite;
        // An object without m_payLabel falls back to the default given to value() instead of
        // throwing, and that default is then looked up like any other label.
        EXPECT_TRUE(texts.Has(j.value("m_payLabel", ""))) << file << ": " << sprite << " has no name in the text table";
      }
      // The walk goes on below an object that had a picture, so nested ones count too: a station
      // with a picture holding two more gives 3.
      for (const auto& [key, value] : j.items()) found += check(value, file);
    } else if (j.is_array()) {
      for (const auto& value : j) found += check(value, file);
    }
    return found;
  };
  // Prefabs may have no station pictures, so their count is dropped; a stage must have at least
  // one.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "prefabs"))
    if (entry.path().extension() == ".json")
      check(nlohmann::json::parse(std::ifstream(entry.path())), entry.path().string());
  for (const char* stage : {"stages/stage01.json", "stages/stage02.json", "stages/stage03.json"})
    EXPECT_GT(check(nlohmann::json::parse(std::ifstream(assets / stage)), stage), 0) << stage;
}

// A station's sign shows the picture of the catch it takes ("Texture/" and the catch's name),
// the tuna chef's sign too.
TEST(PayDisplay, EveryCatchAStationTakesHasItsSignPicture) {
  const std::filesystem::path assets(SH_SOURCE_ASSETS);
  // A set, so a catch named in many files is checked once.
  std::set<std::string> catches;
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      // Values of m_fishType that are not strings are passed over, since get<std::string> would
      // throw on them.
      if (j.contains("m_fishType") && j["m_fishType"].is_string()) catches.insert(j["m_fishType"].get<std::string>());
      for (const auto& [key, value] : j.items()) collect(value);
    } else if (j.is_array()) {
      for (const auto& value : j) collect(value);
    }
  };
  for (const char* dir : {"prefabs", "stages"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / dir))
      if (entry.path().extension() == ".json") collect(nlohmann::json::parse(std::ifstream(entry.path())));
  // Also guards the loop below, which would pass without checking anything if the walk had
  // collected no names.
  EXPECT_TRUE(catches.count("Tuna")) << "the tuna buffet's chef";
  for (const std::string& name : catches) EXPECT_TRUE(SpriteShipped("Texture/" + name)) << name;
}

// These names are listed by hand, so a picture newly used by a bubble has to be added here to be
// covered.
TEST(PayDisplay, ThoughtBubbleAndCatchPicturesAreShipped) {
  for (const char* name : {"Counter", "DishStack", "FishStack", "Fish01", "Fish08", "Lobster", "Conch", "CowMeat"})
    EXPECT_TRUE(SpriteShipped(std::string("Texture/") + name)) << name;
}

}  // namespace
