// TMainForm, the main window "Morvane": the C editor `Cmemo` above the Pascal editor
// `PascalMemo`, each under its caption strip and toolbar, the menus, and the status
// pane `Status`. It owns the About, progress, types and help windows and the one
// Translator of the program run; its slots gather input, call the core and apply
// the result.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/Translator.h"
#include "app/gui/EditorSettings.h"
#include "app/gui/FreePascalView.h"
#include "app/gui/Icons.h"
#include "app/gui/IncludesAndMacros.h"
#include "app/gui/LineLinks.h"
#include "app/gui/ProgressForm.h"
#include "app/gui/RecentFiles.h"

class QAction;
class QLabel;
class QMenu;
class QSettings;
class QSplitter;
class QTimer;
class QToolBar;

namespace morvane {

class ClassicLineTrace;
class CompileRun;
class DialogProvider;
class EditorFinder;
class FreePascalRun;
struct FreePascalOutcome;
class HelpWindow;
class OutputPane;
class SyntaxMemo;
class Taboutfrm;
class Ttypesform;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kWidth = 522;
  static constexpr int kHeight = 420;
  static constexpr int kSplitterHandle = 7;
  static constexpr int kUpperPanePercent = 45;
  static constexpr int kHintDelay = 500;       // milliseconds before a toolbar hint shows
  static constexpr int kOpenNoteTime = 10000;  // milliseconds the status bar tells what was opened
  static constexpr int kLivePause = 400;       // milliseconds after the last edit before a live run
  // The largest C text that is translated as it is typed. The classic translation of
  // a live run holds the GUI thread: bench/run.sh measured 0.05 to 0.08 s for 531 KiB
  // (20,000 lines), so 1 MiB holds it for about 0.1 to 0.16 s.
  static constexpr long kLiveLimit = 1024 * 1024;
  // A live run of a larger C text links the Pascal text's declarations but not their
  // statements, whose trace would make it slower than the goal of 1.3 × the command
  // line's time (Translate links them at any size).
  static constexpr long kLiveStatementLinksLimit = 256 * 1024;
  // Another limit for live runs; a negative one lifts it (benches).
  void setLiveLimit(long bytes) noexcept { liveLimit_ = bytes; }

  // What Translate writes into the Pascal editor: the classic Pascal text, or a Free
  // Pascal program through the Free Pascal target.
  enum class Output { PascalText, FreePascalProgram };

