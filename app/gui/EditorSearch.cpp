// Find and replace over Scintilla's target: SCI_SEARCHINTARGET finds a match in a
// range (backward when the range runs from high to low), SCI_REPLACETARGET(RE)
// replaces it. The selection shows the match the user sees.
#include "app/gui/EditorSearch.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <algorithm>
#include <optional>

namespace morvane {

namespace {

struct Range {
  long start = 0;
  long end = 0;
  friend bool operator==(const Range&, const Range&) = default;
};

class TargetSearch {
 public:
  TargetSearch(QsciScintilla& editor, const SearchOptions& options)
      : editor_(editor), options_(options), pattern_(options.pattern.toLatin1()) {
    if (options.matchCase) flags_ |= QsciScintillaBase::SCFIND_MATCHCASE;
    if (options.regularExpression)
      flags_ |= QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_CXX11REGEX;
    else if (options.wholeWords)
      flags_ |= QsciScintillaBase::SCFIND_WHOLEWORD;
  }

  long length() const { return editor_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH); }
  bool invalid() const noexcept { return invalid_; }

  // The first match in [from, to] when from <= to, else the last one in [to, from].
  // A pattern the editor's text cannot hold (empty, or beyond Latin-1) matches nowhere.
  std::optional<Range> next(long from, long to) {
    if (pattern_.isEmpty() || !isLatin1(options_.pattern)) return std::nullopt;
    const bool forward = from <= to;
    while (!invalid_) {
      const std::optional<Range> found = once(from, to);
      if (!found || isWholeEnough(*found)) return found;
      // The match is part of a longer word: look again just past its start (its end,
      // backward), so each round moves on.
      from = forward ? found->start + 1 : found->end - 1;
      if (forward ? from > to : from < to) break;
    }
    return std::nullopt;
  }

  // Replaces the match that next() returned last, its target; the end of the new text.
  long replaceTarget(const QByteArray& replacement) {
    const unsigned message = options_.regularExpression ? QsciScintillaBase::SCI_REPLACETARGETRE
                                                        : QsciScintillaBase::SCI_REPLACETARGET;
    editor_.SendScintilla(message, static_cast<unsigned long>(replacement.size()),
                          replacement.isEmpty() ? "" : replacement.constData());
    return editor_.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
  }

 private:
  std::optional<Range> once(long from, long to) {
    editor_.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags_));
    editor_.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    editor_.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(to));
    editor_.SendScintilla(QsciScintillaBase::SCI_SETSTATUS,
                          static_cast<unsigned long>(QsciScintillaBase::SC_STATUS_OK));
    const long start =
        editor_.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                              static_cast<unsigned long>(pattern_.size()), pattern_.constData());
    if (start < 0) {
      invalid_ =
          editor_.SendScintilla(QsciScintillaBase::SCI_GETSTATUS) == QsciScintillaBase::SC_STATUS_WARNREGEX;
      return std::nullopt;
    }
    return Range{start, editor_.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND)};
  }

  // Scintilla keeps to whole words in plain searches only.
  bool isWholeEnough(const Range& match) const {
    if (!options_.regularExpression || !options_.wholeWords) return true;
    return editor_.SendScintilla(QsciScintillaBase::SCI_ISRANGEWORD, static_cast<unsigned long>(match.start),
                                 match.end) != 0;
  }

  QsciScintilla& editor_;
  const SearchOptions& options_;
  QByteArray pattern_;
  int flags_ = 0;
  bool invalid_ = false;
};

Range selection(const QsciScintilla& editor) {
  return {editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
          editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
}

void select(QsciScintilla& editor, const Range& range) {
  editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(range.start), range.end);
}

}  // namespace

bool isLatin1(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

SearchResult findMatch(QsciScintilla& editor, const SearchOptions& options, SearchDirection direction) {
  TargetSearch search(editor, options);
  const Range selected = selection(editor);
  const bool forward = direction == SearchDirection::Forward;
  const long length = search.length();
  const long from = forward ? selected.end : selected.start;
  const long to = forward ? length : 0;
  std::optional<Range> match = search.next(from, to);
  // Only an empty match can equal the selection here (at the caret): step over it.
  if (match == selected) match = from != to ? search.next(forward ? from + 1 : from - 1, to) : std::nullopt;
  if (match) {
    select(editor, *match);
    return SearchResult::Found;
  }
  if (!search.invalid()) match = forward ? search.next(0, length) : search.next(length, 0);
  if (search.invalid()) return SearchResult::InvalidPattern;
  if (!match) return SearchResult::NotFound;
  select(editor, *match);
  return SearchResult::FoundAfterWrap;
}

ReplaceResult replaceMatch(QsciScintilla& editor, const SearchOptions& options, const QString& replacement) {
  if (editor.isReadOnly()) return {false, SearchResult::ReadOnly};
  TargetSearch search(editor, options);
  const Range selected = selection(editor);
  bool replaced = false;
  if (search.next(selected.start, selected.end) == selected) {
    const long end = search.replaceTarget(replacement.toLatin1());
    select(editor, {selected.start, end});
    replaced = true;
  } else if (search.invalid()) {
    return {false, SearchResult::InvalidPattern};
  }
  return {replaced, findMatch(editor, options, SearchDirection::Forward)};
}

ReplaceAllResult replaceAllMatches(QsciScintilla& editor, const SearchOptions& options,
                                   const QString& replacement) {
  if (editor.isReadOnly()) return {SearchResult::ReadOnly, 0};
  TargetSearch search(editor, options);
  const QByteArray bytes = replacement.toLatin1();
  long count = 0;
  long from = 0;
  // Every round moves past at least one byte of the original text (an empty match
  // skips one), which bounds the rounds whatever the pattern matches.
  long roundsLeft = search.length() + 2;
  editor.beginUndoAction();
  while (roundsLeft-- > 0) {
    const long end = search.length();
    if (from > end) break;
    const std::optional<Range> match = search.next(from, end);
    if (!match) break;
    from = search.replaceTarget(bytes) + (match->start == match->end ? 1 : 0);
    ++count;
  }
  editor.endUndoAction();
  if (search.invalid()) return {SearchResult::InvalidPattern, 0};
  return {count > 0 ? SearchResult::Found : SearchResult::NotFound, count};
}

}  // namespace morvane
