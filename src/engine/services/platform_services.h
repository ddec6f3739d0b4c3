#pragma once
// The platform services the game talks to, behind interfaces. Each has a real local
// implementation (platform_services.cpp); tests swap in recording ones.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_service.h"

namespace eng {

// Rewarded adverts. The local service shows our own full-screen advert screen: a countdown
// with a close button, drawn by the UI from `Showing()`/`SecondsLeft()`. Headless runs have
// nobody to press the button, so the advert closes by itself when the countdown ends.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Initialize(const std::string& sdkKey, std::function<void()> done) = 0;
  // Starts loading an advert for the unit; `loaded(ok, networkName)` reports the outcome.
  virtual void LoadRewarded(const std::string& unitId, std::function<void(bool, std::string)> loaded) = 0;
  virtual bool IsRewardedReady(const std::string& unitId) const = 0;
  // Shows the loaded advert. `rewarded` is called if it was watched to the end, then
  // `closed` when it goes away (in that order, as mediation services report them).
  virtual void ShowRewarded(const std::string& unitId, const std::string& placement,
                            std::function<void()> rewarded, std::function<void()> closed) = 0;
  virtual void Tick(float realDelta) {}
};

class LocalAdService : public AdService {
 public:
  // What the next adverts do: watched to the end, closed early, or failing to load.
  enum class Outcome { Reward, CloseEarly, FailToLoad };
  explicit LocalAdService(float duration = 5.0f, bool autoClose = true)
      : m_duration(duration), m_autoClose(autoClose) {}

  void Initialize(const std::string& sdkKey, std::function<void()> done) override;
  void LoadRewarded(const std::string& unitId, std::function<void(bool, std::string)> loaded) override;
  bool IsRewardedReady(const std::string& unitId) const override;
  void ShowRewarded(const std::string& unitId, const std::string& placement,
                    std::function<void()> rewarded, std::function<void()> closed) override;
  void Tick(float realDelta) override;

  // The advert screen: shown while an advert plays.
  bool Showing() const { return m_showing; }
  float SecondsLeft() const { return m_left; }
  const std::string& Placement() const { return m_placement; }
  // The player presses the close button: earns the reward only once the countdown is over.
  void PressClose();
  // Whether the advert screen closes itself when its countdown ends (headless) or waits for
  // its close button (the window).
  void SetAutoClose(bool autoClose) { m_autoClose = autoClose; }

  Outcome outcome = Outcome::Reward;
  int shownCount = 0;

 private:
  void Finish(bool reward);
  float m_duration;
  bool m_autoClose;
  bool m_loaded = false;
  bool m_showing = false;
  float m_left = 0;
  std::string m_placement;
  std::function<void()> m_rewarded, m_closed;
  std::vector<std::function<void()>> m_pending;  // results delivered on the next tick
};

// Analytics and remote configuration. The local service appends one JSON object per event to
// analytics.jsonl and reads the remote configuration from the "RemoteConfig" object of
// config.json, ready `readyDelay` seconds after Initialize.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual bool RemoteConfigReady() const = 0;
  // Text of a configuration key; empty optional when absent. May throw on a broken config.
  virtual std::optional<std::string> RemoteConfigValue(const std::string& key) const = 0;
  virtual void DesignEvent(const std::string& name, std::optional<double> value = std::nullopt) = 0;
  virtual void ProgressionEvent(const std::string& status, const std::string& p1, const std::string& p2,
                                const std::string& p3 = "") = 0;
  virtual void AdEvent(const std::string& action, const std::string& type, const std::string& network,
                       const std::string& placement) = 0;
  // The engine's own custom events ("Start", "Clear", "RewardVideo").
  virtual void CustomEvent(const std::string& name, const std::map<std::string, std::string>& fields) = 0;
  virtual void Tick(float realDelta) {}
};

class LocalAnalyticsService : public AnalyticsService {
 public:
  // `file` empty: events are only kept in memory (tests read `events`).
  LocalAnalyticsService(std::filesystem::path file, nlohmann::json remoteConfig, float readyDelay = 0.5f,
                        bool remoteAvailable = true);
  void Initialize(std::function<void()> done) override;
  bool RemoteConfigReady() const override { return m_ready; }
  std::optional<std::string> RemoteConfigValue(const std::string& key) const override;
  void DesignEvent(const std::string& name, std::optional<double> value) override;
  void ProgressionEvent(const std::string& status, const std::string& p1, const std::string& p2,
                        const std::string& p3) override;
  void AdEvent(const std::string& action, const std::string& type, const std::string& network,
               const std::string& placement) override;
  void CustomEvent(const std::string& name, const std::map<std::string, std::string>& fields) override;
  void Tick(float realDelta) override;

  std::vector<nlohmann::json> events;

 private:
  void Write(nlohmann::json event);
  std::filesystem::path m_file;
  nlohmann::json m_remote;
  float m_readyDelay;
  bool m_remoteAvailable;
  bool m_initialized = false;
  bool m_ready = false;
  float m_sinceInit = 0;
  std::function<void()> m_done;
};

// Attribution: only started at launch with the app token.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void Start(const std::string& appToken) { started = true; }
  bool started = false;
};

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  virtual void LightTap() { ++taps; }
  virtual void Vibrate() { ++vibrations; }
  int taps = 0, vibrations = 0;
};

// Opens an address in the player's browser. The local one records it and, when allowed,
// hands it to xdg-open without a shell (only http and https addresses).
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void Open(const std::string& url);
  bool launch = false;
  std::vector<std::string> opened;
};

class QuitHandler {
 public:
  virtual ~QuitHandler() = default;
  virtual void Quit() { requested = true; }
  bool requested = false;
};

}  // namespace eng
