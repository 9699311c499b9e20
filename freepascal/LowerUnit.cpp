// One C file as a Pascal program (when it defines main) or unit, in the order
// Pascal needs: types, constants, the C library's routines and variables, forward
// headers, variables, routines, and the program block that calls main and hands
// its result to Halt (which flushes the C library's buffers on the way out).
#include <algorithm>
#include <tuple>

#include "freepascal/Front.h"
#include "freepascal/Lowering.h"

namespace morvane::fpc {

namespace {

// Turns one C translation unit into Pascal source. First names are handed out in a fixed order of
// priority. Then every routine is lowered, which records on the UnitContext the types, constants,
// library routines, other units and helper routines it needs. After that come static variables,
// library declarations and records only named by pointers, and everything is assembled in the
// order Pascal needs. Each helper table of Pascal lines is copied in only when its flag was set
// during lowering. The result also carries the map from Pascal lines back to C lines.
constexpr const char* kSwitches =
    "{$mode objfpc}{$H-}{$J+}{$goto on}{$pointermath on}{$typedaddress on}{$Q-}{$R-}";

// Bits are read from highest to lowest. Bit i of the field is bit (bitOffset+i) and 7 of byte
// (bitOffset+i) shr 3, so bitOffset 3 and width 2 read bits 4 and 3 of byte 0. A signed field
// whose top bit is set is sign-extended when its width is below 64.
constexpr const char* kBitHelpers[] = {
    "// C's bit fields: `width` bits from bit `bitOffset` of the bytes at p, as gcc lays them out.",
    "function MorvaneBitGet(p: Pointer; bitOffset, width: LongInt; signed: Boolean): Int64;",
    "var",
    "  i: LongInt;",
    "  v: QWord;",
    "begin",
    "  v := 0;",
    "  for i := width - 1 downto 0 do",
    "    v := (v shl 1) or ((PByte(p)[(bitOffset + i) shr 3] shr ((bitOffset + i) and 7)) and 1);",
    "  if signed and (width < 64) and (((v shr (width - 1)) and 1) <> 0) then",
    "    v := v or ((not QWord(0)) shl width);",
    "  Result := Int64(v);",
    "end;",
    "",
    "procedure MorvaneBitSet(p: Pointer; bitOffset, width: LongInt; value: Int64);",
    "var",
    "  i, at: LongInt;",
    "begin",
    "  for i := 0 to width - 1 do begin",
    "    at := bitOffset + i;",
    "    if ((QWord(value) shr i) and 1) <> 0 then",
    "      PByte(p)[at shr 3] := PByte(p)[at shr 3] or (1 shl (at and 7))",
    "    else",
    "      PByte(p)[at shr 3] := PByte(p)[at shr 3] and not (1 shl (at and 7));",
    "  end;",
    "end;",
};

// Each alloca block keeps its predecessor at its start, forming a chain. The result is aligned
// past that link: a block at 1000 with 8-byte pointers and align 16 gives (1000+8+15) and not 15,
// which is 1008. The mask works for align given as a power of two.
constexpr const char* kBlockHelpers[] = {
    "// C's alloca: blocks chained from `list`, aligned as asked, freed when the routine returns.",
    "function MorvaneAlloca(var list: Pointer; size, align: PtrUInt): Pointer;",
    "var",
    "  block: Pointer;",
    "begin",
    "  block := System.GetMem(size + align + SizeOf(Pointer));",
    "  PPointer(block)^ := list;",
    "  list := block;",
    "  Result := Pointer((PtrUInt(block) + SizeOf(Pointer) + align - 1) and not (align - 1));",
    "end;",
    "",
    "procedure MorvaneAllocaRelease(list: Pointer);",
    "var",
    "  next: Pointer;",
    "begin",
    "  while list <> nil do begin",
    "    next := PPointer(list)^;",
    "    System.FreeMem(list);",
    "    list := next;",
    "  end;",
    "end;",
    "",
    "// A variable-length array: a new block of `size` bytes for the one its declaration had.",
    "function MorvaneVla(var block: Pointer; size, align: PtrUInt): Pointer;",
    "begin",
    "  System.FreeMem(block);",
    "  block := System.GetMem(size + align);",
    "  Result := Pointer((PtrUInt(block) + align - 1) and not (align - 1));",
    "end;",
};

// a op b is found exactly as a sign and a 128-bit magnitude. Multiplication combines 32-bit
// partial products, and a nonzero hi always means overflow. For 8 signed bits, -128 gives lo 128,
// which is not above 128, so it fits; +128 gives lo 128, which is at least 128, so it overflows.
constexpr const char* kOverflowHelper[] = {
    "// __builtin_{add,sub,mul}_overflow on 64-bit operands: a op b exactly, as a sign and a",
    "// magnitude of 128 bits; r gets its low bits, the result says whether it does not fit",
    "// an integer of `bits` bits.",
    "function MorvaneOverflow(op: Char; a, b: QWord; aSigned, bSigned: Boolean; bits: LongInt;",
    "  resultSigned: Boolean; out r: QWord): Boolean;",
    "const",
    "  low32 = QWord($FFFFFFFF);",
    "var",
    "  aNegative, bNegative, negative: Boolean;",
    "  ma, mb, lo, hi, p0, p1, p2, mid: QWord;",
    "begin",
    "  aNegative := aSigned and (Int64(a) < 0);",
    "  bNegative := bSigned and (Int64(b) < 0);",
    "  if aNegative then ma := QWord(0) - a else ma := a;",
    "  if bNegative then mb := QWord(0) - b else mb := b;",
    "  if op = '-' then bNegative := not bNegative;",
    "  hi := 0;",
    "  if op = '*' then begin",
    "    negative := aNegative <> bNegative;",
    "    p0 := (ma and low32) * (mb and low32);",
    "    p1 := (ma shr 32) * (mb and low32);",
    "    p2 := (ma and low32) * (mb shr 32);",
    "    mid := (p0 shr 32) + (p1 and low32) + (p2 and low32);",
    "    lo := (p0 and low32) or (mid shl 32);",
    "    hi := (ma shr 32) * (mb shr 32) + (p1 shr 32) + (p2 shr 32) + (mid shr 32);",
    "  end else if aNegative = bNegative then begin",
    "    negative := aNegative;",
    "    lo := ma + mb;",
    "    if lo < ma then hi := 1;",
    "  end else if ma >= mb then begin",
    "    negative := aNegative;",
    "    lo := ma - mb;",
    "  end else begin",
    "    negative := bNegative;",
    "    lo := mb - ma;",
    "  end;",
    "  negative := negative and ((lo <> 0) or (hi <> 0));",
    "  if negative then r := QWord(0) - lo else r := lo;",
    "  if hi <> 0 then Exit(True);",
    "  if not resultSigned then Exit(negative or ((bits < 64) and ((lo shr bits) <> 0)));",
    "  if negative then Exit(lo > (QWord(1) shl (bits - 1)));",
    "  Result := lo >= (QWord(1) shl (bits - 1));",
    "end;",
};

// Each va_arg takes the next entry of the open array and converts it according to its VType. An
// integer read falls back to the pointer field, and a float read of any other VType gives 0.
constexpr const char* kVarargHelpers[] = {
    "// C's va_start and va_arg over the open array that a variadic routine takes.",
    "procedure MorvaneVaStart(out ap: TMorvaneVaList; const args: array of const);",
    "begin",
    "  ap.args := @args[0];",
    "  ap.count := Length(args);",
    "  ap.next := 0;",
    "end;",
    "",
    "function MorvaneVaNext(var ap: TMorvaneVaList): PVarRec;",
    "begin",
    "  Result := @ap.args[ap.next];",
    "  Inc(ap.next);",
    "end;",
    "",
    "function MorvaneVaArgInt(var ap: TMorvaneVaList): Int64;",
    "var",
    "  v: PVarRec;",
    "begin",
    "  v := MorvaneVaNext(ap);",
    "  case v^.VType of",
    "    vtInteger: Result := v^.VInteger;",
    "    vtInt64: Result := v^.VInt64^;",
    "    vtQWord: Result := Int64(v^.VQWord^);",
    "    vtChar: Result := Ord(v^.VChar);",
    "    vtBoolean: Result := Ord(v^.VBoolean);",
    "    vtExtended: Result := Trunc(v^.VExtended^);",
    "  else",
    "    Result := PtrInt(v^.VPointer);",
    "  end;",
    "end;",
    "",
    "function MorvaneVaArgExtended(var ap: TMorvaneVaList): cextended;",
    "var",
    "  v: PVarRec;",
    "begin",
    "  v := MorvaneVaNext(ap);",
    "  case v^.VType of",
    "    vtExtended: Result := v^.VExtended^;",
    "    vtInteger: Result := v^.VInteger;",
    "    vtInt64: Result := v^.VInt64^;",
    "  else",
    "    Result := 0;",
    "  end;",
    "end;",
    "",
    "// Rounded once: an extended holds every value of the array exactly.",
    "function MorvaneVaArgFloat(var ap: TMorvaneVaList): Double;",
    "begin",
    "  Result := MorvaneVaArgExtended(ap);",
    "end;",
    "",
    "function MorvaneVaArgPointer(var ap: TMorvaneVaList): Pointer;",
    "begin",
    "  Result := MorvaneVaNext(ap)^.VPointer;",
    "end;",
};

// Only a defined main makes the unit a program.
bool isMain(const FunctionDecl& f) { return f.name == "main" && f.hasBody; }

}  // namespace

// A name that isReservedPascalName accepts gets "_" appended. The rule looks at nothing but the
// name, so every file spells a shared name alike.
std::string Exports::pascalName(const std::string& cName) {
  return isReservedPascalName(cName) ? cName + "_" : cName;
}

// Returns empty when there are no exports, when no unit exports the name, or when the providing
// unit is this one.
std::string UnitContext::providerOf(const std::string& cName) const {
  if (!exports) return "";
  auto found = exports->unitOf.find(cName);
  return found == exports->unitOf.end() || found->second == unitName ? "" : found->second;
}

// Definitions from the main file (file 0) sort after all others, because false orders before true.
// Within each part they sort by line and then column, and the stable sort keeps functionOrder for
// ties.
std::vector<FunctionDecl*> definitionOrder(const TranslationUnit& unit) {
  // A header's inline routines are written only when the file calls them.
  std::vector<FunctionDecl*> definitions;
  for (FunctionDecl* f : unit.functionOrder)
    if (f->hasBody && (!f->fromSystemHeader || f->used)) definitions.push_back(f);
  std::stable_sort(definitions.begin(), definitions.end(), [](const FunctionDecl* a, const FunctionDecl* b) {
    return std::make_tuple(a->pos.file == 0, a->pos.line, a->pos.column) <
           std::make_tuple(b->pos.file == 0, b->pos.line, b->pos.column);
  });
  return definitions;
}

Unit lowerUnit(TranslationUnit& unit, const Options& options, const std::string& unitName,
               const Exports& exports, BodySource& bodies) {
  UnitContext u(unit, options);
  u.exports = &exports;
  Unit out;
  out.sourcePath = unit.files.empty() ? std::string() : unit.files[0];
  FunctionDecl* mainFunction = nullptr;
  // If more than one defined main were present, the last one found would be used.
  for (FunctionDecl* f : unit.functionOrder)
    if (isMain(*f)) mainFunction = f;
  out.isProgram = mainFunction != nullptr;
  // The unit's own name is reserved so that no declaration takes it.
  u.globals.reserve(unitName);
  u.unitName = unitName;
  out.name = unitName;

  // Names: what the files share first (every file spells those alike), then the
  // file's own declarations, in order, then what the library gives.
  for (VarDecl* v : unit.globals)
    if (!v->fromSystemHeader && v->storage != Storage::FileStatic && exports.unitOf.count(v->name)) {
      // A shared name is reserved, not declared, so it keeps its exported spelling.
      v->pascalName = Exports::pascalName(v->name);
      u.globals.reserve(v->pascalName);
    }
  for (FunctionDecl* f : unit.functionOrder)
    if (!f->fromSystemHeader && !f->isStatic && exports.unitOf.count(f->name) && (f->hasBody || f->used)) {
      f->pascalName = Exports::pascalName(f->name);
      u.globals.reserve(f->pascalName);
    }
  for (const auto& c : unit.enumConsts) c->pascalName = u.globals.declare(c->name);
  for (VarDecl* v : unit.globals)
    if (!v->fromSystemHeader && v->pascalName.empty()) v->pascalName = u.globals.declare(v->name);
  for (FunctionDecl* f : unit.functionOrder)
    if (!f->fromSystemHeader && (f->hasBody || f->used) && f->pascalName.empty())
      f->pascalName = u.globals.declare(f->name);
  for (FunctionDecl* f : unit.functionOrder)
    if (f->fromSystemHeader && f->used) f->pascalName = u.globals.declare(f->name);
  for (VarDecl* v : unit.globals)
    if (v->fromSystemHeader) v->pascalName = u.globals.declare(v->name);

  // Routines first: they tell which types, constants and library routines are needed.
  PascalText routines;
  PascalText forwards;
  std::vector<std::string> interfaceHeaders;
  for (FunctionDecl* f : bodies.routines()) {
    // take and release bracket the lowering of each body, and the names are given out before the
    // text is written.
    bodies.take(*f);
    RoutineLowering r(u, *f);
    r.nameLocals();
    PascalText text;
    if (f->pos.file == 0) u.takeComments(f->pos.line, text);
    r.write(text, f == mainFunction);
    routines.append(text);
    routines.blank();
    const std::string header = r.header();
    bodies.release(*f);
    // In a program, or for a static routine, the header becomes a forward declaration in the
    // implementation. Otherwise it goes into the interface.
    if (out.isProgram || f->isStatic)
      forwards.line(0, header + " forward;", f->pos.line);
    else
      interfaceHeaders.push_back(header);
  }

  // Variables of static storage, with their initial values as typed constants.
  FunctionDecl none;
  // A routine with an empty type, used only so that initializers can be lowered outside any
  // routine.
  none.type = std::make_shared<Type>();
  RoutineLowering constants(u, none);
  PascalText exportedVars, privateVars, libraryVars;
  for (VarDecl* v : unit.globals) {
    // An extern or library variable appears only if it is used. When another unit provides it,
    // that unit is added to uses; otherwise it is declared as external by its C name.
    if (v->fromSystemHeader || v->storage == Storage::Extern) {
      if (!v->used) continue;
      if (const std::string provider = u.providerOf(v->name); !provider.empty()) {
        u.usedUnits.insert(provider);
        continue;
      }
      libraryVars.line(1, v->pascalName + ": " + u.typeName(v->type) + "; external name '" + v->name + "';",
                       0);
      continue;
    }
    std::string line = v->pascalName + ": " + u.typeName(v->type);
    if (v->init) line += " = " + constants.initializerConstant(*v->init, v->type);
    (v->storage == Storage::FileStatic || out.isProgram ? privateVars : exportedVars)
        .line(1, line + ";", v->pos.line);
  }

  // The C library's routines that the file calls.
  PascalText externals;
  std::vector<FunctionDecl*> library;
  for (FunctionDecl* f : unit.functionOrder)
    if (!f->hasBody && f->used) library.push_back(f);
  // Routines that lowering called on its own (u.externals) are added to the list, without
  // duplicates.
  for (FunctionDecl* f : u.externals)
    if (std::find(library.begin(), library.end(), f) == library.end()) library.push_back(f);
  for (FunctionDecl* f : library) {
    if (const std::string provider = u.providerOf(f->name); !provider.empty()) {
      u.usedUnits.insert(provider);  // another file of the translation defines it
      continue;
    }
    // Declared but defined nowhere in the file: a routine of the C library, or of
    // another object file, which the linker finds by its C name, as for C.
    const FunctionSig& sig = *f->type->function;
    std::string params;
    // Parameters are named a1, a2 and so on by position.
    for (std::size_t i = 0; i < sig.params.size(); ++i)
      params +=
          (i ? "; " : "") + std::string("a") + std::to_string(i + 1) + ": " + u.typeName(sig.params[i], true);
    const bool isProcedure = sig.result->kind == TypeKind::Void;
    std::string text = isProcedure ? "procedure " : "function ";
    text += f->pascalName;
    if (!params.empty()) text += "(" + params + ")";
    if (!isProcedure) text += ": " + u.typeName(sig.result, true);
    text += "; cdecl;";
    // A variadic routine, or one declared without a prototype, is declared varargs.
    if (sig.variadic || !sig.prototyped) text += " varargs;";
    text += " external name '" + f->name + "';";
    externals.line(0, text, 0);
  }

  // Records that only pointers named, and what their members need in turn.
  while (!u.pendingRecords.empty()) {
    // typeName may queue further records, so the loop runs until the queue is empty, taking the
    // latest first.
    RecordDef* r = u.pendingRecords.back();
    u.pendingRecords.pop_back();
    TypeRef t = std::make_shared<Type>(
        Type{TypeKind::Record, static_cast<int>(r->bytes), false, nullptr, 0, r, nullptr, "", false});
    u.typeName(t);
  }

  // Assemble.
  PascalText text;
  text.line(0, kSwitches, 0);
  text.line(0, out.isProgram ? "program " + unitName + ";" : "unit " + unitName + ";", 0);
  std::string uses;
  for (const std::string& name : u.usedUnits) uses += (uses.empty() ? "uses " : ", ") + name;
  if (!uses.empty()) uses += ";";
  // A program puts its uses right after its heading; a unit puts them in the implementation.
  if (!out.isProgram) {
    text.blank();
    text.line(0, "interface", 0);
  } else if (!uses.empty()) {
    text.blank();
    text.line(0, uses, 0);
  }
  text.blank();
  text.line(0, "{$linklib c}", 0);
  text.line(0, "{$linklib m}", 0);
  if (!u.typeLines.empty()) {
    text.blank();
    text.line(0, "type", 0);
    for (const std::string& l : u.typeLines) text.line(0, l, 0);
  }
  std::vector<std::pair<std::string, int>> consts;
  for (const auto& c : unit.enumConsts)
    if (!c->pascalName.empty())
      consts.emplace_back(c->pascalName + " = " + std::to_string(c->value) + ";", c->pos.line);
  for (const auto& [name, value] : u.macroConstants) consts.emplace_back(name + " = " + value + ";", 0);
  if (!consts.empty()) {
    text.blank();
    text.line(0, "const", 0);
    for (const auto& [c, line] : consts) text.line(1, c, line);
  }
  if (!out.isProgram) {
    if (!exportedVars.text().empty()) {
      text.blank();
      // Exported initializers hold addresses too, so they are also written with typed addresses
      // off.
      text.line(0, "{$typedaddress off}", 0);
      text.line(0, "var", 0);
      text.append(exportedVars);
      text.line(0, "{$typedaddress on}", 0);
    }
    if (!interfaceHeaders.empty()) {
      text.blank();
      for (const std::string& h : interfaceHeaders) text.line(0, h, 0);
    }
    text.blank();
    text.line(0, "implementation", 0);
    if (!uses.empty()) {
      // In the implementation: files may call each other in a circle.
      text.blank();
      text.line(0, uses, 0);
    }
  }
  if (!externals.text().empty()) {
    text.blank();
    text.append(externals);
  }
  if (!libraryVars.text().empty()) {
    text.blank();
    text.line(0, "var", 0);
    text.append(libraryVars);
  }
  if (!forwards.text().empty()) {
    text.blank();
    text.append(forwards);
  }
  if (!privateVars.text().empty()) {
    text.blank();
    // Initial values hold addresses as C's do: untyped, so that any pointer takes them.
    text.line(0, "{$typedaddress off}", 0);
    text.line(0, "var", 0);
    text.append(privateVars);
    text.line(0, "{$typedaddress on}", 0);
  }
  // The helper routines that the unit's code calls.
  const auto helpers = [&text](bool needed, const auto& lines) {
    if (!needed) return;
    text.blank();
    for (const char* l : lines) text.line(0, l, 0);
  };
  helpers(u.needsVarargs, kVarargHelpers);
  helpers(u.needsBitFields, kBitHelpers);
  helpers(u.needsOverflow, kOverflowHelper);
  helpers(u.needsBlocks, kBlockHelpers);
  text.blank();
  text.append(routines);
  if (out.isProgram) {
    const FunctionSig& sig = *mainFunction->type->function;
    std::string args;
    // main gets as many of argc, argv and envp as it has parameters.
    if (sig.params.size() >= 1) args = "System.argc";
    if (sig.params.size() >= 2) args += ", System.argv";
    if (sig.params.size() >= 3) args += ", System.envp";
    const std::string call = mainFunction->pascalName + "(" + args + ")";
    text.line(0, "begin", 0);
    // C runs with every floating-point exception masked and the x87 at full precision.
    text.line(1, "SetMXCSR($1F80);", 0);
    text.line(1, "Set8087CW($037F);", 0);
    // A void main hands Halt 0.
    if (sig.result->kind == TypeKind::Void) {
      text.line(1, call + ";", 0);
      text.line(1, "Halt(0);", 0);
    } else {
      text.line(1, "Halt(" + call + ");", 0);
    }
    text.line(0, "end.", 0);
  } else {
    text.line(0, "end.", 0);
  }
  out.text = text.text();
  // The map from Pascal lines to C lines goes out with the text.
  out.cLineOfPascalLine = text.cLines();
  return out;
}

}  // namespace morvane::fpc
