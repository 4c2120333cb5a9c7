// The simulated file dialogs: each is handed to the host, which answers it.
//
// The dialog shows what the host is told in the request; the host answers with Cancel or a
// file's name, which the dialog takes as the real one does: on the simulated drives, relative
// to the current directory, and only as a file the dialog accepts (an existing file for Open;
// for Save As a file that is not read-only, or a new one in an existing folder). The dialog
// only looks at files: it opens, makes and changes none, and the current directories stay.
#pragma once
#include <functional>
#include <string>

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

  private:
    SimFiles& files_;
    Handler handler_;
    Report report_;
};

} // namespace tavrin::sim
