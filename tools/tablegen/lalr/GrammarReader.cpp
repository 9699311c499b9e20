// Reads the grammar text: "%token", "%nonterminal" and "%expect" lines, then "%%",
// then one named production per line, numbered in the order written. Every fault is
// a DefinitionError that names its line; the numbers of symbols and the names of
// productions are checked here.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "parser/ParseTable.h"
#include "tools/tablegen/DefinitionError.h"
#include "tools/tablegen/lalr/Grammar.h"

namespace morvane::tablegen::lalr {

namespace {

// One piece of a line as splitLine cuts it. A quoted word keeps its quotes in text, so 'int' and
// int are different names. The quoted flag stops it from counting as a directive, colon, label or
// "(empty)".
struct Word {
  std::string text;
  bool quoted = false;
};

// Splits a line into words: a quoted name ('[' or 'int') is one word, a colon
// stands alone, and "//" starts a comment.
std::vector<Word> splitLine(std::string_view line, std::int32_t lineNumber) {
  std::vector<Word> words;
  std::size_t i = 0;
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    const char c = line[i];
    if (isSpace(c)) {
      ++i;
    } else if (line.substr(i, 2) == "//") {
      break;
    } else if (c == '\'') {
      // The quoted word runs to the next quote and keeps both quotes: in "'[' x" the word is '['
      // (three characters). Nothing escapes a quote, so a name cannot contain one.
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) throw DefinitionError(lineNumber, "unterminated quoted name");
      if (close == i + 1) throw DefinitionError(lineNumber, "empty quoted name");
      words.push_back({std::string(line.substr(i, close + 1 - i)), true});
      i = close + 1;
    } else if (c == ':') {
      words.push_back({":", false});
      ++i;
    } else {
      // A plain word stops at a blank, quote, colon or "//": "lhs:" gives lhs and ":", and "ab'c'"
      // gives ab then 'c'. Brackets and parentheses do not separate, so "[name]" and "(empty)"
      // arrive whole.
      std::size_t end = i;
      while (end < line.size() && !isSpace(line[end]) && line[end] != '\'' && line[end] != ':' &&
             line.substr(end, 2) != "//")
        ++end;
      words.push_back({std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return words;
}

// Rule for unquoted symbol names: a letter or underscore, then letters, digits and underscores.
// "2x" and "a-b" fail.
bool isIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// lower_snake_case with an underscore only before a letter, so that no two names
// give the same kUpperCamel constant in the symbols header.
bool isProductionName(std::string_view s) {
  auto lowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  if (s.empty() || s.front() < 'a' || s.front() > 'z') return false;
  // Each underscore must be followed by a lowercase letter: if_else2 passes, while if_2, a__b and
  // a trailing underscore fail. The check above already refuses a leading underscore or digit.
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '_') {
      if (i + 1 >= s.size() || s[i + 1] < 'a' || s[i + 1] > 'z') return false;
    } else if (!lowerOrDigit(s[i])) {
      return false;
    }
  }
  return true;
}

// The whole text must be a base-10 int32. from_chars gives an error, and so nullopt, for an empty
// text, a leading '+' or a value outside int32. Trailing characters such as "12x" fail the end
// check. "-1" is accepted.
std::optional<std::int32_t> toNumber(std::string_view s) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// One %token or %nonterminal in text order. byName_ points at its place in declared_, and index_
// later maps that place to the dense symbol index.
struct Declared {
  std::string name;
  std::int32_t number;
  std::int32_t line;
  bool terminal;
};

// A production as written, with symbol names left unresolved, because dense indexes exist only
// after resolve has sorted every declaration.
struct RawProduction {
  std::string name;
  std::string lhs;
  std::vector<std::string> rhs;
  std::int32_t line;
};

// An %expect line kept by name, because the productions it names come after "%%" and are known
// only at the end.
struct RawExpected {
  std::string symbol;
  std::string reduced;  // production names
  std::string shifted;
  bool keepShift;
  std::int32_t line;
};

// Collects declarations, productions and expectations line by line. resolve then turns names into
// indexes and checks the whole. Its state is filled by a single read, and readGrammar builds a new
// Reader for each text.
class Reader {
 public:
  explicit Reader(const std::vector<DefinedToken>* tokens) : tokens_(tokens) {}

