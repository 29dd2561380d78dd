#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>

namespace tarvik {

// The values of an INI file: keys by section, values by key, names as stored
// (letter case kept). Section "" holds the keys that belong to no section; a
// key may hold '/' (a key below a key).
using IniKeys = std::map<QString, QVariant>;
using IniSections = std::map<QString, IniKeys>;

// The text that QSettings writes in its INI format for these values, byte for
// byte, since other programs read the file: sections and keys in code-unit
// order, names %-encoded, values escaped and quoted, lists joined by ", ", and
// values that are no text in its "@" forms.
QByteArray IniText(const IniSections& sections);

}  // namespace tarvik
