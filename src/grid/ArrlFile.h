#pragma once

#include "grid/ConvertFiles.h"

namespace tarvik {

// ARRL repeater lists ("*.tpe", and the CSV files of version 7), read only: one
// repeater a line; field 1 the record number, 6 the output frequency in MHz, 7
// "+", "-", empty or the input frequency, 8 the name, 10 the CTCSS tone.

// The separator a line is split at: CsvSeparator, or the other one when the line
// holds only that (the lists are written with commas whatever the locale).
QChar ArrlLineSeparator(const QString& line, QChar csvSeparator);

// A line, its quotes already blanked, is a record when field 1 is a whole
// number from 1 to 199.
bool IsArrlRecord(const QString& line, QChar separator);

// Reads every record. One whose frequencies are no numbers the grid can hold is
// left out with a finding.
MemoryFileRead ReadArrlFile(App& app, const QByteArray& content);

}  // namespace tarvik
