#include "mainwindow/Form1Window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QWidget>

namespace tarvik {

Form1Window::Form1Window(App& app, QWidget* parent) : QMainWindow(parent), app_(app)
{
    setObjectName(QStringLiteral("Form1"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(central);
    BuildCore();

    tmrPollInterval_.setObjectName(QStringLiteral("tmrPollInterval"));
    tmrClock_.setObjectName(QStringLiteral("tmrClock"));
    binder_.Bind(&app_.st.form1.tmrPollInterval, &tmrPollInterval_);
    binder_.Bind(&app_.st.form1.tmrClock, &tmrClock_);

    // A safety net: state changed outside a handler still reaches the screen.
    painter_.setInterval(50);
    connect(&painter_, &QTimer::timeout, this, [this] { Paint(); });
    painter_.start();
}

void Form1Window::BuildCore()
{
    auto& f = app_.st.form1;
    auto* on = new QCheckBox(QStringLiteral("&On/Off"), centralWidget());
    on->setObjectName(QStringLiteral("chkOnOff"));
    on->setGeometry(8, 8, 80, 24);
    binder_.Bind(&f.chkOnOff, on);
}

void Form1Window::Paint()
{
    const QString caption = app_.st.form1.caption;
    if (windowTitle() != caption)
        setWindowTitle(caption);
    binder_.Paint();
}

void Form1Window::Run(const std::function<void()>& handler)
{
    handler();
    Paint();
}

void Form1Window::closeEvent(QCloseEvent* event)
{
    emit CloseAsked();
    event->accept();
}

}  // namespace tarvik
