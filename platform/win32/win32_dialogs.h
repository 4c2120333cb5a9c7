// The common file dialogs.
#pragma once
#include "platform/win32/win32.h"

#include <string>

#include "platform/dialog_api.h"

namespace tavrin::win32 {

class Win32Dialogs : public DialogApi {
  public:
    // The dialogs' owner, once it exists.
    void Attach(HWND main) { main_ = main; }

    int ShowFileDialog(unsigned options, std::string& name, std::string& path) override;

  private:
    HWND main_ = nullptr;
};

} // namespace tavrin::win32
