#pragma once

#include "rig/App.h"

#include <QDialog>

namespace tarvik {

// The About box frmAbout: title, version and a link to the maker's web page.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(App& app, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    App& app_;
};

}  // namespace tarvik
