#pragma once

#include "grid/ConvertFiles.h"

namespace tarvik {

// ARRL repeater lists ("*.tpe", and the CSV files of version 7), read only: one
// repeater a line; field 1 the record number, 6 the output frequency in MHz, 7
// "+", "-", empty or the input frequency, 8 the name, 10 the CTCSS tone.

// The separator of the whole file, whatever CsvSeparator holds: the first line
// with "," or ";" outside double quotes decides, ";" when it holds more of them
// than of ",", otherwise ",".
QChar ArrlFileSeparator(const QStringList& lines);

// A line, its quotes already blanked, is a record when field 1 lies between
// "001" and "199" as text, a whole number taken with three digits at least
// (so "7" and "0012" are records, and so are "1500" and "12a").
bool IsArrlRecord(const QString& line, QChar separator);

// Reads every record. One whose record number is not 1 to 199, or whose
// frequencies are no numbers the grid can hold, is left out with a finding; an
// empty output frequency loads as an empty "RX Freq". Fields are trimmed as the
// CSV import trims them. A tone of fewer than two characters (those a CSV field
// cannot hold and the white space at its ends not counted) loads as no tone,
// with a finding.
MemoryFileRead ReadArrlFile(App& app, const QByteArray& content);

}  // namespace tarvik
