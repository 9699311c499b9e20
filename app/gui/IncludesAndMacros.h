// The include folders and macro definitions of Options › C settings: the folders
// searched for "..." includes after the C file's own, and the macros defined before
// the C text. The window hands both to the classic output's C preprocessor and to the
// Free Pascal output, and remembers them with the other C settings.
#pragma once

#include <QStringList>

namespace morvane {

struct IncludesAndMacros {
  QStringList includeFolders;  // -I DIR, searched in this order
  QStringList definitions;     // -D NAME or NAME=VALUE

  bool operator==(const IncludesAndMacros&) const = default;
};

// The entries of a list: every line without the spaces around it, blank lines dropped.
QStringList listEntries(const QStringList& lines);
// Whether an entry is NAME or NAME=VALUE where NAME is a C identifier.
bool isMacroDefinition(const QString& entry);
// The lists without blank entries or definitions that are not ones (a store edited by
// hand); what the dialog accepts comes through unchanged.
IncludesAndMacros cleanedLists(const IncludesAndMacros& lists);

}  // namespace morvane
