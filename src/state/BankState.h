#pragma once

#include <QString>
#include <array>

namespace tarvik {

inline constexpr int kBankCount = 6;
inline constexpr int kBankSlots = 12;

// One memory of a bank; the defaults are those of a key that is missing.
struct BankMemory {
    QString ClickToSet = QStringLiteral("Y");  // "N": a named memory a set click leaves alone
    QString Name = QStringLiteral("Empty");    // "Empty" marks a free slot for recall
    QString Freq = QStringLiteral("Empty");    // MHz with five decimals and the locale's mark
    QString Mode;
    QString CTCSS = QStringLiteral("0");
    QString EncDec = QStringLiteral("00");
    QString Shift = QStringLiteral("0");
    QString Scan = QStringLiteral("Y");
    QString Offset = QStringLiteral("600");

    friend bool operator==(const BankMemory&, const BankMemory&) = default;
};

inline constexpr int kNoteEntries = 30;

// The noted-channel ring: entries 1 to 30; noting never writes entry 0.
struct QuickMemory {
    std::array<QString, kNoteEntries + 1> Freq;  // MHz with five decimals
    std::array<QString, kNoteEntries + 1> Mode;
    std::array<QString, kNoteEntries + 1> CTCSS;
    std::array<QString, kNoteEntries + 1> EncDec;
    std::array<QString, kNoteEntries + 1> Shift;
    std::array<QString, kNoteEntries + 1> Offset;
};

// The loaded bank of 12 memories, the current bank and the noted-channel ring.
struct BankState {
    std::array<BankMemory, kBankSlots> Slots;  // the loaded bank
    int CurrentBank = 0;                       // 0 to 5; not stored, every start shows bank 1
    int SelectedBankSlot = 0;                  // slot whose set-memory dialog is open
    bool SkipNextSetClick = false;             // a right release toggled a scan flag

    int NoteWriteIndex = 0;
    int NoteCurrentIndex = 0;
    int NoteCount = 0;
    QuickMemory Notes;
};

}  // namespace tarvik
