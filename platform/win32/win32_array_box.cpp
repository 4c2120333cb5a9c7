/*
 * Shows a modal list dialog and hands back the texts of the items chosen in it. RunArrayBox passes
 * the address of an ArrayBoxCall as the dialog's start parameter, and the dialog procedure keeps
 * it in DWLP_USER and fills the controls from its texts. OK has TakeSelection read the list into
 * the call's answer, which is copied to the caller once the dialog has ended.
 */
#include "platform/win32/win32_array_box.h"

#include "platform/win32/win32_places.h"
#include "res/resource.h"

namespace tavrin::win32 {

namespace {

// Lives on RunArrayBox's stack; the pointer stays good because DialogBoxParamA returns only after
// the dialog has ended.
struct ArrayBoxCall {
    const ArrayBoxTexts* texts;
    DialogApi::ArrayBoxAnswer answer;
};

void TakeSelection(HWND dialog, DialogApi::ArrayBoxAnswer& answer) {
    HWND list = GetDlgItem(dialog, IDD_ARRAY_LIST);
    LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    // OK with nothing selected still counts as an answer, with a count of 0.
    answer.ok = true;
    answer.selectedCount = count > 0 ? static_cast<int>(count) : 0;
    answer.selected.clear();
    if (count <= 0) return;
    // As many places as there are selected items: the list holds at most the 1000 elements.
    std::vector<int> positions(static_cast<std::size_t>(count));
    LRESULT got = SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                               reinterpret_cast<LPARAM>(positions.data()));
    for (LRESULT i = 0; i < got; ++i) {
        LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(positions[i]), 0);
        if (length < 0) continue;
        // LB_GETTEXT also writes a NUL, hence one byte more: "abc" needs 4, and the resize below
        // brings it back to 3.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        LRESULT n = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(positions[i]),
                                 reinterpret_cast<LPARAM>(text.data()));
        text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        answer.selected.push_back(std::move(text));
    }
}

INT_PTR CALLBACK USERARRAYBOX(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores it, as some messages come earlier; WM_COMMAND therefore
    // tests it.
    auto* call = reinterpret_cast<ArrayBoxCall*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        call = reinterpret_cast<ArrayBoxCall*>(lParam);
        SetDlgItemTextA(dialog, IDD_INPUT_PROMPT, call->texts->prompt.c_str());
        SetWindowTextA(dialog, call->texts->caption.c_str());
        HWND list = GetDlgItem(dialog, IDD_ARRAY_LIST);
        for (const std::string& item : *call->texts->items) {
            LRESULT added =
                SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            if (added == LB_ERR || added == LB_ERRSPACE) break;
        }
        EnableWindow(list, TRUE);
        SetFocus(list);
        CentreOnScreen(dialog);
        ShowWindow(dialog, SW_SHOW);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (call) TakeSelection(dialog, call->answer);
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            if (call) call->answer = {};
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool RunArrayBox(HINSTANCE instance, HWND owner, const ArrayBoxTexts& texts,
                 DialogApi::ArrayBoxAnswer& answer) {
    ArrayBoxCall call{&texts, {}};
    INT_PTR result = DialogBoxParamA(instance, "USERARRAYBOXBOX", owner, USERARRAYBOX,
                                     reinterpret_cast<LPARAM>(&call));
    // Both buttons end the dialog with 0, so only the answer tells OK from Cancel. On -1 the
    // caller's answer is left alone.
    if (result == -1) return false;
    answer = call.answer;
    return true;
}

} // namespace tavrin::win32
