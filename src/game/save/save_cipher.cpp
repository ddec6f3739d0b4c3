/*
 * Turns the plain text of a record into the Base64 text kept in the store, and back. Encrypt pads,
 * enciphers and encodes; Decrypt undoes these steps in reverse and checks the form after each, so
 * stored text of the wrong form ends in SaveDecodeError, while a failing AES call ends in
 * std::runtime_error. Both use the 32 key bytes copied at construction and change nothing in the
 * object.
 */
#include "game/save/save_cipher.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/platform_util.h>

#include <cstring>
#include <vector>

#include "engine/services/config.h"

namespace game {

namespace {

constexpr size_t kBlock = 16;

// Owns an AES context so that every path out of Encrypt/Decrypt wipes the key schedule.
class AesContext {
 public:
  AesContext() { mbedtls_aes_init(&m_ctx); }
  ~AesContext() { mbedtls_aes_free(&m_ctx); }
  AesContext(const AesContext&) = delete;
  AesContext& operator=(const AesContext&) = delete;
  mbedtls_aes_context* get() { return &m_ctx; }

 private:
  mbedtls_aes_context m_ctx;
};

}  // namespace

std::string SaveDataKeyFrom(const eng::Config& config) {
  // A key of the wrong type must not fall back to the built-in key: the saved game would be
  // read, and written over, with another key than the one the player configured.
  const std::string name(kSaveDataKeySetting);
  if (config.Has(name) && !config.Raw()[name].is_string())
    throw std::invalid_argument("the " + name + " setting must be 32 bytes of UTF-8 text; the configured one is " +
                                std::string(config.Raw()[name].type_name()));
  // The length is not checked here; the SaveCipher constructor does that.
  return config.GetString(std::string(kSaveDataKeySetting), std::string(kDefaultSaveDataKey));
}

SaveCipher::SaveCipher(std::string_view keyText) {
  if (keyText.size() != kKeyBytes)
    throw std::invalid_argument("the " + std::string(kSaveDataKeySetting) +
                                " setting must be 32 bytes of UTF-8 text; the configured one has " +
                                std::to_string(keyText.size()) + " bytes");
  std::memcpy(m_key.data(), keyText.data(), kKeyBytes);
}

SaveCipher::~SaveCipher() { mbedtls_platform_zeroize(m_key.data(), m_key.size()); }

std::string SaveCipher::Encrypt(std::string_view plain) const {
  // PKCS#7 always adds padding: a whole block of 16s when the text fills its last block.
  size_t pad = kBlock - plain.size() % kBlock;
  // 20 bytes of text get 12 bytes of value 12, and 32 bytes get 16 of value 16. Because padding is
  // never absent, Decrypt can read its length from the last byte.
  std::vector<unsigned char> buf(plain.begin(), plain.end());
  buf.insert(buf.end(), pad, static_cast<unsigned char>(pad));

  AesContext aes;
  if (mbedtls_aes_setkey_enc(aes.get(), m_key.data(), kKeyBytes * 8) != 0)
    throw std::runtime_error("AES key setup failed");
  // The library writes the running chaining block back into iv, so each call needs its own zeroed
  // array.
  unsigned char iv[kBlock] = {};
  std::vector<unsigned char> out(buf.size());
  if (mbedtls_aes_crypt_cbc(aes.get(), MBEDTLS_AES_ENCRYPT, buf.size(), iv, buf.data(),
                            out.data()) != 0)
    throw std::runtime_error("AES encryption failed");
  mbedtls_platform_zeroize(buf.data(), buf.size());

  size_t need = 0;
  // Without a buffer the call only reports the size needed, which counts a terminating zero byte.
  // For 16 cipher bytes need is 25 and written is 24, so the resize below drops that byte.
  mbedtls_base64_encode(nullptr, 0, &need, out.data(), out.size());
  std::string text(need, '\0');
  size_t written = 0;
  if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &written,
                            out.data(), out.size()) != 0)
    throw std::runtime_error("Base64 encoding failed");
  text.resize(written);
  return text;
}

std::string SaveCipher::Decrypt(std::string_view stored) const {
  const auto* src = reinterpret_cast<const unsigned char*>(stored.data());
  size_t need = 0;
  int rc = mbedtls_base64_decode(nullptr, 0, &need, src, stored.size());
  if (rc == MBEDTLS_ERR_BASE64_INVALID_CHARACTER) throw SaveDecodeError("not Base64 text");
  std::vector<unsigned char> raw(need);
  size_t got = 0;
  // Empty text passes the size probe with a need of 0 and is turned away here.
  if (need == 0 || mbedtls_base64_decode(raw.data(), raw.size(), &got, src, stored.size()) != 0)
    throw SaveDecodeError("not Base64 text");
  raw.resize(got);
  if (raw.empty() || raw.size() % kBlock != 0)
    throw SaveDecodeError("cipher text of " + std::to_string(raw.size()) +
                          " bytes is not a whole number of 16-byte blocks");

  AesContext aes;
  if (mbedtls_aes_setkey_dec(aes.get(), m_key.data(), kKeyBytes * 8) != 0)
    throw std::runtime_error("AES key setup failed");
  unsigned char iv[kBlock] = {};
  std::string plain(raw.size(), '\0');
  if (mbedtls_aes_crypt_cbc(aes.get(), MBEDTLS_AES_DECRYPT, raw.size(), iv, raw.data(),
                            reinterpret_cast<unsigned char*>(plain.data())) != 0)
    throw std::runtime_error("AES decryption failed");

  // The last byte gives the padding length, and that many closing bytes must all hold it: an
  // ending of 3 3 3 loses three bytes, an ending of 2 3 3 is refused. At least 16 bytes are
  // present, so a length within the range never indexes before the start.
  auto pad = static_cast<unsigned char>(plain.back());
  bool padOk = pad >= 1 && pad <= kBlock;
  for (size_t i = 0; padOk && i < pad; ++i)
    padOk = static_cast<unsigned char>(plain[plain.size() - 1 - i]) == pad;
  if (!padOk)
    throw SaveDecodeError("bad cipher padding (written with another " +
                          std::string(kSaveDataKeySetting) + "?)");
  plain.erase(plain.size() - pad);  // shrinking only; resize() trips a -Wrestrict false positive
  return plain;
}

}  // namespace game
