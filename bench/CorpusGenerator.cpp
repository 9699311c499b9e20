// A small pseudo-random C writer. Every piece it emits is a construct of the C
// grammar without typedef names, so the whole text translates cleanly.
#include "bench/CorpusGenerator.h"

#include <array>
#include <string_view>

namespace morvane::bench {
namespace {

class Writer {
 public:
  // A zero seed becomes 1 because xorshift started from zero stays zero for ever, so every below()
  // would return 0 and every choice would be the same.
  explicit Writer(std::uint32_t seed) : state_(seed ? seed : 1) {}

  std::uint32_t next() {  // xorshift32: fast and reproducible
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // n must be above zero, since below(0) divides by zero; the result lies in 0 .. n-1.
  std::uint32_t below(std::uint32_t n) { return next() % n; }

  // The suffix is 0 .. 499, so names repeat freely within a text: a draw of 42 with prefix "v"
  // gives "v42".
  std::string name(std::string_view prefix) { return std::string(prefix) + std::to_string(below(500)); }

  std::string expression(int depth = 0) {
    static constexpr std::array<std::string_view, 12> kOps = {" + ", " - ", " * ", " / ",  " % ",  " << ",
                                                              " & ", " | ", " < ", " == ", " && ", " || "};
    // Past depth 2 a leaf is forced, so a call at depth 3 never recurses and every expression tree
    // is at most four levels deep; below that, one draw in three also stops early.
    if (depth > 2 || below(3) == 0) {
      switch (below(5)) {
        case 0:
          return std::to_string(below(1000));
        case 1:
          // below(90) + 10 is 10 .. 99, written with decimal digits after "0x", so the literal is
          // always well-formed hex, for example 0x57.
          return "0x" + std::to_string(below(90) + 10);
        case 2:
          return name("v") + "[" + name("i") + "]";
        case 3:
          return name("p") + "->" + name("f");
        default:
          return name("v");
      }
    }
    // A call to one of f0 .. f49 with two argument expressions; nothing declares these names,
    // which a grammar without typedef names does not need.
    if (below(6) == 0)
      return "f" + std::to_string(below(50)) + "(" + expression(depth + 1) + ", " + expression(depth + 1) +
             ")";
    if (below(8) == 0) return "(" + expression(depth + 1) + ")";
    // kOps holds 12 operators, so below(kOps.size()) picks an index in 0 .. 11.
    return expression(depth + 1) + std::string(kOps[below(kOps.size())]) + expression(depth + 1);
  }

  void statement(std::string& out, int depth) {
    // Past depth 1 only the assignment case is taken, so compound statements nest at most two deep
    // under the function body.
    switch (depth > 1 ? 0 : below(7)) {
      case 0:
      case 1:
        out += "    " + name("v") + " = " + expression() + ";\n";
        break;
      case 2:
        out += "    if (" + expression() + ") {\n";
        statement(out, depth + 1);
        out += "    } else\n";
        statement(out, depth + 1);
        break;
      case 3:
        // The loop counter is the i that function() declares at the top of every body.
        out += "    for (i = 0; i < " + std::to_string(below(100)) + "; i++) {\n";
        statement(out, depth + 1);
        statement(out, depth + 1);
        out += "    }\n";
        break;
      case 4:
        out += "    while (" + expression() + ")\n";
        statement(out, depth + 1);
        break;
      case 5:
        // The switch always has the labels 1, 2 and 3 and a default, each followed by one nested
        // statement.
        out += "    switch (" + name("v") + ") {\n    case 1:\n";
        statement(out, depth + 1);
        out += "        break;\n    case 2: case 3:\n";
        statement(out, depth + 1);
        out += "        break;\n    default:\n";
        statement(out, depth + 1);
        out += "    }\n";
        break;
      default:
        out += "    printf(\"value %d\\n\", " + expression() + ");\n";
        break;
    }
  }

  void function(std::string& out) {
    // The id is drawn from 0 .. 99999, and nothing keeps the ids of different functions distinct.
    const int id = static_cast<int>(below(100000));
    out += "/* function " + std::to_string(id) + " */\n";
    out += "static int fn" + std::to_string(id) + "(int a, char *s, long n)\n{\n";
    // The locals come first because the grammar takes declarations only at the start of a block.
    out += "    int i, j;\n    unsigned long total = 0;\n    char buffer[64];\n";
    // Each body holds 4 .. 15 top-level statements.
    const std::uint32_t count = 4 + below(12);
    for (std::uint32_t k = 0; k < count; ++k) statement(out, 0);
    out += "    return total + a;\n}\n\n";
  }

  // Declarations of every kind the grammar has outside functions: scalars and
  // arrays with initializers, pointers, qualifiers, structs and unions with bit
  // fields, enums, prototypes with and without parameter names.
  void declarationOnly(std::string& out) {
    // below(8) yields 0 .. 7, and the default case takes 7.
    switch (below(8)) {
      case 0:
        out += "static unsigned long " + name("g") + " = " + expression() + ", *" + name("p") + ";\n";
        break;
      case 1:
        out += "const int " + name("t") + "[" + std::to_string(below(9) + 1) + "] = { 1, 2, 3 };\n";
        break;
      case 2:
        out += "struct " + name("s") + " {\n    int a: 3;\n    unsigned b: 5;\n    char *c[4];\n    struct " +
               name("s") + " *next;\n};\n";
        break;
      case 3:
        out += "union " + name("u") + " {\n    long l;\n    double d;\n};\n";
        break;
      case 4:
        out += "enum " + name("e") + " { A" + std::to_string(below(9)) +
               ", B = " + std::to_string(below(99)) + ", C };\n";
        break;
      case 5:
        out += "extern int " + name("f") + "(int, char *, ...);\n";
        break;
      case 6:
        out += "int (*" + name("fp") + ")(long x, double y);\n";
        break;
      default:
        out += "char " + name("m") + "[" + std::to_string(below(50) + 1) + "][" +
               std::to_string(below(9) + 1) + "];\n";
        break;
    }
  }

  // A function whose declarations and casts use the user's types ut0 .. ut255.
  void userTypeFunction(std::string& out) {
    // Each call of type() draws again, so one function mixes several of ut0 .. ut255.
    auto type = [&] { return "ut" + std::to_string(below(kUserTypes)); };
    out += type() + " " + name("uf") + "(" + type() + " a, " + type() + " *b)\n{\n";
    out += "    " + type() + " x, y;\n    " + type() + " z[8];\n";
    // This writes 2 .. 7 cast assignments, counting k down from below(6) + 2.
    for (std::uint32_t k = below(6) + 2; k > 0; --k)
      out += "    " + name("v") + " = (" + type() + ") " + expression() + ";\n";
    out += "    return (" + type() + ") a;\n}\n\n";
  }

  void declarations(std::string& out) {
    // Only four global forms are used here, a smaller mix than declarationOnly's eight.
    switch (below(4)) {
      case 0:
        out += "int " + name("g") + ", " + name("g") + "[" + std::to_string(below(50) + 1) + "];\n";
        break;
      case 1:
        out += "static const char *" + name("msg") + " = \"message text\";\n";
        break;
      case 2:
        out += "struct " + name("rec") + " {\n    int key;\n    double weight;\n    char name[32];\n};\n";
        break;
      default:
        out += "enum " + name("mode") + " { M0, M1 = 4, M2 };\n";
        break;
    }
  }

 private:
  std::uint32_t state_;
};

}  // namespace

// Pieces are appended until the size reaches bytes, so the result overshoots by at most the last
// piece; the extra 4096 reserved covers that.
std::string generateCorpus(std::size_t bytes, std::uint32_t seed) {
  Writer writer(seed);
  std::string out;
  out.reserve(bytes + 4096);
  while (out.size() < bytes) {
    // About one piece in three is a declaration and the rest are functions.
    if (writer.below(3) == 0)
      writer.declarations(out);
    else
      writer.function(out);
  }
  return out;
}

std::string generateDeclarations(std::size_t bytes, std::uint32_t seed) {
  Writer writer(seed);
  std::string out;
  out.reserve(bytes + 4096);
  while (out.size() < bytes) writer.declarationOnly(out);
  return out;
}

std::string generateUserTypeCorpus(std::size_t bytes, std::uint32_t seed) {
  Writer writer(seed);
  std::string out;
  out.reserve(bytes + 4096);
  while (out.size() < bytes) {
    // Functions with and without user types alternate at random, about half each.
    if (writer.below(2) == 0)
      writer.userTypeFunction(out);
    else
      writer.function(out);
  }
  return out;
}

std::string userTypeFile() {
  std::string text;
  for (std::uint32_t k = 0; k < kUserTypes; ++k)
    text += "ut" + std::to_string(k) + "\r\nTUserType" + std::to_string(k) + "\r\n";
  return text;
}

std::string withUserTypesSubstituted(std::string_view text) {
  // Every ut<k> (a whole identifier) becomes UserDefined<k + 1>.
  std::string out;
  // An extra eighth is reserved because "UserDefined" plus its number is longer than the "ut" name
  // it replaces.
  out.reserve(text.size() + text.size() / 8);
  auto isNameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (std::size_t i = 0; i < text.size();) {
    // Characters that cannot be in a name are copied one at a time; a run of name characters is
    // taken whole, so "aut5" or "ut5x" never matches.
    if (!isNameChar(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isNameChar(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    std::uint32_t k = 0;
    // A candidate is "ut" followed by 1 .. 3 characters, which the loop below then requires to be
    // digits.
    bool userType = word.size() > 2 && word.size() <= 5 && word.substr(0, 2) == "ut";
    for (std::size_t d = 2; userType && d < word.size(); ++d) {
      // A leading zero is refused unless it is the only digit: "ut0" matches but "ut07" is copied
      // unchanged.
      if (word[d] < '0' || word[d] > '9' || (d == 2 && word[d] == '0' && word.size() > 3))
        userType = false;
      else
        k = k * 10 + static_cast<std::uint32_t>(word[d] - '0');
    }
    // The bound keeps the numbers in the generated range: "ut255" becomes UserDefined256, while
    // "ut256" stays as it is.
    if (userType && k < kUserTypes)
      out += "UserDefined" + std::to_string(k + 1);
    else
      out += word;
    i = end;
  }
  return out;
}

std::string generateLongFunction(std::size_t statements) {
  std::string out = "int long_function(int a)\n{\n    int x;\n";
  // The constant is i % 1000, so every literal stays below 1000 however many statements there are.
  for (std::size_t i = 0; i < statements; ++i) out += "    x = x + " + std::to_string(i % 1000) + ";\n";
  out += "    return x;\n}\n";
  return out;
}

}  // namespace morvane::bench
