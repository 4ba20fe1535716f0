/*
 * Compares the libmpv loaded at run time with the headers compiled in, and fails with both
 * versions in the message.
 */
#include "video/MediaLibrary.h"

#include <mpv/client.h>

Result<bool> initialiseMediaLibrary()
{
    const unsigned long version = mpv_client_api_version();
    // Only the major number, the upper 16 bits, must match.
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        return Result<bool>::failure(QStringLiteral("libmpv client API %1.%2, built for %3.%4")
                                         .arg(version >> 16)
                                         .arg(version & 0xFFFF)
                                         .arg(MPV_CLIENT_API_VERSION >> 16)
                                         .arg(MPV_CLIENT_API_VERSION & 0xFFFF));
    }
    return true;
}
