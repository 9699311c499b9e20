// The pattern parser: recursive descent over choice | sequence | repeat | atom.
// Every fault is a DefinitionError with the line and the column, so a bad definition
// never gets past this point as a half-understood pattern.
#include "tools/tablegen/lexer/LexPattern.h"

#include <algorithm>
#include <cstdio>

#include "tools/tablegen/DefinitionError.h"

namespace morvane::tablegen {
namespace {

// Counts the '(' levels passed down through choice; kMaxDepth below bounds the finished tree,
// including trees copied in by {name}.
constexpr int kMaxNesting = 64;  // parentheses inside one another
constexpr int kMaxRepeatCount = 255;
// Bounds on a pattern tree (named parts are copied in): the automaton builder and
// the tree itself recurse over it.
constexpr int kMaxDepth = 100;
constexpr std::size_t kMaxSize = 100000;

// Only bytes 0x20..0x7E may stand for themselves in a pattern; any other byte has to be written as
// an escape.
bool isPrintable(char c) { return c >= 0x20 && c < 0x7f; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

// Answers -1 for a byte that is not a hex digit, which escape reads as a missing digit.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A Bytes leaf matching exactly one byte.
PatternNode single(int byte) {
  PatternNode node;
  node.kind = PatternNode::Kind::Bytes;
  node.bytes.set(static_cast<std::size_t>(byte));
  return node;
}

class PatternParser {
 public:
  PatternParser(std::string_view text, std::size_t pos, std::int32_t line,
                const PatternDefinitions& definitions)
      : text_(text), pos_(pos), line_(line), definitions_(definitions) {}

  // The pattern must end at a blank or at the end of the text. sawStartMarker_ is set wherever
  // atom meets <start>, so a marker anywhere but as the whole pattern is caught here.
  PatternNode parse() {
    if (atEnd()) fail("a pattern is missing");
    PatternNode pattern = choice(0);
    if (!atEnd()) {
      if (peek() == ')') fail("')' without a matching '('");
      fail("unexpected " + describeByte(static_cast<unsigned char>(peek())));
    }
    if (sawStartMarker_ && !isStartMarker(pattern)) fail("<start> must be the whole pattern");
    return pattern;
  }

  std::size_t position() const { return pos_; }

 private:
  // A blank ends the pattern, so unquoted blanks cannot appear in it; pos_ is left on the blank
  // for the caller.
  bool atEnd() const { return pos_ >= text_.size() || isBlank(text_[pos_]); }
  char peek() const { return text_[pos_]; }

  // Sets the size and depth of a node whose children are complete, within bounds.
  PatternNode finish(PatternNode node) const {
    // size counts the nodes of the subtree and depth its levels. For example, two children of size
    // 1 and depth 1 give size 3 and depth 2.
    node.size = 1;
    node.depth = 1;
    for (const auto& child : node.children) {
      node.size += child.size;
      node.depth = std::max(node.depth, child.depth + 1);
    }
    if (node.depth > kMaxDepth) fail("pattern nested too deeply");
    if (node.size > kMaxSize) fail("pattern too large");
    return node;
  }

  [[noreturn]] void fail(const std::string& message) const {
    // The column is 1-based and points at pos_, where the parser stopped.
    throw DefinitionError(line_, message + " (column " + std::to_string(pos_ + 1) + ")");
  }

  PatternNode choice(int depth) {
    if (depth > kMaxNesting) fail("patterns nested too deeply");
    PatternNode first = sequence(depth);
    // A lone alternative is returned as it is, without a Choice node around it.
    if (atEnd() || peek() != '|') return first;
    PatternNode node;
    node.kind = PatternNode::Kind::Choice;
    node.children.push_back(std::move(first));
    // The running total is checked after each alternative, so an oversized choice fails before all
    // of it is parsed.
    std::size_t total = node.children.front().size;
    while (!atEnd() && peek() == '|') {
      ++pos_;
      node.children.push_back(sequence(depth));
      total += node.children.back().size;
      if (total > kMaxSize) fail("pattern too large");
    }
    return finish(std::move(node));
  }

  PatternNode sequence(int depth) {
    PatternNode node;
    node.kind = PatternNode::Kind::Sequence;
    std::size_t total = 0;
    // '|' and ')' are left unread for choice and atom to handle.
    while (!atEnd() && peek() != '|' && peek() != ')') {
      node.children.push_back(repeat(depth));
      total += node.children.back().size;
      if (total > kMaxSize) fail("pattern too large");
    }
    // The message depends on what stopped the empty sequence: a stray ')' at the top level, a
    // blank inside parentheses, or otherwise an empty alternative such as "a|" or "()".
    if (node.children.empty()) {
      if (!atEnd() && peek() == ')' && depth == 0) fail("')' without a matching '('");
      if (pos_ < text_.size() && isBlank(text_[pos_]) && depth > 0)
        fail("a blank ends the pattern inside '(' (write \" \" or \\x20 for a blank)");
      fail("empty alternative (use ? for an optional part)");
    }
    if (node.children.size() == 1) return std::move(node.children.front());
    return finish(std::move(node));
  }

  PatternNode repeat(int depth) {
    PatternNode node = atom(depth);
    // Postfix operators stack, each wrapping the node so far; for example, a+? becomes
    // Repeat(0..1) of Repeat(1..unbounded) of a. A maxCount of -1 means no upper bound.
    while (!atEnd()) {
      int minCount = 0;
      int maxCount = -1;
      const char c = peek();
      if (c == '*') {
        ++pos_;
      } else if (c == '+') {
        ++pos_;
        minCount = 1;
      } else if (c == '?') {
        ++pos_;
        maxCount = 1;
      } else if (c == '{' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1])) {
        ++pos_;
        minCount = count();
        maxCount = minCount;
        if (!atEnd() && peek() == ',') {
          ++pos_;
          maxCount = (!atEnd() && isDigit(peek())) ? count() : -1;
        }
        if (atEnd() || peek() != '}') fail("'}' expected after the repeat count");
        ++pos_;
        if (maxCount != -1 && maxCount < minCount) fail("repeat bounds in the wrong order");
        // Rejects {0} and {0,0}; {0,n} with n above 0 is allowed.
        if (maxCount == 0) fail("a repeat of at most 0 matches nothing");
      } else {
        break;
      }
      if (node.kind == PatternNode::Kind::StartMarker) fail("<start> cannot be repeated");
      PatternNode repeated;
      repeated.kind = PatternNode::Kind::Repeat;
      repeated.minCount = minCount;
      repeated.maxCount = maxCount;
      repeated.children.push_back(std::move(node));
      node = finish(std::move(repeated));
    }
    return node;
  }

