// The Fundamental Quote window: its view procedure, opener, commands and ".fnq" files. The
// pages inside the tab control are the tab view's (FundQuoteView.cpp).
#include "quotes/FundQuoteWindow.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <new>
#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "feed/Sis.h"
#include "quotes/CountedText.h"
#include "quotes/FundQuoteView.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Window messages arrive at FNDQuoteProc, which offers them first to OnViewMessage for the service
// and tab messages, then to its own switch, then to DefViewProc. OnInitDialog makes a
// CFundQuoteView per window and keeps it in s_Windows, where the handlers find it through StateOf.
// A typed, dropped or linked symbol goes into the settings' szName, and ApplyFNDSymbol makes it
// current by copying it to szCaption, the view and the subscriptions. Settings come from a ".fnq"
// file named after the window or from the shared default file. OnDestroy undoes the subclassing
// before the view and the window's state go.
enum {
    UM_VIEWREFRESH = 5007, UM_VIEWLOADSETTINGS = 5010, UM_FQ_COLORSETUP = 5044, UM_SETFONT = 5053,
    UM_TABSYMBOL = 5054, UM_VIEWSAVESTATE = 5096, UM_PRINTVIEW = 5856, UM_FQ_SCHEME = 9555,
    UM_FQ_REMEMBERTABS2 = 1130, UM_FQ_RESELECTTAB2 = 1131,
};
// These values are stored in the colour block and index both kFirst in ApplyFNDScheme and kSchemes
// in ShowFNDQuoteMenu, so the three must keep the same order.
enum { SCHEME_BASIC = 0, SCHEME_EXTENDED = 1, SCHEME_SYSTEM = 2, SCHEME_DEFAULT = 3 };
const int kSchemeWord = 0;  // aOptA[0]: the colour block's byte 352
const char kDefaultFile[] = "fndquote.fnq";

// A window's own state besides its view records.
struct FundQuoteWindow {
    // Owned here: made in OnInitDialog, deleted in OnDestroy. It is null before WM_INITDIALOG and
    // when the allocation failed, so users of the state test it as well as the state itself.
    CFundQuoteView* pView = nullptr;
    HWND hSymbol = nullptr;
    // The edit control's own procedure, which SymbolEditProc passes messages on to and OnDestroy
    // puts back.
    WNDPROC pfnSymbolProc = nullptr;
    bool bGreen = false;     // the Symbol control's text changed and not yet applied
};
// A std::map keeps its elements in place when others are added or erased, so a pointer from
// StateOf stays good until that same window's entry is erased in OnDestroy.
std::map<HWND, FundQuoteWindow> s_Windows;

// Shared by every Fundamental Quote window.
bool s_bInitialised = false;
// Last mouse position in client coordinates; the tooltip callback brings no position of its own,
// so the text is looked up with this one.
POINT s_ptMouse = {0, 0};
int s_nWheelStep = 0;
// Wheel movement not yet turned into whole lines; OnWheel carries the remainder over to the next
// message.
int s_nWheelSum = 0;
std::string s_toolTipText;
// The symbol the opener was given, for the window being created.
std::string s_pendingSymbol;

// Uses find rather than the map's [] so that a message for an unknown window does not create an
// empty entry.
FundQuoteWindow* StateOf(HWND hWnd)
{
    auto it = s_Windows.find(hWnd);
    return it == s_Windows.end() ? nullptr : &it->second;
}

// Turns the system's lines per notch into wheel units per line: with 3 lines, 120 / 3 = 40. A
// setting of 0 lines gives step 0, on which OnWheel does nothing. The preset 3 stands if the
// system call fails.
void ReadWheelSetting()
{
    UINT uLines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &uLines, 0);
    s_nWheelStep = uLines ? (int)(WHEEL_DELTA / uLines) : 0;
}

// Id 0 means the shared default file; another id gives eight hex digits, so 0x1A2B becomes
// "00001A2B.fnq". SaveFNDQuote and LoadFNDQuote both build the name here and so agree on it.
void FileNameOf(int nWindowId, char* psz, size_t cch)
{
    if (nWindowId)
        snprintf(psz, cch, "%08X.fnq", (unsigned)nWindowId);
    else
        snprintf(psz, cch, "%s", kDefaultFile);
}

// The settings record's current symbol (54) and page symbol (24), ended inside their fields.
void CopySymbol(char* pszOut, size_t cch, const char* pszIn)
{
    // The size counts the ending zero, so a longer symbol is cut to cch - 1 characters; null is
    // stored as an empty string.
    lstrcpynA(pszOut, pszIn ? pszIn : "", (int)cch);
}

// Accepts a group either as a number from 1 or as the letter itself: 1 gives 'A', 3 gives 'C', and
// 'C' stays 'C'. Callers test for group 0 first, as it stands for no link.
char LinkLetter(int nGroup) { return (char)(nGroup >= 'A' ? nGroup : 'A' + nGroup - 1); }

void SetCaption(HWND hWnd, const char* pszText)
{
    char sz[300];
    // The text is capped at 256 characters, which with the 19 of the prefix fits the 300-byte
    // buffer.
    snprintf(sz, sizeof sz, "Fundamental Quote--%.256s", pszText ? pszText : "");
    vwSetViewCaption(vwGetView(hWnd), sz);
}

void SelectSymbolText(HWND hWnd) { SendDlgItemMessageA(hWnd, IDC_FQ_SYMBOL, EM_SETSEL, 0, -1); }

// ---- colours ----

