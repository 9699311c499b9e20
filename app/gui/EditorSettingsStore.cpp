// saveEditorSettings and loadEditorSettings. Styles are stored by the highlighter's
// style number and keys by command number: the lists the editor shows may change
// order, the numbers do not.
#include "app/gui/EditorSettingsStore.h"

#include <QStringList>

namespace morvane {

namespace {

// Pairs are stored as one flat list that alternates from and to. For example, {("teh", "the"),
// ("adn", "and")} becomes ["teh", "the", "adn", "and"].
void savePairs(QSettings& store, const QString& name, const std::vector<TextPair>& pairs) {
  QStringList flat;
  for (const TextPair& pair : pairs) flat << pair.from << pair.to;
  store.setValue(name, flat);
}

// An absent key keeps the pairs passed in. A present key replaces them, and an empty stored list
// clears them. A trailing odd entry is ignored, so three strings give one pair.
std::vector<TextPair> loadPairs(const QSettings& store, const QString& name, std::vector<TextPair> pairs) {
  if (!store.contains(name)) return pairs;
  const QStringList flat = store.value(name).toStringList();
  pairs.clear();
  for (qsizetype i = 0; i + 1 < flat.size(); i += 2) pairs.push_back({flat[i], flat[i + 1]});
  return pairs;
}

// A value that is missing or does not read as the type leaves the setting alone.
int intOr(const QSettings& store, const QString& key, int fallback) {
  // toInt reports failure both for a missing value and for text that is not a number. So "12"
  // gives 12, while "abc" or no value gives the fallback.
  bool read = false;
  const int value = store.value(key).toInt(&read);
  return read ? value : fallback;
}

// Only the exact texts "true" and "false" count. Anything else, including no value, keeps the
// fallback.
bool boolOr(const QSettings& store, const QString& key, bool fallback) {
  const QString text = store.value(key).toString();
  if (text == QStringLiteral("true")) return true;
  if (text == QStringLiteral("false")) return false;
  return fallback;
}

// Styles and keys sit in their own groups under their numbers, so style 5 is stored as "styles/5".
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
  // HexArgb keeps the alpha channel, as in "#ff1e1e1e". loadEditorSettings reads it back through
  // the QColor name constructor.
  store.setValue(QStringLiteral("gutterColour"), settings.gutterColour.name(QColor::HexArgb));
  store.setValue(QStringLiteral("autoIndent"), settings.autoIndent);
  for (const StyleSetting& style : settings.styles) {
    // Each style is saved as four strings: foreground, background, "bold" or "regular", and
    // "italic" or "upright".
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

// The settings passed in act as the defaults. Each field is replaced only when its stored value
// reads correctly, and the font size, tab width and edge column must also be positive.
EditorSettings loadEditorSettings(const QSettings& store, EditorSettings settings) {
  if (const QString family = store.value(QStringLiteral("fontFamily")).toString(); !family.isEmpty())
    settings.font.setFamily(family);
  if (const int pixelSize = intOr(store, QStringLiteral("fontPixelSize"), 0); pixelSize > 0)
    settings.font.setPixelSize(pixelSize);
  if (const int tabWidth = intOr(store, QStringLiteral("tabWidth"), 0); tabWidth > 0)
    settings.tabWidth = tabWidth;
  settings.showEdge = boolOr(store, QStringLiteral("showEdge"), settings.showEdge);
  if (const int column = intOr(store, QStringLiteral("edgeColumn"), 0); column > 0)
    settings.edgeColumn = column;
  settings.showGutter = boolOr(store, QStringLiteral("showGutter"), settings.showGutter);
  // A missing or unparseable colour name gives an invalid QColor, and then the gutter colour is
  // left alone.
  if (const QColor gutter(store.value(QStringLiteral("gutterColour")).toString()); gutter.isValid())
    settings.gutterColour = gutter;
  settings.autoIndent = boolOr(store, QStringLiteral("autoIndent"), settings.autoIndent);
  // Only styles already in the given list are looked up, so stored entries for other style numbers
  // are ignored.
  for (StyleSetting& style : settings.styles) {
    const QStringList stored = store.value(styleKey(style.style)).toStringList();
    // An entry with any count other than four strings is skipped. In a four-string entry, an
    // invalid colour keeps only that colour, while bold and italic are still taken from their
    // strings: anything but "bold" means not bold.
    if (stored.size() != 4) continue;
    if (const QColor foreground(stored[0]); foreground.isValid()) style.foreground = foreground;
    if (const QColor background(stored[1]); background.isValid()) style.background = background;
    style.bold = stored[2] == QStringLiteral("bold");
    style.italic = stored[3] == QStringLiteral("italic");
  }
  for (KeySetting& key : settings.keys) {
    // Exactly two space-separated integers are needed, as in "5 7". Text like "5" or "5 x" leaves
    // both keys as they were.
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
  // No positivity check applies here, so a stored 0 leaves template expansion without a key.
  settings.templateKey = intOr(store, QStringLiteral("templateKey"), settings.templateKey);
  return settings;
}

}  // namespace morvane
