#include "toolkit/ToolkitSamples.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "toolkit/DataFieldSetup.h"
#include "toolkit/DlgBinder.h"
#include "toolkit/DrawButtons.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawDateEdit.h"
#include "toolkit/DrawLabel.h"
#include "toolkit/FlatControls.h"
#include "toolkit/GdiCache.h"

namespace {

const char kClass[] = "KdToolkitSamples";
const int kNameView = 14496;
const int kNameEdit = 1001;
const int kNameCheck = 1002;
const COLORREF kBack = RGB(212, 208, 200);

// Sample fields for "Fields...": three groups under their headers, two of them shown.
struct SampleField {
    const char* pszName;
    bool bHeader;
};
const SampleField kSampleFields[] = {
    {"Price", true},   {"Last", false},    {"Bid", false},      {"Ask", false},     {"Change", false},
    {"Volume", true},  {"Volume", false},  {"Bid Size", false}, {"Ask Size", false},
    {"Company", true}, {"Name", false},    {"Sector", false},   {"!Exchange", false},
};

// A real control that hands Tab and Shift+Tab to the panel's focus move.
class CTabForward : public CSubclassCtrl {
public:
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM, LRESULT* pResult, LPARAM) override
    {
        if (uMsg == WM_KEYDOWN && wParam == VK_TAB) {
            PostMessageA(GetParent(hWnd), UM_DRAWTABFOCUS, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
            *pResult = 0;
            return true;
        }
        if (uMsg == WM_CHAR && wParam == '\t') {
            *pResult = 0;
            return true;
        }
        return false;
    }
};

struct Samples {
    HWND hWnd = nullptr;
    CDrawPanel panel;
    CDrawLabel label, shaded;
    CDrawButton button;
    CDrawCheckBox check;
    CDrawRadio radio[3];
    int nRadio = 0;
    CDrawDateEdit date;
    CDrawSplitter splitter;
    CColorComboCtrl combo;
    CColorEditCtrl edits[3];
    CPaintedCtrl spin;
    CTabForward fieldsButton, nameButton, spinEdit;
    std::vector<DataFieldItem> visible, available;
    DWORD dwFieldWord = 0;
    char szName[64] = "";
};

Samples* g_pSamples = nullptr;

void SetStatus(Samples* s, const char* pszText) { SetDlgItemTextA(s->hWnd, TS_STATUS, pszText); }

void FillSampleFields(Samples* s)
{
    s->visible.clear();
    s->available.clear();
    int nSection = -1;
    for (const SampleField& f : kSampleFields) {
        DataFieldItem it;
        memset(&it, 0, sizeof it);
        snprintf(it.szCaption, sizeof it.szCaption, "%s", f.pszName);
        snprintf(it.szMatchText, sizeof it.szMatchText, "%s", f.pszName);
        if (f.bHeader) ++nSection;
        it.nSection = nSection;
        it.dwFlags = f.bHeader ? (DWORD)kDataFieldHeader : 0u;
        bool bShown = !f.bHeader && (strcmp(f.pszName, "Last") == 0 || strcmp(f.pszName, "Volume") == 0);
        if (bShown) {
            it.dwFlags |= kDataFieldShown;
            s->visible.push_back(it);
        }
        s->available.push_back(it);
    }
    // Fundamental mode: grouped, two columns of twelve characters.
    s->dwFieldWord = (12u << 20) | (2u << 8) | DFS_FUNDAMENTAL;
}

void ShowFieldChoice(Samples* s)
{
    char sz[160] = "Shown:";
    for (const DataFieldItem& it : s->visible) {
        size_t n = strlen(sz);
        snprintf(sz + n, sizeof sz - n, " %s", it.szCaption);
    }
    SetStatus(s, sz);
}

int NameCallback(DlgBinder* pBinder, HWND hOwner)
{
    const char* psz = pBinder->GetControlText(kNameEdit);
    if (!psz || !psz[0]) {
        MessageBoxA(hOwner, "Please enter a name.", "Toolkit Samples", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

void RunNameBinder(Samples* s)
{
    DlgBinder b(s->hWnd, kNameView, NameCallback);
    if (char* p = b.GetControlText(kNameEdit)) snprintf(p, 512, "%s", s->szName);
    int n = b.DoModal();
    if (n == 1) {
        const char* p = b.GetControlText(kNameEdit);
        snprintf(s->szName, sizeof s->szName, "%s", p ? p : "");
        char sz[96];
        snprintf(sz, sizeof sz, "Name: %s", s->szName);
        SetStatus(s, sz);
    } else {
        SetStatus(s, n == 2 ? "Name: cancelled" : "Name: the view could not be shown");
    }
}

HWND Child(HWND hParent, const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y, int w, int h, int nId)
{
    HWND hWnd = CreateWindowExA(0, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, w, h, hParent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return hWnd;
}

void Build(Samples* s)
{
    HWND h = s->hWnd;
    const DWORD kTab = DCF_VISIBLE | DCF_TABSTOP;
    CDrawPanel& p = s->panel;
    p.AddLabel(&s->label, h, TS_LABEL, "Drawn items", 8, 8, 250, 18, DCF_VISIBLE, kBack, 0, (COLORREF)-1);
    p.AddLabel(&s->shaded, h, TS_SHADED, "Shaded label", 8, 30, 250, 22, DCF_VISIBLE | 0x21, kBack, 0,
               RGB(120, 150, 200));
    p.AddButton(&s->button, h, TS_BUTTON, "Button", 8, 60, 90, 24, kTab, kBack, 0, RGB(200, 200, 200));
    p.AddCheckBox(&s->check, h, TS_CHECK, "Check box", 110, 61, 148, 22, kTab, kBack, 0, kBack);
    const char* const kRadio[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i)
        p.AddRadio(&s->radio[i], h, TS_RADIO1 + i, &s->nRadio, kRadio[i], 8, 92 + i * 22, 120, 20,
                   kTab | (i == 0 ? (DWORD)DCF_GROUP : 0u), kBack, 0, kBack);
    p.AddDateEdit(&s->date, h, TS_DATE, nullptr, 138, 92, 120, 22, kTab, RGB(255, 255, 255), RGB(50, 50, 50),
                  RGB(255, 255, 255));

    Child(h, "STATIC", "History combo (Enter records):", 0, 280, 8, 250, 16, -1);
    HWND hCombo = Child(h, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 280, 26, 200, 160, TS_COMBO);
    s->combo.Attach(hCombo);
    s->combo.SetHistoryMode(true);
    p.AddWindow(&s->combo);
    struct EditSample {
        const char* pszLabel;
        DWORD dwStyle;
        int nId;
    };
    const EditSample kEdits[] = {
        {"Decimal:", CES_DECIMAL, TS_EDIT_DECIMAL},
        {"Date-like:", CES_NUMERIC | CES_DECIMAL, TS_EDIT_DATE},
        {"No minus:", CES_NUMERIC | CES_NOMINUS, TS_EDIT_POSITIVE},
    };
    for (int i = 0; i < 3; ++i) {
        Child(h, "STATIC", kEdits[i].pszLabel, 0, 280, 60 + i * 28, 120, 16, -1);
        HWND hEdit = Child(h, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | kEdits[i].dwStyle, 400, 58 + i * 28,
                           80, 20, kEdits[i].nId);
        s->edits[i].Attach(hEdit);
        s->edits[i].SetNotify(true);
        p.AddWindow(&s->edits[i]);
    }
    s->edits[0].SetState(RGB(200, 0, 0));
    Child(h, "STATIC", "Spin:", 0, 280, 146, 120, 16, -1);
    HWND hSpinEdit = Child(h, "EDIT", "5", WS_BORDER | WS_TABSTOP | ES_NUMBER, 400, 144, 60, 20, TS_SPIN_EDIT);
    HWND hSpin = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS,
                                 0, 0, 0, 0, h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(TS_SPIN)),
                                 GetModuleHandleA(nullptr), nullptr);
    SendMessageA(hSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hSpinEdit), 0);
    SendMessageA(hSpin, UDM_SETRANGE32, 0, 99);
    SendMessageA(hSpin, UDM_SETPOS32, 0, 5);
    s->spin.Attach(hSpin);
    s->spinEdit.Attach(hSpinEdit);
    p.AddWindow(&s->spinEdit);

    HWND hFields = Child(h, "BUTTON", "Fields...", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 280, 190, 90, 24, TS_FIELDS);
    HWND hName = Child(h, "BUTTON", "Name...", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 390, 190, 90, 24, TS_NAME);
    s->fieldsButton.Attach(hFields);
    s->nameButton.Attach(hName);
    p.AddWindow(&s->fieldsButton);
    p.AddWindow(&s->nameButton);
    Child(h, "STATIC", "", SS_LEFTNOWORDWRAP, 280, 230, 250, 16, TS_STATUS);
    // Two panes and a vertical bar between them: the bar may come within 40 pixels of the
    // window's left edge and of the buttons on the right; the panes follow it (WM_SIZE).
    Child(h, "STATIC", "Left pane", SS_CENTER | WS_BORDER, 8, 168, 124, 120, TS_PANE1);
    Child(h, "STATIC", "Right pane", SS_CENTER | WS_BORDER, 138, 168, 120, 120, TS_PANE2);
    p.AddSplitter(&s->splitter, h, TS_SPLITTER, 132, 168, 6, 120, DCF_VISIBLE | DCF_CURSOR | DCS_VERTICAL, kBack, 0,
                  RGB(160, 160, 160), nullptr, 40, hFields, 40);
    FillSampleFields(s);
}

void OnCommand(Samples* s, int nId, int nCode)
{
    char sz[96];
    switch (nId) {
    case TS_BUTTON:
        if (nCode == 0) SetStatus(s, "Button pressed");
        break;
    case TS_CHECK:
        if (nCode == 0) {
            snprintf(sz, sizeof sz, "Check box: %d", s->check.m_nValue);
            SetStatus(s, sz);
        }
        break;
    case TS_RADIO1: case TS_RADIO2: case TS_RADIO3:
        if (nCode == 0) {
            snprintf(sz, sizeof sz, "Radio: %d", s->nRadio - TS_RADIO1 + 1);
            SetStatus(s, sz);
        }
        break;
    case TS_FIELDS:
        if (nCode == BN_CLICKED) {
            DWORD dwWord = s->dwFieldWord;
            if (ShowDataFieldSetup(s->hWnd, &s->visible, &s->available, "Sample Fields", &dwWord, 0) == 1)
                s->dwFieldWord = (dwWord & ~0xFFu) | DFS_FUNDAMENTAL;
            ShowFieldChoice(s);
        }
        break;
    case TS_NAME:
        if (nCode == BN_CLICKED) RunNameBinder(s);
        break;
    default: break;
    }
}

LRESULT CALLBACK SamplesProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    Samples* s = reinterpret_cast<Samples*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (uMsg == WM_NCCREATE) {
        s = static_cast<Samples*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        s->hWnd = hWnd;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    }
    if (!s) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    RECT rcUpdate = {0, 0, 0, 0};
    if (uMsg == WM_PAINT) GetUpdateRect(hWnd, &rcUpdate, FALSE);
    int bHandled = 0;
    LRESULT lr = s->panel.WndProc(uMsg, wParam, lParam, DPW_ALL, &rcUpdate, &bHandled);
    if (bHandled) return lr;
    switch (uMsg) {
    case WM_CREATE: Build(s); return 0;
    case WM_COMMAND: OnCommand(s, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SIZE:
        if (wParam == TS_SPLITTER) {
            // The panes from the bar's place: the left one up to it, the right one after it.
            const RECT& rc = s->splitter.m_rc;
            MoveWindow(GetDlgItem(hWnd, TS_PANE1), 8, 168, rc.left - 8, 120, TRUE);
            MoveWindow(GetDlgItem(hWnd, TS_PANE2), rc.right, 168, 258 - rc.right > 20 ? 258 - rc.right : 20, 120, TRUE);
            return 0;
        }
        break;
    case UM_DATAFIELDSAPPLY: ShowFieldChoice(s); return 0;
    case UM_EDITENTERED: {
        char sz[64], szText[32];
        GetWindowTextA(reinterpret_cast<HWND>(wParam), szText, sizeof szText);
        snprintf(sz, sizeof sz, "Entered %s", szText);
        SetStatus(s, sz);
        PostMessageA(hWnd, UM_DRAWTABFOCUS, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, GetCachedSolidBrush(kBack));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), kBack);
        return reinterpret_cast<LRESULT>(GetCachedSolidBrush(kBack));
    case WM_NCDESTROY: {
        DefWindowProcA(hWnd, uMsg, wParam, lParam);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        if (g_pSamples == s) g_pSamples = nullptr;
        delete s;
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

HWND ToolkitSamplesWindow() { return g_pSamples ? g_pSamples->hWnd : nullptr; }

HWND ShowToolkitSamples(HWND hOwner)
{
    if (g_pSamples) {
        ShowWindow(g_pSamples->hWnd, SW_SHOWNORMAL);
        SetForegroundWindow(g_pSamples->hWnd);
        return g_pSamples->hWnd;
    }
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = SamplesProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        if (!RegisterClassA(&wc)) return nullptr;
        s_bRegistered = true;
    }
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_DATE_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    Samples* s = new Samples;
    RECT rc = {0, 0, 540, 300};
    AdjustWindowRectEx(&rc, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, 0);
    HWND hWnd = CreateWindowExA(0, kClass, "Toolkit Samples", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, rc.right - rc.left, rc.bottom - rc.top,
                                hOwner, nullptr, GetModuleHandleA(nullptr), s);
    if (!hWnd) {
        delete s;
        return nullptr;
    }
    g_pSamples = s;
    ShowWindow(hWnd, SW_SHOWNORMAL);
    PostMessageA(hWnd, UM_DRAWTABFOCUS, 0, 0);  // the focus to the first item that takes it
    return hWnd;
}
