// The simulated editor: the script text as lines, and the program's main window.
#pragma once
#include <string>
#include <vector>

#include "platform/editor_api.h"
#include "platform/sim/sim_desktop.h"

namespace tavrin::sim {

class SimEditor : public EditorApi {
  public:
    // Creates the main window "Tavrin - (untitled)" on the desktop.
    explicit SimEditor(SimDesktop& desktop);

    // Lines end at CR LF, as in the edit control, and also at a lone LF so that scripts
    // written on Linux read as they look.
    void SetText(std::string_view text);
    std::string Text() const;
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    Hwnd MainWindow() override { return main_; }
    int GetLineCount() override { return static_cast<int>(lines_.size()); }
    int GetLine(int line, char* buffer, int max) override;
    unsigned TextGeneration() override { return generation_; }
    void LoadEditorText(Hwnd window, std::string_view text, const std::string& caption) override;

  private:
    SimDesktop& desktop_;
    Hwnd main_;
    std::vector<std::string> lines_{""};
    unsigned generation_ = 0;
    bool modified_ = false;
};

} // namespace tavrin::sim
