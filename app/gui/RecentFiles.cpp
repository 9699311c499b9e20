// RecentFiles.
#include "app/gui/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace morvane {

namespace {

const QString kRecentFilesKey = QStringLiteral("files/recentFiles");

// One spelling per file: "a/../b.c" and "./b.c" are the same entry.
QString absolute(const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); }

}  // namespace

// removeAll before prepend keeps a single entry per path. With ten entries, adding a new file
// drops the tenth.
void RecentFiles::add(const QString& file) {
  if (file.isEmpty()) return;
  const QString path = absolute(file);
  files_.removeAll(path);
  files_.prepend(path);
  if (files_.size() > kLimit) files_.resize(kLimit);
}

bool RecentFiles::remove(const QString& file) {
  return !file.isEmpty() && files_.removeAll(absolute(file)) > 0;
}

// The limit counts entries kept, so repeats and empty entries in the store do not use it up. The
// stored order is kept.
void RecentFiles::load(const QSettings& store) {
  files_.clear();
  for (const QString& entry : store.value(kRecentFilesKey).toStringList()) {
    if (files_.size() == kLimit) break;
    if (entry.isEmpty()) continue;
    const QString path = absolute(entry);
    if (!files_.contains(path)) files_.append(path);
  }
}

void RecentFiles::save(QSettings& store) const { store.setValue(kRecentFilesKey, files_); }

}  // namespace morvane
