/*
 * Opens web links through the desktop launcher and passes the About request to the UI.
 */
#include "mainwindow/About.h"

#include <QUrl>

namespace tarvik {

void HyperJump(App& app, const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A bare name like host/page parses as a relative path without a host.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    app.pf.launcher->OpenUrl(url);
}

void lblLink_Click(App& app)
{
    HyperJump(app, QString::fromLatin1(kMakerAddress));
}

void mnuAbout_Click(App& app)
{
    app.up.ShowAboutBox();
}

}  // namespace tarvik
