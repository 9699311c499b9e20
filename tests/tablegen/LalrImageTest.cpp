// Reading parse images back through the parser's loader: a damaged image is a
// DefinitionError with the loader's reason, never a read outside it; the counts of
// --stats tell the kinds of entries apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/ParseTable.h"
#include "support/LittleEndian.h"
#include "tools/tablegen/LalrGen.h"

namespace morvane {
namespace {

// goal -> S EOF, S -> a. Words: header 0-4, state offsets 5-8, productions 9-12,
// state 0 at word 13 (shift a at 16-17, goto S at 18-19), state 1 at 20 (accept at
// 23-24), state 2 at 25 (reduce at 28-29), state 3 at 30.
std::vector<unsigned char> tinyImage() {
  return tablegen::buildParserTables(
             "%token EOF -1\n%token a 1\n%nonterminal goal 0\n%nonterminal S 16385\n%%\n[start] goal: S "
             "EOF\n[a] S: a\n")
      .image;
}

std::vector<unsigned char> withWord(std::vector<unsigned char> image, std::size_t word, std::uint32_t value) {
  writeLe32(image.data() + 4 * word, value);
  return image;
}

std::string fault(const std::vector<unsigned char>& image) {
  try {
    tablegen::parserImageStats(image);
  } catch (const tablegen::DefinitionError& e) {
    EXPECT_EQ(e.line(), 0);
    return e.message();
  }
  return "(accepted)";
}

TEST(LalrImage, EveryTruncationIsRejected) {
  const auto image = tinyImage();
  for (std::size_t size = 0; size < image.size(); ++size) {
    const std::vector<unsigned char> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(fault(cut).find("malformed parse image"), std::string::npos) << "size " << size;
  }
}

TEST(LalrImage, DamagedWordsAreRejected) {
  struct Case {
    const char* title;
    std::size_t word;
    std::uint32_t value;
    const char* message;
  };
  // Read through the parser's own loader, whose reasons the message carries.
  const Case cases[] = {
      {"magic", 0, 0x53534C58, "Parser0111e: Error reading table, the image"},
      {"no states", 2, 0, "(no states)"},
      {"too many states", 2, 0x10000, "Parser0112e: Table too big"},
      {"records offset", 3, 48, "state records offset is not"},
      {"production offset", 4, 40, "production table offset is not"},
      {"state inside the fixed part", 6, 20, "record of state 1 outside the image"},
      {"state beyond the image", 6, 4000, "record of state 1 outside the image"},
      {"huge goto count", 14, 0xFFFFFFFF, "record of state 0 outside the image"},
      {"huge action count", 15, 0x40000000, "record of state 0 outside the image"},
      {"shift target", 16, ActionShift | 4, "state 0: shift to unknown state 4"},
      {"reduce target", 28, ActionReduce | 2, "state 2: reduce by unknown production 2"},
      {"conflict without lists", 28, ActionConflict | 0, "state 2: unknown lookahead list 0"},
      {"goto target", 18, 4, "state 0: goto to unknown state 4"},
      {"negative length", 11, 0xFFFFFFFF, "production 1 has a negative length"},
      {"error entry flag without room", 30, StateHasErrorEntry, "record of state 3 outside the image"},
      {"list count without a list", 1, 2 | (1u << 16),
       "Lexer0104e: Invalid table, the image (lookahead list 0"},
  };
  for (const Case& c : cases)
    EXPECT_NE(fault(withWord(tinyImage(), c.word, c.value)).find(c.message), std::string::npos) << c.title;
}

TEST(LalrImage, StatsTellEntryKindsApart) {
  auto image = withWord(tinyImage(), 28, ActionSync);  // no kind bit: an explicit error entry
  EXPECT_EQ(tablegen::parserImageStats(image),
            "productions: 2\nstates: 4\nshifts: 1\nreductions: 0\naccepts: 1\nconflicts: 0\ngotos: 1\n"
            "error_entries: 1\nbytes: 132\n");
  // Shift is decided first, then reduce: a word with both bits counts as a shift.
  image = withWord(tinyImage(), 28, ActionShift | ActionReduce | 1);
  EXPECT_NE(tablegen::parserImageStats(image).find("shifts: 2\nreductions: 0\n"), std::string::npos);
  // The last state flagged with an error entry: the extra entry is the next 8 bytes.
  image = withWord(tinyImage(), 30, StateHasErrorEntry);
  image.resize(image.size() + 8);
  writeLe32(image.data() + image.size() - 8, 1);
  writeLe32(image.data() + image.size() - 4, static_cast<std::uint32_t>(kErrorToken));
  const auto decoded = tablegen::readParserImage(image);
  ASSERT_TRUE(decoded.states[3].errorEntry.has_value());
  EXPECT_EQ(decoded.states[3].errorEntry->word, 1u);
  EXPECT_EQ(tablegen::parserImageStats(image).find("error_entries: 1\n") != std::string::npos, true);
}

}  // namespace
}  // namespace morvane
