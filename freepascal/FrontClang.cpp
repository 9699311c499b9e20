// Clang's AST into our tree. Clang has already typed every expression and made every
// implicit conversion a node; this file copies what the lowering needs and refuses
// what it cannot carry (a Refusal with the node's place). Declarations from the
// system's headers are copied only when the file uses them.
#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/Expr.h>
#include <clang/AST/RecordLayout.h>
#include <clang/AST/Stmt.h>
#include <clang/Basic/Builtins.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/ASTUnit.h>
#include <clang/Lex/Lexer.h>
#include <clang/Lex/Preprocessor.h>
#include <clang/Tooling/Tooling.h>
#include <llvm/ADT/SmallPtrSet.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "freepascal/Front.h"
#include "freepascal/FrontLabelValues.h"

namespace morvane::fpc {

namespace {

// Collects clang's diagnostics of level Error and above as Diagnostic records, so that readC can
// report them in the target's own format.
class DiagnosticCollector : public clang::DiagnosticConsumer {
 public:
  // mainPath is the file as the user named it ("-" for standard input); clangPath is the path
  // clang read it under. The pair lets HandleDiagnostic put the user's name where clang would
  // print its own.
  explicit DiagnosticCollector(std::string mainPath, std::string clangPath)
      : mainPath_(std::move(mainPath)), clangPath_(std::move(clangPath)) {}

  void HandleDiagnostic(clang::DiagnosticsEngine::Level level, const clang::Diagnostic& info) override {
    // The base class's handler runs first so that clang's own error and warning counts stay
    // current.
    clang::DiagnosticConsumer::HandleDiagnostic(level, info);
    // Warnings and notes are dropped. readC gives up on a file as soon as this list is not empty,
    // so only errors belong in it.
    if (level < clang::DiagnosticsEngine::Error) return;
    llvm::SmallString<256> text;
    info.FormatDiagnostic(text);
    Diagnostic d;
    d.file = mainPath_;
    d.message = std::string(text.str());
    // A diagnostic without a usable location keeps line and column 0, which formatDiagnostic
    // prints as "FILE: error: MESSAGE".
    if (info.hasSourceManager() && info.getLocation().isValid()) {
      const clang::SourceManager& sm = info.getSourceManager();
      // getFileLoc moves a location inside a macro expansion to the place in the file where the
      // macro was used, so the reported line is one the user can find; the presumed location also
      // honours #line directives.
      const clang::PresumedLoc loc = sm.getPresumedLoc(sm.getFileLoc(info.getLocation()));
      if (loc.isValid()) {
        const std::string file = loc.getFilename();
        // Only clang's path for the main file is replaced by the user's name; a header keeps the
        // path clang reports for it.
        d.file = file == clangPath_ ? mainPath_ : file;
        d.line = static_cast<int>(loc.getLine());
        d.column = static_cast<int>(loc.getColumn());
      }
    }
    errors.push_back(std::move(d));
  }

  std::vector<Diagnostic> errors;

 private:
  std::string mainPath_;
  std::string clangPath_;
};

// Copies clang's AST into the TranslationUnit. run() walks the top-level declarations, registering
// routines, globals, enumerators and records and scanning each body for what it uses; readBody
// later builds one routine's body tree at a time. Maps keyed by clang declarations make each
// declaration become one node, however often it is met. Anything that cannot be carried throws a
// Refusal, which readC catches during run() and which otherwise escapes from readBody.
class Builder {
 public:
  Builder(clang::ASTContext& ctx, TranslationUnit& unit, std::string clangPath)
      : ctx_(ctx), sm_(ctx.getSourceManager()), unit_(unit), clangPath_(std::move(clangPath)) {}

  void run() {
    // Each top-level declaration in order. Routines from system headers are left out here; they
    // come in through markDeclRef when the file uses them.
    for (const clang::Decl* decl : ctx_.getTranslationUnitDecl()->decls()) topLevel(decl);
    // The inline routines of the headers that the file calls, and those they call.
    while (!pendingDefinitions_.empty()) {
      const clang::FunctionDecl* f = pendingDefinitions_.back();
      pendingDefinitions_.pop_back();
      defineFunction(f, function(f));
    }
  }

 private:
  // --- places -------------------------------------------------------------
  // Runs for every node, so the last line seen is kept: most nodes share their line
  // with the one before, and then the column is the distance from the line's start.
  // Otherwise line and column come from the source manager's own line cache, and the
  // file's index is cached by clang's FileID.
  SourcePos pos(clang::SourceLocation loc) {
    // An invalid location gives an empty SourcePos.
    if (loc.isInvalid()) return SourcePos{};
    // A file location's encoding is its offset in the source manager's one address
    // space, so a location on the last line is found without decomposing it.
    if (const unsigned raw = loc.getRawEncoding();
        loc.isFileID() && raw - lastLine_.rawBegin < lastLine_.length)
      return SourcePos{lastLine_.file, lastLine_.line, static_cast<int>(raw - lastLine_.rawBegin) + 1};
    const clang::SourceLocation fileLoc = sm_.getFileLoc(loc);
    const auto [fid, offset] = sm_.getDecomposedLoc(fileLoc);
    // A location that decomposes into no file has no place to report.
    if (fid.isInvalid()) return SourcePos{};
    bool invalid = false;
    SourcePos p;
    p.line = static_cast<int>(sm_.getLineNumber(fid, offset, &invalid));
    p.column = static_cast<int>(sm_.getColumnNumber(fid, offset, &invalid));
    // Either lookup can fail; a failure in either one gives an empty position rather than a
    // partial one.
    if (invalid) return SourcePos{};
    p.file = fileIndexOf(fid, fileLoc);
    const llvm::StringRef buffer = sm_.getBufferData(fid, &invalid);
    // The line is cached only when its start lies inside the buffer. lineBegin is the offset less
    // (column - 1), and the span runs to the next newline or to the buffer's end, with the newline
    // excluded.
    if (!invalid && p.column >= 1 && offset < buffer.size()) {
      const std::size_t lineEnd = std::min(buffer.find('\n', offset), buffer.size());
      const unsigned lineBegin = offset - static_cast<unsigned>(p.column - 1);
      // rawBegin is the encoding of the line's first byte: fileLoc's encoding less the distance
      // from the line start. Example: at offset 120 in column 5, lineBegin is 116 and rawBegin is
      // fileLoc's encoding minus 4.
      lastLine_ = {fileLoc.getRawEncoding() - (offset - lineBegin),
                   static_cast<unsigned>(lineEnd) - lineBegin, p.line, p.file};
    }
    return p;
  }

  // Index of a file in unit_.files. The main file is always 0, matching readC, which pushes it
  // first. Other files are found by their presumed name, so two FileIDs of one header included
  // twice share an index. The cache keyed by the FileID spares the presumed lookup on later calls.
  int fileIndexOf(clang::FileID fid, clang::SourceLocation fileLoc) {
    auto cached = fileOfId_.find(fid.getHashValue());
    if (cached == fileOfId_.end()) {
      int index = 0;
      if (fid != sm_.getMainFileID()) {
        const clang::PresumedLoc presumed = sm_.getPresumedLoc(fileLoc);
        const std::string file = presumed.isValid() ? presumed.getFilename() : std::string();
        auto found = fileIndex_.find(file);
        if (found == fileIndex_.end()) {
          found = fileIndex_.emplace(file, static_cast<int>(unit_.files.size())).first;
          unit_.files.push_back(file);
        }
        index = found->second;
      }
      cached = fileOfId_.emplace(fid.getHashValue(), index).first;
    }
    return cached->second;
  }

  bool inSystemHeader(const clang::Decl* d) const {
    // The expansion location is used, so a declaration produced by a macro counts as being where
    // the macro was used, not where it was written.
    return sm_.isInSystemHeader(sm_.getExpansionLoc(d->getLocation()));
  }

  [[noreturn]] void refuse(clang::SourceLocation loc, std::string reason) {
    // pos(loc) is computed when the Refusal is thrown; readC maps its file index back to a path.
    throw Refusal{pos(loc), std::move(reason)};
  }

  // --- types --------------------------------------------------------------
  TypeRef type(clang::QualType qt, clang::SourceLocation loc) {
    // The key is the QualType's opaque pointer, which carries the fast qualifiers, so int and
    // volatile int get separate entries. A refusal inside makeType leaves no entry behind. The
    // cached TypeRef is shared among all its users, which is why function() and the typedef case
    // copy a type before changing it.
    const void* key = qt.getAsOpaquePtr();
    if (auto found = types_.find(key); found != types_.end()) return found->second;
    TypeRef result = makeType(qt, loc);
    types_.emplace(key, result);
    return result;
  }

