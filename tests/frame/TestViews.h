// Real views for the registry and z-order tests: made from dialog 100 of the test program,
// with their data records, as an opener would make them.
#ifndef KD_TESTS_FRAME_TESTVIEWS_H
#define KD_TESTS_FRAME_TESTVIEWS_H

#include <windows.h>

#include <string>
#include <vector>

#include "frame/ViewRegistry.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

namespace kdtest {

inline LRESULT CALLBACK TestViewProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefViewProc(h, m, w, l); }

struct TestView {
    HVIEW hView = nullptr;
    HWND hWnd = nullptr;
};

// A view of the type, registered; bRegister false leaves it out of the registry.
inline TestView MakeView(ViewType nType, const char* pszName = "", int nSequence = 0, bool bRegister = true,
                         VIEWPROC pfnProc = TestViewProc) {
    TestView v;
    v.hView = vwCreateView(GetModuleHandleA(nullptr), 100, nullptr, pfnProc, nullptr);
    if (!v.hView) return v;
    v.hWnd = vwGetViewWindow(v.hView);
    tdViewSettingsRec set;
    memset(&set, 0, sizeof set);
    lstrcpynA(set.szName, pszName, sizeof set.szName);
    g_PendingViewData.nSequence = nSequence;
    if (bRegister) {
        InitViewRecords(v.hWnd, v.hView, nType, &set);
    }
    return v;
}

inline void DestroyView(TestView& v) {
    if (v.hWnd && IsWindow(v.hWnd)) {
        FreeViewRecords(v.hWnd, v.hView);
        DestroyWindow(v.hWnd);
    }
    v = TestView();
}

// A resource error box as "caption|text", both from the program's string table.
inline std::string ResourceErrorText(int nText, int nCaption) {
    char szText[256] = "", szCaption[64] = "";
    LoadStringA(GetModuleHandleA(nullptr), nText, szText, sizeof szText);
    LoadStringA(GetModuleHandleA(nullptr), nCaption, szCaption, sizeof szCaption);
    return std::string(szCaption) + "|" + szText;
}

// Starts the view kit once per test program.
inline void StartKit() {
    static bool bDone = false;
    if (bDone) return;
    pvInitFields(GetModuleHandleA(nullptr));
    vwInitViews(GetModuleHandleA(nullptr));
    RegisterVovoButtonClass(GetModuleHandleA(nullptr));
    bDone = true;
}

} // namespace kdtest

#endif
