// The parse table image, field by field. Every field is a 32-bit little-endian word
// (support/LittleEndian.h); offsets count from the first byte of the image. After
// the header: the state offsets, the production table, the state records, then the
// embedded expression lists (engine/ExpressionListFormat.h) that resolve conflicts
// by reading ahead. The loader (ParseTable.cpp) and the generator (tools/tablegen)
// both take the layout from here.
#pragma once

#include <cstdint>

namespace morvane {

inline constexpr std::uint32_t kParseTableMagic = 0x53535943;  // bytes 43 59 53 53

// Header.
inline constexpr std::int32_t kParseMagic = 0;       // kParseTableMagic
inline constexpr std::int32_t kParseCounts = 4;      // low 16 bits: productions; high 16 bits: embedded lists
inline constexpr std::int32_t kParseStateCount = 8;  // states; state 0 is the start state
inline constexpr std::int32_t kParseRecordsOffset =
    12;  // first state record: 20 + 4 x states + 8 x productions
inline constexpr std::int32_t kParseProductionsOffset = 16;  // production table: 20 + 4 x states
inline constexpr std::int32_t kParseHeaderSize = 20;         // the state offsets follow, one word per state
inline constexpr std::int32_t kParseMaxFixedPart = 65535;    // header, state offsets and productions together

// Production table entry, production n at index n.
inline constexpr std::int32_t kParseProductionRhsLength = 0;  // right-hand-side symbols
inline constexpr std::int32_t kParseProductionLhs = 4;        // left-hand-side symbol (0 for production 0)
inline constexpr std::int32_t kParseProductionSize = 8;

// State record: a header, the action entries, the goto entries, then one error
// entry when the flags have StateHasErrorEntry.
inline constexpr std::int32_t kParseRecordFlags = 0;        // State flag bits below
inline constexpr std::int32_t kParseRecordGotoCount = 4;    // goto entries
inline constexpr std::int32_t kParseRecordActionCount = 8;  // action entries
inline constexpr std::int32_t kParseRecordHeaderSize = 12;

// Entry (action, goto or error entry).
inline constexpr std::int32_t kParseEntryWord =
    0;  // action bits and target; for a goto or error entry the state
inline constexpr std::int32_t kParseEntrySymbol = 4;  // the terminal or nonterminal (signed)
inline constexpr std::int32_t kParseEntrySize = 8;

// Action word bits.
inline constexpr std::uint32_t ActionTargetMask = 0xFFFF;  // state, production or lookahead list
inline constexpr std::uint32_t ActionConflict =
    0x08000000;  // resolve with the embedded list named by the target
inline constexpr std::uint32_t ActionAccept = 0x10000000;
inline constexpr std::uint32_t ActionReduce = 0x20000000;  // by the production named by the target
inline constexpr std::uint32_t ActionShift = 0x40000000;   // to the state named by the target
inline constexpr std::uint32_t ActionSync = 0x80000000;    // a synchronising token for error recovery

// State flags.
inline constexpr std::uint32_t StateHasSync = 0x1;  // some actions carry ActionSync
inline constexpr std::uint32_t StateHasErrorEntry =
    0x2;                                            // the record ends with the state after the error token
inline constexpr std::uint32_t StateAllSync = 0x4;  // every action symbol synchronises

// Symbols: terminals from 0 up, -1 end of input, -2 the error token; nonterminals
// from 16384 up; the start production's left side is 0.
inline constexpr std::int32_t kEofToken = -1;
inline constexpr std::int32_t kErrorToken = -2;
inline constexpr std::int32_t kFirstNonterminal = 16384;

}  // namespace morvane