void ApplyFNDScheme(HWND hWnd, tdViewParamsRec* p)
{
    // First slot of each scheme's group of three colours, indexed by the scheme number. Scheme 2,
    // for example, copies slot 6 into slot 12.
    static const int kFirst[] = {0, 3, 6, 9};
    int n = p->aOptA[kSchemeWord];
    // A number outside 0 to 3, as a block read from a file might hold, is drawn as the basic
    // scheme; the stored word itself is left as it was.
    if (n < 0 || n > 3) n = SCHEME_BASIC;
    p->aText[12] = p->aText[kFirst[n]];
    p->aBack[12] = p->aBack[kFirst[n]];
    InvalidateRect(hWnd, nullptr, TRUE);
}

void RecolourFNDQuote(HWND hWnd)
{
    ViewRecords v(hWnd);
    FundQuoteWindow* w = StateOf(hWnd);
    if (!v.params() || !w || !w->pView) return;
    // The scheme goes first because it rewrites slot 12, and the block handed to the view on the
    // next line must already hold that choice.
    ApplyFNDScheme(hWnd, v.params());
    w->pView->SetColourBlock(v.params());
    InvalidateRect(w->pView->TabControl(), nullptr, TRUE);
}

void SetupFNDQuoteColors(HWND hWnd)
{
    ViewRecords v(hWnd);
    if (!v.params()) return;
    // The dialog edits this copy, so leaving it with a result other than 1 keeps the window's
    // colours unchanged.
    tdViewParamsRec work = *v.params();
    tdColorSetupRec r;
    memset(&r, 0, sizeof r);
    r.pParams = &work;
    lstrcpynA(r.szItemFile, "FNDQuote.tab", sizeof r.szItemFile);
    lstrcpynA(r.szCaption, "Fundamental Quote: Setup Colors", sizeof r.szCaption);
    if (RunColorSetup(hWnd, &r) != 1) return;
    *v.params() = work;
    RecolourFNDQuote(hWnd);
    SetFocus(GetDlgItem(hWnd, IDC_FQ_SYMBOL));
}

// ---- the symbol ----

void SubscribeMask4(HWND hWnd, const char* pszSymbol)
{
    if (pszSymbol && pszSymbol[0]) SubscribeSisData((intptr_t)hWnd, -1, SIS_EV_DATA, pszSymbol, nullptr, -1);
}

// Compares the wanted symbol (szName) with the applied one (szCaption) and does the switch only if
// they differ, so callers may call it freely after setting szName. A tab host is told the current
// symbol in both cases.
void ApplyFNDSymbol(HWND hWnd)
{
    FundQuoteWindow* w = StateOf(hWnd);
    ViewRecords v(hWnd);
    tdViewSettingsRec* s = v.settings();
    if (!w || !w->pView || !s) return;
    if (strcmp(s->szName, s->szCaption) != 0) {
        if (s->nLinkGroup) {
            // For a linked window a pending group symbol takes precedence over the one just
            // entered and replaces it in the record and the control. Without one, the new symbol
            // is handed to the host together with the group's letter.
            const char* pszPending = g_Host.pfnPendingGroupSymbol ? g_Host.pfnPendingGroupSymbol() : nullptr;
            if (pszPending && pszPending[0]) {
                CopySymbol(s->szName, sizeof s->szName, pszPending);
                SetDlgItemTextA(hWnd, IDC_FQ_SYMBOL, s->szName);
            } else if (g_Host.pfnSetLetterTimer) {
                g_Host.pfnSetLetterTimer(s->szName, LinkLetter(s->nLinkGroup));
            }
        }
        // From here szCaption equals szName, so a further call with the same symbol skips this
        // block.
        CopySymbol(s->szCaption, sizeof s->szCaption, s->szName);
        w->pView->SetSymbol(s->szCaption);
        SubscribeMask4(hWnd, s->szCaption);
        InvalidateRect(hWnd, nullptr, TRUE);
        // Must follow the SetDlgItemTextA above: changing the text sends EN_CHANGE, which sets the
        // flag again.
        w->bGreen = false;
        InvalidateRect(w->hSymbol, nullptr, TRUE);
        // An empty symbol is not subscribed. The result is used as an index into QExt only when it
        // is above 0, and otherwise the company name stays empty.
        int n = s->szCaption[0] ? SubscribeSymbol(s->szCaption) : 0;
        const char* pszName = n > 0 && QExt ? QExt[n].szCompanyName : "";
        // One byte more than the field, so a name that fills the field completely is still copied
        // whole and ended.
        char szName[sizeof QExt[0].szCompanyName + 1];
        lstrcpynA(szName, pszName, sizeof szName);
        // The company name is preferred; with none known the caption shows the symbol.
        SetCaption(hWnd, szName[0] ? szName : s->szCaption);
        SelectSymbolText(hWnd);
    }
    if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd))
        SendMessageA(GetParent(hWnd), UM_TABSYMBOL, (WPARAM)hWnd, (LPARAM)s->szCaption);
}

// The Symbol control's text into the current symbol (at most 29 characters, trimmed).
void ReadSymbolControl(HWND hWnd)
{
    ViewRecords v(hWnd);
    tdViewSettingsRec* s = v.settings();
    if (!s) return;
    char sz[64] = "";
    // The size of 30 includes the ending zero and so matches the 29-character limit set on the
    // control in OnInitDialog.
    GetDlgItemTextA(hWnd, IDC_FQ_SYMBOL, sz, 30);
    char* p = sz;
    while (*p == ' ' || *p == '\t') p++;
    // Trims from the end by writing zeros: " ABC " has become "ABC " by now and ends as "ABC".
    // Text of blanks alone gives an empty symbol.
    size_t n = strlen(p);
    while (n && (p[n - 1] == ' ' || p[n - 1] == '\t')) p[--n] = 0;
    CopySymbol(s->szName, sizeof s->szName, p);
}

