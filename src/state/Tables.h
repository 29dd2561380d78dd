#pragma once

#include <QString>
#include <array>

namespace tarvik {

// The built-in tables, set again at start-up; they never change afterwards.
struct Tables {
    // Column titles of the memory grid and the memories CSV header, entries 1 to 13.
    std::array<QString, 14> CsvColumnNames{QString(),
                                           QStringLiteral("Memory"),
                                           QStringLiteral("RX Freq"),
                                           QStringLiteral("RX Mode"),
                                           QStringLiteral("Shift"),
                                           QStringLiteral("TX Shift/Freq"),
                                           QStringLiteral("TX Mode"),
                                           QStringLiteral("CTCSS/DCS"),
                                           QStringLiteral("Tone/Code"),
                                           QStringLiteral("Show"),
                                           QStringLiteral("Name"),
                                           QStringLiteral("Scan"),
                                           QStringLiteral("Group"),
                                           QStringLiteral("Description")};
    // The hang delay that means a paused scan never resumes by itself.
    int HangDelayPermanent = 20;
    // "|FM|FMN|...|": a mode m is known when "|" & m & "|" occurs in it.
    QString ValidModeList = QStringLiteral(
        "|FM|FMN|WFM|AM|AMN|WAM|USB|LSB|CW|CWR|PKT|DIG|CWRN|CWN|AMS|PKTF|PKTL|RTYL|RTYU|USRU|USRL|");
    QString BanksSection = QStringLiteral("Banks");
    // The five default repeater offsets as MHz texts with the locale's mark.
    std::array<QString, 5> DefaultOffsetTexts{QStringLiteral("5.00000"), QStringLiteral(".60000"),
                                              QStringLiteral("1.00000"), QStringLiteral(".10000"),
                                              QStringLiteral(".00000")};
};

}  // namespace tarvik
