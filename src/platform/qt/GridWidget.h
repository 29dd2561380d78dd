#pragma once

#include "platform/GridControl.h"

#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>

namespace tarvik {

class GridTableModel;

// The widget of a grid control: row 0 of the control is the heading, the other
// rows are the table's. Paint() shows what the control holds; the operator's
// moves, clicks, keys and in-cell edits are stored into the control and handed
// to the handlers, each through the runner so that the window paints after it.
class GridWidget : public QTableView {
public:
    explicit GridWidget(GridCtl& grid, QWidget* parent = nullptr);
    ~GridWidget() override;

    void Paint();
    // An in-cell editor is open.
    bool Editing() const { return state() == EditingState; }
    // Ends an open in-cell edit as Enter would; a text the handler refuses is dropped.
    void EndEdit();

    // Runs a handler as the window runs its procedures (then paints).
    std::function<void(const std::function<void()>&)> runner;
    std::function<void()> onRowColChange;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    // The key's code as the design numbers keys: 37 Left, 39 Right, 46 Delete, 110 keypad decimal.
    std::function<void(int keyCode)> onKeyUp;
    // An in-cell edit is about to end with this text, which the handler may
    // change; true keeps the editor open.
    std::function<bool(int row, int col, QString& text)> onValidateEdit;
    std::function<void(int row, int col)> onAfterEdit;

    // The key code the handlers see for a Qt key, 0 for keys they do not know.
    static int KeyCode(int qtKey, bool keypad);

protected:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Handle(const std::function<void()>& handler);
    void ShowCurrent();

    GridCtl& grid_;
    GridTableModel* model_;
    unsigned paintedRevision_ = ~0u;
    unsigned paintedShape_ = ~0u;
    int paintedFocus_ = 0;
    int paintedAutoSize_ = 0;
    bool painting_ = false;
    QPersistentModelIndex editing_;  // the cell whose editor is open
    bool refused_ = false;           // the open edit was refused: its editor stays
    bool kept_ = false;
    bool committed_ = false;
};

}  // namespace tarvik
