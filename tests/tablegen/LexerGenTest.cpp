// The lexer generator on small definitions: longest match, tie rules, byte sets and
// escapes, list flags, minimisation and determinism, checked by running the images.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/lexer/LexerTestSupport.h"
#include "tools/tablegen/LexerGen.h"

namespace morvane::tablegen {
namespace {

using lexertest::Failure;
using lexertest::ScannedLexeme;
using lexertest::TableRunner;

// A definition fault throws DefinitionError out of buildLexerImage before any runner exists, and
// gtest reports it as an error in the calling test.
TableRunner runnerFor(std::string_view definition) { return TableRunner(buildLexerImage(definition)); }

// The lexemes of a scan that must end without an error.
std::vector<ScannedLexeme> lexemesOf(const TableRunner& runner, std::string_view text) {
  const auto scan = runner.scan(text);
  // The streamed message is evaluated only when the expectation fails, that is when failure holds
  // a value.
  EXPECT_FALSE(scan.failure) << *scan.failure;
  // The lexemes are returned even after a failure so the caller's comparison still shows what was
  // scanned.
  return scan.lexemes;
}

TEST(LexerGen, LongestMatchWithBacktrackingAndDeclaredTies) {
  const TableRunner runner = runnerFor(
      "list 0\n"
      "-1 EOF <start> ignore\n"
      "1 BLANK [ \\n]+ ignore\n"
      "2 NAME [a-z]+\n"
      "3 IF \"if\" over NAME\n"
      "4 DOT \".\"\n"
      "5 ELLIPSIS \"...\"\n");
  // On "iff" NAME wins by the longer text, and on ".." the automaton reads both dots toward "...",
  // then backs up to the last accepting point after one dot, giving two DOT lexemes.
  EXPECT_EQ(lexemesOf(runner, "if iff x\n.. ..."), (std::vector<ScannedLexeme>{{3, "if", 1, 0},
                                                                               {2, "iff", 1, 3},
                                                                               {2, "x", 1, 7},
                                                                               {4, ".", 2, 1},
                                                                               {4, ".", 2, 2},
                                                                               {5, "...", 2, 4}}));
  // The rule order in the file does not matter, only "over".
  const TableRunner reversed =
      runnerFor("list 0\n-1 EOF <start> ignore\n3 IF \"if\" over NAME\n2 NAME [a-z]+\n");
  EXPECT_EQ(lexemesOf(reversed, "if"), (std::vector<ScannedLexeme>{{3, "if", 1, 0}}));
}

TEST(LexerGen, InvalidTextRunsToTheFailingCharacter) {
  const TableRunner runner =
      runnerFor("list 0\n-1 EOF <start> ignore\n1 PAIR \"ab\"\n2 BLANK \" \" ignore\n");
  const auto scan = runner.scan("ab ac");
  EXPECT_EQ(scan.lexemes, (std::vector<ScannedLexeme>{{1, "ab", 1, 0}}));
  // The failing token starts at the 'a' of "ac", index 3, and the failure quotes that text; the
  // scan offset 5 is the whole length of "ab ac".
  EXPECT_EQ(scan.failure, (Failure{9, "Lexer0105e: Invalid token, Line 1, Offset 3, ac"}));
  EXPECT_EQ(scan.offset, 5);
}

TEST(LexerGen, UndeclaredTieIsReportedWithBothNames) {
  try {
    buildLexerImage("list 0\n1 WORD [a-z]+\n\n2 PAIR \"ab\"|\"cd\"\n");
    FAIL() << "no error";
  } catch (const DefinitionError& e) {
    EXPECT_EQ(e.line(), 4);
    EXPECT_EQ(e.message(),
              "WORD (line 2) and PAIR (line 4) both match \"ab\" as the longest text; "
              "put \"over\" on the one that should win");
  }
  // The same texts in different lists do not tie.
  EXPECT_NO_THROW(buildLexerImage("list 0\n1 WORD [a-z]+\nlist 1\n2 PAIR \"ab\"\n"));
  // "over" is between two rules only: a third rule matching the same text still ties.
  EXPECT_THROW(buildLexerImage("list 0\n1 A [a-z]+\n2 B \"if\" over A\n3 C \"i\"[a-f] over A\n"),
               DefinitionError);
}

struct PatternCase {
  const char* pattern;
  std::string text;
  bool matches;  // the whole text is one token of the pattern
};

TEST(LexerGen, ByteSetsEscapesAndRepeats) {
  // Sets range over all 256 bytes: a negated set still takes NUL and 0xff, and a leading '-' or an
  // escaped ']' is a member, not syntax.
  const PatternCase cases[] = {
      {"[a-c]", "b", true},
      {"[a-c]", "d", false},
      {"[^a-c]", "d", true},
      {"[^a-c]", "b", false},
      {"[^a-c]", "\xff", true},
      {"[^a-c]", std::string(1, '\0'), true},
      {"[^\\n]", "\n", false},
      {"[\\t\\n ]+", "\t\n ", true},
      {"[\\x80-\\xff]+", "\x80\xc3\xff", true},
      {"[\\x80-\\xff]", "\x7f", false},
      {"[-a]", "-", true},
      {"[\\]]", "]", true},
      {"\\x41\\0", std::string("A\0", 2), true},
      {"\"a\\\"b\"", "a\"b", true},
      {"\"\\\\\"", "\\", true},
      {"\\\"\\.", "\".", true},
      {"a{2,3}", "aa", true},
      {"a{2,3}", "aaa", true},
      {"a{2,3}", "a", false},
      {"a{2,3}", "aaaa", false},
      {"a{2}b{1,}", "aabbb", true},
      {"(ab|c)+", "abcab", true},
      {"(ab|c)+", "", false},
      {"x?y*", "", true},
      {"x?y*", "xyy", true},
      {"L?'[^']+'", "L'q'", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on \"" + c.text + "\"");
    // Each case builds its own single-rule image under list 0, with no end rule, so only the walk
    // over the bytes is tested.
    const TableRunner runner = runnerFor(std::string("list 0\n7 T ") + c.pattern + "\n");
    const std::int32_t state = runner.walk(0, c.text);
    // walk gives -1 once a byte has no move; the empty text makes no move and stays in state 0, so
    // "x?y*" matches "" while "(ab|c)+" does not.
    EXPECT_EQ(state >= 0 && (runner.record(0, state).flags & FinalFlagAccept) != 0, c.matches);
  }
}

TEST(LexerGen, NamedPartsAreUsedInLaterPatterns) {
  const TableRunner runner = runnerFor(
      "define digit [0-9]\n"
      "define number {digit}+(\".\"{digit}+)?\n"
      "list 0\n"
      "1 NUMBER {number}(e{number})?\n");
  for (const char* text : {"1", "12.5", "1e2.5"})
    EXPECT_EQ(runner.record(0, runner.walk(0, text)).token, 1) << text;
  // After "1." the pattern needs a digit, so 'e' has no move and the walk breaks off.
  EXPECT_EQ(runner.walk(0, "1.e"), -1);
}

TEST(LexerGen, FlagsPushPopAndIgnore) {
  const TableRunner runner = runnerFor(
      "list 0\n"
      "-1 EOF <start> ignore\n"
      "1 WORD [a-z]+\n"
      "2 OPEN \"(\" ignore push 1\n"
      "3 QUOTE \\\" push 2\n"
      "list 1\n"
      "-1 EOF <start> ignore\n"
      "4 CLOSE \")\" ignore pop\n"
      "5 TEXT [^)] ignore\n"
      "list 2\n"
      "-1 EOF <start> ignore\n"
      "6 BODY [^\"!]+\n"
      "7 END \\\" pop\n"
      "8 JUMP ! pop push 1\n");
  struct RecordCase {
    std::int32_t list;
    const char* text;
    std::int32_t token, listIndex;
    std::uint32_t flags;
  };
  // The flags read as bits: 0x10 on every rule, plus 0x40 for ignore, 0x20 for push and 0x08 for
  // pop, so OPEN is 0x10|0x40|0x20 = 0x70 and JUMP 0x10|0x20|0x08 = 0x38; listIndex is the pushed
  // list, else 0.
  const RecordCase records[] = {
      {0, "ab", 1, 0, 0x10}, {0, "(", 2, 1, 0x70}, {0, "\"", 3, 2, 0x30}, {1, ")", 4, 0, 0x58},
      {1, "x", 5, 0, 0x50},  {2, "q", 6, 0, 0x10}, {2, "\"", 7, 0, 0x18}, {2, "!", 8, 1, 0x38},
  };
  for (const auto& r : records) {
    SCOPED_TRACE(r.text);
    const auto record = runner.record(r.list, runner.walk(r.list, r.text));
    EXPECT_EQ(record.token, r.token);
    EXPECT_EQ(record.listIndex, r.listIndex);
    EXPECT_EQ(record.flags, r.flags);
  }
  for (std::int32_t list = 0; list < 3; ++list) {
    // Symbol -1 from state 0 is the end of input; every list's EOF rule answers with token -1 and
    // flags 0x50, the plain bit plus ignore.
    const auto record = runner.record(list, runner.next(list, 0, -1));
    EXPECT_EQ(record.token, -1);
    EXPECT_EQ(record.flags, 0x50u);
  }
  // JUMP replaces list 2 by list 1, so the ")" that closes list 1 returns to list 0.
  EXPECT_EQ(lexemesOf(runner, "ab(x\ny)cd\"q\"e\"r!s)f"), (std::vector<ScannedLexeme>{{1, "ab", 1, 0},
                                                                                      {1, "cd", 2, 3},
                                                                                      {3, "\"", 2, 5},
                                                                                      {6, "q", 2, 6},
                                                                                      {7, "\"", 2, 7},
                                                                                      {1, "e", 2, 8},
                                                                                      {3, "\"", 2, 9},
                                                                                      {6, "r", 2, 10},
                                                                                      {8, "!", 2, 11},
                                                                                      {1, "f", 2, 14}}));
}

TEST(LexerGen, MinimalStateCounts) {
  struct CountCase {
    const char* rules;
    std::int32_t states;
  };
  const CountCase cases[] = {
      {"1 T (a|b)*abb\n", 4},          // the textbook automaton
      {"1 T ab|cb\n", 3},              // after a and after c the same state
      {"1 A ab\n2 B cb\n", 5},         // ... but not when the records differ
      {"1 T (a|b)*\n", 1},             // state 0 accepts and loops
      {"-1 EOF <start> ignore\n", 2},  // the marker state alone
      {"1 T (a{250}){20}\n", 5001},    // a long chain stays a chain
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rules);
    // (a{250}){20} is 5000 a's in a row, a chain of 5000 states after state 0, so list 0 has 5001
    // in all.
    EXPECT_EQ(runnerFor(std::string("list 0\n") + c.rules).stateCount(0), c.states);
  }
}

std::string readSource(const char* relative) {
  // Opened in binary so line ends reach the generator unchanged; a missing file yields an empty
  // string, which the caller's ASSERT_FALSE turns into a failure.
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LexerGen, SameDefinitionGivesTheSameBytes) {
  const std::string definition = readSource("cgrammar/CTokens.lex");
  ASSERT_FALSE(definition.empty());
  // Two separate builds of one definition must yield identical byte vectors.
  EXPECT_EQ(buildLexerImage(definition), buildLexerImage(definition));
}

}  // namespace
}  // namespace morvane::tablegen
