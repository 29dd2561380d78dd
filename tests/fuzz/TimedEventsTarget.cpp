/*
 * Writes the input as the timed events file of a scoped working folder and loads it twice, with a
 * point and with a comma as decimal mark. A load that leaves cmdTimed disabled must have shown one
 * message and kept no event. One that leaves it enabled must account for every record
 * ParseTimedEventRecords finds in the same bytes; only then are presets tuned to and the event
 * check run at four times of day.
 */
#include "FuzzApp.h"
#include "FuzzTargets.h"
#include "mainwindow/TimedEvents.h"
#include "support/WorkingFolder.h"

#include <QTime>

namespace tarvik::fuzz {

namespace {

// Tuning to each preset of the list, as the operator's clicks do.
void ChooseEveryPreset(test::TestApp& t)
{
    const TimedEventsState& timed = t.st.timed;
    // TimedPresetMax is the last index, -1 without presets; the limit of 100 clicks bounds the
    // time a long list takes.
    for (int k = 0; k <= timed.TimedPresetMax && k < 100; ++k) {
        // Cleared before each click, so that a set flag comes from this preset and not from the
        // one before.
        t.st.tune.PendingTune = false;
        t.st.form1.cboTimedEvents.caption = timed.TimedPresetText[k];
        cboTimedEvents_Click(t.app);
        FuzzCheck(t.st.tune.PendingTune, "a preset that was read can be tuned to");
    }
    FuzzCheck(t.prompter.boxes.isEmpty(), "a preset that was read tunes without a message");
}

}  // namespace

int FuzzTimedEvents(const uint8_t* data, size_t size)
{
    // The reader takes the file by its bare name from the working folder; the
    // fuzzer's own files are relative to the folder it was started in.
    const test::ScopedWorkingFolder work;
    const QByteArray content = Input(data, size);
    FuzzCheck(work.Write(QStringLiteral("TimedEvents.txt"), content), "the timed events file is written");
    const qsizetype records = ParseTimedEventRecords(content).size();
    for (char decimal : {'.', ','}) {
        const auto t = FuzzApp(decimal);
        t->st.form1.chkOnOff.value = 1;
        LoadTimedEvents(t->app);
        const TimedEventsState& timed = t->st.timed;
        if (!t->st.form1.cmdTimed.enabled) {
            FuzzCheck(t->prompter.boxes.size() == 1, "a refused file is reported once");
            FuzzCheck(timed.TimedPresetMax == -1 && timed.TimedShellMax == -1 &&
                          t->st.form1.cboTimedEvents.items.isEmpty(),
                      "a refused file leaves no event");
            continue;
        }
        FuzzCheck(t->prompter.boxes.isEmpty(), "a file taken whole shows no message");
        // Both maxima are last indexes: three presets and no launch give 2 + 1 + -1 + 1 = 3
        // records.
        FuzzCheck(timed.TimedPresetMax + 1 + timed.TimedShellMax + 1 == records,
                  "every record is a preset or a launch");
        FuzzCheck(timed.TimedPresetFreq.size() == timed.TimedPresetMax + 1 &&
                      timed.TimedPresetMode.size() == timed.TimedPresetMax + 1 &&
                      t->st.form1.cboTimedEvents.items.size() == timed.TimedPresetMax + 1 &&
                      timed.TimedShellCommand.size() == timed.TimedShellMax + 1 &&
                      timed.TimedShellDone.size() == timed.TimedShellMax + 1,
                  "the tables of a kind are of one length");
        ChooseEveryPreset(*t);
        for (const QTime time : {QTime(0, 0), QTime(7, 30), QTime(12, 0), QTime(23, 59)}) {
            t->clock.local.setTime(time);
            t->clock.now = 0;
            CheckTimedEvents(t->app);
        }
    }
    return 0;
}

}  // namespace tarvik::fuzz
