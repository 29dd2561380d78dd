#pragma once

#include <QString>

namespace tarvik {

// The program's version as "2.1.0": the CMake project version, the one source of
// the caption, the About box and the message list's copy note.
inline QString VersionNumbers()
{
    return QStringLiteral("%1.%2.%3")
        .arg(TARVIK_VERSION_MAJOR)
        .arg(TARVIK_VERSION_MINOR)
        .arg(TARVIK_VERSION_PATCH);
}

}  // namespace tarvik