  TypeRef makeType(clang::QualType qt, clang::SourceLocation loc) {
    const bool isVolatile = qt.isVolatileQualified();
    const clang::Type* t = qt.getTypePtr();
    // The builtin va_list type becomes a VaList with its real size.
    if (ctx_.hasSameType(qt, ctx_.getBuiltinVaListType())) {
      auto out = std::make_shared<Type>();
      out->kind = TypeKind::VaList;
      out->bytes = static_cast<int>(ctx_.getTypeSizeInChars(qt).getQuantity());
      return out;
    }
    // A parameter declared va_list arrives as a pointer to __va_list_tag. It is given 8 bytes, and
    // count 1 marks it as passed by reference.
    if (const auto* p = qt.getCanonicalType()->getAs<clang::PointerType>())
      if (const auto* r = p->getPointeeType()->getAs<clang::RecordType>();
          r && r->getDecl()->getName() == "__va_list_tag") {
        // A va_list parameter: C hands the caller's list on, and the callee's va_arg moves it.
        auto out = std::make_shared<Type>();
        out->kind = TypeKind::VaList;
        out->bytes = 8;
        out->count = 1;  // by reference
        return out;
      }
    if (const auto* elaborated = llvm::dyn_cast<clang::ElaboratedType>(t)) {
      // `struct s`, or a typedef name as written: what it names, with the qualifiers.
      clang::QualType named = elaborated->getNamedType();
      // The qualifiers sit on the outer QualType. Without copying them onto the named type, a
      // volatile written on a struct or typedef use would be lost.
      named.addFastQualifiers(qt.getLocalFastQualifiers());
      return type(named, loc);
    }
    // Only a direct TypedefType node (type class Typedef) takes this branch, not a type that
    // merely desugars to one. The named copy keeps everything of the underlying type, adds the
    // typedef's name and ors in volatile. noteTypedef records the declaration once.
    if (const auto* td = t->getAs<clang::TypedefType>(); td && t->getTypeClass() == clang::Type::Typedef) {
      const clang::TypedefNameDecl* decl = td->getDecl();
      if (decl->getUnderlyingType()->isVariablyModifiedType())
        refuse(loc, "a typedef of a variable-length array, whose size is taken where it is declared");
      TypeRef under = type(decl->getUnderlyingType(), loc);
      auto named = std::make_shared<Type>(*under);
      named->typedefName = decl->getName().str();
      named->isVolatile = named->isVolatile || isVolatile;
      noteTypedef(decl, under);
      return named;
    }
    // Every other case works on the canonical type, with typedefs and other sugar removed.
    const clang::QualType canon = qt.getCanonicalType();
    const clang::Type* c = canon.getTypePtr();
    auto out = std::make_shared<Type>();
    out->isVolatile = isVolatile;
    // bytes stays at its default for void, incomplete types (a struct declared but never defined,
    // an array without a bound) and function types, which have no size.
    if (!t->isSpecificBuiltinType(clang::BuiltinType::Void) && !c->isIncompleteType() &&
        !c->isFunctionType() && !c->isDependentType())
      out->bytes = static_cast<int>(ctx_.getTypeSizeInChars(canon).getQuantity());
    if (c->isVoidType()) {
      out->kind = TypeKind::Void;
    } else if (const auto* b = llvm::dyn_cast<clang::BuiltinType>(c)) {
      switch (b->getKind()) {
        case clang::BuiltinType::Bool:
          out->kind = TypeKind::Bool;
          break;
        // Plain char is a Char marked signed, whichever of clang's two char kinds the target uses.
        case clang::BuiltinType::Char_S:
        case clang::BuiltinType::Char_U:
          out->kind = TypeKind::Char;
          out->isSigned = true;
          break;
        case clang::BuiltinType::SChar:
        case clang::BuiltinType::Short:
        case clang::BuiltinType::Int:
        case clang::BuiltinType::Long:
        case clang::BuiltinType::LongLong:
          out->kind = TypeKind::Int;
          out->isSigned = true;
          break;
        case clang::BuiltinType::UChar:
        case clang::BuiltinType::UShort:
        case clang::BuiltinType::UInt:
        case clang::BuiltinType::ULong:
        case clang::BuiltinType::ULongLong:
          out->kind = TypeKind::Int;
          out->isSigned = false;
          break;
        case clang::BuiltinType::Float:
        case clang::BuiltinType::Double:
        case clang::BuiltinType::LongDouble:
          out->kind = TypeKind::Float;
          break;
        case clang::BuiltinType::Int128:
        case clang::BuiltinType::UInt128:
          // No break is needed after these cases: refuse never returns.
          refuse(loc, "128-bit integers have no Free Pascal type");
        default:
          refuse(loc, "the type '" + canon.getAsString() + "' has no Free Pascal counterpart");
      }
    } else if (llvm::isa<clang::PointerType>(c)) {
      if (c->getPointeeType()->isVariablyModifiedType())
        refuse(loc, "a pointer to a variable-length array, whose steps are known only at run time");
      out->kind = TypeKind::Pointer;
      // pointeeOf keeps the typedef name on the pointee, so a char pointer whose pointee was
      // written through a typedef still carries that name.
      out->element = type(pointeeOf(qt), loc);
    } else if (const auto* a = llvm::dyn_cast<clang::ConstantArrayType>(c)) {
      out->kind = TypeKind::Array;
      out->element = type(elementOf(qt), loc);
      // The element count of a constant array. Example: int a[3][4] gives an Array of 3 whose
      // element is an Array of 4.
      out->count = static_cast<std::int64_t>(a->getSize().getZExtValue());
    } else if (llvm::isa<clang::IncompleteArrayType>(c)) {
      out->kind = TypeKind::Array;
      out->element = type(elementOf(qt), loc);
      // A count of -1 marks an array without a known bound.
      out->count = -1;
    } else if (llvm::isa<clang::VariableArrayType>(c)) {
      // Only a local array declared as one (see vlaDeclaration): its size is known there.
      if (!vlaAllowed_) refuse(loc, "a variable-length array type other than a local array's own");
      out->kind = TypeKind::Array;
      out->element = type(elementOf(qt), loc);
      out->count = -1;
      out->variableLength = true;
    } else if (const auto* r = llvm::dyn_cast<clang::RecordType>(c)) {
      out->kind = TypeKind::Record;
      out->record = record(r->getDecl(), loc);
    } else if (const auto* e = llvm::dyn_cast<clang::EnumType>(c)) {
      // An enumeration becomes a copy of its integer type. The typedef name is cleared so that the
      // name of an integer typedef, if the underlying type carries one, does not stick to the
      // enumeration.
      const clang::QualType under = e->getDecl()->getIntegerType();
      if (under.isNull()) refuse(loc, "an enumeration that is never completed");
      TypeRef u = type(under, loc);
      *out = *u;
      out->typedefName.clear();
      out->isVolatile = isVolatile;
    } else if (const auto* f = llvm::dyn_cast<clang::FunctionType>(c)) {
      out->kind = TypeKind::Function;
      auto sig = std::make_shared<FunctionSig>();
      sig->result = type(f->getReturnType(), loc);
      // Only an unprototyped function type sets prototyped to false; a prototype lists its
      // parameter types and whether it takes more.
      if (const auto* proto = llvm::dyn_cast<clang::FunctionProtoType>(f)) {
        for (clang::QualType param : proto->getParamTypes()) sig->params.push_back(type(param, loc));
        sig->variadic = proto->isVariadic();
      } else {
        sig->prototyped = false;
      }
      out->function = std::move(sig);
    } else if (c->isAnyComplexType()) {
      refuse(loc, "complex numbers have no Free Pascal counterpart");
    } else if (c->isVectorType()) {
      refuse(loc, "vector types have no Free Pascal counterpart");
    } else if (c->isAtomicType()) {
      refuse(loc, "atomic types have no Free Pascal counterpart");
    } else {
      refuse(loc, "the type '" + canon.getAsString() + "' has no Free Pascal counterpart");
    }
    return out;
  }

  // The pointee and element types keep their typedef names (char *name: PChar).
  static clang::QualType pointeeOf(clang::QualType qt) {
    return qt.getCanonicalType()->getPointeeType().isNull()
               ? clang::QualType()
               : qt->getAs<clang::PointerType>()->getPointeeType();
  }
  // getAsArrayType keeps the sugar of the element type too, so typedef names survive in arrays.
  clang::QualType elementOf(clang::QualType qt) { return ctx_.getAsArrayType(qt)->getElementType(); }

  // Called for each use of a typedef; only the first use of a declaration creates its TypedefDecl.
  // The TypedefDecl holds the underlying type, without the name.
  void noteTypedef(const clang::TypedefNameDecl* decl, const TypeRef& under) {
    if (typedefs_.count(decl)) return;
    auto def = std::make_unique<TypedefDecl>();
    def->name = decl->getName().str();
    def->type = under;
    def->fromSystemHeader = inSystemHeader(decl);
    def->pos = pos(decl->getLocation());
    typedefs_.emplace(decl, def.get());
    unit_.typedefs.push_back(std::move(def));
  }

  // Keyed by the definition when one exists, else by the first declaration, so all redeclarations
  // of a tag share one RecordDef. The whole file is parsed before this runs, so a tag defined
  // anywhere is keyed by its definition every time. The RecordDef is registered before its fields
  // are read: a field pointing back at its own struct finds it instead of recursing.
  RecordDef* record(const clang::RecordDecl* decl, clang::SourceLocation loc) {
    const clang::RecordDecl* def = decl->getDefinition();
    const clang::RecordDecl* key = def ? def : llvm::cast<clang::RecordDecl>(decl->getFirstDecl());
    if (auto found = records_.find(key); found != records_.end()) return found->second;
    auto out = std::make_unique<RecordDef>();
    RecordDef* raw = out.get();
    records_.emplace(key, raw);
    unit_.records.push_back(std::move(out));
    raw->tag = key->getName().str();
    // An anonymous struct or union introduced by a typedef takes the typedef's name as its tag.
    if (raw->tag.empty())
      if (const clang::TypedefNameDecl* td = key->getTypedefNameForAnonDecl()) raw->tag = td->getName().str();
    raw->isUnion = key->isUnion();
    raw->fromSystemHeader = inSystemHeader(key);
    raw->pos = pos(key->getLocation());
    // A tag that is never defined stays incomplete: complete false, no fields and no layout.
    if (!def) return raw;
    raw->complete = true;
    const clang::ASTRecordLayout& layout = ctx_.getASTRecordLayout(def);
    raw->bytes = layout.getSize().getQuantity();
    raw->align = layout.getAlignment().getQuantity();
    for (const clang::FieldDecl* field : def->fields()) {
      Field f;
      f.name = field->isAnonymousStructOrUnion() ? std::string() : field->getName().str();
      f.type = type(field->getType(), field->getLocation());
      // The offset in bits comes from clang's layout of the record, so padding and bit-field
      // packing are as the target lays them out.
      f.offsetBits = static_cast<std::int64_t>(layout.getFieldOffset(field->getFieldIndex()));
      if (field->isBitField()) f.bitWidth = static_cast<int>(field->getBitWidthValue(ctx_));
      // A field skipped here gets no fieldIndex_ entry, so fieldIndex refuses a member expression
      // that names it.
      if (f.bitWidth < 0 && f.name.empty() && !field->isAnonymousStructOrUnion()) continue;
      raw->fields.push_back(std::move(f));
      // The index is the field's position in raw->fields. It differs from clang's field index once
      // a field has been skipped.
      fieldIndex_[field] = static_cast<int>(raw->fields.size()) - 1;
    }
    (void)loc;
    return raw;
  }

  int fieldIndex(const clang::FieldDecl* field, clang::SourceLocation loc) {
    // Reading the parent record first makes sure its fields have been registered before the
    // lookup.
    record(field->getParent(), loc);
    auto found = fieldIndex_.find(field);
    if (found == fieldIndex_.end()) refuse(loc, "a member the record layout does not hold");
    return found->second;
  }

  // --- declarations -------------------------------------------------------
  void topLevel(const clang::Decl* decl) {
    if (const auto* f = llvm::dyn_cast<clang::FunctionDecl>(decl)) {
      // Implicit declarations are those clang makes for itself, such as a routine called without a
      // declaration.
      if (f->isImplicit() || inSystemHeader(f)) return;  // taken when the file calls it
      FunctionDecl* ours = function(f);
      if (f->doesThisDeclarationHaveABody()) defineFunction(f, ours);
      return;
    }
    if (const auto* v = llvm::dyn_cast<clang::VarDecl>(decl)) {
      if (inSystemHeader(v)) return;
      globalVar(v);
      return;
    }
    if (const auto* e = llvm::dyn_cast<clang::EnumDecl>(decl)) {
      if (inSystemHeader(e)) return;
      for (const clang::EnumConstantDecl* c : e->enumerators()) enumConst(c);
      return;
    }
    if (const auto* r = llvm::dyn_cast<clang::RecordDecl>(decl)) {
      // Only definitions written in the file itself are copied here; a header's records come in
      // when a type uses them.
      if (!inSystemHeader(r) && r->isThisDeclarationADefinition()) record(r, r->getLocation());
      return;
    }
    // Typedefs, static assertions and other declarations produce nothing here; a typedef is
    // recorded when a type uses it.
    if (llvm::isa<clang::FileScopeAsmDecl>(decl))
      refuse(decl->getLocation(), "inline assembly has no Free Pascal counterpart");
  }

  EnumConst* enumConst(const clang::EnumConstantDecl* c) {
    // Memoized, so an enumerator met both at top level and through a reference yields the same
    // EnumConst.
    if (auto found = enumConsts_.find(c); found != enumConsts_.end()) return found->second;
    auto out = std::make_unique<EnumConst>();
    out->name = c->getName().str();
    out->value = c->getInitVal().getSExtValue();
    out->pos = pos(c->getLocation());
    EnumConst* raw = out.get();
    enumConsts_.emplace(c, raw);
    unit_.enumConsts.push_back(std::move(out));
    return raw;
  }

  FunctionDecl* function(const clang::FunctionDecl* f) {
    // One FunctionDecl per clang function, keyed by the first declaration. A new one goes to
    // functionsOut_, which during readBody is the list handed back to the caller, and it is
    // appended to unit_.functionOrder.
    const clang::FunctionDecl* key = f->getFirstDecl();
    FunctionDecl* ours;
    if (auto found = functions_.find(key); found != functions_.end()) {
      ours = found->second;
    } else {
      auto out = std::make_unique<FunctionDecl>();
      ours = out.get();
      functions_.emplace(key, ours);
      functionsOut_->push_back(std::move(out));
      ours->name = f->getName().str();
      ours->fromSystemHeader = inSystemHeader(f);
      // isBuiltin holds for a builtin that clang declares implicitly: it has no source location
      // and comes from no header.
      ours->isBuiltin =
          f->getBuiltinID() != 0 && ours->fromSystemHeader == false && f->getLocation().isInvalid();
      ours->pos = pos(f->getLocation());
      unit_.functionOrder.push_back(ours);
      // Internal linkage: C lets the declarations after a static one leave `static` out.
      for (const clang::FunctionDecl* r : f->redecls())
        ours->isStatic = ours->isStatic || r->getStorageClass() == clang::SC_Static;
    }
    // The whole file is parsed, so the most complete type is known the first time: a
    // later prototype or the definition may add the parameters. (Set once: the
    // lowering reads it while the next routine's body is read.)
    if (!ours->type) {
      // The definition wins, else the most recent declaration, and any prototyped redeclaration
      // beats an unprototyped choice. Example: int g(); followed later by int g(int); gives g the
      // prototype with one int.
      const clang::FunctionDecl* best = f->getDefinition() ? f->getDefinition() : f->getMostRecentDecl();
      for (const clang::FunctionDecl* r : f->redecls())
        if (r->hasPrototype() && !best->hasPrototype()) best = r;
      TypeRef t = type(best->getType(), best->getLocation());
      // An old-style definition has its parameters in clang's type, but C does not
      // check calls against them: a call passes what it passes, promoted.
      if (!best->hasPrototype() && t->function && t->function->prototyped) {
        auto sig = std::make_shared<FunctionSig>(*t->function);
        sig->prototyped = false;
        auto unprototyped = std::make_shared<Type>(*t);
        unprototyped->function = std::move(sig);
        t = std::move(unprototyped);
      }
      ours->type = std::move(t);
    }
    return ours;
  }

