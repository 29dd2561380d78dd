/*
 * Shows a GridCtl in a Qt table view and carries the operator's actions back into it. The control
 * owns the texts, the current cell and the flags; the model keeps no copy and reads through on
 * demand. Paint() moves state from control to view, comparing shape, revision and serials with
 * those last painted, while currentChanged() and the edit overrides move it the other way. The
 * painting_ flag keeps the two directions apart. Model row r is control row r + 1, so the offset
 * appears wherever the two meet.
 */
#include "platform/qt/GridWidget.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>

namespace tarvik {

// The control's rows below the heading as a table model; the heading row is
// the horizontal header.
class GridTableModel : public QAbstractTableModel {
public:
    GridTableModel(GridCtl& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A control without rows gives 0 here rather than -1. With 5 control rows the model has 4,
        // and model row 0 reads control row 1.
        return parent.isValid() ? 0 : qMax(0, grid_.Rows() - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : grid_.Cols();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return grid_.TextMatrix(index.row() + 1, index.column());
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Alignment(index.column()));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return grid_.TextMatrix(0, section);
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Alignment(section));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // The editable flag is read on each call, so a change in the control takes effect without
        // a model reset.
        if (grid_.editable)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        grid_.SetTextMatrix(index.row() + 1, index.column(), value.toString());
        emit dataChanged(index, index);
        return true;
    }

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    void Refresh()
    {
        // An empty table has no corner cells to name in the signal. With columns but no body rows,
        // the heading is still refreshed.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    Qt::Alignment Alignment(int col) const
    {
        switch (grid_.ColAlignment(col)) {
            case GridAlign::Centre:
                return Qt::AlignCenter;
            case GridAlign::Right:
                return Qt::AlignRight | Qt::AlignVCenter;
            case GridAlign::Left:
                break;
        }
        return Qt::AlignLeft | Qt::AlignVCenter;
    }

    GridCtl& grid_;
};

GridWidget::GridWidget(GridCtl& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridTableModel(grid, this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts from the keyboard only, and only where the control allows it.
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

GridWidget::~GridWidget() = default;

// Both Enter keys give 13. The keypad's decimal key arrives as a period or a comma depending on
// the keyboard layout, so both give 110 there; on the main block they give 0, which
// keyReleaseEvent() drops.
int GridWidget::KeyCode(int qtKey, bool keypad)
{
    switch (qtKey) {
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return keypad ? 110 : 0;
        default:
            return 0;
    }
}

void GridWidget::Paint()
{
    // The painted marks stay untouched on this return, so the first Paint() after redraw comes
    // back on catches up with all that changed meanwhile.
    if (!grid_.redraw) {
        setUpdatesEnabled(false);
        return;
    }
    // Setting the current cell below calls currentChanged(), which must not store it back or raise
    // onRowColChange while this is set.
    painting_ = true;
    if (!updatesEnabled())
        setUpdatesEnabled(true);
    const bool reshaped = grid_.Shape() != paintedShape_;
    if (reshaped) {
        // A reset closes an open editor without committing it, as a new grid would.
        model_->Reset();
        paintedShape_ = grid_.Shape();
        // The reset made the view forget its cells, so a revision mark of all ones forces the
        // refresh below even if the control's revision did not move.
        paintedRevision_ = ~0u;
    }
    if (grid_.Revision() != paintedRevision_) {
        model_->Refresh();
        for (int r = 1; r < grid_.Rows(); ++r)
            if (isRowHidden(r - 1) != grid_.RowHidden(r))
                setRowHidden(r - 1, grid_.RowHidden(r));
        paintedRevision_ = grid_.Revision();
    }
    // This comes after the reset, which clears the view's current index; the control still knows
    // the cell and puts it back.
    ShowCurrent();
    if (reshaped && currentIndex().isValid()) {
        // Rows came or went: the scroll range first takes them in, then the
        // current row comes into view.
        executeDelayedItemsLayout();
        scrollTo(currentIndex());
    }
    if (isEnabled() != grid_.enabled)
        setEnabled(grid_.enabled);
    // The serials work as requests: a value that differs from the painted one is served once, so
    // several requests between two paints cost one resize. The texts are already refreshed, so the
    // widths fit them.
    if (paintedAutoSize_ != grid_.autoSizeSerial) {
        paintedAutoSize_ = grid_.autoSizeSerial;
        resizeColumnsToContents();
    }
    // Focus follows the enabling above because a disabled widget cannot take it.
    if (paintedFocus_ != grid_.focusSerial) {
        paintedFocus_ = grid_.focusSerial;
        setFocus(Qt::OtherFocusReason);
    }
    painting_ = false;
}

void GridWidget::ShowCurrent()
{
    // Row 0 is the heading and has no model index, so a control whose current row is 0 or out of
    // range leaves the view's current cell alone.
    if (grid_.row < 1 || grid_.row >= grid_.Rows() || grid_.col < 0 || grid_.col >= grid_.Cols())
        return;
    const QModelIndex want = model_->index(grid_.row - 1, grid_.col);
    if (currentIndex() != want)
        setCurrentIndex(want);
}

void GridWidget::Handle(const std::function<void()>& handler)
{
    if (runner)
        runner(handler);
    else
        handler();
}

// Stores a move of the current cell into the control, unless the cell being left refuses its edit.
// The base call commits and closes an editor open on the previous cell, so commitData() may set
// refused_ and closeEditor() turn it into kept_ before that call returns. Both are cleared first
// so that an old refusal cannot hold back this move.
void GridWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    refused_ = false;
    kept_ = false;
    QTableView::currentChanged(current, previous);
    if (kept_) {
        // The edit of the cell left was refused: the current cell stays on it.
        kept_ = false;
        const bool was = painting_;
        // Going back calls this method again; painting_ makes that inner call return before it
        // reports a move. The control's row and col were not yet changed and still name this cell.
        painting_ = true;
        setCurrentIndex(previous);
        painting_ = was;
        return;
    }
    if (painting_ || !current.isValid())
        return;
    grid_.row = current.row() + 1;
    grid_.col = current.column();
    if (onRowColChange)
        Handle(onRowColChange);
}

bool GridWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool started = QTableView::edit(index, trigger, event);
    // commitData() and closeEditor() receive only the editor widget, so the cell is remembered
    // here. The index is persistent and turns invalid if a model reset removes the cell.
    if (started)
        editing_ = index;
    return started;
}

void GridWidget::commitData(QWidget* editor)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Without a line edit, a validation handler or a known cell, the base class commits directly
    // and committed_ is not set, so onAfterEdit does not follow.
    if (!line || !onValidateEdit || !editing_.isValid()) {
        QTableView::commitData(editor);
        return;
    }
    // The position is copied before the handler runs, since the runner may paint afterwards and a
    // reset would invalidate editing_.
    const int row = editing_.row() + 1;
    const int col = editing_.column();
    QString text = line->text();
    bool cancel = false;
    Handle([&] { cancel = onValidateEdit(row, col, text); });
    // The handler's change shows in the editor, also when the edit is refused.
    if (line->text() != text)
        line->setText(text);
    if (cancel) {
        refused_ = true;
        return;
    }
    committed_ = true;
    QTableView::commitData(editor);
}

void GridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt asks to close the editor after a commit even when the handler refused the text. Returning
    // without the base call keeps it open, and kept_ tells currentChanged() to stay on the cell.
    if (refused_) {
        refused_ = false;
        kept_ = true;
        editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int row = editing_.row() + 1;
    const int col = editing_.column();
    // Cleared before the base call and the handler, so code they reach no longer finds an edited
    // cell.
    editing_ = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    if (std::exchange(committed_, false) && onAfterEdit)
        Handle([&] { onAfterEdit(row, col); });
}

void GridWidget::EndEdit()
{
    QWidget* editor = editing_.isValid() ? indexWidget(editing_) : nullptr;
    if (!Editing() || !editor)
        return;
    commitData(editor);
    // Dropping the refusal makes closeEditor() really close; the refused text never reached the
    // model, so the cell keeps its old value.
    refused_ = false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridWidget::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    // A held key sends repeated releases; only the real one reaches the handler.
    if (event->isAutoRepeat() || !onKeyUp)
        return;
    if (const int code = KeyCode(event->key(), event->modifiers() & Qt::KeypadModifier))
        Handle([&] { onKeyUp(code); });
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // A release beside the cells, such as below the last row, has no valid index and raises
    // nothing.
    if (onClick && indexAt(event->position().toPoint()).isValid())
        Handle(onClick);
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (onDblClick && indexAt(event->position().toPoint()).isValid())
        Handle(onDblClick);
}

}  // namespace tarvik