  Grammar read(std::string_view text) {
    std::int32_t lineNumber = 0;
    bool inProductions = false;
    std::size_t start = 0;
    // The "<=" lets a last line without a trailing newline be read. A text ending in "\n" yields
    // one more, empty line, which is skipped.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++lineNumber;
      const auto words = splitLine(text.substr(start, end - start), lineNumber);
      if (!words.empty()) {
        // Once "%%" is seen, every non-empty line is a production, so a %token after it fails as a
        // malformed production. "%%" counts only as the single unquoted word on its line.
        if (inProductions)
          readProduction(words, lineNumber);
        else if (words[0].text == "%%" && !words[0].quoted && words.size() == 1)
          inProductions = true;
        else
          readDeclaration(words, lineNumber);
      }
      start = end + 1;
    }
    // Faults found only at the end carry the last line number.
    if (!inProductions) throw DefinitionError(lineNumber, "missing \"%%\" before the productions");
    if (raw_.empty()) throw DefinitionError(lineNumber, "the grammar has no productions");
    return resolve();
  }

 private:
  // Linear search over the token definition. It is reached only when tokens_ is set.
  const DefinedToken* definedToken(const std::string& name) const {
    for (const DefinedToken& token : *tokens_)
      if (token.name == name) return &token;
    return nullptr;
  }

  // A token's number: from the token definition when there is one, else as written.
  std::optional<std::int32_t> tokenNumber(const Word& name, const Word* number, std::int32_t line) const {
    // A quoted number is treated as unreadable, so "%token X '5'" fails as an invalid number.
    const auto written = number == nullptr || number->quoted ? std::nullopt : toNumber(number->text);
    if (number != nullptr && !written)
      throw DefinitionError(line, "invalid number " + number->text + " for " + name.text);
    // Without a token definition the number is required, so "%token X" alone fails.
    if (tokens_ == nullptr) {
      if (number == nullptr) throw DefinitionError(line, "expected \"%token NAME NUMBER\"");
      return written;
    }
    const DefinedToken* defined = definedToken(name.text);
    if (defined == nullptr)
      throw DefinitionError(line, "token " + name.text + " is not in the token definition");
    // With a definition the written number is optional but must agree: "%token X 7" against a
    // defined 8 fails, naming both lines.
    if (written && *written != defined->number)
      throw DefinitionError(line, "token " + name.text + " is " + number->text + " here but " +
                                      std::to_string(defined->number) + " in the token definition (line " +
                                      std::to_string(defined->line) + ")");
    return defined->number;
  }

  void declare(const Word& name, const Word* number, bool terminal, std::int32_t line) {
    // Quoted names skip the identifier check and may hold any character but a quote. The next
    // check lets them name only terminals.
    if (!name.quoted && !isIdentifier(name.text))
      throw DefinitionError(line, "invalid symbol name " + name.text);
    if (!terminal && name.quoted)
      throw DefinitionError(line, "a nonterminal name cannot be quoted: " + name.text);
    if (!terminal && number == nullptr) throw DefinitionError(line, "expected \"%nonterminal NAME NUMBER\"");
    const auto value =
        terminal ? tokenNumber(name, number, line) : (number->quoted ? std::nullopt : toNumber(number->text));
    if (!value) throw DefinitionError(line, "invalid number " + number->text + " for " + name.text);
    const std::string numberText = std::to_string(*value);
    // A terminal takes kEofToken or a number from 0 to kFirstNonterminal - 1.
    if (terminal && !(*value == kEofToken || (*value >= 0 && *value < kFirstNonterminal)))
      throw DefinitionError(line, "token number " + numberText + " of " + name.text +
                                      " is outside -1 and 0 to " + std::to_string(kFirstNonterminal - 1));
    // A nonterminal takes 0 (the goal) or a number above kFirstNonterminal; kFirstNonterminal
    // itself is refused. resolve later demands that the rest run from kFirstNonterminal + 1
    // without gaps.
    if (!terminal && *value != 0 && *value <= kFirstNonterminal)
      throw DefinitionError(line, "nonterminal number " + numberText + " of " + name.text +
                                      " must be 0 or above " + std::to_string(kFirstNonterminal));
    // Terminals and nonterminals share one name space, so no name can be both.
    if (const auto it = byName_.find(name.text); it != byName_.end())
      throw DefinitionError(line, name.text + " is declared twice (first on line " +
                                      std::to_string(declared_[it->second].line) + ")");
    // Numbers need only be unique within a kind, so token 0 and the goal nonterminal 0 can
    // coexist.
    for (const Declared& d : declared_)
      if (d.terminal == terminal && d.number == *value)
        throw DefinitionError(line, "number " + numberText + " of " + name.text + " is already used by " +
                                        d.name + " (line " + std::to_string(d.line) + ")");
    byName_[name.text] = declared_.size();
    declared_.push_back({name.text, *value, line, terminal});
  }

