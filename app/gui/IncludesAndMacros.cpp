// Reading the include folder and macro lists: entries are trimmed lines, and a
// definition's name must be a C identifier, since cpp and clang would read any other
// text before '=' as something the user did not mean (a space starts the value).
#include "app/gui/IncludesAndMacros.h"

#include <algorithm>

namespace morvane {

namespace {

bool startsIdentifier(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool continuesIdentifier(QChar c) {
  return startsIdentifier(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

}  // namespace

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
  if (name.isEmpty() || !startsIdentifier(name.front())) return false;
  return std::all_of(name.begin(), name.end(), continuesIdentifier);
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
