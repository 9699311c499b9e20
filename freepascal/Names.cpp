/*
 * Gives C names Pascal identifiers that stay distinct when case is ignored. Each NameScope holds
 * the lower-cased names it has given out and points to an optional outer scope. taken looks in
 * this scope, then in each outer one, then in the fixed reserved list. declare adds "_" and then
 * "_2", "_3", … to the wanted name until taken says no, and records the result. reserve records a
 * name as it is, without checking it.
 */
#include "freepascal/Names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace morvane::fpc {

namespace {

// Free Pascal's reserved words and modifiers in objfpc mode, and the names of the
// System unit that the output writes itself; all in lower case.
constexpr std::array kReserved = {
    "absolute", "abstract", "alias", "and", "array", "as", "asm", "assembler", "begin", "bitpacked", "break",
    "case", "cdecl", "class", "const", "constref", "constructor", "continue", "cppdecl", "cvar", "default",
    "deprecated", "destructor", "dispinterface", "dispose", "div", "do", "downto", "dynamic", "else", "end",
    "enumerator", "except", "exit", "experimental", "export", "exports", "external", "false", "far", "file",
    "finalization", "finally", "for", "forward", "function", "generic", "goto", "helper", "if", "implementation",
    "implements", "in", "index", "inherited", "initialization", "inline", "interface", "is", "label", "library",
    "local", "message", "mod", "name", "near", "new", "nil", "nodefault", "noreturn", "nostackframe", "not",
    "object", "of", "oldfpccall", "on", "operator", "or", "otherwise", "out", "overload", "override", "packed",
    "pascal", "platform", "record", "private", "procedure", "program", "property", "protected", "public", "published",
    "raise", "read", "register", "reintroduce", "repeat", "resourcestring", "result", "safecall", "saveregisters",
    "self", "set", "shl", "shr", "softfloat", "specialize", "static", "stdcall", "stored", "strict", "string",
    "then", "threadvar", "to", "true", "try", "type", "unimplemented", "unit", "until", "uses", "var", "varargs",
    "virtual", "while", "with", "write", "xor", "writeln", "read", "readln",
    // Names of the System unit that the output uses.
    "halt", "ord", "trunc", "sarlongint", "sarint64", "inc", "dec", "sizeof", "move", "fillchar", "ptruint",
    "ptrint", "pointer", "ppointer", "char", "pchar", "ppchar", "ansichar", "byte", "pbyte", "shortint",
    "pshortint", "smallint", "psmallint", "word", "pword", "longint", "plongint", "longword", "plongword",
    "int64", "pint64", "qword", "pqword", "single", "psingle", "double", "pdouble", "cextended", "pcextended",
    "extended", "boolean", "integer", "cardinal", "system", "sizeint", "sizeuint", "assigned",
    "length", "high", "low", "chr", "abs", "sqr", "sqrt", "odd", "succ", "pred", "round", "frac", "int",
    "exitcode", "objpas", "sysutils", "math", "string", "text", "ansistring", "shortstring", "real",
    "morvanebitget", "setmxcsr", "set8087cw", "tmorvanevalist", "morvanevaargint", "morvanevaargfloat", "morvanevaargpointer", "morvanebitset", "morvanevastart", "morvanevaarg", "morvanevanext", "morvanevaargextended", "pvarrec", "tvarrec",
};

}  // namespace

// Bytes are widened through unsigned char because std::tolower has undefined behaviour for
// negative values other than EOF, which a plain char above 0x7F would give.
std::string NameScope::fold(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

// The name is lower-cased before the lookup because every kReserved entry is lower case, so
// "Begin", "BEGIN" and "begin" all match.
bool isReservedPascalName(std::string_view name) {
  const std::string folded = [&] {
    std::string f(name);
    std::transform(f.begin(), f.end(), f.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return f;
  }();
  return std::find(kReserved.begin(), kReserved.end(), folded) != kReserved.end();
}

// Walking outward through outer_ means a name held by any enclosing scope is taken in an inner
// one, so a local cannot reuse a global's Pascal name in any case.
bool NameScope::taken(const std::string& name) const {
  const std::string folded = fold(name);
  for (const NameScope* scope = this; scope; scope = scope->outer_)
    if (scope->names_.count(folded)) return true;
  return isReservedPascalName(folded);
}

// No check is made: a name reserved twice is held once, and reserving a reserved word still leaves
// it taken.
void NameScope::reserve(const std::string& name) { names_.insert(fold(name)); }

// For example, "begin" is reserved, so it becomes "begin_", or "begin_2" if that is taken as well.
// After "a", a wanted "A" folds to "a", is taken, and becomes "A_". An empty wanted name starts
// from "unnamed". The number loop starts at 2, so no "_1" is ever produced.
std::string NameScope::declare(const std::string& wanted) {
  std::string base = wanted.empty() ? std::string("unnamed") : wanted;
  std::string name = base;
  if (taken(name)) {
    name = base + "_";
    for (int n = 2; taken(name); ++n) name = base + "_" + std::to_string(n);
  }
  // Recording the chosen name lets later declare calls in this scope, and in any scope nested in
  // it, see it as taken.
  reserve(name);
  return name;
}

}  // namespace morvane::fpc
