// A stored record's JSON text, decoded as each kind of record the save holds. The first byte
// picks the record kind so that the rest is plain JSON for the seeds and the mutator; the
// text is also sent through the cipher once so that the whole stored-text path is covered.
// Every record that decodes is made sound. A record that does not decode is the documented
// refusal (SaveDecodeError).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/save/save_bounds.h"
#include "game/save/save_cipher.h"
#include "game/save/save_codec.h"
#include "game/save/save_records.h"

namespace {

game::SaveBounds Bounds() {
  game::SaveBounds b;
  b.stageCount = 3;
  b.stepCount = [](int32_t stageNo) { return stageNo * 4; };
  return b;
}

// A record made sound must stay as it is when made sound again.
void Sanitise(game::UserData& d) {
  game::Sanitise(d, Bounds());
  if (!game::Sanitise(d, Bounds()).empty()) __builtin_trap();
}
void Sanitise(game::StageData& d) {
  game::Sanitise(d, 2, Bounds());
  if (!game::Sanitise(d, 2, Bounds()).empty()) __builtin_trap();
}
void Sanitise(game::StagePublicData& d) { game::Sanitise(d, Bounds()); }

template <class Record>
void Decode(const game::SaveCipher& cipher, const std::string& stored) {
  try {
    Record record = game::DecodeRecord<Record>(cipher, stored);
    Sanitise(record);
    // What decodes must also encode and decode again to the same text.
    auto again = game::EncodeRecord(cipher, record);
    if (game::EncodeRecord(cipher, game::DecodeRecord<Record>(cipher, again)) != again) __builtin_trap();
  } catch (const game::SaveDecodeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  eng::log::SetSink({});
  static const game::SaveCipher cipher{game::kDefaultSaveDataKey};
  const std::string json(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string stored = cipher.Encrypt(json);
  switch (data[0] % 4) {
    case 0: Decode<game::UserData>(cipher, stored); break;
    case 1: Decode<game::StageData>(cipher, stored); break;
    case 2: Decode<game::StageBuffetData>(cipher, stored); break;
    default: Decode<game::StagePublicData>(cipher, stored); break;
  }
  // Stored text that is not what the cipher wrote: Base64 and padding checks.
  try {
    game::DecodeStoredJson(cipher, json);
  } catch (const game::SaveDecodeError&) {
  }
  return 0;
}
