// The input shapes: one small construct repeated n times, either one after the
// other in a list or nested inside itself. Each text is a whole translation unit
// the grammar accepts (a fragment wrapped in a function where it needs one).
#include "bench/Shapes.h"

#include <functional>
#include <map>

namespace morvane::bench {
namespace {

// With n equal to 0 the result is empty; the reserve makes the appends below reallocation-free.
std::string repeat(std::string_view piece, std::size_t n) {
  std::string text;
  text.reserve(piece.size() * n);
  for (std::size_t i = 0; i < n; ++i) text += piece;
  return text;
}

// The body of one function.
std::string inFunction(std::string_view body) {
  // x, y, a and b are declared here because the function-body shapes read and assign them.
  return "void f(void)\n{\n    int x, y, a, b;\n" + std::string(body) + "\n}\n";
}

// Numbered items joined by a separator: item(0) sep item(1) sep ...
std::string numbered(std::size_t n, std::string_view separator,
                     const std::function<std::string(std::size_t)>& item) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    // The separator goes only between items: n = 3 with ", " gives "v0, v1, v2", and n = 0 gives
    // an empty string.
    if (i > 0) text += separator;
    text += item(i);
  }
  return text;
}

using Maker = std::function<std::string(std::size_t)>;

// Each entry maps a shape name to a pair of its nesting flag and its maker. The table is a
// function-local static, built once on first use, and std::less<> lets find take a string_view
// without building a std::string.
const std::map<std::string, std::pair<bool, Maker>, std::less<>>& shapes() {
  static const std::map<std::string, std::pair<bool, Maker>, std::less<>> table = {
      // Lists: each item follows the one before.
      {"statements", {false, [](std::size_t n) { return inFunction(repeat("    x = y;\n", n)); }}},
      {"comma", {false, [](std::size_t n) { return inFunction("    x = y" + repeat(", y", n) + ";"); }}},
      {"else-if",
       {false,
        [](std::size_t n) {
          // The single if comes first and n else-if branches follow, so n = 2 gives three
          // conditions in all.
          return inFunction("    if (x) y = 1;" + repeat("\n    else if (x) y = 1;", n));
        }}},
      {"declarators",
       {false,
        [](std::size_t n) {
          return "int " + numbered(n, ", ", [](std::size_t i) { return "v" + std::to_string(i); }) + ";\n";
        }}},
      {"declarators-init",
       {false,
        [](std::size_t n) {
          // Unlike "declarators", each declarator carries an initializer, so the init-declarator
          // reductions are measured as well.
          return "int " + numbered(n, ", ", [](std::size_t i) { return "v" + std::to_string(i) + " = 1"; }) +
                 ";\n";
        }}},
      {"enumerators",
       {false,
        [](std::size_t n) {
          return "enum e { " + numbered(n, ", ", [](std::size_t i) { return "e" + std::to_string(i); }) +
                 " };\n";
        }}},
      {"members", {false, [](std::size_t n) { return "struct s {\n" + repeat("    int m;\n", n) + "};\n"; }}},
      {"parameters",
       {false,
        [](std::size_t n) {
          // n = 0 gives the empty list "void g()" with an empty body.
          return "void g(" + numbered(n, ", ", [](std::size_t i) { return "int p" + std::to_string(i); }) +
                 ")\n{\n}\n";
        }}},
      {"arguments", {false, [](std::size_t n) { return inFunction("    g(x" + repeat(", x", n) + ");"); }}},
      {"initializers", {false, [](std::size_t n) { return "int t[] = { 1" + repeat(", 1", n) + " };\n"; }}},
      {"strings",
       {false, [](std::size_t n) { return inFunction("    x = \"a\"" + repeat(" \"a\"", n) + ";"); }}},
      {"sum", {false, [](std::size_t n) { return inFunction("    x = y" + repeat(" + y", n) + ";"); }}},
      {"subscripts", {false, [](std::size_t n) { return inFunction("    x = a" + repeat("[1]", n) + ";"); }}},
      {"dimensions", {false, [](std::size_t n) { return "int m" + repeat("[2]", n) + ";\n"; }}},
      {"case-labels",
       {false,
        [](std::size_t n) {
          // All n labels stand in front of the single statement "y = 1;", which makes one long
          // label chain.
          return inFunction(
              "    switch (x) {\n" +
              numbered(n, "\n", [](std::size_t i) { return "    case " + std::to_string(i) + ":"; }) +
              "\n        y = 1;\n    }");
        }}},
      {"cases",
       {false,
        [](std::size_t n) {
          // Here each label has its own statement and break, so n separate switch sections follow
          // one another.
          return inFunction(
              "    switch (x) {\n" +
              numbered(n, "\n",
                       [](std::size_t i) { return "    case " + std::to_string(i) + ": y = 1; break;"; }) +
              "\n    }");
        }}},
      {"functions", {false, [](std::size_t n) { return repeat("int h(int a)\n{\n    return a;\n}\n", n); }}},
      {"kr-parameters",
       {false,
        [](std::size_t n) {
          // The old-style form: the names go in the parentheses, and one declaration for each
          // parameter follows between the ) and the body.
          return "int k(" + numbered(n, ", ", [](std::size_t i) { return "p" + std::to_string(i); }) + ")\n" +
                 numbered(n, "", [](std::size_t i) { return "int p" + std::to_string(i) + ";\n"; }) +
                 "{\n}\n";
        }}},
      // Nestings: each item holds the next.
      {"parentheses",
       {true,
        [](std::size_t n) { return inFunction("    x = " + repeat("(", n) + "y" + repeat(")", n) + ";"); }}},
      {"blocks", {true, [](std::size_t n) { return inFunction(repeat("{", n) + repeat("}", n)); }}},
      {"casts", {true, [](std::size_t n) { return inFunction("    x = " + repeat("(int)", n) + "y;"); }}},
      {"unary", {true, [](std::size_t n) { return inFunction("    x = " + repeat("- ", n) + "y;"); }}},
      {"not", {true, [](std::size_t n) { return inFunction("    x = " + repeat("!", n) + "y;"); }}},
      {"assignments", {true, [](std::size_t n) { return inFunction("    x" + repeat(" = x", n) + ";"); }}},
      {"conditionals",
       {true, [](std::size_t n) { return inFunction("    x = a" + repeat(" ? b : a", n) + ";"); }}},
      {"if-nesting", {true, [](std::size_t n) { return inFunction(repeat("    if (x)", n) + " y = 1;"); }}},
      {"else-nesting",
       {true, [](std::size_t n) { return inFunction(repeat("    if (x) y = 1; else", n) + " y = 2;"); }}},
      {"calls",
       {true,
        [](std::size_t n) { return inFunction("    x = " + repeat("g(", n) + "y" + repeat(")", n) + ";"); }}},
      {"pointers", {true, [](std::size_t n) { return "int " + repeat("*", n) + "p;\n"; }}},
      {"declarator-parens",
       {true, [](std::size_t n) { return "int " + repeat("(", n) + "d" + repeat(")", n) + ";\n"; }}},
      {"initializer-braces",
       {true, [](std::size_t n) { return "int t[] = " + repeat("{", n) + "1" + repeat("}", n) + ";\n"; }}},
      {"loops", {true, [](std::size_t n) { return inFunction(repeat("    while (x)", n) + " y = 1;"); }}},
  };
  // The same table is returned on every call, so shapeNames, isNesting and generateShape all look
  // up one map.
  return table;
}

}  // namespace

std::vector<std::string> shapeNames() {
  std::vector<std::string> names;
  // A std::map iterates in key order, so the names come out sorted alphabetically and not in the
  // order of the table above.
  for (const auto& [name, shape] : shapes()) names.push_back(name);
  return names;
}

bool isNesting(std::string_view name) {
  const auto found = shapes().find(name);
  // An unknown name reports false, the same answer as a list shape.
  return found != shapes().end() && found->second.first;
}

std::optional<std::string> generateShape(std::string_view name, std::size_t n) {
  const auto found = shapes().find(name);
  if (found == shapes().end()) return std::nullopt;
  // The maker builds the text only now, so its cost grows with n.
  return found->second.second(n);
}

}  // namespace morvane::bench