  void readDeclaration(const std::vector<Word>& words, std::int32_t line) {
    // A quoted first word yields an empty directive and ends in "unknown declaration".
    const std::string& directive = words[0].quoted ? std::string() : words[0].text;
    if (directive == "%token" || directive == "%nonterminal") {
      const bool terminal = directive == "%token";
      // %token accepts two or three words, since its number is optional. %nonterminal needs
      // exactly three.
      if (words.size() != 3 && !(terminal && words.size() == 2))
        throw DefinitionError(
            line, terminal ? "expected \"%token NAME [NUMBER]\"" : "expected \"%nonterminal NAME NUMBER\"");
      declare(words[1], words.size() == 3 ? &words[2] : nullptr, terminal, line);
    } else if (directive == "%expect") {
      if (words.size() != 5)
        throw DefinitionError(line, "expected \"%expect SYMBOL REDUCED SHIFTED shift|reduce\"");
      // Only the production names' spelling is checked here. The symbol, and whether the named
      // productions exist, are checked in resolve once every production is read.
      for (const Word& name : {words[2], words[3]})
        if (name.quoted || !isProductionName(name.text))
          throw DefinitionError(line, "%expect needs two production names, not " + name.text);
      // A quoted 'shift' keeps its quotes in text and so fails here.
      if (words[4].text != "shift" && words[4].text != "reduce")
        throw DefinitionError(line, "%expect keeps either shift or reduce, not " + words[4].text);
      expected_.push_back({words[1].text, words[2].text, words[3].text, words[4].text == "shift", line});
    } else {
      throw DefinitionError(line, "unknown declaration " + words[0].text);
    }
  }

  // "[name] lhs: symbols" or "[name] lhs: (empty)"; the production's number is its
  // place in the text.
  void readProduction(const std::vector<Word>& words, std::int32_t line) {
    const std::string& label = words[0].quoted ? std::string() : words[0].text;
    // The label is one word because splitLine does not split at brackets: "[a] b: c" gives [a], b,
    // ":", c.
    if (label.size() < 2 || label.front() != '[' || label.back() != ']' || words.size() < 3 ||
        words[2].text != ":" || words[2].quoted)
      throw DefinitionError(line, "expected \"[name] lhs: symbols\" or \"[name] lhs: (empty)\"");
    std::string name = label.substr(1, label.size() - 2);
    if (!isProductionName(name))
      throw DefinitionError(line, "invalid production name [" + name +
                                      "]: write it in lower_snake_case (a-z and 0-9, an underscore only "
                                      "before a letter)");
    if (const auto it = productionByName_.find(name); it != productionByName_.end())
      throw DefinitionError(line, "production name " + name + " is used twice (first on line " +
                                      std::to_string(raw_[it->second].line) + ")");
    // A quoted left side can only be a terminal. An unquoted one that names a token is caught in
    // resolve.
    if (words[1].quoted) throw DefinitionError(line, "the left side " + words[1].text + " is a terminal");
    RawProduction p{name, words[1].text, {}, line};
    for (std::size_t i = 3; i < words.size(); ++i) {
      if (words[i].text == ":" && !words[i].quoted) throw DefinitionError(line, "a second colon");
      // "(empty)" is accepted only as the sole word after the colon (four words in all). The loop
      // then stops, leaving rhs empty.
      if (words[i].text == "(empty)" && !words[i].quoted) {
        if (words.size() != 4) throw DefinitionError(line, "(empty) must stand alone on the right side");
        break;
      }
      p.rhs.push_back(words[i].text);
    }
    // Nothing after the colon is refused, so an empty right side is always spelled (empty).
    if (p.rhs.empty() && words.size() == 3)
      throw DefinitionError(line, "an empty right side is written (empty)");
    // The raw_ index equals the final production number, because resolve builds productions in
    // raw_ order.
    productionByName_[name] = raw_.size();
    raw_.push_back(std::move(p));
  }

