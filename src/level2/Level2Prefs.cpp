// The Level II display preference pages and the "Tier Levels" dialog.
#include "level2/Level2Prefs.h"

#include <stdio.h>
#include <string.h>

#include "../../resources/level2_ids.h"
#include "level2/Level2Profile.h"
#include "toolkit/MsgBox.h"
#include "toolkit/SkinSet.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

// Set by CreatePage, read by PageOptions and removed on WM_NCDESTROY. Both pages use the same
// name, so a page window carries one options block under it.
const char kPrefDataProp[] = "PREF_DATA";

namespace {

// The one working copy of the pages: only one settings dialog is open at a time, and both pages
// apply through it, so an apply of either page carries the other's changes too.
tdLevel2Options g_Work;

// A box that is ticked when its field is 1 (or its bit set) and gives 1 or 0 back.
enum FieldKind { FK_INT32, FK_INT16, FK_FLAGS1, FK_FLAGS2 };
// One table row ties a control to its storage. The two integer kinds use nOffset and ignore bBit;
// the two flag kinds use bBit and ignore nOffset.
struct BoxField {
    int nId;
    FieldKind kind;
    size_t nOffset;   // FK_INT32, FK_INT16
    uint8_t bBit;     // FK_FLAGS1, FK_FLAGS2
};
// These boxes map straight onto a field or bit. Boxes with inverted meaning or a dependency (time
// and sales, order entry, option data, "Always Show My Orders") are handled by hand in PrefsInit
// and PrefsApply. The kind must match the field's width: FK_INT32 on sUseExcludeList at 296 would
// write four bytes and run over sUseIncludeList at 298.
const BoxField kBoxes[] = {
    {IDC_L2P_MONTAGE, FK_INT32, offsetof(tdLevel2Options, nDisplayMontage), 0},
    {IDC_L2P_EXCLUDEMMS, FK_INT32, offsetof(tdLevel2Options, nExcludeMMs), 0},
    {IDC_L2P_EXCLUDENASDAQ, FK_INT32, offsetof(tdLevel2Options, nExcludeNasdaqBook), 0},
    {IDC_L2P_ROOTQUOTE, FK_INT32, offsetof(tdLevel2Options, nOptionRootQuote), 0},
    {IDC_L2P_LEVEL1, FK_INT32, offsetof(tdLevel2Options, nLevel1Quote), 0},
    {IDC_L2P_SYMBOLINPUT, FK_INT32, offsetof(tdLevel2Options, nSymbolInput), 0},
    {IDC_L2P_EQUITYOPTION, FK_INT32, offsetof(tdLevel2Options, nEquityWithOption), 0},
    {IDC_L2P_HEATINDEX, FK_INT32, offsetof(tdLevel2Options, nHeatIndex), 0},
    {IDC_L2P_EXCLUDEUSE, FK_INT16, offsetof(tdLevel2Options, sUseExcludeList), 0},
    {IDC_L2P_INCLUDEUSE, FK_INT16, offsetof(tdLevel2Options, sUseIncludeList), 0},
    {IDC_L2P_EXCLUDEARCA, FK_INT16, offsetof(tdLevel2Options, sExcludeArcaBook), 0},
    {IDC_L2P_MM2DEC, FK_INT16, offsetof(tdLevel2Options, sMMsTwoDecimals), 0},
    {IDC_L2P_ECN2DEC, FK_INT16, offsetof(tdLevel2Options, sECNTwoDecimals), 0},
    {IDC_L2P_ECN100, FK_INT16, offsetof(tdLevel2Options, sECNSize100s), 0},
    {IDC_L2P_PRIMARYONLY, FK_INT16, offsetof(tdLevel2Options, sPrimaryQuoteOnly), 0},
    {IDC_L2P_ACCOUNTS, FK_INT16, offsetof(tdLevel2Options, sUseAccountsList), 0},
    {IDC_L2P_ALTNAMES, FK_INT16, offsetof(tdLevel2Options, sAltBookNames), 0},
    {IDC_L2P_REGION100, FK_INT16, offsetof(tdLevel2Options, sRegionSize100s), 0},
    {IDC_L2P_MYORDER100, FK_INT16, offsetof(tdLevel2Options, sMyOrderSize100s), 0},
    {IDC_L2P_VOLCOMMA, FK_INT16, offsetof(tdLevel2Options, sCommaInVolume), 0},
    {IDC_L2P_BOOKSPRE, FK_INT16, offsetof(tdLevel2Options, sBooksOnlyPreMarket), 0},
    {IDC_L2P_BOOKSPOST, FK_INT16, offsetof(tdLevel2Options, sBooksOnlyPostMarket), 0},
    {IDC_L2P_EXCLUDEBTRD, FK_FLAGS1, 0, kL2F1ExcludeBtrd},
    {IDC_L2P_TICKARROW, FK_FLAGS1, 0, kL2F1TickAsArrow},
    {IDC_L2P_EXCLUDENYSERT, FK_FLAGS1, 0, kL2F1ExcludeNyseRt},
    {IDC_L2P_COMPOSITE, FK_FLAGS2, 0, kL2F2OptionComposite},
    {IDC_L2P_SMALLBUTTONS, FK_FLAGS2, 0, kL2F2ReduceHotButtons},
    {IDC_L2P_ARIAL, FK_FLAGS2, 0, kL2F2ArialFont},
    {IDC_L2P_EXCLUDEPINK, FK_FLAGS2, 0, kL2F2ExcludePink},
};

// The position matters: StyleCommand derives the bitmap number from the index, and its loop counts
// to the same five.
const int kStyleButtons[5] = {IDC_L2S_STYLE1, IDC_L2S_STYLE2, IDC_L2S_STYLE3, IDC_L2S_STYLE4, IDC_L2S_STYLE5};

// Null when the property is not set; the callers then go on with g_Work as it stands and write
// nothing back.
tdLevel2Options* PageOptions(HWND hPage) { return static_cast<tdLevel2Options*>(GetPropA(hPage, kPrefDataProp)); }

// The block is addressed by byte offset, so memcpy reads the value without an aliasing cast.
// Exactly 1 counts as ticked: a stored 2 shows unticked, and the next apply turns it into 0.
bool BoxTicked(const tdLevel2Options& o, const BoxField& b) {
    const BYTE* p = reinterpret_cast<const BYTE*>(&o);
    switch (b.kind) {
    case FK_INT32: { int32_t n; memcpy(&n, p + b.nOffset, 4); return n == 1; }
    case FK_INT16: { int16_t n; memcpy(&n, p + b.nOffset, 2); return n == 1; }
    case FK_FLAGS1: return (o.bFlags1 & b.bBit) != 0;
    case FK_FLAGS2: return (o.bFlags2 & b.bBit) != 0;
    }
    return false;
}

// The counterpart of BoxTicked. An integer kind writes its own width; a flag kind changes its own
// bit and keeps its neighbours, so clearing 0x08 in 0x48 leaves 0x40.
void StoreBox(tdLevel2Options* o, const BoxField& b, bool bTicked) {
    BYTE* p = reinterpret_cast<BYTE*>(o);
    switch (b.kind) {
    case FK_INT32: { int32_t n = bTicked; memcpy(p + b.nOffset, &n, 4); break; }
    case FK_INT16: { int16_t n = bTicked; memcpy(p + b.nOffset, &n, 2); break; }
    case FK_FLAGS1: o->bFlags1 = bTicked ? (o->bFlags1 | b.bBit) : (o->bFlags1 & ~b.bBit); break;
    case FK_FLAGS2: o->bFlags2 = bTicked ? (o->bFlags2 | b.bBit) : (o->bFlags2 & ~b.bBit); break;
    }
}

void Tick(HWND hPage, int nId, bool bOn) { CheckDlgButton(hPage, nId, bOn ? BST_CHECKED : BST_UNCHECKED); }
bool Ticked(HWND hPage, int nId) { return IsDlgButtonChecked(hPage, nId) == BST_CHECKED; }

// OK and Cancel belong to the settings dialog: a page hands them on as its buttons' clicks.
void ForwardToParent(HWND hPage, int nId) {
    // Posted rather than sent, so the page's own message handler has returned before the parent
    // acts on OK or Cancel.
    HWND hParent = GetParent(hPage);
    if (hParent) PostMessageA(hParent, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(hParent, nId));
}

// ---- the preference page ----

void PrefsInit(HWND hPage) {
    // Loading the block first picks up whatever the other page has applied to it. The controls are
    // then filled from g_Work, not from the block.
    if (tdLevel2Options* p = PageOptions(hPage)) g_Work = *p;
    // These three boxes say "shown" while the fields are 0 for shown, so the test is for 0. A
    // time-and-sales value of 3, or any other than 0, leaves the box unticked.
    Tick(hPage, IDC_L2P_TIMESALES, g_Work.nTimeAndSales == 0);
    Tick(hPage, IDC_L2P_ORDERENTRY, g_Work.nHideOrderEntry == 0);
    Tick(hPage, IDC_L2P_OPTIONDATA, g_Work.nHideOptionData == 0);
    for (const BoxField& b : kBoxes) Tick(hPage, b.nId, BoxTicked(g_Work, b));
    Tick(hPage, IDC_L2P_ALWAYSMINE, (g_Work.bFlags2 & kL2F2AlwaysMyOrders) != 0);
    // One character longer than the field: a list that fills its 128 bytes without a terminator is
    // still copied whole and ended here, and lstrcpynA reads no further than the field.
    char sz[kLevel2ListChars + 1];
    lstrcpynA(sz, g_Work.szExcludeList, kLevel2ListChars + 1);
    SetDlgItemTextA(hPage, IDC_L2P_EXCLUDELIST, sz);
    lstrcpynA(sz, g_Work.szIncludeList, kLevel2ListChars + 1);
    SetDlgItemTextA(hPage, IDC_L2P_INCLUDELIST, sz);
    // Leaves room for the terminator that PrefsApply needs in the 128-byte field. The limit holds
    // for typing, not for text already set above.
    SendDlgItemMessageA(hPage, IDC_L2P_EXCLUDELIST, EM_LIMITTEXT, kLevel2ListChars - 1, 0);
    SendDlgItemMessageA(hPage, IDC_L2P_INCLUDELIST, EM_LIMITTEXT, kLevel2ListChars - 1, 0);
    // A value other than 1 counts as Symbol, so exactly one of the two buttons is on.
    bool bTable = g_Work.sClickFocusTable == 1;
    Tick(hPage, IDC_L2P_FOCUSTABLE, bTable);
    Tick(hPage, IDC_L2P_FOCUSSYMBOL, !bTable);
    // "Always Show My Orders" can be changed only while the order size box is on; PrefsCommand
    // keeps this up to date on later clicks.
    EnableWindow(GetDlgItem(hPage, IDC_L2P_ALWAYSMINE), g_Work.sMyOrderSize100s == 1);
}

// Gathers the page into g_Work and then copies the whole block out. Fields without a control here,
// such as the style or abRest, pass through with the value g_Work holds.
void PrefsApply(HWND hPage) {
    // The hidden state is stored as 3, not 1, which is why this box is not in kBoxes.
    g_Work.nTimeAndSales = Ticked(hPage, IDC_L2P_TIMESALES) ? kL2TimeSalesShown : kL2TimeSalesHidden;
    g_Work.nHideOrderEntry = !Ticked(hPage, IDC_L2P_ORDERENTRY);
    g_Work.nHideOptionData = !Ticked(hPage, IDC_L2P_OPTIONDATA);
    for (const BoxField& b : kBoxes) StoreBox(&g_Work, b, Ticked(hPage, b.nId));
    // A disabled box keeps its tick, so both boxes are asked: a tick left in "Always Show My
    // Orders" counts for nothing once the order size box is off.
    bool bMine = Ticked(hPage, IDC_L2P_MYORDER100) && Ticked(hPage, IDC_L2P_ALWAYSMINE);
    g_Work.bFlags2 = bMine ? (g_Work.bFlags2 | kL2F2AlwaysMyOrders) : (g_Work.bFlags2 & ~kL2F2AlwaysMyOrders);
    // Asked through the Symbol button, so Table (1) is also stored when neither button is on.
    g_Work.sClickFocusTable = !Ticked(hPage, IDC_L2P_FOCUSSYMBOL);
    // The lists are texts of at most 127 characters and always end in a terminator.
    memset(g_Work.szExcludeList, 0, sizeof g_Work.szExcludeList);
    // Clearing first keeps the tail of a longer old list out of the stored bytes when the new one
    // is shorter.
    memset(g_Work.szIncludeList, 0, sizeof g_Work.szIncludeList);
    GetDlgItemTextA(hPage, IDC_L2P_EXCLUDELIST, g_Work.szExcludeList, kLevel2ListChars);
    GetDlgItemTextA(hPage, IDC_L2P_INCLUDELIST, g_Work.szIncludeList, kLevel2ListChars);
    g_Work.sOption304 = 0;   // no control of its own on the page
    if (tdLevel2Options* p = PageOptions(hPage)) *p = g_Work;
}

// True means the command is dealt with and the page procedure returns 0; false lets DefViewProc
// see it too. The notification code is not looked at.
bool PrefsCommand(HWND hPage, int nId) {
    switch (nId) {
    case IDC_L2P_MYORDER100: EnableWindow(GetDlgItem(hPage, IDC_L2P_ALWAYSMINE), Ticked(hPage, nId)); return false;
    case 3: case IDC_L2P_APPLY2: PrefsApply(hPage); return true;
    case IDOK: case IDCANCEL: ForwardToParent(hPage, nId); return true;
    default: return false;
    }
}

// ---- the style page ----

HWND StyleList(HWND hPage) { return GetDlgItem(hPage, IDC_L2S_LIST); }

// Each line of the list carries the skin entry it names, which is the style stored and the skin
// the window then loads: line i names entry i + 1 (entry 0 is the window's own look). Entry 5 is
// the open-book style, which the page never gives (a style of 5 offers no choice at all), so its
// line is taken out and the lines after it keep their own entries.
void FillStyleList(HWND hList) {
    // The entry numbers are attached before the deletion, while line i still is entry i + 1. With
    // eight lines, index 4 (entry 5) goes, and the line that moves up to index 4 still carries 6.
    // A list of fewer than five lines has no such line to lose.
    g_SkinSet.FillCombo(hList);
    int nCount = (int)SendMessageA(hList, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i) SendMessageA(hList, CB_SETITEMDATA, i, i + 1);
    if (nCount >= kL2StyleNoChoice) SendMessageA(hList, CB_DELETESTRING, kL2StyleNoChoice - 1, 0);
}

// The skin entry of a list line, or -1 for no line.
int StyleOfLine(HWND hList, int nLine) {
    // CB_GETCURSEL's answer for "no selection" is -1 and may be passed in directly.
    if (nLine < 0) return -1;
    LRESULT n = SendMessageA(hList, CB_GETITEMDATA, nLine, 0);
    return n == CB_ERR ? -1 : (int)n;
}

// Searches by item data because position and style part ways after the deleted line: style 6 sits
// at index 4. The result -1 given to CB_SETCURSEL clears the selection.
int LineOfStyle(HWND hList, int nStyle) {
    int nCount = (int)SendMessageA(hList, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i)
        if (StyleOfLine(hList, i) == nStyle) return i;
    return -1;
}

// Follows the list's current selection; without one the picture stays as it is.
void ShowSkinPreview(HWND hPage) {
    HWND hList = StyleList(hPage);
    int nStyle = StyleOfLine(hList, (int)SendMessageA(hList, CB_GETCURSEL, 0, 0));
    // The skin set's preview counts from the list's first entry, entry 1.
    if (nStyle > 0) g_SkinSet.SetViewBitmap(nStyle - 1, vwGetView(hPage), IDC_L2S_PREVIEW);
}

void StyleInit(HWND hPage) {
    if (tdLevel2Options* p = PageOptions(hPage)) g_Work = *p;
    FillStyleList(StyleList(hPage));
    // A style of 5 hides the buttons, the preview, its labels and the list, and returns before a
    // line is selected. StyleApply makes the same test, so the 5 survives an apply.
    if (g_Work.wStyle == kL2StyleNoChoice) {
        HVIEW v = vwGetView(hPage);
        for (int nId : kStyleButtons) vwHideField(v, nId);
        vwHideField(v, IDC_L2S_PREVIEW);
        vwHideField(v, IDC_L2S_CAPTION);
        vwHideField(v, IDC_L2S_PREVIEWLABEL);
        vwHideField(v, IDC_L2S_LIST);
        return;
    }
    // The window's own look (style 0) and a skin the set does not hold select no line.
    SendMessageA(StyleList(hPage), CB_SETCURSEL, LineOfStyle(StyleList(hPage), g_Work.wStyle), 0);
    // Comes after the selection is set, since the preview reads it back from the list.
    ShowSkinPreview(hPage);
}

// Writes the whole working copy back even when the style did not change, just as PrefsApply does.
void StyleApply(HWND hPage) {
    if (g_Work.wStyle != kL2StyleNoChoice) {
        HWND hList = StyleList(hPage);
        int nStyle = StyleOfLine(hList, (int)SendMessageA(hList, CB_GETCURSEL, 0, 0));
        // Without a selection the style stays as it was.
        if (nStyle > 0) g_Work.wStyle = (uint16_t)nStyle;
    }
    if (tdLevel2Options* p = PageOptions(hPage)) *p = g_Work;
}

bool StyleCommand(HWND hPage, int nId, int nCode) {
    // The five buttons change only the preview picture; neither the list's selection nor the
    // stored style follows them. The third button, i = 2, shows mmopt3.bmp.
    for (int i = 0; i < 5; ++i)
        if (nId == kStyleButtons[i] && nCode == BN_CLICKED) {
            char sz[32];
            snprintf(sz, sizeof sz, "@BITMAP(mmopt%d.bmp)", i + 1);
            vwSetFieldString(vwGetView(hPage), IDC_L2S_PREVIEW, sz);
            return false;
        }
    switch (nId) {
    case IDC_L2S_LIST:
        if (nCode == CBN_SELCHANGE) ShowSkinPreview(hPage);
        return false;
    case 3: case IDC_L2P_APPLY2: StyleApply(hPage); return true;
    case IDOK: case IDCANCEL: ForwardToParent(hPage, nId); return true;
    default: return false;
    }
}

// Makes, captions and shows a page. The page keeps the pointer, not a copy, so pOptions must stay
// valid as long as the page window lives.
HWND CreatePage(HWND hParent, int nView, const char* pszTitle, VIEWPROC pfn, tdLevel2Options* pOptions) {
    if (!pOptions) return nullptr;
    // A switch in the view kit, not an argument of the create call. It is turned off right after
    // the call and before the null check, so a failed page does not leave it on for the next view.
    vwSetCreateAsChild(TRUE);
    HVIEW v = vwCreateView(g_Host.hInstance, nView, hParent, pfn, pOptions);
    vwSetCreateAsChild(FALSE);
    if (!v) return nullptr;
    HWND hPage = vwGetViewWindow(v);
    vwSetViewCaption(v, pszTitle);
    // Attached before the view is shown, so a visible page can find its block.
    SetPropA(hPage, kPrefDataProp, pOptions);
    // A result other than 1 counts as failure: the view made above is closed and the caller gets
    // null.
    if (vwShowView(v) == 1) return hPage;
    vwCloseView(v);
    return nullptr;
}

// ---- tier levels ----

struct TierDialog {
    // Lives on the stack of ShowTierLevelsDialog and is reached through the view's user pointer.
    Level2TierLevels* pWindow;
};

// Null while the view or its user pointer is not there yet; the dialog procedure then leaves the
// message to DefViewProc.
TierDialog* TierOf(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    return v ? static_cast<TierDialog*>(vwGetViewUserPtr(v)) : nullptr;
}

// The count on the selected line, 0 without one.
int SelectedTiers(HWND hDlg) {
    // Line index 0 is the count 1. LB_ERR is negative and gives 0, which clears the marking or
    // stores no tiers.
    int n = (int)SendDlgItemMessageA(hDlg, IDC_L2T_LIST, LB_GETCURSEL, 0, 0);
    return n >= 0 ? n + 1 : 0;
}

void TierInit(HWND hDlg, TierDialog* d) {
    HWND hList = GetDlgItem(hDlg, IDC_L2T_LIST);
    for (int i = 1; i <= 9; ++i) {
        char sz[4];
        snprintf(sz, sizeof sz, "%d", i);
        SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)sz);
    }
    int n = d->pWindow->TierCount();
    // A stored 4 selects index 3; a stored 0 or 12 has no line and selects none.
    SendMessageA(hList, LB_SETCURSEL, n >= 1 && n <= 9 ? n - 1 : -1, 0);
    d->pWindow->SetTopTiers(n, d->pWindow->TierSide());
}

