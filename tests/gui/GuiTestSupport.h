// What the window tests share: a dialog provider that answers from a script and
// records what it was asked, file helpers and a main window fixture.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/DialogProvider.h"
#include "app/gui/MainForm.h"
#include "app/gui/SyntaxMemo.h"

namespace morvane::test {

class ScriptedDialogs : public DialogProvider {
 public:
  std::deque<QString> answers;  // one per file or folder dialog; an empty one cancels
  std::vector<QString> errors;
  QString lastFolder;
  QStringList lastFilters;
  int fileDialogs = 0;

  QString chooseOpenFile(QWidget*, const QString& folder, const QStringList& filters) override {
    return answer(folder, filters);
  }
  QString chooseSaveFile(QWidget*, const QString& folder, const QStringList& filters) override {
    return answer(folder, filters);
  }
  QString chooseFolder(QWidget*, const QString& folder) override { return answer(folder, {}); }
  void showError(QWidget*, const QString& text) override { errors.push_back(text); }

 private:
  // Every call is counted and records its folder and filters, even when the queue is empty; then
  // it returns an empty string, as a cancel does. With answers {"/a"}, the first call gives "/a"
  // and the second an empty string.
  QString answer(const QString& folder, const QStringList& filters) {
    ++fileDialogs;
    lastFolder = folder;
    lastFilters = filters;
    if (answers.empty()) return {};
    QString next = answers.front();
    answers.pop_front();
    return next;
  }
};

// Reads the whole file in binary mode, so "\r\n" line ends stay as they are; a file that cannot be
// opened gives an empty string.
inline std::string readBytes(const QString& file) {
  std::ifstream in(file.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file; binary mode keeps line ends byte for byte.
inline void writeBytes(const QString& file, const std::string& bytes) {
  std::ofstream(file.toStdString(), std::ios::binary) << bytes;
}

// The hints of a toolbar in order, "-" for a separator.
inline QStringList toolHints(const QToolBar* toolBar) {
  QStringList hints;
  for (const QAction* action : toolBar->actions())
    hints << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
  return hints;
}

// Gives the first non-separator action whose hint matches. Otherwise it records a non-fatal
// failure and returns null, so the caller must check before use.
inline QAction* tool(const QToolBar* toolBar, const QString& hint) {
  for (QAction* action : toolBar->actions()) {
    if (!action->isSeparator() && action->toolTip() == hint) return action;
  }
  ADD_FAILURE() << "no tool " << hint.toStdString();
  return nullptr;
}

// Each test gets a fresh temporary folder and a window tied to the scripted dialogs. Members are
// destroyed in reverse order, so the window goes before the dialogs it points to.
class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here ends SetUp before any window is made.
    ASSERT_TRUE(folder.isValid());
    window = std::make_unique<TMainForm>(&dialogs);
  }

  QString path(const QString& name) const { return folder.filePath(name); }
  QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<TMainForm> window;
};

}  // namespace morvane::test
