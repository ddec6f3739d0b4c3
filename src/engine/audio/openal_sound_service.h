#pragma once
// Sound through OpenAL: the default output device, one buffer per clip loaded at start, and
// one source per clip, so that playing a clip again restarts it. OpenAL mixes on its own;
// the game calls in from its one thread and never waits. Only the core API is used, which
// the browser build's OpenAL has as well (no ALC extensions).
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/sound_service.h"

namespace eng {

class OpenAlSoundService : public SoundService {
 public:
  // Opens the default device and loads every clip of `audioDir`. Without a device (a
  // server, a container, CI) the game stays silent: one log line, never an error.
  explicit OpenAlSoundService(std::filesystem::path audioDir);
  ~OpenAlSoundService() override;
  OpenAlSoundService(const OpenAlSoundService&) = delete;
  OpenAlSoundService& operator=(const OpenAlSoundService&) = delete;

  void Play(const std::string& clip, float startOffset = 0) override;
  void Stop(const std::string& clip) override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return m_muted; }

  bool HasDevice() const;
  std::size_t LoadedClips() const;

 private:
  struct Device;
  std::unique_ptr<Device> m_device;
  std::filesystem::path m_audioDir;
  std::set<std::string> m_reported;  // clips already logged as missing
  bool m_muted = false;
};

}  // namespace eng