  // Registers a definition without building its body. The parameters are made first, so the body
  // finds them. The side-effecting size expressions of variable-length array parameters are kept
  // for readBody. Aliases and redefinitions of C library routines are refused, and the body is
  // scanned for what it uses.
  void defineFunction(const clang::FunctionDecl* f, FunctionDecl* ours) {
    ours->pos = pos(f->getLocation());
    currentFunction_ = ours;
    ours->params.clear();
    for (const clang::ParmVarDecl* p : f->parameters()) {
      // var() returns the same VarDecl for a parameter it has met before, so rebuilding the list
      // does not duplicate parameters.
      VarDecl* param = var(p, Storage::Param);
      ours->params.push_back(param);
    }
    // A parameter written as an array of variable length is a pointer; its length is
    // computed on entry, for its side effects (int a[n++]).
    std::vector<const clang::Expr*>& sizes = vlaParameterSizes_[ours];
    sizes.clear();
    for (const clang::ParmVarDecl* p : f->parameters()) {
      const clang::QualType written = p->getOriginalType();
      if (!written->isVariablyModifiedType()) continue;
      const clang::VariableArrayType* vla = ctx_.getAsVariableArrayType(written);
      // Only one level of variable length is carried: the parameter itself may have it, but its
      // element may not.
      if (!vla || vla->getElementType()->isVariablyModifiedType())
        refuse(p->getLocation(), "a parameter declared as an array of variable-length arrays");
      // A size without side effects is not kept: the parameter is a pointer, so only the effects
      // of evaluating the size matter.
      if (vla->getSizeExpr() && vla->getSizeExpr()->HasSideEffects(ctx_)) sizes.push_back(vla->getSizeExpr());
    }
    if (f->hasAttr<clang::AliasAttr>()) refuse(f->getLocation(), "an alias of another routine");
    // isPredefinedLibFunction picks the builtins that stand for library routines, such as the
    // string and memory routines.
    if (const clang::IdentifierInfo* id = f->getIdentifier();
        id && id->getBuiltinID() != 0 && ctx_.BuiltinInfo.isPredefinedLibFunction(id->getBuiltinID()))
      refuse(f->getLocation(), "a definition of the C library's routine '" + f->getName().str() +
                                   "', which gcc may replace by its own");
    // The body itself is read when the routine is lowered (readBody): only one
    // routine's tree is alive at a time. What other routines need of it now is
    // which declarations it uses and whose addresses it takes.
    ours->hasBody = true;
    // Lets readBody find the clang definition later, given only our FunctionDecl.
    definitions_[ours] = f;
    markUses(f->getBody());
    currentFunction_ = nullptr;
  }

 public:
  // Builds one routine's body tree. It returns at once for a routine not defined in this file, and
  // for one whose body has already been read. Routines first met during the read go to `declared`;
  // Restore points functionsOut_ back at unit_.functions even when a Refusal escapes.
  void readBody(FunctionDecl& ours, std::vector<std::unique_ptr<FunctionDecl>>& declared) {
    auto found = definitions_.find(&ours);
    if (found == definitions_.end() || ours.body) return;
    functionsOut_ = &declared;
    struct Restore {
      Builder& b;
      ~Restore() { b.functionsOut_ = &b.unit_.functions; }
    } restore{*this};
    currentFunction_ = &ours;
    // The locals and addressed labels are rebuilt from nothing on each read.
    ours.locals.clear();
    ours.addressedLabels.clear();
    // Arms checkLabelValues, so the first label address or computed goto in this body runs the
    // check once.
    labelCheckBody_ = found->second->getBody();
    ours.body = stmt(found->second->getBody());
    labelCheckBody_ = nullptr;
    const std::vector<const clang::Expr*>& sizes = vlaParameterSizes_[&ours];
    // The sizes are walked in reverse, each inserted at the front, which leaves them in source
    // order. Example: sizes n++ then m++: m++ is inserted first, then n++ before it, so the body
    // starts with n++; m++.
    for (auto size = sizes.rbegin(); size != sizes.rend() && ours.body->kind == StmtKind::Compound; ++size) {
      StmtPtr entry = make(StmtKind::ExprStmt, (*size)->getBeginLoc());
      entry->expr = expr(*size);
      ours.body->kids.insert(ours.body->kids.begin(), std::move(entry));
    }
    currentFunction_ = nullptr;
  }

 private:
  // Where the label addresses of the body being read go is followed over the whole
  // body, once, when its first label address or computed goto is met: most bodies
  // have neither, and the walk costs as much as reading the body.
  void checkLabelValues() {
    // std::exchange disarms the check, so later label addresses in the same body do not repeat the
    // walk.
    if (const clang::Stmt* body = std::exchange(labelCheckBody_, nullptr))
      if (const std::optional<LabelValueFault> fault = findLabelValueFault(ctx_, body))
        refuse(fault->place->getBeginLoc(), fault->reason);
  }

