// The front end: clang reads one C file (preprocessing it with the system's headers)
// and its AST is copied into our typed tree. No clang header here.
#pragma once

#include <memory>
#include <vector>

#include "freepascal/FreePascal.h"
#include "freepascal/Tree.h"

namespace morvane::fpc {

// Reads a routine's body into the tree when it is lowered; clang's AST stays alive
// until the reader goes. A refusal inside a body comes from readBody. The routines
// that the body declares and the file did not are handed out in `declared`, for the
// unit's list of routines: the lowering reads that list while the next body is read.
class BodyReader {
 public:
  virtual ~BodyReader() = default;
  virtual void readBody(FunctionDecl& function, std::vector<std::unique_ptr<FunctionDecl>>& declared) = 0;
};

struct FrontResult {
  std::unique_ptr<TranslationUnit> unit;  // null when clang failed or a construct was refused
  std::vector<Diagnostic> errors;
  std::unique_ptr<BodyReader> bodies;  // with unit
};

FrontResult readC(const SourceFile& file, const Options& options);

}  // namespace morvane::fpc
