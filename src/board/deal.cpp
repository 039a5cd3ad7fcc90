// deal.cpp — deals made from a seed, and the short codes that name them.
#include "board/deal.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "board/board.h"
#include "board/solver.h"

namespace {

constexpr char ALPHABET[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int SEED_SYMBOLS = 6;

// PCG32 (O'Neill), seeded the PCG way: a deal's own generator, fixed for good, since every code
// ever shared must keep dealing its board.
struct deal_generator {
  std::uint64_t state = 0;
  explicit deal_generator(std::uint64_t seed) {
    next();
    state += seed;
    next();
  }
  std::uint32_t next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }
  // Uniform in 0 .. bound, from the top bits.
  int below_or_at(int bound) { return static_cast<int>((std::uint64_t(next()) * (std::uint64_t(bound) + 1)) >> 32); }
};

// Weights 1, 3, 5 ... are odd, so any one symbol mistyped changes the check.
int check_symbol(std::uint32_t seed) {
  int sum = 0;
  for (int k = 0; k < SEED_SYMBOLS; ++k) sum += static_cast<int>((seed >> (5 * k)) & 31u) * (2 * k + 1);
  return sum % 32;
}

int symbol_value(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c == 'O') return 0;
  if (c == 'I' || c == 'L') return 1;
  for (int v = 0; v < 32; ++v) {
    if (ALPHABET[v] == c) return v;
  }
  return -1;
}

}  // namespace

// Every solvable arrangement comes out equally likely: each draw covers only the places not yet
// settled, the gap is then moved home, and since a deal with the gap home is solvable exactly when
// its permutation is even, an odd one is made even by one exchange away from the gap.
std::vector<int> deal_tiles(int side, std::uint32_t seed) {
  side = std::clamp(side, MIN_SIDE, MAX_SIDE);
  const int cells = side * side;
  std::vector<int> deck(static_cast<std::size_t>(cells));
  for (int k = 0; k < cells; ++k) deck[static_cast<std::size_t>(k)] = k;
  deal_generator draw(seed);
  for (int i = cells - 1; i >= 1; --i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(draw.below_or_at(i))]);
  std::swap(*std::find(deck.begin(), deck.end(), 0), deck[0]);
  if (!board_solvable(deck, side)) std::swap(deck[static_cast<std::size_t>(cells - 2)], deck[static_cast<std::size_t>(cells - 1)]);
  return deck;
}

std::string deal_code_text(const deal_code &code) {
  std::string text = std::to_string(code.side) + "-";
  for (int k = SEED_SYMBOLS - 1; k >= 0; --k) text += ALPHABET[(code.seed >> (5 * k)) & 31u];
  text += ALPHABET[check_symbol(code.seed % DEAL_SEED_LIMIT)];
  return text;
}

bool read_deal_code(std::string_view text, deal_code &read) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.size() < 3 || text[0] < '0' + MIN_SIDE || text[0] > '0' + MAX_SIDE || text[1] != '-') return false;
  std::uint32_t seed = 0;
  int symbols = 0, check = -1;
  for (char c : text.substr(2)) {
    if (c == '-') continue;
    const int value = symbol_value(c);
    if (value < 0 || symbols > SEED_SYMBOLS) return false;
    if (symbols++ < SEED_SYMBOLS) {
      seed = seed << 5 | static_cast<std::uint32_t>(value);
    } else {
      check = value;
    }
  }
  if (symbols != SEED_SYMBOLS + 1 || check != check_symbol(seed)) return false;
  read = {text[0] - '0', seed};
  return true;
}