  // Without a dialog provider the window uses the Qt dialogs; without loaders the
  // translator reads the embedded tables.
  explicit TMainForm(DialogProvider* dialogs = nullptr, std::optional<TableLoaders> loaders = {},
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  // The running program's folder with a trailing separator.
  const QString& ProgramFolder() const noexcept { return programFolder_; }
  // Where the open dialogs start: the folder of the last file chosen in a file
  // dialog, and the program's folder until there is one.
  QString openFolder() const { return lastFolder_.isEmpty() ? programFolder_ : lastFolder_; }
  const QString& lastFolder() const noexcept { return lastFolder_; }

  // Restores what an earlier run saved in the store (nothing when it is empty, so a
  // first start looks as it always has), and saves into it: the editor options when
  // they are applied, the rest when the window closes. Without a store the window
  // reads and writes no settings.
  void rememberIn(QSettings* store);
  // Applies options-dialog settings to one of the editors and remembers them.
  void applyEditorOptions(SyntaxMemo* editor, const EditorSettings& settings);

  SyntaxMemo* Cmemo() const { return cmemo_; }
  SyntaxMemo* PascalMemo() const { return pascalMemo_; }
  QLabel* Status() const { return status_; }
  QSplitter* splitter() const { return splitter_; }
  QToolBar* cToolBar() const { return cToolBar_; }
  QToolBar* pascalToolBar() const { return pascalToolBar_; }
  QAction* Fullunit1() const { return fullunit1_; }
  QAction* Pieceofcpde1() const { return pieceofcpde1_; }
  QMenu* Csettings1() const { return csettings1_; }
  QAction* Typedefnames1() const { return typedefnames1_; }
  QAction* Preprocessor1() const { return preprocessor1_; }
  QAction* Standardtypes1() const { return standardtypes1_; }
  QAction* Includefoldersandmacros1() const { return includeFoldersAndMacros1_; }
  // The include folders and macro definitions of Options › C settings, which every
  // translation request carries; blank entries and malformed definitions are dropped.
  const IncludesAndMacros& includesAndMacros() const noexcept { return includesAndMacros_; }
  void setIncludesAndMacros(const IncludesAndMacros& lists) { includesAndMacros_ = cleanedLists(lists); }
  QAction* Outputpascaltext1() const { return outputPascalText1_; }
  QAction* Outputfreepascal1() const { return outputFreePascal1_; }
  QAction* Ccomments1() const { return cComments1_; }
  QAction* Translateastype1() const { return translateAsType1_; }
  QAction* Compileandrun1() const { return compileAndRun1_; }
  QToolBar* runToolBar() const { return runToolBar_; }
  OutputPane* outputPane() const { return outputPane_; }
  CompileRun* compileRun() const { return compileRun_; }
  FreePascalRun* freePascalRun() const { return freePascalRun_; }
  Output output() const;
  // The links between the editors' lines of the latest translation (none after an
  // edit of either text).
  const LineLinks& lineLinks() const noexcept { return links_; }
  // Gives the lines of the other editor that are linked to this editor's caret line
  // their soft background (the window calls it whenever a caret moves).
  void followCaret(SyntaxMemo* editor);
  Taboutfrm* aboutfrm() const { return aboutfrm_; }
  Tprogressfrm* progressfrm() const { return progressfrm_; }
  Ttypesform* typesform() const { return typesform_; }
  HelpWindow* helpWindow() const { return help_; }
  WindowProgress& progress() { return progress_; }
  const Translator& translator() const noexcept { return translator_; }
  bool translating() const noexcept { return translating_; }

  // The request that Translate sends for the editor's text and the options as they are now.
  TranslationRequest translationRequest();

  // Opens a file into an editor (a file dropped on it, or the command line's file);
  // a file that cannot be read is reported and the editor keeps its text.
  void openInto(SyntaxMemo* editor, const QString& file);

  // The editor that the Edit menu acts on: the one with the focus, else the one that
  // had it last (the C editor before either had it).
  SyntaxMemo* activeEditor() const { return activeEditor_; }
  EditorFinder* finder() const { return finder_; }
  QMenu* recentFilesMenu() const { return recentFilesMenu_; }
  const RecentFiles& recentFiles() const noexcept { return recentFiles_; }

 public slots:
  void Cfile1Click();
  void Pascalfile1Click();
  void C1Click();
  void Pascalfile2Click();
  void Exit1Click();
  void TranslateProc();
  void Indent1Click();
  void ConvertUNIXtoDOS1Click();
  void Fullunit1Click();
  void Userdefinedtypes1Click();
  void Includefoldersandmacros1Click();
  void Ceditoroptions1Click();
  void PascalEditorOptions1Click();
  void Help2Click();
  void About1Click();
  void RzToolbarButton15Click();
  // Opens a file of File > Recent files in the C editor; one that no longer exists
  // leaves the list, with a message.
  void openRecentFile(const QString& file);
  void Outputpascaltext1Click();
  void CompileAndRun1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void placeSplitter();
  void createMenus();
  QWidget* createPane(const QString& caption, QToolBar*& toolBar, SyntaxMemo* editor,
                      QToolBar* besideToolBar = nullptr);
  void createCToolBar();
  void createPascalToolBar();
  QAction* addTool(QToolBar* toolBar, const QString& hint, ToolIcon icon);
  void saveFrom(SyntaxMemo* editor, const QString& file);
  void editorOptions(SyntaxMemo* editor, const QString& title);
  void setRunning(bool running);
  // A live run (translate as you type) marks an error's line without moving the
  // caret or taking the focus, and shows no dialog.
  void showResult(const TranslationResult& result, bool live = false);
  void rememberFolderOf(const QString& file);
  void restoreSettings();
  void saveSettings() const;
  void takeModeFromItems();
  void createEditMenu();
  void createRecentFilesMenu();
  void fillRecentFilesMenu();
  void rememberRecentFile(const QString& file);
  void forgetRecentFile(const QString& file);
  void createOutputItems(QMenu* options);
  // The remembered items of the output: Free Pascal program, C comments, live runs.
  std::vector<QAction*> outputItems() const { return {outputFreePascal1_, cComments1_, translateAsType1_}; }
  void wireLinksAndLiveRuns();
  void createOutputPane();
  void showOutputPane();
  void startFreePascal(bool live);
  void freePascalFinished(const FreePascalOutcome& outcome);
  void markError(std::int32_t line, std::int32_t column, const QString& reason, bool live);
  void scheduleLiveRun();
  void liveRun();
  void useLinks(LineLinks links);
  void forgetLinks();
  void showPascalText(const std::string& text, bool keepView);
  QString programName() const;

  DialogProvider* dialogs_;
  QString programFolder_;
  Translator translator_;
  SyntaxMemo* cmemo_ = nullptr;
  SyntaxMemo* pascalMemo_ = nullptr;
  QLabel* status_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QToolBar* cToolBar_ = nullptr;
  QToolBar* pascalToolBar_ = nullptr;
  QAction* fullunit1_ = nullptr;
  QAction* pieceofcpde1_ = nullptr;
  QMenu* csettings1_ = nullptr;
  QAction* typedefnames1_ = nullptr;
  QAction* preprocessor1_ = nullptr;
  QAction* standardtypes1_ = nullptr;
  QAction* includeFoldersAndMacros1_ = nullptr;
  QAction* outputPascalText1_ = nullptr;
  QAction* outputFreePascal1_ = nullptr;
  QAction* cComments1_ = nullptr;
  QAction* translateAsType1_ = nullptr;
  QAction* compileAndRun1_ = nullptr;
  QLabel* pascalCaption_ = nullptr;
  QToolBar* runToolBar_ = nullptr;
  OutputPane* outputPane_ = nullptr;
  CompileRun* compileRun_ = nullptr;
  FreePascalRun* freePascalRun_ = nullptr;
  QTimer* liveTimer_ = nullptr;
  std::unique_ptr<ClassicLineTrace> classicTrace_;
  LineLinks links_;
  FreePascalView freePascalView_;  // the latest Free Pascal translation shown
  long liveLimit_ = kLiveLimit;
  bool liveRunning_ = false;        // the Free Pascal run under way is a live one
  std::optional<bool> pendingRun_;  // a run asked for during a Free Pascal run (true: a live one)
  bool showingResult_ = false;      // the window itself is changing the editors' texts
  QString cFileFolder_;             // the folder of the file last opened in the C editor: cpp looks there
  QString cFilePath_;               // that file: the name the Free Pascal output's messages give the C text
  IncludesAndMacros includesAndMacros_;
  // Translate, and whatever changes the C text or the Pascal text that a run
  // overwrites.
  std::vector<QAction*> blockedWhileRunning_;
  Taboutfrm* aboutfrm_ = nullptr;
  Tprogressfrm* progressfrm_ = nullptr;
  Ttypesform* typesform_ = nullptr;
  HelpWindow* help_ = nullptr;
  WindowProgress progress_;
  QSettings* store_ = nullptr;
  QString lastFolder_;
  double upperPaneShare_ = kUpperPanePercent / 100.0;  // of the height below the handle
  bool fragmentMode_ = false;
  bool translating_ = false;
  bool closeRequested_ = false;  // Exit during a run: the window closes when it ends
  bool placed_ = false;          // the splitter has been placed for the shown window
  SyntaxMemo* activeEditor_ = nullptr;
  EditorFinder* finder_ = nullptr;
  QMenu* recentFilesMenu_ = nullptr;
  RecentFiles recentFiles_;
};

}  // namespace morvane
