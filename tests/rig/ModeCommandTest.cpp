/*
 * Checks what SetRigMode does when a mode button is pressed: the frame on the wire, the text in
 * the mode box and the value kept in LastModeSent. A button is just an index, and its meaning
 * depends on the model, so the main test walks a table of models and their twelve positions. Press
 * carries one request through SetRigMode and returns the traffic it caused. The other tests cover
 * the narrow buttons, whose frame depends on what the screen shows, the VR-5000's second receiver
 * and a press while transmitting.
 */
#include "rig/ModeCommand.h"
#include "rig/RigModel.h"
#include "support/sim/SimRig.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Returns the traffic of this press alone, because the log is emptied first. It also checks on
// each call that the request is used up, which covers refused presses and buttons without a mode.
QStringList Press(SimRig& r, int index)
{
    r.ClearWire();
    r.st.req.RequestedModeIndex = index;
    r.st.req.PendingModeChange = true;
    SetRigMode(r.app);
    EXPECT_FALSE(r.st.req.PendingModeChange);
    return r.Sent();
}

}  // namespace

TEST(SetRigMode, EveryModeButtonOfEveryModel)
{
    // Each cell: the mode the box shows afterwards and the frame sent; "" for a button without a mode.
    struct Row {
        RigModelId model;
        // Indexed like the model's modeButtons, so a cell's position is the button index passed to
        // Press.
        const char* cells[12];
    };
    // The same index can mean different modes: button 3 is FM on the FT-817 but CWR on the FT-920.
    // The place of the mode byte differs too. Frames ending in 07 carry it first, those ending in
    // 0C carry it fourth, and the VR-5000 adds a second byte that goes with the mode.
    const Row rows[] = {
        {RigModelId::FT817,
         {"LSB 00 00 00 00 07", "USB 01 00 00 00 07", "CW 02 00 00 00 07", "FM 08 00 00 00 07",
          "AM 04 00 00 00 07", "CWR 03 00 00 00 07", "DIG 0A 00 00 00 07", "PKT 0C 00 00 00 07", "", "", "",
          ""}},
        {RigModelId::FT817ND,
         {"LSB 00 00 00 00 07", "USB 01 00 00 00 07", "CW 02 00 00 00 07", "FM 08 00 00 00 07",
          "AM 04 00 00 00 07", "CWR 03 00 00 00 07", "DIG 0A 00 00 00 07", "PKT 0C 00 00 00 07", "", "", "",
          ""}},
        {RigModelId::FT857,
         {"LSB 00 00 00 00 07", "USB 01 00 00 00 07", "CW 02 00 00 00 07", "FM 08 00 00 00 07",
          "AM 04 00 00 00 07", "CWR 03 00 00 00 07", "DIG 0A 00 00 00 07", "PKT 0C 00 00 00 07",
          "FMN 88 00 00 00 07", "", "", ""}},
        {RigModelId::FT897D,
         {"LSB 00 00 00 00 07", "USB 01 00 00 00 07", "CW 02 00 00 00 07", "FM 08 00 00 00 07",
          "AM 04 00 00 00 07", "CWR 03 00 00 00 07", "DIG 0A 00 00 00 07", "PKT 0C 00 00 00 07",
          "FMN 88 00 00 00 07", "", "", ""}},
        {RigModelId::FT847,
         {"LSB 00 00 00 00 07", "USB 01 00 00 00 07", "CW 02 00 00 00 07", "FM 08 00 00 00 07",
          "AM 04 00 00 00 07", "CWR 03 00 00 00 07", "", "", "", "", "", ""}},
        {RigModelId::FT450,
         {"LSB MD01;", "USB MD02;", "CW MD03;", "FM MD04;", "AM MD05;", "RTYL MD06;", "CWR MD07;",
          "USRL MD08;", "RTYU MD09;", "FMN MD0B;", "USRU MD0C;", ""}},
        {RigModelId::FRG100,
         {"LSB 00 00 00 00 0C", "USB 00 00 00 01 0C", "CW 00 00 00 02 0C", "FM 00 00 00 06 0C",
          "AM 00 00 00 04 0C", "CWN 00 00 00 03 0C", "AMN 00 00 00 05 0C", "", "", "", "", ""}},
        {RigModelId::FT920,
         {"LSB 00 00 00 00 0C", "USB 00 00 00 01 0C", "CW 00 00 00 02 0C", "CWR 00 00 00 03 0C",
          "FM 00 00 00 06 0C", "FMN 00 00 00 07 0C", "", "AM 00 00 00 04 0C", "PKTF 00 00 00 0B 0C",
          "RTYU 00 00 00 0A 0C", "RTYL 00 00 00 09 0C", ""}},
        {RigModelId::FT1000MP,
         {"LSB 00 00 00 00 0C", "USB 00 00 00 01 0C", "CW 00 00 00 02 0C", "FM 00 00 00 06 0C",
          "AM 00 00 00 04 0C", "CWR 00 00 00 03 0C", "", "PKTL 00 00 00 0A 0C", "PKTF 00 00 00 0B 0C",
          "RTYU 00 00 00 09 0C", "RTYL 00 00 00 08 0C", "AMS 00 00 00 05 0C"}},
        {RigModelId::VR5000,
         {"LSB 00 21 00 00 07", "WAM 44 63 00 00 07", "AM 04 03 00 00 07", "WFM 48 44 00 00 07", "", "", "",
          "USB 01 21 00 00 07", "AMN 84 43 00 00 07", "CW 02 21 00 00 07", "FMN 88 14 00 00 07", ""}},
        {RigModelId::NotSet, {"", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Row& row : rows) {
        const RigModel& m = ModelOf(row.model);
        for (int i = 0; i < 12; ++i) {
            // The narrow buttons have tests of their own.
            if (QString::fromLatin1(m.modeButtons[i]) == QLatin1String(kNarrowButton))
                continue;
            SimRig r(row.model);
            // Neither this text nor the one below is a mode, so afterwards it is plain whether the
            // box and LastModeSent were written or left alone.
            r.st.form1.txtMode.caption = QStringLiteral("XX");
            r.st.tune.LastModeSent = QStringLiteral("old");
            const QString cell = QString::fromLatin1(row.cells[i]);
            // The first word is the mode and the rest is the frame: "LSB 00 00 00 00 07" splits
            // into "LSB" and "00 00 00 00 07". A blank cell gives two empty strings.
            const QString mode = cell.section(QLatin1Char(' '), 0, 0);
            const QString frame = cell.section(QLatin1Char(' '), 1);
            QStringList expected;
            if (!cell.isEmpty())
                expected << frame;
            // Models that acknowledge a command have their one-byte reply in the log as well,
            // marked with "<".
            if (!cell.isEmpty() && m.ack)
                expected << QStringLiteral("< 00");
            EXPECT_EQ(Press(r, i), expected) << m.name << " " << i;
            EXPECT_EQ(r.st.form1.txtMode.caption, cell.isEmpty() ? QStringLiteral("XX") : mode)
                << m.name << " " << i;
            // A button without a mode still touches LastModeSent on most models: it takes over the
            // text in the mode box, here "XX". The VR-5000 keeps its old value.
            const QString last =
                cell.isEmpty() ? (m.IsVr5000() ? QStringLiteral("old") : QStringLiteral("XX")) : mode;
            EXPECT_EQ(r.st.tune.LastModeSent, last) << m.name << " " << i;
            EXPECT_FALSE(r.st.link.CommError) << m.name << " " << i;
            // A rig may have no simulator behind it, so the pointer is tested before its count of
            // unknown commands is read.
            if (r.sim) {
                EXPECT_EQ(r.sim->unknown, 0) << m.name << " " << i;
            }
        }
    }
}

// The FT-847's button 6 chooses its frame by the text in the mode box. The narrow code is the
// normal one with the top bit set: CW is 02 in the table above and 82 here, FM is 08 and 88.
TEST(SetRigMode, Ft847NarrowButtonByTheModeBox)
{
    struct Case {
        const char* box;
        QStringList wire;
        const char* after;
    };
    // Names that are already narrow map to themselves, so a further press doesn't switch back to
    // wide. USB has no narrow form: nothing is sent and the box keeps its text.
    const Case cases[] = {
        {"CW", {"82 00 00 00 07"}, "CWN"},   {"CWN", {"82 00 00 00 07"}, "CWN"},
        {"CWR", {"83 00 00 00 07"}, "CWRN"}, {"CWRN", {"83 00 00 00 07"}, "CWRN"},
        {"AM", {"84 00 00 00 07"}, "AMN"},   {"FM", {"88 00 00 00 07"}, "FMN"},
        {"FMN", {"88 00 00 00 07"}, "FMN"},  {"USB", {}, "USB"},
    };
    for (const Case& c : cases) {
        SimRig r(RigModelId::FT847);
        r.st.form1.txtMode.caption = QString::fromLatin1(c.box);
        EXPECT_EQ(Press(r, 6), c.wire) << c.box;
        EXPECT_EQ(r.st.form1.txtMode.caption, c.after);
        EXPECT_EQ(r.st.tune.LastModeSent, c.after);
        // Pressed again: the same frame once more.
        EXPECT_EQ(Press(r, 6), c.wire) << c.box;
    }
}

// On the FT-920 the narrow indicator decides, not the mode: visible sends 01 and hidden sends 02,
// both with opcode 8C. The mode box stays at FM, and LastModeSent takes the same text.
TEST(SetRigMode, Ft920NarrowButtonByTheIndicator)
{
    SimRig r(RigModelId::FT920);
    r.st.form1.txtMode.caption = QStringLiteral("FM");
    r.st.form1.lblNarrow.visible = true;
    EXPECT_EQ(Press(r, 6), QStringList{"00 00 00 01 8C"});
    r.st.form1.lblNarrow.visible = false;
    EXPECT_EQ(Press(r, 6), QStringList{"00 00 00 02 8C"});
    EXPECT_EQ(r.st.form1.txtMode.caption, "FM");
    EXPECT_EQ(r.st.tune.LastModeSent, "FM");
    EXPECT_TRUE(r.sim->narrow);
}

TEST(SetRigMode, Vr5000SubReceiverKeepsItsModeAndTheLastFrequency)
{
    SimRig r(RigModelId::VR5000);
    // With VFO A not selected the frame must address the second receiver: it ends in 37, where the
    // table above has 07 for the same FMN button.
    r.st.rig.VfoASelected = false;
    r.st.form1.txtVfoA.caption = QStringLiteral("145.575.00");
    r.st.rig.FrequencyDisplayText = QStringLiteral("145.575.00");
    EXPECT_EQ(Press(r, 10), QStringList{"88 14 00 00 37"});
    EXPECT_EQ(r.st.form1.txtMode.caption, "FMN");
    EXPECT_EQ(r.st.rig.VfoBMode, "FMN");
    EXPECT_EQ(r.st.rig.CurrentModeName, "FMN");
    EXPECT_EQ(r.st.rig.VR5000ModeLetter, "f");
    // The stored text is the displayed frequency without its second dot, followed by the mode
    // letter: "145.575.00" and "f" give "145.57500f".
    EXPECT_EQ(r.st.cfg.VR5000LastFreqMode, "145.57500f");
    EXPECT_EQ(r.t.store.writes, QStringList{"TARVIK/Settings/VR5000LastFreqMode=145.57500f"});
    EXPECT_EQ(r.t.up.calls, QStringList{"ShowVR5000StepPanel"});
    EXPECT_EQ(r.Sim<Vr5000Sim>().modeB, 0x88);

    // No frequency shown yet (a refused GoTo): the mode goes out, the store is left alone.
    SimRig empty(RigModelId::VR5000);
    empty.st.rig.VfoASelected = false;
    EXPECT_EQ(Press(empty, 10), QStringList{"88 14 00 00 37"});
    // Still the value from before the press. Building a new one from an empty display would store
    // a mode letter with no frequency.
    EXPECT_EQ(empty.st.cfg.VR5000LastFreqMode, "145.575f");
    EXPECT_TRUE(empty.t.store.writes.isEmpty());
    EXPECT_TRUE(empty.t.prompter.boxes.isEmpty());
}

TEST(SetRigMode, ARequestWhileTransmittingIsDroppedAndTheSameButtonSendsAgain)
{
    SimRig r(RigModelId::FT857);
    r.st.req.Transmitting = true;
    // A known value, to show that the refused press leaves LastModeSent as it was.
    r.st.tune.LastModeSent = QStringLiteral("USB");
    EXPECT_TRUE(Press(r, 3).isEmpty());
    EXPECT_EQ(r.st.tune.LastModeSent, "USB");
    r.st.req.Transmitting = false;
    EXPECT_EQ(Press(r, 8), (QStringList{"88 00 00 00 07", "< 00"}));
    // The second press repeats the frame although the mode is already set; SetRigMode doesn't
    // filter out a mode equal to the last one.
    EXPECT_EQ(Press(r, 8), (QStringList{"88 00 00 00 07", "< 00"}));
    EXPECT_EQ(r.sim->mode, 0x88);
}
