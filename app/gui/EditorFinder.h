// The Edit menu's Find and Replace commands: the Find and replace dialog, and each
// search on the editor that the window names as active when it runs (the one with
// the focus, or the one that had it last). What a search comes to (not found, gone
// on from the other end, replaced so many) is told through message().
#pragma once

#include <QObject>
#include <functional>

#include "app/gui/EditorSearch.h"

class QWidget;

namespace morvane {

class FindReplaceDialog;
class SyntaxMemo;

class EditorFinder : public QObject {
  Q_OBJECT

 public:
  EditorFinder(QWidget* window, std::function<SyntaxMemo*()> activeEditor);

  FindReplaceDialog* dialog() const { return dialog_; }

 public slots:
  void showFind();     // the dialog, with the editor's selection to find when it is one line
  void showReplace();  // the same, with the focus in the replace field
  void findNext();     // the dialog when there is nothing to find yet
  void findPrevious();
  void replace();
  void replaceAll();

 signals:
  // A line for the status bar; empty when the last search found what it looked for.
  void message(const QString& text);

 private:
  void present(bool toReplace);
  void find(SearchDirection direction);
  void report(SearchResult result, SearchDirection direction);
  bool replacementFits();

  FindReplaceDialog* dialog_;
  std::function<SyntaxMemo*()> activeEditor_;
};

}  // namespace morvane
