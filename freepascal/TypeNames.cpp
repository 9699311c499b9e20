// C types in Pascal. Integers by size and signedness (plain char is Char, a storage
// type: arithmetic goes through ShortInt), records as packed records whose every
// member stands at clang's offset (padding written out, bit fields as bytes that
// the bit helpers read), unions as variant records, pointers through the P-names
// Pascal declares or an alias of ours.
#include <algorithm>
#include <cctype>

#include "freepascal/Lowering.h"

namespace morvane::fpc {

UnitContext::UnitContext(TranslationUnit& u, const Options& o) : unit(u), options(o) {}

namespace {

// A C comment as Pascal line comments: the markers dropped, one // line per line.
std::vector<std::string> commentLines(const std::string& text) {
  std::string body = text;
  const bool block = body.rfind("/*", 0) == 0;
  if (block) {
    body = body.substr(2);
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "*/") == 0) body.resize(body.size() - 2);
  } else if (body.rfind("//", 0) == 0) {
    body = body.substr(2);
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The "<=" test also visits the empty text after a final newline, so the last line is never
  // skipped.
  while (start <= body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(start, end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
      line.pop_back();
    if (block) {
      const std::size_t first = line.find_first_not_of(" \t");
      if (first != std::string::npos && line[first] == '*' &&
          (first + 1 == line.size() || line[first + 1] != '/'))
        line = line.substr(first + 1);
    }
    const bool blank = line.find_first_not_of(" \t") == std::string::npos;
    if (!(blank && (lines.empty() || end == body.size())))
      lines.push_back("//" + (blank ? std::string() : line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Emits every comment that starts on or before the given line and advances nextComment past it.
// Calls must come in rising line order, or later comments are lost. Each output line gets its own
// C line, counting up from the comment's first line.
void UnitContext::takeComments(int line, PStmts& out) {
  if (!options.comments) return;
  while (nextComment < unit.comments.size() && unit.comments[nextComment].pos.line <= line) {
    const Comment& c = unit.comments[nextComment++];
    int at = c.pos.line;
    for (const std::string& text : commentLines(c.text)) {
      auto s = std::make_unique<PStmt>();
      s->kind = PKind::Comment;
      s->text = text;
      s->cLine = at++;
      out.push_back(std::move(s));
    }
  }
}

// Writes the same comment lines at indent 0, each with its C line.
void UnitContext::takeComments(int line, PascalText& out) {
  PStmts stmts;
  takeComments(line, stmts);
  for (const PStmtPtr& s : stmts) out.line(0, s->text, s->cLine);
}

// Any size other than 1, 2 or 4 is mapped to a 64-bit type.
std::string UnitContext::integerType(int bytes, bool isSigned) const {
  switch (bytes) {
    case 1:
      return isSigned ? "ShortInt" : "Byte";
    case 2:
      return isSigned ? "SmallInt" : "Word";
    case 4:
      return isSigned ? "LongInt" : "LongWord";
    default:
      return isSigned ? "Int64" : "QWord";
  }
}

// A defined function that lacks a prototype, or whose prototype has a different parameter count,
// gets C's default promotions applied to its parameters. Char, bool and integers narrower than 4
// bytes become a signed 4-byte integer, and a 4-byte float becomes an 8-byte float.
std::vector<TypeRef> UnitContext::parameterTypes(const FunctionDecl& f) const {
  const FunctionSig& sig = *f.type->function;
  if (!f.hasBody || (sig.prototyped && sig.params.size() == f.params.size())) return sig.params;
  std::vector<TypeRef> types;
  for (const VarDecl* p : f.params) {
    TypeRef t = p->type;
    if (t->kind == TypeKind::Char || t->kind == TypeKind::Bool ||
        (t->kind == TypeKind::Int && t->bytes < 4)) {
      auto promoted = std::make_shared<Type>();
      promoted->kind = TypeKind::Int;
      promoted->bytes = 4;
      promoted->isSigned = true;
      t = promoted;
    } else if (t->kind == TypeKind::Float && t->bytes == 4) {
      auto promoted = std::make_shared<Type>();
      promoted->kind = TypeKind::Float;
      promoted->bytes = 8;
      t = promoted;
    }
    types.push_back(t);
  }
  return types;
}

// Memoised by shape: the first request declares the name in the global scope and appends one type
// line. Later requests with the same shape return that name and ignore their own wanted name and
// definition.
std::string UnitContext::aliasFor(const std::string& shape, const std::string& wanted,
                                  const std::string& definition) {
  if (auto found = aliases.find(shape); found != aliases.end()) return found->second;
  const std::string name = globals.declare(wanted);
  aliases.emplace(shape, name);
  typeLines.push_back("  " + name + " = " + definition + ";");
  return name;
}

// Gives "T" plus the tag with its first letter in upper case, or "TAnonymous" when there is no
// tag, as declared in the global scope. The name is cached in the record.
std::string UnitContext::recordName(RecordDef* record) {
  if (record->pascalName.empty()) {
    std::string stem = record->tag.empty() ? std::string("Anonymous") : record->tag;
    stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
    record->pascalName = globals.declare("T" + stem);
  }
  return record->pascalName;
}

// Names all of a record's fields at once, on first use, in a scope of their own. Unnamed members
// become anonymous1, anonymous2, and so on; an index out of range throws.
std::string UnitContext::fieldName(const RecordDef* record, int field) {
  auto& names = fieldNames_[record];
  if (names.empty()) {
    NameScope scope;
    int anonymous = 0;
    for (const Field& f : record->fields)
      names.push_back(scope.declare(f.name.empty() ? "anonymous" + std::to_string(++anonymous) : f.name));
  }
  return names.at(static_cast<std::size_t>(field));
}

// The shape is keyed on the Pascal parameter types, the result and whether the function is
// variadic, and the parameters are named a1, a2, and so on. For example, int f(char*, ...) gives
// "fn(PChar,)LongInt..." and "function(a1: PChar): LongInt; cdecl; varargs".
std::string UnitContext::functionType(const FunctionSig& sig) {
  std::string params;
  std::string shape = "fn(";
  for (std::size_t i = 0; i < sig.params.size(); ++i) {
    const std::string t = typeName(sig.params[i], true);
    params += (i ? "; " : "") + std::string("a") + std::to_string(i + 1) + ": " + t;
    shape += t + ",";
  }
  const bool isProcedure = sig.result->kind == TypeKind::Void;
  const std::string result = isProcedure ? "" : typeName(sig.result, true);
  shape += ")" + result + (sig.variadic ? "..." : "");
  std::string definition = isProcedure ? "procedure" : "function";
  if (!params.empty()) definition += "(" + params + ")";
  if (!isProcedure) definition += ": " + result;
  definition += "; cdecl";
  if (sig.variadic) definition += "; varargs";
  return aliasFor(shape, "TFunction" + std::to_string(aliases.size() + 1), definition);
}

void UnitContext::declareRecord(RecordDef* record) {
  if (recordsWritten.count(record)) return;
  // The record is marked as written before its members are named, so a record that refers back to
  // itself does not recurse.
  recordsWritten.insert(record);
  const std::string name = recordName(record);
  std::vector<std::string> lines;
  // n must be at least 1: n = 4 gives "array[0..3] of Byte".
  auto bytes = [](std::int64_t n) { return "array[0.." + std::to_string(n - 1) + "] of Byte"; };
  if (!record->complete) {
    lines.push_back("  " + name + " = record end;");
  } else if (record->fromSystemHeader && !record->fieldsUsed) {
    // A library record whose members the program never names: its size is all that counts.
    lines.push_back("  " + name +
                    " = packed record opaque: " + bytes(std::max<std::int64_t>(record->bytes, 1)) + "; end;");
  } else if (record->isUnion) {
    lines.push_back("  " + name + " = packed record case Integer of");
    int variant = 0;
    for (std::size_t i = 0; i < record->fields.size(); ++i) {
      const Field& f = record->fields[i];
      if (f.bitWidth >= 0) {
        needsBitFields = true;
        continue;
      }
      lines.push_back("    " + std::to_string(variant++) + ": (" + fieldName(record, static_cast<int>(i)) +
                      ": " + typeName(f.type) + ");");
    }
    // The last variant spans the whole union, so the Pascal size equals clang's even where bit
    // fields were left out.
    lines.push_back("    " + std::to_string(variant) +
                    ": (size: " + bytes(std::max<std::int64_t>(record->bytes, 1)) + ");");
    lines.push_back("  end;");
  } else {
    lines.push_back("  " + name + " = packed record");
    for (const RecordSlot& slot : layout(record)) {
      if (slot.field < 0)
        lines.push_back("    " + slot.name + ": " + bytes(slot.bytes) + ";");
      else
        lines.push_back("    " + slot.name + ": " +
                        typeName(record->fields[static_cast<std::size_t>(slot.field)].type) + ";");
    }
    lines.push_back("  end;");
  }
  typeLines.insert(typeLines.end(), lines.begin(), lines.end());
}

// at is the first byte not yet covered. A bit field adds a "bits" slot only for the bytes it
// covers past at. For example, a:3 at bit 0 gives bits1 over byte 0, then b:5 at bit 3 ends at
// byte 1, which is not past at, so it adds nothing.
std::vector<RecordSlot> UnitContext::layout(RecordDef* record) {
  std::vector<RecordSlot> slots;
  std::int64_t at = 0;  // bytes laid out so far
  int padding = 0;
  int bits = 0;
  for (std::size_t i = 0; i < record->fields.size(); ++i) {
    const Field& f = record->fields[i];
    const std::int64_t offset = f.offsetBits / 8;
    if (f.bitWidth == 0) continue;  // only moves the next field, as its offset already says
    if (f.bitWidth >= 0) {
      // Bit fields live in the bytes they cover; MorvaneBitGet/MorvaneBitSet reach them.
      needsBitFields = true;
      const std::int64_t end = (f.offsetBits + f.bitWidth + 7) / 8;
      if (end > at) {
        if (offset > at) slots.push_back({-1, "padding" + std::to_string(++padding), at, offset - at});
        const std::int64_t from = std::max(at, offset);
        slots.push_back({-1, "bits" + std::to_string(++bits), from, end - from});
        at = end;
      }
      continue;
    }
    if (f.type->kind == TypeKind::Array && f.type->count <= 0)
      continue;  // a flexible array member takes no room
    if (offset > at) slots.push_back({-1, "padding" + std::to_string(++padding), at, offset - at});
    // An ordinary member may not start inside bytes a bit-field slot already took.
    if (offset < at) refuse(record->pos, "a member that overlaps the bytes of a bit field");
    slots.push_back({static_cast<int>(i), fieldName(record, static_cast<int>(i)), offset, f.type->bytes});
    at = offset + f.type->bytes;
  }
  // Trailing padding makes the record's size equal clang's.
  if (record->bytes > at)
    slots.push_back({-1, "padding" + std::to_string(++padding), at, record->bytes - at});
  return slots;
}

std::string UnitContext::typeName(const TypeRef& t, bool identifier) {
  // A typedef that options.typeNames maps wins over every other rule.
  if (!t->typedefName.empty()) {
    for (const auto& [c, pascal] : options.typeNames)
      if (c == t->typedefName) return pascal;
  }
  switch (t->kind) {
    case TypeKind::Void:
      return "Pointer";  // only reached for void results, which are procedures
    case TypeKind::Bool:
      return "Byte";
    case TypeKind::Char:
      return "Char";
    case TypeKind::Int:
      return integerType(t->bytes, t->isSigned);
    case TypeKind::Float:
      return t->bytes == 4 ? "Single" : t->bytes == 8 ? "Double" : "cextended";
    case TypeKind::Record: {
      RecordDef* record = t->record;
      if (!recordsWritten.count(record)) {
        // Members first: a record that holds another by value needs it declared before.
        if (record->complete && !(record->fromSystemHeader && !record->fieldsUsed))
          for (const Field& f : record->fields)
            if (f.bitWidth < 0) typeName(f.type);
        declareRecord(record);
      }
      return recordName(record);
    }
    case TypeKind::Function:
      return functionType(*t->function);
    case TypeKind::VaList:
      if (!needsVarargs) {
        needsVarargs = true;
        typeLines.push_back(
            "  // What va_start, va_arg and va_end reach: the open array of a variadic routine.");
        typeLines.push_back("  TMorvaneVaList = record");
        typeLines.push_back("    args: PVarRec;");
        typeLines.push_back("    count, next: LongInt;");
        typeLines.push_back("  end;");
      }
      return "TMorvaneVaList";
    case TypeKind::Array: {
      // An incomplete or variable-length array (count 0 or less) is declared with one element.
      const std::int64_t count = t->count <= 0 ? 1 : t->count;
      const std::string element = typeName(t->element);
      const std::string definition = "array[0.." + std::to_string(count - 1) + "] of " + element;
      // With identifier set, the array gets a named alias; for example, int[10] becomes
      // TArray10LongInt.
      if (!identifier) return definition;
      std::string stem;
      for (char c : element)
        if (std::isalnum(static_cast<unsigned char>(c))) stem += c;
      return aliasFor("array:" + definition, "TArray" + std::to_string(count) + stem, definition);
    }
    case TypeKind::Pointer: {
      const Type& e = *t->element;
      switch (e.kind) {
        case TypeKind::Void:
          return "Pointer";
        case TypeKind::Char:
          return "PChar";
        case TypeKind::Bool:
          return "PByte";
        case TypeKind::Int:
        case TypeKind::Float:
          // A pointer to an integer gets the P-name only when its typedef (if any) leaves the
          // plain integer name in place. Otherwise it falls through to an alias of ours.
          if (e.typedefName.empty() ||
              typeName(t->element) ==
                  (e.kind == TypeKind::Int ? integerType(e.bytes, e.isSigned) : typeName(t->element)))
            return "P" + typeName(t->element);
          break;
        case TypeKind::Function:
          return functionType(*e.function);
        case TypeKind::Record: {
          // Pascal lets a pointer type name a record declared later in the same section.
          const std::string target = recordName(e.record);
          // Only the record's name is needed here; it is queued in pendingRecords to be declared
          // later. TFoo gives the alias PFoo.
          pendingRecords.push_back(e.record);
          return aliasFor("^" + target, "P" + target.substr(1), "^" + target);
        }
        case TypeKind::Pointer:
          // Only char** and void** have ready names; other pointers to pointers get an alias.
          if (e.element->kind == TypeKind::Char) return "PPChar";
          if (e.element->kind == TypeKind::Void) return "PPointer";
          break;
        default:
          break;
      }
      const std::string target = typeName(t->element, true);
      std::string wanted = "P" + target;
      // The alias drops the target's leading 'T': TArray10LongInt gives PArray10LongInt.
      if (target.size() > 1 && target[0] == 'T') wanted = "P" + target.substr(1);
      return aliasFor("^" + target, wanted, "^" + target);
    }
  }
  return "Pointer";
}

}  // namespace morvane::fpc
