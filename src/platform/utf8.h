// utf8.h — reading UTF-8 one code point at a time, the same way on every system.
#pragma once

#include <cstddef>

namespace platform {

// Decodes the code point that starts text (left bytes long) into c and returns its length in
// bytes: 0 when left is 0, -1 when the bytes are not a UTF-8 sequence (bad lead or continuation
// byte, sequence cut short). Longer forms (up to six bytes) decode as written, unchecked.
int decode_utf8(const char *text, std::size_t left, char32_t &c);

}  // namespace platform
