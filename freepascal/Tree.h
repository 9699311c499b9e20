// The typed tree between clang and the Pascal writer: C's declarations, statements
// and expressions with the types clang gave them, every implicit conversion made a
// cast node, constants folded where clang folds them, records with clang's layout.
// It holds nothing of clang, so the lowering and its tests compile without it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvane::fpc {

struct SourcePos {
  int file = 0;  // index into TranslationUnit::files; 0 is the main file
  int line = 0;
  int column = 0;
};

// A construct that has no faithful Free Pascal form: the translation stops here.
struct Refusal {
  SourcePos pos;
  std::string reason;
};

// --- Types -------------------------------------------------------------------

struct RecordDef;
struct FunctionSig;
struct Type;
using TypeRef = std::shared_ptr<const Type>;

enum class TypeKind { Void, Bool, Char, Int, Float, Pointer, Array, Record, Function, VaList };

struct Type {
  TypeKind kind = TypeKind::Void;
  int bytes = 0;                          // sizeof; 0 for void, functions and incomplete types
  bool isSigned = false;                  // Int
  TypeRef element;                        // Pointer: the pointee; Array: the element
  std::int64_t count = 0;                 // Array: the element count; -1 when incomplete ([])
  RecordDef* record = nullptr;            // Record
  std::shared_ptr<FunctionSig> function;  // Function
  std::string typedefName;                // the C typedef name it was written with, if any
  bool isVolatile = false;
  bool variableLength = false;  // Array: a local variable-length array (count -1); see VarDecl::vlaLength
};

struct Field {
  std::string name;  // empty for an anonymous struct or union member
  TypeRef type;
  std::int64_t offsetBits = 0;
  int bitWidth = -1;  // a bit field's width; -1 for an ordinary member
};

struct RecordDef {
  std::string tag;  // the C tag; empty when anonymous
  bool isUnion = false;
  bool complete = false;
  bool fromSystemHeader = false;
  std::int64_t bytes = 0;
  std::int64_t align = 1;
  std::vector<Field> fields;
  SourcePos pos;
  std::string pascalName;   // filled by the namer
  bool fieldsUsed = false;  // a member is read or written, or a value is copied
};

struct FunctionSig {
  TypeRef result;
  std::vector<TypeRef> params;
  bool variadic = false;
  bool prototyped = true;
};

// --- Expressions -------------------------------------------------------------

enum class ExprKind {
  IntConst,
  FloatConst,
  StringLit,
  VarRef,
  FuncRef,
  EnumConstRef,
  Unary,
  AddrOf,
  Deref,
  Binary,
  Assign,
  CompoundAssign,
  PreInc,
  PreDec,
  PostInc,
  PostDec,
  Call,
  Member,
  Index,
  Cast,
  Conditional,
  Comma,
  VaArg,
  InitList,
  ImplicitZero,
  PredefinedName,
  Opaque,  // the value a GNU `a ?: b` computed once, inside its arms
  CompoundLiteral,
  StmtExpr,      // GNU ({ ...; value; })
  LabelAddress,  // GNU &&label: text is the label, intValue its number among the routine's addressedLabels
};

enum class UnaryOp { Minus, Plus, BitNot, LogNot };
enum class BinaryOp {
  Mul,
  Div,
  Rem,
  Add,
  Sub,
  Shl,
  Shr,
  Lt,
  Gt,
  Le,
  Ge,
  Eq,
  Ne,
  BitAnd,
  BitXor,
  BitOr,
  LogAnd,
  LogOr
};
enum class CastKind {
  NoOp,
  LValueToRValue,
  Integral,
  IntToFloat,
  FloatToInt,
  Floating,
  ToBool,
  FloatToBool,
  PointerToBool,
  PointerToInt,
  IntToPointer,
  PointerBitCast,
  NullToPointer,
  ArrayDecay,
  FunctionDecay,
  ToVoid,
  ToUnion,
};

struct VarDecl;
struct FunctionDecl;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
  ExprKind kind = ExprKind::IntConst;
  TypeRef type;
  SourcePos pos;
  bool isLValue = false;
  UnaryOp unaryOp = UnaryOp::Minus;
  BinaryOp binaryOp = BinaryOp::Add;
  CastKind castKind = CastKind::NoOp;
  bool explicitCast = false;
  std::vector<ExprPtr> kids;   // operands in C order; Call: callee then arguments
  std::uint64_t intValue = 0;  // IntConst (two's complement bits), EnumConstRef
  double floatValue = 0;       // FloatConst
  std::string text;  // StringLit: the bytes without the final NUL; EnumConstRef/PredefinedName: the name
  VarDecl* var = nullptr;                       // VarRef
  FunctionDecl* function = nullptr;             // FuncRef
  const struct EnumConst* enumConst = nullptr;  // EnumConstRef: which one, as a local one may hide a global
  int fieldIndex = -1;                          // Member: the field of the base's record
  bool arrow = false;                           // Member: base is a pointer
  TypeRef computationType;                      // CompoundAssign: the type the operation runs in
  bool isCharLiteral = false;                   // IntConst written as a character constant
  std::string macroName;                        // a constant written as an object-like macro
  std::shared_ptr<struct Initializer> init;     // CompoundLiteral: its initializer
  std::shared_ptr<struct Stmt> body;            // StmtExpr: the compound statement

  // A body's nodes come and go by the hundred thousand: they come from a per-thread
  // pool (support/SlotPool.h), built and freed on the translation's thread.
  static void* operator new(std::size_t size);
  static void operator delete(void* node, std::size_t size) noexcept;
};

