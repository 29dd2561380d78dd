/*
 * Plays a radio that takes text commands ending in ";" and answers in text. OnCommand looks first
 * for a reply the test has fixed in replyTo, then for a query that QueryReply can answer, and only
 * then parses the command and changes state. Settings that the simulation models have fields of
 * their own, while front-panel functions are kept as text in features, where QueryReply finds them
 * again. An accepted setting is logged and gets no reply; a refused command gets "?;".
 */
#include "support/sim/Ft450Sim.h"

#include <QRegularExpression>

namespace tarvik::test {

Ft450Sim::Ft450Sim()
{
    // Tens of hertz, so both VFOs start on 14.25 MHz. Modes are held as the character the MD
    // command carries, not as a number.
    freq = freqB = 1425000;
    mode = modeB = '2';
}

QString Ft450Sim::IfReply() const
{
    const Frequency f = onB ? freqB : freq;
    // The same digits as the OS command takes: 1 for up, 2 for down, 0 for simplex.
    const char shiftChar = shift > 0 ? '1' : shift < 0 ? '2' : '0';
    // The widths are fixed because a reader finds the fields by position; 1425000 is sent in hertz
    // as 14250000. Frequency and mode come from the VFO in use, but there is one tone and one
    // shift for both.
    return QStringLiteral("IF%1%2+000000%3%4%5%6%7;")
        .arg(memoryChannel, 3, 10, QLatin1Char('0'))
        .arg(static_cast<qint64>(f) * 10, 8, 10, QLatin1Char('0'))
        .arg(QChar(onB ? modeB : mode))
        .arg(vfoOrMemory)
        .arg(toneMode)
        .arg(toneTx, 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(shiftChar));
}

// An empty result means "not a query" and lets OnCommand go on to parse the command. That is how
// "TX;" reads the state while "TX1;" sets it.
QString Ft450Sim::QueryReply(const QString& command) const
{
    const QString c = command.chopped(1);
    auto with = [&](const char* prefix, const QString& value) {
        return QLatin1String(prefix) + value + QLatin1Char(';');
    };
    if (c == QLatin1String("SM0"))
        return with("SM0", QStringLiteral("%1").arg(smeter, 3, 10, QLatin1Char('0')));
    if (c == QLatin1String("BY"))
        return with("BY", squelchOpen ? QStringLiteral("10") : QStringLiteral("00"));
    if (c == QLatin1String("TX"))
        return with("TX", transmitting ? QStringLiteral("1") : QStringLiteral("0"));
    if (c == QLatin1String("VS"))
        return with("VS", onB ? QStringLiteral("1") : QStringLiteral("0"));
    // The front-panel functions answer what was last set, or the radio's own default.
    static const struct {
        const char* query;  // without ";"
        // Must equal the key OnCommand builds from the command's name and keyDigits, or a value
        // that was set would never be read back.
        const char* key;    // of features
        // Can be shorter than the query, because the stored value may begin with the query's last
        // digits: "NB01;" stores "01" under NB, and "NB0;" then answers "NB01;".
        const char* prefix;
        // Needs the same shape as a stored value, since it is sent after the same prefix.
        const char* initial;
    } kQueries[] = {
        {"AC", "AC", "AC", "000"},       {"RA0", "RA", "RA", "00"},       {"PA0", "PA", "PA", "00"},
        {"GT0", "GT", "GT", "03"},       {"NB0", "NB", "NB", "00"},       {"NR0", "NR", "NR", "00"},
        {"RL0", "RL", "RL", "001"},      {"AG0", "AG", "AG", "0128"},     {"RG0", "RG", "RG", "0255"},
        {"BP00", "BP00", "BP00", "000"}, {"BP01", "BP01", "BP01", "001"}, {"SH0", "SH", "SH", "016"},
        {"CO00", "CO00", "CO00", "00"},  {"CO01", "CO01", "CO01", "14"},  {"EX058", "EX", "EX", "0580"},
    };
    for (const auto& q : kQueries)
        if (c == QLatin1String(q.query))
            return with(q.prefix, features.value(QLatin1String(q.key), QLatin1String(q.initial)));
    return {};
}

QString Ft450Sim::OnCommand(const QString& command)
{
    static const QString kRefused = QStringLiteral("?;");
    // Fixed replies come before everything else, so such a command neither changes state nor is
    // logged here, even if the radio would understand it.
    if (const auto it = replyTo.constFind(command); it != replyTo.constEnd())
        return *it;
    if (const QString r = QueryReply(command); !r.isEmpty())
        return r;
    // Two capitals and then digits, capitals or minus signs, up to the final ";". A command with
    // lower-case letters is refused and counted here.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^([A-Z]{2})([0-9A-Z-]*);$")).match(command);
    if (!m.hasMatch()) {
        ++unknown;
        return kRefused;
    }
    const QString name = m.captured(1);
    const QString arg = m.captured(2);
    // Logs the change and returns an empty string, so a setting is accepted without a reply.
    auto understood = [&](const QString& line) {
        log << line;
        return QString();
    };
    if (name == QLatin1String("ID") && arg.isEmpty())
        return QStringLiteral("ID") + identity + QLatin1Char(';');
    if (name == QLatin1String("IF") && arg.isEmpty())
        return IfReply();
    if (name == QLatin1String("AI") && (arg == QLatin1String("0") || arg == QLatin1String("1"))) {
        autoInformation = arg == QLatin1String("1");
        return understood(QStringLiteral("ai ") + arg);
    }
    if (name == QLatin1String("VS") && (arg == QLatin1String("0") || arg == QLatin1String("1"))) {
        onB = arg == QLatin1String("1");
        return understood(QStringLiteral("vfo ") + (onB ? 'B' : 'A'));
    }
    if ((name == QLatin1String("FA") || name == QLatin1String("FB")) && arg.size() == 8) {
        const qint64 hz = arg.toLongLong();
        // Takes 30 kHz to 60 MHz. Text that is not a number converts to 0 and is refused as well.
        // The refusal does not raise unknown, because the command itself is known.
        if (hz < 30000 || hz > 60000000)
            return kRefused;
        (name == QLatin1String("FA") ? freq : freqB) = static_cast<Frequency>(hz / 10);
        // The last digit is dropped, so 14250005 Hz is kept and logged as 1425000.
        return understood(QStringLiteral("freq %1 %2").arg(name[1]).arg(hz / 10));
    }
    // The mode goes to the VFO in use, whereas FA and FB name theirs.
    if (name == QLatin1String("MD") && arg.size() == 2 && arg[0] == QLatin1Char('0') &&
        QStringLiteral("123456789BC").contains(arg[1])) {
        (onB ? modeB : mode) = static_cast<uint8_t>(arg[1].unicode());
        return understood(QStringLiteral("mode ") + arg[1]);
    }
    if (name == QLatin1String("CN") && arg.size() == 3 && arg[0] == QLatin1Char('0') &&
        arg.mid(1).toInt() <= 49) {
        // This is a tone number up to 49, not a frequency, and it sets encoder and decoder
        // together.
        toneTx = toneRx = arg.mid(1).toInt();
        return understood(QStringLiteral("tone %1").arg(toneTx));
    }
    if (name == QLatin1String("CT") && arg.size() == 2 && arg[0] == QLatin1Char('0') &&
        arg[1] <= QLatin1Char('3')) {
        toneMode = arg[1].unicode() - '0';
        return understood(QStringLiteral("tone mode %1").arg(toneMode));
    }
    if (name == QLatin1String("OS") && arg.size() == 2 && arg[0] == QLatin1Char('0') &&
        arg[1] <= QLatin1Char('2')) {
        // Repeater shift exists only in FM.
        if (!InFm())
            return kRefused;
        // "OS01;" gives 1 and "OS02;" gives -1, the sign that IfReply turns back into a digit.
        shift = arg[1] == QLatin1Char('1') ? 1 : arg[1] == QLatin1Char('2') ? -1 : 0;
        return understood(QStringLiteral("shift %1").arg(shift));
    }
    // Menu 050 has to be caught before the table below, whose EX entry accepts only menu 058.
    // "EX050006;" sets offset to 60000.
    if (name == QLatin1String("EX") && arg.size() == 6 && arg.startsWith(QLatin1String("050"))) {
        offset = arg.mid(3).toInt() * 10000;
        return understood(QStringLiteral("offset %1").arg(offset));
    }
    if (name == QLatin1String("TX") && (arg == QLatin1String("0") || arg == QLatin1String("1"))) {
        transmitting = arg == QLatin1String("1");
        return understood(transmitting ? QStringLiteral("ptt on") : QStringLiteral("ptt off"));
    }
    if (name == QLatin1String("VV") && arg.isEmpty()) {
        // Copies A to B whichever VFO is in use, and leaves onB alone.
        freqB = freq;
        modeB = mode;
        return understood(QStringLiteral("vfo a=b"));
    }
    struct Feature {
        const char* name;
        const char* form;  // the arguments the radio takes
        // Lets one command hold several settings: with 2, "BP00100;" is stored as 100 under BP00
        // and cannot overwrite BP01.
        int keyDigits;     // leading digits that belong to the key
    };
    static const Feature kFeatures[] = {
        {"AC", "00[012]", 0},
        {"VM", "", 0},
        {"RA", "0[01]", 0},
        {"GT", "0[0124]", 0},
        {"PA", "0[01]", 0},
        {"EX", "058[01]", 0},
        {"NR", "0[01]", 0},
        {"NB", "0[01]", 0},
        {"BP", "00[0-9]{3}|01[0-9]{3}", 2},
        {"RL", "0[0-9]{2}", 0},
        {"AG", "0[0-9]{3}", 0},
        {"RG", "0[0-9]{3}", 0},
        {"SH", "0(00|16|31)", 0},
        {"CO", "00(-[12]|0[012])|01[0-9]{2}", 2},
    };
    for (const Feature& f : kFeatures) {
        if (name != QLatin1String(f.name))
            continue;
        // The group makes the anchors hold for every alternative; without it,
        // "00[0-9]{3}|01[0-9]{3}" would also accept longer arguments.
        const QRegularExpression form(QStringLiteral("^(%1)$").arg(QLatin1String(f.form)));
        // A known name with a bad argument leaves the loop and ends up refused and counted as
        // unknown, with features unchanged.
        if (!form.match(arg).hasMatch())
            break;
        const QString key = name + arg.left(f.keyDigits);
        features[key] = arg.mid(f.keyDigits);
        // Counted on top of being stored, so a repeated tune start still shows although the stored
        // value stays "002".
        if (command == QLatin1String("AC002;"))
            ++tuneCycles;
        return understood(QStringLiteral("set %1 %2").arg(key, arg.mid(f.keyDigits)).trimmed());
    }
    ++unknown;
    return kRefused;
}

}  // namespace tarvik::test
