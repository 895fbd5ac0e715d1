// The hot key setup views 8950 and 8976.
#include "defaults/HotKeyViews.h"

#include "defaults/DefaultsOpeners.h"

HWND ShowHotKeySetup(HWND) { return nullptr; }
LRESULT CALLBACK HotKeySetupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
int ShowHotButtonSetup(HWND) { return 0; }
LRESULT CALLBACK HotButtonSetupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
int AddButtonCommand(HWND) { return 1; }
void RemoveButtonCommand(HWND) {}
bool SaveButtonValue(HWND) { return false; }
void StepHotButtonValue(const char* pszIn, int, char* pszOut, int cchOut)
{
    lstrcpynA(pszOut, pszIn, cchOut);
}
void OpenHotButtonSetup(HWND hFrame)
{
    ShowHotButtonSetup(hFrame);
}
