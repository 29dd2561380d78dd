/*
 * Runs a daily timetable read from a text file. Loading splits the file into records and checks
 * them before it touches the tables, then sorts them into two sets of parallel lists: programs to
 * launch and presets to tune. Each check compares the clock with both sets; for a preset it puts
 * the text into the list control and calls the click handler, which looks that text up and raises
 * the tune request. Times are compared as four-character text, so they need leading zeros, and
 * presets must stand in ascending order of time.
 */
#include "mainwindow/TimedEvents.h"

#include "mainwindow/Form1Life.h"
#include "mainwindow/PollTimer.h"
#include "platform/WholeFile.h"
#include "rig/FreqConvert.h"
#include "rig/SettingsReader.h"
#include "rig/SettingsRules.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTime>
#include <optional>

namespace tarvik {

namespace {

const QString kFileName = QStringLiteral("TimedEvents.txt");
// The record count is a 16-bit number: one record more ends the reading.
constexpr int kMaxRecords = 32767;
// Far more than 32767 records take; a file that never ends (a device) stops here.
constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringList SplitFields(QStringView line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && IsBlank(line[i]))
            ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1).toString();
            i = close < 0 ? n : close + 1;
            // Whatever follows the closing quote up to the comma is dropped.
            while (i < n && line[i] != QLatin1Char(','))
                ++i;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i).toString();
            while (!field.isEmpty() && IsBlank(field.back()))
                field.chop(1);
            i = end;
        }
        fields << field;
        if (i >= n)
            return fields;
        ++i;  // the comma
    }
}

const char* const kPresetModes[] = {"LSB", "USB",  "CW",  "CWR", "AM",  "FM",
                                    "CWN", "CWRN", "AMN", "FMN", "DIG", "PKT"};

// Ignores case and outer blanks, but the table later keeps the mode as the file spells it.
bool IsPresetMode(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    for (const char* known : kPresetModes) {
        if (m == QLatin1String(known))
            return true;
    }
    return false;
}

// Reads the second field, so the caller must have checked the record's length first, as
// FirstBadRecord does.
bool IsLaunch(const QStringList& record)
{
    return record[1].compare(QLatin1String("SHELL"), Qt::CaseInsensitive) == 0;
}

// A preset that could never be tuned would raise a message at every timed check.
bool PresetFrequencyUsable(const App& app, const QString& freq)
{
    // Empty text needs its own test: padding would turn it into "000" and then into a decimal mark
    // with three zeros.
    if (freq.trimmed().isEmpty())
        return false;
    const QString mhz = TimedPresetMhzText(app, FixDecimalMark(app, freq));
    return FreqFromText(app.st.app.DecimalSeparator, mhz).has_value();
}

// The record number at which the file is refused, or nothing when every record is good.
std::optional<int> FirstBadRecord(const App& app, const QList<QStringList>& records)
{
    // The number depends on the fault: a record with too few fields is not counted itself, one
    // with too many fields or a bad preset is. With two good records before it, a short third
    // record reports 2 and a third with an unknown mode reports 3.
    int count = 0;
    for (const QStringList& record : records) {
        if (count == kMaxRecords || record.size() < 3)
            return count;
        ++count;
        if (record.size() > 3)
            return count;
        if (!IsLaunch(record) && !(IsPresetMode(record[2]) && PresetFrequencyUsable(app, record[1])))
            return count;
    }
    return std::nullopt;
}