// Subclass procedure of the Symbol control. It catches Return and the host's hot keys and passes
// the rest to the control's former procedure, or to DefWindowProcA when the parent has no state.
LRESULT CALLBACK SymbolEditProc(HWND hEdit, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HWND hWnd = GetParent(hEdit);
    FundQuoteWindow* w = StateOf(hWnd);
    WNDPROC pfn = w ? w->pfnSymbolProc : nullptr;
    if ((uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN) && w) {
        if (wParam == VK_RETURN) {
            // Moving the focus away sends EN_KILLFOCUS, whose handler already reads and applies
            // the text. The two calls that follow then find the symbol unchanged, unless the host
            // took that command for itself.
            SetFocus(hWnd);
            ReadSymbolControl(hWnd);
            ApplyFNDSymbol(hWnd);
            SelectSymbolText(hWnd);
            return 0;
        }
        if (g_Host.pfnHandleHotKey && g_Host.pfnHandleHotKey(hWnd, (UINT)wParam)) return 0;
    }
    // The WM_CHAR that follows a handled Return is dropped too, because a single-line edit control
    // beeps on it.
    if (uMsg == WM_CHAR && wParam == VK_RETURN) return 0;
    return pfn ? CallWindowProcA(pfn, hEdit, uMsg, wParam, lParam) : DefWindowProcA(hEdit, uMsg, wParam, lParam);
}

void DropOnFNDQuote(HWND hWnd)
{
    ViewRecords v(hWnd);
    tdViewSettingsRec* s = v.settings();
    if (!s) return;
    const char* pszSymbol = "";
    // Takes the first dropped item that carries a symbol; the others are ignored. A drop without a
    // symbol, or with the one already shown, changes nothing and does not activate the window.
    for (int i = 0; i < g_DragDropMgr.ItemCount(); i++)
        if (g_DragDropMgr.Item(i)->szSymbol[0]) {
            pszSymbol = g_DragDropMgr.Item(i)->szSymbol;
            break;
        }
    if (!pszSymbol[0] || strcmp(pszSymbol, s->szCaption) == 0) return;
    if (g_Host.pszCommandSymbol) lstrcpynA(g_Host.pszCommandSymbol, pszSymbol, 32);
    SetDlgItemTextA(hWnd, IDC_FQ_SYMBOL, pszSymbol);
    // szName is set directly because ApplyFNDSymbol reads the record, not the control.
    CopySymbol(s->szName, sizeof s->szName, pszSymbol);
    ApplyFNDSymbol(hWnd);
    BringWindowToTop(hWnd);
    SetActiveWindow(hWnd);
    SetFocus(hWnd);
}

// ---- settings and files ----

void LoadFNDQuoteSettings(HWND hWnd)
{
    FundQuoteWindow* w = StateOf(hWnd);
    ViewRecords v(hWnd);
    tdViewSettingsRec* s = v.settings();
    if (!w || !w->pView || !s || !v.params()) return;
    tdViewParamsRec buf;
    // Zeroed so that the test below can tell whether the file brought colours: LoadFNDQuote fills
    // the buffer only from a complete block.
    memset(&buf, 0, sizeof buf);
    if (LoadFNDQuote(s->nFileWindow, w->pView, &buf)) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&buf);
        bool bAny = false;
        // Any byte other than zero counts as colours read. With none, the view's own colour block
        // is copied into the window's record, and both end up with the same colours.
        for (size_t i = 0; i < sizeof buf && !bAny; i++) bAny = b[i] != 0;
        *v.params() = bAny ? buf : *w->pView->ColourBlock();
        w->pView->SetColourBlock(v.params());
    } else {
        // Neither the window's own file nor the default one could be used, so the pages are built
        // for the symbol and the colours already in the window's record are kept.
        w->pView->BuildDefaultPages(s->szName);
        w->pView->SetColourBlock(v.params());
    }
    // Must come after the load, which needs the id the settings were saved under. From now on
    // UM_VIEWSAVESTATE writes to a file named after this window's handle.
    s->nFileWindow = (int)(intptr_t)hWnd;
    CheckDlgButton(hWnd, IDC_FQ_FOLLOW, w->pView->GetFollowNewItems() ? BST_CHECKED : BST_UNCHECKED);
    // A symbol already in the settings, such as the one given to OpenFNDQuote, wins over the
    // view's; the view's is taken only when there is none.
    if (!s->szName[0])
        CopySymbol(s->szName, sizeof s->szName, w->pView->Symbol().c_str());
    else
        w->pView->SetSymbol(s->szName);
    // Makes both symbols equal, so the next ApplyFNDSymbol sees no change to carry out.
    CopySymbol(s->szCaption, sizeof s->szCaption, s->szName);
    SetDlgItemTextA(hWnd, IDC_FQ_SYMBOL, s->szName);
    SetCaption(hWnd, s->szName);
    SelectSymbolText(hWnd);
    SubscribeFNDQuote(hWnd, s->szName);
}

// ---- layout, tooltip, menu ----

void Layout(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    MoveWindow(GetDlgItem(hWnd, IDC_FQ_SYMBOL), 0, 3, 50, 19, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_FQ_FOLLOW), 68, 3, 150, 19, TRUE);
    // The tab control starts below the row of controls, at 3 + 19 + 4 = 26, and takes the rest: a
    // client height of 300 leaves it 274. A smaller window gives height 0, not a negative one.
    int nTop = 3 + 19 + 4;
    MoveWindow(GetDlgItem(hWnd, IDC_FQ_TABS), 0, nTop, rc.right > 0 ? rc.right : 0, rc.bottom > nTop ? rc.bottom - nTop : 0, TRUE);
    FundQuoteWindow* w = StateOf(hWnd);
    if (w && w->pView && w->pView->ToolTip()) {
        TOOLINFOA ti;
        memset(&ti, 0, sizeof ti);
        // The older, shorter structure size is accepted by common controls version 5 as well as 6;
        // version 5 refuses the longer one.
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.hwnd = hWnd;
        // The tooltip control finds its tool by window and id, so both must match those given in
        // CreateToolTip.
        ti.uId = 1;
        ti.rect = rc;
        SendMessageA(w->pView->ToolTip(), TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
    }
}

