// Find and replace in one editor, through Scintilla's target search. The pattern
// and the replacement cross as Latin-1, as the editor's bytes do. Regular
// expressions are ECMAScript's (std::regex) and match within one line; a
// replacement refers to their groups as \1 to \9.
#pragma once

#include <QString>

class QsciScintilla;

namespace morvane {

struct SearchOptions {
  QString pattern;
  bool matchCase = false;
  bool wholeWords = false;
  bool regularExpression = false;
};

enum class SearchDirection { Forward, Backward };

enum class SearchResult {
  Found,
  FoundAfterWrap,  // found only past the end (forward) or the start (backward) of the text
  NotFound,
  InvalidPattern,  // a regular expression that does not compile
  ReadOnly,        // a replacement in an editor that may not be changed
};

// Selects the first match after the selection (before it, backward), going on from
// the other end of the text when there is none. A match equal to the selection is
// passed over, so that repeating the search moves on.
SearchResult findMatch(QsciScintilla& editor, const SearchOptions& options, SearchDirection direction);

// Replaces the selection when it is a match and selects the next match; a selection
// that is no match is only moved to the next match, so that the first Replace shows
// what the second one replaces. `replaced` tells whether the text changed.
struct ReplaceResult {
  bool replaced = false;
  SearchResult next = SearchResult::NotFound;
};
ReplaceResult replaceMatch(QsciScintilla& editor, const SearchOptions& options, const QString& replacement);

// Replaces every match of the text as one undo step.
struct ReplaceAllResult {
  SearchResult result = SearchResult::NotFound;  // Found when anything was replaced
  long count = 0;
};
ReplaceAllResult replaceAllMatches(QsciScintilla& editor, const SearchOptions& options,
                                   const QString& replacement);

// Whether the text can be put into the editor: the editor holds Latin-1 only.
bool isLatin1(const QString& text);

}  // namespace morvane
