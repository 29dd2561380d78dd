/*
 * Turns memory records into lists of cell text and back, so that rows can be compared as strings.
 */
#pragma once

#include "grid/MemoryRecord.h"

#include <QList>
#include <QStringList>
#include <initializer_list>

namespace tarvik::test {

// A grid row or memory record written out cell by cell.
inline QStringList Cells(std::initializer_list<const char*> cells)
{
    QStringList r;
    for (const char* c : cells)
        r << QString::fromLatin1(c);
    return r;
}

inline QList<QStringList> Texts(const QList<MemoryRecord>& rows)
{
    QList<QStringList> out;
    for (const MemoryRecord& r : rows)
        out << r.Texts();
    return out;
}

inline MemoryRecord RecordOf(const QStringList& cells)
{
    MemoryRecord r;
    // A short list leaves the remaining cells empty; cells past kMemoryColumns are dropped.
    for (int i = 0; i < kMemoryColumns; ++i)
        r[i] = cells.value(i);
    return r;
}

}  // namespace tarvik::test
