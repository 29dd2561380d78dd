#pragma once

#include "rig/App.h"

#include <QStringList>

namespace tarvik {

// Reads "TimedEvents.txt" from the working folder into the timed event tables
// and the timed events list; a missing file or a bad record disables cmdTimed.
void LoadTimedEvents(App& app);

// A preset's frequency as MHz text: kHz digits without a decimal mark get one
// before their last three digits ("7050" gives "7.050", "50" gives ".050").
QString TimedPresetMhzText(const App& app, const QString& freq);

// The records of a timed events file: one per line, fields split at commas,
// blanks around unquoted fields dropped, quoted fields keeping their commas.
// Blank lines and a UTF-8 byte order mark are skipped.
QList<QStringList> ParseTimedEventRecords(const QByteArray& content);

}  // namespace tarvik
