// The P&L Summary's settings file, colours, link group and saved state.
#include "monitor/PnLSummarySettings.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "monitor/PnLSummary.h"
#include "monitor/PnLSummaryRows.h"
#include "toolkit/FileReplace.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Moves the window's colours, link group and position between the view's own records, the shared
// colour record s_colors and the settings file. Loading goes from file to view records, with
// s_colors filling in when the file cannot be used; ApplyPnLColors copies the view's block into
// s_colors and on to the table; saving writes the view records out. A colour entry has the same
// number in the name list, the built-in colours, the table and the row colouring, so these must
// change together. ViewRecords objects live in short scopes that end before another function opens
// the same records.
const char kSettingsFile[] = "aggagg.cfg";
const char kTableFile[] = "PnL.agg";
const char kPlsumTab[] = "plsum.tab";
const char* const kColorNames[PNL_COLOR_ENTRIES] = {"Default",     "Pos P&L",    "Neg P&L",         "Long Order",
                                                    "Short Order", "Grid Color", "Focus Rectangle", "Highlight Row"};
enum { kGridEntry = 5, kFocusEntry = 6, kHighlightEntry = 7 };

// The built-in entries (text, background).
const COLORREF kBuiltIn[PNL_COLOR_ENTRIES][2] = {
    {RGB(0, 0, 0), RGB(255, 255, 255)},       {RGB(0, 128, 0), RGB(255, 255, 255)},
    {RGB(255, 0, 0), RGB(255, 255, 255)},     {RGB(0, 0, 255), RGB(255, 255, 255)},
    {RGB(255, 0, 0), RGB(255, 255, 255)},     {RGB(192, 192, 192), RGB(255, 255, 255)},
    {RGB(125, 125, 125), RGB(255, 255, 255)}, {RGB(255, 255, 255), RGB(0, 0, 128)},
};

tdViewParamsRec MakeBuiltIn()
{
    tdViewParamsRec p;
    memset(&p, 0, sizeof p);
    // All 40 slots first get the default pair, black on white, so that those beyond the named
    // entries hold a defined colour; the named ones are then set over it.
    for (int i = 0; i < 40; ++i) {
        p.aText[i] = kBuiltIn[0][0];
        p.aBack[i] = kBuiltIn[0][1];
    }
    for (int i = 0; i < PNL_COLOR_ENTRIES; ++i) {
        p.aText[i] = kBuiltIn[i][0];
        p.aBack[i] = kBuiltIn[i][1];
    }
    p.nFontHeight = -12;
    strcpy(p.szFace, "MS Sans Serif");
    p.wVersion = PNL_SETTINGS_VERSION;
    return p;
}

// Variables of one source file are initialised in the order they stand, so this must remain above
// s_colors, which copies it.
const tdViewParamsRec s_builtIn = MakeBuiltIn();
tdViewParamsRec s_colors = s_builtIn;
tdColorSetupRec s_setup;

tdWinTableRec* TableOf(HWND hWnd) { return hWnd ? WtFromWindow(GetDlgItem(hWnd, PNL_SUMMARY_TABLE)) : nullptr; }

bool IsGroupLetter(int n) { return n >= 'A' && n <= 'Z'; }

