// The lexer table image: a file header followed by the expression list blocks
// (engine/ExpressionListFormat.h), one after another with no gaps. Every field is a
// 32-bit little-endian word (support/LittleEndian.h); "signed" fields are two's
// complement. The loader (LexTable.cpp) and the generator (tools/tablegen) both take
// the layout from here.
#pragma once

#include <cstdint>

#include "engine/ExpressionListFormat.h"

namespace morvane {

// File header.
inline constexpr std::int32_t kLexFileListCount =
    0;                                            // number of blocks that follow (signed; 0 or less: none)
inline constexpr std::int32_t kLexFileMagic = 4;  // kLexTableMagic
inline constexpr std::int32_t kLexFileHeaderSize = 36;  // words 8..35: reserved, 0

}  // namespace morvane
