/*
 * Opens the default OpenAL device, decodes the listed WAV clips into buffers at construction, and
 * from then on only drives sources by clip name. Each loaded clip pairs one buffer with one source
 * in a map, so playing, stopping and muting need no allocation of audio objects. The Device is
 * handed to m_device last, once its context is current and loading is done; a null m_device
 * therefore means silence, and the public calls test it first. Destroying the Device releases the
 * clips, the context and the device in that order.
 */
#include "engine/audio/openal_sound_service.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>

#include "engine/audio/sound_clips.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

// On a machine without a sound card, ALSA and OpenAL Soft each print several lines of their
// own probing on stderr while the device opens. The player gets our one line instead.
class QuietStderr {
 public:
  // Flushing first lets text already buffered reach the real stderr. If the descriptor cannot be
  // duplicated, nothing is redirected, since there would be no way back.
  QuietStderr() {
#if !defined(__EMSCRIPTEN__)
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (m_saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    if (sink >= 0) close(sink);
#endif
  }
  // The flush must precede the restore, so that text buffered meanwhile still goes to the sink.
  ~QuietStderr() {
#if !defined(__EMSCRIPTEN__)
    std::fflush(stderr);
    if (m_saved >= 0) {
      dup2(m_saved, STDERR_FILENO);
      close(m_saved);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  [[maybe_unused]] int m_saved = -1;  // unused in the browser build, which has no stderr to quiet
};

// Treats whatever is not mono as stereo and not 8-bit as 16-bit; this is enough because DecodeWav
// refuses other layouts.
ALenum FormatOf(const WavSound& wav) {
  if (wav.channels == 1) return wav.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return wav.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

struct OpenAlSoundService::Device {
  struct Clip {
    ALuint buffer = 0;
    ALuint source = 0;
    float seconds = 0;
  };
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::map<std::string, Clip, std::less<>> clips;

  // Order matters: OpenAL will not delete a buffer still attached to a source, the AL calls need
  // the context current, and a device closes only after its contexts are gone. It also cleans up a
  // half-opened device when context creation fails.
  ~Device() {
    for (auto& [name, clip] : clips) {
      alSourceStop(clip.source);
      alDeleteSources(1, &clip.source);
      alDeleteBuffers(1, &clip.buffer);
    }
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Errors name the file; the clip is then simply not there.
  void Load(const std::string& name, const std::filesystem::path& file) {
    WavSound wav;
    try {
      wav = ReadWavFile(file);
    } catch (const std::exception& e) {
      log::Error(std::string("sound: ") + e.what());
      return;
    }
    // A data chunk of length zero decodes without error; such a clip is left out, so Play later
    // treats it as missing.
    if (wav.pcm.empty()) return;
    // Clears an error left by earlier calls, so the check below reports on this clip alone.
    alGetError();
    Clip clip;
    clip.seconds = wav.Seconds();
    alGenBuffers(1, &clip.buffer);
    alBufferData(clip.buffer, FormatOf(wav), wav.pcm.data(), ALsizei(wav.pcm.size()), ALsizei(wav.sampleRate));
    alGenSources(1, &clip.source);
    alSourcei(clip.source, AL_BUFFER, ALint(clip.buffer));
    // Effects are heard where the camera is: no distance fall-off, no panning.
    alSourcei(clip.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(clip.source, AL_POSITION, 0, 0, 0);
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
      log::Error("sound: " + file.string() + ": OpenAL refused it (error " + std::to_string(e) + ")");
      alDeleteSources(1, &clip.source);
      alDeleteBuffers(1, &clip.buffer);
      return;
    }
    clips.emplace(name, clip);
  }
};

OpenAlSoundService::OpenAlSoundService(std::filesystem::path audioDir) : m_audioDir(std::move(audioDir)) {
  auto d = std::make_unique<Device>();
  {
    QuietStderr quiet;
    d->device = alcOpenDevice(nullptr);
    if (d->device) {
      d->context = alcCreateContext(d->device, nullptr);
      if (d->context) alcMakeContextCurrent(d->context);
    }
  }
  // Returning here leaves m_device null, and the local Device closes whatever was opened.
  if (!d->device || !d->context) {
    log::Info("sound: no audio output device; the game plays silently");
    return;
  }
  for (const std::string& name : sound_clips::List(m_audioDir))
    d->Load(name, *sound_clips::FileOf(m_audioDir, name));
  const ALCchar* deviceName = alcGetString(d->device, ALC_DEVICE_SPECIFIER);
  log::Info("sound: " + std::to_string(d->clips.size()) + " clips on \"" + (deviceName ? deviceName : "?") + "\"");
  m_device = std::move(d);
}

OpenAlSoundService::~OpenAlSoundService() = default;

bool OpenAlSoundService::HasDevice() const { return m_device != nullptr; }
std::size_t OpenAlSoundService::LoadedClips() const { return m_device ? m_device->clips.size() : 0; }

void OpenAlSoundService::Play(const std::string& clip, float startOffset) {
  if (!m_device || m_muted) return;
  auto it = m_device->clips.find(clip);
  if (it == m_device->clips.end()) {
    // insert reports true only for a new name, so a missing clip requested repeatedly is logged
    // once.
    if (m_reported.insert(clip).second)
      log::Error("sound: no clip \"" + clip + "\" in " + m_audioDir.string());
    return;
  }
  const Device::Clip& c = it->second;
  // An offset past the end would be refused by OpenAL; such a clip has nothing left to play.
  if (startOffset >= c.seconds) return;
  // Rewinding puts a playing source back to its initial state, so the offset applies to the coming
  // start and the clip begins anew. Negative offsets count as 0.
  alSourceRewind(c.source);
  alSourcef(c.source, AL_SEC_OFFSET, std::max(0.0f, startOffset));
  alSourcePlay(c.source);
}

void OpenAlSoundService::Stop(const std::string& clip) {
  if (!m_device) return;
  if (auto it = m_device->clips.find(clip); it != m_device->clips.end()) alSourceStop(it->second.source);
}

// Unmuting resumes nothing: sources stopped here stay stopped until the next Play.
void OpenAlSoundService::SetMuted(bool muted) {
  m_muted = muted;
  if (!m_device || !muted) return;
  for (auto& [name, clip] : m_device->clips) alSourceStop(clip.source);
}

}  // namespace eng
