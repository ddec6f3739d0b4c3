#pragma once
// The maker's pages, as settings of config.json: "PrivacyPolicyUrl", and the store page
// "StoreUrl" (built from "AppPackageId" when not set).
#include <string>

namespace game {

namespace ui {
std::string PrivacyPolicyUrl();
std::string StoreUrl();
void OpenLink(const std::string& url);
}  // namespace ui

}  // namespace game