void SetMenuLinkText(HMENU hMenu, const char* pszText, bool bChecked)
{
    // GetMenuState gives -1 when the menu lacks the item, and such a menu is left alone.
    if (!hMenu || GetMenuState(hMenu, 5995, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return;
    // ModifyMenu replaces the item's state along with its text, so the check mark is set
    // afterwards.
    ModifyMenuA(hMenu, 5995, MF_BYCOMMAND | MF_STRING, 5995, pszText);
    CheckMenuItem(hMenu, 5995, MF_BYCOMMAND | (bChecked ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

// ---- "aggagg.cfg" ----

PnLSettingsRead ReadPnLSettingsFile(const char* pszPath, tdViewParamsRec* pParams, int32_t* pnLinkGroup)
{
    FILE* f = pszPath ? fopen(pszPath, "rb") : nullptr;
    if (!f)
        return PNLCFG_MISSING;
    // Read into a local block, so a short file or one of another version leaves the caller's
    // colours untouched.
    tdViewParamsRec p;
    int32_t nGroup = 0;
    const size_t nBlock = fread(&p, 1, sizeof p, f);
    // The bytes right after the colour block are taken as the link group, while the writer puts
    // the whole settings record there; the two agree only as long as nLinkGroup is that record's
    // first member.
    const size_t nGroupBytes = nBlock == sizeof p ? fread(&nGroup, 1, sizeof nGroup, f) : 0;
    fclose(f);
    if (nBlock != sizeof p)
        return PNLCFG_SHORT;
    if (p.wVersion != PNL_SETTINGS_VERSION)
        return PNLCFG_VERSION;
    if (pParams)
        *pParams = p;
    // A file that ends after the colours leaves the caller's group as it was. A stored value
    // outside 'A' to 'Z' becomes 0, meaning no link.
    if (pnLinkGroup && nGroupBytes == sizeof nGroup)
        *pnLinkGroup = IsGroupLetter(nGroup) ? nGroup : 0;
    return PNLCFG_READ;
}

bool WritePnLSettingsFile(const char* pszPath, const tdViewParamsRec& params, const tdViewSettingsRec& settings)
{
    // The version is stamped on a copy, so the caller's block stays unchanged and the file still
    // passes the reader's version check.
    tdViewParamsRec p = params;
    p.wVersion = PNL_SETTINGS_VERSION;
    return WriteFileReplacing(pszPath, "wb", [&](FILE* f) {
        return fwrite(&p, sizeof p, 1, f) == 1 && fwrite(&settings, sizeof settings, 1, f) == 1;
    });
}

// ---- colours ----

tdViewParamsRec* PnLColorRecord() { return &s_colors; }
const tdViewParamsRec& PnLBuiltInColors() { return s_builtIn; }

void WritePlsumTab()
{
    WriteFileReplacing(kPlsumTab, "w", [](FILE* f) {
        for (const char* psz : kColorNames)
            if (fprintf(f, "%s\n", psz) < 0)
                return false;
        return true;
    });
}

// Reads line nEntry, counted from 0, of "plsum.tab". The output is emptied first and stays empty
// when the file is missing or has too few lines.
void PlsumTabName(int nEntry, char* pszOut, int cchOut)
{
    if (!pszOut || cchOut <= 0)
        return;
    pszOut[0] = 0;
    FILE* f = fopen(kPlsumTab, "rt");
    if (!f)
        return;
    char sz[1024];
    bool bLine = false;
    // Entry 2 takes three reads, and the last line read stays in sz. Running out of lines leaves
    // bLine false.
    for (int i = 0; i <= nEntry && (bLine = fgets(sz, sizeof sz, f) != nullptr); ++i) {
        // A longer line counts once: its rest is passed over.
        while (!strchr(sz, '\n') && !feof(f)) {
            char szRest[256];
            if (!fgets(szRest, sizeof szRest, f) || strchr(szRest, '\n'))
                break;
        }
    }
    fclose(f);
    if (!bLine)
        return;
    sz[strcspn(sz, "\r\n")] = 0;
    const int cchName = static_cast<int>(sizeof(tdWtColorIndexRec::name));
    // Cut to the colour index's name field even when the caller's buffer is larger.
    lstrcpynA(pszOut, sz, cchOut < cchName ? cchOut : cchName);
}

// Hands out one static record that points at s_colors; a caller that wants to edit other colours
// copies it first, as SetupPnLColors does.
tdColorSetupRec* PreparePnLColorSetup()
{
    memset(&s_setup, 0, sizeof s_setup);
    s_setup.pParams = &s_colors;
    lstrcpynA(s_setup.szItemFile, kPlsumTab, sizeof s_setup.szItemFile);
    lstrcpynA(s_setup.szCaption, "P&L Summary: Setup Colors", sizeof s_setup.szCaption);
    return &s_setup;
}

// Text in its own background colour could not be read. Only the entry concerned is reset: white on
// white in entry 2 goes back to red on white, and its neighbours keep the user's choice.
void FixEqualPnLColors(tdViewParamsRec* p)
{
    for (int i = 0; p && i < PNL_COLOR_ENTRIES; ++i)
        if (p->aText[i] == p->aBack[i]) {
            p->aText[i] = s_builtIn.aText[i];
            p->aBack[i] = s_builtIn.aBack[i];
        }
}

// ---- the window ----

void LoadPnLSummarySettings(HWND hWnd)
{
    ViewRecords v(hWnd);
    tdViewParamsRec* p = v.params();
    if (!p)
        return;
    // Starts from the present group, so a file without one does not change it.
    int32_t nGroup = v.settings() ? v.settings()->nLinkGroup : 0;
    switch (ReadPnLSettingsFile(kSettingsFile, p, &nGroup)) {
    case PNLCFG_MISSING:
        // Append mode creates the file without ever emptying one that exists. An empty file counts
        // as short on the next load, which again gives the colours of s_colors.
        if (FILE* f = fopen(kSettingsFile, "ab"))
            fclose(f);
        *p = s_colors;
        break;
    case PNLCFG_READ:
        if (v.settings())
            v.settings()->nLinkGroup = nGroup;
        break;
    default:
        // A short or foreign file: the window keeps the colour record it started from, and the
        // file is left as it is until the window writes its own.
        *p = s_colors;
        break;
    }
}

void SavePnLSummarySettings(HWND hWnd)
{
    // The table layout is saved even when the view has no colour block; the settings file is not.
    if (tdWinTableRec* t = TableOf(hWnd))
        WtSaveSettings(t, kTableFile, 3);
    ViewRecords v(hWnd);
    if (!v.params())
        return;
    tdViewSettingsRec s;
    if (v.settings())
        s = *v.settings();
    else
        memset(&s, 0, sizeof s);
    if (!WritePnLSettingsFile(kSettingsFile, *v.params(), s))
        *v.params() = s_colors;
    else
        v.params()->wVersion = PNL_SETTINGS_VERSION;
}

// Does nothing until both coloured columns exist. The view's block is copied into s_colors first,
// and the table is then set from that copy after the view records are released.
void ApplyPnLColors(HWND hWnd)
{
    tdWinTableRec* t = TableOf(hWnd);
    if (!t || WtFindColumn(t, 1161, 0) < 0 || WtFindColumn(t, 1099, 0) < 0)
        return;
    {
        ViewRecords v(hWnd);
        if (v.params())
            s_colors = *v.params();
    }
    const tdViewParamsRec& p = s_colors;
    for (int i = 0; i < PNL_COLOR_ENTRIES; ++i) {
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        e.text = p.aText[i];
        e.back = p.aBack[i];
        PlsumTabName(i, e.name, sizeof e.name);
        WtSetColorIndex(t, i, &e);
    }
    // Focus rectangle and grid are lines and use just the text colour of their entries; the
    // highlighted row uses text and background.
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, p.aText[kFocusEntry], 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, p.aText[kGridEntry], 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, p.aText[kHighlightEntry], static_cast<int>(p.aBack[kHighlightEntry]));
    RecolorPnLSummaryRows(t);
    InvalidateRect(t->hwnd, nullptr, TRUE);
}

void SetupPnLColors(HWND hWnd)
{
    // Saves position and settings before the dialog opens, through the same message that others
    // send to the window.
    SendMessageA(hWnd, 5096, 0, 0);
    tdViewParamsRec work;
    {
        ViewRecords v(hWnd);
        if (!v.params())
            return;
        work = *v.params();
    }
    // A copy of the shared request, pointed at the working block, so a cancelled dialog changes
    // neither s_colors nor the view.
    tdColorSetupRec req = *PreparePnLColorSetup();
    req.pParams = &work;
    if (RunColorSetup(hWnd, &req) != 1)
        return;
    {
        // The records are opened again rather than held across the dialog, and the choice is
        // dropped if the view no longer has a colour block.
        ViewRecords v(hWnd);
        if (!v.params())
            return;
        *v.params() = work;
    }
    ApplyPnLColors(hWnd); // takes the view's block into the colour record
}

void SavePnLSummaryState(HWND hWnd)
{
    {
        ViewRecords v(hWnd);
        tdViewSettingsRec* s = v.settings();
        if (!s)
            return;
        // Where the settings record keeps it: the parent's client coordinates for an MDI child
        // (below the control bar's tool area), the screen's for a free window.
        RECT rc;
        GetWindowRect(hWnd, &rc);
        HWND hParent = GetParent(hWnd);
        // The two points are the rectangle's corners. A child at screen 300,200 in a parent whose
        // client area starts at 100,150 is stored at 200,50.
        if ((GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && hParent)
            MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
        s->nLeft = rc.left;
        s->nTop = rc.top;
        s->nWidth = rc.right - rc.left;
        s->nHeight = rc.bottom - rc.top;
    }
    // Called after the scope above has ended, so the position just stored is part of the settings
    // record that goes to the file.
    SavePnLSummarySettings(hWnd);
}

// Returns the group's letter, or 0 when there is no settings record or no valid letter, so callers
// can use it as a test.
char PnLLinkGroup(HWND hWnd)
{
    ViewRecords v(hWnd);
    const int n = v.settings() ? v.settings()->nLinkGroup : 0;
    return IsGroupLetter(n) ? static_cast<char>(n) : 0;
}

void ShowPnLLinkGroup(HWND hWnd, bool bInit)
{
    const char c = PnLLinkGroup(hWnd);
    // On opening, an unlinked window keeps the menu text it was built with; later calls must go
    // on, as they may have to take a link's text and check mark away.
    if (bInit && !c)
        return;
    char sz[40] = "Link to Group";
    if (c)
        snprintf(sz, sizeof sz, bInit ? "Linked to Group %c" : "Linked to Group  %c", c);
    if (tdWinTableRec* t = TableOf(hWnd)) {
        WtSetMenuItemText(t, 10002, 5995, sz);
        WtSetMenuItemState(t, 10002, 5995, c ? MF_CHECKED : MF_UNCHECKED);
    }
    SetMenuLinkText(GetMenu(hWnd), sz, c != 0);
    // The frame's menu is updated too, unless the frame is this window and has just been done.
    if (g_Host.hFrame && g_Host.hFrame != hWnd)
        SetMenuLinkText(GetMenu(g_Host.hFrame), sz, c != 0);
}

void ChoosePnLLinkGroup(HWND hWnd)
{
    if (!g_Host.pfnShowLinkSetupDialog)
        return;
    const int n = g_Host.pfnShowLinkSetupDialog(hWnd);
    // A negative answer keeps the present group, while 0 or any other value that is not a letter
    // removes the link.
    if (n < 0)
        return;
    {
        ViewRecords v(hWnd);
        if (!v.settings())
            return;
        v.settings()->nLinkGroup = IsGroupLetter(n) ? n : 0;
    }
    ShowPnLLinkGroup(hWnd, false);
}
