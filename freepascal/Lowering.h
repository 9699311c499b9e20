// The lowering: our C tree into Pascal. TypeNames gives every C type its Pascal
// spelling (declaring the aliases Pascal needs as identifiers); RoutineLowering turns
// a function body into Pascal statements, rewriting what Pascal lacks: side effects
// inside expressions become statements before the one that uses their value, ?:
// and && with such effects become if statements on temporaries, 32-bit results are
// cut back where their upper bits would show, fall-through and continue of a for
// become gotos. UnitLowering puts one file's declarations in Pascal's order.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "freepascal/FreePascal.h"
#include "freepascal/Names.h"
#include "freepascal/PascalTree.h"
#include "freepascal/Tree.h"

namespace morvane::fpc {

// A Pascal expression: its text, how tightly it binds, and whether an integer
// value may carry bits beyond its C type (Free Pascal computes in 64 bits).
struct PExpr {
  std::string text;
  int prec = 5;  // 5 atom, 4 unary, 3 multiplicative, 2 additive, 1 relational
  bool dirty = false;
  bool stringConstant = false;  // a quoted constant: PChar(...) where a pointer is read
};

// The type gcc gives arithmetic on a bit field of a 64-bit type 33 to 63 bits wide:
// one of the field's own width, at which results wrap (C and clang take the field's
// declared type).
struct NarrowInt {
  int bits = 64;
  bool isSigned = false;
};

bool isUpdate(ExprKind kind);            // an assignment, compound assignment, ++ or --
bool changesStateItself(ExprKind kind);  // an update, a call, va_arg or ({ ... })
// Whether evaluating e changes the program's state (a volatile read does not count:
// nothing in the program can see it).
bool changesState(const Expr& e);
bool isBitField(const Expr& e);
const Field& bitField(const Expr& e);  // of a Member that isBitField

// One member of a record as laid out in Pascal: a C field, or bytes (padding, or
// the bytes that bit fields share).
struct RecordSlot {
  int field = -1;  // the C field, or -1 for bytes
  std::string name;
  std::int64_t offset = 0;  // in bytes
  std::int64_t bytes = 0;
};

// What the files of one translation define for each other: a C name of a routine or
// variable of external linkage, and the unit that defines it.
struct Exports {
  std::map<std::string, std::string> unitOf;
  // The Pascal name a defining unit gives such a name, and every user of it too.
  static std::string pascalName(const std::string& cName);
};

// What the lowering of one file shares: names, types and the declarations it needs.
class UnitContext {
 public:
  UnitContext(TranslationUnit& unit, const Options& options);

  TranslationUnit& unit;
  const Options& options;
  NameScope globals;
  std::string unitName;

  // The Pascal type of a C type; `identifier` asks for a name that a parameter or
  // a result can use (declaring an alias when Pascal needs one).
  std::string typeName(const TypeRef& type, bool identifier = false);
  std::string recordName(RecordDef* record);
  std::string fieldName(const RecordDef* record, int field);
  std::string functionType(const FunctionSig& sig);  // procedural type name
  std::string integerType(int bytes, bool isSigned) const;
  // The types a routine's Pascal parameters have: its prototype's, or for an
  // old-style definition the promoted types of its parameters, as callers pass them.
  std::vector<TypeRef> parameterTypes(const FunctionDecl& f) const;

  // Declarations collected while lowering, written before their users.
  std::vector<std::string> typeLines;  // the type section, in order
  std::set<RecordDef*> recordsWritten;
  std::vector<RecordDef*> pendingRecords;      // named by a pointer, declared at the end
  std::map<std::string, std::string> aliases;  // key: shape; value: alias name
  std::vector<FunctionDecl*> externals;        // library routines called
  std::vector<VarDecl*> externalVars;          // library variables used
  bool needsBitFields = false;
  bool needsBlocks = false;     // MorvaneAlloca and MorvaneVla
  bool needsOverflow = false;   // MorvaneOverflow
  std::size_t nextComment = 0;  // the first of unit.comments not written yet
  // C's comments that start on or before `line`, as // lines, in order.
  void takeComments(int line, PStmts& out);
  void takeComments(int line, PascalText& out);
  bool needsVarargs = false;
  const Exports* exports = nullptr;
  std::set<std::string> usedUnits;  // the units of the other files that this one calls into
  // The unit that defines a routine or variable this file only declares, or "".
  std::string providerOf(const std::string& cName) const;

  [[noreturn]] void refuse(const SourcePos& pos, std::string reason) const {
    throw Refusal{pos, std::move(reason)};
  }

  void declareRecord(RecordDef* record);
  std::vector<RecordSlot> layout(RecordDef* record);
  std::map<std::string, std::string> macroConstants;  // Pascal name -> value text
  std::map<std::string, std::string> macroNames;      // C macro name -> Pascal name ("" when unusable)

 private:
  std::map<const RecordDef*, std::vector<std::string>> fieldNames_;
  std::string aliasFor(const std::string& shape, const std::string& wanted, const std::string& definition);
};

// One function's body.
class RoutineLowering {
 public:
  RoutineLowering(UnitContext& unit, FunctionDecl& function);
  // The routine's text: header, declarations, body.
  void write(PascalText& out, bool isProgramMain);
  std::string header();
  void nameLocals();

