// TMainForm's memory between runs: the window's size and place, the share of the
// upper pane, the last folder of a file dialog, the C settings (with the include
// folders and macros), the output choice with its two options and the options of
// both editors, in the QSettings store given to rememberIn. A store without a value
// leaves the window as a first start shows it.
#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QSplitter>

#include "app/gui/EditorSettingsStore.h"
#include "app/gui/MainForm.h"
#include "app/gui/SyntaxMemo.h"

namespace morvane {

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kUpperPaneKey = QStringLiteral("window/upperPaneShare");
const QString kLastFolderKey = QStringLiteral("files/lastFolder");
const QString kCSettingsGroup = QStringLiteral("cSettings");
// In the C settings' group beside the check items, whose keys are object names.
const QString kIncludeFoldersKey = QStringLiteral("includeFolders");
const QString kDefinitionsKey = QStringLiteral("definitions");
const QString kOutputGroup = QStringLiteral("output");

QString editorGroup(const SyntaxMemo* editor) {
  return editor->language() == SyntaxMemo::Language::C ? QStringLiteral("cEditor")
                                                       : QStringLiteral("pascalEditor");
}

// The C settings are the checkable items of the C settings menu, stored under their
// object names: an item added to the menu is remembered without more code here.
std::vector<QAction*> cSettingItems(const QMenu* menu) {
  std::vector<QAction*> items;
  for (QAction* action : menu->actions()) {
    if (action->isCheckable() && !action->objectName().isEmpty()) items.push_back(action);
  }
  return items;
}

}  // namespace

void TMainForm::rememberIn(QSettings* store) {
  store_ = store;
  if (store_ != nullptr) restoreSettings();
}

void TMainForm::applyEditorOptions(SyntaxMemo* editor, const EditorSettings& settings) {
  editor->applySettings(settings);
  if (store_ == nullptr) return;
  // Only options the user has applied are stored: an editor never set keeps
  // following the program's defaults.
  store_->beginGroup(editorGroup(editor));
  saveEditorSettings(*store_, settings);
  store_->endGroup();
}

void TMainForm::restoreSettings() {
  QSettings& store = *store_;
  if (const QByteArray geometry = store.value(kGeometryKey).toByteArray(); !geometry.isEmpty())
    restoreGeometry(geometry);
  bool shareRead = false;
  const double share = store.value(kUpperPaneKey).toDouble(&shareRead);
  if (shareRead && share > 0.0 && share < 1.0) upperPaneShare_ = share;
  lastFolder_ = store.value(kLastFolderKey, lastFolder_).toString();
  recentFiles_.load(store);
  fillRecentFilesMenu();

  store.beginGroup(kCSettingsGroup);
  for (QAction* item : cSettingItems(csettings1_)) {
    if (store.contains(item->objectName())) item->setChecked(store.value(item->objectName()).toBool());
  }
  setIncludesAndMacros(
      {store.value(kIncludeFoldersKey).toStringList(), store.value(kDefinitionsKey).toStringList()});
  store.endGroup();
  takeModeFromItems();
  store.beginGroup(kOutputGroup);
  for (QAction* item : outputItems()) {
    if (store.contains(item->objectName())) item->setChecked(store.value(item->objectName()).toBool());
  }
  store.endGroup();
  if (!outputFreePascal1_->isChecked()) outputPascalText1_->setChecked(true);
  Outputpascaltext1Click();

  for (SyntaxMemo* editor : {cmemo_, pascalMemo_}) {
    store.beginGroup(editorGroup(editor));
    if (!store.childKeys().isEmpty() || !store.childGroups().isEmpty())
      editor->applySettings(loadEditorSettings(store, editor->settings()));
    store.endGroup();
  }
}

void TMainForm::takeModeFromItems() {
  // Full unit and Piece of code are one choice kept in two items: a store that
  // checks both or neither falls back to Full unit.
  fragmentMode_ = pieceofcpde1_->isChecked() && !fullunit1_->isChecked();
  fullunit1_->setChecked(!fragmentMode_);
  pieceofcpde1_->setChecked(fragmentMode_);
}

void TMainForm::saveSettings() const {
  if (store_ == nullptr) return;
  QSettings& store = *store_;
  store.setValue(kGeometryKey, saveGeometry());
  const QList<int> sizes = splitter_->sizes();
  // The upper pane's share of the two editors' panes (the Output pane aside).
  if (placed_ && sizes.size() >= 2 && sizes[0] + sizes[1] > 0)
    store.setValue(kUpperPaneKey, static_cast<double>(sizes[0]) / (sizes[0] + sizes[1]));
  if (!lastFolder_.isEmpty()) store.setValue(kLastFolderKey, lastFolder_);
  store.beginGroup(kCSettingsGroup);
  for (const QAction* item : cSettingItems(csettings1_))
    store.setValue(item->objectName(), item->isChecked());
  store.setValue(kIncludeFoldersKey, includesAndMacros_.includeFolders);
  store.setValue(kDefinitionsKey, includesAndMacros_.definitions);
  store.endGroup();
  store.beginGroup(kOutputGroup);
  for (const QAction* item : outputItems()) store.setValue(item->objectName(), item->isChecked());
  store.endGroup();
  store.sync();
}

}  // namespace morvane
