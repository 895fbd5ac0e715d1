// Window utilities shared by the quote windows and tickets.
#include "feed/FeedWindows.h"

#include <commdlg.h>
#include <string.h>


int ShowChartExportDialog(HWND hOwner, char* pszOut, int, int nKind)
{
    static const struct {
        const char* filter; // "name\0pattern\0\0"
        const char* ext;
    } kKinds[] = {{"Bitmaps (*.BMP)\0*.BMP\0", "bmp"}, {"Gif Files(*.GIF)\0*.GIF\0", "gif"},
                  {"Chart Files(*.CSV)\0*.CSV\0", "csv"}, {"Text Files(*.TXT)\0*.TXT\0", "txt"}};
    if (nKind < 0 || nKind > 3) nKind = 0;
    char szDir[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(szDir), szDir);
    char szFile[256] = "";
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = kKinds[nKind].filter;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof(szFile);
    ofn.lpstrDefExt = kKinds[nKind].ext;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    BOOL bChosen = GetSaveFileNameA(&ofn);
    SetCurrentDirectoryA(szDir);
    strcpy(pszOut, bChosen ? szFile : "");
    return bChosen ? 1 : 0;
}

static void CentreIn(HWND hWnd, const RECT& area)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x = area.left + ((area.right - area.left) - w) / 2;
    int y = area.top + ((area.bottom - area.top) - h) / 2;
    SetWindowPos(hWnd, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceWindowOnMonitor(HWND hWnd, HWND hReference)
{
    if (!IsWindow(hReference)) hReference = GetWindow(hWnd, GW_OWNER);
    if (!IsWindow(hReference)) {
        RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        CentreIn(hWnd, screen);
        return;
    }
    RECT ref, rc;
    GetWindowRect(hReference, &ref);
    CentreIn(hWnd, ref);
    GetWindowRect(hWnd, &rc);
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    if (!GetMonitorInfoA(MonitorFromWindow(hReference, MONITOR_DEFAULTTONEAREST), &mi)) return;
    const RECT& m = mi.rcMonitor;
    if (rc.left < m.left || rc.top < m.top || rc.right > m.right || rc.bottom > m.bottom) CentreIn(hWnd, m);
}

void PlaceWindowOnItsMonitor(HWND hWnd) { PlaceWindowOnMonitor(hWnd, 0); }
