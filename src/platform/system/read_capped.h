// read_capped.h — the read loop both systems' file readers share: a whole file, held to a limit even while it grows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

// Fills `bytes` through read_some(at, room), which returns how many bytes it read, 0 at the end,
// or less than 0 on an error. The size is only a hint: a file that grows while we read it is
// still held to the limit. One byte more than the size lets the read meet the file's end without
// growing the buffer, and one byte beyond the limit tells a file that grew too large. False, with
// `bytes` empty, on a read error or a file over max_bytes.
template <class ReadSome>
bool read_capped(std::size_t size_hint, std::size_t max_bytes, std::vector<unsigned char> &bytes, ReadSome read_some) {
  const std::size_t cap = max_bytes + 1;
  bytes.resize(std::min(cap, size_hint + 1));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() >= cap) break;
      bytes.resize(std::min(cap, bytes.size() + 65536));
    }
    const long long got = read_some(bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      filled = cap;  // a read error fails like an oversized file
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > max_bytes) {
    bytes.clear();
    return false;
  }
  bytes.resize(filled);
  return true;
}

}  // namespace platform