  // What a body uses, without building its tree: routines (and the header routines
  // it calls, which are then defined too), variables, addresses taken, members read.
  // A walk over the statements' children in C's nesting (a DeclStmt's children are
  // its variables' initializers): parents before children, with a stack of our own.
  void markUses(const clang::Stmt* body) {
    // The decay casts of direct calls. A decay of a named function that is not in this set means
    // the function's address escapes. Example: f(1) adds f's decay here; p = f; has no call around
    // it, so f is marked as having its address taken.
    llvm::SmallPtrSet<const clang::ImplicitCastExpr*, 16> callees;
    std::vector<const clang::Stmt*> pending{body};
    while (!pending.empty()) {
      const clang::Stmt* s = pending.back();
      pending.pop_back();
      if (s == nullptr) continue;
      if (const auto* call = llvm::dyn_cast<clang::CallExpr>(s)) {
        // The call is visited before its children (parents first), so its callee's decay is in the
        // set before the walk reaches it.
        if (auto* decay = llvm::dyn_cast<clang::ImplicitCastExpr>(call->getCallee()->IgnoreParens()))
          callees.insert(decay);
      } else if (const auto* cast = llvm::dyn_cast<clang::ImplicitCastExpr>(s)) {
        if (cast->getCastKind() == clang::CK_FunctionToPointerDecay && !callees.count(cast))
          if (const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(cast->getSubExpr()->IgnoreParens()))
            if (const auto* f = llvm::dyn_cast<clang::FunctionDecl>(ref->getDecl()))
              if (!f->getBuiltinID()) takeAddress(f);
      } else if (const auto* op = llvm::dyn_cast<clang::UnaryOperator>(s)) {
        if (op->getOpcode() == clang::UO_AddrOf)
          if (const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(op->getSubExpr()->IgnoreParens()))
            if (const auto* f = llvm::dyn_cast<clang::FunctionDecl>(ref->getDecl())) takeAddress(f);
      } else if (const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(s)) {
        // A refusal here would name a declaration: the body's own reading names the use.
        try {
          // markDeclRef registers routines and globals and queues header definitions.
          markDeclRef(ref);
        } catch (const Refusal&) {
        }
      } else if (const auto* member = llvm::dyn_cast<clang::MemberExpr>(s)) {
        if (const auto* field = llvm::dyn_cast<clang::FieldDecl>(member->getMemberDecl())) try {
            // Marks the record as having its fields read.
            record(field->getParent(), member->getExprLoc())->fieldsUsed = true;
          } catch (const Refusal&) {
          }
      }
      // Children pushed last first, so that they are visited in C's order.
      const std::size_t first = pending.size();
      for (const clang::Stmt* child : s->children()) pending.push_back(child);
      // Children are pushed in order and then reversed, so the first child is on top. Example: a,
      // b, c are pushed, reversed to c, b, a, and a is popped first.
      std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
  }
  void takeAddress(const clang::FunctionDecl* f) {
    // A refusal about the routine is swallowed here for the same reason as in the walk: reading
    // the body reports it at the use.
    try {
      function(f)->addressTaken = true;
    } catch (const Refusal&) {
    }
  }
  void markDeclRef(const clang::DeclRefExpr* ref) {
    if (const auto* f = llvm::dyn_cast<clang::FunctionDecl>(ref->getDecl())) {
      // Names beginning with __builtin are dealt with when the body is read.
      if (f->getName().starts_with("__builtin")) return;  // written in Pascal, or refused
      FunctionDecl* ours = function(f);
      // A header routine with a body is queued for definition the first time it is used; run()'s
      // loop defines it.
      if (!ours->used && ours->fromSystemHeader)
        if (const clang::FunctionDecl* def = f->getDefinition(); def && def->hasBody())
          pendingDefinitions_.push_back(def);
      ours->used = true;
    } else if (const auto* v = llvm::dyn_cast<clang::VarDecl>(ref->getDecl())) {
      // Globals and block-scope externs are registered now. Locals and static locals wait for
      // readBody, which reads their declarations in order.
      if (v->hasGlobalStorage() && !v->isStaticLocal()) globalVar(v)->used = true;
    }
  }

  VarDecl* var(const clang::VarDecl* v, Storage storage) {
    // Keyed by the canonical declaration, so every redeclaration maps to one VarDecl. The storage
    // given at creation stays unless globalVar changes it.
    const clang::VarDecl* key = v->getCanonicalDecl();
    if (auto found = vars_.find(key); found != vars_.end()) return found->second;
    auto out = std::make_unique<VarDecl>();
    VarDecl* raw = out.get();
    vars_.emplace(key, raw);
    unit_.vars.push_back(std::move(out));
    raw->name = v->getName().str();
    raw->storage = storage;
    raw->pos = pos(v->getLocation());
    raw->fromSystemHeader = inSystemHeader(v);
    const clang::VarDecl* def = v->getDefinition();
    // The type comes from the definition when there is one. Example: extern int a[]; followed by
    // int a[10]; gives an array of 10.
    raw->type = type((def ? def : v)->getType(), v->getLocation());
    return raw;
  }

  // Registers a file-scope or extern variable and lists it in unit_.globals once. A tentative
  // definition (int x; without an initializer) counts as defined through getActingDefinition; a
  // variable only ever declared extern becomes Storage::Extern.
  VarDecl* globalVar(const clang::VarDecl* v) {
    if (v->hasAttr<clang::AliasAttr>()) refuse(v->getLocation(), "an alias of another variable");
    const bool fileStatic = v->getStorageClass() == clang::SC_Static;
    VarDecl* raw = var(v, fileStatic ? Storage::FileStatic : Storage::Global);
    // insert returns true only the first time, so unit_.globals never lists a variable twice.
    if (globalsListed_.insert(raw).second) unit_.globals.push_back(raw);
    // What is known already is not written again: the lowering reads these fields
    // while a later routine's body is read.
    const clang::VarDecl* def = v->getDefinition(ctx_);
    if (!def) def = v->getActingDefinition();
    const bool defined = def != nullptr;
    if (raw->defined != defined) raw->defined = defined;
    if (!defined) {
      if (raw->storage != Storage::Extern) raw->storage = Storage::Extern;
    } else if (raw->storage == Storage::Extern)
      raw->storage = fileStatic ? Storage::FileStatic : Storage::Global;
    if (def) {
      TypeRef t = type(def->getType(), def->getLocation());
      if (raw->type != t) raw->type = std::move(t);
    }
    // The initializer is taken from the first declaration met that has one; later ones leave it
    // unchanged.
    if (v->hasInit() && !raw->init) raw->init = initializer(v->getInit(), raw->type);
    return raw;
  }

  // A reference to a variable from an expression.
  VarDecl* varRef(const clang::VarDecl* v) {
    // A variable already registered is found directly. Otherwise only a global one may be created
    // here; a local that is not known yet is refused.
    if (auto found = vars_.find(v->getCanonicalDecl()); found != vars_.end()) return found->second;
    if (v->isLocalVarDeclOrParm() && !v->isStaticLocal() && !v->hasExternalStorage())
      refuse(v->getLocation(), "a variable used before its declaration");
    if (v->isStaticLocal()) refuse(v->getLocation(), "a static variable used before its declaration");
    return globalVar(v);
  }

  // Builds the initializer of a value of type t. Records and arrays get one element per field or
  // element, with zero entries where C leaves the rest zero; a string initializing a char array
  // keeps its literal.
  InitializerPtr initializer(const clang::Expr* init, const TypeRef& t) {
    auto out = std::make_unique<Initializer>();
    out->pos = pos(init->getBeginLoc());
    init = init->IgnoreParens();
    if (const auto* full = llvm::dyn_cast<clang::FullExpr>(init)) init = full->getSubExpr()->IgnoreParens();
    if (const auto* list = llvm::dyn_cast<clang::InitListExpr>(init)) {
      // The semantic form has designators resolved and members in order; the syntactic form is
      // what was written.
      if (list->isSemanticForm() == false && list->getSemanticForm()) list = list->getSemanticForm();
      if (t->kind == TypeKind::Record || t->kind == TypeKind::Array) {
        // A char array initialized from a string, with or without braces, carries the string
        // literal itself.
        if (list->isStringLiteralInit()) {
          out->expr = expr(list->getInit(0));
          return out;
        }
        // A union takes the one member its list names; an empty list makes the whole union zero.
        if (t->kind == TypeKind::Record && t->record->isUnion) {
          const clang::FieldDecl* field = list->getInitializedFieldInUnion();
          if (field && list->getNumInits() > 0) {
            out->unionField = fieldIndex(field, init->getBeginLoc());
            out->elements.push_back(initializer(list->getInit(0), t->record->fields[out->unionField].type));
          } else {
            out->isZero = true;
          }
          return out;
        }
        if (t->kind == TypeKind::Array) {
          // An array without a bound gets as many elements as there are initializers. Example: int
          // a[5] = {1, 2} gives two initializers and then three entries from the filler, or zero.
          const std::int64_t count = t->count < 0 ? static_cast<std::int64_t>(list->getNumInits()) : t->count;
          for (std::int64_t i = 0; i < count; ++i) {
            if (static_cast<unsigned>(i) < list->getNumInits()) {
              out->elements.push_back(initializer(list->getInit(static_cast<unsigned>(i)), t->element));
            } else if (const clang::Expr* filler = list->getArrayFiller();
                       filler && !llvm::isa<clang::ImplicitValueInitExpr>(filler)) {
              out->elements.push_back(initializer(filler, t->element));
            } else {
              auto zero = std::make_unique<Initializer>();
              zero->isZero = true;
              out->elements.push_back(std::move(zero));
            }
          }
          return out;
        }
        // A struct: the semantic form has one init per field, unnamed bit fields left out.
        unsigned next = 0;
        const auto* recordType = list->getType()->getAsRecordDecl();
        for (const clang::FieldDecl* field : recordType->fields()) {
          if (field->isUnnamedBitField()) continue;
          // A list shorter than the fields ends the walk; the loop below pads the rest with zeros.
          if (next >= list->getNumInits()) break;
          const int index = fieldIndex(field, init->getBeginLoc());
          while (static_cast<int>(out->elements.size()) < index) {
            auto zero = std::make_unique<Initializer>();
            zero->isZero = true;
            out->elements.push_back(std::move(zero));
          }
          out->elements.push_back(initializer(list->getInit(next++), t->record->fields[index].type));
        }
        while (out->elements.size() < t->record->fields.size()) {
          auto zero = std::make_unique<Initializer>();
          zero->isZero = true;
          out->elements.push_back(std::move(zero));
        }
        return out;
      }
      // Braces around a scalar.
      if (list->getNumInits() == 0) {
        out->isZero = true;
        return out;
      }
      return initializer(list->getInit(0), t);
    }
    // A value clang fills in implicitly is zero.
    if (llvm::isa<clang::ImplicitValueInitExpr>(init)) {
      out->isZero = true;
      return out;
    }
    // Designated updates of an already initialized value (DesignatedInitUpdateExpr, NoInitExpr)
    // are refused.
    if (llvm::isa<clang::DesignatedInitUpdateExpr>(init) || llvm::isa<clang::NoInitExpr>(init))
      refuse(init->getBeginLoc(), "this initializer form has no Free Pascal counterpart");
    out->expr = expr(init);
    return out;
  }

  // --- statements ---------------------------------------------------------
  StmtPtr make(StmtKind kind, clang::SourceLocation loc) {
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    s->pos = pos(loc);
    return s;
  }

  StmtPtr stmt(const clang::Stmt* s) {
    // A missing statement, such as an absent else branch, becomes a null pointer.
    if (!s) return nullptr;
    const clang::SourceLocation loc = s->getBeginLoc();
    if (const auto* e = llvm::dyn_cast<clang::Expr>(s)) {
      StmtPtr out = make(StmtKind::ExprStmt, loc);
      out->expr = expr(e);
      return out;
    }
    switch (s->getStmtClass()) {
      case clang::Stmt::CompoundStmtClass: {
        StmtPtr out = make(StmtKind::Compound, loc);
        for (const clang::Stmt* child : llvm::cast<clang::CompoundStmt>(s)->body())
          out->kids.push_back(stmt(child));
        return out;
      }
      case clang::Stmt::DeclStmtClass: {
        StmtPtr out = make(StmtKind::Decl, loc);
        for (const clang::Decl* d : llvm::cast<clang::DeclStmt>(s)->decls()) {
          if (const auto* v = llvm::dyn_cast<clang::VarDecl>(d)) {
            // A block-scope extern names a global, not a local, and appears in no declaration
            // statement.
            if (v->hasExternalStorage()) {
              globalVar(v);
              continue;
            }
            // Only a declared type that is itself a variable-length array node takes this path. A
            // variable-length array written through a typedef reaches the typedef refusal in
            // makeType.
            if (const auto* vla = llvm::dyn_cast<clang::VariableArrayType>(v->getType().getTypePtr())) {
              vlaDeclaration(v, vla, *out);
              continue;
            }
            VarDecl* local = var(v, v->isStaticLocal() ? Storage::StaticLocal : Storage::Local);
            if (v->hasInit()) local->init = initializer(v->getInit(), local->type);
            currentFunction_->locals.push_back(local);
            out->decls.push_back(local);
          } else if (const auto* f = llvm::dyn_cast<clang::FunctionDecl>(d)) {
            function(f);
          } else if (const auto* e = llvm::dyn_cast<clang::EnumDecl>(d)) {
            for (const clang::EnumConstantDecl* c : e->enumerators()) enumConst(c);
          }
        }
        return out;
      }
      case clang::Stmt::NullStmtClass:
        return make(StmtKind::Null, loc);
      case clang::Stmt::IfStmtClass: {
        const auto* i = llvm::cast<clang::IfStmt>(s);
        if (i->hasInitStorage() || i->hasVarStorage()) refuse(loc, "a declaration in an if condition");
        StmtPtr out = make(StmtKind::If, loc);
        out->cond = expr(i->getCond());
        // The else branch may be absent, leaving kids[1] null.
        out->kids.push_back(stmt(i->getThen()));
        out->kids.push_back(stmt(i->getElse()));
        return out;
      }
      case clang::Stmt::WhileStmtClass: {
        const auto* w = llvm::cast<clang::WhileStmt>(s);
        StmtPtr out = make(StmtKind::While, loc);
        out->cond = expr(w->getCond());
        out->kids.push_back(stmt(w->getBody()));
        return out;
      }
      case clang::Stmt::DoStmtClass: {
        const auto* d = llvm::cast<clang::DoStmt>(s);
        StmtPtr out = make(StmtKind::DoWhile, loc);
        out->cond = expr(d->getCond());
        out->kids.push_back(stmt(d->getBody()));
        return out;
      }
      case clang::Stmt::ForStmtClass: {
        const auto* f = llvm::cast<clang::ForStmt>(s);
        StmtPtr out = make(StmtKind::For, loc);
        // Each of the three parts of the for head may be absent; absent condition and increment
        // are left unset.
        out->init = stmt(f->getInit());
        if (f->getCond()) out->cond = expr(f->getCond());
        if (f->getInc()) out->expr = expr(f->getInc());
        out->kids.push_back(stmt(f->getBody()));
        return out;
      }
      case clang::Stmt::SwitchStmtClass: {
        const auto* w = llvm::cast<clang::SwitchStmt>(s);
        if (w->hasInitStorage() || w->hasVarStorage()) refuse(loc, "a declaration in a switch condition");
        StmtPtr out = make(StmtKind::Switch, loc);
        out->cond = expr(w->getCond());
        out->kids.push_back(stmt(w->getBody()));
        return out;
      }
      case clang::Stmt::CaseStmtClass: {
        const auto* c = llvm::cast<clang::CaseStmt>(s);
        StmtPtr out = make(StmtKind::Case, loc);
        // Case values are clang's constants, zero-extended from their own width. Example: case -1
        // on a 32-bit int is stored as 4294967295.
        out->caseLow = c->getLHS()->EvaluateKnownConstInt(ctx_).getZExtValue();
        // A GNU range case (case 1 ... 5) has a high bound; a plain case has low equal to high.
        out->caseHigh = c->getRHS() ? c->getRHS()->EvaluateKnownConstInt(ctx_).getZExtValue() : out->caseLow;
        out->kids.push_back(stmt(c->getSubStmt()));
        return out;
      }
      case clang::Stmt::DefaultStmtClass: {
        StmtPtr out = make(StmtKind::Default, loc);
        out->kids.push_back(stmt(llvm::cast<clang::DefaultStmt>(s)->getSubStmt()));
        return out;
      }
      case clang::Stmt::BreakStmtClass:
        return make(StmtKind::Break, loc);
      case clang::Stmt::ContinueStmtClass:
        return make(StmtKind::Continue, loc);
      case clang::Stmt::ReturnStmtClass: {
        StmtPtr out = make(StmtKind::Return, loc);
        if (const clang::Expr* value = llvm::cast<clang::ReturnStmt>(s)->getRetValue())
          out->expr = expr(value);
        return out;
      }
      case clang::Stmt::GotoStmtClass: {
        StmtPtr out = make(StmtKind::Goto, loc);
        out->label = llvm::cast<clang::GotoStmt>(s)->getLabel()->getName().str();
        return out;
      }
      case clang::Stmt::LabelStmtClass: {
        const auto* l = llvm::cast<clang::LabelStmt>(s);
        StmtPtr out = make(StmtKind::Label, loc);
        out->label = l->getName();
        out->kids.push_back(stmt(l->getSubStmt()));
        return out;
      }
      case clang::Stmt::IndirectGotoStmtClass: {
        // Triggers the check of where label addresses go, once per body.
        checkLabelValues();
        StmtPtr out = make(StmtKind::ComputedGoto, loc);
        out->expr = expr(llvm::cast<clang::IndirectGotoStmt>(s)->getTarget());
        return out;
      }
      case clang::Stmt::GCCAsmStmtClass:
        return asmStatement(llvm::cast<clang::GCCAsmStmt>(s));
      case clang::Stmt::MSAsmStmtClass:
        refuse(loc, "inline assembly has no Free Pascal counterpart");
      case clang::Stmt::AttributedStmtClass:
        // The attribute is dropped and the statement it marks is kept.
        return stmt(llvm::cast<clang::AttributedStmt>(s)->getSubStmt());
      default:
        refuse(loc, std::string("the statement ") + s->getStmtClassName() + " is not supported");
    }
  }

  // Inline assembly whose template is empty executes nothing: what is left is what
  // gcc does around it. Every operand is evaluated; an output marked "+" or held in
  // memory ("=m") keeps its value; one tied to an input ("=r" with "0") receives that
  // input's value. Any other output would hold whatever a register held: refused.
  StmtPtr asmStatement(const clang::GCCAsmStmt* a) {
    const clang::SourceLocation loc = a->getAsmLoc();
    if (!a->getAsmString()->getString().trim().empty())
      refuse(loc, "inline assembly has no Free Pascal counterpart");
    if (a->isAsmGoto()) refuse(loc, "an asm goto has no Free Pascal counterpart");
    const unsigned outputs = a->getNumOutputs();
    std::vector<int> tiedBy(outputs, -1);  // the input each output is tied to
    for (unsigned i = 0; i < a->getNumInputs(); ++i) {
      const llvm::StringRef constraint = a->getInputConstraint(i);
      unsigned output = 0;
      // An input with no digit and no '[' is an ordinary input. A tying constraint must be a plain
      // number that names an existing output not already tied. Example: "0" ties to output 0,
      // while "[x]" or "r0" fail getAsInteger and are refused.
      if (constraint.find_first_of("0123456789[") == llvm::StringRef::npos) continue;
      if (constraint.getAsInteger(10, output) || output >= outputs || tiedBy[output] >= 0)
        refuse(a->getInputExpr(i)->getExprLoc(), "an asm input constraint '" + constraint.str() + "'");
      tiedBy[output] = static_cast<int>(i);
    }
    StmtPtr out = make(StmtKind::Asm, loc);
    for (unsigned i = 0; i < outputs; ++i) {
      const clang::Expr* place = a->getOutputExpr(i);
      const llvm::StringRef constraint = a->getOutputConstraint(i);
      AsmOperand operand;
      operand.expr = expr(place);
      // A read-write output that is not tied keeps its value.
      if (constraint.starts_with("+") && tiedBy[i] < 0) {
        operand.role = AsmRole::Kept;
      } else if (constraint.starts_with("=") && tiedBy[i] >= 0) {
        checkAsmTie(place, a->getInputExpr(static_cast<unsigned>(tiedBy[i])));
        operand.role = AsmRole::Tied;
        // tiedInput indexes asmOperands, where the outputs come first and then the inputs, so
        // input i is at outputs + i. Example: with 2 outputs, input 0 is at index 2.
        operand.tiedInput = static_cast<int>(outputs) + tiedBy[i];
      } else if (constraint.starts_with("=") &&
                 constraint.drop_front().ltrim('&').find_first_not_of('m') == llvm::StringRef::npos) {
        operand.role = AsmRole::Kept;  // memory that nothing writes
      } else {
        refuse(place->getExprLoc(),
               "an asm output '" + constraint.str() + "' that an empty template leaves undefined");
      }
      out->asmOperands.push_back(std::move(operand));
    }
    for (unsigned i = 0; i < a->getNumInputs(); ++i) {
      AsmOperand operand;
      operand.expr = expr(a->getInputExpr(i));
      out->asmOperands.push_back(std::move(operand));
    }
    return out;
  }

  // A tied output gets the register its input was loaded into: the same value when
  // the types agree, the low bits of a wider integer or address; a narrower input
  // leaves the upper bits to gcc's choice, which only a non-negative constant fixes.
  void checkAsmTie(const clang::Expr* output, const clang::Expr* input) {
    const clang::QualType to = output->getType().getCanonicalType();
    const clang::QualType from = input->getType().getCanonicalType();
    if (ctx_.hasSameUnqualifiedType(to, from)) return;
    const auto scalar = [](clang::QualType t) {
      return (t->isIntegerType() && !t->isBooleanType()) || t->isPointerType();
    };
    if (!scalar(to) || !scalar(from))
      refuse(output->getExprLoc(), "an asm output tied to an input of another type");
    if (ctx_.getTypeSize(from) >= ctx_.getTypeSize(to)) return;
    clang::Expr::EvalResult constant;
    if (from->isIntegerType() && input->EvaluateAsInt(constant, ctx_) &&
        constant.Val.getInt().isNonNegative())
      return;
    refuse(output->getExprLoc(),
           "an asm output tied to a narrower input, whose upper bits gcc does not define");
  }

  // A local variable-length array: its element count goes into a local of its own,
  // computed where C computes it, just before the array (a block of that many elements
  // in the lowering); sizeof the array reads it.
  void vlaDeclaration(const clang::VarDecl* v, const clang::VariableArrayType* vla, Stmt& decl) {
    if (vla->getElementType()->isVariablyModifiedType())
      refuse(v->getLocation(), "an array of variable-length arrays, whose steps are known only at run time");
    const clang::Expr* size = vla->getSizeExpr();
    if (!size) refuse(v->getLocation(), "a variable-length array of unspecified length");
    auto owned = std::make_unique<VarDecl>();
    VarDecl* length = owned.get();
    unit_.vars.push_back(std::move(owned));
    length->name = v->getName().str() + "_length";
    length->storage = Storage::Local;
    length->pos = pos(v->getLocation());
    // The length takes the unqualified type of the size expression.
    length->type = type(size->getType().getUnqualifiedType(), size->getExprLoc());
    length->init = std::make_unique<Initializer>();
    length->init->pos = pos(size->getBeginLoc());
    length->init->expr = expr(size);
    length->used = true;
    // The flag lets makeType accept this array's own variable-length type, and it is cleared right
    // after.
    vlaAllowed_ = true;
    VarDecl* array = var(v, Storage::Local);
    vlaAllowed_ = false;
    array->vlaLength = length;
    for (VarDecl* local : {length, array}) {
      currentFunction_->locals.push_back(local);
      decl.decls.push_back(local);
    }
  }

  // sizeof of a local variable-length array: its element count times its element's size.
  ExprPtr vlaSize(const clang::Expr* e) {
    const auto* trait = llvm::dyn_cast<clang::UnaryExprOrTypeTraitExpr>(e);
    if (!trait || trait->getKind() != clang::UETT_SizeOf || trait->isArgumentType()) return nullptr;
    const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(trait->getArgumentExpr()->IgnoreParens());
    const auto* v = ref ? llvm::dyn_cast<clang::VarDecl>(ref->getDecl()) : nullptr;
    const auto found = v ? vars_.find(v->getCanonicalDecl()) : vars_.end();
    if (found == vars_.end() || !found->second->vlaLength) return nullptr;
    ExprPtr out = make(ExprKind::Binary, e);
    out->binaryOp = BinaryOp::Mul;
    auto count = std::make_unique<Expr>();
    count->kind = ExprKind::VarRef;
    count->var = found->second->vlaLength;
    count->type = count->var->type;
    count->pos = out->pos;
    auto widened = std::make_unique<Expr>();
    widened->kind = ExprKind::Cast;
    widened->castKind = CastKind::Integral;
    widened->type = out->type;
    widened->pos = out->pos;
    widened->kids.push_back(std::move(count));
    auto bytes = std::make_unique<Expr>();
    bytes->kind = ExprKind::IntConst;
    bytes->type = out->type;
    bytes->pos = out->pos;
    bytes->intValue = static_cast<std::uint64_t>(
        ctx_.getTypeSizeInChars(ctx_.getAsVariableArrayType(v->getType())->getElementType()).getQuantity());
    out->kids.push_back(std::move(widened));
    out->kids.push_back(std::move(bytes));
    return out;
  }

  // --- expressions --------------------------------------------------------
  ExprPtr make(ExprKind kind, const clang::Expr* e) {
    // Every expression node gets clang's type and position, and whether it is an lvalue.
    auto out = std::make_unique<Expr>();
    out->kind = kind;
    const clang::SourceLocation loc = e->getExprLoc();
    out->pos = pos(loc);
    out->type = type(e->getType(), loc);
    out->isLValue = e->isGLValue();
    return out;
  }

  // Keeps the constant as a 64-bit pattern: a signed value is sign-extended, an unsigned one
  // zero-extended. Example: int -1 becomes all ones. A value wider than 64 bits is refused unless
  // it fits in 64.
  ExprPtr intConst(const clang::Expr* e, const llvm::APSInt& value) {
    ExprPtr out = make(ExprKind::IntConst, e);
    if (value.getBitWidth() > 64 && !value.isIntN(64))
      refuse(e->getExprLoc(), "an integer constant wider than 64 bits");
    out->intValue =
        value.isSigned() ? static_cast<std::uint64_t>(value.getSExtValue()) : value.getZExtValue();
    noteMacro(e, *out);
    return out;
  }

  // An object-like macro whose expansion is exactly this constant keeps its name.
  void noteMacro(const clang::Expr* e, Expr& out) {
    const clang::SourceLocation begin = e->getBeginLoc();
    const clang::SourceLocation end = e->getEndLoc();
    if (!begin.isMacroID() || !sm_.isMacroBodyExpansion(begin)) return;
    const clang::CharSourceRange range = sm_.getImmediateExpansionRange(begin);
    if (sm_.getImmediateExpansionRange(end).getBegin() != range.getBegin()) return;
    // An expansion location that is itself inside a macro means this macro was used within another
    // macro's body.
    if (sm_.getImmediateExpansionRange(begin).getBegin().isMacroID()) return;
    const llvm::StringRef name = clang::Lexer::getImmediateMacroName(begin, sm_, ctx_.getLangOpts());
    if (name.empty()) return;
    // The macro must expand to nothing but this expression.
    const clang::SourceLocation spelling = sm_.getSpellingLoc(begin);
    if (sm_.isInSystemHeader(spelling)) return;
    out.macroName = name.str();
  }

  ExprPtr expr(const clang::Expr* e) {
    const clang::SourceLocation loc = e->getExprLoc();
    switch (e->getStmtClass()) {
      case clang::Stmt::ParenExprClass:
        return expr(llvm::cast<clang::ParenExpr>(e)->getSubExpr());
      case clang::Stmt::ConstantExprClass:
        return expr(llvm::cast<clang::ConstantExpr>(e)->getSubExpr());
      case clang::Stmt::IntegerLiteralClass: {
        const auto* lit = llvm::cast<clang::IntegerLiteral>(e);
        // The literal's bits, marked unsigned when its type is unsigned.
        llvm::APSInt value(lit->getValue(), !lit->getType()->isSignedIntegerType());
        return intConst(e, value);
      }
      case clang::Stmt::CharacterLiteralClass: {
        const auto* lit = llvm::cast<clang::CharacterLiteral>(e);
        // Wide and Unicode character literals are plain integers of their own width and
        // signedness.
        if (lit->getKind() != clang::CharacterLiteralKind::Ascii) {
          // L'x', u'x', U'x': a number of their type (wchar_t is int here).
          const unsigned bits = static_cast<unsigned>(ctx_.getTypeSize(lit->getType()));
          const bool isUnsigned = !lit->getType()->isSignedIntegerType();
          return intConst(e, llvm::APSInt(llvm::APInt(bits, lit->getValue(), !isUnsigned), isUnsigned));
        }
        ExprPtr out = make(ExprKind::IntConst, e);
        // An ordinary character literal's value goes through int and is sign-extended to 64 bits;
        // isCharLiteral keeps it marked as a character.
        out->intValue =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<int>(lit->getValue())));
        out->isCharLiteral = true;
        return out;
      }
      case clang::Stmt::FloatingLiteralClass: {
        const auto* lit = llvm::cast<clang::FloatingLiteral>(e);
        ExprPtr out = make(ExprKind::FloatConst, e);
        bool lost = false;
        llvm::APFloat value = lit->getValue();
        // The value is kept as a double in any case; any precision lost here is what the text
        // below restores for long doubles.
        value.convert(llvm::APFloat::IEEEdouble(), llvm::APFloat::rmNearestTiesToEven, &lost);
        out->floatValue = value.convertToDouble();
        (void)lost;
        // A long double (more than 8 bytes) also gets a text. The loop tries 17 to 25 significant
        // digits and stops at the first text that reads back exactly; if none does, the 25-digit
        // text is kept. ".0" is appended when the text has no point or exponent and is not an inf
        // or nan, so Pascal reads a real. Example: 3.0L printed as "3" becomes "3.0".
        if (out->type->bytes > 8) {
          // Free Pascal reads a decimal constant at extended precision: the shortest
          // text that reads back as this very long double.
          llvm::APFloat extended = lit->getValue();
          bool ignored = false;
          extended.convert(llvm::APFloat::x87DoubleExtended(), llvm::APFloat::rmNearestTiesToEven, &ignored);
          const llvm::APInt bits = extended.bitcastToAPInt();
          long double host = 0;
          static_assert(sizeof(long double) >= 10);
          // The 80-bit pattern is copied into the host's long double, so that printf and strtold
          // can work with it.
          std::memcpy(&host, bits.getRawData(), 10);
          char buffer[64];
          for (int digits = 17; digits <= 25; ++digits) {
            std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, host);
            if (std::strtold(buffer, nullptr) == host) break;
          }
          out->text = buffer;
          if (out->text.find_first_of(".eEni") == std::string::npos) out->text += ".0";
        }
        noteMacro(e, *out);
        return out;
      }
      case clang::Stmt::StringLiteralClass: {
        const auto* lit = llvm::cast<clang::StringLiteral>(e);
        if (!lit->isOrdinary() && !lit->isUTF8()) refuse(loc, "wide string literals are not supported");
        ExprPtr out = make(ExprKind::StringLit, e);
        // getBytes gives the literal's bytes, without the terminating NUL.
        out->text = lit->getBytes().str();
        noteMacro(e, *out);
        return out;
      }
      case clang::Stmt::PredefinedExprClass: {
        const auto* p = llvm::cast<clang::PredefinedExpr>(e);
        ExprPtr out = make(ExprKind::StringLit, e);
        // __func__ and its kin become a string literal holding the routine's name.
        out->text = p->getFunctionName() ? p->getFunctionName()->getBytes().str() : std::string();
        return out;
      }
      case clang::Stmt::DeclRefExprClass: {
        const clang::ValueDecl* d = llvm::cast<clang::DeclRefExpr>(e)->getDecl();
        if (const auto* v = llvm::dyn_cast<clang::VarDecl>(d)) {
          ExprPtr out = make(ExprKind::VarRef, e);
          out->var = varRef(v);
          // The flag is written only when it changes, since the lowering may be reading it
          // meanwhile.
          if (!out->var->used) out->var->used = true;  // read by the lowering meanwhile
          return out;
        }
        if (const auto* f = llvm::dyn_cast<clang::FunctionDecl>(d)) {
          ExprPtr out = make(ExprKind::FuncRef, e);
          out->function = function(f);
          // A header routine met first inside a body is queued, as in markDeclRef.
          if (!out->function->used && out->function->fromSystemHeader)
            if (const clang::FunctionDecl* def = f->getDefinition(); def && def->hasBody())
              pendingDefinitions_.push_back(def);
          if (!out->function->used) out->function->used = true;  // read by the lowering meanwhile
          return out;
        }
        if (const auto* c = llvm::dyn_cast<clang::EnumConstantDecl>(d)) {
          ExprPtr out = make(ExprKind::EnumConstRef, e);
          EnumConst* ours = enumConst(c);
          ours->used = true;
          // Both the value and the name travel with the reference, so the lowering can write
          // either.
          out->intValue = static_cast<std::uint64_t>(ours->value);
          out->text = ours->name;
          out->enumConst = ours;
          return out;
        }
        refuse(loc, "a reference to this kind of declaration is not supported");
      }
      case clang::Stmt::ImplicitCastExprClass:
      case clang::Stmt::CStyleCastExprClass:
        return cast(llvm::cast<clang::CastExpr>(e));
      case clang::Stmt::UnaryOperatorClass:
        return unary(llvm::cast<clang::UnaryOperator>(e));
      case clang::Stmt::BinaryOperatorClass:
      case clang::Stmt::CompoundAssignOperatorClass:
        return binary(llvm::cast<clang::BinaryOperator>(e));
      case clang::Stmt::ConditionalOperatorClass: {
        const auto* c = llvm::cast<clang::ConditionalOperator>(e);
        ExprPtr out = make(ExprKind::Conditional, e);
        out->kids.push_back(expr(c->getCond()));
        out->kids.push_back(expr(c->getTrueExpr()));
        out->kids.push_back(expr(c->getFalseExpr()));
        return out;
      }
      case clang::Stmt::BinaryConditionalOperatorClass: {
        // a ?: b: kids are a (computed once), the condition on it, the value on it, b.
        const auto* c = llvm::cast<clang::BinaryConditionalOperator>(e);
        ExprPtr out = make(ExprKind::Conditional, e);
        // "once" marks the two-operand form. Its kids are the shared operand, the condition on it,
        // the value on it and the alternative; the condition and the value refer to the shared
        // operand through Opaque nodes.
        out->text = "once";
        out->kids.push_back(expr(c->getCommon()));
        out->kids.push_back(expr(c->getCond()));
        out->kids.push_back(expr(c->getTrueExpr()));
        out->kids.push_back(expr(c->getFalseExpr()));
        return out;
      }
      case clang::Stmt::OpaqueValueExprClass:
        // An opaque value carries only its type and position; it stands for an operand already
        // computed elsewhere in the tree.
        return make(ExprKind::Opaque, e);
      case clang::Stmt::CallExprClass:
        return call(llvm::cast<clang::CallExpr>(e));
      case clang::Stmt::MemberExprClass: {
        const auto* m = llvm::cast<clang::MemberExpr>(e);
        const auto* field = llvm::dyn_cast<clang::FieldDecl>(m->getMemberDecl());
        if (!field) refuse(loc, "a member that is no field");
        ExprPtr out = make(ExprKind::Member, e);
        out->kids.push_back(expr(m->getBase()));
        out->arrow = m->isArrow();
        // The member is identified by our index into its record's fields, and the record is marked
        // as having its fields read.
        out->fieldIndex = fieldIndex(field, loc);
        RecordDef* rec = record(field->getParent(), loc);
        rec->fieldsUsed = true;
        return out;
      }
      case clang::Stmt::ArraySubscriptExprClass: {
        const auto* a = llvm::cast<clang::ArraySubscriptExpr>(e);
        ExprPtr out = make(ExprKind::Index, e);
        out->kids.push_back(expr(a->getBase()));
        out->kids.push_back(expr(a->getIdx()));
        return out;
      }
      case clang::Stmt::UnaryExprOrTypeTraitExprClass:
      case clang::Stmt::TypeTraitExprClass:  // __builtin_types_compatible_p
      case clang::Stmt::OffsetOfExprClass: {
        clang::Expr::EvalResult result;
        // sizeof, alignof, offsetof and __builtin_types_compatible_p are folded to constants when
        // clang can. Otherwise a variable-length array's sizeof is computed, and anything else is
        // refused.
        if (e->EvaluateAsInt(result, ctx_)) return intConst(e, result.Val.getInt());
        if (ExprPtr size = vlaSize(e)) return size;
        refuse(loc, "a size that is known only at run time");
      }
      case clang::Stmt::ImplicitValueInitExprClass:
        return make(ExprKind::ImplicitZero, e);
      case clang::Stmt::ChooseExprClass:
        // __builtin_choose_expr and _Generic keep only the branch clang chose.
        return expr(llvm::cast<clang::ChooseExpr>(e)->getChosenSubExpr());
      case clang::Stmt::GenericSelectionExprClass:
        return expr(llvm::cast<clang::GenericSelectionExpr>(e)->getResultExpr());
      case clang::Stmt::VAArgExprClass: {
        ExprPtr out = make(ExprKind::VaArg, e);
        // va_arg reads the list itself: decays and parentheses are stripped from its operand, as
        // for va_start.
        out->kids.push_back(expr(llvm::cast<clang::VAArgExpr>(e)->getSubExpr()->IgnoreParenImpCasts()));
        return out;
      }
      case clang::Stmt::StmtExprClass: {
        ExprPtr out = make(ExprKind::StmtExpr, e);
        out->body = stmt(llvm::cast<clang::StmtExpr>(e)->getSubStmt());
        return out;
      }
      case clang::Stmt::AddrLabelExprClass: {
        // currentFunction_ is null outside a body, as in the initializer of a global.
        if (!currentFunction_) refuse(loc, "the address of a label outside a routine");
        checkLabelValues();
        ExprPtr out = make(ExprKind::LabelAddress, e);
        out->text = llvm::cast<clang::AddrLabelExpr>(e)->getLabel()->getName().str();
        std::vector<std::string>& labels = currentFunction_->addressedLabels;
        auto known = std::find(labels.begin(), labels.end(), out->text);
        // intValue is the label's 1-based place in the routine's addressedLabels, the same for
        // each use. Example: &&a, &&b, &&a give 1, 2, 1. readBody clears the list, so the
        // numbering starts again for each routine.
        out->intValue = static_cast<std::uint64_t>(known - labels.begin()) + 1;
        if (known == labels.end()) labels.push_back(out->text);
        return out;
      }
      case clang::Stmt::CompoundLiteralExprClass: {
        const auto* literal = llvm::cast<clang::CompoundLiteralExpr>(e);
        // Only compound literals inside a routine are carried.
        if (literal->isFileScope()) refuse(loc, "a compound literal outside a function");
        ExprPtr out = make(ExprKind::CompoundLiteral, e);
        out->init = initializer(literal->getInitializer(), out->type);
        return out;
      }
      case clang::Stmt::InitListExprClass:
        refuse(loc, "an initializer list inside an expression is not supported");
      default:
        refuse(loc, std::string("the expression ") + e->getStmtClassName() + " is not supported");
    }
  }

