#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tarvik {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or "" when cancelled. filter is "Text (*.txt)|All (*.*)" style.
    virtual QString OpenFile(const QString& title, const QString& folder, const QString& filter,
                             const QString& fileName) = 0;
    virtual QString SaveFile(const QString& title, const QString& folder, const QString& filter,
                             const QString& fileName) = 0;
    // The chosen folder, or "" when cancelled.
    virtual QString BrowseForFolder(const QString& title) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens a web address in the desktop's browser; false when it could not.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Opens a document with the desktop's viewer.
    virtual bool OpenDocument(const QString& path) = 0;
    // Starts a program from a command line, without a shell.
    virtual bool StartProgram(const QString& commandLine) = 0;
    // Starts a program with its arguments, detached, in the working folder; a
    // program named without a folder is looked for on PATH only.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // The primary screen in pixels.
    virtual QSize SizePx() = 0;
    // Where windows may go on each screen, in pixels: the screens less their panels.
    virtual QList<QRect> AvailableGeometries() { return {QRect(QPoint(0, 0), SizePx())}; }
    virtual int LogicalDpi() = 0;
    virtual QString MenuFontName() = 0;
};

class PointerState {
public:
    virtual ~PointerState() = default;
    // A mouse button is held down now, as the window system last reported it.
    virtual bool ButtonHeld() = 0;
};

}  // namespace tarvik
