/*
 * Passes two requests on to the platform's screen and file services.
 */
#include "ui/FontFace.h"

namespace tarvik {

QString GetMenuFontName(App& app)
{
    return app.pf.screen->MenuFontName().trimmed();
}

QString BrowseForFolder(App& app, const QString& title)
{
    return app.pf.files->BrowseForFolder(title);
}

}  // namespace tarvik
