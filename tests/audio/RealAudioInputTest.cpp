#include "mainwindow/Recorder.h"
#include "mainwindow/WaveFile.h"
#include "platform/qt/QtAudio.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace tarvik;

// Records through Qt Multimedia from a PulseAudio pipe source: what the test
// writes into the pipe must come out of the saved wave file byte for byte; the
// take then plays to its end on the server's sink.
// './tarvik.sh test' starts a private daemon with that source and names its
// pipe in TARVIK_TEST_AUDIO_FIFO.
TEST(RealAudioInput, TheSavedWaveHoldsTheSamplesWrittenIntoAPipeSource)
{
    const QString fifo = qEnvironmentVariable("TARVIK_TEST_AUDIO_FIFO");
    if (fifo.isEmpty())
        GTEST_SKIP() << "No test sound server: TARVIK_TEST_AUDIO_FIFO is not set ('./tarvik.sh test' starts "
                        "a PulseAudio daemon with a pipe source for this case)";
    QtAudioInput audio;
    const QStringList names = audio.DeviceNames();
    if (names.isEmpty())
        GTEST_SKIP() << "No PulseAudio server reachable (PULSE_SERVER=" << qgetenv("PULSE_SERVER").constData()
                     << ")";
    const int pipe = names.indexOf(QStringLiteral("TARVIK-test-pipe"));
    if (pipe < 0)
        GTEST_SKIP() << "The PulseAudio server lists no TARVIK-test-pipe source: "
                     << names.join(", ").toStdString();

    QtAudioOutput output;
    test::TestApp t;
    t.pf.audio = &audio;
    t.pf.audioOut = &output;
    RecorderForm form(t.app);
    PcmStore* store = nullptr;
    form.NewStore = [&store] {
        std::unique_ptr<PcmStore> s = PcmRecording::Create();
        store = s.get();
        return s;
    };
    form.Form_Load();
    t.st.recorder.frmRecord.Combo2.listIndex = pipe;
    t.st.recorder.frmRecord.chkSquelch.value = 0;
    form.optBits_Click(1);
    form.optFreq_Click(1);  // 22050 Hz, 16 bit: the pipe's own format, so nothing is converted
    ASSERT_NE(store, nullptr);

    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0) << "cannot open " << fifo.toStdString();
    form.MMControl2_RecordClick();
    ASSERT_TRUE(t.prompter.Texts().isEmpty()) << t.prompter.Texts().join("; ").toStdString();
    ASSERT_TRUE(t.st.recorder.RecordingArmed);

    // Half a second of a known, non-repeating pattern of 16-bit samples.
    QByteArray samples(22050, '\0');
    for (int i = 0; i + 1 < samples.size(); i += 2) {
        const quint16 v = static_cast<quint16>(i * 173 + (i >> 7) * 11);
        samples[i] = static_cast<char>(v & 0xFF);
        samples[i + 1] = static_cast<char>(v >> 8);
    }
    qint64 written = 0;
    QElapsedTimer clock;
    clock.start();
    while (store->Size() < samples.size() && clock.elapsed() < test::kEventMs) {
        if (written < samples.size()) {
            const ssize_t n = ::write(writer, samples.constData() + written, samples.size() - written);
            if (n > 0)
                written += n;
        }
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    ::close(writer);
    form.MMControl2_StopClick();
    ASSERT_EQ(written, samples.size());
    ASSERT_EQ(store->Size(), samples.size()) << "after " << clock.elapsed() << " ms";

    QTemporaryDir dir;
    t.files.answers.push_back(dir.filePath("pipe"));
    form.recSave_Click();
    QFile saved(dir.filePath("pipe.wav"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray file = saved.readAll();
    EXPECT_EQ(file.left(44), WaveHeader(22050, 16, samples.size()));
    EXPECT_TRUE(file.mid(44) == samples) << "the recorded samples differ from those written";

    // Played back on the server's sink, the take runs to its end.
    ASSERT_TRUE(output.Available());
    form.MMControl2_PlayClick();
    ASSERT_TRUE(output.IsPlaying());
    clock.restart();
    while (output.IsPlaying() && clock.elapsed() < test::kEventMs) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_FALSE(output.IsPlaying()) << "still playing after " << clock.elapsed() << " ms";
    EXPECT_TRUE(t.prompter.Texts().isEmpty()) << t.prompter.Texts().join("; ").toStdString();
    form.MMControl2_PlayClick();  // at the end, Play starts nothing until Rewind
    EXPECT_FALSE(output.IsPlaying());
}
