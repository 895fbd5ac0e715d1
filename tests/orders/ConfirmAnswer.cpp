/*
 * Recognises the cancel/replace confirmation by its caption, waits for its table to hold rows,
 * records them and answers with a button command. The command is posted, so the call returns
 * before the window acts on it. A true result means only that the window is this one, answered or
 * not yet.
 */
#include "orders/ConfirmAnswer.h"

#include <string.h>

#include "WinTbl.h"
#include "support/WinTest.h"
#include "orders/ConfirmDlg.h"
#include "orders_ids.h"

namespace kdtest {

bool AnswerCxlRepConfirmation(HWND hWnd, std::deque<bool>& answers, std::vector<std::string>& seen, HWND& hLast)
{
    // Windows may give a closed window's handle to a later one, which would then pass for already
    // answered.
    if (hLast && !IsWindow(hLast))
        hLast = nullptr;
    char szCaption[64] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    if (strcmp(szCaption, "Cancel/Replace") != 0)
        return false;
    if (hWnd == hLast || !IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd))
        return true;
    tdWinTableRec* t = WtFromWindow(FindControl(hWnd, IDC_CONFIRM_ORDERTBL));
    const int nRows = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0;
    if (nRows <= 0)
        return true;
    hLast = hWnd;
    std::string text;
    for (int i = 0; i < nRows; ++i) {
        ConfirmRowRec r;
        if (WtReadRow(t, 0, i, &r) >= 0 && r.szCaption[0])
            text += std::string(r.szCaption) + r.szValue + "\n";
    }
    seen.push_back("Cancel/Replace|" + text);
    bool bSend = true;
    if (!answers.empty()) {
        bSend = answers.front();
        answers.pop_front();
    }
    const int nId = bSend ? IDOK : IDCANCEL;
    HWND hButton = FindControl(hWnd, nId);
    PostMessageA(hButton ? GetParent(hButton) : hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hButton));
    return true;
}

} // namespace kdtest
