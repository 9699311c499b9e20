// The C files opened or saved last, most recent first, as File › Recent files lists
// them, and their place in the settings store.
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace morvane {

class RecentFiles {
 public:
  static constexpr qsizetype kLimit = 10;

  const QStringList& files() const noexcept { return files_; }

  // Puts the file first, by its absolute path and only once; past the limit the
  // oldest goes.
  void add(const QString& file);
  // Whether the file was in the list.
  bool remove(const QString& file);

  // Reads the list a store holds, dropping empty and repeated entries and those past
  // the limit (the store is a text file that anyone may edit); writes it.
  void load(const QSettings& store);
  void save(QSettings& store) const;

 private:
  QStringList files_;
};

}  // namespace morvane
