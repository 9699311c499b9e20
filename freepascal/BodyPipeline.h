// BodyPipeline: a file's routines lowered on a thread of their own while this thread
// reads the next routine's body from clang. Reading a body and lowering the one before
// cost about the same, so on two cores they overlap.
//
// This thread builds and frees every body (the tree's nodes come from per-thread
// pools, and clang's AST is only ever touched here); the lowering only reads them. It
// asks for its first body before the reading starts, so what it decides before the
// routines sees the tree as the top-level reading left it; then the reading stays a
// few bodies ahead (kAhead), and only those trees are alive.
#pragma once

#include <string>

#include "freepascal/Front.h"
#include "freepascal/Lowering.h"

namespace morvane::fpc {

// lowerUnit with the bodies read ahead by `reader`; the same result as reading each
// body just before it is lowered.
Unit lowerReadingAhead(TranslationUnit& unit, const Options& options, const std::string& unitName,
                       const Exports& exports, BodyReader& reader);

}  // namespace morvane::fpc