  // Maps clang's cast kinds onto ours; some casts disappear, leaving only their operand. Each kept
  // cast records whether it was written in the source.
  ExprPtr cast(const clang::CastExpr* c) {
    const clang::Expr* sub = c->getSubExpr();
    CastKind kind;
    switch (c->getCastKind()) {
      // A load takes the operand itself, given the cast's type (qualifiers dropped) and marked as
      // no longer an lvalue.
      case clang::CK_LValueToRValue: {
        ExprPtr inner = expr(sub);
        inner->type = type(c->getType(), c->getExprLoc());
        inner->isLValue = false;
        return inner;
      }
      case clang::CK_NoOp:
        // (unsigned long long)s.f of a narrow bit field: gcc gives the field's value
        // the declared type here, and arithmetic on it no longer wraps at the field's width.
        if (llvm::isa<clang::CStyleCastExpr>(c) && c->getType()->isIntegerType() &&
            ctx_.getTypeSize(c->getType()) == 64) {
          kind = CastKind::NoOp;
          break;
        }
        return expr(sub);
      case clang::CK_AtomicToNonAtomic:
      case clang::CK_NonAtomicToAtomic:
        return expr(sub);
      case clang::CK_IntegralCast:
        kind = CastKind::Integral;
        break;
      case clang::CK_IntegralToFloating:
        kind = CastKind::IntToFloat;
        break;
      case clang::CK_FloatingToIntegral:
        kind = CastKind::FloatToInt;
        break;
      case clang::CK_FloatingCast:
        kind = CastKind::Floating;
        break;
      case clang::CK_IntegralToBoolean:
        kind = CastKind::ToBool;
        break;
      case clang::CK_FloatingToBoolean:
        kind = CastKind::FloatToBool;
        break;
      case clang::CK_PointerToBoolean:
        kind = CastKind::PointerToBool;
        break;
      case clang::CK_PointerToIntegral: {
        // &((T *)0)->member and the like: clang knows the number.
        clang::Expr::EvalResult folded;
        // A pointer-to-integer cast that clang can fold, such as the offsetof idiom, becomes that
        // constant.
        if (c->getType()->isIntegerType() && c->EvaluateAsInt(folded, ctx_))
          return intConst(c, folded.Val.getInt());
        kind = CastKind::PointerToInt;
        break;
      }
      case clang::CK_IntegralToPointer:
        kind = CastKind::IntToPointer;
        break;
      case clang::CK_BitCast:
        kind = CastKind::PointerBitCast;
        break;
      case clang::CK_NullToPointer:
        kind = CastKind::NullToPointer;
        break;
      case clang::CK_ArrayToPointerDecay:
        kind = CastKind::ArrayDecay;
        break;
      case clang::CK_FunctionToPointerDecay:
        kind = CastKind::FunctionDecay;
        // A function named other than as the callee of a call: its address escapes.
        if (!directCallee_)
          if (const auto* ref = llvm::dyn_cast<clang::DeclRefExpr>(sub->IgnoreParens()))
            if (const auto* f = llvm::dyn_cast<clang::FunctionDecl>(ref->getDecl()))
              if (FunctionDecl* taken = function(f); !taken->addressTaken) taken->addressTaken = true;
        directCallee_ = false;
        break;
      case clang::CK_ToVoid:
        kind = CastKind::ToVoid;
        break;
      case clang::CK_BuiltinFnToFnPtr:
        kind = CastKind::FunctionDecay;
        break;
      case clang::CK_ToUnion:
        kind = CastKind::ToUnion;
        break;
      case clang::CK_BooleanToSignedIntegral:
        refuse(c->getExprLoc(), "a boolean to signed integral conversion");
      default:
        refuse(c->getExprLoc(), std::string("the conversion ") + c->getCastKindName() + " is not supported");
    }
    ExprPtr out = make(ExprKind::Cast, c);
    out->castKind = kind;
    out->explicitCast = llvm::isa<clang::CStyleCastExpr>(c);
    out->kids.push_back(expr(sub));
    // A cast to a union needs the member whose type matches: (union u)x selects the member of x's
    // type.
    if (kind == CastKind::ToUnion) {
      const clang::FieldDecl* member = c->getTargetUnionField();
      if (!member) refuse(c->getExprLoc(), "a cast to a union without a member of that type");
      out->fieldIndex = fieldIndex(member, c->getExprLoc());
    }
    return out;
  }

