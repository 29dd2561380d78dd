#pragma once

#include "grid/ConvertFiles.h"

namespace tarvik {

// Kenwood memory files ("*.71", "*.700", "*.D7G", "*.D7"): lines of the radio's
// own programming software, a "MEMORY" line, memory records of 18 TAB-separated
// fields, then from the first "CALL" line on the software's lines again.

// A line whose first three characters lie between "001" and "199" as text.
bool IsKenwoodRecordLine(const QString& line);

// Reads the memory records before the first "CALL" line. A record whose memory
// number (1 to 3 digits, 1 to 199) or frequencies cannot be read, or whose
// frequency or offset is 10^10 Hz or more (once rounded to 10 Hz), is left out
// with a finding; one whose tone or code number names no entry of the
// converter's lists loads without that tone, with a finding. Fields are split
// at the file's TABs and, but for the memory number, trimmed as the CSV import
// trims them; the name is also cut at CsvSeparator.
MemoryFileRead ReadKenwoodFile(App& app, const QByteArray& content);

// One memory record for the radio of fileType (0 to 3), without its line end;
// nothing, and the reason in *finding, for a row that cannot be written, a
// frequency or offset of 10000 MHz or more among them. A tone
// or DCS code the record cannot hold adds a line to *notes.
std::optional<QString> KenwoodRecordText(App& app, const MemoryRecord& row, int row1, int fileType,
                                         QString* finding, QStringList* notes = nullptr);

// The new text of a Kenwood memory file: the source's lines up to and including
// the first "MEMORY" line, a record for every row with a receive frequency, then
// the source's lines from the first "CALL" line after it on; a UTF-8
// byte-order mark before the first line stays. Rows that cannot be written
// leave a finding each, rows whose tone the file cannot hold a note each, in
// grid order. A source without a "MEMORY" line has no place for the records:
// nothing is made, and memorySection is false.
struct KenwoodRewrite {
    QByteArray content;
    int written = 0;
    QStringList findings;
    bool memorySection = true;
};
KenwoodRewrite RewriteKenwoodFile(App& app, const QByteArray& source, const QList<MemoryRecord>& rows,
                                  int fileType);

// Replaces the file with its new content and keeps its old content as path +
// ".BAK", each written whole or not at all: when anything fails the file is as
// it was, and its ".BAK" either as it was or a copy of the file. False with the
// reason.
bool ReplaceKeepingBackup(const QString& path, const QByteArray& oldContent, const QByteArray& newContent,
                          QString* error);

}  // namespace tarvik
