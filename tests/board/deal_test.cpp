// deal_test.cpp — deal codes: the table of codes and the boards they deal (shared with the Windows and browser tests), codes read as players type them, and bad codes refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/deal.h"
#include "board/solver.h"

namespace {

// Ties each deal code to one board and back. Rows read from a text file pin known codes to exact
// boards, while loops over sides 3 to 8 check that sampled deals are solvable and that codes
// survive being written and read. The remaining tests feed altered spellings to the reader:
// harmless ones must give the same code, damaged ones must fail without touching the caller's
// value.
struct table_row {
  std::string code;
  std::vector<int> tiles;
};

std::vector<table_row> read_table() {
  // Without the variable the path is relative to the working directory. A file that can't be
  // opened yields no rows, which the caller's minimum row count turns into a failure.
  const char *source = std::getenv("TILORA_SOURCE");
  std::ifstream file(std::string(source ? source : ".") + "/tests/board/deal_codes.txt");
  std::vector<table_row> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    table_row row;
    fields >> row.code;
    // Extraction fails at the end of the line and so ends the loop, so a row may hold a board of
    // any side.
    for (int tile = 0; fields >> tile;) row.tiles.push_back(tile);
    rows.push_back(row);
  }
  return rows;
}

// A change of the generator or of the deal changes these boards, on every system at once.
TEST(DealCodes, EachCodeOfTheTableDealsItsBoard) {
  const std::vector<table_row> rows = read_table();
  ASSERT_GE(rows.size(), 6u) << "tests/board/deal_codes.txt";
  for (const table_row &row : rows) {
    SCOPED_TRACE(row.code);
    deal_code code;
    ASSERT_TRUE(read_deal_code(row.code, code));
    EXPECT_EQ(deal_code_text(code), row.code);
    EXPECT_EQ(deal_tiles(code.side, code.seed), row.tiles);
  }
}

TEST(DealCodes, EveryDealIsASolvableBoardWithTheGapHome) {
  for (int side = 3; side <= 8; ++side) {
    // The limit itself is exclusive, so the last seed here is the largest allowed.
    for (std::uint32_t seed : {0u, 1u, 2u, 77u, 123456u, DEAL_SEED_LIMIT - 1}) {
      const std::vector<int> tiles = deal_tiles(side, seed);
      ASSERT_EQ(tiles.size(), static_cast<std::size_t>(side * side));
      EXPECT_EQ(tiles[0], 0);
      EXPECT_TRUE(board_solvable(tiles, side)) << side << " " << seed;
      std::vector<int> sorted = tiles;
      std::sort(sorted.begin(), sorted.end());
      // Sorted, a whole board reads 0, 1, 2 and so on; a missing or doubled tile breaks the run.
      // For side 3 that is 0 to 8.
      for (int n = 0; n < side * side; ++n) EXPECT_EQ(sorted[static_cast<std::size_t>(n)], n);
    }
  }
  EXPECT_NE(deal_tiles(4, 1), deal_tiles(4, 2));
}

TEST(DealCodes, EveryCodeReadsBackAsWritten) {
  for (int side = 3; side <= 8; ++side) {
    for (std::uint32_t seed = 0; seed < DEAL_SEED_LIMIT; seed += 7'654'321) {
      const deal_code code{side, seed};
      deal_code read;
      ASSERT_TRUE(read_deal_code(deal_code_text(code), read)) << deal_code_text(code);
      EXPECT_EQ(read, code);
    }
  }
}

TEST(DealCodes, CodesAreReadAsPlayersTypeThem) {
  const deal_code code{4, 123456789};
  const std::string text = deal_code_text(code);
  ASSERT_EQ(text.size(), 9u);
  std::string lower = text;
  for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string misread = text;
  for (char &c : misread) c = c == '0' ? 'O' : c == '1' ? 'l' : c;
  // Splits the nine characters after the fifth: side, hyphen, three symbols, an added hyphen, then
  // the last four.
  const std::string spaced = "  " + text.substr(0, 5) + "-" + text.substr(5) + "\n";
  for (const std::string &typed : {text, lower, misread, spaced}) {
    deal_code read;
    EXPECT_TRUE(read_deal_code(typed, read)) << typed;
    EXPECT_EQ(read, code) << typed;
  }
}

TEST(DealCodes, BadCodesAreRefusedAndLeaveTheReadCodeAlone) {
  const std::string good = deal_code_text({5, 987654});
  std::string wrong_check = good;
  // Choosing between two letters guarantees a changed last symbol, whatever the code ends in.
  wrong_check.back() = wrong_check.back() == 'A' ? 'B' : 'A';
  std::string one_mistyped = good;
  one_mistyped[4] = one_mistyped[4] == '7' ? '8' : '7';
  const struct {
    const char *why;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"a size alone", "4"},
      {"nothing after the size", "4-"},
      {"too short", good.substr(0, good.size() - 1)},
      {"too long", good + "0"},
      {"a size of 2", "2" + good.substr(1)},
      {"a size of 9", "9" + good.substr(1)},
      {"no hyphen after the size", "5" + good.substr(2)},
      {"U is not in the alphabet", good.substr(0, 3) + "U" + good.substr(4)},
      {"a symbol that is no letter or digit", good.substr(0, 3) + "*" + good.substr(4)},
      {"a check that fails", wrong_check},
      {"one symbol mistyped", one_mistyped},
      {"not ASCII", "4-\xE3\x81\x82\xE3\x81\x84"},
  };
  for (const auto &c : cases) {
    // Starts from a side and seed unlike those of the good code, so even a partial write before
    // the refusal would show.
    deal_code read{7, 42};
    EXPECT_FALSE(read_deal_code(c.text, read)) << c.why << ": " << c.text;
    EXPECT_EQ(read, (deal_code{7, 42})) << c.why;
  }
}

}  // namespace
