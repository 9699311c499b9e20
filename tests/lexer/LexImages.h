// Hand-assembled lexer table images for the lexer tests: the file header, then the
// expression list blocks of tests/engine/ExpressionListImages.h.
#pragma once

#include <vector>

#include "lexer/LexTableFormat.h"
#include "tests/engine/ExpressionListImages.h"

namespace morvane::testimage {

// A lexer table image: the 36-byte file header, then the blocks.
inline Bytes lexImage(const std::vector<LexList>& lists) {
  Bytes image(kLexFileHeaderSize, 0);
  putWord(image, 0, static_cast<std::uint32_t>(lists.size()));
  putWord(image, 4, kLexTableMagic);
  for (const LexList& list : lists) {
    const Bytes block = lexBlock(list);
    image.insert(image.end(), block.begin(), block.end());
  }
  return image;
}

}  // namespace morvane::testimage
