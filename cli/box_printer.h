// How tavrin-run shows a message box on standard output.
#pragma once
#include <string>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_dialogs.h"

namespace tavrin::cli {

std::string JsonString(const std::string& ansiText);
// The text as UTF-8 with CR and LF written \r and \n, for one-line output.
std::string Readable(const std::string& ansiText);
// One line: a JSON object, or the readable form.
std::string FormatBox(const sim::SimBox& box, int answer, bool json);
// One line for a file dialog: what it showed and the full path chosen, or Cancel.
std::string FormatFileDialog(const sim::FileDialogRequest& request,
                             const sim::FileDialogOutcome& outcome, bool json);
// "[Open] "Title" filter "..."", for the line and for prompts.
std::string FileDialogHeading(const sim::FileDialogRequest& request);
// One line for an input box: what it showed and the text stored, or Cancel.
std::string FormatInputBox(const sim::InputBoxRequest& request, const sim::InputBoxReply& reply,
                           bool json);
// "[Input] "Caption" "Prompt" default "Text"", for the line and for prompts.
std::string InputBoxHeading(const sim::InputBoxRequest& request);
// One line for a list box: what it listed and the positions selected, or Cancel.
std::string FormatListBox(const sim::ListBoxRequest& request, const sim::ListBoxReply& reply,
                          bool json);
// "[List] "Caption" "Prompt" items 0 "apple", 1 "fig"", for the line and for prompts.
std::string ListBoxHeading(const sim::ListBoxRequest& request);
// "Yes/No" with the default button marked, for prompts.
std::string ButtonList(unsigned style);

} // namespace tavrin::cli
