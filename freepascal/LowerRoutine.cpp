// A C function as a Pascal routine: its header, labels, static locals (typed
// constants, which keep their value between calls), variables and body; and the
// initializers of variables, as typed constants or as statements.
#include <algorithm>

#include "freepascal/Lowering.h"

namespace morvane::fpc {

namespace {

// Tells whether an expression can be written into a Pascal typed constant: literals, addresses of
// objects of static storage, decays and casts, and integer arithmetic; a conversion between float
// and integer, a logical not, a member reached through a pointer, an index that is no literal or
// any other operator makes it false.
bool isConstantExpr(const Expr& e) {
  switch (e.kind) {
    case ExprKind::IntConst:
    case ExprKind::FloatConst:
    case ExprKind::StringLit:
    case ExprKind::EnumConstRef:
    case ExprKind::FuncRef:
    case ExprKind::ImplicitZero:
      return true;
    case ExprKind::VarRef:
      return e.var->storage == Storage::Global || e.var->storage == Storage::FileStatic ||
             e.var->storage == Storage::Extern || e.var->storage == Storage::StaticLocal;
    case ExprKind::Cast:
      if (e.castKind == CastKind::ArrayDecay || e.castKind == CastKind::FunctionDecay)
        return isConstantExpr(*e.kids[0]);
      if (e.castKind == CastKind::FloatToInt || e.castKind == CastKind::IntToFloat) return false;
      return isConstantExpr(*e.kids[0]);
    case ExprKind::Unary:
      return e.unaryOp != UnaryOp::LogNot && isConstantExpr(*e.kids[0]);
    case ExprKind::AddrOf:
      return isConstantExpr(*e.kids[0]);
    case ExprKind::Member:
      return !e.arrow && isConstantExpr(*e.kids[0]);
    case ExprKind::Index:
      return e.kids[1]->kind == ExprKind::IntConst && isConstantExpr(*e.kids[0]);
    case ExprKind::Binary:
      switch (e.binaryOp) {
        case BinaryOp::Add:
        case BinaryOp::Sub:
        case BinaryOp::Mul:
        case BinaryOp::BitAnd:
        case BinaryOp::BitOr:
        case BinaryOp::BitXor:
          // A pointer-typed sum or product is refused even when both sides are constant.
          return isConstantExpr(*e.kids[0]) && isConstantExpr(*e.kids[1]) &&
                 e.type->kind != TypeKind::Pointer;
        default:
          return false;
      }
    default:
      return false;
  }
}

// A missing element counts as constant, since it stands for zeros.
bool isConstantInit(const Initializer& init) {
  if (init.isZero) return true;
  if (init.expr) return isConstantExpr(*init.expr);
  return std::all_of(init.elements.begin(), init.elements.end(),
                     [](const InitializerPtr& e) { return !e || isConstantInit(*e); });
}

// The value of a constant integer expression, for the bytes of a bit field.
bool foldInt(const Expr& e, std::int64_t& out) {
  switch (e.kind) {
    case ExprKind::IntConst:
    case ExprKind::EnumConstRef:
      out = static_cast<std::int64_t>(e.intValue);
      return true;
    case ExprKind::Cast:
      if (e.castKind == CastKind::Integral || e.castKind == CastKind::NoOp) return foldInt(*e.kids[0], out);
      return false;
    case ExprKind::Unary:
      if (!foldInt(*e.kids[0], out)) return false;
      // Negation goes through uint64 so that the most negative value wraps to itself instead of
      // overflowing a signed type.
      if (e.unaryOp == UnaryOp::Minus)
        out = static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(out));
      else if (e.unaryOp == UnaryOp::BitNot)
        out = ~out;
      else if (e.unaryOp == UnaryOp::LogNot)
        out = !out;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Builds the text of a Pascal typed constant for an initializer of a given type, recursing through
// arrays and records; a value that needs statements, or that cannot be written as a constant, is
// refused.
std::string RoutineLowering::initializerConstant(const Initializer& init, const TypeRef& type) {
  // The zero value of a type, passed itself as self to recurse; an array of count 0 or less still
  // gets one element, so the list is never empty.
  auto zero = [&](const TypeRef& t, auto& self) -> std::string {
    switch (t->kind) {
      case TypeKind::Char:
        return "#0";
      case TypeKind::Float:
        return "0.0";
      case TypeKind::Pointer:
        return "nil";
      case TypeKind::Array: {
        std::string text = "(";
        for (std::int64_t i = 0; i < std::max<std::int64_t>(t->count, 1); ++i)
          text += (i ? ", " : "") + self(t->element, self);
        return text + ")";
      }
      case TypeKind::Record: {
        Initializer empty;
        empty.isZero = true;
        return initializerConstant(empty, t);
      }
      default:
        return "0";
    }
  };
  if (type->kind == TypeKind::Record) {
    RecordDef* record = type->record;
    if (init.expr) u_.refuse(init.pos, "a record of static storage initialised from another record");
    // The name is discarded: the call is made only for what it does to the unit.
    u_.typeName(type);
    if (record->isUnion) {
      // A zero union, or one with no chosen member, is written through its size member as
      // record->bytes zeros, at least one.
      if (init.isZero || init.unionField < 0)
        return "(size: (" + [&] {
          std::string z;
          for (std::int64_t i = 0; i < std::max<std::int64_t>(record->bytes, 1); ++i)
            z += (i ? ", " : "") + std::string("0");
          return z;
        }() + "))";
      const Field& f = record->fields[static_cast<std::size_t>(init.unionField)];
      // A bit field in a union: each set bit of the value goes to bit offsetBits + bit of the byte
      // list, e.g. width 3, offset 2 and value 5 (binary 101) set bits 2 and 4, so byte 0 is 20.
      if (f.bitWidth >= 0) {
        // A bit field: the union's bytes with its bits set.
        std::int64_t v = 0;
        if (!init.elements[0]->isZero && (!init.elements[0]->expr || !foldInt(*init.elements[0]->expr, v)))
          u_.refuse(init.pos, "a bit field initialised with a value that is not a constant");
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::int64_t>(record->bytes, 1)),
                                        0);
        for (int bit = 0; bit < f.bitWidth; ++bit) {
          if (!((static_cast<std::uint64_t>(v) >> bit) & 1u)) continue;
          const std::int64_t at = f.offsetBits + bit;
          bytes[static_cast<std::size_t>(at / 8)] |= static_cast<std::uint8_t>(1u << (at % 8));
        }
        std::string list;
        for (std::size_t i = 0; i < bytes.size(); ++i) list += (i ? ", " : "") + std::to_string(bytes[i]);
        return "(size: (" + list + "))";
      }
      return "(" + u_.fieldName(record, init.unionField) + ": " +
             initializerConstant(*init.elements[0], f.type) + ")";
    }
    // A flexible array member has count 0 or less; it may be left empty but not given data.
    for (std::size_t i = 0; i < record->fields.size() && !init.isZero && i < init.elements.size(); ++i) {
      const Field& f = record->fields[i];
      const Initializer* element = init.elements[i].get();
      if (f.type->kind == TypeKind::Array && f.type->count <= 0 && element && !element->isZero &&
          (element->expr || !element->elements.empty()))
        u_.refuse(init.pos, "an initialised flexible array member has no room in a Pascal record");
    }
    std::string text = "(";
    bool first = true;
    // Walks the laid-out slots in order; slots with no field carry padding or the shared bytes of
    // bit fields.
    for (const RecordSlot& slot : u_.layout(record)) {
      text += first ? "" : "; ";
      first = false;
      if (slot.field < 0) {
        // Padding, or the bytes of bit fields: their values computed here.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(slot.bytes), 0);
        for (std::size_t i = 0; i < record->fields.size(); ++i) {
          const Field& f = record->fields[i];
          if (f.bitWidth <= 0) continue;
          if (init.isZero || i >= init.elements.size() || !init.elements[i] || init.elements[i]->isZero)
            continue;
          std::int64_t v = 0;
          if (!init.elements[i]->expr || !foldInt(*init.elements[i]->expr, v))
            u_.refuse(init.pos, "a bit field initialised with a value that is not a constant");
          for (int bit = 0; bit < f.bitWidth; ++bit) {
            if (!((static_cast<std::uint64_t>(v) >> bit) & 1u)) continue;
            // Bit positions are taken relative to this slot, and bits falling outside it are
            // skipped, e.g. a slot at offset 4 of 1 byte and a 2-bit field at offsetBits 33 with
            // value 3 give positions 1 and 2, so the byte is 6.
            const std::int64_t at = f.offsetBits + bit - slot.offset * 8;
            if (at < 0 || at >= slot.bytes * 8) continue;
            bytes[static_cast<std::size_t>(at / 8)] |= static_cast<std::uint8_t>(1u << (at % 8));
          }
        }
        std::string list;
        for (std::size_t i = 0; i < bytes.size(); ++i) list += (i ? ", " : "") + std::to_string(bytes[i]);
        text += slot.name + ": (" + list + ")";
        continue;
      }
      const Field& f = record->fields[static_cast<std::size_t>(slot.field)];
      // A field past the given elements, or in a zero initializer, gets its type's zero.
      const Initializer* element = init.isZero || static_cast<std::size_t>(slot.field) >= init.elements.size()
                                       ? nullptr
                                       : init.elements[static_cast<std::size_t>(slot.field)].get();
      text += slot.name + ": " + (element ? initializerConstant(*element, f.type) : zero(f.type, zero));
    }
    return text + ")";
  }
  if (init.isZero) return zero(type, zero);
  if (type->kind == TypeKind::Array) {
    if (init.expr) {
      if (init.expr->kind != ExprKind::StringLit)
        u_.refuse(init.pos, "this array initializer is not supported");
      // The literal is padded with NUL or cut to the array's count, at least 1; bytes of a
      // non-Char array become numbers read as signed or unsigned per the element, e.g. byte 255 is
      // -1 for a signed element and 255 otherwise.
      std::string bytes = init.expr->text;
      const auto count = static_cast<std::size_t>(std::max<std::int64_t>(type->count, 1));
      bytes.resize(count, '\0');
      if (type->element->kind != TypeKind::Char) {
        std::string list;
        for (std::size_t i = 0; i < bytes.size(); ++i)
          list +=
              (i ? ", " : "") + std::to_string(type->element->isSigned
                                                   ? static_cast<int>(static_cast<signed char>(bytes[i]))
                                                   : static_cast<int>(static_cast<unsigned char>(bytes[i])));
        return "(" + list + ")";
      }
      return pascalString(bytes);
    }
    std::string text = "(";
    for (std::size_t i = 0; i < init.elements.size(); ++i)
      text += (i ? ", " : "") + (init.elements[i] ? initializerConstant(*init.elements[i], type->element)
                                                  : zero(type->element, zero));
    // An empty list still writes one zero element.
    if (init.elements.empty()) text += zero(type->element, zero);
    return text + ")";
  }
  if (!init.expr) return zero(type, zero);
  PStmts pre;
  // Constant context is on only while the expression is lowered, and the earlier setting is
  // restored, so a nested call leaves the caller's context as it was.
  const bool outer = constantContext_;
  constantContext_ = true;
  PExpr v = value(*init.expr, pre);
  v = convert(v, init.expr->type, type, init.pos);
  constantContext_ = outer;
  // Anything that needed statements before it cannot live in a constant.
  if (!pre.empty()) u_.refuse(init.pos, "an initializer with side effects for a variable of static storage");
  return v.text;
}

// Emits the statements that run where a local declaration stands; static locals are skipped here
// because write turns them into typed constants.
void RoutineLowering::localInit(VarDecl& v, PStmts& out) {
  if (v.vlaLength) {
    // A fresh block each time the declaration runs: the last one is out of its scope then.
    const std::int64_t align = v.type->element->kind == TypeKind::Record ? v.type->element->record->align : 1;
    out.push_back(simple(v.pascalName + " := " + u_.typeName(pointerTo(v.type->element)) + "(MorvaneVla(" +
                             vlaBlocks_.at(&v) + ", PtrUInt(" + v.vlaLength->pascalName + ") * " +
                             std::to_string(v.type->element->bytes) + ", " +
                             std::to_string(std::max<std::int64_t>(align, 16)) + "))",
                         v.pos.line));
    return;
  }
  if (v.storage == Storage::StaticLocal || !v.init) return;
  initialize(v.pascalName, v.type, *v.init, out, v.pos.line);
}

// Assigns an initializer to place: scalars and records built from a record value are assigned
// directly, constant aggregates are copied from a typed constant, and anything else is zero-filled
// and then assigned piece by piece.
void RoutineLowering::initialize(const std::string& place, const TypeRef& type, const Initializer& init,
                                 PStmts& out, int line) {
  // Holds references to place and type under the names v.pascalName and v.type.
  struct {
    const std::string& pascalName;
    const TypeRef& type;
  } v{place, type};
  if (v.type->kind != TypeKind::Array && v.type->kind != TypeKind::Record) {
    if (init.isZero || !init.expr) {
      out.push_back(simple(v.pascalName + " := " + initializerConstant(init, v.type), line));
      return;
    }
    PExpr value = this->value(*init.expr, out);
    out.push_back(simple(v.pascalName + " := " + value.text, line));
    return;
  }
  if (init.expr && v.type->kind == TypeKind::Record) {
    // A record initialised from a record value.
    PExpr value = this->value(*init.expr, out);
    out.push_back(simple(v.pascalName + " := " + value.text, line));
    return;
  }
  if (isConstantInit(init)) {
    // A constant aggregate: a typed constant copied in where C initialises.
    const std::string name = names_.declare(v.pascalName + "_init");
    consts_.push_back(name + ": " + u_.typeName(v.type) + " = " + initializerConstant(init, v.type) + ";");
    out.push_back(simple(v.pascalName + " := " + name, line));
    return;
  }
  // Element by element, over zeros.
  out.push_back(simple("FillChar(" + v.pascalName + ", SizeOf(" + v.pascalName + "), 0)", line));
  // Recurses through the initializer: zero parts are skipped because FillChar already cleared
  // them, and an array given an expression, such as a string literal, is assigned as a whole
  // constant.
  auto assign = [&](const Initializer& i, const TypeRef& t, const std::string& place, auto& self) -> void {
    if (i.isZero) return;
    if (i.expr && t->kind != TypeKind::Array) {
      PExpr value = this->value(*i.expr, out);
      out.push_back(simple(place + " := " + value.text, line));
      return;
    }
    if (i.expr) {
      out.push_back(simple(place + " := " + initializerConstant(i, t), line));
      return;
    }
    if (t->kind == TypeKind::Array) {
      for (std::size_t k = 0; k < i.elements.size(); ++k)
        if (i.elements[k]) self(*i.elements[k], t->element, place + "[" + std::to_string(k) + "]", self);
      return;
    }
    const RecordDef* record = t->record;
    for (std::size_t k = 0; k < i.elements.size() && k < record->fields.size(); ++k) {
      if (!i.elements[k]) continue;
      // In a union, each element goes to the chosen member unionField; a negative one assigns
      // nothing.
      const int field = record->isUnion ? i.unionField : static_cast<int>(k);
      if (field < 0) continue;
      if (record->fields[static_cast<std::size_t>(field)].bitWidth >= 0) {
        const Field& f = record->fields[static_cast<std::size_t>(field)];
        if (i.elements[k]->isZero) continue;
        PExpr value = this->value(*i.elements[k]->expr, out);
        u_.needsBitFields = true;
        // A bit field has no Pascal field to assign, so its bits are set at its bit offset from
        // the start of place.
        out.push_back(simple("MorvaneBitSet(@" + place + ", " + std::to_string(f.offsetBits) + ", " +
                                 std::to_string(f.bitWidth) + ", " + value.text + ")",
                             line));
        continue;
      }
      self(*i.elements[k], record->fields[static_cast<std::size_t>(field)].type,
           place + "." + u_.fieldName(record, field), self);
    }
  };
  assign(init, v.type, v.pascalName, assign);
}

// Builds the routine's header line from the parameter types the unit reports, which may differ
// from the declared ones; it uses the names set by nameLocals, so that must run first.
std::string RoutineLowering::header() {
  const FunctionSig& sig = *f_.type->function;
  const std::vector<TypeRef> types = u_.parameterTypes(f_);
  std::string params;
  for (std::size_t i = 0; i < types.size(); ++i) {
    // A parameter converted on entry is received under its _passed name; one with no declaration
    // is named a1, a2 and so on.
    std::string name = i < passedAs_.size() && !passedAs_[i].empty() ? passedAs_[i]
                       : i < f_.params.size()                        ? f_.params[i]->pascalName
                                                                     : "a" + std::to_string(i + 1);
    // A va_list parameter is the caller's list itself.
    params += (i ? "; " : "") + std::string(types[i]->kind == TypeKind::VaList ? "var " : "") + name + ": " +
              u_.typeName(types[i], true);
  }
  // The variadic arguments arrive as an open array of const under the name chosen in nameLocals.
  if (sig.variadic)
    params += std::string(params.empty() ? "" : "; ") + "const " + variadicArgs_ + ": array of const";
  const bool isProcedure = sig.result->kind == TypeKind::Void;
  std::string text = isProcedure ? "procedure " : "function ";
  text += f_.pascalName;
  if (!params.empty()) text += "(" + params + ")";
  if (!isProcedure) text += ": " + u_.typeName(sig.result, true);
  text += ";";
  // A routine whose address is taken is declared cdecl.
  if (f_.addressTaken) text += " cdecl;";
  return text;
}

// Gives every parameter and local a Pascal name from the routine's name table, and fills passedAs_
// and entry_, which header and write read later.
void RoutineLowering::nameLocals() {
  const std::vector<TypeRef> types = u_.parameterTypes(f_);
  passedAs_.assign(f_.params.size(), std::string());
  for (std::size_t i = 0; i < f_.params.size(); ++i) {
    VarDecl* p = f_.params[i];
    p->pascalName = names_.declare(p->name.empty() ? "a" + std::to_string(i + 1) : p->name);
    // An old-style parameter arrives promoted and becomes its own type on entry.
    if (i < types.size() && u_.typeName(types[i]) != u_.typeName(p->type)) {
      passedAs_[i] = names_.declare(p->pascalName + "_passed");
      entry_.push_back(simple(
          p->pascalName + " := " + convert(PExpr{passedAs_[i], 5, false}, types[i], p->type, p->pos).text,
          p->pos.line));
      vars_.emplace_back(p->pascalName, u_.typeName(p->type));
    }
  }
  if (f_.type->function->variadic) variadicArgs_ = names_.declare("args");
  for (VarDecl* v : f_.locals) v->pascalName = names_.declare(v->name);
}

// Writes the whole routine, with the header, labels, constants, variables and body in that order;
// static locals become typed constants and each variable-length array gets a pointer plus a block
// variable.
void RoutineLowering::write(PascalText& out, bool isProgramMain) {
  if (f_.type->function->variadic && f_.addressTaken)
    u_.refuse(f_.pos, "the address of a variadic function: its Pascal routine takes an open array");
  for (VarDecl* v : f_.locals) {
    if (v->storage == Storage::StaticLocal) {
      Initializer zero;
      zero.isZero = true;
      // A static local with no initializer is written as a zero constant.
      const std::string init = initializerConstant(v->init ? *v->init : zero, v->type);
      consts_.push_back(v->pascalName + ": " + u_.typeName(v->type) + " = " + init + ";");
    } else if (v->vlaLength) {
      // A variable-length array: a pointer to its block, freed when the routine returns.
      vars_.emplace_back(v->pascalName, u_.typeName(pointerTo(v->type->element)));
      vlaBlocks_[v] = names_.declare(v->pascalName + "_block");
      vars_.emplace_back(vlaBlocks_[v], "Pointer");
    } else {
      vars_.emplace_back(v->pascalName, u_.typeName(v->type));
    }
  }
  // Entry conversions run first, before any statement of the body.
  PStmts body = std::move(entry_);
  if (isProgramMain && f_.body && f_.body->kind == StmtKind::Compound &&
      (f_.body->kids.empty() || !f_.body->kids.back() || f_.body->kids.back()->kind != StmtKind::Return))
    body.push_back(simple("Result := 0", f_.pos.line));  // main's end returns 0
  // Lowering the body fills labels_, consts_, vars_ and allocaList_, so everything written below
  // must come after this call.
  statement(*f_.body, body);
  if (!allocaList_.empty() || !vlaBlocks_.empty()) {
    // The blocks of alloca and of variable-length arrays live until the routine
    // returns, whichever way it returns.
    PStmts entry, release;
    if (!allocaList_.empty()) {
      vars_.emplace_back(allocaList_, "Pointer");
      entry.push_back(simple(allocaList_ + " := nil", f_.pos.line));
      release.push_back(simple("MorvaneAllocaRelease(" + allocaList_ + ")", f_.pos.line));
    }
    for (const VarDecl* array : f_.locals) {
      if (!array->vlaLength) continue;
      // Block variables start as nil before the guarded part, so the release sees nil for a block
      // that was never allocated.
      entry.push_back(simple(vlaBlocks_.at(array) + " := nil", array->pos.line));
      release.push_back(simple("System.FreeMem(" + vlaBlocks_.at(array) + ")", array->pos.line));
    }
    u_.needsBlocks = true;
    auto guarded = std::make_unique<PStmt>();
    guarded->kind = PKind::Try;
    guarded->cLine = f_.pos.line;
    guarded->kids = std::move(body);
    // The release statements form the Try's second arm and run after the guarded body, as the
    // comment above states.
    guarded->elseArm = block(std::move(release), f_.pos.line);
    body = std::move(entry);
    body.push_back(std::move(guarded));
  }
  out.line(0, header(), f_.pos.line);
  if (!labels_.empty()) {
    std::string list;
    for (const std::string& l : labels_) list += (list.empty() ? "" : ", ") + l;
    out.line(0, "label " + list + ";", 0);
  }
  if (!consts_.empty()) {
    // Initial values hold addresses as C's do: untyped, so that any pointer takes them.
    out.line(0, "{$typedaddress off}", 0);
    out.line(0, "const", 0);
    for (const std::string& c : consts_) out.line(1, c, 0);
    out.line(0, "{$typedaddress on}", 0);
  }
  if (!vars_.empty()) {
    // Neighbours of one type on one line: i, j: LongInt;
    out.line(0, "var", 0);
    // Runs of one type are grouped, at most 6 names per line, e.g. seven LongInt variables give a
    // line of six and a line of one.
    for (std::size_t i = 0; i < vars_.size();) {
      std::string names = vars_[i].first;
      std::size_t j = i + 1;
      for (; j < vars_.size() && vars_[j].second == vars_[i].second && j - i < 6; ++j)
        names += ", " + vars_[j].first;
      out.line(1, names + ": " + vars_[i].second + ";", 0);
      i = j;
    }
  }
  out.line(0, "begin", f_.pos.line);
  writeStatements(out, body, 1);
  out.line(0, "end;", 0);
}

}  // namespace morvane::fpc
