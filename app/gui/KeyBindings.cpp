// The table of the main window's keys.
#include "app/gui/KeyBindings.h"

#include <QAction>
#include <QWidget>
#include <array>

namespace morvane {

namespace {

// Translate takes F5 (the desktop's Refresh): Ctrl+T transposes lines in the
// editors. Comment line takes Ctrl+E, since the editors move by word parts on
// Ctrl+/.
constexpr std::array kBindings = {
    KeyBinding{"Cfile1", QKeySequence::Open, "Ctrl+O"},
    KeyBinding{"Pascalfile1", QKeySequence::UnknownKey, "Ctrl+Shift+O"},
    KeyBinding{"C1", QKeySequence::Save, "Ctrl+S"},
    KeyBinding{"Pascalfile2", QKeySequence::SaveAs, "Ctrl+Shift+S"},
    KeyBinding{"Exit1", QKeySequence::Quit, "Ctrl+Q"},
    KeyBinding{"Undo1", QKeySequence::Undo, "Ctrl+Z"},
    KeyBinding{"Redo1", QKeySequence::Redo, "Ctrl+Y"},
    KeyBinding{"Cut1", QKeySequence::Cut, "Ctrl+X"},
    KeyBinding{"Copy1", QKeySequence::Copy, "Ctrl+C"},
    KeyBinding{"Paste1", QKeySequence::Paste, "Ctrl+V"},
    KeyBinding{"Selectall1", QKeySequence::SelectAll, "Ctrl+A"},
    KeyBinding{"Find1", QKeySequence::Find, "Ctrl+F"},
    KeyBinding{"Findnext1", QKeySequence::FindNext, "F3"},
    KeyBinding{"Findprevious1", QKeySequence::FindPrevious, "Shift+F3"},
    KeyBinding{"Replace1", QKeySequence::Replace, "Ctrl+H"},
    KeyBinding{"Translate1", QKeySequence::UnknownKey, "F5"},
    KeyBinding{"Indent1", QKeySequence::UnknownKey, "Ctrl+I"},
    KeyBinding{"RzToolbarButton15", QKeySequence::UnknownKey, "Ctrl+E"},
    KeyBinding{"Help2", QKeySequence::HelpContents, "F1"},
};

}  // namespace

// A view of the static constexpr table, valid for as long as the program runs.
std::span<const KeyBinding> windowKeyBindings() { return kBindings; }

// Uses the platform's keys for a standard binding when the platform defines any, else the fallback
// text. For example, Find1 takes the platform's Find keys and uses Ctrl+F only when that list is
// empty, while Pascalfile1 has UnknownKey and always gets Ctrl+Shift+O.
QList<QKeySequence> keysOf(const KeyBinding& binding) {
  if (binding.standard != QKeySequence::UnknownKey) {
    const QList<QKeySequence> standard = QKeySequence::keyBindings(binding.standard);
    if (!standard.isEmpty()) return standard;
  }
  // PortableText reads modifier names such as "Ctrl" in their English form, whatever the locale.
  return {QKeySequence(QString::fromLatin1(binding.fallback), QKeySequence::PortableText)};
}

// Each action is looked up by object name among the window's descendants, and a name with no
// matching action is skipped, so this must run after the actions are created and named.
// setShortcuts replaces any keys the action already had.
void applyKeyBindings(QWidget& window) {
  for (const KeyBinding& binding : kBindings) {
    if (auto* action = window.findChild<QAction*>(QString::fromLatin1(binding.action)))
      action->setShortcuts(keysOf(binding));
  }
}

}  // namespace morvane
