#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace tarvik {

// The poll timer's interval for a talk speed: (6 - TalkFreq) x 26 ms for 1 to
// 5. Any other value runs as 5, the fastest, as the talk-speed menu shows it;
// a 0 ms or negative interval would tick without pause or never.
int PollIntervalMs(int32_t talkFreq);

// The line settings the CAT port runs with: the stored baud, parity and data
// bits with two stop bits. A text that is not four fields with a numeric baud
// rate runs as "4800,N,8,2".
QString CommSpeedForPort(const QString& stored);

// The first part of a model's stored delay keys ("FT817" for the FT817ND);
// "" for "Not set" and names the program does not know.
QString DelayKeyPrefix(const QString& rigType);

// The locale's decimal mark as the number 1.1 shows it; any mark other than
// "." or "," counts as ".".
QChar ProbeDecimalSeparator();

}  // namespace tarvik
