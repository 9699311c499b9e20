// The bridge between the core's 8-bit text and Qt's strings: one byte per
// character both ways (Latin-1), so all 256 byte values survive the round trip.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace morvane {

inline QString latin1Text(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Characters above 255 cannot come from 8-bit text; Qt writes them as '?'.
inline std::string latin1Bytes(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace morvane
