// EditorFinder.
#include "app/gui/EditorFinder.h"

#include <QLineEdit>

#include "app/gui/FindReplaceDialog.h"
#include "app/gui/SyntaxMemo.h"

namespace morvane {

// The dialog is parented to the window, and each of its four requests goes to the matching slot.
// activeEditor_ is called again on every search, so each search acts on whichever editor is active
// at that moment.
EditorFinder::EditorFinder(QWidget* window, std::function<SyntaxMemo*()> activeEditor)
    : QObject(window), dialog_(new FindReplaceDialog(window)), activeEditor_(std::move(activeEditor)) {
  connect(dialog_, &FindReplaceDialog::findNextRequested, this, &EditorFinder::findNext);
  connect(dialog_, &FindReplaceDialog::findPreviousRequested, this, &EditorFinder::findPrevious);
  connect(dialog_, &FindReplaceDialog::replaceRequested, this, &EditorFinder::replace);
  connect(dialog_, &FindReplaceDialog::replaceAllRequested, this, &EditorFinder::replaceAll);
}

// A selection becomes the pattern only when it is non-empty and holds no \n or \r; otherwise the
// dialog keeps its previous pattern. The replace form is asked for only when a pattern is already
// present.
void EditorFinder::present(bool toReplace) {
  // A selection within one line is what the user most likely wants to find.
  const QString selected = activeEditor_()->selectedText();
  if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')) && !selected.contains(QLatin1Char('\r')))
    dialog_->setPattern(selected);
  dialog_->present(toReplace && !dialog_->options().pattern.isEmpty());
}

void EditorFinder::showFind() { present(false); }

void EditorFinder::showReplace() { present(true); }

void EditorFinder::findNext() { find(SearchDirection::Forward); }

void EditorFinder::findPrevious() { find(SearchDirection::Backward); }

// With no pattern yet, Find Next and Find Previous open the Find dialog instead of searching. The
// direction is passed on so that a wrap message names the right end.
void EditorFinder::find(SearchDirection direction) {
  if (dialog_->options().pattern.isEmpty()) {
    showFind();
    return;
  }
  report(findMatch(*activeEditor_(), dialog_->options(), direction), direction);
}

// Found emits an empty text, which clears the status bar. ReadOnly is only returned by the replace
// calls.
void EditorFinder::report(SearchResult result, SearchDirection direction) {
  const QString pattern = dialog_->options().pattern;
  switch (result) {
    case SearchResult::Found:
      emit message({});
      break;
    case SearchResult::FoundAfterWrap:
      emit message(direction == SearchDirection::Forward
                       ? QStringLiteral("Passed the end: went on from the top")
                       : QStringLiteral("Passed the start: went on from the end"));
      break;
    case SearchResult::NotFound:
      emit message(QStringLiteral("'%1' not found").arg(pattern));
      break;
    case SearchResult::InvalidPattern:
      emit message(QStringLiteral("'%1' is not a valid regular expression").arg(pattern));
      break;
    case SearchResult::ReadOnly:
      emit message(QStringLiteral("The editor cannot be changed now"));
      break;
  }
}

// This check runs before any edit, so a rejected replacement leaves the text untouched. For
// example, "é" (0xE9) passes, but "€" (U+20AC) fails.
bool EditorFinder::replacementFits() {
  if (isLatin1(dialog_->replacement())) return true;
  emit message(
      QStringLiteral("The replacement holds characters that the editor cannot hold (it holds Latin-1)"));
  return false;
}

void EditorFinder::replace() {
  if (dialog_->options().pattern.isEmpty()) {
    showReplace();
    return;
  }
  if (!replacementFits()) return;
  const ReplaceResult result = replaceMatch(*activeEditor_(), dialog_->options(), dialog_->replacement());
  // replaceMatch always searches onward from the replaced text, so a wrap is reported as past the
  // end.
  report(result.next, SearchDirection::Forward);
}

void EditorFinder::replaceAll() {
  if (dialog_->options().pattern.isEmpty()) {
    showReplace();
    return;
  }
  if (!replacementFits()) return;
  const ReplaceAllResult result =
      replaceAllMatches(*activeEditor_(), dialog_->options(), dialog_->replacement());
  // NotFound, InvalidPattern and ReadOnly are reported like a search. Found here means at least
  // one replacement was made.
  if (result.result != SearchResult::Found) {
    report(result.result, SearchDirection::Forward);
    return;
  }
  emit message(result.count == 1 ? QStringLiteral("Replaced 1 occurrence")
                                 : QStringLiteral("Replaced %1 occurrences").arg(result.count));
}

}  // namespace morvane
