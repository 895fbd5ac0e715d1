// Linked into every benchmark program: a box that comes up on the program's main thread (a
// message box, or the program's own system message, message box or short-sale question) ends the
// run at once with the box's caption and text, so that a run never waits for a click and a
// failure never reads as figures.
#include "BenchGuard.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "../resources/toolkit_ids.h"

namespace {

// The pairs of child controls that tell the program's own boxes: the system message's two
// lines, the short-sale question's two lines and the message box's icon and No button.
const int kBoxChildIds[][2] = {
    {IDC_SYSMSG_LINE1, IDC_SYSMSG_LINE2}, {IDC_SHORT_LINE1, IDC_SHORT_LINE2}, {IDC_MSGBOX_ICON, IDC_MSGBOX_NO}};

struct Texts {
    std::string all;
};

BOOL CALLBACK CollectText(HWND hChild, LPARAM lParam) {
    char szClass[32] = "";
    GetClassNameA(hChild, szClass, sizeof szClass);
    if (lstrcmpiA(szClass, "Static") != 0 || !(GetWindowLongA(hChild, GWL_STYLE) & WS_VISIBLE)) return TRUE;
    char sz[512] = "";
    GetWindowTextA(hChild, sz, sizeof sz);
    if (!sz[0]) return TRUE;
    Texts* t = reinterpret_cast<Texts*>(lParam);
    if (!t->all.empty()) t->all += " / ";
    t->all += sz;
    return TRUE;
}

bool IsBox(HWND hWnd) {
    if (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) return false;
    char szClass[32] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    // A message box is a dialog of the system's class; the hidden owners the program makes of
    // that class hold no controls.
    if (strcmp(szClass, "#32770") == 0 && GetWindow(hWnd, GW_CHILD)) return true;
    for (const auto& ids : kBoxChildIds)
        if (GetDlgItem(hWnd, ids[0]) && GetDlgItem(hWnd, ids[1]) && GetDlgItem(hWnd, IDOK)) return true;
    return false;
}

bool s_bAllowed = false;

void Fail(HWND hWnd) {
    char szCaption[256] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    Texts t;
    EnumChildWindows(hWnd, CollectText, reinterpret_cast<LPARAM>(&t));
    char szName[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, szName, sizeof szName);
    const char* pszBase = strrchr(szName, '\\');
    pszBase = pszBase ? pszBase + 1 : szName;
    fflush(stdout);
    fprintf(stdout, "%s: a box came up, the run ends: \"%s\": %s\n", pszBase, szCaption, t.all.c_str());
    fflush(stdout);
    fprintf(stderr, "%s: a box came up: \"%s\": %s\n", pszBase, szCaption, t.all.c_str());
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
}

// A box can be activated before its texts are set: they are read once its modal loop runs.
HWND s_hBox = nullptr;
VOID CALLBACK FailLater(HWND, UINT, UINT_PTR, DWORD) { Fail(s_hBox); }

LRESULT CALLBACK WatchBoxes(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_ACTIVATE && !s_bAllowed && !s_hBox) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (IsBox(hWnd)) {
            s_hBox = hWnd;
            SetTimer(nullptr, 0, 0, FailLater);
        }
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

struct Install {
    Install() {
        SetWindowsHookExA(WH_CBT, WatchBoxes, nullptr, GetCurrentThreadId());
        // No error box of the system's own either (a missing file, a fault): those end the run.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    }
} s_install;

} // namespace

void BenchAllowBoxes(bool bAllow) { s_bAllowed = bAllow; }
