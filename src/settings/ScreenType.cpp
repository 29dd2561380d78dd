/*
 * Tests for exactly 96 DPI, so 120 or 72 gives "8514".
 */
#include "settings/ScreenType.h"

namespace tarvik {

QString GetScreenType(App& app)
{
    return app.pf.screen->LogicalDpi() == 96 ? QStringLiteral("VGA") : QStringLiteral("8514");
}

}  // namespace tarvik