// A selection only moves the marking in the montage; the count is stored on OK alone, so leaving
// by another way keeps the old one.
void TierCommand(HWND hDlg, TierDialog* d, int nId, int nCode) {
    if (nId == IDC_L2T_LIST && nCode == LBN_SELCHANGE)
        d->pWindow->SetTopTiers(SelectedTiers(hDlg), d->pWindow->TierSide());
    else if (nId == IDOK)
        d->pWindow->SetTierCount(SelectedTiers(hDlg));
}

} // namespace

HWND CreateLevel2PrefsPage(HWND hParent, int, tdLevel2Options* pOptions) {
    return CreatePage(hParent, IDD_L2_PREFS, "Select Level II Preferences", Level2PrefsPageProc, pOptions);
}

HWND CreateLevel2StylePage(HWND hParent, int, tdLevel2Options* pOptions) {
    return CreatePage(hParent, IDD_L2_STYLE, "Level II Order Entry Preferences", Level2StylePageProc, pOptions);
}

// The profile setup view's settings block is the options block.
static_assert(kLevel2PrefsBlockBytes == sizeof(tdLevel2Options), "the settings block is the options block");
// The cast relies on the size check above and on the struct's one-byte packing, which lets it
// start at any byte address.
HWND ShowLevel2PrefsPage(HWND hParent, int nUnused, BYTE* pBlock) {
    return CreateLevel2PrefsPage(hParent, nUnused, reinterpret_cast<tdLevel2Options*>(pBlock));
}
HWND ShowLevel2SkinsPage(HWND hParent, int nUnused, BYTE* pBlock) {
    return CreateLevel2StylePage(hParent, nUnused, reinterpret_cast<tdLevel2Options*>(pBlock));
}