// Registers the whole client area as one tool whose text is asked for on demand. No subclass flag
// is set, so the tip sees the mouse only through the TTM_RELAYEVENT in FNDQuoteProc.
void CreateToolTip(HWND hWnd, CFundQuoteView* pView)
{
    HWND hTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWnd, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!hTip) return;
    pView->SetToolTip(hTip);
    TOOLINFOA ti;
    memset(&ti, 0, sizeof ti);
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = hWnd;
    ti.uId = 1;
    // Makes the control send TTN_GETDISPINFO to this window when it needs the text, which can then
    // depend on the field under the mouse.
    ti.lpszText = LPSTR_TEXTCALLBACKA;
    GetClientRect(hWnd, &ti.rect);
    SendMessageA(hTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
    // Resets all the delay times to their defaults, so it has to come before the two that set
    // their own.
    SendMessageA(hTip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
    SendMessageA(hTip, TTM_SETDELAYTIME, TTDT_RESHOW, 250);
    SendMessageA(hTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 18000);
    // Setting a maximum width is also what makes a tooltip break its text into several lines.
    SendMessageA(hTip, TTM_SETMAXTIPWIDTH, 0, 200);
}

void ShowFNDQuoteMenu(HWND hWnd, POINT ptScreen)
{
    ViewRecords v(hWnd);
    BringWindowToTop(hWnd);
    SetActiveWindow(hWnd);
    // Takes the focus from the Symbol control, so a symbol typed but not yet applied is applied
    // through EN_KILLFOCUS before a menu command uses it.
    SetFocus(hWnd);
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, 6861, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING, 8782, "Setup Tab Items");
    AppendMenuA(h, MF_STRING, 8781, "Setup Display Items");
    AppendMenuA(h, MF_STRING, 102, "Setup Colors");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(h, MF_STRING, 5641, "&Chart");
    AppendMenuA(h, MF_STRING, 5640, "&News");
    AppendMenuA(h, MF_STRING, 5639, "&Quick Quote");
    AppendMenuA(h, MF_STRING, 5643, "&Time&&Sales");
    AppendMenuA(h, MF_STRING, 5642, "&Level II (Nasd II)");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    // Position in this array is the scheme number, which is how the check mark finds the current
    // scheme.
    static const UINT kSchemes[] = {5905, 5906, 9078, 9557};
    static const char* kNames[] = {"Basic Colors", "Extended Colors", "System Colors", "Default Colors"};
    int nScheme = v.params() ? v.params()->aOptA[kSchemeWord] : 0;
    for (int i = 0; i < 4; i++) AppendMenuA(h, MF_STRING | (nScheme == i ? MF_CHECKED : 0), kSchemes[i], kNames[i]);
    int nGroup = v.settings() ? v.settings()->nLinkGroup : 0;
    char sz[64];
    snprintf(sz, sizeof sz, "%s %c", "&Linked to Group  ", nGroup ? LinkLetter(nGroup) : ' ');
    AppendMenuA(h, MF_STRING | (nGroup ? MF_CHECKED : 0), 5085, sz);
    // The choice arrives later as an ordinary WM_COMMAND, so the menu can be destroyed right after
    // this call.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

// ---- messages ----

void OnCreate(HWND hWnd)
{
    // Has to run before ViewRecords is used, since the colours and symbol below are written into
    // the records set up here.
    if (g_Host.pfnInitViewRecords) g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), VT_FUNDQUOTE, nullptr);
    ViewRecords v(hWnd);
    if (v.params()) FillFNDQuoteColours(v.params());
    if (tdViewSettingsRec* s = v.settings()) {
        if (!s_pendingSymbol.empty()) CopySymbol(s->szName, sizeof s->szName, s_pendingSymbol.c_str());
        // Both symbols start equal, so that opening the window does not count as a symbol change.
        CopySymbol(s->szCaption, sizeof s->szCaption, s->szName);
    }
    g_DragDropMgr.AddDropTarget(hWnd, DROP_TARGET_SYMBOLS);
    ReadWheelSetting();
}

void OnInitDialog(HWND hWnd)
{
    ViewRecords v(hWnd);
    if (!v.settings() || !v.params()) return;
    HWND hTab = GetDlgItem(hWnd, IDC_FQ_TABS);
    // Creates the map entry. If the allocation below fails the entry stays with a null view, which
    // the message handlers test for.
    FundQuoteWindow& w = s_Windows[hWnd];
    w.pView = new (std::nothrow) CFundQuoteView(hWnd, hTab, v.params());
    if (!w.pView) {
        ShowMessageBox(hWnd, "FNDQuote: pFQTabCtrl memory allocation failed.", "Fundamental Quote Initialization",
                       MB_OK | MB_ICONERROR);
        return;
    }
    // The view must be in the user data before the next line installs FundQuoteTabProc, which
    // finds its view there.
    SetWindowLongPtrA(hTab, GWLP_USERDATA, (LONG_PTR)w.pView);
    w.pView->SetPreviousProc((WNDPROC)SetWindowLongPtrA(hTab, GWLP_WNDPROC, (LONG_PTR)FundQuoteTabProc));
    // Scrolling uses the main window's scroll bar, which SetScrollBar is given, so the tab
    // control's own is switched off.
    SetWindowLongA(hTab, GWL_STYLE, GetWindowLongA(hTab, GWL_STYLE) & ~WS_VSCROLL);
    w.hSymbol = GetDlgItem(hWnd, IDC_FQ_SYMBOL);
    w.pfnSymbolProc = (WNDPROC)SetWindowLongPtrA(w.hSymbol, GWLP_WNDPROC, (LONG_PTR)SymbolEditProc);
    SendMessageA(w.hSymbol, EM_LIMITTEXT, 29, 0);
    SetDlgItemTextA(hWnd, IDC_FQ_SYMBOL, v.settings()->szCaption);
    SelectSymbolText(hWnd);
    CheckDlgButton(hWnd, IDC_FQ_FOLLOW, BST_CHECKED);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    // Registers the tooltip class among others, and so comes before CreateToolTip.
    InitCommonControlsEx(&icc);
    CreateToolTip(hWnd, w.pView);
    // With no symbol yet the service refuses the subscription; the symbol's own come with it.
    SubscribeSisData((intptr_t)hWnd, -1, SIS_EV_LIST, "", nullptr, -1);
    bool bTabHosted = g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd);
    if (!bTabHosted) ResetFirmViewFlag(hWnd);
    LoadFNDQuoteSettings(hWnd);
    Layout(hWnd);
    // EN_CHANGE is ignored until this is set, so filling the first window's Symbol control does
    // not mark its text as not yet applied.
    s_bInitialised = true;
}

