// How tavrin.exe asks TVRMENU.DLL, hooked into another program's thread, for an item of that
// program's menu: under Wine a program's menus can be read only from inside its own process.
// tavrin.exe fills a named shared block, then sends the window the registered message with its
// process id; the hook reads the block, walks the menu there and writes the answer back.
#pragma once
#include <cstdint>

namespace tavrin::win32 {

inline constexpr const char* kMenuHookDll = "TVRMENU.DLL";
inline constexpr const char* kMenuHookProc = "MenuHookProc";
inline constexpr const char* kMenuQueryMessage = "TavrinMenuQuery";
// The shared block's name: this prefix and tavrin.exe's process id in decimal.
inline constexpr const char* kMenuQueryBlock = "TavrinMenuQuery.";
inline constexpr int kMenuQueryMaxPositions = 32;

struct MenuQuery {
    std::uint64_t window; // the window whose menu bar is walked
    std::int32_t count;   // 1 to kMenuQueryMaxPositions
    std::int32_t positions[kMenuQueryMaxPositions];
    // Written by the hook: 1 when answered; found 0 when a pop-up step failed or there is no
    // menu bar, else id is GetMenuItemID of the last position.
    std::int32_t answered;
    std::int32_t found;
    std::uint32_t id;
};

} // namespace tavrin::win32