void Disable(App& app, const QString& message)
{
    app.pf.prompter->MsgBox(message, MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
    app.st.form1.cmdTimed.enabled = false;
}

// Each word of the command is one argument; nothing goes through a shell.
void Launch(App& app, const QString& command)
{
    // Double quotes hold words together: log "a b" becomes the program log with the single
    // argument a b.
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return;
    const QString program = words.takeFirst();
    app.pf.launcher->StartDetached(program, words);
}

// The preset that belongs to the time of day hhmm; -1 when no preset time
// lies after "0000".
int ActivePreset(const TimedEventsState& timed, const QString& hhmm)
{
    QString best = QStringLiteral("0000");
    int latest = -1;
    // Finds the latest time of the day. Only a later time replaces the best one, so of two equal
    // times the first stays.
    for (int k = 0; k <= timed.TimedPresetMax; ++k) {
        const QString time = timed.TimedPresetText[k].left(4);
        if (time > best) {
            latest = k;
            best = time;
        }
    }
    if (latest < 0)
        return -1;
    // The preset before the first one still to come is in force; before the day's first time it is
    // the latest one, carried over from the day before. With 0600, 1200 and 1800, 1300 stops at
    // index 2 and gives 1, 0500 stops at index 0 and gives 2, and 1900 finds no later time and
    // gives the last index, 2.
    for (int k = 0; k <= timed.TimedPresetMax; ++k) {
        if (timed.TimedPresetText[k].left(4) > hhmm)
            return k > 0 ? k - 1 : latest;
    }
    return timed.TimedPresetMax;
}

}  // namespace

QList<QStringList> ParseTimedEventRecords(const QByteArray& content)
{
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> records;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank lines make no record, so the record number in an error message can be smaller than
        // the line number in the file.
        if (line.trimmed().isEmpty())
            continue;
        records << SplitFields(line);
    }
    return records;
}

QString TimedPresetMhzText(const App& app, const QString& freq)
{
    const QChar sep = app.st.app.DecimalSeparator;
    if (freq.contains(sep))
        return freq;
    // The text must already carry the program's decimal mark, so callers run FixDecimalMark first.
    // With a comma as the mark, "7.050" would count as five digits and come out as "7.,050".
    const QString digits = freq.rightJustified(3, QLatin1Char('0'));
    return digits.left(digits.size() - 3) + sep + digits.right(3);
}

void LoadTimedEvents(App& app)
{
    TimedEventsState& timed = app.st.timed;
    if (!QFileInfo::exists(kFileName)) {
        Disable(app,
                QStringLiteral(
                    "The TimedEvents.txt file is missing or empty.\r\nAll timed activities are disabled"));
        return;
    }
    QFile file(kFileName);
    // Starts as a failure at record 0, which is what the message reports when the path is no plain
    // file or cannot be opened.
    std::optional<int> bad = 0;
    QList<QStringList> records;
    // Opening a pipe would wait for a writer that may never come.
    const bool plain = QFileInfo(kFileName).isFile();
    if (plain && file.open(QIODevice::ReadOnly)) {
        QByteArray content = ReadAtMost(file, kMaxFileBytes);
        const bool cut = content.size() > kMaxFileBytes;
        // Only whole lines count; the record after them is the one not read.
        if (cut)
            content.truncate(content.lastIndexOf('\n') + 1);
        records = ParseTimedEventRecords(content);
        bad = FirstBadRecord(app, records);
        if (!bad && cut)
            bad = static_cast<int>(records.size());
    }
    if (bad) {
        Disable(app, QStringLiteral("Problem encountered reading the TimedEvents.txt file at record %1\r\n"
                                    "All timed activities disabled")
                         .arg(*bad));
        return;
    }
    // Reset only after the whole file has passed, so a refused file leaves the tables as they
    // were.
    timed = TimedEventsState{};
    for (const QStringList& r : records) {
        if (IsLaunch(r)) {
            // The three launch lists share one index, as do the three preset lists. A launch time
            // is the last four characters of the first field, a preset time the first four.
            timed.TimedShellTime << r[0].right(4);
            timed.TimedShellCommand << r[2];
            timed.TimedShellDone << false;
        } else {
            timed.TimedPresetText << r[0] + QLatin1Char(' ') + r[1] + QLatin1Char(' ') + r[2];
            timed.TimedPresetFreq << FixDecimalMark(app, r[1]);
            timed.TimedPresetMode << r[2];
            app.st.form1.cboTimedEvents.items << timed.TimedPresetText.last();
        }
    }
    // The highest index, not the count: -1 for an empty table, which makes the loops over it run
    // zero times.
    timed.TimedPresetMax = static_cast<int>(timed.TimedPresetText.size()) - 1;
    timed.TimedShellMax = static_cast<int>(timed.TimedShellTime.size()) - 1;
}

