#pragma once

#include "grid/MemoryRecord.h"
#include "rig/App.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>
#include <span>

namespace tarvik {

// The converter's file types, the index of its option buttons: four Kenwood
// radios and the ARRL repeater list.
enum ConvertFileType : int { ftThG71 = 0, ftTmD700 = 1, ftThD7G = 2, ftThD7 = 3, ftArrl = 4 };

// What a reader of another program's memory file found: every line that is a
// memory record is counted; the ones that could be read become rows, each of the
// others leaves one line for the message list. A reader stops at the first row
// past kMaxMemoryRecords and sets tooMany: such a file is refused whole.
struct MemoryFileRead {
    int records = 0;
    QList<MemoryRecord> rows;
    QStringList findings;
    bool tooMany = false;
};

// The caption of a file type's option button: "TH-G71" ... "ARRL Rpt".
QString FileTypeCaption(int fileType);

// The converter's look-up lists, entry n (from 1) being what a Kenwood file calls
// tone or code number n: always the 39 tones, whatever radio the settings name.
std::span<const char* const> ConverterToneList();
std::span<const char* const> ConverterDcsList();

// The line of the message list for a record that is left out: "Record  3. RX
// frequency of 'x' is invalid - record not loaded" (the number as the other
// import messages write it, with a blank in front); outcome replaces "record
// not loaded" for a record that loads without the value.
QString RecordFinding(int record, const QString& what, const QString& value,
                      const QString& outcome = QStringLiteral("record not loaded"));

// Nothing but ASCII digits (empty text too).
bool AllDigits(const QString& text);
// A whole number of ASCII digits, the white space TrimmedField drops around it
// aside; nothing for other text and for more than 18 digits.
std::optional<int64_t> DigitsValue(const QString& text);

}  // namespace tarvik
