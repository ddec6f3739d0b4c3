/*
 * Plays adverts and records analytics with local state that Tick drives, and opens links through
 * the browser or xdg-open. The advert methods don't call back directly: they queue closures in
 * m_pending, and Tick runs them after the call has returned. Analytics events pass through Write
 * into memory and, when a path is set, into a file. Remote values become readable only after
 * Initialize and enough ticks to cover the delay.
 */
#include "engine/services/platform_services.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <ctime>
#include <fstream>

#include "engine/core/log.h"

// POSIX leaves this declaration to the program; posix_spawnp below passes it on as the child's
// environment.
extern char** environ;

namespace eng {

void LocalAdService::Initialize(const std::string&, std::function<void()> done) {
  m_pending.push_back(std::move(done));
}

void LocalAdService::LoadRewarded(const std::string&, std::function<void(bool, std::string)> loaded) {
  bool ok = outcome != Outcome::FailToLoad;
  m_loaded = ok;
  m_pending.push_back([loaded, ok] { loaded(ok, ok ? "LocalHouseAds" : ""); });
}

bool LocalAdService::IsRewardedReady(const std::string&) const { return m_loaded && !m_showing; }

void LocalAdService::ShowRewarded(const std::string&, const std::string& placement,
                                  std::function<void()> rewarded, std::function<void()> closed) {
  m_loaded = false;
  m_showing = true;
  m_left = m_duration;
  m_placement = placement;
  m_rewarded = std::move(rewarded);
  m_closed = std::move(closed);
  ++shownCount;
  if (outcome == Outcome::CloseEarly) Finish(false);
}

void LocalAdService::PressClose() {
  // With a duration of 5, a press after 3 seconds leaves m_left at 2 and earns nothing, though the
  // closed callback still runs. The m_showing test keeps a second press from finishing the same
  // advert twice.
  if (m_showing) Finish(m_left <= 0);
}

void LocalAdService::Finish(bool reward) {
  m_showing = false;
  // Moved out so the queued closure owns both callbacks and a new advert can store its own before
  // these run.
  auto r = std::move(m_rewarded);
  auto c = std::move(m_closed);
  m_pending.push_back([reward, r, c] {
    if (reward && r) r();
    if (c) c();
  });
}

void LocalAdService::Tick(float realDelta) {
  if (m_showing) {
    m_left -= realDelta;
    if (m_left <= 0 && m_autoClose) Finish(true);
  }
  // Taking the list first lets a callback queue more work without disturbing the loop; that work
  // waits for the next tick. An advert that ended just above is reported in this same tick.
  auto pending = std::move(m_pending);
  m_pending.clear();
  for (auto& p : pending) p();
}

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path file, nlohmann::json remoteConfig,
                                             float readyDelay, bool remoteAvailable)
    : m_file(std::move(file)), m_remote(std::move(remoteConfig)), m_readyDelay(readyDelay),
      m_remoteAvailable(remoteAvailable) {}

void LocalAnalyticsService::Initialize(std::function<void()> done) {
  m_initialized = true;
  m_sinceInit = 0;
  m_done = std::move(done);
}

void LocalAnalyticsService::Tick(float realDelta) {
  if (!m_initialized) return;
  m_sinceInit += realDelta;
  if (m_done) {
    auto d = std::move(m_done);
    // Cleared before the call, so an Initialize made from inside the callback keeps its new one.
    m_done = nullptr;
    d();
  }
  // Tested after the callback, which therefore finds the values not ready on the first start, even
  // with no delay. With a delay of 0.5 and ticks of 0.2, they become ready on the third tick.
  if (m_remoteAvailable && !m_ready && m_sinceInit >= m_readyDelay) m_ready = true;
}

std::optional<std::string> LocalAnalyticsService::RemoteConfigValue(const std::string& key) const {
  if (!m_ready || !m_remote.is_object()) return std::nullopt;
  auto it = m_remote.find(key);
  // Null counts as absent, whereas a number or an object throws below.
  if (it == m_remote.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error("remote configuration value \"" + key + "\" is not text");
  return it->get<std::string>();
}

void LocalAnalyticsService::Write(nlohmann::json event) {
  event["time"] = std::time(nullptr);
  if (!m_file.empty()) {
    std::ofstream out(m_file, std::ios::app);
    // One compact object per line; if the file can't be opened, the event still reaches `events`.
    if (out) out << event.dump() << "\n";
  }
  events.push_back(std::move(event));
}

void LocalAnalyticsService::DesignEvent(const std::string& name, std::optional<double> value) {
  nlohmann::json e = {{"kind", "design"}, {"name", name}};
  if (value) e["value"] = *value;
  Write(std::move(e));
}

void LocalAnalyticsService::ProgressionEvent(const std::string& status, const std::string& p1,
                                             const std::string& p2, const std::string& p3) {
  Write({{"kind", "progression"}, {"status", status}, {"p1", p1}, {"p2", p2}, {"p3", p3}});
}

void LocalAnalyticsService::AdEvent(const std::string& action, const std::string& type,
                                    const std::string& network, const std::string& placement) {
  Write({{"kind", "ad"}, {"action", action}, {"type", type}, {"network", network}, {"placement", placement}});
}

void LocalAnalyticsService::CustomEvent(const std::string& name,
                                        const std::map<std::string, std::string>& fields) {
  Write({{"kind", "custom"}, {"name", name}, {"fields", fields}});
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens a link in a new tab, cut off from the game's page.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
#endif

void LinkOpener::Open(const std::string& url) {
  // Recorded before the checks, so refused and unlaunched links are listed too.
  opened.push_back(url);
  // Only web addresses, and no shell: the address is one argument of xdg-open.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    log::Error("Refusing to open a link that is not a web address: " + url);
    return;
  }
  if (!launch) return;
#ifdef __EMSCRIPTEN__
  OpenInNewTab(url.c_str());
#else
  pid_t pid;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    log::Error("Could not start xdg-open for " + url);
#endif
}

}  // namespace eng