  ExprPtr unary(const clang::UnaryOperator* u) {
    ExprKind kind = ExprKind::Unary;
    UnaryOp op = UnaryOp::Minus;
    switch (u->getOpcode()) {
      case clang::UO_Minus:
        op = UnaryOp::Minus;
        break;
      case clang::UO_Plus:
        op = UnaryOp::Plus;
        break;
      case clang::UO_Not:
        op = UnaryOp::BitNot;
        break;
      case clang::UO_LNot:
        op = UnaryOp::LogNot;
        break;
      case clang::UO_AddrOf:
        kind = ExprKind::AddrOf;
        break;
      case clang::UO_Deref:
        kind = ExprKind::Deref;
        break;
      case clang::UO_PreInc:
        kind = ExprKind::PreInc;
        break;
      case clang::UO_PreDec:
        kind = ExprKind::PreDec;
        break;
      case clang::UO_PostInc:
        kind = ExprKind::PostInc;
        break;
      case clang::UO_PostDec:
        kind = ExprKind::PostDec;
        break;
      case clang::UO_Extension:
        return expr(u->getSubExpr());
      default:
        // The other opcodes that reach this point include __real__ and __imag__.
        refuse(u->getExprLoc(), "complex parts (__real__, __imag__) have no Free Pascal counterpart");
    }
    ExprPtr out = make(kind, u);
    out->unaryOp = op;
    out->kids.push_back(expr(u->getSubExpr()));
    // &f marks the routine f as having its address taken.
    if (kind == ExprKind::AddrOf) markAddressTaken(*out->kids[0]);
    return out;
  }

