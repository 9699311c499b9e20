// The main window's keyboard shortcuts, by the object names of its actions: the
// desktop's standard key where Qt knows one for the platform, else a fixed key.
// None of them is bound in the editors (QScintilla's standard commands, the template
// key), so that they reach the window while an editor has the focus; the Edit
// commands that the editors also bind (Undo, Cut, ...) do the same thing there.
// F9 stays free for a later Compile and run.
#pragma once

#include <QKeySequence>
#include <QList>
#include <span>

class QWidget;

namespace morvane {

struct KeyBinding {
  const char* action;                  // the QAction's object name
  QKeySequence::StandardKey standard;  // UnknownKey when the desktop has none
  const char* fallback;                // portable text, for a platform without the standard key
};

std::span<const KeyBinding> windowKeyBindings();

// The keys of a binding, the one shown in the menu first.
QList<QKeySequence> keysOf(const KeyBinding& binding);

// Gives each action of the window that a binding names its keys.
void applyKeyBindings(QWidget& window);

}  // namespace morvane
