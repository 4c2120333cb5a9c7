// The common Open and Save As dialogs.
#pragma once
#include "platform/win32/win32.h"

#include <string>

#include "platform/dialog_api.h"

namespace tavrin::win32 {

class Win32Dialogs : public DialogApi {
  public:
    // The dialogs' owner, once it exists.
    void Attach(HWND main, HINSTANCE instance) {
        main_ = main;
        instance_ = instance;
    }

    // For scripts: the dialog's own 256-character buffers, and the current directories are
    // put back afterwards, so that the script's next file command acts where it did before.
    int ShowFileDialog(unsigned options, std::string& name, std::string& path) override;

    // For the editor: buffers that hold any path the system takes, and the current directory
    // follows the chosen file, so that a script opened from a folder runs relative to it.
    int ShowEditorFileDialog(unsigned options, std::string& name, std::string& path);

    // The owner is used only when it is a window of ours: a window of another program would
    // be disabled while the box is open.
    bool InputBox(Hwnd owner, const std::string& prompt, const std::string& defaultText,
                  const std::string& caption, std::string& answer) override;
    bool ArrayBox(Hwnd owner, const std::string& prompt, const std::string& caption,
                  const std::vector<std::string>& items, ArrayBoxAnswer& answer) override;

  private:
    int Run(unsigned options, std::string& name, std::string& path, std::size_t buffer,
            bool keepDirectory);

    HWND main_ = nullptr;
    HINSTANCE instance_ = nullptr;
};

} // namespace tavrin::win32
