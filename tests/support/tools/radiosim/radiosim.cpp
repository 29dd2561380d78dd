// tarvik-radiosim: runs a simulated radio on a pseudo-terminal and prints the
// terminal's path on the first line of its output. Point the program at it with
// TARVIK_COM<n>=<path>. It ends on SIGTERM or SIGINT, and with --watch-input
// also when its standard input closes (the program that started it is gone).
//
//   tarvik-radiosim [--model FT817] [--freq 14525000] [--mode 08]
//                   [--answer normal|silent|late|short|twice|garbage|late-short|late-last|stray|noise|jitter]
//                   [--late-ms 200] [--log]
//
// late answers everything late-ms late; late-short only the one-byte replies,
// late-last the last byte of every reply; stray adds a random byte after each reply;
// noise sends random bytes, as many as the reply holds, before every fifth reply,
// which then comes late-ms late; jitter answers each reply a random 0 to late-ms ms
// late, in order.
//
// With --watch-input its standard input takes commands, one a line, as an
// operator turning the radio's knobs while it runs:
//   freq <10 Hz units>   the frequency of the VFO in use
//   mode <hex code>      the mode, as the radio codes it
//   smeter <n>           the S-meter, in the model's own units
//   squelch open|closed
//   signal <10 Hz units> <n>  a carrier there: within 1 kHz of it the S-meter reads n and the
//                        squelch is open (n 0 takes the carrier away)
//   late <ms>            answers ms late from now on (what is due already still comes
//                        when due); late 0 answers on time again
//   answer <how> [<ms>]  answers as --answer says from now on, late by ms where it is late
//   stats                prints "in <bytes> out <bytes> reads <n>" on standard output: the bytes
//                        heard and said so far and the frequency read-backs asked for
//   heard                prints "heard <hex>" on standard output: every byte heard since the
//                        last "heard", in order ("heard -" for none)
//   stall                stops reading for good, and keeps the terminal full from its own
//                        end, so that every write of the program blocks

#include "rig/RigModel.h"
#include "support/sim/SimRadio.h"

#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using namespace tarvik;
using namespace tarvik::test;

namespace {

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Counts the frequency read-backs in what the program sends: the model's
// read-back frame, or "IF;" of the FT-450.
class ReadCounter {
public:
    explicit ReadCounter(const RigModel& model) : model_(model) {}

    void Heard(const QByteArray& bytes)
    {
        pending_ += bytes;
        if (model_.IsFt450()) {
            for (qsizetype end = pending_.indexOf(';'); end >= 0; end = pending_.indexOf(';')) {
                reads += pending_.left(end + 1) == "IF;" ? 1 : 0;
                pending_.remove(0, end + 1);
            }
            return;
        }
        for (; pending_.size() >= 5; pending_.remove(0, 5))
            reads += static_cast<uint8_t>(pending_[4]) == model_.readOpcode &&
                             static_cast<uint8_t>(pending_[3]) == model_.readP4
                         ? 1
                         : 0;
    }

    qint64 reads = 0;

private:
    const RigModel& model_;
    QByteArray pending_;
};

// The band the receiver hears: carriers over the quiet S-meter and squelch that
// "smeter" and "squelch" set.
struct Band {
    std::map<Frequency, int> carriers;  // frequency to S-meter level
    int quietSmeter = 0;
    bool quietSquelchOpen = false;

