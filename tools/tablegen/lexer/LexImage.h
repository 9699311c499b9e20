// The lexer table image: writing the automata of all lists as the file header and
// one block per list (header, final records, row index, rows of sorted transition
// ranges), and reading an image's counts back through the lexer's loader.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/tablegen/lexer/LexAutomaton.h"

namespace morvane::tablegen {

// The image of the lists in order; deterministic: equal automata give equal bytes.
std::vector<unsigned char> writeLexerImage(const std::vector<LexDfa>& lists);

struct LexImageListCounts {
  std::int32_t states = 0;
  std::int32_t blockSize = 0;
};

// The counts of every list; DefinitionError (line 0) with the loader's message when
// the image is malformed.
std::vector<LexImageListCounts> readLexerImageCounts(std::span<const unsigned char> image);

}  // namespace morvane::tablegen
