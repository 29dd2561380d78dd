/*
 * Fills an INI file through QSettings with a fixed set of options, bands, banks and scan ranges,
 * the data folder being the one value the caller chooses. The numbered entries are made from the
 * loop counters, so each run sets the same 611 keys: 8 options, 65 for bands, 438 for banks and
 * 100 for scan ranges. Keys already in the file under other names stay there.
 */
#include "support/SettingsFiles.h"

#include <QSettings>

namespace tarvik::test {

void WriteSettingsInUse(const QString& path, const QString& homeDir)
{
    QSettings ini(path, QSettings::IniFormat);
    // The part before the slash becomes the INI section, so "Bands/Band1Name" is stored as
    // Band1Name under [Bands].
    const auto put = [&ini](const QString& section, const QString& key, const QString& value) {
        ini.setValue(section + QLatin1Char('/') + key, value);
    };
    const QString s = QStringLiteral("Settings");
    put(s, QStringLiteral("HomeDir"), homeDir);
    put(s, QStringLiteral("RigType"), QStringLiteral("FT817"));
    put(s, QStringLiteral("AutoStart"), QStringLiteral("No"));
    put(s, QStringLiteral("Commport"), QStringLiteral("5"));
    // QSettings puts quotes round a value with commas, so it reads back as one string and not as a
    // list.
    put(s, QStringLiteral("CommSpeed"), QStringLiteral("4800,N,8,2"));
    put(s, QStringLiteral("ScreenSize"), QStringLiteral("Small"));
    put(s, QStringLiteral("TalkFreq"), QStringLiteral("4"));
    put(s, QStringLiteral("GotSignal"), QStringLiteral("3"));
    for (int b = 1; b <= 13; ++b) {
        const QString band = QStringLiteral("Band%1").arg(b);
        // Band 1 becomes "10m" at 7.20000 and band 13 "130m" at 91.20000.
        put(QStringLiteral("Bands"), band + QStringLiteral("Name"), QStringLiteral("%1m").arg(b * 10));
        put(QStringLiteral("Bands"), band + QStringLiteral("Freq"), QStringLiteral("%1.20000").arg(b * 7));
        put(QStringLiteral("Bands"), band + QStringLiteral("Mode"), QStringLiteral("USB"));
        put(QStringLiteral("Bands"), band + QStringLiteral("CTCSS"), QStringLiteral("0"));
        put(QStringLiteral("Bands"), band + QStringLiteral("Shift"), QStringLiteral("0"));
    }
    for (int b = 1; b <= 6; ++b) {
        const QString bank = QStringLiteral("Bank%1").arg(b);
        put(QStringLiteral("Banks"), bank + QStringLiteral("Name"), QStringLiteral("Bank %1").arg(b));
        for (int m = 0; m < 12; ++m) {
            const QString slot = bank + QStringLiteral("M%1").arg(m);
            put(QStringLiteral("Banks"), slot + QStringLiteral("Name"), QStringLiteral("Rpt %1").arg(m));
            // Adding 500 keeps three decimals: slot 0 gives 145.500 and slot 11 gives 145.775.
            put(QStringLiteral("Banks"), slot + QStringLiteral("Freq"),
                QStringLiteral("145.%1").arg(m * 25 + 500));
            put(QStringLiteral("Banks"), slot + QStringLiteral("Mode"), QStringLiteral("FM"));
            put(QStringLiteral("Banks"), slot + QStringLiteral("CTCSS"), QStringLiteral("88.5"));
            put(QStringLiteral("Banks"), slot + QStringLiteral("Shift"), QStringLiteral("-"));
            put(QStringLiteral("Banks"), slot + QStringLiteral("Offset"), QStringLiteral(".60000"));
        }
    }
    for (int r = 0; r < 20; ++r) {
        put(QStringLiteral("Scanner"), QStringLiteral("Scan0Desc%1").arg(r),
            QStringLiteral("Range %1").arg(r));
        put(QStringLiteral("Scanner"), QStringLiteral("Scan0Start%1").arg(r), QStringLiteral("144.00000"));
        put(QStringLiteral("Scanner"), QStringLiteral("Scan0Stop%1").arg(r), QStringLiteral("146.00000"));
        put(QStringLiteral("Scanner"), QStringLiteral("Scan0Step%1").arg(r), QStringLiteral("12.5"));
        put(QStringLiteral("Scanner"), QStringLiteral("Scan0Mode%1").arg(r), QStringLiteral("FM"));
    }
    // Writes the file now rather than when ini is destroyed.
    ini.sync();
}

}  // namespace tarvik::test