  void markAddressTaken(const Expr& e) {
    if (e.kind == ExprKind::FuncRef) e.function->addressTaken = true;
  }

  ExprPtr binary(const clang::BinaryOperator* b) {
    using BO = clang::BinaryOperatorKind;
    // Each compound assignment maps to the same operation as its plain operator; the node's kind
    // tells them apart.
    static const std::map<BO, BinaryOp> kOps = {
        {clang::BO_Mul, BinaryOp::Mul},
        {clang::BO_Div, BinaryOp::Div},
        {clang::BO_Rem, BinaryOp::Rem},
        {clang::BO_Add, BinaryOp::Add},
        {clang::BO_Sub, BinaryOp::Sub},
        {clang::BO_Shl, BinaryOp::Shl},
        {clang::BO_Shr, BinaryOp::Shr},
        {clang::BO_LT, BinaryOp::Lt},
        {clang::BO_GT, BinaryOp::Gt},
        {clang::BO_LE, BinaryOp::Le},
        {clang::BO_GE, BinaryOp::Ge},
        {clang::BO_EQ, BinaryOp::Eq},
        {clang::BO_NE, BinaryOp::Ne},
        {clang::BO_And, BinaryOp::BitAnd},
        {clang::BO_Xor, BinaryOp::BitXor},
        {clang::BO_Or, BinaryOp::BitOr},
        {clang::BO_LAnd, BinaryOp::LogAnd},
        {clang::BO_LOr, BinaryOp::LogOr},
        {clang::BO_MulAssign, BinaryOp::Mul},
        {clang::BO_DivAssign, BinaryOp::Div},
        {clang::BO_RemAssign, BinaryOp::Rem},
        {clang::BO_AddAssign, BinaryOp::Add},
        {clang::BO_SubAssign, BinaryOp::Sub},
        {clang::BO_ShlAssign, BinaryOp::Shl},
        {clang::BO_ShrAssign, BinaryOp::Shr},
        {clang::BO_AndAssign, BinaryOp::BitAnd},
        {clang::BO_XorAssign, BinaryOp::BitXor},
        {clang::BO_OrAssign, BinaryOp::BitOr},
    };
    ExprKind kind = ExprKind::Binary;
    if (b->getOpcode() == clang::BO_Assign)
      kind = ExprKind::Assign;
    else if (b->getOpcode() == clang::BO_Comma)
      kind = ExprKind::Comma;
    else if (b->isCompoundAssignmentOp())
      kind = ExprKind::CompoundAssign;
    ExprPtr out = make(kind, b);
    // Assign and Comma have no entry in the table and keep the default operation; only a plain
    // binary operator missing from the table is refused.
    if (auto found = kOps.find(b->getOpcode()); found != kOps.end())
      out->binaryOp = found->second;
    else if (kind == ExprKind::Binary)
      refuse(b->getExprLoc(), "this operator is not supported");
    out->kids.push_back(expr(b->getLHS()));
    out->kids.push_back(expr(b->getRHS()));
    if (const auto* compound = llvm::dyn_cast<clang::CompoundAssignOperator>(b))
      out->computationType = type(compound->getComputationResultType(), b->getExprLoc());
    return out;
  }

  // A call whose callee is a name the lowering knows (a library routine, a builtin
  // written in Pascal), with the given arguments; `calleeType` may be null.
  ExprPtr namedCall(const clang::CallExpr* c, std::string name, TypeRef calleeType,
                    const std::vector<const clang::Expr*>& args) {
    ExprPtr out = make(ExprKind::Call, c);
    auto callee = std::make_unique<Expr>();
    callee->kind = ExprKind::PredefinedName;
    callee->text = std::move(name);
    callee->type = std::move(calleeType);
    callee->pos = out->pos;
    out->kids.push_back(std::move(callee));
    for (const clang::Expr* arg : args) out->kids.push_back(expr(arg));
    return out;
  }

  // Builds a fresh function type for a named call. It does not go through the type cache.
  TypeRef routineType(clang::QualType result, const std::vector<clang::QualType>& params,
                      clang::SourceLocation loc) {
    auto sig = std::make_shared<FunctionSig>();
    sig->result = type(result, loc);
    for (clang::QualType param : params) sig->params.push_back(type(param, loc));
    auto out = std::make_shared<Type>();
    out->kind = TypeKind::Function;
    out->function = std::move(sig);
    return out;
  }

  ExprPtr call(const clang::CallExpr* c) {
    const clang::SourceLocation loc = c->getExprLoc();
    if (const clang::FunctionDecl* callee = c->getDirectCallee()) {
      const unsigned builtin = callee->getBuiltinID();
      const llvm::StringRef name = callee->getName();
      if (builtin != 0 && name.starts_with("__builtin_")) {
        if (name == "__builtin_expect" || name == "__builtin_expect_with_probability") {
          // __builtin_expect yields its first argument. The expected value is dropped unless it
          // has side effects, in which case a comma expression evaluates it first and then the
          // value.
          if (!c->getArg(1)->HasSideEffects(ctx_)) return expr(c->getArg(0));
          // The expected value's side effects stay, first, as gcc evaluates them.
          ExprPtr out = make(ExprKind::Comma, c);
          out->kids.push_back(expr(c->getArg(1)));
          out->kids.push_back(expr(c->getArg(0)));
          return out;
        }
        if (name == "__builtin_va_start" || name == "__builtin_va_end" || name == "__builtin_va_copy" ||
            name == "__builtin_c23_va_start") {
          // The list itself, not its decay to a pointer.
          std::vector<const clang::Expr*> args;
          // va_start, va_end and va_copy get the lists themselves, not pointers to them.
          for (const clang::Expr* arg : c->arguments()) args.push_back(arg->IgnoreParenImpCasts());
          return namedCall(c, name.str(), nullptr, args);
        }
        if (name == "__builtin_alloca" || name == "__builtin_alloca_uninitialized" ||
            name == "__builtin_alloca_with_align" || name == "__builtin_alloca_with_align_uninitialized")
          return namedCall(c, "alloca:", nullptr, {c->arg_begin(), c->arg_end()});
        if (name == "__builtin_signbit" || name == "__builtin_signbitf" || name == "__builtin_signbitl") {
          // glibc's own routines behind the signbit macro.
          const char* routine = name == "__builtin_signbit"    ? "__signbit"
                                : name == "__builtin_signbitf" ? "__signbitf"
                                                               : "__signbitl";
          // The signbit builtins call glibc's routine of the matching width, which returns int.
          return namedCall(c, routine, routineType(ctx_.IntTy, {c->getArg(0)->getType()}, loc),
                           {c->getArg(0)});
        }
        if (name == "__builtin_prefetch") {
          // A hint only: its operands for their side effects.
          ExprPtr out = make(ExprKind::Cast, c);
          out->castKind = CastKind::ToVoid;
          out->kids.push_back(expr(c->getArg(0)));
          return out;
        }
        if (name == "__builtin_trap" || name == "__builtin_unreachable") {
          // __builtin_trap and __builtin_unreachable both become a call of abort with no
          // arguments.
          return namedCall(c, "abort", routineType(ctx_.VoidTy, {}, loc), {});
        }
        // Bit builtins: a routine of Free Pascal's System unit each; % is the operand (read once).
        static const std::map<std::string, std::string> kBitBuiltins = {
            {"__builtin_bswap16", "SwapEndian(Word(%))"},
            {"__builtin_bswap32", "SwapEndian(LongWord(%))"},
            {"__builtin_bswap64", "SwapEndian(QWord(%))"},
            {"__builtin_clz", "(31 - BsrDWord(LongWord(%)))"},
            {"__builtin_clzl", "(63 - BsrQWord(QWord(%)))"},
            {"__builtin_clzll", "(63 - BsrQWord(QWord(%)))"},
            {"__builtin_ctz", "BsfDWord(LongWord(%))"},
            {"__builtin_ctzl", "BsfQWord(QWord(%))"},
            {"__builtin_ctzll", "BsfQWord(QWord(%))"},
            {"__builtin_popcount", "PopCnt(LongWord(%))"},
            {"__builtin_popcountl", "PopCnt(QWord(%))"},
            {"__builtin_popcountll", "PopCnt(QWord(%))"},
            {"__builtin_parity", "(PopCnt(LongWord(%)) and 1)"},
            {"__builtin_parityl", "(PopCnt(QWord(%)) and 1)"},
            {"__builtin_parityll", "(PopCnt(QWord(%)) and 1)"},
            // The sign bit's copies below it: 31 - the highest set bit of 2 (x xor x >> 31) + 1.
            {"__builtin_clrsb",
             "(31 - BsrDWord((LongWord(LongInt(%) xor SarLongint(LongInt(%), 31)) shl 1) or 1))"},
            {"__builtin_clrsbl", "(63 - BsrQWord((QWord(Int64(%) xor SarInt64(Int64(%), 63)) shl 1) or 1))"},
            {"__builtin_clrsbll", "(63 - BsrQWord((QWord(Int64(%) xor SarInt64(Int64(%), 63)) shl 1) or 1))"},
            {"__builtin_isinf", "Ord(Abs(%) = (1.0/0.0))"},
        };
        // Used only when the builtin has exactly one argument; the "=" prefix marks the text as a
        // template and not a routine's name.
        if (auto bit = kBitBuiltins.find(name.str()); bit != kBitBuiltins.end() && c->getNumArgs() == 1) {
          return namedCall(c, "=" + bit->second, nullptr, {c->getArg(0)});
        }
        // a + b, a - b, a * b exactly, stored cut to *res, with whether it fitted.
        static const std::map<std::string, std::string> kOverflow = {
            {"__builtin_add_overflow", "+"},  {"__builtin_sub_overflow", "-"},
            {"__builtin_mul_overflow", "*"},  {"__builtin_sadd_overflow", "+"},
            {"__builtin_ssub_overflow", "-"}, {"__builtin_smul_overflow", "*"},
            {"__builtin_uadd_overflow", "+"}, {"__builtin_usub_overflow", "-"},
            {"__builtin_umul_overflow", "*"},
        };
        // The overflow builtins are carried only with their three arguments; the operator travels
        // in the name.
        if (auto overflow = kOverflow.find(name.str()); overflow != kOverflow.end() && c->getNumArgs() == 3) {
          return namedCall(c, "overflow:" + overflow->second, nullptr, {c->arg_begin(), c->arg_end()});
        }
        if (name == "__builtin_constant_p") {
          clang::Expr::EvalResult r;
          // __builtin_constant_p is settled now: 1 when clang can evaluate the argument, else 0.
          llvm::APSInt v(llvm::APInt(32, c->getArg(0)->EvaluateAsRValue(r, ctx_) ? 1 : 0), false);
          return intConst(c, v);
        }
        clang::Expr::EvalResult result;
        // Any other builtin whose integer result clang can fold becomes that constant. Example:
        // __builtin_strlen("abc") becomes 3.
        if (c->getType()->isIntegerType() && c->EvaluateAsInt(result, ctx_))
          return intConst(c, result.Val.getInt());
        // __builtin_strlen and friends: the library routine of the same name.
        const llvm::StringRef library = name.drop_front(10);
        if (ctx_.BuiltinInfo.isLibFunction(builtin) || library == "abort" || library == "exit" ||
            library == "memcpy" || library == "memset" || library == "printf" || library == "puts" ||
            library == "strcmp") {
          return namedCall(c, library.str(), type(callee->getType(), loc), {c->arg_begin(), c->arg_end()});
        }
        refuse(loc, "the builtin " + name.str() + " has no Free Pascal counterpart");
      }
      // The setjmp and longjmp family is refused whether or not it is a builtin.
      if (name == "setjmp" || name == "_setjmp" || name == "longjmp" || name == "sigsetjmp" ||
          name == "siglongjmp" || name == "__sigsetjmp")
        refuse(loc, name.str() + " has no faithful Free Pascal counterpart");
      // alloca is carried only when clang knows it as a builtin.
      if (name == "alloca" && builtin != 0)
        return namedCall(c, "alloca:", nullptr, {c->arg_begin(), c->arg_end()});
    }
    // gcc's builtins that clang does not know (it declares them implicitly, as int f()).
    if (const clang::FunctionDecl* callee = c->getDirectCallee(); callee && c->getNumArgs() == 1) {
      if (callee->getName() == "__builtin_exit")
        return namedCall(c, "exit", routineType(ctx_.VoidTy, {ctx_.IntTy}, loc), {c->getArg(0)});
      if ((callee->getName() == "__builtin_isinff" || callee->getName() == "__builtin_isinfl") &&
          c->getArg(0)->getType()->isRealFloatingType())
        return namedCall(c, "=Ord(Abs(%) = (1.0/0.0))", nullptr, {c->getArg(0)});
    }
    // Any remaining direct callee whose name starts with __builtin is refused, whether clang knows
    // it or only declared it implicitly.
    if (const clang::FunctionDecl* callee = c->getDirectCallee();
        callee && callee->getName().starts_with("__builtin"))
      refuse(loc, "the builtin " + callee->getName().str() + " has no Free Pascal counterpart");
    ExprPtr out = make(ExprKind::Call, c);
    const auto* decay = llvm::dyn_cast<clang::ImplicitCastExpr>(c->getCallee()->IgnoreParens());
    // True only when the callee is a plain function name that decays to a pointer. cast() reads it
    // at that decay and clears it, so the callee's address is not counted as taken.
    directCallee_ = decay && decay->getCastKind() == clang::CK_FunctionToPointerDecay &&
                    llvm::isa<clang::DeclRefExpr>(decay->getSubExpr()->IgnoreParens());
    out->kids.push_back(expr(c->getCallee()));
    directCallee_ = false;
    // The arguments are read after the flag is cleared, so a routine named as an argument is
    // marked as having its address taken.
    for (const clang::Expr* arg : c->arguments()) out->kids.push_back(expr(arg));
    return out;
  }

