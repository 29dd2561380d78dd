#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvik {

enum class GridAlign { Left, Centre, Right };

// What the program sets on a grid control and reads back from it: the cells
// (row 0 holds the headings), each row's hidden flag, the current cell, the
// column alignment and whether the current cell may be edited in place. A
// window paints it; nothing reads the widget to decide anything.
class GridCtl {
public:
    int Rows() const { return static_cast<int>(cells_.size()); }
    int Cols() const { return cols_; }
    // New rows and columns are empty; rows and columns beyond the count go.
    void SetRows(int rows);
    void SetCols(int cols);

    // Empty text outside the grid, as a cell that was never set.
    QString TextMatrix(int row, int col) const;
    // Cells outside the grid are not written.
    void SetTextMatrix(int row, int col, const QString& text);
    // The whole row, empty when it is outside the grid.
    QStringList RowTexts(int row) const;

    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);

    // Inserts an empty shown row before position row (at the end when row is
    // the row count); the current row stays on its memory.
    void AddItem(int row);
    void RemoveItem(int row);

    // A row's key stays with it through inserts and removals and is never
    // given to another row, so a row can be found again after either; 0
    // outside the grid.
    quint64 RowKey(int row) const;
    // The row's position now; -1 once it is gone.
    int FindRowKey(quint64 key) const;

    GridAlign ColAlignment(int col) const;
    void SetColAlignment(int col, GridAlign align);

    // Raised by every change, so that a window repaints only after changes.
    unsigned Revision() const { return revision_; }
    // Raised when rows or columns come or go.
    unsigned Shape() const { return shape_; }

    // Saves the counts and every cell, heading row included, to a file that is
    // replaced whole or not at all. False with a reason when it could not.
    bool SaveGrid(const QString& path, QString* error = nullptr) const;
    // Loads a file that SaveGrid wrote. A file that is missing, too large, of
    // another format or damaged leaves the grid as it was: false with a reason.
    bool LoadGrid(const QString& path, QString* error = nullptr);
    // The same from and to the file's bytes.
    QByteArray Serialise() const;
    bool Deserialise(const QByteArray& bytes, QString* error = nullptr);

    // The current cell.
    int row = 0;
    int col = 0;
    // The current cell may be edited in place from the keyboard.
    bool editable = false;
    bool enabled = true;
    // Drawing is suspended while a long fill runs.
    bool redraw = true;
    // Raise by one to give the grid the focus, or to size its columns to their contents.
    int focusSerial = 0;
    int autoSizeSerial = 0;

private:
    void Changed() { ++revision_; }
    // New rows get new keys.
    void SizeKeys(int rows);

    std::vector<QStringList> cells_;
    std::vector<bool> hidden_;
    std::vector<quint64> keys_;
    quint64 nextKey_ = 1;
    std::vector<GridAlign> align_;
    int cols_ = 0;
    unsigned revision_ = 0;
    unsigned shape_ = 0;
};

}  // namespace tarvik
