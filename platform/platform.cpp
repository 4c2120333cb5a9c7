/*
 * Keeps the one installed set of interface pointers that Os hands out.
 */
#include "platform/platform.h"

namespace tavrin {

namespace {
Platform g_platform;
}

void InstallPlatform(const Platform& platform) {
    g_platform = platform;
}

const Platform& Os() {
    return g_platform;
}

} // namespace tavrin
