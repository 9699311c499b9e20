// Faults in a grammar text: each is a DefinitionError naming its line.
#include <gtest/gtest.h>

#include <string>

#include "tools/tablegen/LalrGen.h"

namespace morvane {
namespace {

// Lines 1 to 6; productions start on line 7.
constexpr std::string_view kDeclarations =
    "%token EOF -1\n%token a 1\n%token 'b' 2\n%nonterminal goal 0\n%nonterminal S 16385\n%%\n";

// One faulty grammar text and what its DefinitionError must report. The title only labels failure
// messages; the line is compared exactly, while the message only has to contain the given text.
struct Case {
  const char* title;
  std::string text;
  // 0 where the fault belongs to no single line of the text, as for a missing end-of-input token
  // or a token the lexer delivers that the grammar lacks.
  std::int32_t line;
  const char* message;  // a part of the message
};

std::string withDeclarations(const char* productions) { return std::string(kDeclarations) + productions; }

// One more declaration on line 6, before "%%".
std::string withExtra(const char* declaration, const char* productions) {
  std::string text(kDeclarations);
  return text.insert(text.find("%%"), declaration) + productions;
}

TEST(LalrDefinitionError, FaultsNameTheirLine) {
  // Cases built without kDeclarations count their lines from the start of their own short text.
  // Several of them stop at a declaration fault before any "%%" or production is reached.
  const Case cases[] = {
      {"no name", withDeclarations("[start] goal: S EOF\nS: a\n"), 8, "expected \"[name] lhs: symbols\""},
      {"number for a name", withDeclarations("0 goal: S EOF\n"), 7, "expected \"[name] lhs: symbols\""},
      {"empty name", withDeclarations("[] goal: S EOF\n"), 7, "invalid production name []"},
      {"upper-case name", withDeclarations("[Start] goal: S EOF\n"), 7, "invalid production name [Start]"},
      {"digit after an underscore", withDeclarations("[s_1] goal: S EOF\n"), 7,
       "invalid production name [s_1]"},
      {"double underscore", withDeclarations("[a__b] goal: S EOF\n"), 7, "invalid production name [a__b]"},
      {"name used twice", withDeclarations("[start] goal: S EOF\n[s] S: a\n[s] S: 'b'\n"), 9,
       "production name s is used twice (first on line 8)"},
      {"unknown", withDeclarations("[start] goal: S EOF\n[s] S: a c\n"), 8, "unknown symbol c"},
      {"unknown quoted", withDeclarations("[start] goal: S EOF\n[s] S: 'a'\n"), 8, "unknown symbol 'a'"},
      {"unknown lhs", withDeclarations("[start] goal: S EOF\n[t] T: a\n"), 8, "unknown symbol T"},
      {"repeated", withDeclarations("[start] goal: S EOF\n[s] S: a\n[again] S: a\n"), 9,
       "production again repeats production s (line 8)"},
      {"terminal lhs", withDeclarations("[start] goal: S EOF\n[s] S: a\n[a] a: 'b'\n"), 9,
       "the left side a is a terminal"},
      {"no colon", withDeclarations("[start] goal: S EOF\n[s] S a\n"), 8, "expected \"[name] lhs: symbols\""},
      {"bare empty", withDeclarations("[start] goal: S EOF\n[s] S:\n"), 8,
       "an empty right side is written (empty)"},
      {"empty with symbols", withDeclarations("[start] goal: S EOF\n[s] S: a (empty)\n"), 8,
       "(empty) must stand alone"},
      {"start not ending in EOF", withDeclarations("[start] goal: S\n[s] S: a\n"), 7,
       "production 0 must end with EOF"},
      {"EOF elsewhere", withDeclarations("[start] goal: S EOF\n[s] S: a EOF\n"), 8,
       "EOF may only end production 0"},
      {"goal on a right side", withDeclarations("[start] goal: S EOF\n[s] S: goal\n"), 8,
       "goal cannot appear on a right side"},
      {"no production", withExtra("%nonterminal T 16386\n", "[start] goal: S EOF\n[s] S: a\n"), 6,
       "nonterminal T has no production"},
      {"declared twice", "%token EOF -1\n%token a 1\n%token a 2\n", 3,
       "a is declared twice (first on line 2)"},
      {"number used twice", "%token EOF -1\n%token a 1\n%token b 1\n", 3,
       "number 1 of b is already used by a (line 2)"},
      {"terminal number range", "%token EOF -1\n%token a 16384\n", 2, "outside -1 and 0 to 16383"},
      {"error token", "%token error -2\n", 1, "outside -1"},
      {"nonterminal 16384", "%nonterminal X 16384\n", 1, "must be 0 or above 16384"},
      {"nonterminal gap",
       "%token EOF -1\n%token a 1\n%nonterminal goal 0\n%nonterminal S 16386\n%%\n[start] goal: S EOF\n[s] "
       "S: a\n",
       4, "nonterminal number 16386 of S leaves a gap: 16385 is not declared"},
      {"quoted nonterminal", "%nonterminal 'x' 16385\n", 1, "a nonterminal name cannot be quoted"},
      {"bad name", "%token a-b 1\n", 1, "invalid symbol name a-b"},
      {"bad number", "%token a 1x\n", 1, "invalid number 1x for a"},
      {"unterminated quote", "%token 'a 1\n", 1, "unterminated quoted name"},
      {"unknown directive", "%left a\n", 1, "unknown declaration %left"},
      {"expect shape", "%expect else s t\n", 1, "expected \"%expect SYMBOL REDUCED SHIFTED shift|reduce\""},
      {"expect keeps", "%expect else s t both\n", 1, "keeps either shift or reduce"},
      {"expect by number", "%expect else 1 2 shift\n", 1, "%expect needs two production names, not 1"},
      {"expect unknown production", withExtra("%expect a s seven shift\n", "[start] goal: S EOF\n[s] S: a\n"),
       6, "%expect names no production seven"},
      {"expect production without the symbol",
       withExtra("%expect 'b' s s shift\n", "[start] goal: S EOF\n[s] S: a\n"), 6,
       "production s never shifts 'b'"},
      {"no %%", "%token EOF -1\n", 2, "missing \"%%\""},
      {"no productions", std::string(kDeclarations), 7, "the grammar has no productions"},
      {"no EOF", "%token a 1\n%nonterminal goal 0\n%%\n[start] goal: a\n", 0,
       "the end-of-input terminal (token -1) is not declared"},
  };
  // Each case must throw DefinitionError. ADD_FAILURE does not stop the loop, so one case that
  // builds still lets the rest run. Any other exception type leaves the test.
  for (const Case& c : cases) {
    try {
      tablegen::buildParserTables(c.text);
      ADD_FAILURE() << c.title << ": no error";
    } catch (const tablegen::DefinitionError& e) {
      EXPECT_EQ(e.line(), c.line) << c.title << ": " << e.what();
      EXPECT_NE(e.message().find(c.message), std::string::npos) << c.title << ": " << e.message();
    }
  }
}

// With the token definition, the grammar's tokens take its numbers, and the two
// texts must agree on every token.
TEST(LalrDefinitionError, GrammarAndTokenDefinitionMustAgree) {
  const std::string tokens =
      "declare 3 T\nlist 0\n-1 EOF <start> ignore\n1 a \"a\"\n2 'b' \"b\"\n9 SPACE \" \" ignore\n";
  const std::string productions =
      "%nonterminal goal 0\n%nonterminal S 16385\n%%\n[start] goal: S EOF\n[s] S: a\n";
  // EOF and a carry no number and take theirs from the token definition. 'b' gives 2, which agrees
  // with it.
  const auto tables =
      tablegen::buildParserTables("%token EOF\n%token a\n%token 'b' 2\n" + productions, tokens);
  // a, declared without a number, got 1 from the token definition.
  EXPECT_NE(tables.symbolsHeader.find("kA = 1;"), std::string::npos) << tables.symbolsHeader;

  const Case cases[] = {
      {"number differs", "%token EOF\n%token a 5\n%token 'b'\n" + productions, 2,
       "token a is 5 here but 1 in the token definition (line 4)"},
      {"not a token", "%token EOF\n%token a\n%token 'b'\n%token c\n" + productions, 4,
       "token c is not in the token definition"},
      {"delivered but not declared", "%token EOF\n%token a\n" + productions, 0,
       "the lexer delivers token 'b' (2, line 5 of the token definition) but the grammar does not declare "
       "it"},
      {"no number without a definition", "%token EOF\n", 1, "expected \"%token NAME NUMBER\""},
  };
  for (const Case& c : cases) {
    try {
      // Only the case whose title starts with "no number" is built without a token definition, so
      // renaming that title changes which text it is checked against.
      tablegen::buildParserTables(c.text, std::string_view(c.title).starts_with("no number") ? "" : tokens);
      ADD_FAILURE() << c.title << ": no error";
    } catch (const tablegen::DefinitionError& e) {
      EXPECT_EQ(e.line(), c.line) << c.title << ": " << e.what();
      EXPECT_NE(e.message().find(c.message), std::string::npos) << c.title << ": " << e.message();
    }
  }
}

TEST(LalrDefinitionError, CommentsAndBlankLinesKeepLineNumbers) {
  const std::string text =
      "// a comment\n\n%token EOF -1   // end of input\n%token a 1\n%nonterminal goal 0\n"
      "%nonterminal S 16385\n%%\n// productions\n[start] goal: S EOF\n\n[s] S: a b\n";
  try {
    tablegen::buildParserTables(text);
    FAIL() << "no error";
  } catch (const tablegen::DefinitionError& e) {
    EXPECT_EQ(e.line(), 11);
    // what() puts "line N: " in front of the message that message() returns.
    EXPECT_STREQ(e.what(), "line 11: unknown symbol b");
  }
}

}  // namespace
}  // namespace morvane
