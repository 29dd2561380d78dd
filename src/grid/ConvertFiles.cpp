/*
 * Gives the converter's file readers their tone and DCS lists, type captions, finding texts and a
 * strict reading of whole numbers.
 */
#include "grid/ConvertFiles.h"

#include "grid/MemoriesCsv.h"
#include "platform/WholeFile.h"
#include "rig/DcsCodes.h"
#include "rig/RigModel.h"

namespace tarvik {

std::span<const char* const> ConverterToneList()
{
    return kTones39;
}

std::span<const char* const> ConverterDcsList()
{
    return kDcsCodes;
}

QString FileTypeCaption(int fileType)
{
    const char* const captions[] = {"TH-G71", "TM-D700", "TH-D7A(G)", "TH-D7A", "ARRL Rpt"};
    // The captions must stay in the order of the file type constants, which index them.
    return fileType >= ftThG71 && fileType <= ftArrl ? QString::fromLatin1(captions[fileType]) : QString();
}

QString RecordFinding(int record, const QString& what, const QString& value, const QString& outcome)
{
    // The texts go in with one arg() call, so a "%4" inside value is not taken for a place mark.
    return QStringLiteral("Record  %1. %2 of '%3' is invalid - %4").arg(record).arg(what, value, outcome);
}

bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Empty text passes too; callers that need a digit must test for it.
    return true;
}

std::optional<int64_t> DigitsValue(const QString& text)
{
    const QString t = TrimmedField(text);
    // Eighteen digits always fit in 64 bits, so the conversion cannot overflow. "007" gives 7,
    // "+7" gives nothing.
    if (t.isEmpty() || t.size() > 18 || !AllDigits(t))
        return std::nullopt;
    return t.toLongLong();
}

}  // namespace tarvik
