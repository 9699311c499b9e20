// Hand-assembled parse table images for the parser tests: productions, state records
// and embedded lookahead lists (expression list blocks of
// tests/engine/ExpressionListImages.h), laid out as the generator lays them out.
#pragma once

#include <cstdint>
#include <vector>

#include "parser/ParseTable.h"
#include "tests/engine/ExpressionListImages.h"

namespace morvane::testimage {

// Parse tables.
inline ParseEntry shiftOn(std::int32_t token, std::uint32_t state) { return {ActionShift | state, token}; }
// The kind bits sit above the target; gotoOn below writes the target alone, and errorOn writes a
// zero word.
inline ParseEntry reduceOn(std::int32_t token, std::uint32_t production) {
  return {ActionReduce | production, token};
}
inline ParseEntry acceptOn(std::int32_t token) { return {ActionAccept, token}; }
inline ParseEntry conflictOn(std::int32_t token, std::uint32_t list) {
  return {ActionConflict | list, token};
}
inline ParseEntry errorOn(std::int32_t token) { return {0, token}; }
inline ParseEntry gotoOn(std::int32_t nonterminal, std::uint32_t state) { return {state, nonterminal}; }

// Serialised as flags, goto count and action count, then the actions and gotos, then the error
// entry when flagged, as a target word and a zero word.
struct ParseState {
  std::uint32_t flags = 0;
  std::vector<ParseEntry> actions;
  std::vector<ParseEntry> gotos;
  std::uint32_t errorTarget = 0;  // written when flags has StateHasErrorEntry
};

struct ParseImage {
  std::vector<ParseProduction> productions;
  std::vector<ParseState> states;
  std::vector<LexList> lists;
};

// Records follow the header, one offset word per state and two words per production; three states
// and two productions put them 28 bytes after the header.
inline std::size_t stateRecordsAt(const ParseImage& table) {
  return kParseHeaderSize + 4 * table.states.size() + 8 * table.productions.size();
}

inline Bytes parseImage(const ParseImage& table) {
  const std::size_t states = table.states.size();
  const std::size_t productions = table.productions.size();
  Bytes image;
  appendWord(image, kParseTableMagic);
  // The low 16 bits count productions and the bits above count lookahead lists: 2 productions and
  // 1 list give 0x00010002.
  appendWord(image, static_cast<std::uint32_t>(productions | table.lists.size() << 16));
  appendWord(image, static_cast<std::uint32_t>(states));
  appendWord(image, static_cast<std::uint32_t>(stateRecordsAt(table)));
  appendWord(image, static_cast<std::uint32_t>(kParseHeaderSize + 4 * states));
  // Offsets are summed ahead of the records: 12 bytes of leading words, 8 per entry and 8 for a
  // flagged error entry.
  std::size_t recordAt = stateRecordsAt(table);
  for (const ParseState& state : table.states) {
    appendWord(image, static_cast<std::uint32_t>(recordAt));
    const bool extra = state.flags & StateHasErrorEntry;
    recordAt += 12 + 8 * (state.actions.size() + state.gotos.size() + (extra ? 1 : 0));
  }
  for (const ParseProduction& p : table.productions) {
    appendWord(image, static_cast<std::uint32_t>(p.rhsLength));
    appendWord(image, static_cast<std::uint32_t>(p.lhs));
  }
  for (const ParseState& state : table.states) {
    appendWord(image, state.flags);
    appendWord(image, static_cast<std::uint32_t>(state.gotos.size()));
    appendWord(image, static_cast<std::uint32_t>(state.actions.size()));
    for (const ParseEntry& e : state.actions) {
      appendWord(image, e.word);
      appendWord(image, static_cast<std::uint32_t>(e.symbol));
    }
    for (const ParseEntry& e : state.gotos) {
      appendWord(image, e.word);
      appendWord(image, static_cast<std::uint32_t>(e.symbol));
    }
    if (state.flags & StateHasErrorEntry) {
      appendWord(image, state.errorTarget);
      appendWord(image, 0);
    }
  }
  // The lists follow the last record with no offset pointing at them; word 1 says how many there
  // are.
  for (const LexList& list : table.lists) {
    const Bytes block = lexBlock(list);
    image.insert(image.end(), block.begin(), block.end());
  }
  return image;
}

}  // namespace morvane::testimage
