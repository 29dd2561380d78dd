#pragma once

#include "platform/qt/ControlBinder.h"
#include "rig/App.h"
#include "settings/SettingsDialog.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QLineEdit;

namespace tarvik {

// The settings dialog frmSettings: paints the controls of its logic and hands
// the operator's input to it. Its load runs when it is made; its unload runs
// however it closes. No button is a default button, so Enter confirms nothing;
// Esc and the close box act as "&Cancel".
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(App& app, SettingsForm::PortOpener openPorts, QWidget* parent = nullptr);

    SettingsForm& Logic() { return logic_; }
    void Paint();
    // The widget of a control by its object name ("cmdOK", "optExtraPttPort_2").
    QWidget* Widget(const QString& name) const { return widgets_.value(name); }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    QWidget* Place(QWidget* w, Ctl& ctl, const QString& name, const QRect& geometry);
    void Button(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
                std::function<void()> handler);
    void Check(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
               std::function<void()> handler = {});
    void List(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry,
              std::function<void()> handler = {});
    template <size_t N>
    void Options(std::array<Ctl, N>& options, const QString& name, QWidget* parent,
                 const std::function<QRect(int)>& geometry);
    QLineEdit* Edit(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);
    QWidget* Label(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);
    QWidget* Frame(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry);

    // Runs a procedure of the logic, paints what it changed and closes the
    // window when it asked to. A run-time error it did not trap is reported.
    void Run(const std::function<void()>& handler, const QString& procedure);
    // Stores what the operator put into a control, then runs its procedure, if any.
    void UserInput(Ctl& ctl, QWidget* w, const std::function<void()>& handler, const QString& name);
    void LostFocus(QLineEdit* edit);

    App& app_;
    SettingsForm logic_;
    ControlBinder binder_;
    QHash<QString, QWidget*> widgets_;
    QLineEdit* txtFreq_ = nullptr;
    QLineEdit* txtOffset_ = nullptr;
    bool checking_ = false;        // a focus-out check is running
    bool returningFocus_ = false;  // the focus goes back to a refused box
    bool closed_ = false;
};

}  // namespace tarvik
