/*
 * Holds the program's own INI writer to QSettings, byte for byte. The first test gives the same
 * values to IniText() and to a QSettings file; the others run the same changes through
 * QtSettingsStore and QSettings on two copies of one file and compare the results. OddTexts() and
 * OddNames() supply values and names that are hard to write, and both kinds of test use them.
 * QSettings is the reference throughout, so its file must be written out before each comparison.
 */
#include "platform/qt/IniText.h"
#include "platform/qt/QtSettingsStore.h"
#include "support/QtPrinters.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

namespace tarvik {
namespace {

// The same bytes; where they part, the first line that differs.
void ExpectSameText(const QByteArray& ours, const QByteArray& qt)
{
    // This check decides the result. The loop below only names the first differing line, which is
    // easier to find than a difference in two long texts; it reports nothing more when one text is
    // just the start of the other.
    EXPECT_EQ(ours, qt);
    const QList<QByteArray> a = ours.split('\n');
    const QList<QByteArray> b = qt.split('\n');
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << "line " << i + 1 << ": ours " << a[i].toStdString() << ", QSettings' "
                          << b[i].toStdString();
            return;
        }
}

QString Units(std::initializer_list<char16_t> units)
{
    // Builds the text from raw UTF-16 units, because a surrogate without its partner cannot come
    // out of valid UTF-8.
    QString s;
    for (const char16_t u : units)
        s += QChar(u);
    return s;
}

// Values that need every rule of the format: separators, quotes and blanks,
// escapes and the hex digits after them, the "@" forms, non-ASCII text and
// surrogates that are no pair.
QStringList OddTexts()
{
    // Some literals are joined from two parts because a C++ hex escape takes every hex digit that
    // follows: "\x011" would be one character, not \x01 and "1". Among the last entries, D83D D83D
    // DE00 is a lone high half followed by a proper pair, and DC00 D800 DC00 a lone low half
    // followed by one.
    return {QString(),
            QStringLiteral(" lead"),
            QStringLiteral("trail "),
            QStringLiteral(" both "),
            QStringLiteral(" "),
            QStringLiteral("a;b"),
            QStringLiteral("a,b"),
            QStringLiteral("a=b"),
            QStringLiteral("semi;"),
            QStringLiteral("\"quoted\""),
            QStringLiteral("q\"uote"),
            QStringLiteral("back\\slash"),
            QStringLiteral("end\\"),
            QStringLiteral("tab\there"),
            QStringLiteral("nl\nhere"),
            QStringLiteral("crlf\r\n"),
            QStringLiteral("\a1\b2\f3\v4"),
            QStringLiteral("ctl\x01x"),
            QStringLiteral("ctl\x01") + QStringLiteral("1"),
            QStringLiteral("\x1f") + QStringLiteral("fF9g"),
            QStringLiteral("esc\x1b[0m"),
            QStringLiteral("del\x7f"),
            QStringLiteral("\t lead tab"),
            QStringLiteral("@at"),
            QStringLiteral("@@dbl"),
            QStringLiteral("@"),
            QStringLiteral("@ByteArray(x)"),
            QStringLiteral("@Variant(x)"),
            QStringLiteral("@DateTime(x)"),
            QStringLiteral("@Invalid()"),
            QStringLiteral("#hash"),
            QStringLiteral(";semi"),
            QStringLiteral("[br]"),
            QStringLiteral("%41"),
            QStringLiteral("9600,N,8,1"),
            QString::fromUtf8("Grüße"),
            QString::fromUtf8("日本語"),
            QString::fromUtf8("emoji 😀"),
            QString::fromUtf8("nb\u00a0sp é1"),
            QString(QChar(0)) + QStringLiteral("x"),
            QString(QChar(0)) + QString::fromUtf8("é1a"),
            QStringLiteral("a") + Units({0xD800}),
            Units({0xD800, '\n'}),
            Units({0xD800, '\\', 'x'}),
            Units({0xDC00, 'x'}),
            Units({0xD83D, 0xD83D, 0xDE00}),
            Units({0xD800, ' '}),
            Units({0xD800, 0x01, 'a'}),
            Units({0xD800, 0xE9}),
            Units({'?', 0xDC61}),
            Units({'a', 0xDC61, '\n', 'b'}),
            Units({0xDC61, '\\', 'b'}),
            Units({0xDC00, 0x01, 'a'}),
            Units({0xDC00, 0xDC01, 'x'}),
            Units({0xDC00, 0xD800, 0xDC00}),
            Units({0xDC00, ' '})};
}

QStringList OddNames()
{
    // Each name serves as a key, and in the first test as a section too. "Sub", "sub-" and "sub0"
    // test the order of names: "-" sorts before the "/" that joins section and key, "0" after it.
    // The "\x7f" literal is split because "d" and "e" would be read as hex digits.
    return {QStringLiteral("plain"),
            QStringLiteral("with space"),
            QString::fromUtf8("Umlaut ü"),
            QString::fromUtf8("日本"),
            QStringLiteral("a.b-c_d"),
            QStringLiteral("per%cent"),
            QStringLiteral("eq=ual"),
            QStringLiteral("semi;colon"),
            QStringLiteral("back\\slash"),
            QStringLiteral("UPPER"),
            QStringLiteral("#x"),
            QString::fromUtf8("😀"),
            QStringLiteral("\x7f"
                           "del"),
            QStringLiteral("[x]"),
            QStringLiteral("_"),
            QStringLiteral("Sub"),
            QStringLiteral("sub-"),
            QStringLiteral("sub0")};
}

// Other programs read the status record: every value and name is written as
// QSettings writes it.
TEST(IniText, IsWhatQSettingsWritesForEveryKindOfValueAndName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qt.ini"));
    IniSections sections;
    {
        QSettings ini(path, QSettings::IniFormat);
        // Gives one value to both sides, so they cannot drift apart. With an empty section the key
        // goes to QSettings without a slash, while the map files it under the empty name.
        const auto put = [&](const QString& section, const QString& key, const QVariant& v) {
            ini.setValue(section.isEmpty() ? key : section + QLatin1Char('/') + key, v);
            sections[section][key] = v;
        };
        int i = 0;
        // The number is padded to two digits, k02 before k10, so the keys sort in the order of the
        // list and a differing line leads straight to its text.
        for (const QString& text : OddTexts())
            put(QStringLiteral("Values"), QStringLiteral("k%1").arg(i++, 2, 10, QLatin1Char('0')), text);
        for (const QString& name : OddNames()) {
            put(QStringLiteral("Names"), name, QStringLiteral("v"));
            put(name, QStringLiteral("key"), QStringLiteral("v"));
        }
        // QSettings writes keys without a section under [General], so a section that is really
        // called General needs another heading, [%General]. The next lines add the names that
        // could be confused with these two.
        put(QString(), QStringLiteral("top"), QStringLiteral("1"));
        put(QStringLiteral("General"), QStringLiteral("x"), QStringLiteral("1"));
        put(QStringLiteral("general"), QStringLiteral("y"), QStringLiteral("2"));
        put(QStringLiteral("%General"), QStringLiteral("z"), QStringLiteral("3"));
        // A key may hold a slash. "sub", "sub/deep" and "sub0" share a beginning, so their order
        // in the file is tested as well.
        put(QStringLiteral("Below"), QStringLiteral("sub/deep"), QStringLiteral("x"));
        put(QStringLiteral("Below"), QStringLiteral("sub"), QStringLiteral("y"));
        put(QStringLiteral("Below"), QStringLiteral("sub0"), QStringLiteral("z"));
        const QString t = QStringLiteral("Typed");
        // Each item needs care of its own: a comma inside it, a quote, a leading blank, nothing at
        // all, a leading "@" and a semicolon.
        put(t, QStringLiteral("list"),
            QStringList{QStringLiteral("a,b"), QStringLiteral("c\"d"), QStringLiteral(" e"), QString(),
                        QStringLiteral("@x"), QStringLiteral("f;g")});
        // Lists of one item or none have no comma to show that they are lists, so these short
        // forms are checked one by one.
        put(t, QStringLiteral("listOfOne"), QStringList{QStringLiteral("one")});
        put(t, QStringLiteral("listOfNone"), QStringList{});
        put(t, QStringLiteral("listOfBlank"), QStringList{QString()});
        // The length is given because the zero byte in the middle would otherwise end the array
        // early; the literal holds eight bytes.
        put(t, QStringLiteral("bytes"), QByteArray("b\x01y\xff\0z 1", 8));
        put(t, QStringLiteral("rect"), QRect(1, -2, 3, 4));
        put(t, QStringLiteral("size"), QSize(5, 6));
        put(t, QStringLiteral("point"), QPoint(-7, 8));
        put(t, QStringLiteral("int"), 5);
        put(t, QStringLiteral("double"), 3.25);
        put(t, QStringLiteral("bool"), true);
        put(t, QStringLiteral("invalid"), QVariant());
        put(t, QStringLiteral("date"), QDate(2020, 1, 2));
        // A fixed time in UTC keeps the result independent of the time zone of the machine.
        put(t, QStringLiteral("dateTime"), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
        put(t, QStringLiteral("keys"), QKeySequence(QStringLiteral("Ctrl+S")));
        put(t, QStringLiteral("variants"), QVariantList{1, QStringLiteral("x")});
        put(t, QStringLiteral("variantOfOne"), QVariantList{1});
        // Writes the file now, so that status() can report a failed write before the bytes are
        // compared.
        ini.sync();
        ASSERT_EQ(ini.status(), QSettings::NoError);
    }
    ExpectSameText(IniText(sections), test::ReadBytes(path));
    // No sections give no bytes, not even a line end.
    EXPECT_EQ(IniText({}), QByteArray());
}

// A hand-edited file: comments, blanks around names and values, quotes,
// escapes, a continued line, a list without quotes, the "@" forms, a section
// given twice, "[General]" and "[%General]".
const QByteArray kHandEdited =
    "; kept by hand\r\n"
    "[Settings]\r\n"
    "RigType = FT817 ; the old one\r\n"
    "CommSpeed=9600,N,8,1\r\n"
    "HomeDir=\"/home/op/data, old\"\r\n"
    "Empty=\n"
    "Quoted=\" x \"\n"
    "Escaped=a\\tb\\x41\\\"c\\\\\n"
    "Long=first\\\n"
    "second\n"
    "Unicode=Gr\xc3\xbc\xc3\x9f"
    "e \xe6\x97\xa5\n"
    "Rect=@Rect(1 2 3 4)\n"
    "Bytes=@ByteArray(a\\0b\\xff)\n"
    "Number=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
    "Sub\\Deep=x\n"
    "Per%20cent=1\n"
    "Wide%U65E5=2\n"
    "\n"
    "[Banks]\n"
    "Bank1Name=Home\n"
    "Bank1M0Freq=145.50000\n"
    "[%General]\n"
    "x=1\n"
    "[General]\n"
    "top=1\n"
    "[Scanner]\n"
    "Scan0Desc0=Range 0\n"
    "[Banks]\n"
    "Bank2Name=Club\n";

struct Copies {
    QTemporaryDir ours;
    QTemporaryDir theirs;
    QString Ours() const { return ours.filePath(QStringLiteral("TARVIK.ini")); }
    QString Theirs() const { return theirs.filePath(QStringLiteral("TARVIK.ini")); }
};

// The store keeps the file as QSettings would have written it after the same
// changes: what it read unchanged, its changes in the stored spellings.
TEST(QtSettingsStoreFile, IsWrittenByteForByteAsQSettingsWritesIt)
{
    Copies c;
    ASSERT_TRUE(test::WriteBytes(c.Ours(), kHandEdited));
    ASSERT_TRUE(test::WriteBytes(c.Theirs(), kHandEdited));
    QtSettingsStore store(c.ours.path());
    // Section and key are found whatever their case, and the unquoted value, which QSettings takes
    // for a list, comes back as one text with its commas.
    EXPECT_EQ(store.Read("TARVIK", "settings", "commspeed", ""), "9600,N,8,1");
    {
        QSettings theirs(c.Theirs(), QSettings::IniFormat);
        // The store gets the name as a caller might type it, QSettings the spelling in the file.
        // The files can only match if the store finds the existing entry and keeps its spelling,
        // rather than adding a second one.
        const auto both = [&](const char* section, const char* key, const QString& value,
                              const char* stored) {
            store.Write("TARVIK", section, key, value);
            theirs.setValue(QLatin1String(stored), value);
        };
        both("SETTINGS", "rigtype", "FT450", "Settings/RigType");
        both("settings", "HOMEDIR", "/home/op/new data", "Settings/HomeDir");
        // The same text as the unquoted list: no change, the list stays as it is.
        store.Write("TARVIK", "Settings", "CommSpeed", "9600,N,8,1");
        // The key is new but its section is not: "banks" must lead to the [Banks] that is there.
        // The semicolon would begin a comment if the value were written without quotes.
        both("banks", "Bank3Name", "Net; Sunday", "Banks/Bank3Name");
        int i = 0;
        for (const QString& text : OddTexts()) {
            const QString key = QStringLiteral("Odd%1").arg(i++);
            store.Write("TARVIK", "Odd", key, text);
            theirs.setValue(QStringLiteral("Odd/") + key, text);
        }
        for (const QString& name : OddNames()) {
            store.Write("TARVIK", "Names", name, name);
            theirs.setValue(QStringLiteral("Names/") + name, name);
        }
        // None of these keys is in the file yet, so the store has to make the section and put them
        // in the order QSettings uses, not the order of the calls.
        for (const char* key : {"Frequency", "Mode", "Date", "Time", "RigType", "GotSignal", "Status"}) {
            store.Write("TARVIK", "CurrentValues", key, QStringLiteral("value of ") + key);
            theirs.setValue(QStringLiteral("CurrentValues/") + key, QStringLiteral("value of ") + key);
        }
        // This is the only key in [Scanner], so the case of a section losing its last key is
        // covered too.
        store.DeleteKey("TARVIK", "scanner", "SCAN0DESC0");
        theirs.remove(QStringLiteral("Scanner/Scan0Desc0"));
        // The store saves here; QSettings writes when it is destroyed at the end of this block.
        // That is why the comparison stands after the block.
        ASSERT_TRUE(store.Sync());
    }
    ExpectSameText(test::ReadBytes(c.Ours()), test::ReadBytes(c.Theirs()));

    // Once more, from what the store holds now.
    {
        QSettings theirs(c.Theirs(), QSettings::IniFormat);
        store.Write("TARVIK", "CurrentValues", "Time", "12:00:01");
        theirs.setValue(QStringLiteral("CurrentValues/Time"), QStringLiteral("12:00:01"));
        // Deleted and written again before one save: the later call wins, so the key must be in
        // the file with its new value.
        store.DeleteKey("TARVIK", "Banks", "Bank1Name");
        theirs.remove(QStringLiteral("Banks/Bank1Name"));
        store.Write("TARVIK", "Banks", "Bank1Name", "Home again");
        theirs.setValue(QStringLiteral("Banks/Bank1Name"), QStringLiteral("Home again"));
        ASSERT_TRUE(store.Sync());
    }
    ExpectSameText(test::ReadBytes(c.Ours()), test::ReadBytes(c.Theirs()));
    // The backslash at the line end joins the two lines with nothing between them.
    EXPECT_EQ(store.Read("TARVIK", "Settings", "Long", ""), "firstsecond");
    QStringList keys;
    for (const auto& [key, value] : store.ReadSection("TARVIK", "Settings"))
        keys << key;
    // The names come back sorted and decoded: "Per%20cent" as "Per cent", "Wide%U65E5" with the
    // character itself. RigType keeps the file's spelling although it was written as "rigtype".
    // "Sub\Deep" is not listed, since it lies in a group below the section.
    EXPECT_EQ(keys,
              (QStringList{"Bytes", "CommSpeed", "Empty", "Escaped", "HomeDir", "Long", "Number", "Per cent",
                           "Quoted", "Rect", "RigType", "Unicode", QString::fromUtf8("Wide日")}));
}

// Another program (or the operator's editor) changed the file while the store
// held it: the next save keeps their changes where the store made none, as
// QSettings does.
TEST(QtSettingsStoreFile, ASaveKeepsWhatSomeoneElseWroteMeanwhile)
{
    Copies c;
    const QByteArray first = "[Settings]\nRigType=FT817\nTalkFreq=4\n[Banks]\nBank1Name=Home\n";
    // Against the first text RigType has another value and UseSquelch is new; TalkFreq and
    // Bank1Name, which the test changes itself, are as before.
    const QByteArray edited =
        "[Settings]\nRigType=FT857\nTalkFreq=4\nUseSquelch=False\n[Banks]\nBank1Name=Home\n";
    ASSERT_TRUE(test::WriteBytes(c.Ours(), first));
    ASSERT_TRUE(test::WriteBytes(c.Theirs(), first));
    QtSettingsStore store(c.ours.path());
    QSettings theirs(c.Theirs(), QSettings::IniFormat);
    // Both sides must have read the first text before the file is replaced, otherwise there would
    // be nothing to merge.
    EXPECT_EQ(store.Read("TARVIK", "Settings", "TalkFreq", ""), "4");
    EXPECT_EQ(theirs.value(QStringLiteral("Settings/TalkFreq")).toString(), "4");
    // One change is made before the file is replaced and one after it. Neither is saved until the
    // Sync() below, so both have to outlast the foreign edit.
    store.Write("TARVIK", "Banks", "Bank1Name", "Club");
    theirs.setValue(QStringLiteral("Banks/Bank1Name"), QStringLiteral("Club"));
    ASSERT_TRUE(test::WriteBytes(c.Ours(), edited));
    ASSERT_TRUE(test::WriteBytes(c.Theirs(), edited));
    store.Write("TARVIK", "Settings", "TalkFreq", "2");
    theirs.setValue(QStringLiteral("Settings/TalkFreq"), QStringLiteral("2"));
    ASSERT_TRUE(store.Sync());
    // Here theirs lives until the end of the test, so it has to be told to write before the files
    // are compared.
    theirs.sync();
    ExpectSameText(test::ReadBytes(c.Ours()), test::ReadBytes(c.Theirs()));
    // Spells out the merge, so that two equal but wrong files cannot pass: Club and 2 are the
    // store's changes, FT857 and UseSquelch come from the other writer. [Banks] now stands first
    // although the edited file had it last.
    EXPECT_EQ(test::ReadBytes(c.Ours()),
              "[Banks]\nBank1Name=Club\n\n[Settings]\nRigType=FT857\nTalkFreq=2\nUseSquelch=False\n");
}

}  // namespace
}  // namespace tarvik
