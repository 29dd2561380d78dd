#pragma once

#include "rig/App.h"

#include <QStringList>

namespace tarvik {

// Reads "TimedEvents.txt" from the working folder into the timed event tables
// and the timed events list; a missing file or a bad record disables cmdTimed.
void LoadTimedEvents(App& app);

// The poll tick's timed check, while timed mode is on and the CAT port open:
// starts the programs due in this minute (once each) and tunes to the preset
// that belongs to the time of day.
void CheckTimedEvents(App& app);

// The timed events list's click: tunes to the preset whose text it shows.
void cboTimedEvents_Click(App& app);

// "Timed": switches timed mode on (checks once a second) and off.
void cmdTimed_Click(App& app);

// A preset's frequency as MHz text: kHz digits without a decimal mark get one
// before their last three digits ("7050" gives "7.050", "50" gives ".050").
QString TimedPresetMhzText(const App& app, const QString& freq);

// The records of a timed events file: one per line, fields split at commas,
// blanks around unquoted fields dropped, quoted fields keeping their commas.
// Blank lines and a UTF-8 byte order mark are skipped.
QList<QStringList> ParseTimedEventRecords(const QByteArray& content);

}  // namespace tarvik
