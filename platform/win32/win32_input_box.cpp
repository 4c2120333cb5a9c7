/*
 * Asks for one line of text in a modal dialog. The texts and a slot for the answer share a struct
 * on the caller's stack, which outlives the dialog because the call blocks. Its address reaches
 * the dialog procedure with WM_INITDIALOG, and the answer is copied out once the dialog has ended.
 */
#include "platform/win32/win32_input_box.h"

#include "platform/win32/win32_places.h"
#include "res/resource.h"

namespace tavrin::win32 {

namespace {

struct InputBoxCall {
    const InputBoxTexts* texts;
    std::string answer;
};

INT_PTR CALLBACK USERINPUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored it; messages such as WM_SETFONT come earlier.
    auto* call = reinterpret_cast<InputBoxCall*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        call = reinterpret_cast<InputBoxCall*>(lParam);
        SetDlgItemTextA(dialog, IDD_INPUT_PROMPT, call->texts->prompt.c_str());
        SetDlgItemTextA(dialog, IDD_INPUT_TEXT, call->texts->defaultText.c_str());
        SetWindowTextA(dialog, call->texts->caption.c_str());
        HWND field = GetDlgItem(dialog, IDD_INPUT_TEXT);
        EnableWindow(field, TRUE);
        SetFocus(field);
        CentreOnScreen(dialog);
        ShowWindow(dialog, SW_SHOW);
        // The dialog manager then focuses the field again and selects its text, so that
        // typing replaces the default.
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            char text[255];
            // The size counts the closing zero, the result does not: 300 typed characters give n =
            // 254.
            LRESULT n = SendDlgItemMessageA(dialog, IDD_INPUT_TEXT, WM_GETTEXT, sizeof text,
                                            reinterpret_cast<LPARAM>(text));
            if (call) call->answer.assign(text, static_cast<std::size_t>(n > 0 ? n : 0));
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            if (call) call->answer.clear();
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool RunInputBox(HINSTANCE instance, HWND owner, const InputBoxTexts& texts, std::string& answer) {
    InputBoxCall call{&texts, {}};
    INT_PTR result = DialogBoxParamA(instance, "USERINPUTBOX", owner, USERINPUT,
                                     reinterpret_cast<LPARAM>(&call));
    answer = call.answer;
    // OK and Cancel both end the dialog with 0, so both return true; an empty text confirmed with
    // OK looks the same as Cancel.
    return result != -1;
}

} // namespace tavrin::win32
