#pragma once
// Sound effects behind one interface. The window plays them through OpenAL
// (openal_sound_service.h); the headless runner and the tests use the capturing service,
// which only writes down what would have played.
#include <string>
#include <vector>

namespace eng {

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Starts `clip` `startOffset` seconds into it. A clip that is still playing starts over:
  // a pile taking items one after another restarts its drop sound rather than piling up
  // copies of it. Nothing plays while muted.
  virtual void Play(const std::string& clip, float startOffset = 0) = 0;
  virtual void Stop(const std::string& clip) = 0;
  // Muting also cuts what is playing now (a long washing sound).
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
};

class CapturingSoundService : public SoundService {
 public:
  struct Played {
    std::string clip;
    float startOffset = 0;
  };
  void Play(const std::string& clip, float startOffset = 0) override;
  void Stop(const std::string& clip) override { stopped.push_back(clip); }
  void SetMuted(bool muted) override { m_muted = muted; }
  bool Muted() const override { return m_muted; }

  // How often `clip` was played since the last Clear().
  int Count(const std::string& clip) const;
  void Clear() {
    played.clear();
    stopped.clear();
  }

  // Oldest first. A long headless run keeps only the most recent few thousand.
  std::vector<Played> played;
  std::vector<std::string> stopped;

 private:
  bool m_muted = false;
};

}  // namespace eng
