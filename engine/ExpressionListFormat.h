// The expression list block, field by field: one automaton (DFA) with a final record
// and a row per state. Every field is a 32-bit little-endian word
// (support/LittleEndian.h); "signed" fields are two's complement. A lexer table is a
// file header followed by such blocks (lexer/LexTableFormat.h); a parse table embeds
// them after its state records, where their automata run over token numbers. The
// loader (ExpressionList.cpp) and the generator (tools/tablegen) both take the
// layout from here.
#pragma once

#include <cstdint>

namespace morvane {

// The magic word of a block, and of a lexer table file.
inline constexpr std::uint32_t kLexTableMagic = 0x53534C58;  // bytes 58 4C 53 53

// Expression list block header; offsets inside a block count from its first byte.
inline constexpr std::int32_t kLexBlockMagic = 0;        // kLexTableMagic
inline constexpr std::int32_t kLexBlockSize = 4;         // the whole block in bytes, header included
inline constexpr std::int32_t kLexBlockStateCount = 40;  // automaton states; state 0 is the start state
inline constexpr std::int32_t kLexBlockRowsEnd = 44;     // just past the last row (the block size); not read
inline constexpr std::int32_t kLexBlockRowIndex = 48;    // offset of the row index: one row offset per state
inline constexpr std::int32_t kLexBlockFinalRecords = 52;  // offset of the final records: one per state
inline constexpr std::int32_t kLexListHeaderSize = 88;     // words 8..39 and 56..87: reserved, 0

// Final record of a state.
inline constexpr std::int32_t kLexFinalToken =
    0;  // token delivered (signed); in parse tables a state or production
inline constexpr std::int32_t kLexFinalListIndex = 4;    // expression list to push or switch to (signed)
inline constexpr std::int32_t kLexFinalFlags = 8;        // FinalFlag bits below
inline constexpr std::int32_t kLexFinalRecordSize = 28;  // words 12..27: reserved, 0

// Row of a state: a transition count (signed), then the transitions. Ordinary
// characters come first, sorted by low and not overlapping; a transition with
// low = high = -1 may end the row: it is taken on the start-of-input marker.
inline constexpr std::int32_t kLexRowCount = 0;        // n
inline constexpr std::int32_t kLexRowTransitions = 4;  // n transitions follow
inline constexpr std::int32_t kLexTransitionLow = 0;   // lowest character taken (signed)
inline constexpr std::int32_t kLexTransitionHigh = 4;  // highest character taken (signed)
inline constexpr std::int32_t kLexTransitionNext = 8;  // the next state (signed)
inline constexpr std::int32_t kLexTransitionSize = 12;

// Final record flags.
inline constexpr std::uint32_t FinalFlagMark = 0x01;  // entering: remember the trailing-context mark
inline constexpr std::uint32_t FinalFlagStartOfLine =
    0x02;  // accepting: drop the lexeme's first character, a line break
inline constexpr std::uint32_t FinalFlagPop = 0x08;     // after the match: pop the list stack
inline constexpr std::uint32_t FinalFlagAccept = 0x10;  // text ending here is a complete token
inline constexpr std::uint32_t FinalFlagPush = 0x20;    // after the match: push listIndex (with Pop: switch)
inline constexpr std::uint32_t FinalFlagIgnore = 0x40;  // the match is skipped: no lexeme
inline constexpr std::uint32_t FinalFlagTrailing = 0x80;  // the token ends at the trailing-context mark
inline constexpr std::uint32_t FinalFlagReduce =
    0x100;  // parse tables only: token is a production, not a state

}  // namespace morvane
