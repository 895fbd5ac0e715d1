// kdtapmon: a small outside monitor of the program's message tap. It registers a window of its
// own with the frame (message 1057, request 1), writes each answer and each copy it receives as
// one line, and unregisters (request 3) once it has seen the copies asked for, or when it is
// closed.
//
//   kdtapmon [--frame HANDLE] [--copies N] [--out FILE]
//
// Without --frame it waits up to 30 seconds for the program's frame (class "kalder"). Lines:
//   "answer W L"            an answer of the frame (wParam, lParam in decimal)
//   "copy TYPE SIZE HEX"    a copy: its type as sent (outbound ones have 65536 added), its size
//                           and its bytes in hexadecimal
// Its window lists the newest lines on top. It unregisters when the frame is gone too.
// Exit code 0 after the unregister answer, 2 when there is no frame, 3 when it never answered.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const UINT kMsgTap = 1057;
FILE* s_pOut = stdout;
HWND s_hFrame;
long s_nCopiesWanted = -1;
long s_nCopies;
bool s_bRegistered, s_bUnregistering, s_bDone;
HWND s_hList;
const int kListLines = 500;

// One line into the output and at the top of the window's list.
void Line(const char* pszLine) {
    fprintf(s_pOut, "%s\n", pszLine);
    fflush(s_pOut);
    if (!s_hList) return;
    SendMessageA(s_hList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(pszLine));
    while (SendMessageA(s_hList, LB_GETCOUNT, 0, 0) > kListLines) SendMessageA(s_hList, LB_DELETESTRING, kListLines, 0);
}

void Request(HWND hWnd, int nRequest) {
    LPARAM l = MAKELPARAM(nRequest, static_cast<WORD>(reinterpret_cast<UINT_PTR>(hWnd) & 0xFFFF));
    PostMessageA(s_hFrame, kMsgTap, reinterpret_cast<WPARAM>(hWnd), l);
}

void Unregister(HWND hWnd) {
    if (s_bUnregistering) return;
    s_bUnregistering = true;
    Request(hWnd, 3);
    SetTimer(hWnd, 1, 10000, nullptr); // no answer: give up
}

LRESULT CALLBACK MonitorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_CREATE:
        s_hList = CreateWindowA("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0,
                                10, 10, hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(s_hList, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0);
        SendMessageA(s_hList, LB_SETHORIZONTALEXTENT, 4000, 0);
        SetTimer(hWnd, 2, 1000, nullptr);
        return 0;
    case WM_SIZE:
        MoveWindow(s_hList, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COPYDATA: {
        const auto* p = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const unsigned char* b = static_cast<const unsigned char*>(p->lpData);
        DWORD nSize = b ? p->cbData : 0;
        char* psz = static_cast<char*>(malloc(64 + 2 * static_cast<size_t>(nSize)));
        if (!psz) return FALSE;
        int n = sprintf(psz, "copy %lu %lu ", static_cast<unsigned long>(p->dwData), static_cast<unsigned long>(p->cbData));
        for (DWORD i = 0; i < nSize; ++i) n += sprintf(psz + n, "%02x", b[i]);
        Line(psz);
        free(psz);
        if (s_nCopiesWanted >= 0 && ++s_nCopies >= s_nCopiesWanted) Unregister(hWnd);
        return TRUE;
    }
    case WM_TIMER:
        if (wParam == 2) {
            // The frame gone: nothing to unregister from.
            if (!IsWindow(s_hFrame)) DestroyWindow(hWnd);
            return 0;
        }
        KillTimer(hWnd, wParam);
        PostQuitMessage(3);
        return 0;
    case WM_CLOSE:
        if (s_bRegistered) Unregister(hWnd);
        else DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        s_hList = nullptr;
        PostQuitMessage(s_bDone ? 0 : 3);
        return 0;
    }
    if (uMsg == kMsgTap) {
        char sz[64];
        sprintf(sz, "answer %lu %ld", static_cast<unsigned long>(wParam), static_cast<long>(lParam));
        Line(sz);
        if (wParam == 2) {
            s_bRegistered = true;
            if (s_nCopiesWanted == 0) Unregister(hWnd);
        } else if (wParam == 4) {
            s_bRegistered = false;
            s_bDone = true;
            DestroyWindow(hWnd);
        }
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--frame") == 0) s_hFrame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(strtoul(argv[i + 1], nullptr, 0)));
        else if (strcmp(argv[i], "--copies") == 0) s_nCopiesWanted = strtol(argv[i + 1], nullptr, 10);
        else if (strcmp(argv[i], "--out") == 0) {
            s_pOut = fopen(argv[i + 1], "wb");
            if (!s_pOut) {
                fprintf(stderr, "kdtapmon: cannot write %s\n", argv[i + 1]);
                return 1;
            }
        }
    }
    for (int n = 0; !s_hFrame && n < 300; ++n) {
        s_hFrame = FindWindowA("kalder", nullptr);
        if (!s_hFrame) Sleep(100);
    }
    if (!s_hFrame || !IsWindow(s_hFrame)) {
        fprintf(stderr, "kdtapmon: no frame window\n");
        return 2;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MonitorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "KdTapMonitor";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("KdTapMonitor", "Message Tap Monitor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              520, 300, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hWnd) return 1;
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    Request(hWnd, 1);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (s_pOut != stdout) fclose(s_pOut);
    return static_cast<int>(msg.wParam);
}