  clang::ASTContext& ctx_;
  clang::SourceManager& sm_;
  TranslationUnit& unit_;
  std::string clangPath_;
  // The routine whose definition or body is being read; null at top level.
  FunctionDecl* currentFunction_ = nullptr;
  // Set by readBody and cleared by checkLabelValues.
  const clang::Stmt* labelCheckBody_ = nullptr;  // the body whose label addresses are not checked yet
  bool directCallee_ = false;
  bool vlaAllowed_ = false;  // a local variable-length array's own type is being read
  // Filled by defineFunction and read by readBody: the side-effecting size expressions of each
  // routine's variable-length array parameters.
  std::unordered_map<const FunctionDecl*, std::vector<const clang::Expr*>> vlaParameterSizes_;
  // Header routines with bodies waiting to be defined; run() drains the list.
  std::vector<const clang::FunctionDecl*> pendingDefinitions_;
  // Our routine and the clang definition readBody reads its body from.
  std::unordered_map<const FunctionDecl*, const clang::FunctionDecl*>
      definitions_;  // the next function decay is a call's callee
  // The type cache of type(), keyed by QualType opaque pointers.
  std::unordered_map<const void*, TypeRef> types_;
  std::unordered_map<const clang::RecordDecl*, RecordDef*> records_;
  // The position of a clang field in its RecordDef's fields; skipped fields have no entry.
  std::unordered_map<const clang::FieldDecl*, int> fieldIndex_;
  std::unordered_map<const clang::TypedefNameDecl*, TypedefDecl*> typedefs_;
  // Routines are keyed by their first declaration and variables (below) by their canonical
  // declaration.
  std::unordered_map<const clang::FunctionDecl*, FunctionDecl*> functions_;
  std::unordered_map<const clang::VarDecl*, VarDecl*> vars_;
  // Where a routine met for the first time goes: the unit's list, or while a body is
  // read, the list readBody hands out.
  std::vector<std::unique_ptr<FunctionDecl>>* functionsOut_ = &unit_.functions;
  // Lets globalVar list each global in unit_.globals once.
  std::unordered_set<const VarDecl*> globalsListed_;  // those in unit_.globals
  std::unordered_map<const clang::EnumConstantDecl*, EnumConst*> enumConsts_;
  // A header's presumed name and its index in unit_.files.
  std::map<std::string, int> fileIndex_;
  // A FileID's hash and the file index it maps to.
  std::unordered_map<unsigned, int> fileOfId_;
  // The line pos() saw last. It lets a location on the same line be turned into a position without
  // asking the source manager.
  struct LineSpan {
    unsigned rawBegin = 0;  // the encoding of the line's first location
    unsigned length = 0;    // its bytes, the newline excluded
    int line = 0;
    int file = 0;
  } lastLine_;
};

// The comments of the main file, in order.
void collectComments(clang::ASTContext& ctx, TranslationUnit& unit) {
  clang::SourceManager& sm = ctx.getSourceManager();
  const auto* comments = ctx.Comments.getCommentsInFile(sm.getMainFileID());
  if (!comments) return;
  for (const auto& [offset, raw] : *comments) {
    (void)offset;
    Comment c;
    const clang::PresumedLoc begin = sm.getPresumedLoc(raw->getBeginLoc());
    const clang::PresumedLoc end = sm.getPresumedLoc(raw->getEndLoc());
    if (begin.isInvalid() || end.isInvalid()) continue;
    c.pos.line = static_cast<int>(begin.getLine());
    c.pos.column = static_cast<int>(begin.getColumn());
    c.endLine = static_cast<int>(end.getLine());
    c.text = raw->getRawText(sm).str();
    unit.comments.push_back(std::move(c));
  }
}

// The AST, its diagnostics' consumer and the builder, alive while bodies are read.
class ClangBodies : public BodyReader {
 public:
  ClangBodies(std::unique_ptr<DiagnosticCollector> diagnostics, std::unique_ptr<clang::ASTUnit> ast,
              TranslationUnit& unit, std::string clangPath)
      : diagnostics_(std::move(diagnostics)),
        ast_(std::move(ast)),
        builder_(ast_->getASTContext(), unit, std::move(clangPath)) {}
  Builder& builder() { return builder_; }
  clang::ASTContext& context() { return ast_->getASTContext(); }
  void readBody(FunctionDecl& function, std::vector<std::unique_ptr<FunctionDecl>>& declared) override {
    builder_.readBody(function, declared);
  }

 private:
  std::unique_ptr<DiagnosticCollector> diagnostics_;
  std::unique_ptr<clang::ASTUnit> ast_;
  Builder builder_;
};

}  // namespace

// Parses one C file with clang and copies its declarations. Any clang error, or a refusal during
// run(), gives a result with no unit. On success the unit comes with a BodyReader that still holds
// the AST for readBody.
FrontResult readC(const SourceFile& file, const Options& options) {
  namespace fs = std::filesystem;
  FrontResult result;
  // Clang reads the text under a path of its own, beside the file so that its
  // "..." includes are found; messages name the file as the user did.
  fs::path clangPath;
  // Standard input is read as "<stdin>.c" in the source folder, or in the current directory, so
  // its "..." includes resolve there.
  if (file.path == "-" || file.path.empty()) {
    clangPath = fs::path(options.sourceFolder.empty() ? fs::current_path() : fs::path(options.sourceFolder)) /
                "<stdin>.c";
  } else {
    clangPath = fs::absolute(file.path);
    // ".c" is appended when missing, so clang reads the text as C. Example: prog.h is read as
    // prog.h.c.
    if (clangPath.extension() != ".c") clangPath += ".c";
  }
  // -w silences warnings. The -Wno-error flags keep gcc's accepted constructs as warnings, which
  // -w then hides, instead of errors that would stop the file.
  std::vector<std::string> args = {
      "-std=" + options.standard, "-resource-dir=" MORVANE_CLANG_RESOURCE_DIR, "-fparse-all-comments", "-w",
      "-ferror-limit=20", "-fno-color-diagnostics", "-fno-caret-diagnostics",
      // What gcc accepts in C with a warning, clang too.
      "-Wno-error=implicit-int", "-Wno-error=implicit-function-declaration", "-Wno-error=int-conversion",
      "-Wno-error=incompatible-pointer-types", "-Wno-error=incompatible-function-pointer-types",
      "-Wno-error=return-type", "-Wno-error=deprecated-non-prototype"};
  for (const std::string& folder : options.includeFolders) args.push_back("-I" + folder);
  for (const std::string& definition : options.definitions) args.push_back("-D" + definition);
  // The collector is handed to clang as a raw pointer and then moved into ClangBodies, which keeps
  // it alive beside the AST.
  auto diagnostics = std::make_unique<DiagnosticCollector>(file.path, clangPath.string());
  std::unique_ptr<clang::ASTUnit> ast = clang::tooling::buildASTFromCodeWithArgs(
      file.text, args, clangPath.string(), "morvane-cli", std::make_shared<clang::PCHContainerOperations>(),
      clang::tooling::getClangStripDependencyFileAdjuster(), clang::tooling::FileContentMappings(),
      diagnostics.get());
  // Any error drops the whole file, even when clang did produce an AST. A missing AST with no
  // error gets a message of its own.
  if (!diagnostics->errors.empty() || !ast) {
    result.errors = std::move(diagnostics->errors);
    if (result.errors.empty()) result.errors.push_back({file.path, 0, 0, "clang could not read the file"});
    return result;
  }
  auto unit = std::make_unique<TranslationUnit>();
  // The main file takes index 0, which fileIndexOf returns for the main FileID.
  unit->files.push_back(file.path);
  auto bodies =
      std::make_unique<ClangBodies>(std::move(diagnostics), std::move(ast), *unit, clangPath.string());
  // A Refusal from run() or collectComments ends the file with that single error.
  try {
    bodies->builder().run();
    if (options.comments) collectComments(bodies->context(), *unit);
  } catch (const Refusal& refusal) {
    // A refusal's file index that is in range names that file; otherwise the error names the main
    // file as the user wrote it.
    const std::string where =
        refusal.pos.file < static_cast<int>(unit->files.size()) ? unit->files[refusal.pos.file] : file.path;
    result.errors.push_back({where, refusal.pos.line, refusal.pos.column, kRefusalPrefix + refusal.reason});
    return result;
  }
  result.unit = std::move(unit);
  result.bodies = std::move(bodies);
  return result;
}

}  // namespace morvane::fpc
