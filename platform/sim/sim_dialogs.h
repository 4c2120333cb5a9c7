// The simulated dialogs: each is handed to the host, which answers it.
//
// The dialog shows what the host is told in the request; the host answers with Cancel or a
// file's name, which the dialog takes as the real one does: on the simulated drives, relative
// to the current directory, and only as a file the dialog accepts (an existing file for Open;
// for Save As a file that is not read-only, or a new one in an existing folder). The dialog
// only looks at files: it opens, makes and changes none, and the current directories stay.
//
// The input box shows its prompt, caption and default text; the host answers with Cancel or
// the text in the field when OK is pressed. The list box shows its items sorted as a sorted
// list box sorts them; the host answers with Cancel or the positions selected when OK is
// pressed, which the box takes only when they lie in the list.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_api.h"

namespace tavrin::sim {

class SimFiles;

struct FileDialogRequest {
    bool save = false;
    std::string title;
    // As the caller wrote it, "|"-separated.
    std::string filter;
    bool readOnlyShown = false;
};

struct FileDialogAnswer {
    bool cancelled = true;
    std::string file; // as the user typed it
};

// What the dialog made of an answer.
struct FileDialogOutcome {
    bool chosen = false;
    std::string path; // the full DOS path
    std::string name; // without its directory
    // Why the dialog would not take the answer; empty when it did (or it was a cancel).
    std::string refusal;
};

struct InputBoxRequest {
    Hwnd owner = 0;
    std::string prompt;
    std::string defaultText;
    std::string caption;
};

struct InputBoxReply {
    bool cancelled = false;
    std::string text; // what the field holds when OK is pressed
};

struct ListBoxRequest {
    Hwnd owner = 0;
    std::string prompt;
    std::string caption;
    std::vector<std::string> items; // in list order
};

struct ListBoxReply {
    bool cancelled = true;
    // 0-based; a selection, so their order and repeats do not count.
    std::vector<int> positions;
};

// Whether the sorted list box puts a before b: without regard to letter case (the interpreter's
// code page 1252 case, lower case taken for both), then byte by byte, a shorter text before a
// longer one it begins.
bool ListBoxSortsBefore(const std::string& a, const std::string& b);

class SimDialogs : public DialogApi {
  public:
    using Handler = std::function<FileDialogAnswer(const FileDialogRequest&)>;
    // Told of every dialog once it is answered, a refused answer too (the dialog then counts
    // as cancelled).
    using Report = std::function<void(const FileDialogRequest&, const FileDialogAnswer&,
                                      const FileDialogOutcome&)>;

    explicit SimDialogs(SimFiles& files) : files_(files) {}

    // Without a handler every dialog is cancelled.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    void SetReport(Report report) { report_ = std::move(report); }

    // What a dialog of this kind makes of the typed name.
    FileDialogOutcome Take(bool save, const std::string& file);

    int ShowFileDialog(unsigned options, std::string& name, std::string& path) override;

    // Without an input handler OK is pressed on the default text; without a list handler the
    // list box is cancelled.
    using InputHandler = std::function<InputBoxReply(const InputBoxRequest&)>;
    using ListHandler = std::function<ListBoxReply(const ListBoxRequest&)>;
    // Told of every box once it is answered. A list answer the box does not take comes with
    // the reason (the box then counts as cancelled); refusal is empty otherwise.
    using InputReport = std::function<void(const InputBoxRequest&, const InputBoxReply&)>;
    using ListReport =
        std::function<void(const ListBoxRequest&, const ListBoxReply&, const std::string& refusal)>;
    void SetInputHandler(InputHandler handler) { inputHandler_ = std::move(handler); }
    void SetListHandler(ListHandler handler) { listHandler_ = std::move(handler); }
    void SetInputReport(InputReport report) { inputReport_ = std::move(report); }
    void SetListReport(ListReport report) { listReport_ = std::move(report); }
    // The next input or list box cannot be made (as a missing template): it returns false and
    // reaches neither handler nor report.
    void FailNextBox() { failNext_ = true; }

    // The items in list order, as the sorted list box shows them.
    static std::vector<std::string> SortedItems(const std::vector<std::string>& items);
    // Why the list box would not take the positions (empty when it would).
    static std::string Refusal(const ListBoxRequest& request, const std::vector<int>& positions);

    bool InputBox(Hwnd owner, const std::string& prompt, const std::string& defaultText,
                  const std::string& caption, std::string& answer) override;
    bool ArrayBox(Hwnd owner, const std::string& prompt, const std::string& caption,
                  const std::vector<std::string>& items, ArrayBoxAnswer& answer) override;

  private:
    SimFiles& files_;
    Handler handler_;
    Report report_;
    InputHandler inputHandler_;
    ListHandler listHandler_;
    InputReport inputReport_;
    ListReport listReport_;
    bool failNext_ = false;
};

} // namespace tavrin::sim
