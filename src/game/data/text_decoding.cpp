#include "game/data/text_decoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace game {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at the start of s, or 0 when it is ill-formed
// (overlong forms, surrogates and values above U+10FFFF included).
size_t WellFormedLength(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < need + 1) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (size_t i = 2; i <= need; ++i)
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  return need + 1;
}

}  // namespace

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const size_t n = WellFormedLength(bytes);
    if (n == 0) {
      out += kReplacement;
      bytes.remove_prefix(1);
    } else {
      out.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return out;
}

std::string DecodeEucKr(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-8", "EUC-KR");
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("this system's iconv cannot decode EUC-KR");

  std::string out;
  out.reserve(bytes.size() * 3 / 2 + 16);
  // iconv's interface takes non-const input pointers although it never writes through them.
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // A byte that starts no valid character, or a character cut off by the end of the file:
    // show the loss instead of dropping the rest of the table.
    out += kReplacement;
    if (errno == EINVAL) break;
    ++in;
    --inLeft;
  }
  iconv_close(cd);
  return out;
}

std::string DecodeTableBytes(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return SanitizeUtf8(bytes.substr(kByteOrderMark.size()));
  return DecodeEucKr(bytes);
}

}  // namespace game
