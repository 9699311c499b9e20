// An editor's options in QSettings, under the group the caller has opened. Reading
// starts from the editor's own settings and replaces only what the store holds, so
// a value a newer program adds keeps its default, and a style or command the store
// names but the editor lacks is ignored.
#pragma once

#include <QSettings>

#include "app/gui/EditorSettings.h"

namespace morvane {

void saveEditorSettings(QSettings& store, const EditorSettings& settings);
EditorSettings loadEditorSettings(const QSettings& store, EditorSettings settings);

}  // namespace morvane