  int count() {
    int value = 0;
    while (!atEnd() && isDigit(peek())) {
      value = value * 10 + (peek() - '0');
      // Checked digit by digit, so "256" fails at its '6', with the column pointing at that digit.
      if (value > kMaxRepeatCount) fail("repeat count above " + std::to_string(kMaxRepeatCount));
      ++pos_;
    }
    return value;
  }

  PatternNode atom(int depth) {
    // Callers call atom only when not atEnd, so peek reads a byte of the pattern.
    const char c = peek();
    switch (c) {
      case '(': {
        ++pos_;
        // The inner choice is parsed one level deeper; the parentheses leave no node of their own.
        PatternNode inner = choice(depth + 1);
        if (atEnd() || peek() != ')') {
          if (pos_ < text_.size() && isBlank(text_[pos_]))
            fail("')' expected; a blank ends the pattern (write \" \" or \\x20 for a blank)");
          fail("')' expected");
        }
        ++pos_;
        return inner;
      }
      case '[':
        return byteClass();
      case '"':
        return quoted();
      case '{':
        return reference();
      case '\\':
        ++pos_;
        return single(escape());
      case '<':
        // Only the exact text "<start>" is the start marker; any other '<' is rejected below.
        if (text_.substr(pos_, 7) == "<start>") {
          pos_ += 7;
          sawStartMarker_ = true;
          PatternNode node;
          node.kind = PatternNode::Kind::StartMarker;
          return node;
        }
        fail("'<' is reserved (write \"<\" for the character, <start> for the start marker)");
      case '*':
      case '+':
      case '?':
        fail(std::string("nothing to repeat before '") + c + "'");
      case '.':
      case '^':
      case '$':
      case '/':
      case '#':
      case '>':
      case ']':
      case '}':
        fail(std::string("'") + c + "' is reserved: write \"" + c +
             "\" for the character, and [^...] for any byte except some");
      default:
        break;
    }
    // Any other byte stands for itself if it is printable.
    if (!isPrintable(c)) fail("write byte " + describeByte(static_cast<unsigned char>(c)) + " as an escape");
    ++pos_;
    return single(static_cast<unsigned char>(c));
  }

  // After a backslash: the byte it stands for.
  int escape() {
    if (pos_ >= text_.size()) fail("a backslash ends the pattern");
    const char c = text_[pos_++];
    switch (c) {
      case 't':
        return '\t';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 'f':
        return '\f';
      case 'v':
        return '\v';
      case 'a':
        return '\a';
      case 'b':
        return '\b';
      case '0':
        return 0;
      case 'x': {
        // \x takes exactly two hex digits, either case: \x41 gives 4 * 16 + 1 = 65.
        const int high = pos_ < text_.size() ? hexValue(text_[pos_]) : -1;
        const int low = pos_ + 1 < text_.size() ? hexValue(text_[pos_ + 1]) : -1;
        if (high < 0 || low < 0) fail("\\x needs two hex digits");
        pos_ += 2;
        return high * 16 + low;
      }
      default:
        break;
    }
    // Any printable byte other than a letter, digit or '_' escapes to itself, as in \. or \";
    // other letters, such as \d, are rejected. pos_ is stepped back so the column points at the
    // escaped byte.
    if (isPrintable(c) && !isNameChar(c)) return static_cast<unsigned char>(c);
    --pos_;
    fail(std::string("unknown escape \\") +
         (isPrintable(c) ? std::string(1, c) : describeByte(static_cast<unsigned char>(c))));
  }

