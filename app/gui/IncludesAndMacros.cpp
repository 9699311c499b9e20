// Reading the include folder and macro lists: entries are trimmed lines, and a
// definition's name must be a C identifier, since cpp and clang would read any other
// text before '=' as something the user did not mean (a space starts the value).
#include "app/gui/IncludesAndMacros.h"

#include <algorithm>

#include "support/CText.h"

namespace morvane {

QStringList listEntries(const QStringList& lines) {
  QStringList entries;
  for (const QString& line : lines) {
    QString entry = line.trimmed();
    if (!entry.isEmpty()) entries << std::move(entry);
  }
  return entries;
}

bool isMacroDefinition(const QString& entry) {
  const qsizetype equals = entry.indexOf(QLatin1Char('='));
  const QStringView name = QStringView(entry).left(equals < 0 ? entry.size() : equals);
  // A C name: ASCII letters, digits and '_', not a digit first.
  if (name.isEmpty() || name.front().isDigit()) return false;
  return std::all_of(name.begin(), name.end(), [](QChar c) {
    return c.unicode() < 0x80 && isIdentifierChar(static_cast<char>(c.unicode()));
  });
}

IncludesAndMacros cleanedLists(const IncludesAndMacros& lists) {
  IncludesAndMacros result;
  result.includeFolders = listEntries(lists.includeFolders);
  for (QString& definition : listEntries(lists.definitions)) {
    if (isMacroDefinition(definition)) result.definitions << std::move(definition);
  }
  return result;
}

}  // namespace morvane
