// saveEditorSettings and loadEditorSettings. Styles are stored by the highlighter's
// style number and keys by command number: the lists the editor shows may change
// order, the numbers do not.
#include "app/gui/EditorSettingsStore.h"

#include <QStringList>

namespace morvane {

namespace {

void savePairs(QSettings& store, const QString& name, const std::vector<TextPair>& pairs) {
  QStringList flat;
  for (const TextPair& pair : pairs) flat << pair.from << pair.to;
  store.setValue(name, flat);
}

std::vector<TextPair> loadPairs(const QSettings& store, const QString& name, std::vector<TextPair> pairs) {
  if (!store.contains(name)) return pairs;
  const QStringList flat = store.value(name).toStringList();
  pairs.clear();
  for (qsizetype i = 0; i + 1 < flat.size(); i += 2) pairs.push_back({flat[i], flat[i + 1]});
  return pairs;
}

template <class T>
T valueOr(const QSettings& store, const QString& key, const T& fallback) {
  const QVariant value = store.value(key);
  return value.isValid() && value.canConvert<T>() ? value.value<T>() : fallback;
}

QString styleKey(int style) { return QStringLiteral("styles/%1").arg(style); }
QString commandKey(int command) { return QStringLiteral("keys/%1").arg(command); }

}  // namespace

void saveEditorSettings(QSettings& store, const EditorSettings& settings) {
  store.setValue(QStringLiteral("fontFamily"), settings.font.family());
  store.setValue(QStringLiteral("fontPixelSize"), settings.font.pixelSize());
  store.setValue(QStringLiteral("tabWidth"), settings.tabWidth);
  store.setValue(QStringLiteral("showEdge"), settings.showEdge);
  store.setValue(QStringLiteral("edgeColumn"), settings.edgeColumn);
  store.setValue(QStringLiteral("showGutter"), settings.showGutter);
  store.setValue(QStringLiteral("gutterColour"), settings.gutterColour.name(QColor::HexArgb));
  store.setValue(QStringLiteral("autoIndent"), settings.autoIndent);
  for (const StyleSetting& style : settings.styles) {
    store.setValue(styleKey(style.style),
                   QStringList{style.foreground.name(QColor::HexArgb), style.background.name(QColor::HexArgb),
                               style.bold ? QStringLiteral("bold") : QStringLiteral("regular"),
                               style.italic ? QStringLiteral("italic") : QStringLiteral("upright")});
  }
  for (const KeySetting& key : settings.keys)
    store.setValue(commandKey(key.command), QStringLiteral("%1 %2").arg(key.key).arg(key.alternateKey));
  savePairs(store, QStringLiteral("replacements"), settings.replacements);
  savePairs(store, QStringLiteral("templates"), settings.templates);
  store.setValue(QStringLiteral("templateKey"), settings.templateKey);
}

EditorSettings loadEditorSettings(const QSettings& store, EditorSettings settings) {
  const QString family = valueOr(store, QStringLiteral("fontFamily"), settings.font.family());
  if (!family.isEmpty()) settings.font.setFamily(family);
  const int pixelSize = valueOr(store, QStringLiteral("fontPixelSize"), settings.font.pixelSize());
  if (pixelSize > 0) settings.font.setPixelSize(pixelSize);
  settings.tabWidth = valueOr(store, QStringLiteral("tabWidth"), settings.tabWidth);
  settings.showEdge = valueOr(store, QStringLiteral("showEdge"), settings.showEdge);
  settings.edgeColumn = valueOr(store, QStringLiteral("edgeColumn"), settings.edgeColumn);
  settings.showGutter = valueOr(store, QStringLiteral("showGutter"), settings.showGutter);
  if (const QColor gutter(valueOr(store, QStringLiteral("gutterColour"), QString())); gutter.isValid())
    settings.gutterColour = gutter;
  settings.autoIndent = valueOr(store, QStringLiteral("autoIndent"), settings.autoIndent);
  for (StyleSetting& style : settings.styles) {
    const QStringList stored = store.value(styleKey(style.style)).toStringList();
    if (stored.size() != 4) continue;
    if (const QColor foreground(stored[0]); foreground.isValid()) style.foreground = foreground;
    if (const QColor background(stored[1]); background.isValid()) style.background = background;
    style.bold = stored[2] == QStringLiteral("bold");
    style.italic = stored[3] == QStringLiteral("italic");
  }
  for (KeySetting& key : settings.keys) {
    const QStringList stored = store.value(commandKey(key.command)).toString().split(QLatin1Char(' '));
    bool keyRead = false;
    bool alternateRead = false;
    const int main = stored.size() == 2 ? stored[0].toInt(&keyRead) : 0;
    const int alternate = stored.size() == 2 ? stored[1].toInt(&alternateRead) : 0;
    if (!keyRead || !alternateRead) continue;
    key.key = main;
    key.alternateKey = alternate;
  }
  settings.replacements = loadPairs(store, QStringLiteral("replacements"), std::move(settings.replacements));
  settings.templates = loadPairs(store, QStringLiteral("templates"), std::move(settings.templates));
  settings.templateKey = valueOr(store, QStringLiteral("templateKey"), settings.templateKey);
  return settings;
}

}  // namespace morvane
