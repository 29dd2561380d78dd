#pragma once

#include "platform/qt/ControlBinder.h"
#include "platform/qt/QtFormShape.h"
#include "rig/App.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;

namespace tarvik {

class FocusChecks;
class GridWidget;

// The memory grid window frmCsvMem: modeless, without an owner. Building it
// runs its load procedure; closing it runs its unload procedure, and the
// window is then gone. Its procedures set app.st.csvMem; it paints that.
class CsvMemWindow : public QMainWindow {
public:
    explicit CsvMemWindow(App& app);
    ~CsvMemWindow() override;

    // Runs a procedure of the window, then paints what it changed; closes the
    // window when it asked to be closed. A run-time error is reported, never passed on.
    void Run(const std::function<void()>& procedure);
    void Paint();

    // Shows the window in the state it was loaded with.
    void Open();
    // Places it, in twips, as the main window's reset of the grid position does.
    void Place(int top, int left, int height, int width);

    GridWidget* Grid() const { return grid_; }
    QAction* Action(const QString& name) const;
    QtFormShape& Shape() { return shape_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void BuildMenus();
    void BuildFilterBar(QWidget* parent);
    void BuildEditPanel(QWidget* parent);
    template <class W>
    W* Make(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);
    QLineEdit* Edit(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);
    QComboBox* Combo(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                     std::function<void()> picked);
    void Label(const QString& name, const QString& caption, QWidget* parent, const QRect& geometry);
    QAction* MenuItem(Ctl& ctl, const QString& name, QMenu* menu, const QKeySequence& key,
                      std::function<void()> handler);
    void Layout();
    int Tpp() const;

    App& app_;
    ControlBinder binder_;
    QtFormShape shape_{this};
    QTimer painter_;
    QTimer printLater_;
    FocusChecks* checks_ = nullptr;
    GridWidget* grid_ = nullptr;
    QFrame* filterBar_ = nullptr;
    QFrame* editPanel_ = nullptr;
    QWidget* central_ = nullptr;
    bool panelShown_ = false;
    bool unloaded_ = false;
    int minHeightPx_ = 0;
    int loadedState_ = 0;
    std::vector<std::pair<QWidget*, Ctl*>> focusOuts_;
};

}  // namespace tarvik
