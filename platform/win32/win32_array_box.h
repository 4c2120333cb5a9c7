// The list box (template USERARRAYBOXBOX): a sorted list from which several items are chosen.
#pragma once
#include "platform/win32/win32.h"

#include <string>
#include <vector>

#include "platform/dialog_api.h"

namespace tavrin::win32 {

struct ArrayBoxTexts {
    std::string prompt;
    std::string caption;
    const std::vector<std::string>* items = nullptr;
};

// False when the dialog could not be made.
bool RunArrayBox(HINSTANCE instance, HWND owner, const ArrayBoxTexts& texts,
                 DialogApi::ArrayBoxAnswer& answer);

} // namespace tavrin::win32