    void Tune(SimRadio& sim) const
    {
        const Frequency f = sim.onB ? sim.freqB : sim.freq;
        sim.smeter = quietSmeter;
        sim.squelchOpen = quietSquelchOpen;
        for (const auto& [at, level] : carriers) {
            if (std::abs(f - at) <= 100) {
                sim.smeter = level;
                sim.squelchOpen = true;
            }
        }
    }
};

const std::pair<const char*, Answer> kAnswers[] = {{"normal", Answer::Normal},
                                                   {"silent", Answer::Silent},
                                                   {"late", Answer::Late},
                                                   {"short", Answer::Short},
                                                   {"twice", Answer::Twice},
                                                   {"garbage", Answer::Garbage},
                                                   {"late-short", Answer::LateShort},
                                                   {"late-last", Answer::LateLastByte},
                                                   {"stray", Answer::StrayByte},
                                                   {"noise", Answer::NoiseBefore},
                                                   {"jitter", Answer::Jitter}};

bool ParseAnswer(const QString& name, Answer& how)
{
    for (const auto& [text, a] : kAnswers) {
        if (name == QLatin1String(text)) {
            how = a;
            return true;
        }
    }
    return false;
}

// One command line of standard input; false when it is not understood.
bool Command(SimRadio& sim, Band& band, int& lateMs, const QString& line, qint64 in, qint64 out, qint64 reads,
             QByteArray& heard)
{
    const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.size() == 1 && w[0] == QLatin1String("heard")) {
        std::printf("heard %s\n", heard.isEmpty() ? "-" : heard.toHex().constData());
        std::fflush(stdout);
        heard.clear();
        return true;
    }
    if ((w.size() == 2 || w.size() == 3) && w[0] == QLatin1String("answer")) {
        Answer how = Answer::Normal;
        bool ok = ParseAnswer(w[1], how);
        const int ms = w.size() == 3 ? w[2].toInt(&ok) : lateMs;
        if (!ok || ms < 0)
            return false;
        sim.answer = how;
        lateMs = sim.lateMs = ms;
        return true;
    }
    if (w.size() == 1 && w[0] == QLatin1String("stats")) {
        std::printf("in %lld out %lld reads %lld\n", static_cast<long long>(in), static_cast<long long>(out),
                    static_cast<long long>(reads));
        std::fflush(stdout);
        return true;
    }
    if (w.size() == 3 && w[0] == QLatin1String("signal")) {
        bool okFreq = false;
        bool okLevel = false;
        const int f = w[1].toInt(&okFreq);
        const int level = w[2].toInt(&okLevel);
        if (okFreq && okLevel && level > 0)
            band.carriers[f] = level;
        else if (okFreq && okLevel)
            band.carriers.erase(f);
        return okFreq && okLevel;
    }
    if (w.size() != 2)
        return false;
    bool ok = false;
    if (w[0] == QLatin1String("freq")) {
        const int f = w[1].toInt(&ok);
        (sim.onB ? sim.freqB : sim.freq) = f;
    } else if (w[0] == QLatin1String("mode")) {
        const int m = w[1].toInt(&ok, 16);
        (sim.onB ? sim.modeB : sim.mode) = static_cast<uint8_t>(m);
    } else if (w[0] == QLatin1String("smeter")) {
        band.quietSmeter = w[1].toInt(&ok);
    } else if (w[0] == QLatin1String("late")) {
        const int ms = w[1].toInt(&ok);
        ok = ok && ms >= 0;
        if (ok) {
            lateMs = sim.lateMs = ms;
            sim.answer = ms > 0 ? Answer::Late : Answer::Normal;
        }
    } else if (w[0] == QLatin1String("squelch")) {
        ok = w[1] == QLatin1String("open") || w[1] == QLatin1String("closed");
        band.quietSquelchOpen = w[1] == QLatin1String("open");
    }
    band.Tune(sim);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("model"), QStringLiteral("Rig model, as RigType names it."),
                    QStringLiteral("name"), QStringLiteral("FT817")});
    args.addOption(
        {QStringLiteral("freq"), QStringLiteral("Start frequency, 10 Hz units."), QStringLiteral("f")});
    args.addOption({QStringLiteral("mode"), QStringLiteral("Start mode, as the radio codes it."),
                    QStringLiteral("code")});
    args.addOption(
        {QStringLiteral("answer"),
         QStringLiteral(
             "normal, silent, late, short, twice, garbage, late-short, late-last, stray, noise or jitter."),
         QStringLiteral("how"), QStringLiteral("normal")});
    args.addOption({QStringLiteral("late-ms"), QStringLiteral("Delay of a late answer."),
                    QStringLiteral("ms"), QStringLiteral("200")});
    args.addOption(
        {QStringLiteral("log"), QStringLiteral("Print every command understood on standard error.")});
    args.addOption({QStringLiteral("watch-input"), QStringLiteral("End when standard input closes.")});
    args.process(qapp);

    const RigModelId model = ParseRigType(args.value(QStringLiteral("model")));
    std::unique_ptr<SimRadio> sim = MakeSimRadio(model);
    if (!sim) {
        std::fprintf(stderr, "tarvik-radiosim: unknown model %s\n",
                     qPrintable(args.value(QStringLiteral("model"))));
        return 2;
    }
    if (args.isSet(QStringLiteral("freq")))
        sim->freq = sim->freqB = args.value(QStringLiteral("freq")).toInt();
    if (args.isSet(QStringLiteral("mode")))
        sim->mode = sim->modeB = static_cast<uint8_t>(args.value(QStringLiteral("mode")).toInt(nullptr, 16));
    ParseAnswer(args.value(QStringLiteral("answer")), sim->answer);
    int lateMs = args.value(QStringLiteral("late-ms")).toInt();
    sim->lateMs = lateMs;
    sim->latePasses = 1;  // scheduled in milliseconds below
    const bool log = args.isSet(QStringLiteral("log"));

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("tarvik-radiosim: pseudo-terminal");
        return 1;
    }
    const char* path = ::ptsname(master);
    // Keep the terminal open ourselves, so the master never sees a hang-up
    // between the program's opens, and make it raw until the program sets it.
    const int slave = ::open(path, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        std::perror("tarvik-radiosim: open terminal");
        return 1;
    }
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    std::printf("%s\n", path);
    std::fflush(stdout);

    struct Due {
        qint64 at;
        QByteArray bytes;
    };
    std::vector<Due> due;
    QElapsedTimer clock;
    clock.start();
    pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    bool watchInput = args.isSet(QStringLiteral("watch-input"));
    ReadCounter counter(ModelOf(model));
    Band band;
    // Each command is answered as the radio hears the band where it is tuned.
    sim->beforeCommand = [&band](SimRadio& s) { band.Tune(s); };
    qint64 bytesIn = 0;
    qint64 bytesOut = 0;
    QByteArray heardSince;
    QByteArray commandLine;
    // Takes in what the program sent and answers it; false when nothing came.
    const auto hearMaster = [&]() -> bool {
        char buffer[512];
        const ssize_t r = ::read(master, buffer, sizeof buffer);
        if (r <= 0)
            return false;
        const int logged = sim->log.size();
        const QByteArray heard(buffer, static_cast<int>(r));
        bytesIn += heard.size();
        heardSince += heard;
        // A long run that never asks keeps only its last megabyte.
        if (heardSince.size() > (1 << 20))
            heardSince.remove(0, heardSince.size() - (1 << 20));
        counter.Heard(heard);
        sim->nowMs = static_cast<uint32_t>(clock.elapsed());
        for (const SimRadio::Delivery& d : sim->Hear(heard)) {
            bytesOut += d.bytes.size();
            if (d.afterMs > 0)
                due.push_back({clock.elapsed() + d.afterMs, d.bytes});
            else if (d.afterPasses > 0)
                due.push_back({clock.elapsed() + lateMs, d.bytes});
            else
                WriteAll(master, d.bytes);
        }
        if (log)
            for (int i = logged; i < sim->log.size(); ++i)
                std::fprintf(stderr, "%s\n", qPrintable(sim->log[i]));
        // Keep the log from growing in a long benchmark.
        if (sim->log.size() > 1000)
            sim->log.clear();
        return true;
    };
    // Stalled: what the program's writes would go into is kept full from our end.
    bool stalled = false;
    const auto fill = [slave] {
        const int flags = ::fcntl(slave, F_GETFL);
        ::fcntl(slave, F_SETFL, flags | O_NONBLOCK);
        static const QByteArray filler(4096, '\0');
        while (::write(slave, filler.constData(), static_cast<size_t>(filler.size())) > 0) {
        }
        ::fcntl(slave, F_SETFL, flags);
    };
    for (;;) {
        int timeout = -1;
        for (const Due& d : due)
            timeout = timeout < 0 ? int(std::max<qint64>(0, d.at - clock.elapsed()))
                                  : std::min(timeout, int(std::max<qint64>(0, d.at - clock.elapsed())));
        if (stalled) {
            fill();
            fds[0].events = 0;
            timeout = timeout < 0 ? 5 : std::min(timeout, 5);
        }
        const int n = ::poll(fds, watchInput ? 2 : 1, timeout);
        if (n < 0 && errno != EINTR)
            break;
        for (auto it = due.begin(); it != due.end();) {
            if (it->at <= clock.elapsed()) {
                WriteAll(master, it->bytes);
                it = due.erase(it);
            } else {
                ++it;
            }
        }
        if (watchInput && (fds[1].revents & (POLLIN | POLLHUP))) {
            char c;
            const ssize_t r = ::read(STDIN_FILENO, &c, 1);
            if (r == 0)
                break;  // the program that started us has gone
            if (r < 0)
                watchInput = false;
            if (r == 1 && c != '\n') {
                commandLine += c;
            } else if (r == 1) {
                // What the program sent before the command is heard first, so that
                // "heard" and "stats" tell all of it.
                for (pollfd pending{master, POLLIN, 0};
                     !stalled && ::poll(&pending, 1, 0) > 0 && (pending.revents & POLLIN) && hearMaster();)
                    pending.revents = 0;
                if (commandLine.trimmed() == "stall")
                    stalled = true;
                else if (!commandLine.trimmed().isEmpty() &&
                         !Command(*sim, band, lateMs, QString::fromLatin1(commandLine), bytesIn, bytesOut,
                                  counter.reads, heardSince))
                    std::fprintf(stderr, "tarvik-radiosim: not understood: %s\n", commandLine.constData());
                commandLine.clear();
            }
        }
        if (!stalled && (fds[0].revents & POLLIN))
            hearMaster();
    }
    ::close(slave);
    ::close(master);
    return 0;
}