  // One member of a [...] set: a printable character or an escape.
  int classMember() {
    if (pos_ >= text_.size()) fail("']' expected");
    const char c = text_[pos_];
    if (c == '\\') {
      ++pos_;
      return escape();
    }
    if (!isPrintable(c)) fail("write byte " + describeByte(static_cast<unsigned char>(c)) + " as an escape");
    ++pos_;
    return static_cast<unsigned char>(c);
  }

  PatternNode byteClass() {
    ++pos_;  // [
    bool complement = false;
    // '^' complements the set only when it directly follows '['.
    if (pos_ < text_.size() && text_[pos_] == '^') {
      complement = true;
      ++pos_;
    }
    PatternNode node;
    node.kind = PatternNode::Kind::Bytes;
    bool empty = true;
    while (true) {
      if (pos_ >= text_.size()) fail("']' expected");
      if (text_[pos_] == ']') break;
      const int low = classMember();
      int high = low;
      // '-' forms a range only when something other than ']' follows it, so [a-] holds 'a' and
      // '-'. [a-c] sets bytes 97..99, and [c-a] fails.
      if (pos_ + 1 < text_.size() && text_[pos_] == '-' && text_[pos_ + 1] != ']') {
        ++pos_;
        high = classMember();
        if (high < low) fail("range " + describeByte(low) + "-" + describeByte(high) + " runs backwards");
      }
      for (int b = low; b <= high; ++b) node.bytes.set(static_cast<std::size_t>(b));
      empty = false;
    }
    // "[]" is rejected here; a complement that leaves nothing, such as [^\x00-\xFF], is rejected
    // after the flip.
    if (empty) fail("empty set []");
    ++pos_;  // ]
    if (complement) node.bytes.flip();
    if (node.bytes.none()) fail("the set matches no byte");
    return node;
  }

  // Quoted text is read directly, not through atEnd, so blanks inside quotes belong to the
  // literal. Each byte becomes its own leaf in a Sequence.
  PatternNode quoted() {
    ++pos_;  // "
    PatternNode node;
    node.kind = PatternNode::Kind::Sequence;
    while (true) {
      if (pos_ >= text_.size()) fail("closing '\"' expected");
      const char c = text_[pos_];
      if (c == '"') break;
      if (c == '\\') {
        ++pos_;
        node.children.push_back(single(escape()));
        continue;
      }
      if (!isPrintable(c))
        fail("write byte " + describeByte(static_cast<unsigned char>(c)) + " as an escape");
      node.children.push_back(single(static_cast<unsigned char>(c)));
      ++pos_;
    }
    ++pos_;  // "
    if (node.children.empty()) fail("empty literal \"\"");
    // A one-byte literal is returned as its leaf alone.
    if (node.children.size() == 1) return std::move(node.children.front());
    return finish(std::move(node));
  }

  PatternNode reference() {
    ++pos_;  // {
    const std::size_t nameStart = pos_;
    while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
    const std::string_view name = text_.substr(nameStart, pos_ - nameStart);
    // A name starts with a letter or '_'; {3} in atom position, with nothing to repeat before it,
    // is reported here.
    if (name.empty() || !isNameStart(name.front())) fail("a name or a repeat count expected after '{'");
    if (pos_ >= text_.size() || text_[pos_] != '}') fail("'}' expected after {" + std::string(name));
    const auto found = definitions_.find(name);
    if (found == definitions_.end()) fail("{" + std::string(name) + "} is not defined above");
    ++pos_;
    // Returns a copy of the earlier definition's tree, which then counts towards the parent's size
    // and depth checks in finish.
    return found->second;
  }

  std::string_view text_;
  std::size_t pos_;
  std::int32_t line_;
  const PatternDefinitions& definitions_;
  bool sawStartMarker_ = false;
};

}  // namespace

// pos is read and updated: on entry it is where the pattern starts, and on return it is the blank
// or end of text where the pattern ended.
PatternNode parsePattern(std::string_view text, std::size_t& pos, std::int32_t line,
                         const PatternDefinitions& definitions) {
  PatternParser parser(text, pos, line, definitions);
  PatternNode pattern = parser.parse();
  pos = parser.position();
  return pattern;
}

bool isStartMarker(const PatternNode& pattern) { return pattern.kind == PatternNode::Kind::StartMarker; }

// Renders a byte for messages: newline, tab, backslash and quote as their escapes, other printable
// bytes as themselves, and anything else as \x with two uppercase hex digits of the low 8 bits,
// e.g. 0x7F as \x7F.
std::string describeByte(int byte) {
  if (byte == '\n') return "\\n";
  if (byte == '\t') return "\\t";
  if (byte == '\\') return "\\\\";
  if (byte == '"') return "\\\"";
  if (byte >= 0x20 && byte < 0x7f) return std::string(1, static_cast<char>(byte));
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(byte) & 0xFFu);
  return buffer;
}

}  // namespace morvane::tablegen