void CheckTimedEvents(App& app)
{
    TimedEventsState& timed = app.st.timed;
    const QTime now = app.pf.clock->LocalNow().time();
    const QString hhmm = QStringLiteral("%1%2")
                             .arg(now.hour(), 2, 10, QLatin1Char('0'))
                             .arg(now.minute(), 2, 10, QLatin1Char('0'));
    // A program starts when its time equals the present minute. Its done flag blocks the later
    // checks within that minute and is cleared in other minutes, so the program starts again the
    // next day.
    for (int j = 0; j <= timed.TimedShellMax; ++j) {
        if (timed.TimedShellTime[j] != hhmm) {
            timed.TimedShellDone[j] = false;
            continue;
        }
        if (timed.TimedShellDone[j])
            continue;
        // A program that cannot start counts as started for its minute.
        Launch(app, timed.TimedShellCommand[j]);
        timed.TimedShellDone[j] = true;
    }

    const int active = ActivePreset(timed, hhmm);
    Ctl& combo = app.st.form1.cboTimedEvents;
    // Programs due in this minute have been started by now. Switching timed mode off keeps the
    // message from returning at the next check.
    if (active < 0) {
        app.pf.prompter->MsgBox(QStringLiteral("No timed definitions found"), MsgButtons::Ok, MsgIcon::None,
                                app.st.app.Title);
        timed.TimedEventsActive = false;
        app.st.form1.cmdTimed.back = Colours::Pink;
        return;
    }
    // The text must be set before the click handler runs, because the handler finds the preset by
    // this text.
    combo.caption = timed.TimedPresetText[active];
    combo.listIndex = active;
    cboTimedEvents_Click(app);
}

void cboTimedEvents_Click(App& app)
{
    ProgramState& st = app.st;
    if (!st.form1.chkOnOff.Checked() || Busy(app))
        return;
    const TimedEventsState& timed = st.timed;
    // Looks up by text, so of two identical presets the first is taken; text that is not in the
    // table does nothing.
    const int k = static_cast<int>(timed.TimedPresetText.indexOf(st.form1.cboTimedEvents.caption));
    if (k < 0)
        return;
    TuneTarget& tt = st.tune;
    tt.TargetFreq = StrToFreq(app, TimedPresetMhzText(app, timed.TimedPresetFreq[k]));
    tt.TargetMode = timed.TimedPresetMode[k];
    // The remaining target fields are overwritten as well, so that shift, offset and tones of an
    // earlier target do not carry over into the preset.
    tt.TargetShift.clear();
    tt.TargetOffset = QStringLiteral("600");
    tt.TargetCTCSS.clear();
    tt.TargetEnc = QStringLiteral("0");
    tt.TargetDec = QStringLiteral("0");
    tt.PendingTune = true;
}

void cmdTimed_Click(App& app)
{
    ProgramState& st = app.st;
    Form1Controls& f = st.form1;
    if (!f.chkOnOff.Checked() || Busy(app))
        return;
    StopPollTimer(app);
    TimedEventsState& timed = st.timed;
    // Mode, button colour and interval change together while the timer is stopped. One check a
    // second is frequent enough to meet the exact minute that a launch time asks for.
    timed.TimedEventsActive = !timed.TimedEventsActive;
    f.cmdTimed.back = timed.TimedEventsActive ? Colours::Green : Colours::ButtonFace;
    f.tmrPollInterval.interval = timed.TimedEventsActive ? 1000 : PollIntervalMs(st.cfg.TalkFreq);
    // Inside a tick the tick itself starts the timer when it ends: a start now
    // would let the next time-out run a tick within this one.
    StartPollTimer(app);
}

}  // namespace tarvik
