#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace tarvik {

// The grid columns of a memory, field k of the record being column k - 1.
enum MemoryColumn : int {
    colMemory = 0,
    colRxFreq,
    colRxMode,
    colShift,
    colTxFreq,
    colTxMode,
    colDecode,
    colTone,
    colShow,
    colName,
    colScan,
    colGroup,
    colDescription,
    kMemoryColumns
};

// One memory: a row of a memory grid and a record of a memories CSV file, as
// the 13 texts of its columns.
struct MemoryRecord {
    std::array<QString, kMemoryColumns> field;

    QString& operator[](int column) { return field[static_cast<size_t>(column)]; }
    const QString& operator[](int column) const { return field[static_cast<size_t>(column)]; }
    QStringList Texts() const { return QStringList(field.begin(), field.end()); }
    friend bool operator==(const MemoryRecord&, const MemoryRecord&) = default;
};

}  // namespace tarvik
