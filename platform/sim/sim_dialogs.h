// The simulated file dialogs: each is handed to the host, which answers it.
#pragma once
#include <functional>
#include <string>

#include "platform/dialog_api.h"

namespace tavrin::sim {

class SimFiles;

class SimDialogs : public DialogApi {
  public:
    explicit SimDialogs(SimFiles& files) : files_(files) {}

    int ShowFileDialog(unsigned options, std::string& name, std::string& path) override;

  private:
    SimFiles& files_;
};

} // namespace tavrin::sim
