#include "mainwindow/MessageList.h"

namespace tarvik {

void AddMessage(App& app, const QString& text) { app.st.main.MessageLog += text + QStringLiteral("\r\n"); }

}  // namespace tarvik
