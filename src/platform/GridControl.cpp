/*
 * Keeps a grid's cells, hidden flags, row keys and column alignments in step as rows and columns
 * come and go, and turns the cells into the bytes of a text file and back. cells_, hidden_ and
 * keys_ hold one entry per row, and every row holds cols_ texts, so a check against the two counts
 * covers them all. Loading parses into a local list first and replaces the grid only once the
 * whole file has passed.
 */
#include "platform/GridControl.h"

#include "platform/WholeFile.h"

#include <algorithm>

namespace tarvik {

namespace {

// The file: a first line naming the format and its version, the counts, one
// line per row with its cells between tabs, and a last line that shows the
// file was written to its end. Text is UTF-8; tabs, line ends and backslashes
// inside a cell are escaped, so every line holds exactly one row.
const QByteArray kMagic = "TARVIK grid file";
constexpr int kVersion = 1;
const QByteArray kTrailer = "end";
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
// Limits on the counts a file may declare; Count turns a larger one into -1, which refuses the
// file.
constexpr int kMaxRows = 1000000;
constexpr int kMaxCols = 256;

// Works byte by byte on the UTF-8, since the bytes of a multi-byte character are all above 127 and
// cannot match an escaped one. A cell of a, tab, b is written as four bytes: a, backslash, t, b.
QByteArray Escaped(const QString& text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses Escaped in one pass, so an escaped backslash followed by t gives a backslash and a t,
// not a tab. A backslash at the end or before any other character fails and leaves out untouched.
bool Unescaped(const QByteArray& field, QString& out)
{
    QByteArray raw;
    raw.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            raw += c;
            continue;
        }
        if (++i >= field.size())
            return false;
        switch (field[i]) {
            case '\\':
                raw += '\\';
                break;
            case 't':
                raw += '\t';
                break;
            case 'r':
                raw += '\r';
                break;
            case 'n':
                raw += '\n';
                break;
            default:
                return false;
        }
    }
    out = QString::fromUtf8(raw);
    return true;
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A whole number of plain digits within 0 to max, or -1.
int Count(const QByteArray& digits, int max)
{
    // Nine digits reach at most 999999999, which an int holds, so the sum below cannot overflow
    // before it is compared with max.
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    int v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v <= max ? v : -1;
}

}  // namespace

void GridCtl::SetRows(int rows)
{
    rows = qMax(0, rows);
    if (rows == Rows())
        return;
    cells_.resize(static_cast<size_t>(rows), QStringList(cols_, QString()));
    hidden_.resize(static_cast<size_t>(rows), false);
    SizeKeys(rows);
    // The current row falls back to the last one left: row 7 becomes 4 when the grid is cut to 5
    // rows, and 0 when it is emptied.
    row = qMin(row, qMax(0, rows - 1));
    ++shape_;
    Changed();
}

void GridCtl::SetCols(int cols)
{
    cols = qMax(0, cols);
    if (cols == cols_)
        return;
    // Every row is brought to the new width because TextMatrix and Serialise index a row by cols_
    // without looking at its own length.
    for (QStringList& r : cells_) {
        while (r.size() < cols)
            r.append(QString());
        while (r.size() > cols)
            r.removeLast();
    }
    align_.resize(static_cast<size_t>(cols), GridAlign::Left);
    cols_ = cols;
    col = qMin(col, qMax(0, cols - 1));
    ++shape_;
    Changed();
}

QString GridCtl::TextMatrix(int r, int c) const
{
    if (r < 0 || r >= Rows() || c < 0 || c >= cols_)
        return QString();
    return cells_[static_cast<size_t>(r)][c];
}

void GridCtl::SetTextMatrix(int r, int c, const QString& text)
{
    if (r < 0 || r >= Rows() || c < 0 || c >= cols_)
        return;
    QString& cell = cells_[static_cast<size_t>(r)][c];
    // Writing the same text again does not raise the revision, so it asks for no repaint.
    if (cell == text)
        return;
    cell = text;
    Changed();
}

QStringList GridCtl::RowTexts(int r) const
{
    if (r < 0 || r >= Rows())
        return QStringList();
    return cells_[static_cast<size_t>(r)];
}

bool GridCtl::RowHidden(int r) const
{
    return r >= 0 && r < Rows() && hidden_[static_cast<size_t>(r)];
}

void GridCtl::SetRowHidden(int r, bool hidden)
{
    if (r < 0 || r >= Rows() || hidden_[static_cast<size_t>(r)] == hidden)
        return;
    hidden_[static_cast<size_t>(r)] = hidden;
    Changed();
}

void GridCtl::AddItem(int r)
{
    r = qBound(0, r, Rows());
    cells_.insert(cells_.begin() + r, QStringList(cols_, QString()));
    hidden_.insert(hidden_.begin() + r, false);
    keys_.insert(keys_.begin() + r, nextKey_++);
    // Rows() already counts the new row, so the first row of an empty grid leaves the current row
    // at 0. Otherwise the current row moves along with its content: from 3 to 4 for an insert at
    // 2.
    if (row >= r && Rows() > 1)
        ++row;
    ++shape_;
    Changed();
}

void GridCtl::RemoveItem(int r)
{
    if (r < 0 || r >= Rows())
        return;
    cells_.erase(cells_.begin() + r);
    hidden_.erase(hidden_.begin() + r);
    keys_.erase(keys_.begin() + r);
    // Removing an earlier row shifts the current one back by one. Removing the current row hands
    // its position to the next row, or steps back at the end: of 5 rows, removing current row 4
    // gives 3.
    if (row > r || row >= Rows())
        row = qMax(0, row - 1);
    ++shape_;
    Changed();
}

// Cuts keys from the end or appends fresh ones, so the rows that stay keep theirs. nextKey_ only
// counts up from 1, which leaves 0 free to mean no row.
void GridCtl::SizeKeys(int rows)
{
    keys_.resize(qMin(keys_.size(), static_cast<size_t>(rows)));
    while (keys_.size() < static_cast<size_t>(rows))
        keys_.push_back(nextKey_++);
}

quint64 GridCtl::RowKey(int r) const
{
    return r >= 0 && r < Rows() ? keys_[static_cast<size_t>(r)] : 0;
}

int GridCtl::FindRowKey(quint64 key) const
{
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    return key != 0 && found != keys_.end() ? static_cast<int>(found - keys_.begin()) : -1;
}

GridAlign GridCtl::ColAlignment(int c) const
{
    return c >= 0 && c < cols_ ? align_[static_cast<size_t>(c)] : GridAlign::Left;
}

void GridCtl::SetColAlignment(int c, GridAlign align)
{
    if (c < 0 || c >= cols_ || align_[static_cast<size_t>(c)] == align)
        return;
    align_[static_cast<size_t>(c)] = align;
    Changed();
}

// Hidden flags, alignments and the current cell are not written. A grid of 2 rows gives 6 lines:
// three of heading, two of cells and the trailer.
QByteArray GridCtl::Serialise() const
{
    QByteArray out = kMagic + "\r\nversion " + QByteArray::number(kVersion) + "\r\nrows " +
                     QByteArray::number(Rows()) + " cols " + QByteArray::number(cols_) + "\r\n";
    for (const QStringList& r : cells_) {
        for (int c = 0; c < cols_; ++c) {
            if (c > 0)
                out += '\t';
            out += Escaped(r[c]);
        }
        out += "\r\n";
    }
    return out + kTrailer + "\r\n";
}

bool GridCtl::Deserialise(const QByteArray& bytes, QString* error)
{
    // A CR before the LF is dropped below, so bare LF line ends read the same. A CR inside a cell
    // is escaped and cannot be lost here.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // The last line ends with CR LF, so the split leaves one empty piece after it.
    if (lines.size() < 4 || lines.first() != kMagic || !lines.last().isEmpty()) {
        SetError(error, QStringLiteral("not a grid file"));
        return false;
    }
    // At least three lines remain after this, so lines[1] and lines[2] exist.
    lines.removeLast();
    if (lines[1] != "version " + QByteArray::number(kVersion)) {
        SetError(error, QStringLiteral("unknown version of the grid file"));
        return false;
    }
    const QList<QByteArray> counts = lines[2].split(' ');
    const int rows = counts.size() == 4 && counts[0] == "rows" ? Count(counts[1], kMaxRows) : -1;
    const int cols = counts.size() == 4 && counts[2] == "cols" ? Count(counts[3], kMaxCols) : -1;
    // The declared rows must match the lines present before any row is indexed; a file cut short
    // fails here.
    if (rows < 0 || cols < 0 || lines.size() != rows + 4 || lines.last() != kTrailer) {
        SetError(error, QStringLiteral("the grid file is damaged or incomplete"));
        return false;
    }
    std::vector<QStringList> cells;
    cells.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        // Splitting comes before unescaping, while a tab inside a cell is still a backslash and a
        // t and cannot be taken for a separator.
        const QList<QByteArray> fields = lines[3 + r].split('\t');
        // A row of one empty cell has no tab to split at.
        if (fields.size() != qMax(cols, 1) || (cols == 0 && !fields[0].isEmpty())) {
            SetError(error, QStringLiteral("row %1 of the grid file is damaged").arg(r));
            return false;
        }
        QStringList texts;
        texts.reserve(cols);
        for (int c = 0; c < cols; ++c) {
            QString text;
            if (!Unescaped(fields[c], text)) {
                SetError(error, QStringLiteral("row %1 of the grid file is damaged").arg(r));
                return false;
            }
            texts.append(text);
        }
        cells.push_back(texts);
    }
    // Nothing can be refused from here on; the returns above have left the grid as it was.
    cells_ = std::move(cells);
    hidden_.assign(static_cast<size_t>(rows), false);
    // Loaded rows are other rows than the ones they replace.
    keys_.clear();
    // nextKey_ is not set back, so a key taken before the load finds no row afterwards.
    SizeKeys(rows);
    align_.resize(static_cast<size_t>(cols), GridAlign::Left);
    cols_ = cols;
    row = qMin(row, qMax(0, rows - 1));
    col = qMin(col, qMax(0, cols - 1));
    ++shape_;
    Changed();
    return true;
}

bool GridCtl::SaveGrid(const QString& path, QString* error) const
{
    return WriteWholeFile(path, Serialise(), error);
}

bool GridCtl::LoadGrid(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes =
        ReadWholeFile(path, kMaxFileBytes, QStringLiteral("the grid file is too large"), error);
    return bytes && Deserialise(*bytes, error);
}

}  // namespace tarvik