// The order matters: both former procedures are put back while the state still holds them, the
// view is deleted after its tab control no longer points to it, and the map entry goes last. From
// the erase on, w must not be used.
void OnDestroy(HWND hWnd)
{
    FundQuoteWindow* w = StateOf(hWnd);
    if (w && w->pView) {
        HWND hTab = w->pView->TabControl();
        if (IsWindow(hTab) && w->pView->PreviousProc())
            SetWindowLongPtrA(hTab, GWLP_WNDPROC, (LONG_PTR)w->pView->PreviousProc());
        SetWindowLongPtrA(hTab, GWLP_USERDATA, 0);
        if (w->pView->ToolTip()) DestroyWindow(w->pView->ToolTip());
        delete w->pView;
    }
    if (w && w->hSymbol && w->pfnSymbolProc) SetWindowLongPtrA(w->hSymbol, GWLP_WNDPROC, (LONG_PTR)w->pfnSymbolProc);
    s_Windows.erase(hWnd);
    g_DragDropMgr.RemoveDropTarget(hWnd);
    UnsubscribeSisData((intptr_t)hWnd);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    if (s_Windows.empty()) s_bInitialised = false;
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

void OnPaint(HWND hWnd)
{
    PAINTSTRUCT ps;
    // The pair draws nothing but marks the window as painted; without it Windows would keep
    // sending WM_PAINT.
    BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
    // The tab control paints the page after its own tabs (FundQuoteTabProc).
    FundQuoteWindow* w = StateOf(hWnd);
    if (w && w->pView) InvalidateRect(w->pView->TabControl(), nullptr, FALSE);
}

// The host hears of all three activation messages, and the rest runs only for a real activation it
// accepted: not for WM_NCACTIVATE, a deactivation, or WM_MDIACTIVATE naming another window in
// lParam.
void OnActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    bool bAccepted = g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_NCACTIVATE || !bAccepted) return;
    if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) return;
    if (uMsg == WM_MDIACTIVATE && (HWND)lParam != hWnd) return;
    bool bTabHosted = g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd);
    if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, VT_FUNDQUOTE, nullptr, bTabHosted);
    FundQuoteWindow* w = StateOf(hWnd);
    if (w && w->pView && g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&w->pView->FontRecord());
    SetFocus(GetDlgItem(hWnd, IDC_FQ_SYMBOL));
}

// Adds up wheel movement and sends a line scroll per full step. With a step of 40, one notch of
// 120 sends three; two small moves of 30 send nothing, then one, leaving 20.
void OnWheel(HWND hWnd, int nDelta)
{
    if (s_nWheelStep <= 0) return;
    s_nWheelSum += nDelta;
    while (s_nWheelSum >= s_nWheelStep) {
        SendMessageA(hWnd, WM_VSCROLL, SB_LINEUP, 0);
        s_nWheelSum -= s_nWheelStep;
    }
    while (s_nWheelSum <= -s_nWheelStep) {
        SendMessageA(hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
        s_nWheelSum += s_nWheelStep;
    }
    // The end-of-scroll code makes the WM_VSCROLL handler repaint the tab control and the window,
    // once for the whole movement.
    SendMessageA(hWnd, WM_VSCROLL, SB_ENDSCROLL, 0);
}

void SetScheme(HWND hWnd, int nScheme)
{
    {
        // The inner block ends this access to the records before RecolourFNDQuote opens its own
        // for the same window.
        ViewRecords v(hWnd);
        if (!v.params()) return;
        v.params()->aOptA[kSchemeWord] = nScheme;
    }
    RecolourFNDQuote(hWnd);
    SetFocus(GetDlgItem(hWnd, IDC_FQ_SYMBOL));
}

// Returns true when the command was handled; false lets FNDQuoteProc pass it on to DefViewProc.
bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    FundQuoteWindow* w = StateOf(hWnd);
    if (!w || !w->pView) return false;
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    char szCaption[300] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    switch (nId) {
    case 102: SetupFNDQuoteColors(hWnd); return true;
    case 5085:
    case 5896: {
        int n = g_Host.pfnShowLinkSetupDialog ? g_Host.pfnShowLinkSetupDialog(hWnd) : -1;
        ViewRecords v(hWnd);
        // A negative result, also used when the host has no such dialog, keeps the present group.
        // 0 is stored and means not linked.
        if (n >= 0 && v.settings()) v.settings()->nLinkGroup = n;
        return true;
    }
    case IDC_FQ_SYMBOL:
        if (nCode == EN_SETFOCUS) {
            w->bGreen = false;
            InvalidateRect(w->hSymbol, nullptr, TRUE);
        } else if (nCode == EN_KILLFOCUS) {
            ReadSymbolControl(hWnd);
            ApplyFNDSymbol(hWnd);
            SelectSymbolText(hWnd);
        } else if (nCode == EN_CHANGE && s_bInitialised) {
            w->bGreen = true;
            InvalidateRect(w->hSymbol, nullptr, TRUE);
        }
        return true;
    case 5303:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
        return true;
    case 5639: case 5640: case 5641: case 5642: case 5643: {
        char sz[32] = "";
        GetDlgItemTextA(hWnd, IDC_FQ_SYMBOL, sz, sizeof sz);
        // The frame receives only the command number, so the symbol is left in the host's buffer
        // before the command is sent.
        if (g_Host.pszCommandSymbol) lstrcpynA(g_Host.pszCommandSymbol, sz, 32);
        if (g_Host.hFrame) SendMessageA(g_Host.hFrame, WM_COMMAND, nId, 0);
        return true;
    }
    case 5905: SetScheme(hWnd, SCHEME_BASIC); return true;
    case 5906: SetScheme(hWnd, SCHEME_EXTENDED); return true;
    case 9078: SetScheme(hWnd, SCHEME_SYSTEM); return true;
    case 9557: SetScheme(hWnd, SCHEME_DEFAULT); return true;
    case 6861:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return true;
    case 8781:
        // An accepted setup is also written to the default file, which windows without a file of
        // their own then start from.
        if (w->pView->SetupDisplayItems(szCaption) == 1) SaveFNDQuoteDefault(hWnd, true);
        InvalidateRect(hWnd, nullptr, TRUE);
        return true;
    case 8782:
        if (w->pView->SetupTabItems(szCaption) == 1) SaveFNDQuoteDefault(hWnd, true);
        InvalidateRect(hWnd, nullptr, TRUE);
        return true;
    case 9511: ApplyFNDSymbol(hWnd); return true;
    case IDC_FQ_FOLLOW:
        if (IsDlgButtonChecked(hWnd, IDC_FQ_FOLLOW) == BST_CHECKED)
            w->pView->FollowNewItems();
        else
            w->pView->StopFollowingNewItems();
        return true;
    case 9556:
        if (w->pView->SelectFont()) InvalidateRect(hWnd, nullptr, FALSE);
        return true;
    default: break;
    }
    (void)lParam;
    return false;
}

