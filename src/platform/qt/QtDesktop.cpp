/*
 * Carries out the program's dealings with the desktop through Qt: events, time, message and file
 * dialogs, clipboard, starting programs, screens and mouse buttons. The classes are thin and
 * mostly independent; they translate the program's own enums, filters and command lines into Qt's
 * and turn the answers back. Where Qt has no answer, such as no primary screen or a cancelled
 * dialog, they return a fixed fallback or an empty value. The dialogs block their caller until the
 * operator closes them.
 */
#include "platform/qt/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

namespace tarvik {

void QtEventPump::ProcessEvents()
{
    // The registered functions run before the events on every call, so what they do is in place
    // when the events are handled.
    for (auto& f : before_)
        f();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::Sleep(int ms)
{
    // Zero and negative times return at once; a negative one cast to unsigned would become an
    // enormous wait. The thread handles no events while it sleeps.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void QtEventPump::ExitLoop(int code)
{
    // This only asks the loop to end; the call returns and the code after it still runs.
    QCoreApplication::exit(code);
}

QtClock::QtClock()
{
    timer_.start();
}

uint32_t QtClock::Ms()
{
    // Counts from construction and wraps to 0 after 2^32 ms, about 49.7 days. Unsigned differences
    // stay right across the wrap: 5 - 4294967290 gives 11.
    return static_cast<uint32_t>(timer_.elapsed());
}

QDateTime QtClock::UtcNow()
{
    return QDateTime::currentDateTimeUtc();
}

QDateTime QtClock::LocalNow()
{
    return QDateTime::currentDateTime();
}

MsgResult QtPrompter::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    QMessageBox::StandardButtons b;
    switch (buttons) {
        case MsgButtons::Ok:
            b = QMessageBox::Ok;
            break;
        case MsgButtons::OkCancel:
            b = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            b = QMessageBox::Yes | QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MsgButtons::RetryCancel:
            b = QMessageBox::Retry | QMessageBox::Cancel;
            break;
        case MsgButtons::AbortRetryIgnore:
            b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            break;
    }
    box.setStandardButtons(b);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Retry:
            return MsgResult::Retry;
        case QMessageBox::Abort:
            return MsgResult::Abort;
        case QMessageBox::Ignore:
            return MsgResult::Ignore;
        default:
            // Reached for Cancel and for a box closed without one of the buttons above. A box with
            // only OK offers no Cancel, so its caller gets Ok.
            return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
    }
}

QString QtPrompter::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancel gives a null string, which also tests as empty, so isEmpty() does not tell it from an
    // accepted empty entry.
    return ok ? text : QString();
}

void QtPrompter::Beep()
{
    QApplication::beep();
}

// Turns each part between bars into a Qt filter of its own: "Sound (*.wav)|All (*)" becomes "Sound
// (*.wav);;All (*)". Empty parts are dropped, so a trailing bar adds no blank entry.
QString QtFilter(const QString& filter)
{
    QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return parts.join(QStringLiteral(";;"));
}

QString QtFileDialogs::OpenFile(const QString& title, const QString& folder, const QString& filter,
                                const QString& fileName)
{
    // With a file name the dialog opens in the folder with that name filled in; an absolute name
    // replaces the folder, as filePath() returns it unchanged.
    const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    return QFileDialog::getOpenFileName(nullptr, title, start, QtFilter(filter));
}

QString QtFileDialogs::SaveFile(const QString& title, const QString& folder, const QString& filter,
                                const QString& fileName)
{
    const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    // The program asks itself before it replaces a file, after it has added the extension.
    return QFileDialog::getSaveFileName(nullptr, title, start, QtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtFileDialogs::BrowseForFolder(const QString& title)
{
    QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The desktop location may be unknown or name a folder that does not exist; the home folder
    // then serves as the start.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    return QFileDialog::getExistingDirectory(nullptr, title, start, QFileDialog::ShowDirsOnly);
}

void QtClipboard::SetText(const QString& text)
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(text);
}

QString QtClipboard::Text()
{
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text() : QString();
}

bool QtLauncher::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtLauncher::OpenDocument(const QString& path)
{
    // Building the URL from a local path keeps characters such as "#" and "%" as part of the file
    // name instead of URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtLauncher::StartProgram(const QString& commandLine)
{
    // Quotes hold words together: "my player" -v a.wav, with the first two words quoted, gives the
    // program my player and two arguments. An empty or blank line gives no words and fails.
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return false;
    const QString program = args.takeFirst();
    return StartDetached(program, args);
}

bool QtLauncher::StartDetached(const QString& program, const QStringList& arguments)
{
    // A bare name is never taken from the working folder.
    const QString path =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    // The new program runs on its own in the current working folder; true means that it started,
    // not that it succeeded.
    return QProcess::startDetached(path, arguments, QDir::currentPath());
}

QSize QtScreenInfo::SizePx()
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen callers still get a usable, non-zero size, just as LogicalDpi()
    // falls back to 96.
    return s ? s->size() : QSize(1024, 768);
}

QList<QRect> QtScreenInfo::AvailableGeometries()
{
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens())
        screens << s->availableGeometry();
    // An empty list is never passed on from here; the base class supplies its own answer instead.
    return screens.isEmpty() ? ScreenInfo::AvailableGeometries() : screens;
}

int QtScreenInfo::LogicalDpi()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

QString QtScreenInfo::MenuFontName()
{
    return QApplication::font("QMenu").family();
}

bool QtPointerState::ButtonHeld()
{
    // Qt updates this state as it handles events, so a loop waiting for the release has to keep
    // calling ProcessEvents().
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

}  // namespace tarvik