// A command the page has dealt with stops here; the other messages go on to DefViewProc, including
// those that only trigger work of the page.
LRESULT CALLBACK Level2PrefsPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: PrefsInit(hWnd); break;
    case WM_COMMAND: if (PrefsCommand(hWnd, LOWORD(wParam))) return 0; break;
    case WM_NCDESTROY: RemovePropA(hWnd, kPrefDataProp); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK Level2StylePageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: StyleInit(hWnd); break;
    case WM_COMMAND: if (StyleCommand(hWnd, LOWORD(wParam), HIWORD(wParam))) return 0; break;
    case WM_NCDESTROY: RemovePropA(hWnd, kPrefDataProp); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK TierLevelsDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    TierDialog* d = TierOf(hWnd);
    if (d && d->pWindow) {
        switch (uMsg) {
        case WM_INITDIALOG: TierInit(hWnd, d); break;
        case WM_COMMAND: TierCommand(hWnd, d, LOWORD(wParam), HIWORD(wParam)); break;
        default: break;
        }
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// The call is modal, so the local TierDialog outlives every message that uses it. A view that
// cannot be made and a modal run that fails both end as -1 and share one message box.
int ShowTierLevelsDialog(HWND hOwner, Level2TierLevels* pWindow) {
    if (!pWindow) return -1;
    TierDialog d{pWindow};
    HVIEW v = vwCreateView(g_Host.hInstance, IDD_L2_TIERS, hOwner, TierLevelsDlgProc, &d);
    if (v) vwSetViewUserPtr(v, &d);
    int nEnd = v ? vwShowModalView(v) : -1;
    if (nEnd == -1) {
        ShowMessageBox(hOwner, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return -1;
    }
    // Takes off the live marking only; a count stored by OK stays.
    pWindow->SetTopTiers(0, pWindow->TierSide());
    return nEnd;
}