// --- Statements --------------------------------------------------------------

enum class StmtKind {
  Compound,
  ExprStmt,
  Decl,
  If,
  While,
  DoWhile,
  For,
  Switch,
  Case,
  Default,
  Break,
  Continue,
  Return,
  Goto,
  ComputedGoto,  // GNU goto *expr: expr is a label address (FrontLabelValues.cpp checked where it came from)
  Label,
  Null,
  Asm,  // inline assembly with an empty template: only its operands' effects remain
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

// An operand of an empty asm statement, by what the statement does to it.
enum class AsmRole {
  Input,  // evaluated for its side effects
  Kept,   // an output that keeps its value ("+r", "=m"): its place is evaluated
  Tied,   // an output that receives the value of the input tied to it ("=r" with "0")
};

struct AsmOperand {
  AsmRole role = AsmRole::Input;
  ExprPtr expr;
  int tiedInput = -1;  // Tied: the index in Stmt::asmOperands of its input
};

struct Stmt {
  StmtKind kind = StmtKind::Null;
  SourcePos pos;
  std::vector<StmtPtr>
      kids;      // Compound: the statements; If: then, else; loops: body; Case/Default/Label: the statement
  ExprPtr cond;  // If, While, DoWhile, For (may be null), Switch
  ExprPtr expr;  // ExprStmt, Return (may be null); For: the increment (may be null)
  StmtPtr init;  // For: the init statement (may be null)
  std::vector<VarDecl*> decls;              // Decl: the block variables it declares (in order)
  std::uint64_t caseLow = 0, caseHigh = 0;  // Case: the value, or a GNU range
  std::string label;                        // Label, Goto
  std::vector<AsmOperand> asmOperands;      // Asm: the outputs, then the inputs

  static void* operator new(std::size_t size);  // as Expr's
  static void operator delete(void* node, std::size_t size) noexcept;
};

// --- Declarations ------------------------------------------------------------

enum class Storage { Global, FileStatic, Extern, Local, StaticLocal, Param };

struct Initializer;
using InitializerPtr = std::unique_ptr<Initializer>;

// Clang's semantic form: every member and element in order, the missing ones zero.
struct Initializer {
  ExprPtr expr;                          // a scalar, or a string literal for a char array
  std::vector<InitializerPtr> elements;  // an aggregate: one per element or member
  int unionField = -1;                   // a union: the member initialised
  bool isZero = false;                   // zero-filled (no initializer written for it)
  SourcePos pos;
};

struct VarDecl {
  std::string name;
  TypeRef type;
  Storage storage = Storage::Local;
  InitializerPtr init;
  SourcePos pos;
  bool fromSystemHeader = false;
  bool defined = true;  // has storage in this file (not only extern)
  bool used = false;
  std::string pascalName;  // filled by the namer
  // A variable-length array: the local that holds its element count, set just before it.
  VarDecl* vlaLength = nullptr;
};

struct FunctionDecl {
  std::string name;
  TypeRef type;  // kind Function
  std::vector<VarDecl*> params;
  StmtPtr body;          // the body while it is lowered (read from clang one routine at a time)
  bool hasBody = false;  // defined in this file
  bool isStatic = false;
  bool fromSystemHeader = false;
  bool used = false;
  bool addressTaken = false;
  bool isBuiltin = false;
  SourcePos pos;
  std::string pascalName;
  // Every variable of the body, in declaration order (block scopes flattened).
  std::vector<VarDecl*> locals;
  // The labels whose address the body takes (&&label), in order: &&label is their number, from 1.
  std::vector<std::string> addressedLabels;
};

struct EnumConst {
  std::string name;
  std::int64_t value = 0;
  SourcePos pos;
  bool used = false;
  std::string pascalName;
};

struct TypedefDecl {
  std::string name;
  TypeRef type;  // the type it names (its own typedefName cleared)
  bool fromSystemHeader = false;
  bool used = false;
  SourcePos pos;
  std::string pascalName;
};

struct MacroConstant {
  std::string name;
  SourcePos pos;
};

struct Comment {
  SourcePos pos;
  int endLine = 0;
  std::string text;
};

// One C file, read by clang.
// Gives the node pools' memory back; the translation's thread calls it as it ends,
// when no node is left.
void releaseNodePools() noexcept;

struct TranslationUnit {
  std::vector<std::string> files;  // files[0]: the main file's path as the user named it
  std::vector<std::unique_ptr<VarDecl>> vars;
  std::vector<std::unique_ptr<FunctionDecl>> functions;
  std::vector<std::unique_ptr<RecordDef>> records;
  std::vector<std::unique_ptr<TypedefDecl>> typedefs;
  std::vector<std::unique_ptr<EnumConst>> enumConsts;
  std::vector<MacroConstant> macros;
  std::vector<Comment> comments;
  // Top-level declarations in file order (functions, globals), as pointers into the above.
  std::vector<VarDecl*> globals;
  std::vector<FunctionDecl*> functionOrder;
};

}  // namespace morvane::fpc
