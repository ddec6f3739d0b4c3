#pragma once
// Byte-level decoding of the design tables: a table file is UTF-8 when it starts with the
// byte-order mark, and EUC-KR otherwise (the encoding the spreadsheets were first saved in).
#include <string>
#include <string_view>

namespace game {

// UTF-8 text with every ill-formed sequence replaced by U+FFFD, so that later steps (and the
// JSON writer of the tables command) never see broken text.
std::string SanitizeUtf8(std::string_view bytes);

// EUC-KR (KS X 1001) bytes as UTF-8; undecodable bytes become U+FFFD. Throws std::runtime_error
// when the C library offers no EUC-KR converter.
std::string DecodeEucKr(std::string_view bytes);

// The whole rule: a leading EF BB BF is dropped and the rest read as UTF-8; any other file is
// read as EUC-KR.
std::string DecodeTableBytes(std::string_view bytes);

}  // namespace game
