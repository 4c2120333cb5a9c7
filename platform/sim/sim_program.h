// A program on the simulated desktop: the windows it owns take their posted messages from its
// queue at the next yield, and it answers them by its own rules. The base class gives the rules
// of DefWindowProc; plain windows (those a test or a desktop file opens) follow them.
#pragma once
#include <cstdint>
#include <deque>

#include "platform/types.h"

namespace tavrin::sim {

class SimDesktop;

struct PostedMessage {
    Hwnd window = 0;
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

class SimProgram {
  public:
    virtual ~SimProgram() = default;

    // A message taken from the queue. By default: SC_CLOSE sends WM_CLOSE, SC_MINIMIZE,
    // SC_MAXIMIZE and SC_RESTORE show the window so, WM_CLOSE goes to OnClose, WM_COMMAND to
    // OnCommand, WM_MDI* to an MDI client is carried out, WM_NCACTIVATE draws the caption; anything
    // else is logged and ignored.
    virtual void OnMessage(SimDesktop& desktop, const PostedMessage& message);
    // WM_CLOSE: the window is destroyed.
    virtual void OnClose(SimDesktop& desktop, Hwnd window);
    virtual void OnCommand(SimDesktop& /*desktop*/, Hwnd /*window*/, unsigned /*id*/) {}
    // A message sent, handled at once: WM_MDI* to an MDI client is the client's; anything else
    // is handled as if posted, and answers 0.
    virtual std::intptr_t OnSend(SimDesktop& desktop, const PostedMessage& message);
    // A key message typed into one of its windows, before an edit control of it takes the key:
    // true when the program used it (an accelerator, a dialog's Enter or Esc).
    virtual bool OnKey(SimDesktop& /*desktop*/, Hwnd /*window*/, unsigned /*message*/,
                       std::uint32_t /*wParam*/) {
        return false;
    }

    // What the desktop tells the program, as Windows sends it: the caption drawn active or
    // not (WM_NCACTIVATE), activation (WM_ACTIVATE), the focus (WM_SETFOCUS), a window of the
    // program about to be destroyed.
    virtual void OnCaption(SimDesktop& /*desktop*/, Hwnd /*window*/, bool /*active*/) {}
    virtual void OnActivate(SimDesktop& /*desktop*/, Hwnd /*window*/, bool /*active*/) {}
    virtual void OnFocus(SimDesktop& /*desktop*/, Hwnd /*window*/) {}
    virtual void OnDestroy(SimDesktop& /*desktop*/, Hwnd /*window*/) {}
    // A window of the program was given a new size (MoveWindow on a normal window): frames fit
    // their client windows to it, as they do in WM_SIZE.
    virtual void OnSize(SimDesktop& /*desktop*/, Hwnd /*window*/) {}
    // An MDI document made active or inactive (WM_MDIACTIVATE to the document).
    virtual void OnMdiActivate(SimDesktop& /*desktop*/, Hwnd /*document*/, bool /*active*/) {}

    std::deque<PostedMessage> queue;
    // Its last top-level window is gone; the desktop drops it when no call of it is running.
    bool ended = false;
};

} // namespace tavrin::sim