  // The returned raw_ index is the production's number, because resolve numbers productions in the
  // same order.
  std::int32_t productionNamed(const std::string& name, std::int32_t line) const {
    const auto it = productionByName_.find(name);
    if (it == productionByName_.end()) throw DefinitionError(line, "%expect names no production " + name);
    return static_cast<std::int32_t>(it->second);
  }

  // Usable only after resolve has filled index_. The name goes to its declaration, and that
  // declaration goes to its dense index.
  SymbolIndex lookup(const std::string& name, std::int32_t line) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) throw DefinitionError(line, "unknown symbol " + name);
    return index_[it->second];
  }

  Grammar resolve() {
    Grammar g;
    // Dense indexes: terminals by token number, then nonterminals by number.
    std::vector<std::size_t> order(declared_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Terminals sort before nonterminals, each kind by ascending number. Numbers are unique within
    // a kind, so no two declarations compare equal.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (declared_[a].terminal != declared_[b].terminal) return declared_[a].terminal;
      return declared_[a].number < declared_[b].number;
    });
    index_.assign(declared_.size(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Declared& d = declared_[order[i]];
      index_[order[i]] = static_cast<SymbolIndex>(i);
      bool lexed = true;
      // With a token definition, a terminal counts as lexed only if it is end of input or its
      // defined token has a rule. definedToken finds the name here, because tokenNumber already
      // required every %token to be defined.
      if (d.terminal && tokens_ != nullptr) lexed = d.number == kEofToken || definedToken(d.name)->hasRule;
      g.symbols.push_back({d.name, d.number, d.line, lexed});
      if (d.terminal) ++g.terminalCount;
    }
    // Terminals are sorted ascending, and end of input (-1) is the lowest number a token may take.
    // If it is declared, it sits at index 0.
    if (g.terminalCount == 0 || g.symbols[0].number != kEofToken)
      throw DefinitionError(0, "the end-of-input terminal (token -1) is not declared");
    g.eof = 0;
    // The first nonterminal must be the goal numbered 0. This also refuses a grammar with no
    // nonterminal at all. raw_ is non-empty here because read checked it.
    if (g.terminalCount == g.symbolCount() || g.symbols[g.terminalCount].number != 0)
      throw DefinitionError(raw_[0].line, "no nonterminal is numbered 0 (the left side of production 0)");
    // The other nonterminals run from kFirstNonterminal + 1 without gaps.
    for (SymbolIndex s = g.terminalCount + 1; s < g.symbolCount(); ++s) {
      // Each nonterminal past the goal must carry kFirstNonterminal plus its distance from the
      // goal. With three nonterminals the numbers are 0, kFirstNonterminal + 1 and
      // kFirstNonterminal + 2.
      const std::int32_t wanted = kFirstNonterminal + (s - g.terminalCount);
      if (g.symbols[s].number != wanted)
        throw DefinitionError(g.symbols[s].line, "nonterminal number " + std::to_string(g.symbols[s].number) +
                                                     " of " + g.symbols[s].name + " leaves a gap: " +
                                                     std::to_string(wanted) + " is not declared");
    }

    for (const RawProduction& raw : raw_) {
      Production p{
          static_cast<std::int32_t>(g.productions.size()), raw.name, lookup(raw.lhs, raw.line), {}, raw.line};
      // Catches an unquoted left side that was declared by %token.
      if (g.isTerminal(p.lhs)) throw DefinitionError(raw.line, "the left side " + raw.lhs + " is a terminal");
      for (const std::string& name : raw.rhs) p.rhs.push_back(lookup(name, raw.line));
      g.productions.push_back(std::move(p));
    }
    checkStartProduction(g);
    checkProductions(g);
    if (tokens_ != nullptr) checkDeliveredTokens();
    // %expect lines are resolved last, because they name productions written after "%%".
    for (const RawExpected& e : expected_) {
      const SymbolIndex symbol = lookup(e.symbol, e.line);
      if (!g.isTerminal(symbol)) throw DefinitionError(e.line, "%expect needs a terminal, not " + e.symbol);
      const std::int32_t reduced = productionNamed(e.reduced, e.line);
      const std::int32_t shifted = productionNamed(e.shifted, e.line);
      const auto& rhs = g.productions[shifted].rhs;
      // The shifted production need only contain the symbol somewhere on its right side. Whether
      // it really shifts the symbol in a conflicting state is checked when the table is built.
      if (std::find(rhs.begin(), rhs.end(), symbol) == rhs.end())
        throw DefinitionError(e.line, "production " + e.shifted + " never shifts " + e.symbol);
      g.expected.push_back({symbol, reduced, shifted, e.keepShift, e.line});
    }
    return g;
  }

  // Production 0 is "goal: ... EOF": the goal and EOF appear nowhere else.
  static void checkStartProduction(const Grammar& g) {
    const Production& start = g.productions[0];
    if (start.lhs != g.goal())
      throw DefinitionError(start.line, "the left side of production 0 must be the nonterminal numbered 0");
    // For "goal: unit EOF" the last right-side symbol must be eof. An empty right side fails too.
    if (start.rhs.empty() || start.rhs.back() != g.eof)
      throw DefinitionError(start.line, "production 0 must end with " + g.symbols[g.eof].name);
    for (const Production& p : g.productions) {
      if (p.number != 0 && p.lhs == g.goal())
        throw DefinitionError(p.line,
                              g.symbols[g.goal()].name + " may only be the left side of production 0");
      for (std::size_t i = 0; i < p.rhs.size(); ++i) {
        if (p.rhs[i] == g.goal())
          throw DefinitionError(p.line, g.symbols[g.goal()].name + " cannot appear on a right side");
        // eof may only be the last symbol of production 0, so it cannot appear twice even there.
        if (p.rhs[i] == g.eof && (p.number != 0 || i + 1 != p.rhs.size()))
          throw DefinitionError(p.line, g.symbols[g.eof].name + " may only end production 0");
      }
    }
  }

  // A token the lexer delivers but the grammar does not know would be a syntax
  // error wherever it stands.
  void checkDeliveredTokens() const {
    for (const DefinedToken& token : *tokens_)
      if (token.delivered && byName_.count(token.name) == 0)
        throw DefinitionError(0, "the lexer delivers token " + token.name + " (" +
                                     std::to_string(token.number) + ", line " + std::to_string(token.line) +
                                     " of the token definition) but the grammar does not declare it");
  }

  // Every nonterminal has a production, and no production is written twice.
  static void checkProductions(const Grammar& g) {
    std::vector<bool> hasProduction(g.symbols.size(), false);
    // Keyed on left and right side together, ignoring names, so "[a] x: y" and "[b] x: y" clash.
    // The stored pointers stay valid because g.productions does not change during the loop.
    std::map<std::pair<SymbolIndex, std::vector<SymbolIndex>>, const Production*> seen;
    for (const Production& p : g.productions) {
      hasProduction[p.lhs] = true;
      const auto [it, inserted] = seen.emplace(std::make_pair(p.lhs, p.rhs), &p);
      if (!inserted)
        throw DefinitionError(p.line, "production " + p.name + " repeats production " + it->second->name +
                                          " (line " + std::to_string(it->second->line) + ")");
    }
    // Starts at the goal, so the goal is covered too.
    for (SymbolIndex s = g.terminalCount; s < g.symbolCount(); ++s)
      if (!hasProduction[s])
        throw DefinitionError(g.symbols[s].line, "nonterminal " + g.symbols[s].name + " has no production");
  }

  const std::vector<DefinedToken>* tokens_;
  std::vector<Declared> declared_;
  // Maps a name, quotes included for quoted names, to its index in declared_, for terminals and
  // nonterminals alike.
  std::map<std::string, std::size_t> byName_;
  std::vector<SymbolIndex> index_;  // declaration -> dense symbol index
  std::vector<RawProduction> raw_;
  std::map<std::string, std::size_t> productionByName_;  // name -> index in raw_
  std::vector<RawExpected> expected_;
};

}  // namespace

// Uses the declared spelling of each symbol, e.g. "expr: expr '+' term" or "list: (empty)".
std::string Grammar::ruleText(std::int32_t production) const {
  const Production& p = productions[production];
  std::string text = symbols[p.lhs].name + ":";
  if (p.rhs.empty()) return text + " (empty)";
  for (SymbolIndex s : p.rhs) text += " " + symbols[s].name;
  return text;
}

Grammar readGrammar(std::string_view text, const std::vector<DefinedToken>* tokens) {
  return Reader(tokens).read(text);
}

}  // namespace morvane::tablegen::lalr