 private:
  friend struct ExprLowering;
  UnitContext& u_;
  FunctionDecl& f_;
  NameScope names_;
  std::vector<std::pair<std::string, std::string>> vars_;  // name, type
  std::vector<std::string> consts_;                        // static locals and initial values
  std::set<std::string> labels_;
  int tempCount_ = 0;
  int labelCount_ = 0;

  struct Loop {
    std::string breakLabel;     // set when break must be a goto (switch)
    std::string continueLabel;  // set when continue must be a goto (for with an increment)
    bool isSwitch = false;
    bool usedBreakLabel = false;
    bool usedContinueLabel = false;
  };
  std::vector<Loop> loops_;

 public:
  std::string temp(const TypeRef& type);
  std::string boolTemp();
  std::string newLabel(const std::string& stem);
  std::string labelFor(const std::string& cLabel);
  // "@f"; inside f itself, f names its result, so the unit's name says which f.
  std::string functionAddress(const FunctionDecl& f) const;
  std::string indexValue(const Expr& index, PStmts& pre);
  void step(const std::string& place, const TypeRef& type, bool up, PStmts& out, int line);
  std::map<const Stmt*, std::string> caseLabels_;
  std::map<std::string, std::string> cLabels_;

  PExpr value(const Expr& e, PStmts& pre);
  PExpr valueOf(const Expr& e, PStmts& pre);
  PExpr constant(const Expr& e);
  bool foldInteger(const Expr& e, std::uint64_t& bits) const;
  bool foldFloat(const Expr& e, double& value) const;
  PExpr integerConstant(std::uint64_t bits, const TypeRef& type);
  PExpr exactValue(const Expr& e, PStmts& pre);
  std::string condition(const Expr& e, PStmts& pre);  // a Boolean Pascal expression
  void effect(const Expr& e, PStmts& out);            // a C expression statement
  void updatePlace(const Expr& e, const std::string& place, PStmts& out);
  std::string lvalue(const Expr& e, PStmts& pre, bool stable);
  const Expr* pointedAt(const Expr& p) const;
  std::string elementPlace(const Expr& array, const Expr& p, PStmts& pre);

  std::pair<PExpr, PExpr> operands(const Expr& a, const Expr& b, PStmts& pre, bool exactValues);
  // Arithmetic at gcc's width of a narrow bit field (LowerBitFields.cpp).
  std::optional<NarrowInt> narrowType(const Expr& e);
  std::optional<NarrowInt> narrowCommonType(const Expr& a, const Expr& b, const TypeRef& clangType,
                                            const SourcePos& pos);
  PExpr narrowValue(const Expr& e, const NarrowInt& type, PStmts& pre);
  PExpr narrowArithmetic(BinaryOp op, const PExpr& a, const PExpr& b, const NarrowInt& type);
  static PExpr narrowed(const PExpr& v, const NarrowInt& type);
  PExpr atNarrowType(const Expr& e, const PExpr& v, const NarrowInt& type);

  PExpr overflowCall(const Expr& e, const std::string& op, PStmts& pre);  // LowerOverflow.cpp
  PExpr exact(PExpr v, const TypeRef& type);
  PExpr convert(PExpr v, const TypeRef& from, const TypeRef& to, const SourcePos& pos);
  PExpr arithmetic(BinaryOp op, PExpr a, PExpr b, const TypeRef& aType, const TypeRef& bType,
                   const TypeRef& result, const SourcePos& pos);

  void statement(const Stmt& s, PStmts& out);
  void statements(const std::vector<StmtPtr>& list, PStmts& out);
  void localInit(VarDecl& v, PStmts& out);
  void initialize(const std::string& place, const TypeRef& type, const Initializer& init, PStmts& out,
                  int line);
  void switchStatement(const Stmt& s, PStmts& out);
  void asmStatement(const Stmt& s, PStmts& out);
  PStmtPtr loopBody(const Stmt& body);

  std::string initializerConstant(const Initializer& init, const TypeRef& type);
  std::vector<std::string> opaqueValues_;
  std::string variadicArgs_;
  std::string allocaList_;                           // the blocks of alloca, when the routine calls it
  std::map<const VarDecl*, std::string> vlaBlocks_;  // the block of each variable-length array
  static TypeRef pointerTo(const TypeRef& element);
  bool constantContext_ = false;       // lowering a typed constant: addresses stay untyped
  std::vector<std::string> passedAs_;  // a parameter's Pascal name when it differs from its variable's
  PStmts entry_;                       // statements that run first
};

// Hands the lowering the routines' bodies, one at a time, in definitionOrder.
class BodySource {
 public:
  virtual ~BodySource() = default;
  // The routine's body is in f.body when this returns (a refusal of the body is thrown).
  virtual void take(FunctionDecl& f) = 0;
  // The lowering is done with the body; the source may drop it.
  virtual void release(FunctionDecl& f) = 0;
  // The routines in the order they are taken (definitionOrder, fixed before the first).
  virtual const std::vector<FunctionDecl*>& routines() const = 0;
};

// The routines whose bodies the unit writes, in the order it writes them: the headers'
// inline routines that the file calls, then the file's own, each in C's order.
std::vector<FunctionDecl*> definitionOrder(const TranslationUnit& unit);

// One C file as a Pascal unit or program, its routines' bodies from `bodies`.
Unit lowerUnit(TranslationUnit& unit, const Options& options, const std::string& unitName,
               const Exports& exports, BodySource& bodies);

// A C string's bytes as a Pascal string constant ('abc'#10).
std::string pascalString(const std::string& bytes);

}  // namespace morvane::fpc
