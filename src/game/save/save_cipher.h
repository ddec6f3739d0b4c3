#pragma once
// The cipher of stored save values: AES-256-CBC with PKCS#7 padding and a zero initialisation
// vector, carried as standard Base64. The vector is fixed so that equal records give equal
// texts; saved games on players' devices depend on exactly this form, so it must not change.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {
class Config;
}

namespace game {

// A stored value that cannot be turned back into a record. The message says why (never
// the key) and, for a record, which member is at fault.
class SaveDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The setting that holds the key text, and the key text a game has when the setting is absent.
inline constexpr std::string_view kSaveDataKeySetting = "SaveDataKey";
inline constexpr std::string_view kDefaultSaveDataKey = "Kq7wPz2mXv9rTb4nLc8hYd6sJf3gWa5!";

// The configured key text (the setting's default when it is not configured).
std::string SaveDataKeyFrom(const eng::Config& config);

class SaveCipher {
 public:
  static constexpr size_t kKeyBytes = 32;

  // The key is the UTF-8 bytes of the key text as they stand: no hashing, no padding, no
  // trimming. Anything but exactly 32 bytes throws std::invalid_argument; the message
  // gives the length, never the text.
  explicit SaveCipher(std::string_view keyText);
  ~SaveCipher();
  SaveCipher(const SaveCipher&) = default;
  SaveCipher& operator=(const SaveCipher&) = default;

  // Plain bytes -> Base64 text of the cipher bytes.
  std::string Encrypt(std::string_view plain) const;
  // Base64 text -> plain bytes. Throws SaveDecodeError when the text is not Base64, is not
  // a whole number of cipher blocks, or its padding is wrong (the usual sign of another key).
  std::string Decrypt(std::string_view stored) const;

 private:
  std::array<unsigned char, kKeyBytes> m_key{};
};

}  // namespace game
