// deal.h — deals made from a seed, and the short codes that name them: the same code deals the same board on every system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A seed has 30 bits: six of the code's symbols; a seventh checks them.
constexpr std::uint32_t DEAL_SEED_LIMIT = 1u << 30;

struct deal_code {
  int side = 0;            // N of the N x N board
  std::uint32_t seed = 0;  // below DEAL_SEED_LIMIT
  bool operator==(const deal_code &) const = default;
};

// The tiles of the deal in reading order (0 the gap), solvable, the gap in its home corner. Made
// by a generator of the deal's own, so nothing but the code decides it.
std::vector<int> deal_tiles(int side, std::uint32_t seed);

// "4-K7QX2M9": the size, then the seed and a check symbol in Crockford's base 32 (no I, L, O or U).
std::string deal_code_text(const deal_code &code);
// Reads a code as a player may type or paste it: any case, spaces around it, O for 0 and I or L
// for 1, and hyphens anywhere in the symbols. False for anything else, a size outside 3 to 8 or a
// check that fails; `read` is then untouched.
bool read_deal_code(std::string_view text, deal_code &read);