// Messages that go to the view; true when taken.
bool OnViewMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    FundQuoteWindow* w = StateOf(hWnd);
    if (!w || !w->pView) return false;
    CFundQuoteView* v = w->pView;
    (void)wParam;
    switch (uMsg) {
    case UM_FQ_REMEMBERTABS: case UM_SIS_CLOSED: case UM_FQ_REMEMBERTABS2: case UM_SIS_SAVED:
        // The tab order is remembered on these messages and the selection restored on the
        // following group, which keeps the user's tab across a change of the master list.
        v->RememberTabOrder();
        InvalidateRect(hWnd, nullptr, TRUE);
        return true;
    case UM_FQ_RESELECTTAB: case UM_SIS_REQUESTED: case UM_FQ_RESELECTTAB2: case UM_SIS_SENT:
        v->ReselectRememberedTab();
        InvalidateRect(hWnd, nullptr, TRUE);
        return true;
    case UM_FQ_CAPTION:
        SetCaption(hWnd, (const char*)lParam);
        SelectSymbolText(hWnd);
        return true;
    case UM_FQ_REBUILD: case UM_SIS_LIST: case UM_SIS_FIELDS:
        v->RebuildAndInvalidate();
        return true;
    case UM_SIS_DATA:
        // Setting the same timer again restarts it, so a burst of data messages leads to one
        // repaint 500 ms after the last of them instead of one for each.
        SetTimer(hWnd, 1, 500, nullptr);
        return true;
    default: return false;
    }
}

