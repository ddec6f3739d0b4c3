/*
 * Looks the addresses up in the config on each call, with built-in defaults, and passes links to
 * the environment's opener; when there is no opener, opening a link does nothing.
 */
#include "game/ui/popups/ui_links.h"

#include "game/core/game_env.h"

namespace game {

namespace ui {

std::string PrivacyPolicyUrl() {
  return game::Env().config.GetString("PrivacyPolicyUrl", "https://sushiharbor.example/privacy");
}

std::string StoreUrl() {
  const eng::Config& c = game::Env().config;
  std::string id = c.GetString("AppPackageId", "com.sushiharbor.game");
  return c.GetString("StoreUrl", "https://play.google.com/store/apps/details?id=" + id);
}

void OpenLink(const std::string& url) {
  if (eng::LinkOpener* links = game::Env().links) links->Open(url);
}

}  // namespace ui

}  // namespace game
