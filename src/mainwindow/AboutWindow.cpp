/*
 * Builds the About dialog in code, at fixed pixel positions, and makes a plain label work as a
 * link. The constructor creates the widgets and registers the dialog as event filter on the link
 * label, since QLabel has no clicked signal. eventFilter then finds that label by its object name
 * and hands a left click to lblLink_Click, while OK closes the dialog through accept.
 */
#include "mainwindow/AboutWindow.h"

#include "mainwindow/About.h"
#include "mainwindow/Version.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace tarvik {

namespace {

const char kDescription[] =
    "TARVIK controls a Yaesu transceiver or receiver over its CAT interface: frequency, mode, memories, "
    "scanning and a band spectrum.";
const char kNotice[] =
    "This program comes without any warranty. Check that your radio is set up as you expect before you "
    "transmit.";

// The parent owns and deletes the label; the geometry counts from the parent's top left corner.
QLabel* Label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

}  // namespace

// Keeps app by reference for later link clicks, so it must outlive the dialog.
AboutWindow::AboutWindow(App& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + app.st.app.Title);
    resize(400, 250);

    auto* icon = Label(this, "picIcon", {}, {12, 12, 40, 40});
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* title = Label(this, "lblTitle", app.st.app.Title, {64, 12, 320, 24});
    // font() gives a copy, so changes show only after setFont; 10 points become 15.
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    Label(this, "lblVersion", QStringLiteral("Version ") + VersionNumbers(), {64, 40, 320, 20});

    auto* description = Label(this, "lblDescription", QString::fromLatin1(kDescription), {64, 64, 320, 48});
    description->setWordWrap(true);
    auto* link = Label(this, "lblLink", QString::fromLatin1(kMakerAddress), {64, 116, 320, 20});
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(12, 144, 376, 56);
    // Placed inside the frame: 8, 6 here is 20, 150 in the dialog.
    auto* notice = Label(frame, "lblNotice", QString::fromLatin1(kNotice), {8, 6, 360, 44});
    notice->setWordWrap(true);

    // Carries the hand cursor in the design; never shown.
    auto* hidden = new QPushButton(QStringLiteral("HyperJump!"), this);
    hidden->setObjectName(QStringLiteral("Command1"));
    hidden->setCursor(Qt::PointingHandCursor);
    hidden->hide();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(308, 212, 80, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The name must match the one set in the constructor. The type test comes first because the
    // cast is valid only for mouse events.
    if (watched->objectName() == QLatin1String("lblLink") && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblLink_Click(app_);
        // True ends the event here, so the label never sees this release.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tarvik
