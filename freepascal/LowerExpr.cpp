// C expressions in Pascal. value() gives an expression's Pascal text and puts the
// statements it needs first (assignments, ++, calls of ?: arms) into `pre`, in C's
// order; effect() lowers an expression whose value is discarded; condition() gives
// a Boolean. Integer results narrower than 64 bits are "dirty" where Free Pascal
// may have kept upper bits (+ - * shl not, negation): exact() cuts them back where
// they would show (comparisons, division, shifts right, widening, conditions).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "freepascal/Lowering.h"

namespace morvane::fpc {

namespace {

// Bool counts as an integer here, as C's _Bool does; char is kept apart because its values are
// written as Pascal Char text ('a', #10), which needs a cast such as ShortInt before it takes part
// in arithmetic.
bool isInt(const TypeRef& t) { return t->kind == TypeKind::Int || t->kind == TypeKind::Bool; }
bool isIntLike(const TypeRef& t) { return isInt(t) || t->kind == TypeKind::Char; }
bool isPointer(const TypeRef& t) { return t->kind == TypeKind::Pointer; }
bool isFloat(const TypeRef& t) { return t->kind == TypeKind::Float; }

// Parenthesizes e when its precedence is below what the context needs: 5 is an atom, 4 a unary
// operator or @, 3 a multiplying operator, 2 an adding one, and comparisons sit below 2. A quoted
// string constant is first cast to PChar so that it acts as a pointer.
std::string paren(const PExpr& e, int prec) {
  if (e.stringConstant) return "PChar(" + e.text + ")";
  return e.prec < prec ? "(" + e.text + ")" : e.text;
}

// An atom never needs parentheses; `dirty` marks a value whose upper bits Free Pascal may have
// kept, for exact() to cut later.
PExpr atom(std::string text, bool dirty = false) { return {std::move(text), 5, dirty}; }

// A flexible array member (or GNU's zero-length one) takes no room in the Pascal
// record: it is reached through its offset.
bool isFlexibleMember(const Expr& e) {
  // A member of array type with no elements (count 0) is the flexible or zero-length kind; any
  // array with a positive count is an ordinary member of the record.
  if (e.kind != ExprKind::Member || e.type->kind != TypeKind::Array || e.type->count > 0) return false;
  return true;
}

// The array under an array-to-pointer decay, or null when e is not such a cast.
const Expr* stripDecay(const Expr& e) {
  if (e.kind == ExprKind::Cast && e.castKind == CastKind::ArrayDecay) return e.kids[0].get();
  return nullptr;
}

// An expression that can be read twice without a difference: no calls, no
// assignments, no volatile access.
bool isStable(const Expr& e) {
  // ?:, comma and compound literals count as unstable even without side effects inside them:
  // lowering each one puts statements or a new temporary into pre, so reading it twice would not
  // give the same place.
  if (changesStateItself(e.kind) || e.kind == ExprKind::Conditional || e.kind == ExprKind::Comma ||
      e.kind == ExprKind::CompoundLiteral)
    return false;
  // A volatile read may differ each time, so a node of volatile type is read only once.
  if (e.type && e.type->isVolatile) return false;
  for (const ExprPtr& k : e.kids)
    if (k && !isStable(*k)) return false;
  return true;
}

std::string floatLiteral(double v) {
  // NaN and the infinities have no literal, so they are written as divisions that give them.
  if (std::isnan(v)) return "(0.0/0.0)";
  if (std::isinf(v)) return v > 0 ? "(1.0/0.0)" : "(-1.0/0.0)";
  // The shortest text that, read at extended precision as Free Pascal reads a
  // constant and then rounded to double, is this very double.
  // A text that reads exactly as v keeps its meaning even where Free Pascal gives
  // the constant a type of its own.
  char buffer[64];
  bool found = false;
  for (int digits = 15; digits <= 21 && !found; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    found = std::strtold(buffer, nullptr) == static_cast<long double>(v);
  }
  // Used only when no text of 15 to 21 digits reads back exactly at extended precision: a text
  // that rounds back to v as a double is then enough. If neither loop succeeds, buffer keeps the
  // 21-digit text.
  for (int digits = 15; digits <= 21 && !found; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    found = static_cast<double>(std::strtold(buffer, nullptr)) == v;
  }
  std::string text = buffer;
  // %g drops the point of an integral value (1.0 prints as 1), and a Pascal constant without a
  // point, e or E would be an integer, so ".0" is added.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

// Printable bytes go in quoted runs, with a quote doubled; every other byte is written as #n
// between the runs. For example, a, a quote and a newline give 'a'''#10.
std::string pascalString(const std::string& bytes) {
  std::string out;
  bool quoted = false;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127) {
      if (!quoted) out += '\'';
      quoted = true;
      out += c == '\'' ? std::string("''") : std::string(1, static_cast<char>(c));
    } else {
      if (quoted) out += '\'';
      quoted = false;
      out += "#" + std::to_string(c);
    }
  }
  if (quoted) out += '\'';
  return out;
}

// A subscript: C takes a char as it is, Pascal only an integer.
std::string RoutineLowering::indexValue(const Expr& index, PStmts& pre) {
  // The index is made exact first, since upper bits left over from an operation would select
  // another element; a char index is taken as a signed byte.
  PExpr v = exactValue(index, pre);
  if (index.type->kind == TypeKind::Char) return "ShortInt(" + v.text + ")";
  return v.text;
}

// ++ or -- of a place that can be read and written.
void RoutineLowering::step(const std::string& place, const TypeRef& type, bool up, PStmts& out, int line) {
  // Each case follows C: a float adds or subtracts 1; a _Bool becomes 1 on ++ and 1 - x on -- (0
  // gives 1, 1 gives 0); a void pointer moves one byte through PByte; anything else uses Inc or
  // Dec, which step a typed pointer by its element size.
  if (isFloat(type)) {
    out.push_back(simple(place + " := " + place + (up ? " + 1" : " - 1"), line));
  } else if (type->kind == TypeKind::Bool) {
    out.push_back(simple(place + (up ? " := 1" : " := 1 - " + place), line));
  } else if (isPointer(type) && type->element->kind == TypeKind::Void) {
    out.push_back(simple(place + " := Pointer(PByte(" + place + ")" + (up ? " + 1)" : " - 1)"), line));
  } else {
    out.push_back(simple(std::string(up ? "Inc(" : "Dec(") + place + ")", line));
  }
}

std::string RoutineLowering::functionAddress(const FunctionDecl& f) const {
  // Inside a Pascal function its own name stands for the result variable, so the routine taking
  // its own address qualifies the name with the unit name.
  return &f == &f_ ? "@" + u_.unitName + "." + f.pascalName : "@" + f.pascalName;
}

TypeRef RoutineLowering::pointerTo(const TypeRef& element) {
  // Each call builds a new 8-byte pointer type; such types are not shared or looked up.
  auto pointer = std::make_shared<Type>();
  pointer->kind = TypeKind::Pointer;
  pointer->bytes = 8;
  pointer->element = element;
  return pointer;
}

// Every call adds another variable to the routine's vars_, numbered by a counter shared with
// boolTemp; temporaries are never reused, so a value kept in one stays valid however deeply later
// lowering nests.
std::string RoutineLowering::temp(const TypeRef& type) {
  const std::string name = names_.declare("tmp" + std::to_string(++tempCount_));
  vars_.emplace_back(name, u_.typeName(type));
  return name;
}

std::string RoutineLowering::boolTemp() {
  const std::string name = names_.declare("cond" + std::to_string(++tempCount_));
  vars_.emplace_back(name, "Boolean");
  return name;
}

PExpr RoutineLowering::exact(PExpr v, const TypeRef& type) {
  // A dirty value is cast to its C type, which cuts the upper bits: a LongInt sum $7FFFFFFF + 1
  // kept as 2147483648 becomes LongInt(...) = -2147483648, as C's 32-bit int wraps.
  if (!v.dirty) return v;
  return atom(u_.typeName(type) + "(" + v.text + ")");
}

PExpr RoutineLowering::exactValue(const Expr& e, PStmts& pre) { return exact(value(e, pre), e.type); }

// A value of type `from` as type `to`, as C converts it.
PExpr RoutineLowering::convert(PExpr v, const TypeRef& from, const TypeRef& to, const SourcePos& pos) {
  const std::string target = u_.typeName(to);
  if (to->kind == TypeKind::Void) return v;
  // C's conversion to _Bool gives 1 for any nonzero value. An integer is made exact first, so that
  // a 32-bit result such as 2^32 that was computed with its upper bits left in tests as 0.
  if (to->kind == TypeKind::Bool) {
    if (from->kind == TypeKind::Bool) return v;
    if (isPointer(from)) return atom("Ord(" + v.text + " <> nil)");
    if (isFloat(from)) return atom("Ord(" + v.text + " <> 0)");
    if (from->kind == TypeKind::Char) return atom("Ord(" + v.text + " <> #0)");
    return atom("Ord(" + exact(v, from).text + " <> 0)");
  }
  // Reaching the end of this branch means refuse() did not return, as the code after it assumes
  // for every branch of this function.
  if (to->kind == TypeKind::Char) {
    if (from->kind == TypeKind::Char) return v;
    if (isIntLike(from)) return atom("Char(" + v.text + ")");
    if (isFloat(from)) return atom("Char(Trunc(" + v.text + "))");
    u_.refuse(pos, "a conversion to char from this type");
  }
  if (to->kind == TypeKind::Int) {
    // A char is read as a signed byte, so #200 becomes -56 before it is widened to the integer
    // type.
    if (from->kind == TypeKind::Char) return atom(target + "(ShortInt(" + v.text + "))");
    if (isInt(from)) {
      const bool fromSigned = from->kind == TypeKind::Bool ? false : from->isSigned;
      // Narrowing or a change of sign at equal width is a plain cast, which cuts the upper bits
      // anyway, so a dirty value needs no exact() first; only widening must start from exact bits.
      if (to->bytes < from->bytes) return atom(target + "(" + v.text + ")");
      if (to->bytes == from->bytes) {
        if (fromSigned == to->isSigned) return v;
        return atom(target + "(" + v.text + ")");
      }
      // Widening: the value must be exact first.
      PExpr e = exact(v, from);
      // A change of sign or a widening to 64 bits gets an explicit cast; a widening that keeps the
      // sign and stays below 64 bits is left to Pascal's own widening of the exact value.
      if (fromSigned != to->isSigned || to->bytes == 8) return atom(target + "(" + e.text + ")");
      return e;
    }
    if (isFloat(from))
      return atom(to->bytes == 8 && !to->isSigned ? "QWord(Trunc(" + v.text + "))"
                                                  : target + "(Trunc(" + v.text + "))");
    if (isPointer(from)) return atom(target + "(PtrUInt(" + v.text + "))");
    u_.refuse(pos, "a conversion to an integer from this type");
  }
  if (isFloat(to)) {
    if (isFloat(from)) return from->bytes == to->bytes ? v : atom(target + "(" + v.text + ")");
    if (from->kind == TypeKind::Char) return atom(target + "(ShortInt(" + v.text + "))");
    if (isInt(from)) return atom(target + "(" + exact(v, from).text + ")");
    u_.refuse(pos, "a conversion to a floating type from this type");
  }
  if (isPointer(to)) {
    if (isPointer(from)) {
      // The same Pascal pointer type needs no cast. In an initializer the untyped @ forms fit any
      // pointer, so only a string constant is cast there; it is first made a PChar by paren().
      if (u_.typeName(from) == target || (constantContext_ && !v.stringConstant)) return v;
      return atom(target + "(" + (v.stringConstant ? paren(v, 5) : v.text) + ")");
    }
    if (isIntLike(from)) return atom(target + "(PtrUInt(" + exact(v, from).text + "))");
    u_.refuse(pos, "a conversion to a pointer from this type");
  }
  // A record converts only to the very same record, which is assigned as it is.
  if (to->kind == TypeKind::Record && from->kind == TypeKind::Record && to->record == from->record) return v;
  u_.refuse(pos, "this conversion has no Free Pascal counterpart");
}

// a OP b for operands already converted to the operation's type (pointer arithmetic aside).
PExpr RoutineLowering::arithmetic(BinaryOp op, PExpr a, PExpr b, const TypeRef& aType, const TypeRef& bType,
                                  const TypeRef& result, const SourcePos& pos) {
  // Sums, differences and products are marked dirty for integer results narrower than 64 bits and
  // for unsigned 64-bit ones; exact() recasts them where their upper bits would show.
  const bool narrow = isInt(result) && (result->bytes < 8);
  const bool unsigned64 = isInt(result) && result->bytes == 8 && !result->isSigned;
  auto binary = [&](const char* text, int prec, const PExpr& l, const PExpr& r, bool dirty) {
    // The right operand needs one level more, so a - (b - c) keeps its parentheses: "b - c" has
    // precedence 2, and the right side of " - " asks for 3.
    return PExpr{paren(l, prec) + text + paren(r, prec + 1), prec, dirty};
  };
  if (isPointer(aType) || isPointer(bType)) {
    // A null pointer in arithmetic (Free Pascal folds any cast of nil back to nil): its address, 0.
    const bool aNull = isPointer(aType) && a.text == "nil";
    const bool bNull = isPointer(bType) && b.text == "nil";
    if (aNull || bNull) {
      const TypeRef& pt = isPointer(aType) ? aType : bType;
      const std::string size = std::to_string(std::max(pt->element->bytes, 1));
      if (isPointer(aType) && isPointer(bType))
        return PExpr{"((PtrInt(" + (aNull ? std::string("0") : a.text) + ") - PtrInt(" +
                         (bNull ? std::string("0") : b.text) + ")) div " + size + ")",
                     5, false};
      PExpr n = exact(isPointer(aType) ? b : a, isPointer(aType) ? bType : aType);
      return atom(u_.typeName(pt) + "(PtrUInt(" + std::string(op == BinaryOp::Sub ? "-" : "") + paren(n, 4) +
                  ") * " + size + ")");
    }
    if (isPointer(aType) && isPointer(bType) && op == BinaryOp::Sub) {
      // The difference of void pointers, or of pointers to an element of size 0, counts bytes
      // through PByte; any other difference is Pascal's typed pointer subtraction, which counts
      // elements.
      if (aType->element->kind == TypeKind::Void || aType->element->bytes == 0)
        return {"(PByte(" + a.text + ") - PByte(" + b.text + "))", 5, false};
      return PExpr{"(" + paren(a, 2) + " - " + paren(b, 3) + ")", 5, false};
    }
    PExpr p = isPointer(aType) ? a : b;
    PExpr n = exact(isPointer(aType) ? b : a, isPointer(aType) ? bType : aType);
    // In an initial value, a string constant plus an offset cannot be expressed, so it is refused.
    if (constantContext_ && p.stringConstant)
      u_.refuse(pos, "an address inside a string constant as an initial value");
    const TypeRef& pt = isPointer(aType) ? aType : bType;
    const char* sign = op == BinaryOp::Sub ? " - " : " + ";
    // Void and function pointers move by bytes through PByte and are cast back to their type; a
    // typed pointer plus n moves by n elements, as in C.
    if (pt->element->kind == TypeKind::Void || pt->element->kind == TypeKind::Function)
      return atom(u_.typeName(pt) + "(PByte(" + p.text + ")" + sign + paren(n, 3) + ")");
    return PExpr{paren(p, 2) + sign + paren(n, 3), 2, false};
  }
  // Only the four arithmetic operators apply to floating values; / here is Pascal's real division.
  if (isFloat(result)) {
    switch (op) {
      case BinaryOp::Mul:
        return binary(" * ", 3, a, b, false);
      case BinaryOp::Div:
        return binary(" / ", 3, a, b, false);
      case BinaryOp::Add:
        return binary(" + ", 2, a, b, false);
      case BinaryOp::Sub:
        return binary(" - ", 2, a, b, false);
      default:
        u_.refuse(pos, "this operator on floating values");
    }
  }
  const std::string t = u_.typeName(result);
  switch (op) {
    case BinaryOp::Mul:
      return binary(" * ", 3, a, b, narrow || unsigned64);
    case BinaryOp::Add:
      return binary(" + ", 2, a, b, narrow || unsigned64);
    case BinaryOp::Sub:
      return binary(" - ", 2, a, b, narrow || unsigned64);
    case BinaryOp::Div:
      // Quotient and remainder are computed from exact operands, and the result of exact operands
      // stays within the type, so it is clean.
      return binary(" div ", 3, exact(a, aType), exact(b, bType), false);
    case BinaryOp::Rem:
      return binary(" mod ", 3, exact(a, aType), exact(b, bType), false);
    case BinaryOp::Shl: {
      // The left operand at its C width: Free Pascal shifts a LongInt in 32 bits.
      PExpr left = atom(t + "(" + a.text + ")");
      return PExpr{left.text + " shl " + paren(exact(b, bType), 4), 3, narrow};
    }
    case BinaryOp::Shr: {
      PExpr left = exact(a, aType);
      PExpr count = exact(b, bType);
      // Pascal's shr is logical, so a signed right shift uses SarInt64 or SarLongint to keep C's
      // arithmetic shift of the sign; both operands are exact first, since upper bits of the left
      // one would be shifted down into the result.
      if (result->isSigned)
        return atom(std::string(result->bytes == 8 ? "SarInt64(" : "SarLongint(") + left.text + ", " +
                    count.text + ")");
      return PExpr{paren(left, 4) + " shr " + paren(count, 4), 3, false};
    }
    case BinaryOp::BitAnd:
      // and, or and xor of exact operands stay within the type's bits, so the result is dirty only
      // when an operand was.
      return binary(" and ", 3, a, b, a.dirty || b.dirty);
    case BinaryOp::BitOr:
      return binary(" or ", 2, a, b, a.dirty || b.dirty);
    case BinaryOp::BitXor:
      return binary(" xor ", 2, a, b, a.dirty || b.dirty);
    default:
      break;
  }
  u_.refuse(pos, "this operator is not supported");
}

// The array that a pointer plainly points into (a, a + k, a - k for an array a that
// has a Pascal place), or null: *(a + 1) and (a + 1)->f are then a[1] and a[1].f, which
// an initial value can hold where (@a[1])^.f is refused.
const Expr* RoutineLowering::pointedAt(const Expr& p) const {
  // Only the forms a, a + k and a - k with k an integer constant on the right are recognised; a
  // string literal or a flexible member has no Pascal array to index, so it gives null.
  const Expr* array = stripDecay(p);
  std::uint64_t k = 0;
  if (!array && p.kind == ExprKind::Binary && (p.binaryOp == BinaryOp::Add || p.binaryOp == BinaryOp::Sub) &&
      isInt(p.kids[1]->type) && foldInteger(*p.kids[1], k))
    array = stripDecay(*p.kids[0]);
  if (!array || !array->isLValue || array->kind == ExprKind::StringLit || isFlexibleMember(*array))
    return nullptr;
  return array;
}

// The element of `array` that the pointer p (for which pointedAt gave it) points at.
std::string RoutineLowering::elementPlace(const Expr& array, const Expr& p, PStmts& pre) {
  std::uint64_t k = 0;
  if (p.kind == ExprKind::Binary) foldInteger(*p.kids[1], k);
  const auto index =
      static_cast<std::int64_t>(p.kind == ExprKind::Binary && p.binaryOp == BinaryOp::Sub ? 0 - k : k);
  return lvalue(array, pre, false) + "[" + std::to_string(index) + "]";
}

// The Pascal text of an lvalue; `stable` asks for one that can be written after it
// was read (its side effects, if any, are done once in `pre` through a pointer).
std::string RoutineLowering::lvalue(const Expr& e, PStmts& pre, bool stable) {
  // A place with side effects, such as a[i++], would repeat them when written after being read, so
  // its address is taken once into a pointer temporary and the place becomes tmp^.
  if (stable && !isStable(e)) {
    // Evaluate the place once: its address into a temporary.
    const std::string t = temp(pointerTo(e.type));
    const std::string place = lvalue(e, pre, false);
    pre.push_back(simple(t + " := @" + place, e.pos.line));
    return t + "^";
  }
  switch (e.kind) {
    case ExprKind::VarRef:
      return e.var->pascalName;
    case ExprKind::Deref: {
      const Expr& p = *e.kids[0];
      if (const Expr* target = pointedAt(p)) return elementPlace(*target, p, pre);
      PExpr v = value(p, pre);
      // A nil constant alone has no element type to dereference, so it is cast to the pointer's
      // Pascal type first.
      if (v.text == "nil") return u_.typeName(p.type) + "(nil)^";
      return paren(v, 5) + "^";
    }
    case ExprKind::Member: {
      const Expr& base = *e.kids[0];
      // Through -> the record is the pointee's type, otherwise the base's own type.
      const RecordDef* record = e.arrow ? base.type->element->record : base.type->record;
      // A bit field has no Pascal place of its own: reads and stores go through MorvaneBitGet and
      // MorvaneBitSet in valueOf and effect.
      if (record->fields[static_cast<std::size_t>(e.fieldIndex)].bitWidth >= 0)
        u_.refuse(e.pos, "a bit field used as a place");
      const std::string field = u_.fieldName(record, e.fieldIndex);
      // (a + 1)->f becomes a[1].f when pointedAt finds the array, which an initial value can hold.
      if (e.arrow && pointedAt(base)) return elementPlace(*pointedAt(base), base, pre) + "." + field;
      if (e.arrow) return paren(value(base, pre), 5) + "^." + field;
      if (base.isLValue) return lvalue(base, pre, false) + "." + field;
      // A record value (a call's result): held in a temporary.
      const std::string t = temp(base.type);
      pre.push_back(simple(t + " := " + value(base, pre).text, e.pos.line));
      return t + "." + field;
    }
    case ExprKind::Index: {
      const Expr& base = *e.kids[0];
      const Expr& index = *e.kids[1];
      // A declared array is indexed directly; any other base is a pointer, indexed as p[i] on its
      // value.
      if (const Expr* array = stripDecay(base);
          array && array->isLValue && array->kind != ExprKind::StringLit && !isFlexibleMember(*array)) {
        const std::string place = lvalue(*array, pre, false);
        return place + "[" + indexValue(index, pre) + "]";
      }
      PExpr p = value(base, pre);
      return paren(p, 5) + "[" + indexValue(index, pre) + "]";
    }
    case ExprKind::Cast:
      // A no-op cast keeps the place and passes on the request for a stable one.
      if (e.castKind == CastKind::NoOp) return lvalue(*e.kids[0], pre, stable);
      break;
    case ExprKind::CompoundLiteral: {
      // A nameless object: a temporary, initialised where C creates it.
      const std::string t = temp(e.type);
      initialize(t, e.type, *e.init, pre, e.pos.line);
      return t;
    }
    case ExprKind::StringLit:
      break;
    default:
      break;
  }
  u_.refuse(e.pos, "this expression as a place is not supported");
}

// The expression kinds that store into a place: assignments and the four increments.
bool isUpdate(ExprKind kind) {
  switch (kind) {
    case ExprKind::Assign:
    case ExprKind::CompoundAssign:
    case ExprKind::PreInc:
    case ExprKind::PreDec:
    case ExprKind::PostInc:
    case ExprKind::PostDec:
      return true;
    default:
      return false;
  }
}

bool changesStateItself(ExprKind kind) {
  // Calls, va_arg (which moves the argument list on) and statement expressions change state as
  // well as stores do.
  return isUpdate(kind) || kind == ExprKind::Call || kind == ExprKind::VaArg || kind == ExprKind::StmtExpr;
}

bool changesState(const Expr& e) {
  // True when e or any part of it, at any depth, changes state.
  return changesStateItself(e.kind) ||
         std::any_of(e.kids.begin(), e.kids.end(), [](const ExprPtr& k) { return k && changesState(*k); });
}

bool isBitField(const Expr& e) {
  // A field with bitWidth >= 0 is a bit field; every other field has a negative width here.
  if (e.kind != ExprKind::Member) return false;
  const Expr& base = *e.kids[0];
  const RecordDef* record = e.arrow ? base.type->element->record : base.type->record;
  return record && record->fields[static_cast<std::size_t>(e.fieldIndex)].bitWidth >= 0;
}

const Field& bitField(const Expr& e) {
  // Assumes isBitField(e) holds; unlike it, this does not check for a missing record.
  const Expr& base = *e.kids[0];
  const RecordDef* record = e.arrow ? base.type->element->record : base.type->record;
  return record->fields[static_cast<std::size_t>(e.fieldIndex)];
}

namespace {

// C's comparison operators in Pascal; null for any other operator.
const char* comparison(BinaryOp op) {
  // Each Pascal operator comes with spaces, ready to be put between two operands.
  switch (op) {
    case BinaryOp::Lt:
      return " < ";
    case BinaryOp::Gt:
      return " > ";
    case BinaryOp::Le:
      return " <= ";
    case BinaryOp::Ge:
      return " >= ";
    case BinaryOp::Eq:
      return " = ";
    case BinaryOp::Ne:
      return " <> ";
    default:
      return nullptr;
  }
}

}  // namespace

PExpr RoutineLowering::value(const Expr& e, PStmts& pre) {
  switch (e.kind) {
    case ExprKind::IntConst:
    case ExprKind::FloatConst: {
      PExpr literal = constant(e);
      // The first use of a macro constant declares a Pascal constant under the macro's name. A
      // later use whose literal text differs from the recorded one (the macro was redefined) is
      // written as that literal: N defined as 4 and later as 8 gives the constant N = 4 and the
      // text 8 for the later use.
      if (e.macroName.empty()) return literal;
      // An object-like macro of one constant: a Pascal constant of the same name.
      auto found = u_.macroNames.find(e.macroName);
      if (found == u_.macroNames.end()) {
        const std::string name = u_.globals.declare(e.macroName);
        found = u_.macroNames.emplace(e.macroName, name).first;
        u_.macroConstants.emplace(name, literal.text);
      }
      if (u_.macroConstants[found->second] != literal.text) return literal;  // redefined: its value here
      return atom(found->second);
    }
    case ExprKind::EnumConstRef:
      // A constant of the file's scope has its name; one of a block's enumeration, its value.
      if (e.enumConst && !e.enumConst->pascalName.empty()) return atom(e.enumConst->pascalName);
      return atom(std::to_string(static_cast<std::int64_t>(e.intValue)));
    case ExprKind::StringLit: {
      // Reached only through a decay: a zero-terminated constant.
      PExpr text = atom(pascalString(e.text + std::string(e.text.size() < 2 ? 1 : 0, '\0')));
      text.stringConstant = true;
      return text;
    }
    case ExprKind::Cast:
    case ExprKind::Unary:
    case ExprKind::Binary:
      // Integer and char casts and operators whose operands are all constants are folded as C
      // computes them and written as one constant of the result's type.
      if (std::uint64_t bits = 0;
          (e.type->kind == TypeKind::Int || e.type->kind == TypeKind::Char) && foldInteger(e, bits))
        return integerConstant(bits, e.type);
      if (double v = 0; e.type->kind == TypeKind::Float && foldFloat(e, v)) {
        // A folded floating value is made into a FloatConst node so that constant() chooses its
        // written form.
        Expr c;
        c.kind = ExprKind::FloatConst;
        c.type = e.type;
        c.floatValue = v;
        return constant(c);
      }
      break;
    default:
      break;
  }
  // Operators on a bit field of gcc's narrow 64-bit kind take the narrow path before any general
  // lowering.
  if (e.kind == ExprKind::Unary || e.kind == ExprKind::Binary || e.kind == ExprKind::Conditional)
    if (const std::optional<NarrowInt> t = narrowType(e)) return narrowValue(e, *t, pre);
  return valueOf(e, pre);
}

// Both operands' values with their statements in C's order: when the right one needs
// statements, a left value that they could change is kept in a temporary first.
std::pair<PExpr, PExpr> RoutineLowering::operands(const Expr& a, const Expr& b, PStmts& pre,
                                                  bool exactValues) {
  PExpr left = exactValues ? exactValue(a, pre) : value(a, pre);
  PStmts later;
  PExpr right = exactValues ? exactValue(b, later) : value(b, later);
  // For example, in f() + (y = 2) the left text is a call: without the temporary, y := 2 would run
  // before f() did. With it, tmp := f(); y := 2 come first, and the result is tmp + y.
  if (!later.empty() && !isStable(a)) {
    const std::string t = temp(a.type);
    pre.push_back(simple(t + " := " + left.text, a.pos.line));
    left = atom(t);
  }
  for (auto& s : later) pre.push_back(std::move(s));
  return {left, right};
}

// The value of an integer constant expression written without a macro, cut to its type.
bool RoutineLowering::foldInteger(const Expr& e, std::uint64_t& bits) const {
  // Masks v to the type's width and spreads the sign bit for signed types and char: for an 8-bit
  // char, 200 is $C8, whose top bit is set, so it becomes -56 as 64 bits.
  auto cut = [&](std::uint64_t v) {
    const int width = e.type->bytes * 8;
    if (width >= 64 || width <= 0) return v;
    v &= (std::uint64_t{1} << width) - 1;
    const bool isSigned =
        e.type->kind == TypeKind::Char || (e.type->kind == TypeKind::Int && e.type->isSigned);
    if (isSigned && (v >> (width - 1)) & 1) v |= ~((std::uint64_t{1} << width) - 1);
    return v;
  };
  switch (e.kind) {
    case ExprKind::IntConst:
      // A constant written through a macro is not folded, so value() can keep the macro's name.
      if (!e.macroName.empty()) return false;
      bits = e.intValue;
      return true;
    case ExprKind::Cast: {
      const Expr& sub = *e.kids[0];
      if (e.castKind == CastKind::NoOp) return foldInteger(sub, bits);
      if (e.castKind == CastKind::Integral &&
          (sub.type->kind == TypeKind::Int || sub.type->kind == TypeKind::Char) && foldInteger(sub, bits)) {
        bits = cut(bits);
        return true;
      }
      // Saturation: (signed char)300.0 gives 127 and (unsigned char)-5.0 gives 0, while a value in
      // range is truncated toward zero and then cut; NaN is not folded.
      if (double v = 0;
          e.castKind == CastKind::FloatToInt && e.type->kind == TypeKind::Int && foldFloat(sub, v)) {
        // As gcc folds it: out of range saturates.
        const int width = e.type->bytes * 8;
        const double high = e.type->isSigned ? std::ldexp(1.0, width - 1) : std::ldexp(1.0, width);
        const double low = e.type->isSigned ? -std::ldexp(1.0, width - 1) : 0.0;
        if (std::isnan(v)) return false;
        v = std::trunc(v);
        if (v >= high)
          bits = e.type->isSigned
                     ? (width == 64 ? 0x7fffffffffffffffull : (std::uint64_t{1} << (width - 1)) - 1)
                     : (width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1);
        else if (v < low)
          bits = e.type->isSigned ? cut(std::uint64_t{1} << (width - 1)) : 0;
        else
          bits = v < 0 ? static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                       : static_cast<std::uint64_t>(v);
        bits = cut(bits);
        return true;
      }
      return false;
    }
    case ExprKind::Unary:
      // Only - and ~ fold, and only on integer types: -x is 0 - x and ~x the complement, both cut,
      // so for a 32-bit unsigned type -1 folds to $FFFFFFFF.
      if (e.unaryOp == UnaryOp::Plus || e.type->kind != TypeKind::Int) return false;
      if (e.unaryOp == UnaryOp::LogNot || !foldInteger(*e.kids[0], bits)) return false;
      bits = cut(e.unaryOp == UnaryOp::Minus ? 0 - bits : ~bits);
      return true;
    case ExprKind::Binary: {
      // Constants folded as C computes them: Free Pascal would give each constant
      // the type of its value and compute in that.
      const Expr& a = *e.kids[0];
      const Expr& b = *e.kids[1];
      std::uint64_t x = 0, y = 0;
      if (e.type->kind != TypeKind::Int || a.type->kind != TypeKind::Int || b.type->kind != TypeKind::Int)
        return false;
      if (!foldInteger(a, x) || !foldInteger(b, y)) return false;
      // After the usual conversions both operands have a's type, and for a shift the left operand
      // decides, so a's signedness governs signed division, shifts and comparisons.
      const bool isSigned = a.type->isSigned;
      const auto sx = static_cast<std::int64_t>(x);
      const auto sy = static_cast<std::int64_t>(y);
      switch (e.binaryOp) {
        case BinaryOp::Add:
          bits = cut(x + y);
          return true;
        case BinaryOp::Sub:
          bits = cut(x - y);
          return true;
        case BinaryOp::Mul:
          bits = cut(x * y);
          return true;
        case BinaryOp::Div:
        case BinaryOp::Rem:
          // Division by zero is left unfolded, and so is signed division by -1, whose quotient at
          // the smallest value overflows.
          if (y == 0 || (isSigned && sy == -1)) return false;
          if (isSigned)
            bits = cut(static_cast<std::uint64_t>(e.binaryOp == BinaryOp::Div ? sx / sy : sx % sy));
          else
            bits = cut(e.binaryOp == BinaryOp::Div ? x / y : x % y);
          return true;
        case BinaryOp::Shl:
          // A shift count of the type's width or more has no defined C value, so it is not folded.
          if (y >= static_cast<std::uint64_t>(e.type->bytes * 8)) return false;
          bits = cut(x << y);
          return true;
        case BinaryOp::Shr:
          if (y >= static_cast<std::uint64_t>(e.type->bytes * 8)) return false;
          bits = cut(isSigned ? static_cast<std::uint64_t>(sx >> y) : x >> y);
          return true;
        case BinaryOp::BitAnd:
          bits = cut(x & y);
          return true;
        case BinaryOp::BitOr:
          bits = cut(x | y);
          return true;
        case BinaryOp::BitXor:
          bits = cut(x ^ y);
          return true;
        // Comparisons and logical operators fold to 0 or 1, as C's int results.
        case BinaryOp::Lt:
          bits = isSigned ? sx < sy : x < y;
          return true;
        case BinaryOp::Gt:
          bits = isSigned ? sx > sy : x > y;
          return true;
        case BinaryOp::Le:
          bits = isSigned ? sx <= sy : x <= y;
          return true;
        case BinaryOp::Ge:
          bits = isSigned ? sx >= sy : x >= y;
          return true;
        case BinaryOp::Eq:
          bits = x == y;
          return true;
        case BinaryOp::Ne:
          bits = x != y;
          return true;
        case BinaryOp::LogAnd:
          bits = x && y;
          return true;
        case BinaryOp::LogOr:
          bits = x || y;
          return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// The value of a floating constant expression written without a macro, rounded to its type.
bool RoutineLowering::foldFloat(const Expr& e, double& out) const {
  // Types of more than 8 bytes (long double) are not folded, since a double cannot hold their
  // values.
  if (e.type->kind != TypeKind::Float || e.type->bytes > 8) return false;
  // A 4-byte result is rounded through float after each step, as C rounds a float operation.
  auto round = [&](double v) { return e.type->bytes == 4 ? static_cast<double>(static_cast<float>(v)) : v; };
  switch (e.kind) {
    case ExprKind::FloatConst:
      if (!e.macroName.empty()) return false;
      out = e.floatValue;
      return true;
    case ExprKind::Cast: {
      const Expr& sub = *e.kids[0];
      std::uint64_t bits = 0;
      if (e.castKind == CastKind::IntToFloat && sub.type->kind == TypeKind::Int && foldInteger(sub, bits)) {
        if (sub.type->isSigned)
          out = round(static_cast<double>(static_cast<std::int64_t>(bits)));
        else
          out = round(static_cast<double>(bits));
        // An integer is converted to float directly to avoid rounding twice: 2^60 + 2^36 + 1
        // becomes 2^60 + 2^36 as a double, which then ties to 2^60 as a float, while the direct
        // conversion gives 2^60 + 2^37.
        if (e.type->bytes == 4)
          out = sub.type->isSigned ? static_cast<float>(static_cast<std::int64_t>(bits))
                                   : static_cast<float>(bits);
        return true;
      }
      if (e.castKind == CastKind::Floating && foldFloat(sub, out)) {
        out = round(out);
        return true;
      }
      return false;
    }
    case ExprKind::Unary:
      if (e.unaryOp != UnaryOp::Minus || !foldFloat(*e.kids[0], out)) return false;
      out = -out;
      return true;
    case ExprKind::Binary: {
      // Free Pascal would fold constants in the smallest type that holds each one.
      double a = 0, b = 0;
      if (!foldFloat(*e.kids[0], a) || !foldFloat(*e.kids[1], b)) return false;
      switch (e.binaryOp) {
        case BinaryOp::Add:
          out = round(a + b);
          return true;
        case BinaryOp::Sub:
          out = round(a - b);
          return true;
        case BinaryOp::Mul:
          out = round(a * b);
          return true;
        case BinaryOp::Div:
          out = round(a / b);
          return true;
        default:
          return false;
      }
    }
    default:
      return false;
  }
}

PExpr RoutineLowering::integerConstant(std::uint64_t bits, const TypeRef& type) {
  Expr c;
  c.kind = ExprKind::IntConst;
  c.type = type;
  c.intValue = bits;
  return constant(c);
}

PExpr RoutineLowering::constant(const Expr& e) {
  switch (e.kind) {
    case ExprKind::IntConst: {
      if (e.type->kind == TypeKind::Char) {
        const auto c = static_cast<unsigned char>(e.intValue);
        // A printable char is a quoted literal such as 'a', with a quote doubled; any other char
        // is #n.
        if (c >= 32 && c < 127) return atom(pascalString(std::string(1, static_cast<char>(c))));
        return atom("#" + std::to_string(c));
      }
      const bool isSigned = e.type->kind == TypeKind::Int && e.type->isSigned;
      if (isSigned) {
        const auto v = static_cast<std::int64_t>(e.intValue);
        // The smallest Int64 is written through its bit pattern, since its decimal magnitude
        // 9223372036854775808 does not fit in an Int64 before the minus is applied.
        if (v == INT64_MIN) return atom("Int64($8000000000000000)");
        // A negative literal has the precedence of a unary minus, so paren() wraps it after an
        // operator: a - (-1).
        if (v < 0) return PExpr{std::to_string(v), 4, false};
        // A 64-bit signed constant beyond the 32-bit range says its type; smaller ones are written
        // bare.
        if (e.type->bytes == 8 && v > 0x7fffffff) return atom("Int64(" + std::to_string(v) + ")");
        return atom(std::to_string(v));
      }
      // Every unsigned 64-bit constant is typed as QWord, so that 18446744073709551615 is read as
      // unsigned.
      if (e.type->bytes == 8) return atom("QWord(" + std::to_string(e.intValue) + ")");
      return atom(std::to_string(e.intValue));
    }
    default: {
      const std::string text = floatLiteral(e.floatValue);
      if (e.type->bytes == 4) return atom("Single(" + text + ")");
      // A long double keeps the source's own text when there is one, so its digits beyond double
      // precision are not lost.
      if (e.type->bytes > 8) return atom("cextended(" + (e.text.empty() ? text : e.text) + ")");
      // Free Pascal types a constant that a Single cannot hold as Extended, and would
      // then compute in extended precision: such a double constant says its type.
      if ((static_cast<double>(static_cast<float>(e.floatValue)) != e.floatValue ||
           std::strtold(text.c_str(), nullptr) != static_cast<long double>(e.floatValue)) &&
          std::isfinite(e.floatValue))
        return atom("Double(" + text + ")");
      // A negative floating constant is parenthesized but stays an atom, so it can follow any
      // operator.
      return atom(e.floatValue < 0 ? "(" + text + ")" : text);
    }
  }
}

PExpr RoutineLowering::valueOf(const Expr& e, PStmts& pre) {
  const int line = e.pos.line;
  switch (e.kind) {
    case ExprKind::VarRef:
      return atom(e.var->pascalName);
    case ExprKind::FuncRef:
      return atom(e.function->pascalName);
    case ExprKind::PredefinedName:
      return atom(e.text);
    case ExprKind::LabelAddress:
      return atom("Pointer(" + std::to_string(e.intValue) + ")");  // the label's number: see ComputedGoto
    case ExprKind::Member:
      // A bit field is read through MorvaneBitGet with the containing record's address, the
      // field's bit offset and width, and whether to sign-extend, then cast to the field's type; a
      // record value has no address, so it is refused.
      if (isBitField(e)) {
        const Field& f = bitField(e);
        const Expr& base = *e.kids[0];
        std::string address;
        if (e.arrow)
          address = value(base, pre).text;
        else if (base.isLValue)
          address = "@" + lvalue(base, pre, false);
        else
          u_.refuse(e.pos, "a bit field of a record value");
        u_.needsBitFields = true;
        return atom(u_.typeName(e.type) + "(MorvaneBitGet(" + address + ", " + std::to_string(f.offsetBits) +
                    ", " + std::to_string(f.bitWidth) + ", " + (e.type->isSigned ? "True" : "False") + "))");
      }
      [[fallthrough]];
    case ExprKind::Deref:
    case ExprKind::Index: {
      // Dereferencing a function designator gives the function itself, so *f lowers to f.
      if (e.kind == ExprKind::Deref && e.type->kind == TypeKind::Function) return value(*e.kids[0], pre);
      return atom(lvalue(e, pre, false));
    }
    case ExprKind::AddrOf: {
      const Expr& target = *e.kids[0];
      // &*p is p itself, without a dereference, so a null p is never read.
      if (target.kind == ExprKind::Deref) return value(*target.kids[0], pre);
      if (target.kind == ExprKind::FuncRef) return atom(functionAddress(*target.function));
      if (isBitField(target)) u_.refuse(e.pos, "the address of a bit field");
      const std::string place = lvalue(target, pre, false);
      // In an initializer the untyped @ fits whichever pointer type the field has.
      if (constantContext_)
        return PExpr{"@" + place, 4, false};  // untyped in an initializer: fits every pointer
      // Arrays, records and types with a typedef name take the address through an explicit cast to
      // the C pointer type; other places use the plain @.
      if (target.type->kind == TypeKind::Array || target.type->kind == TypeKind::Record ||
          !target.type->typedefName.empty())
        return atom(u_.typeName(e.type) + "(@" + place + ")");
      return PExpr{"@" + place, 4, false};
    }
    case ExprKind::Cast: {
      const Expr& sub = *e.kids[0];
      switch (e.castKind) {
        case CastKind::ArrayDecay: {
          if (sub.kind == ExprKind::StringLit) return value(sub, pre);
          // A va_list is handed on as its place, not as the address of its first element.
          if (sub.type->kind == TypeKind::VaList) return atom(lvalue(sub, pre, false));  // handed on as it is
          if (isFlexibleMember(sub)) {
            const Expr& base = *sub.kids[0];
            const RecordDef* record = sub.arrow ? base.type->element->record : base.type->record;
            const Field& f = record->fields[static_cast<std::size_t>(sub.fieldIndex)];
            // A flexible member is reached as the record's address plus the member's byte offset:
            // offsetBits 64 gives PByte(...) + 8, cast to the pointer type.
            const std::string address = sub.arrow ? value(base, pre).text : "@" + lvalue(base, pre, false);
            return atom(u_.typeName(e.type) + "(PByte(" + address + ") + " +
                        std::to_string(f.offsetBits / 8) + ")");
          }
          const std::string place = lvalue(sub, pre, false);
          // An array decays to the address of its element 0, typed as the C pointer unless it is
          // in an initializer.
          if (constantContext_) return PExpr{"@" + place + "[0]", 4, false};
          return atom(u_.typeName(e.type) + "(@" + place + "[0])");
        }
        case CastKind::FunctionDecay:
          if (sub.kind == ExprKind::FuncRef) return atom(functionAddress(*sub.function));
          if (sub.kind == ExprKind::Deref) return value(*sub.kids[0], pre);
          return value(sub, pre);
        case CastKind::NullToPointer: {
          return atom("nil");
        }
        case CastKind::ToVoid:
          effect(sub, pre);
          // Empty text stands for no value; the Call case of effect() relies on that to push
          // nothing.
          return atom("");
        case CastKind::NoOp:
          return value(sub, pre);
        case CastKind::PointerToBool:
          return atom("Ord(" + value(sub, pre).text + " <> nil)");
        case CastKind::FloatToBool:
          return atom("Ord(" + value(sub, pre).text + " <> 0)");
        case CastKind::ToUnion: {
          // GNU (union u)x: the union with that member set and the rest zero, as (union u){x} has it.
          const Field& member = e.type->record->fields[static_cast<std::size_t>(e.fieldIndex)];
          if (member.bitWidth >= 0) u_.refuse(e.pos, "a cast to a union through a bit field");
          const PExpr v = convert(value(sub, pre), sub.type, member.type, e.pos);
          const std::string t = temp(e.type);
          // The whole union is zeroed first, then only the chosen member is set.
          pre.push_back(simple("FillChar(" + t + ", SizeOf(" + t + "), 0)", line));
          pre.push_back(simple(t + "." + u_.fieldName(e.type->record, e.fieldIndex) + " := " + v.text, line));
          return atom(t);
        }
        default:
          return convert(value(sub, pre), sub.type, e.type, e.pos);
      }
    }
    case ExprKind::Unary: {
      const Expr& sub = *e.kids[0];
      switch (e.unaryOp) {
        case UnaryOp::Plus:
          return value(sub, pre);
        case UnaryOp::Minus: {
          PExpr v = value(sub, pre);
          // Negation is dirty for types narrower than 64 bits and for unsigned 64-bit ones:
          // -(unsigned)1 must read back as $FFFFFFFF.
          return PExpr{"-" + paren(v, 5), 4, isInt(e.type) && (e.type->bytes < 8 || !e.type->isSigned)};
        }
        case UnaryOp::BitNot: {
          // `not` flips the bits of its operand's Pascal type: give it the C type first
          // (~c for an unsigned char c is -1 - c, not 255 - c).
          PExpr v = value(sub, pre);
          // The complement of a type narrower than 64 bits is dirty: the upper bits it may hold
          // are cut by exact() where they matter.
          return PExpr{"not " + u_.typeName(e.type) + "(" + v.text + ")", 4,
                       isInt(e.type) && e.type->bytes < 8};
        }
        case UnaryOp::LogNot:
          // Ord(not ...) gives C's 0 or 1 for !x.
          return atom("Ord(not (" + condition(sub, pre) + "))");
      }
      break;
    }
    case ExprKind::Binary: {
      const Expr& a = *e.kids[0];
      const Expr& b = *e.kids[1];
      switch (e.binaryOp) {
        case BinaryOp::Lt:
        case BinaryOp::Gt:
        case BinaryOp::Le:
        case BinaryOp::Ge:
        case BinaryOp::Eq:
        case BinaryOp::Ne:
        case BinaryOp::LogAnd:
        case BinaryOp::LogOr:
          // Comparisons and && or || are lowered as conditions, and Ord turns the Boolean into C's
          // int 0 or 1.
          return atom("Ord(" + condition(e, pre) + ")");
        default:
          break;
      }
      if (isPointer(e.type) && (e.binaryOp == BinaryOp::Add || e.binaryOp == BinaryOp::Sub)) {
        // An array plus a constant is the address of that element.
        const Expr* array = stripDecay(a);
        std::uint64_t k = 0;
        // An array plus a constant becomes the address of that element, so a - 1 gives @a[-1], a
        // form that an initial value can hold.
        if (array && array->isLValue && array->kind != ExprKind::StringLit && isInt(b.type) &&
            foldInteger(b, k)) {
          const auto index = static_cast<std::int64_t>(e.binaryOp == BinaryOp::Sub ? 0 - k : k);
          const std::string place = lvalue(*array, pre, false);
          if (constantContext_) return PExpr{"@" + place + "[" + std::to_string(index) + "]", 4, false};
          return atom(u_.typeName(e.type) + "(@" + place + "[" + std::to_string(index) + "])");
        }
      }
      const auto [left, right] = operands(a, b, pre, false);
      return arithmetic(e.binaryOp, left, right, a.type, b.type, e.type, e.pos);
    }
    case ExprKind::Assign: {
      const Expr& target = *e.kids[0];
      // C's value of a bit-field assignment is the field after the store, so the field is stored
      // and read back: storing 9 into a 3-bit unsigned field yields 1.
      if (isBitField(target)) {
        effect(e, pre);
        return value(target, pre);
      }
      // The place is read again as the expression's value after the store, so it must be stable.
      const std::string place = lvalue(target, pre, true);
      PExpr v = value(*e.kids[1], pre);
      pre.push_back(simple(place + " := " + v.text, line));
      return atom(place);
    }
    case ExprKind::CompoundAssign:
    case ExprKind::PreInc:
    case ExprKind::PreDec: {
      const Expr& target = *e.kids[0];
      if (isBitField(target)) {
        effect(e, pre);
        return value(target, pre);
      }
      // The place once (through a pointer when reaching it has side effects), then its new value.
      const std::string place = lvalue(target, pre, true);
      // The result is the place itself, read after updatePlace has stored the new value.
      updatePlace(e, place, pre);
      return atom(place);
    }
    case ExprKind::PostInc:
    case ExprKind::PostDec: {
      const Expr& target = *e.kids[0];
      if (isBitField(target)) {
        // The old value read first; the store cuts the new one to the field.
        if (!isStable(target)) u_.refuse(e.pos, "a bit field reached through side effects");
        const std::string old = temp(e.type);
        pre.push_back(simple(old + " := " + value(target, pre).text, line));
        effect(e, pre);
        return atom(old);
      }
      // The place once (through a pointer when reaching it has side effects), its old value kept.
      const std::string place = lvalue(target, pre, true);
      // The old value is copied into t before the step, as the value of x++ or x--.
      const std::string t = temp(e.type);
      pre.push_back(simple(t + " := " + place, line));
      step(place, target.type, e.kind == ExprKind::PostInc, pre, line);
      return atom(t);
    }
    case ExprKind::Comma:
      // The left operand is evaluated only for its effects; the comma's value is the right one's.
      effect(*e.kids[0], pre);
      return value(*e.kids[1], pre);
    case ExprKind::CompoundLiteral:
      return atom(lvalue(e, pre, false));
    case ExprKind::StmtExpr: {
      // ({ statements; value; }): the statements first, the last one's value.
      const auto& list = e.body->kids;
      // Each statement but the last is lowered in order into pre; a null entry is skipped.
      for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i]) statement(*list[i], pre);
      if (list.empty() || !list.back()) return atom("");
      const Stmt& last = *list.back();
      // A last statement that is not an expression, or a void result, is run as a statement, and
      // the whole has no value.
      if (last.kind != StmtKind::ExprStmt || e.type->kind == TypeKind::Void) {
        statement(last, pre);
        return atom("");
      }
      return value(*last.expr, pre);
    }
    case ExprKind::Opaque:
      // An opaque value stands for the saved first operand of an enclosing a ?: b, kept on
      // opaqueValues_ while its condition and its true arm are lowered.
      if (opaqueValues_.empty()) u_.refuse(e.pos, "an opaque value outside its conditional");
      return atom(opaqueValues_.back());
    case ExprKind::Conditional: {
      // a ?: b comes with four parts: the operand itself, the condition on it, and the two arms.
      // The operand is evaluated once into a temporary, and the condition and the true arm refer
      // to that temporary; the stack is popped before the false arm, which does not use it.
      if (e.kids.size() == 4) {
        // a ?: b
        const std::string saved = temp(e.kids[0]->type);
        pre.push_back(simple(saved + " := " + value(*e.kids[0], pre).text, line));
        opaqueValues_.push_back(saved);
        const std::string c = condition(*e.kids[1], pre);
        const std::string t = temp(e.type);
        PStmts a, b;
        PExpr va = value(*e.kids[2], a);
        opaqueValues_.pop_back();
        a.push_back(simple(t + " := " + va.text, line));
        PExpr vb = value(*e.kids[3], b);
        b.push_back(simple(t + " := " + vb.text, line));
        auto s = std::make_unique<PStmt>();
        s->kind = PKind::If;
        s->text = c;
        s->cLine = line;
        // A branch of one statement is kept as it is; several are wrapped in a block.
        s->kids.push_back(a.size() == 1 ? std::move(a[0]) : block(std::move(a), line));
        s->kids.push_back(b.size() == 1 ? std::move(b[0]) : block(std::move(b), line));
        pre.push_back(std::move(s));
        // Each arm's value is stored into t, so t is dirty when either arm was.
        return atom(t, va.dirty || vb.dirty);
      }
      const std::string c = condition(*e.kids[0], pre);
      // A void conditional only runs the effects of the chosen arm, and its value is empty.
      if (e.type->kind == TypeKind::Void) {
        auto s = std::make_unique<PStmt>();
        s->kind = PKind::If;
        s->text = c;
        s->cLine = line;
        PStmts a, b;
        effect(*e.kids[1], a);
        effect(*e.kids[2], b);
        s->kids.push_back(block(std::move(a), line));
        s->kids.push_back(block(std::move(b), line));
        pre.push_back(std::move(s));
        return atom("");
      }
      // Each arm's statements run only in its own branch, as C evaluates only one arm; t receives
      // that arm's value.
      const std::string t = temp(e.type);
      PStmts a, b;
      PExpr va = value(*e.kids[1], a);
      a.push_back(simple(t + " := " + va.text, line));
      PExpr vb = value(*e.kids[2], b);
      b.push_back(simple(t + " := " + vb.text, line));
      auto s = std::make_unique<PStmt>();
      s->kind = PKind::If;
      s->text = c;
      s->cLine = line;
      s->kids.push_back(a.size() == 1 ? std::move(a[0]) : block(std::move(a), line));
      s->kids.push_back(b.size() == 1 ? std::move(b[0]) : block(std::move(b), line));
      pre.push_back(std::move(s));
      return atom(t, va.dirty || vb.dirty);
    }
    case ExprKind::Call: {
      const Expr& callee = *e.kids[0];
      std::string name;
      const FunctionSig* sig = nullptr;
      std::vector<TypeRef> calleeParams;
      if (callee.kind == ExprKind::PredefinedName && callee.text.rfind("overflow:", 0) == 0)
        return overflowCall(e, callee.text.substr(9), pre);
      if (callee.kind == ExprKind::PredefinedName && callee.text == "alloca:") {
        // A block freed when the routine returns (see write); C's alloca aligns to 16 bytes.
        std::uint64_t alignBits = 128;
        // The alignment is given in bits, 128 by default, and passed in bytes, at least 16: 256
        // bits gives 32, 64 bits still gives 16.
        if (e.kids.size() > 2 && !foldInteger(*e.kids[2], alignBits))
          u_.refuse(e.pos, "an alloca alignment that is not a constant");
        // One list per routine collects the routine's alloca blocks; its name is declared on first
        // use.
        if (allocaList_.empty()) allocaList_ = names_.declare("allocas");
        const PExpr size = exactValue(*e.kids[1], pre);
        return atom("MorvaneAlloca(" + allocaList_ + ", " + size.text + ", " +
                    std::to_string(std::max<std::uint64_t>(alignBits / 8, 16)) + ")");
      }
      if (callee.kind == ExprKind::PredefinedName && callee.text[0] == '=') {
        // A builtin written as a System routine over its operand, read once.
        std::string operand = exactValue(*e.kids[1], pre).text;
        std::string text = callee.text.substr(1);
        // The operand text is put in place of every % in the template. When it appears more than
        // once and cannot be read twice alike, it is kept in a temporary first, so that its
        // effects run once.
        if (std::count(text.begin(), text.end(), '%') > 1 && !isStable(*e.kids[1])) {
          const std::string t = temp(e.kids[1]->type);
          pre.push_back(simple(t + " := " + operand, line));
          operand = t;
        }
        // The search resumes after the inserted text, so a % inside the operand is not replaced
        // again.
        for (std::size_t at = text.find('%'); at != std::string::npos;
             at = text.find('%', at + operand.size()))
          text.replace(at, 1, operand);
        return atom(text);
      }
      if (callee.kind == ExprKind::PredefinedName) {
        if (callee.text.rfind("__builtin_va", 0) == 0 || callee.text == "__builtin_c23_va_start") {
          // Every va builtin takes the va_list's place as its first argument; va_end does nothing,
          // and va_copy assigns one list to another.
          const std::string ap = lvalue(*e.kids[1], pre, false);
          if (callee.text == "__builtin_va_end") return atom("");
          if (callee.text == "__builtin_va_copy") {
            pre.push_back(simple(ap + " := " + lvalue(*e.kids[2], pre, false), line));
            return atom("");
          }
          if (variadicArgs_.empty()) u_.refuse(e.pos, "va_start outside a variadic function");
          pre.push_back(simple("MorvaneVaStart(" + ap + ", " + variadicArgs_ + ")", line));
          return atom("");
        }
        name = callee.text;
        // A builtin that stands for a library routine: declared like one.
        bool found = false;
        for (FunctionDecl* f : u_.externals)
          if (!found && f->name == callee.text) {
            name = f->pascalName.empty() ? f->name : f->pascalName;
            found = true;
          }
        // When neither the externals nor the unit's functions have it, a new external declaration
        // is made under the builtin's name, marked as coming from a system header and used.
        if (!found) {
          for (const auto& f : u_.unit.functions)
            if (f->name == callee.text && f->type) {
              if (f->pascalName.empty()) f->pascalName = u_.globals.declare(f->name);
              name = f->pascalName;
              found = true;
              // A function without a body becomes an external the first time it is found here.
              if (!f->hasBody) u_.externals.push_back(f.get());
              break;
            }
        }
        if (!found) {
          auto made = std::make_unique<FunctionDecl>();
          made->name = callee.text;
          made->type = callee.type;
          made->fromSystemHeader = true;
          made->used = true;
          made->pascalName = u_.globals.declare(callee.text);
          name = made->pascalName;
          u_.externals.push_back(made.get());
          u_.unit.functions.push_back(std::move(made));
        }
        sig = callee.type ? callee.type->function.get() : nullptr;
      } else if (callee.kind == ExprKind::Cast && callee.castKind == CastKind::FunctionDecay &&
                 callee.kids[0]->kind == ExprKind::FuncRef) {
        const FunctionDecl* f = callee.kids[0]->function;
        name = f->pascalName;
        sig = f->type->function.get();
        // A direct call of a known function uses its parameter types as the unit gives them, which
        // can differ from the signature's own.
        calleeParams = u_.parameterTypes(*f);
      } else {
        PExpr fp = value(callee, pre);
        name = paren(fp, 5);
        // A call through a function pointer lowers the callee as a value, parenthesized before the
        // argument list.
        const TypeRef& ft = callee.type->kind == TypeKind::Pointer ? callee.type->element : callee.type;
        sig = ft->function.get();
      }
      // A variadic routine of the program takes what C passes through "..." as an open array.
      const bool openArray = sig && sig->variadic && callee.kind == ExprKind::Cast &&
                             callee.castKind == CastKind::FunctionDecay &&
                             callee.kids[0]->kind == ExprKind::FuncRef && callee.kids[0]->function->hasBody;
      if (sig && sig->variadic && !openArray && callee.kind != ExprKind::PredefinedName &&
          !(callee.kind == ExprKind::Cast && callee.kids[0]->kind == ExprKind::FuncRef))
        u_.refuse(e.pos, "a call of a variadic function through a pointer");
      // A routine defined without a prototype takes the arguments it names; C lets a
      // call pass more, which are evaluated and dropped, but not fewer.
      std::size_t passed = e.kids.size();
      if (sig && !sig->prototyped && callee.kind == ExprKind::Cast &&
          callee.kids[0]->kind == ExprKind::FuncRef && callee.kids[0]->function->hasBody) {
        // kids[0] is the callee, so wanted is one more than the number of parameters: a definition
        // naming 2 parameters called with 3 arguments gives wanted 3, and the third argument is
        // evaluated for its effects only.
        const std::size_t wanted = calleeParams.size() + 1;
        if (e.kids.size() < wanted)
          u_.refuse(e.pos, "a call with fewer arguments than the routine's definition names");
        passed = wanted;
      }
      const bool calleeDefinedHere = callee.kind == ExprKind::Cast &&
                                     callee.kids[0]->kind == ExprKind::FuncRef &&
                                     callee.kids[0]->function->hasBody;
      std::string args;
      for (std::size_t i = 1; i < e.kids.size(); ++i) {
        if (i >= passed) {
          effect(*e.kids[i], pre);
          continue;
        }
        // The open array opens before the first argument past the fixed parameters: with one fixed
        // parameter, f(s, 1, 2) becomes f(s, [1, 2]).
        if (openArray && i - 1 == sig->params.size())
          args += (i > 1 ? ", [" : "[");
        else if (i > 1)
          args += ", ";
        const Expr& arg = *e.kids[i];
        if (arg.type->kind == TypeKind::VaList && !calleeDefinedHere)
          u_.refuse(arg.pos,
                    "a va_list handed on to a routine of the C library has no Free Pascal counterpart");
        PExpr v = value(arg, pre);
        const std::size_t index = i - 1;
        const std::vector<TypeRef>& params = calleeParams.empty() && sig ? sig->params : calleeParams;
        if (sig && index < params.size()) {
          // An argument is converted only when its Pascal type name differs from the parameter's.
          if (u_.typeName(params[index]) != u_.typeName(arg.type))
            v = convert(v, arg.type, params[index], arg.pos);
        } else {
          // Through "...": the value at the width C passes it.
          v = exact(v, arg.type);
          if (arg.type->kind == TypeKind::Record) {
            if (!openArray) u_.refuse(arg.pos, "a record passed through '...' to a routine of the C library");
            // The open array holds the address of a copy, which lives until the call returns.
            const std::string copy = temp(arg.type);
            pre.push_back(simple(copy + " := " + v.text, line));
            v = atom("Pointer(@" + copy + ")");
          }
          if (v.stringConstant) v = atom(paren(v, 5));
          // A 64-bit integer through "..." is cast to its own type unless its text already begins
          // with that cast, so that it is passed as 64 bits.
          if (isInt(arg.type) && arg.type->bytes == 8) {
            const std::string t = u_.typeName(arg.type);
            if (v.text.rfind(t + "(", 0) != 0) v = atom(t + "(" + v.text + ")");
          }
        }
        args += v.text;
      }
      if (openArray)
        args += e.kids.size() - 1 > sig->params.size() ? "]"
                                                       : std::string(sig->params.empty() ? "" : ", ") + "[]";
      PExpr call = atom(name + "(" + args + ")");
      // A void call becomes a statement in pre, and its value is empty.
      if (e.type->kind == TypeKind::Void) {
        pre.push_back(simple(call.text, line));
        return atom("");
      }
      return call;
    }
    case ExprKind::VaArg: {
      const std::string ap = lvalue(*e.kids[0], pre, false);
      auto int64 = std::make_shared<Type>();
      int64->kind = TypeKind::Int;
      int64->bytes = 8;
      int64->isSigned = true;
      // A pointer or a record is fetched as a pointer; a record is dereferenced from the address
      // that the caller's open array holds for its copy.
      if (isPointer(e.type)) return atom(u_.typeName(e.type) + "(MorvaneVaArgPointer(" + ap + "))");
      if (isFloat(e.type) && e.type->bytes > 8) return atom("MorvaneVaArgExtended(" + ap + ")");
      if (isFloat(e.type)) {
        auto dbl = std::make_shared<Type>();
        dbl->kind = TypeKind::Float;
        dbl->bytes = 8;
        // A float passed through "..." arrives promoted to double, so it is read as a double and
        // then converted to the type asked for.
        return convert(atom("MorvaneVaArgFloat(" + ap + ")"), dbl, e.type, e.pos);
      }
      // Every integer or char is read as a signed 64-bit value and converted to its C type.
      if (isIntLike(e.type)) return convert(atom("MorvaneVaArgInt(" + ap + ")"), int64, e.type, e.pos);
      if (e.type->kind == TypeKind::Record) {
        return atom(u_.typeName(pointerTo(e.type)) + "(MorvaneVaArgPointer(" + ap + "))^");
      }
      u_.refuse(e.pos, "va_arg of this type is not supported");
    }
    case ExprKind::ImplicitZero:
    case ExprKind::InitList:
      u_.refuse(e.pos, "an initializer inside an expression is not supported");
    default:
      break;
  }
  u_.refuse(e.pos, "this expression is not supported");
}

std::string RoutineLowering::condition(const Expr& e, PStmts& pre) {
  const int line = e.pos.line;
  // A condition that folds to a constant becomes True or False.
  if (std::uint64_t bits = 0;
      (e.type->kind == TypeKind::Int || e.type->kind == TypeKind::Char) && foldInteger(e, bits))
    return bits ? "True" : "False";
  if (e.kind == ExprKind::Binary) {
    const Expr& a = *e.kids[0];
    const Expr& b = *e.kids[1];
    const char* op = comparison(e.binaryOp);
    switch (e.binaryOp) {
      case BinaryOp::LogAnd:
      case BinaryOp::LogOr: {
        const bool isAnd = e.binaryOp == BinaryOp::LogAnd;
        const std::string left = condition(a, pre);
        PStmts later;
        const std::string right = condition(b, later);
        // When the right operand needs no statements, Pascal's and/or joins both sides directly.
        if (later.empty()) return "(" + left + (isAnd ? ") and (" : ") or (") + right + ")";
        // The right operand needs statements: they run only when C evaluates it.
        const std::string t = boolTemp();
        pre.push_back(simple(t + " := " + left, line));
        auto s = std::make_unique<PStmt>();
        s->kind = PKind::If;
        s->text = isAnd ? t : "not " + t;
        s->cLine = line;
        later.push_back(simple(t + " := " + right, line));
        s->kids.push_back(block(std::move(later), line));
        pre.push_back(std::move(s));
        return t;
      }
      default:
        break;
    }
    if (op) {
      const std::optional<NarrowInt> narrow = narrowCommonType(a, b, a.type, e.pos);
      // Operands are taken exact, since upper bits left over from an operation would change the
      // outcome of a comparison.
      auto [left, right] = operands(a, b, pre, true);
      if (narrow) {
        // At gcc's width of the bit field: both sides cut to it.
        left = atNarrowType(a, left, *narrow);
        right = atNarrowType(b, right, *narrow);
      }
      // Pointers of different Pascal types are compared as untyped Pointer values.
      if (isPointer(a.type) && isPointer(b.type) && u_.typeName(a.type) != u_.typeName(b.type)) {
        left = atom("Pointer(" + left.text + ")");
        right = atom("Pointer(" + right.text + ")");
      }
      return paren(left, 2) + op + paren(right, 2);
    }
  }
  if (e.kind == ExprKind::Unary && e.unaryOp == UnaryOp::LogNot)
    return "not (" + condition(*e.kids[0], pre) + ")";
  // A widening integral cast does not change whether a value is zero, so the condition is tested
  // on the operand itself.
  if (e.kind == ExprKind::Cast && e.castKind == CastKind::Integral && isInt(e.type) &&
      isInt(e.kids[0]->type) && e.type->bytes >= e.kids[0]->type->bytes)
    return condition(*e.kids[0], pre);
  PExpr v = value(e, pre);
  if (isPointer(e.type)) return paren(v, 2) + " <> nil";
  if (e.type->kind == TypeKind::Char) return paren(v, 2) + " <> #0";
  if (isFloat(e.type)) return paren(v, 2) + " <> 0";
  // Ord(c) <> 0 is c: the depth count checks that the ( after Ord closes only at the very end, so
  // Ord(x > 1) gives x > 1, while a text such as Ord(a) + Ord(b) is left alone.
  if (v.text.rfind("Ord(", 0) == 0 && v.text.back() == ')' && v.prec == 5) {
    // Ord(c) <> 0 is c.
    int depth = 0;
    bool whole = true;
    for (std::size_t i = 3; i < v.text.size(); ++i) {
      if (v.text[i] == '(') ++depth;
      if (v.text[i] == ')' && --depth == 0 && i + 1 != v.text.size()) whole = false;
    }
    if (whole) return v.text.substr(4, v.text.size() - 5);
  }
  // Any other integer is compared with 0 after its upper bits are cut.
  return paren(exact(v, e.type), 2) + " <> 0";
}

// x += y, ++x and the like on `place`, the Pascal place of x reached once.
void RoutineLowering::updatePlace(const Expr& e, const std::string& place, PStmts& out) {
  const Expr& target = *e.kids[0];
  // ++ and -- step the place; the result is read from the place afterwards by the caller.
  if (e.kind != ExprKind::CompoundAssign) {
    step(place, target.type, e.kind == ExprKind::PreInc || e.kind == ExprKind::PostInc, out, e.pos.line);
    return;
  }
  // C computes x op= y in the computation type and converts back: for an unsigned char c, c += 300
  // is computed in int and then cut back to 8 bits.
  const TypeRef& ct = e.computationType;
  PExpr current = atom(place);
  PExpr rhs = value(*e.kids[1], out);
  PExpr result;
  // pointer += n and pointer -= n stay pointer arithmetic on the place's own type.
  if (isPointer(target.type)) {
    result = arithmetic(e.binaryOp, current, rhs, target.type, e.kids[1]->type, target.type, e.pos);
  } else {
    result =
        arithmetic(e.binaryOp, convert(current, target.type, ct, e.pos), rhs, ct, e.kids[1]->type, ct, e.pos);
    result = convert(result, ct, target.type, e.pos);
  }
  out.push_back(simple(place + " := " + result.text, e.pos.line));
}

void RoutineLowering::effect(const Expr& e, PStmts& out) {
  const int line = e.pos.line;
  switch (e.kind) {
    case ExprKind::Assign: {
      const Expr& target = *e.kids[0];
      if (isBitField(target)) {
        const Field& f = bitField(target);
        const Expr& base = *target.kids[0];
        // The base is reached once; MorvaneBitSet cuts the stored value to the field's width.
        std::string address = target.arrow ? value(base, out).text : "@" + lvalue(base, out, true);
        PExpr v = value(*e.kids[1], out);
        u_.needsBitFields = true;
        out.push_back(simple("MorvaneBitSet(" + address + ", " + std::to_string(f.offsetBits) + ", " +
                                 std::to_string(f.bitWidth) + ", " + v.text + ")",
                             line));
        return;
      }
      // The place is written once and not read back, so it need not be stable.
      const std::string place = lvalue(target, out, false);
      PExpr v = value(*e.kids[1], out);
      out.push_back(simple(place + " := " + v.text, line));
      return;
    }
    case ExprKind::CompoundAssign:
    case ExprKind::PreInc:
    case ExprKind::PreDec:
    case ExprKind::PostInc:
    case ExprKind::PostDec: {
      const Expr& target = *e.kids[0];
      const bool increment = e.kind != ExprKind::CompoundAssign;
      if (isBitField(target)) {
        // A bit field is read for its current value and then stored through its base, so the base
        // must give the same place both times.
        if (!isStable(target)) u_.refuse(e.pos, "a bit field reached through side effects");
        const Field& f = bitField(target);
        const Expr& base = *target.kids[0];
        std::string address = target.arrow ? value(base, out).text : "@" + lvalue(base, out, false);
        PExpr current = value(target, out);
        TypeRef ct = increment ? target.type : e.computationType;
        PExpr result;
        if (increment) {
          const bool up = e.kind == ExprKind::PreInc || e.kind == ExprKind::PostInc;
          // The sum is dirty, but the store cuts it to the field's width.
          result = PExpr{paren(current, 2) + (up ? " + 1" : " - 1"), 2, true};
        } else {
          PExpr rhs = value(*e.kids[1], out);
          const bool divides = e.binaryOp == BinaryOp::Div || e.binaryOp == BinaryOp::Rem;
          // The store cuts a sum or product to the field; a quotient needs gcc's width first.
          if (const std::optional<NarrowInt> narrow =
                  divides ? narrowCommonType(target, *e.kids[1], ct, e.pos) : std::nullopt)
            result = narrowArithmetic(e.binaryOp, atNarrowType(target, current, *narrow),
                                      atNarrowType(*e.kids[1], rhs, *narrow), *narrow);
          else
            result = arithmetic(e.binaryOp, convert(current, target.type, ct, e.pos), rhs, ct,
                                e.kids[1]->type, ct, e.pos);
        }
        u_.needsBitFields = true;
        out.push_back(simple("MorvaneBitSet(" + address + ", " + std::to_string(f.offsetBits) + ", " +
                                 std::to_string(f.bitWidth) + ", " + result.text + ")",
                             line));
        return;
      }
      // The place is both read and written by updatePlace, so it is reached once through a stable
      // place.
      updatePlace(e, lvalue(target, out, true), out);
      return;
    }
    case ExprKind::Comma:
      effect(*e.kids[0], out);
      effect(*e.kids[1], out);
      return;
    case ExprKind::StmtExpr:
      statements(e.body->kids, out);
      return;
    case ExprKind::VaArg:
      // Only the step to the next argument.
      out.push_back(simple("MorvaneVaNext(" + lvalue(*e.kids[0], out, false) + ")", line));
      return;
    case ExprKind::Conditional: {
      if (e.kids.size() == 4) {
        // a ?: b is lowered as a value for its statements; its result temporary is left unread.
        value(e, out);
        return;
      }
      const std::string c = condition(*e.kids[0], out);
      auto s = std::make_unique<PStmt>();
      s->kind = PKind::If;
      s->text = c;
      s->cLine = line;
      PStmts a, b;
      effect(*e.kids[1], a);
      effect(*e.kids[2], b);
      s->kids.push_back(a.size() == 1 ? std::move(a[0]) : block(std::move(a), line));
      // An empty else branch is left out; the then branch is always present, as an empty block
      // when it has no statements.
      if (!b.empty()) s->kids.push_back(b.size() == 1 ? std::move(b[0]) : block(std::move(b), line));
      out.push_back(std::move(s));
      return;
    }
    case ExprKind::Cast:
      // A cast to void or a no-op cast has only its operand's effects.
      if (e.castKind == CastKind::ToVoid || e.castKind == CastKind::NoOp) {
        effect(*e.kids[0], out);
        return;
      }
      break;
    case ExprKind::Call: {
      // A void call has already pushed itself into out and returns empty text, so it is not pushed
      // twice.
      PExpr v = value(e, out);
      // A builtin written as an expression has no call to keep; its statements are out.
      const Expr& callee = *e.kids[0];
      const bool written = callee.kind == ExprKind::PredefinedName &&
                           (callee.text[0] == '=' || callee.text.rfind("overflow:", 0) == 0);
      if (!v.text.empty() && !written) out.push_back(simple(v.text, line));
      return;
    }
    case ExprKind::Binary:
      if (e.binaryOp == BinaryOp::LogAnd || e.binaryOp == BinaryOp::LogOr) {
        // a && b(); as a statement: if a then b();
        PStmts right;
        effect(*e.kids[1], right);
        // When the right side has no effects, only the left one's effects are kept, with no test
        // at all.
        if (right.empty()) {
          effect(*e.kids[0], out);
          return;
        }
        const std::string left = condition(*e.kids[0], out);
        auto s = std::make_unique<PStmt>();
        s->kind = PKind::If;
        s->text = e.binaryOp == BinaryOp::LogAnd ? left : "not (" + left + ")";
        s->cLine = line;
        s->kids.push_back(right.size() == 1 ? std::move(right[0]) : block(std::move(right), line));
        out.push_back(std::move(s));
        return;
      }
      break;
    default:
      break;
  }
  // Anything else is evaluated for its side effects only: its parts in order.
  for (const ExprPtr& k : e.kids)
    if (k) effect(*k, out);
}

}  // namespace morvane::fpc