LRESULT CALLBACK FNDQuoteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    if (OnViewMessage(hWnd, uMsg, wParam, lParam)) return 0;
    // Looked up once, before the switch: during WM_CREATE and WM_INITDIALOG both are still null,
    // which is why the cases below test v or w.
    FundQuoteWindow* w = StateOf(hWnd);
    CFundQuoteView* v = w ? w->pView : nullptr;
    // The wheel message is left out because its position is in screen coordinates, while the other
    // mouse messages use client ones.
    if (v && uMsg >= WM_MOUSEFIRST && uMsg <= WM_MOUSELAST && uMsg != WM_MOUSEWHEEL && v->ToolTip()) {
        MSG m = {hWnd, uMsg, wParam, lParam, 0, {0, 0}};
        SendMessageA(v->ToolTip(), TTM_RELAYEVENT, 0, (LPARAM)&m);
        if (uMsg == WM_MOUSEMOVE) {
            POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            // Windows can send WM_MOUSEMOVE without any movement; the tip is refreshed only when
            // the point really changed.
            if (pt.x != s_ptMouse.x || pt.y != s_ptMouse.y) {
                s_ptMouse = pt;
                SendMessageA(v->ToolTip(), TTM_UPDATE, 0, 0);
            }
        }
    }
    switch (uMsg) {
    case WM_CREATE: OnCreate(hWnd); break;
    case WM_INITDIALOG: OnInitDialog(hWnd); return TRUE;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_SIZE: Layout(hWnd); break;
    case WM_PAINT:
        if (!v) break;
        OnPaint(hWnd);
        return 0;
    case WM_ERASEBKGND:
        // While the view paints or scrolls, 1 reports the background as erased, which avoids
        // flicker from clearing it first.
        if (v && v->NoErase()) return 1;
        break;
    case WM_DRAWITEM:
        if (v && wParam == IDC_FQ_TABS) {
            v->DrawTab(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* nm = reinterpret_cast<const NMHDR*>(lParam);
        if (v && nm->idFrom == IDC_FQ_TABS && nm->code == TCN_SELCHANGE) {
            // TCN_SELCHANGE comes after the change, so the current selection is already the new
            // tab. The scroll bar is then set for the new page from the tab control's height.
            v->SelectPage(TabCtrl_GetCurSel(v->TabControl()));
            InvalidateRect(hWnd, nullptr, TRUE);
            RECT rc;
            GetClientRect(v->TabControl(), &rc);
            v->SetScrollBar(hWnd, rc.bottom, SB_VERT);
            return 0;
        }
        if (v && nm->hwndFrom == v->ToolTip() && nm->code == TTN_GETDISPINFOA) {
            // Kept in a static string because the tooltip control reads the pointer after this
            // handler has returned.
            s_toolTipText = v->GetToolTipText(s_ptMouse);
            reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = const_cast<char*>(s_toolTipText.c_str());
            return 0;
        }
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!v) break;
        v->Scroll(LOWORD(wParam), uMsg);
        // A full repaint is requested only while the thumb is dragged and at the end of a scroll;
        // line and page steps are left to the view's Scroll.
        if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_ENDSCROLL) {
            InvalidateRect(v->TabControl(), nullptr, TRUE);
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_MOUSEWHEEL: OnWheel(hWnd, (short)HIWORD(wParam)); return 0;
    case WM_WININICHANGE: ReadWheelSetting(); break;
    case WM_TIMER:
        if (wParam == 1) {
            // Windows timers repeat, so it is stopped here to give a single repaint.
            KillTimer(hWnd, 1);
            InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
        if (w && (HWND)lParam == w->hSymbol) {
            HDC hdc = (HDC)wParam;
            SetTextColor(hdc, RGB(0, 0, 0));
            // Green marks text that was changed but not applied, white the applied symbol. The
            // stock DC brush takes the colour just set and needs no deleting.
            COLORREF clr = w->bGreen ? RGB(0, 255, 0) : RGB(255, 255, 255);
            SetBkColor(hdc, clr);
            SetDCBrushColor(hdc, clr);
            return (LRESULT)GetStockObject(DC_BRUSH);
        }
        break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE: OnActivate(hWnd, uMsg, wParam, lParam); break;
    case WM_NCLBUTTONDBLCLK:
        // Swallows the double click on the title bar when the window sits in a tab host, so the
        // default maximise or restore does not happen.
        if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd)) return 0;
        break;
    // With a current symbol, a press on the window's own area starts dragging it; without one the
    // message goes on to default handling.
    case WM_LBUTTONDOWN: {
        ViewRecords r(hWnd);
        if (!r.settings() || !r.settings()->szCaption[0]) break;
        g_DragDropMgr.ClearItems();
        if (!g_DragDropMgr.Dragging()) {
            char sz[32];
            lstrcpynA(sz, r.settings()->szCaption, sizeof sz);
            g_DragDropMgr.AddSymbol(sz);
            char szTrace[64];
            snprintf(szTrace, sizeof szTrace, "FNDQuote Start Drag %s", sz);
            LogTrace(szTrace);
            g_DragDropMgr.BeginDrag(hWnd);
        }
        return 0;
    }
    case WM_RBUTTONDOWN: {
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        // The menu is placed in screen coordinates, while the mouse message brings client ones.
        ClientToScreen(hWnd, &pt);
        ShowFNDQuoteMenu(hWnd, pt);
        return 0;
    }
    case WM_COMMAND:
        // The host may take a command first; what it handles does not reach OnCommand.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        if (OnCommand(hWnd, wParam, lParam)) return 0;
        break;
    case UM_VIEWREFRESH: RecolourFNDQuote(hWnd); return 0;
    case UM_VIEWLOADSETTINGS: LoadFNDQuoteSettings(hWnd); return 0;
    case UM_FQ_COLORSETUP: SetupFNDQuoteColors(hWnd); return 0;
    case UM_SETFONT:
        // The font goes to the view and also into the window's colour record, so that it is saved
        // with the record.
        if (v && lParam) {
            const LOGFONTA* lf = reinterpret_cast<const LOGFONTA*>(lParam);
            v->SetFontRecord(lf);
            v->ApplyFontToPages();
            ViewRecords r(hWnd);
            if (tdViewParamsRec* p = r.params()) {
                lstrcpynA(p->szFace, lf->lfFaceName, 20);
                p->nFontHeight = lf->lfHeight;
                // A weight above 400, the normal one, counts as bold: 700 gives 1 and 400 gives 0.
                p->nBold = lf->lfWeight > 400;
                p->nItalic = lf->lfItalic ? 1 : 0;
            }
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        return 0;
    case UM_VIEWSAVESTATE: {
        ViewRecords r(hWnd);
        if (v && r.settings()) SaveFNDQuote(r.settings()->nFileWindow, v, r.settings()->szName, r.params());
        return 0;
    }
    case UM_PRINTVIEW:
        if (g_Host.pfnPrintViewCommand) g_Host.pfnPrintViewCommand(hWnd, (int)wParam, (int)lParam);
        return 0;
    case UM_FQ_SCHEME: {
        ViewRecords r(hWnd);
        if (r.params()) ApplyFNDScheme(hWnd, r.params());
        return 0;
    }
    case UM_DROPSYMBOL: DropOnFNDQuote(hWnd); return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

void FillFNDQuoteColours(tdViewParamsRec* p)
{
    if (!p) return;
    // Fills five groups of three slots, starting at 0, 3, 6, 9 and 12. The groups start out alike,
    // so slot 12 already equals what ApplyFNDScheme would copy for the basic scheme set below.
    for (int k = 0; k < 15; k += 3) {
        p->aText[k] = RGB(255, 255, 255);
        p->aText[k + 1] = RGB(128, 128, 128);
        p->aText[k + 2] = RGB(0, 0, 0);
        p->aBack[k] = RGB(64, 64, 64);
        p->aBack[k + 1] = GetSysColor(COLOR_BTNFACE);
        p->aBack[k + 2] = GetSysColor(COLOR_BTNFACE);
    }
    p->nFontHeight = 14;
    lstrcpynA(p->szFace, "Tahoma", sizeof p->szFace);
    p->aOptA[kSchemeWord] = SCHEME_BASIC;
    p->nBold = 0;
    p->nItalic = 0;
}

HWND OpenFNDQuote(HWND hParent, const char* pszSymbol)
{
    // The new window starts on the symbol given, else on the pending settings' one.
    s_pendingSymbol = pszSymbol ? pszSymbol : "";
    // WM_CREATE runs inside this call and OnCreate takes the pending symbol then, so it is set
    // before and cleared after, and cannot reach a window opened another way.
    HWND hWnd = OpenDocumentView(hParent, IDD_FUNDQUOTE, FNDQuoteProc);
    s_pendingSymbol.clear();
    return hWnd;
}

// Null for a window that is not a Fundamental Quote window, is not initialised yet, or has no
// view.
CFundQuoteView* FundQuoteViewOf(HWND hWnd)
{
    FundQuoteWindow* w = StateOf(hWnd);
    return w ? w->pView : nullptr;
}

bool SaveFNDQuote(int nWindowId, CFundQuoteView* pView, const char* pszText, const tdViewParamsRec* pColours)
{
    if (!pView) return false;
    char szName[32], szTemp[40];
    FileNameOf(nWindowId, szName, sizeof szName);
    // The data goes to a temporary file that replaces the real one only when complete, so a failed
    // write leaves the earlier settings intact.
    snprintf(szTemp, sizeof szTemp, "%s.tmp", szName);
    HFILE h = _lcreat(szTemp, 0);
    if (h == HFILE_ERROR) return false;
    // The order of text, view block and colours is the file format; LoadFNDQuote reads them in the
    // same order.
    bool bOk = WriteCountedString(pszText ? pszText : "", h) >= 0 && pView->Save(h) == FQV_OK;
    if (bOk && pColours) bOk = _lwrite(h, (LPCCH)pColours, sizeof *pColours) == sizeof *pColours;
    // The close comes first in the expression so that the handle is released even after a failed
    // write; a failed close also counts as a failure.
    bOk = _lclose(h) != HFILE_ERROR && bOk;
    if (!bOk || !MoveFileExA(szTemp, szName, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(szTemp);
        LogEvent("Fundamental Quote: \"%s\" could not be written", szName);
        return false;
    }
    return true;
}

// Tries the window's own file, then the default one, and returns 1 when one was read, 0 otherwise.
// A window's own file is used once: it is deleted after reading, whether that worked or not, while
// the default file is kept.
int LoadFNDQuote(int nWindowId, CFundQuoteView* pView, tdViewParamsRec* pColours)
{
    if (!pView) return 0;
    char szName[32];
    FileNameOf(nWindowId, szName, sizeof szName);
    OFSTRUCT of;
    // Id 0 has no file of its own and goes straight to the default.
    HFILE h = nWindowId ? OpenFile(szName, &of, OF_READ | OF_SHARE_DENY_WRITE) : HFILE_ERROR;
    bool bOwn = h != HFILE_ERROR;
    if (!bOwn) {
        lstrcpynA(szName, kDefaultFile, sizeof szName);
        h = OpenFile(szName, &of, OF_READ | OF_SHARE_DENY_WRITE);
        if (h == HFILE_ERROR) return 0;
    }
    std::string text;
    // The leading text is read to move past it to the view block; its value is not used.
    int nRead = ReadCountedString(&text, h) < 0 ? FQV_SHORT : pView->Load(h);
    // A master list that is not ready yet is not treated as a bad file, so the window's own file
    // is not given up for that.
    if (nRead != FQV_OK && nRead != FQV_LIST_NOT_READY) {
        _lclose(h);
        if (bOwn) DeleteFileA(szName);
        LogEvent("Fundamental Quote: \"%s\" could not be read (%d)", szName, nRead);
        return 0;
    }
    tdViewParamsRec buf;
    // The colours are optional at the end of the file. A missing or short block leaves the
    // caller's record untouched, which LoadFNDQuoteSettings relies on.
    if (pColours && _lread(h, &buf, sizeof buf) == sizeof buf) *pColours = buf;
    _lclose(h);
    if (bOwn) DeleteFileA(szName);
    return 1;
}

void SaveFNDQuoteDefault(HWND hWnd, bool bWithColours)
{
    CFundQuoteView* v = FundQuoteViewOf(hWnd);
    if (!v) return;
    char szCaption[300] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    ViewRecords r(hWnd);
    // Id 0 selects the default file. Without colours the file simply ends after the view block,
    // which the loader accepts.
    SaveFNDQuote(0, v, szCaption, bWithColours ? r.params() : nullptr);
}

void SubscribeFNDQuote(HWND hWnd, const char* pszSymbol)
{
    // Drops the window's earlier subscriptions first, so events for the former symbol stop and
    // repeated calls do not pile up. With an empty symbol the window is left with none.
    UnsubscribeSisData((intptr_t)hWnd);
    if (!pszSymbol || !pszSymbol[0]) return;
    SubscribeSisData((intptr_t)hWnd, -1, SIS_EV_DATA, pszSymbol, nullptr, -1);
    SubscribeSisData((intptr_t)hWnd, -1, SIS_EV_LIST, pszSymbol, nullptr, -1);
    SubscribeSisData((intptr_t)hWnd, -1, SIS_EV_REQUESTED | SIS_EV_SENT | SIS_EV_CLOSED | SIS_EV_SAVED, pszSymbol,
                     nullptr, -1);
    SubscribeSisData((intptr_t)hWnd, -1, SIS_EV_FIELDS, pszSymbol, nullptr, -1);
}
