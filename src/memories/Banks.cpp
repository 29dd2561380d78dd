/*
 * Moves memory banks between the settings store and the one bank held in memory. A table pairing
 * key suffixes with record members drives loading, saving and clearing, so all three use the same
 * keys. Loading also corrects some values and paints the labels, and writers commit once after
 * their last write. Bank names live in the button captions, from which they are saved and from
 * which message texts are made.
 */
#include "memories/Banks.h"

#include "rig/SettingsCommit.h"
#include "rig/SettingsReader.h"

namespace tarvik {

namespace {

constexpr Colour kLightOrange{255, 224, 192};

// One field of a slot: its key suffix and its member; the defaults are BankMemory's.
struct SlotField {
    const char* suffix;
    QString BankMemory::*member;
};

// The order matters: ClearBank resets the first six entries, so a field inserted or moved among
// them changes what clearing keeps. The suffixes are part of the stored keys; renaming one makes
// the values already stored read as defaults.
const SlotField kSlotFields[] = {
    {"ClickToSet", &BankMemory::ClickToSet},
    {"Name", &BankMemory::Name},
    {"Freq", &BankMemory::Freq},
    {"Mode", &BankMemory::Mode},
    {"CTCSS", &BankMemory::CTCSS},
    {"EncDec", &BankMemory::EncDec},
    {"Shift", &BankMemory::Shift},
    {"Scan", &BankMemory::Scan},
    {"Offset", &BankMemory::Offset},
};

// "Bank1M0Freq": the bank counts from 1, the slot from 0.
QString SlotKey(int bank, int slot, const SlotField& field)
{
    return QStringLiteral("Bank%1M%2%3").arg(bank + 1).arg(slot).arg(QString::fromLatin1(field.suffix));
}

QString BankNameKey(int bank)
{
    return QStringLiteral("Bank%1Name").arg(bank + 1);
}

// With ClickToSet "Y" the recall label shows frequency over mode, otherwise name over frequency.
// An "Empty" frequency wins over both.
void PaintSlot(App& app, int slot)
{
    const BankMemory& m = app.st.banks.Slots[slot];
    Ctl& store = app.st.form1.lblStore[slot];
    Ctl& set = app.st.form1.lblSet[slot];
    const QString crlf = QStringLiteral("\r\n");
    if (m.Freq == QLatin1String("Empty"))
        store.caption = QStringLiteral("Empty");
    else if (m.ClickToSet == QLatin1String("Y"))
        store.caption = m.Freq + crlf + m.Mode.trimmed();
    else
        store.caption = m.Name.trimmed() + crlf + m.Freq;
    store.back = set.back = m.ClickToSet == QLatin1String("Y") ? Colours::LightGreen : kLightOrange;
    // Comes after the shared colour: a slot left out of the scan turns its set label white and
    // keeps the recall label's colour.
    if (m.Scan == QLatin1String("N"))
        set.back = Colours::White;
}

}  // namespace

void LoadBank(App& app, int bank)
{
    const QString& section = app.st.tables.BanksSection;
    // A key missing from the store takes the value of a default record.
    const BankMemory defaults;
    for (int i = 0; i < kBankSlots; ++i) {
        BankMemory& m = app.st.banks.Slots[i];
        for (const SlotField& field : kSlotFields)
            m.*field.member = app.pf.store->Read(app.st.app.AppName, section, SlotKey(bank, i, field),
                                                 defaults.*field.member);
        // Must precede PaintSlot, which copies Freq into the caption.
        m.Freq = FixDecimalMark(app, m.Freq);
        // Changes the loaded record only; the store keeps "11" until the bank is next saved.
        if (m.EncDec == QLatin1String("11"))
            m.EncDec = QStringLiteral("01");  // tone squelch only
        PaintSlot(app, i);
    }
    LoadBankNames(app);
}

// The bank number chooses the keys, not the data: called with another number, it writes the loaded
// slots over that bank.
void SaveBank(App& app, int bank)
{
    const QString& section = app.st.tables.BanksSection;
    for (int i = 0; i < kBankSlots; ++i) {
        for (const SlotField& field : kSlotFields)
            app.pf.store->Write(app.st.app.AppName, section, SlotKey(bank, i, field),
                                app.st.banks.Slots[i].*field.member);
    }
    CommitSettings(app);
}

void ClearBank(App& app, int bank)
{
    const QString& section = app.st.tables.BanksSection;
    const BankMemory empty;
    for (int i = 0; i < kBankSlots; ++i) {
        // ClickToSet to EncDec; shift, scan flag and offset stay as stored.
        for (int f = 0; f < 6; ++f)
            app.pf.store->Write(app.st.app.AppName, section, SlotKey(bank, i, kSlotFields[f]),
                                empty.*kSlotFields[f].member);
        app.st.form1.lblStore[i].caption = QStringLiteral("Empty");
    }
    CommitSettings(app);
}

void LoadBankNames(App& app)
{
    // The default for b = 0 is "Bank &1", which makes 1 the button's access key.
    for (int b = 0; b < kBankCount; ++b)
        app.st.form1.cmdBankNumber[b].caption =
            app.pf.store->Read(app.st.app.AppName, app.st.tables.BanksSection, BankNameKey(b),
                               QStringLiteral("Bank &%1").arg(b + 1));
}

void SaveBankNames(App& app)
{
    for (int b = 0; b < kBankCount; ++b)
        app.pf.store->Write(app.st.app.AppName, app.st.tables.BanksSection, BankNameKey(b),
                            app.st.form1.cmdBankNumber[b].caption);
    CommitSettings(app);
}

QString BankSlotName(const App& app, int slot)
{
    const int bank = app.st.banks.CurrentBank;
    const QString& caption = app.st.form1.cmdBankNumber[bank].caption;
    // "&" marks the access key; "&&" stands for one "&".
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment steps past the mark, so the character after it is copied unexamined: "Bank
        // &1" gives "Bank 1" and "A && B" gives "A & B". A mark at the very end is dropped.
        if (caption[i] == QLatin1Char('&') && ++i == caption.size())
            break;
        name += caption[i];
    }
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Bank %1").arg(bank + 1);
    // Both texts go into one arg call, so a "%2" inside a bank name is not taken for a place
    // marker. Slot 2 reads "M3" here, though its store keys say "M2".
    return QStringLiteral("%1 M%2").arg(name, QString::number(slot + 1));
}

}  // namespace tarvik
