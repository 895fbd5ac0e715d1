// The News window: headlines as they come and as asked for, narrowed by keyword, symbol and
// source; a story from the day's store or from the server, with its keywords and its history.
#include "news/NewsWindow.h"

#include <richedit.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "news/NewsFilter.h"
#include "news/NewsHeadlines.h"
#include "news/NewsIntake.h"
#include "news/NewsState.h"
#include "news/NewsStoryPane.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Runs one News window per CNewsFrame, which the window carries as a property from WM_CREATE to
// WM_DESTROY. A keyword chosen in the combo becomes a request; answers and live headlines come
// back through UM_NEWS_ADDLINE, pass the source, symbol and keyword tests and become table rows.
// Opening a row reads the story from the store or asks the server for it, and the story joins a
// linked history that Back and Forward walk. Layout places the panes from the hidden and detached
// flags. In detached mode a history node can have a story window, which reports its closing back
// here.
const char kFrameProp[] = "KdNewsFrame";
const char kColorNamesFile[] = "NewsFrame.tab";
const char kResumeAll[] = "< Resume All Headlines >";
// The position of a name is the index of its colours in aText and aBack. ApplyTableColors,
// ApplyColors and the tables in NewsColorSet use the same order, so a new or moved entry has to be
// changed in all of them, along with kEntries.
const char* const kColorNames[8] = {"Default", "Grid Color", "Focus Rectangle", "Highlight Row",
                                     "Table Headers", "Title Header", "Window Background",
                                     "Navigation Buttons"};
enum { kEntries = 8, kRowLimit = NEWS_MAX_ROWS };

// The run's first keyword application asks even when the keyword did not change.
bool s_bFirstRequest = true;

// The frame owns the history nodes, the story font and the filter's storage, and OnDestroy
// releases them. pCurrent is either null or a node of the list that starts at pFirst.
struct CNewsFrame {
    HWND hWnd = nullptr;
    tdWinTableRec* pHeadlines = nullptr;
    tdWinTableRec* pKeywords = nullptr;
    HWND hStory = nullptr;
    HistoryCombo combo;
    CCaptionBar bar;
    CCaptionButton stripHeadlines, stripStory, stripKeywords, band, back, forward, closeKeywords, closeStory;
    // Empty means headlines without a keyword. The text "\x01" is a marker set just before
    // ApplyNewsKeyword: it equals no choice in the combo, so the request goes out even when the
    // choice has not changed.
    char szKeyword[32] = "";
    bool bKeywordsHidden = false, bStoryHidden = false, bDetached = false;
    // bFocusFollows makes each new headline pull the focus cell to the top row; freezing the list
    // turns it off. bIgnoreFocus lets one WM_SETFOCUS pass without collapsing the story selection.
    bool bFocusFollows = true, bFrozen = false, bIgnoreFocus = false;
    NewsFindState find;
    // Key of the story last asked of the server and not yet received. There is room for one, so a
    // second request replaces the first.
    char szPendingKey[20] = "";
    tdNewsFilterRec filter;
    HFONT hStoryFont = nullptr;
    tdStoryHistNode* pFirst = nullptr;
    tdStoryHistNode* pCurrent = nullptr;
    COLORREF crBack = 0xA0A0A0;
    COLORREF aText[kEntries] = {}, aBack[kEntries] = {};
    int nFontHeight = 14;
    char szFace[20] = "MS Sans Serif";
    char szStatus[128] = "No Filter Selected";
    RECT rcStoryWindow = {0, 0, 0, 0};  // where the last closed story window stood
};

// The parent of detached story windows, kept by the first OpenNewsFrame (story windows open only
// once it is known; in free-windows mode it is the desktop's null).
HWND s_hStoryParent = nullptr;
bool s_bStoryParentKnown = false;

// Gives null before WM_CREATE, after OnDestroy and for a window that is not a News window, so
// callers that take a handle from outside test the result.
CNewsFrame* FrameOf(HWND hWnd) { return static_cast<CNewsFrame*>(GetPropA(hWnd, kFrameProp)); }

void CheckTableItem(tdWinTableRec* t, int nParent, int nCommand, bool bOn)
{
    WtSetMenuItemState(t, nParent, nCommand, bOn ? MF_CHECKED : MF_UNCHECKED);
}

// ---- the view's records ----

void SetSettingsKeyword(HWND hWnd, const char* pszKeyword)
{
    ViewRecords v(hWnd);
    if (tdViewSettingsRec* s = v.settings()) {
        // The keyword is kept in the view record's szCaption, where OnInitDialog looks for it, so
        // a restored window starts with the same keyword.
        lstrcpynA(s->szCaption, pszKeyword, sizeof s->szCaption);
    }
}

// Gives the group letter, or 0 for a window that is not linked. A stored value outside 'A' to 'Z'
// counts as not linked.
char LinkGroupOf(HWND hWnd)
{
    ViewRecords v(hWnd);
    char c = 0;
    if (tdViewSettingsRec* s = v.settings()) {
        if (s->nLinkGroup >= 'A' && s->nLinkGroup <= 'Z') c = static_cast<char>(s->nLinkGroup);
    }
    return c;
}

bool IsTabHosted(HWND hWnd) { return g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd); }

// ---- colours ----

void ApplyColors(CNewsFrame* f);

void LoadColorSet(CNewsFrame* f, int nWhich)
{
    NewsColorSet(nWhich, f->aText, f->aBack);
}

// The names go to a file because the colour dialog is given a file name for its item list.
// ApplyColors reads them back from the same file.
void WriteColorNames()
{
    if (FILE* fp = fopen(kColorNamesFile, "wt")) {
        for (const char* psz : kColorNames) fprintf(fp, "%s\n", psz);
        fclose(fp);
    }
}

// Loads the eight named entries into the table and then sets the parts the table draws with.
// Entries 0 to 4 matter here; 5 to 7 colour the strips, the window background and the arrows in
// ApplyColors.
void ApplyTableColors(CNewsFrame* f, tdWinTableRec* t, char aNames[kEntries][48])
{
    if (!t) return;
    for (int i = 0; i < kEntries; ++i) {
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        e.text = f->aText[i];
        e.back = f->aBack[i];
        e.flags = 1;
        lstrcpynA(e.name, aNames[i], sizeof e.name);
        WtSetColorIndex(t, i, &e);
    }
    WtSetColorPair(t, WT_COLOR_DEFAULT, 2, f->aText[0], static_cast<int>(f->aBack[0]));
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, f->aText[2], 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, f->aText[1], 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, f->aText[3], static_cast<int>(f->aBack[3]));
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, f->aText[4], 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, 0xFEFEFE, static_cast<int>(f->aBack[4]));
    // Every other row gets a shade of the default background, so the stripes follow whatever
    // background was chosen. On white, 0xFFFFFF, the shade is 0xC3C3C3.
    WtSetColorPair(t, WT_COLOR_ALTROWS, 2, NewsShadeColor(f->aBack[0]), static_cast<int>(f->aBack[0]));
}

// Pushes the colours in aText and aBack to the tables, strips and buttons. Callers change the
// arrays first and then call this. When the names file is missing or short, the remaining names
// stay empty and the colours are applied all the same.
void ApplyColors(CNewsFrame* f)
{
    char aNames[kEntries][48] = {};
    if (FILE* fp = fopen(kColorNamesFile, "rt")) {
        for (int i = 0; i < kEntries; ++i) {
            char sz[128];
            if (!fgets(sz, sizeof sz, fp)) break;
            sz[strcspn(sz, "\r\n")] = 0;
            lstrcpynA(aNames[i], sz, 48);
        }
        fclose(fp);
    }
    ApplyTableColors(f, f->pHeadlines, aNames);
    ApplyTableColors(f, f->pKeywords, aNames);
    for (CCaptionButton* b : {&f->stripHeadlines, &f->stripStory, &f->stripKeywords}) b->SetColors(f->aText[5], f->aBack[5]);
    f->crBack = f->aBack[6];
    f->back.SetFaceColor(f->aBack[7]);
    f->forward.SetFaceColor(f->aBack[7]);
    InvalidateRect(f->hWnd, nullptr, TRUE);
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords})
        if (t) InvalidateRect(t->hwnd, nullptr, TRUE);
}

// Builds the story font from nFontHeight and szFace and hands it to the pane. In detached mode
// each open story window gets the same height and face, but makes a font of its own.
void ApplyFonts(CNewsFrame* f)
{
    if (f->hStoryFont) DeleteObject(f->hStoryFont);
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = -f->nFontHeight;
    lf.lfWeight = FW_NORMAL;
    lstrcpynA(lf.lfFaceName, f->szFace, sizeof lf.lfFaceName);
    f->hStoryFont = CreateFontIndirectA(&lf);
    if (f->hStory && f->hStoryFont) SendMessageA(f->hStory, WM_SETFONT, reinterpret_cast<WPARAM>(f->hStoryFont), TRUE);
    if (f->bDetached)
        for (tdStoryHistNode* p = f->pFirst; p; p = p->pNext)
            if (p->hStoryWnd) SetNewsStoryFont(p->hStoryWnd, f->nFontHeight, f->szFace);
}

// The colour dialogs (4012, 5550, message 5044) over the window's eight entries and font.
void SetupColors(CNewsFrame* f)
{
    tdViewParamsRec work;
    memset(&work, 0, sizeof work);
    for (int i = 0; i < kEntries; ++i) {
        work.aText[i] = f->aText[i];
        work.aBack[i] = f->aBack[i];
    }
    work.nFontHeight = f->nFontHeight;
    lstrcpynA(work.szFace, f->szFace, sizeof work.szFace);
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    // The dialog works on a copy, so leaving it with any result but 1 keeps the window's colours
    // and font as they were.
    req.pParams = &work;
    lstrcpynA(req.szItemFile, kColorNamesFile, sizeof req.szItemFile);
    lstrcpynA(req.szCaption, "NewsFrame: Setup Colors", sizeof req.szCaption);
    if (RunColorSetup(f->hWnd, &req) != 1) return;
    for (int i = 0; i < kEntries; ++i) {
        f->aText[i] = work.aText[i];
        f->aBack[i] = work.aBack[i];
    }
    // A zero height or an empty face means no usable font came back, and the present one is kept.
    // A negative height is turned positive, for example -12 into 12, because ApplyFonts puts the
    // minus sign in again.
    if (work.nFontHeight && work.szFace[0]) {
        f->nFontHeight = work.nFontHeight < 0 ? -work.nFontHeight : work.nFontHeight;
        lstrcpynA(f->szFace, work.szFace, sizeof f->szFace);
        ApplyFonts(f);
    }
    ApplyColors(f);
}

// "Reset to Original Defaults": the initial colours and Arial 14 in both tables.
void ResetColorsAndFonts(CNewsFrame* f)
{
    LoadColorSet(f, NEWS_COLORS_INITIAL);
    ApplyColors(f);
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = 14;
    lf.lfWeight = FW_NORMAL;
    lstrcpyA(lf.lfFaceName, "Arial");
    // Both tables also lose their column order, sort keys and running sort here. OnInitDialog
    // therefore calls this before LoadNewsFilters, which then puts the saved settings over the
    // defaults.
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords}) {
        if (!t) continue;
        WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
        WtResetColumnOrder(t, 0);
        WtSet(t, WT_PREF_CLEAR, 0, 0x80, 0); // no Sort page: the lists keep their own order
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_RUNSORT, 0);
        WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_HIGHLIGHT, 0);
        WtSetSortKeys(t, 0, 0, nullptr);
        WtSetRowHeight(t, 17);
        WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(0, 0, 0), 0);
    }
    if (f->pHeadlines) WtSet(f->pHeadlines, WT_TBL_SETOPTIONS, 0, WT_OPT_LABELS, 0);
    f->nFontHeight = 14;
    lstrcpyA(f->szFace, "Arial");
    f->bFocusFollows = true;
    ApplyFonts(f);
    if (g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&lf);
}

// ---- the story pane ----

void SetStoryText(CNewsFrame* f, const std::string& text, int nBold)
{
    SetStoryControlText(f->hStory, text, nBold);
    // The position belongs to the old text, so a new story is searched from its top. The search
    // word itself stays, and F3 looks for it in the new story.
    f->find.nPos = 0;
    f->find.nEnd = -1;
}

// Callback of SplitNewsKeywords, called once for each keyword. Deal must have the same members in
// the same order as the struct in FillKeywordTable, because the pointer arrives untyped.
void AddKeywordRow(const char* pszItem, void* pUser)
{
    struct Deal {
        tdWinTableRec* t;
        int n;
    }* d = static_cast<Deal*>(pUser);
    NewsKeywordRow r;
    memset(&r, 0, sizeof r);
    lstrcpynA(r.szKeyword, pszItem, sizeof r.szKeyword);
    // Keywords are dealt to the table's three panes in turn: the first four go to panes 0, 1, 2
    // and 0 again.
    WtAddRow(d->t, d->n++ % 3, &r, WT_POS_END);
}

void FillKeywordTable(CNewsFrame* f, const std::string& list)
{
    if (!f->pKeywords) return;
    WtClearRows(f->pKeywords, 0);
    struct {
        tdWinTableRec* t;
        int n;
    } deal = {f->pKeywords, 0};
    SplitNewsKeywords(list, AddKeywordRow, &deal);
    InvalidateRect(f->pKeywords->hwnd, nullptr, TRUE);
}

// ---- the story history ----

int HistoryCount(const CNewsFrame* f, int* pnCurrent)
{
    // Returns the number of nodes and, if asked, the position of the current one counted from 1.
    // The position stays 0 when no story is current.
    int n = 0;
    if (pnCurrent) *pnCurrent = 0;
    for (const tdStoryHistNode* p = f->pFirst; p; p = p->pNext) {
        ++n;
        if (p == f->pCurrent && pnCurrent) *pnCurrent = n;
    }
    return n;
}

// Brings the strip's text and the close, Back and Forward buttons in line with the history. It has
// to run after each change of the list or of pCurrent; with the second of five stories current the
// strip reads "Story (2 of 5)".
void UpdateStoryNavigation(CNewsFrame* f)
{
    int nCurrent = 0;
    const int n = HistoryCount(f, &nCurrent);
    char sz[64];
    if (n && f->pCurrent) snprintf(sz, sizeof sz, "Story (%d of %d)", nCurrent, n);
    else lstrcpyA(sz, "Story");
    f->stripStory.SetText(sz);
    const bool bCur = f->pCurrent != nullptr;
    f->closeStory.Enable(bCur);
    f->back.Enable(bCur && f->pCurrent->pPrev);
    f->forward.Enable(bCur && f->pCurrent->pNext);
}

// Finds the first node with the key. OpenHeadlineStory uses it to make a story that is already in
// the history current again without adding it twice.
tdStoryHistNode* FindStory(CNewsFrame* f, const char* pszKey)
{
    for (tdStoryHistNode* p = f->pFirst; p; p = p->pNext)
        if (strncmp(p->szKey, pszKey, sizeof p->szKey) == 0) return p;
    return nullptr;
}

// The new node goes right after the current one and becomes current, and the stories behind it are
// kept. With A, B, C and A current, adding D gives A, D, B, C and the strip shows "Story (2 of
// 4)". If memory runs out the history stays unchanged.
void AddStory(CNewsFrame* f, const char* pszKey, int nBold)
{
    tdStoryHistNode* n = static_cast<tdStoryHistNode*>(calloc(1, sizeof(tdStoryHistNode)));
    if (!n) return;
    lstrcpynA(n->szKey, pszKey, sizeof n->szKey);
    n->nBoldLength = nBold;
    if (!f->pCurrent) {
        // An empty history, or one without a current story: the new node goes first.
        n->pNext = f->pFirst;
        if (f->pFirst) f->pFirst->pPrev = n;
        f->pFirst = n;
    } else {
        n->pPrev = f->pCurrent;
        n->pNext = f->pCurrent->pNext;
        if (n->pNext) n->pNext->pPrev = n;
        f->pCurrent->pNext = n;
    }
    f->pCurrent = n;
    UpdateStoryNavigation(f);
}

void FreeHistory(CNewsFrame* f)
{
    for (tdStoryHistNode* p = f->pFirst; p;) {
        // The next pointer is read before the node is freed.
        tdStoryHistNode* q = p->pNext;
        HWND h = p->hStoryWnd;
        p->hStoryWnd = nullptr;
        if (h && IsWindow(h)) DestroyWindow(h);
        free(p);
        p = q;
    }
    f->pFirst = f->pCurrent = nullptr;
    UpdateStoryNavigation(f);
}

// Shows a story of the store with its keywords; -1 when its file cannot be read.
int ShowNewsStory(CNewsFrame* f, const char* pszKey)
{
    // The old keywords go before the read, so a story that cannot be read does not stand beside
    // the keywords of another. In that case the story text itself is left as it was.
    if (f->pKeywords) WtClearRows(f->pKeywords, 0);
    char szKey[13] = {};
    lstrcpynA(szKey, pszKey, sizeof szKey);
    std::string kw, text;
    int nBold = 0;
    if (ReadNewsStoryFile(szKey, &kw, &text, &nBold) != 0) {
        if (f->pKeywords) InvalidateRect(f->pKeywords->hwnd, nullptr, TRUE);
        return -1;
    }
    // A story already in the history becomes current. One that is not is shown without being
    // added; adding is left to OpenHeadlineStory and SaveNewsStory.
    if (tdStoryHistNode* p = FindStory(f, szKey)) {
        f->pCurrent = p;
        UpdateStoryNavigation(f);
    }
    SetStoryText(f, text, nBold);
    FillKeywordTable(f, kw);
    return 0;
}

void Layout(CNewsFrame* f);

void ShowPane(CNewsFrame* f, bool bStory, bool bShow);

// A story window for the current story: the owner's font, the saved place, the text.
void OpenStoryWindow(CNewsFrame* f, const std::string& text, int nBold)
{
    // The window is tied to the current node, so the story must be in the history before this is
    // called. Without a current story no window opens.
    if (!s_bStoryParentKnown || !f->pCurrent) return;
    HWND h = OpenNewsStory(s_hStoryParent, f->hWnd);
    if (!h) return;
    SetNewsStoryFont(h, f->nFontHeight, f->szFace);
    const RECT& r = f->rcStoryWindow;
    // A bottom of 0 means that no place has been saved yet, and the window keeps the one it was
    // created with.
    if (r.bottom != 0) MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    SetNewsStoryText(h, text, nBold + 1);
    f->pCurrent->hStoryWnd = h;
}

// Opens the story of a headline row: from the store, or asked of the server.
void OpenHeadlineStory(CNewsFrame* f, bool bEventRow)
{
    tdWinTableRec* t = f->pHeadlines;
    if (!t) return;
    NewsHeadlineRow row;
    memset(&row, 0, sizeof row);
    // A double-click names its row through eventCell, the row under the mouse. The menu and the
    // keyboard use the active cell instead, since they have no mouse row.
    if (bEventRow) {
        if (t->eventCell.row < 0 || WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) <= 0) return;
        if (WtReadEventRow(t, &row) < 0) return;
    } else {
        tdWtCellPos pos;
        if (WtGetCellPos(t, WT_CELL_ACTIVE, &pos) < 0 || pos.row < 0) return;
        if (WtReadDisplayRow(t, 0, pos.row, &row) < 0) return;
    }
    char szKey[13] = {};
    // The story's key is in the row's szCategory. Twelve bytes are copied into a zeroed buffer of
    // 13, so the key is terminated even when it fills all twelve. A row without a key opens
    // nothing.
    memcpy(szKey, row.szCategory, 12);
    if (!szKey[0]) return;
    if (f->pKeywords) WtClearRows(f->pKeywords, 0);
    if (f->bStoryHidden && !f->bDetached) ShowPane(f, true, true);

    std::string kw, text;
    int nBold = 0;
    // A story missing from the store is requested, and the method ends there. When the answer
    // arrives, SaveNewsStory compares it with szPendingKey and then shows it, so the key is set
    // before the request is sent.
    if (ReadNewsStoryFile(szKey, &kw, &text, &nBold) != 0) {
        tdNewsNoticeRec n;
        memset(&n, 0, sizeof n);
        n.nDay = HeadlineRowDay(row);
        memcpy(n.szKey, szKey, sizeof n.szKey);
        memcpy(n.szSymbol, row.szSymbol, sizeof n.szSymbol - 1);
        tdRequestRec p;
        BuildNewsRequest(&p, NEWS_REQ_STORY, f->hWnd, nullptr, &n);
        lstrcpynA(f->szPendingKey, szKey, sizeof f->szPendingKey);
        if (g_NewsHost.pfnSendRequest) g_NewsHost.pfnSendRequest(&p);
        return;
    }
    tdStoryHistNode* p = FindStory(f, szKey);
    if (p) {
        f->pCurrent = p;
        UpdateStoryNavigation(f);
        // A story that already has its own window is brought to the front; reading it into a
        // second window would leave two for one node.
        if (f->bDetached && p->hStoryWnd) {
            BringWindowToTop(p->hStoryWnd);
            return;
        }
    }
    SetStoryText(f, text, nBold);
    FillKeywordTable(f, kw);
    if (!p) AddStory(f, szKey, nBold);
    if (f->bDetached) OpenStoryWindow(f, text, nBold);
}

void ShowCurrentAgain(CNewsFrame* f)
{
    if (f->pCurrent) ShowNewsStory(f, f->pCurrent->szKey);
}

// Moves one node back or forward and does nothing at either end. In detached mode the node's
// window is raised; otherwise the story is read from the store again into the pane.
void StepHistory(CNewsFrame* f, bool bForward)
{
    if (!f->pCurrent) return;
    tdStoryHistNode* p = bForward ? f->pCurrent->pNext : f->pCurrent->pPrev;
    if (!p) return;
    f->pCurrent = p;
    UpdateStoryNavigation(f);
    if (f->bDetached) {
        if (p->hStoryWnd) BringWindowToTop(p->hStoryWnd);
        return;
    }
    // The story's key may stand earlier in the history; showing it makes that node current.
    char szKey[20];
    lstrcpynA(szKey, p->szKey, sizeof szKey);
    ShowNewsStory(f, szKey);
}

// Takes the current story out of the history, frees it and shows a neighbour. It serves the close
// commands and, through NewsStoryWindowClosed, a story window closed by the user.
void RemoveCurrentStory(CNewsFrame* f)
{
    tdStoryHistNode* c = f->pCurrent;
    if (!c) return;
    if (c->pPrev) c->pPrev->pNext = c->pNext;
    if (c->pNext) c->pNext->pPrev = c->pPrev;
    if (f->pFirst == c) f->pFirst = c->pNext;
    // The following story becomes current, or the one before when there is none behind. With A, B,
    // C and B current, C is shown next; removing C then leads back to A.
    f->pCurrent = c->pNext ? c->pNext : c->pPrev;
    HWND hOwn = c->hStoryWnd;
    c->hStoryWnd = nullptr;
    free(c);
    // The node is already out of the list when its window is destroyed. The window's report to
    // NewsStoryWindowClosed therefore finds no node for it and removes nothing further.
    if (hOwn && IsWindow(hOwn)) DestroyWindow(hOwn);
    if (f->pCurrent) {
        if (f->pCurrent->hStoryWnd) BringWindowToTop(f->pCurrent->hStoryWnd);
        ShowNewsStory(f, f->pCurrent->szKey);
    } else {
        if (f->hStory) SetWindowTextA(f->hStory, "");
        if (f->pKeywords) WtClearRows(f->pKeywords, 0);
    }
    UpdateStoryNavigation(f);
}

// ---- detaching ----

void ResizeBy(CNewsFrame* f, int dx)
{
    RECT rc;
    GetWindowRect(f->hWnd, &rc);
    if (IsTabHosted(f->hWnd)) dx = 1;  // a tabbed view keeps its size: one pixel, to lay out again
    SetWindowPos(f->hWnd, nullptr, 0, 0, rc.right - rc.left + dx, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Width of the story and keyword column: the client width less the bar's left edge, its 6 pixels
// and the margin of 5. With a client width of 500 and the bar at 205 this is 284, the same as RW
// in Layout.
int RightColumnWidth(CNewsFrame* f)
{
    RECT rcClient;
    GetClientRect(f->hWnd, &rcClient);
    RECT rv;
    GetWindowRect(GetDlgItem(f->hWnd, IDC_NEWS_VBAR), &rv);
    MapWindowPoints(nullptr, f->hWnd, reinterpret_cast<POINT*>(&rv), 2);
    const int n = rcClient.right - rv.left - 11;
    return n > 0 ? n : 0;
}

// Switches between stories in the pane and stories in windows of their own. The flags change
// before Layout runs, and the menu marks are brought in line at the end for both directions.
void SetDetached(CNewsFrame* f, bool bDetach)
{
    if (f->bDetached == bDetach) return;
    if (bDetach) {
        // Text and column width are taken before Layout, which hides the bar and moves it to 0,
        // after which the width could no longer be measured.
        const std::string text = StoryControlText(f->hStory);
        const int nWidth = RightColumnWidth(f);
        f->bDetached = f->bKeywordsHidden = f->bStoryHidden = true;
        Layout(f);
        // The window shrinks by the column and its gap, so the headline list keeps about its
        // width. With the bar at 205 in a client width of 500 it loses 289, and the list goes from
        // 200 to 201 pixels.
        ResizeBy(f, -(nWidth + 5));
        if (f->pCurrent) {
            // Only the current story stays in the history; it opens in a window of its own.
            for (tdStoryHistNode* p = f->pFirst; p;) {
                tdStoryHistNode* q = p->pNext;
                if (p != f->pCurrent) {
                    HWND h = p->hStoryWnd;
                    p->hStoryWnd = nullptr;
                    if (h && IsWindow(h)) DestroyWindow(h);
                    free(p);
                }
                p = q;
            }
            f->pFirst = f->pCurrent;
            f->pCurrent->pPrev = f->pCurrent->pNext = nullptr;
            OpenStoryWindow(f, text, f->pCurrent->nBoldLength);
        }
    } else {
        f->bDetached = f->bKeywordsHidden = f->bStoryHidden = false;
        ResizeBy(f, 200 + 5);
        for (tdStoryHistNode* p = f->pFirst; p; p = p->pNext) {
            HWND h = p->hStoryWnd;
            p->hStoryWnd = nullptr;
            if (h && IsWindow(h)) DestroyWindow(h);
        }
        if (f->pKeywords) WtClearRows(f->pKeywords, 0);
        if (f->hStory) SetWindowTextA(f->hStory, "");
        Layout(f);
        // The pane was emptied above, so the current story is read from the store again. The
        // history is kept when the windows close.
        ShowCurrentAgain(f);
    }
    CheckTableItem(f->pHeadlines, 0, 1217, bDetach);
    // While stories are detached there are no panes to choose, so "Show Panes" is greyed.
    WtSetMenuItemState(f->pHeadlines, 0, 1201, bDetach ? MF_GRAYED : MF_ENABLED);
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords}) {
        CheckTableItem(t, 1201, 1202, !f->bKeywordsHidden);
        CheckTableItem(t, 1201, 1203, !f->bStoryHidden);
    }
    UpdateStoryNavigation(f);
}

// ---- filters and the state file ----

bool IsSourceFilterType() { return HasNewsSourceFilter(g_Host.nInstallType); }

// The filter's on state, the status text and the marks of "Filter News" after a change.
void ApplyFilterState(CNewsFrame* f)
{
    // The filter counts as on when it has a list, or when the installation has a source filter and
    // its mask differs from 0xFFFF. With an empty list, a mask of 0xFFFE turns it on in such an
    // installation and changes nothing in another.
    const bool bList = f->filter.pszFilter && f->filter.pszFilter[0];
    const bool bOn = bList || (IsSourceFilterType() && f->filter.dwSourceMask != 0xFFFF);
    f->filter.bActive = bOn ? 1 : 0;
    lstrcpynA(f->szStatus, bOn ? "News [Filtering]" : "No Filter Selected", sizeof f->szStatus);
    if (f->pHeadlines) WtSetStatusText(f->pHeadlines, f->szStatus);
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords})
        if (t) CheckTableItem(t, 0, 9081, bOn);
}

// The setup function edits the filter in place, and the state is worked out again afterwards
// whatever was chosen. Rows already in the list are not tested again; the filter works on
// headlines that arrive later.
void FilterNews(CNewsFrame* f)
{
    if (g_NewsHost.pfnFilterNewsSetup) g_NewsHost.pfnFilterNewsSetup(f->hWnd, &f->filter);
    ApplyFilterState(f);
    if (f->pHeadlines) WtSetFreeze(f->pHeadlines, 1);
    // The next headline that passes moves the focus cell to the top row again.
    f->bFocusFollows = true;
}

// The number from which the name of this window's state file is made; 0 means it has none.
int SavedWindowId(HWND hWnd)
{
    ViewRecords v(hWnd);
    int n = 0;
    if (tdViewSettingsRec* s = v.settings()) {
        n = s->nFileWindow;
    }
    return n;
}

void SetSavedWindowId(HWND hWnd, int n)
{
    ViewRecords v(hWnd);
    if (tdViewSettingsRec* s = v.settings()) {
        s->nFileWindow = n;
    }
}

// Eight hexadecimal digits and the extension: 0x1A2B gives "00001a2b.ndf". That takes 13 bytes
// with the terminator.
void StateFileName(int nId, char* psz, int cch) { snprintf(psz, cch, "%08x.ndf", static_cast<unsigned>(nId)); }

RECT ClientRectOf(HWND hParent, int nId)
{
    RECT rc = {0, 0, 0, 0};
    if (HWND h = GetDlgItem(hParent, nId)) {
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    }
    return rc;
}

// Writes the table's settings and then appends the window's own sections to the same file, so
// WtSaveSettings has to come first. With bDefault the file is the one new windows start from.
void SaveNewsFilters(CNewsFrame* f, bool bDefault)
{
    if (!f->pHeadlines) return;
    char sz[32];
    // The file name comes from the window handle, which differs from run to run. The file of the
    // previous handle is deleted so that old ones do not pile up.
    if (const int nOld = SavedWindowId(f->hWnd)) {
        StateFileName(nOld, sz, sizeof sz);
        DeleteFileA(sz);
    }
    const int nId = static_cast<int>(reinterpret_cast<intptr_t>(f->hWnd));
    SetSavedWindowId(f->hWnd, nId);
    if (bDefault) lstrcpyA(sz, "NWdefault.ndf");
    else StateFileName(nId, sz, sizeof sz);
    // Without the table's part nothing is appended, and the window's sections are not written on
    // their own.
    if (WtSaveSettings(f->pHeadlines, sz, 3) < 0) return;
    NewsStateSections st;
    st.rcHeadlineBar = ClientRectOf(f->hWnd, IDC_NEWS_VBAR);
    st.rcKeywordsBar = ClientRectOf(f->hWnd, IDC_NEWS_HBAR);
    st.bKeywordsHidden = f->bKeywordsHidden;
    st.bStoryHidden = f->bStoryHidden;
    st.bDetached = f->bDetached;
    st.rcStoryWindow = f->rcStoryWindow;
    st.dwSourceMask = f->filter.dwSourceMask;
    st.list = NewsFilterText(&f->filter);
    if (!AppendNewsStateSections(sz, st)) LogEvent("News window state not written: %s", sz);
}

// Reads the window's own file when a layout is being restored and the default file otherwise. It
// moves the two bars and sets the flags but places no panes, so Layout has to run afterwards, as
// OnInitDialog does.
void LoadNewsFilters(CNewsFrame* f)
{
    if (!f->pHeadlines) return;
    char sz[32] = "NWdefault.ndf";
    const bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
    if (bRestoring && SavedWindowId(f->hWnd)) StateFileName(SavedWindowId(f->hWnd), sz, sizeof sz);
    else SetSavedWindowId(f->hWnd, 0);
    if (WtLoadSettings(f->pHeadlines, sz, 3) < 0) {
        // A default file is made from the present settings the first time, never over one the
        // trader saved.
        if (GetFileAttributesA("NWdefault.ndf") == INVALID_FILE_ATTRIBUTES) WtSaveSettings(f->pHeadlines, "NWdefault.ndf", 3);
    }
    const bool bSorted = (f->pHeadlines->options & WT_OPT_RUNSORT) != 0;
    CheckTableItem(f->pHeadlines, 5567, 9014, bSorted);
    if (g_Host.hFrame) CheckMenuItem(GetMenu(g_Host.hFrame), 9014, MF_BYCOMMAND | (bSorted ? MF_CHECKED : MF_UNCHECKED));
    NewsStateSections st;
    if (!ReadNewsStateSections(sz, &st)) return;
    SetNewsFilterText(&f->filter, nullptr);
    f->filter.dwSourceMask = 0;
    // The bars are moved without repainting. Their positions are the input of the next Layout,
    // which reads them back from the windows.
    auto place = [&](int nId, const RECT& r) {
        if (HWND h = GetDlgItem(f->hWnd, nId)) MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    };
    // nLocationLines says how much of the location section was found, and each value is used only
    // when its line is there. A file with four lines sets both bars and both pane flags; detaching
    // and the story window's place keep their present values.
    if (st.nLocationLines >= 1) place(IDC_NEWS_VBAR, st.rcHeadlineBar);
    if (st.nLocationLines >= 2) place(IDC_NEWS_HBAR, st.rcKeywordsBar);
    if (st.nLocationLines >= 3) f->bKeywordsHidden = st.bKeywordsHidden;
    if (st.nLocationLines >= 4) f->bStoryHidden = st.bStoryHidden;
    if (st.nLocationLines >= 6) f->rcStoryWindow = st.rcStoryWindow;
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords}) {
        CheckTableItem(t, 1201, 1202, !f->bKeywordsHidden);
        CheckTableItem(t, 1201, 1203, !f->bStoryHidden);
    }
    if (st.nLocationLines >= 5 && st.bDetached) {
        f->bDetached = true;
        // Detached mode implies that both panes are hidden, whatever the two flags in the file
        // say.
        f->bKeywordsHidden = f->bStoryHidden = true;
        CheckTableItem(f->pHeadlines, 0, 1217, true);
        WtSetMenuItemState(f->pHeadlines, 0, 1201, MF_GRAYED);
    }
    if (st.bFilters) {
        f->filter.dwSourceMask = st.dwSourceMask;
        if (st.bHasFilters && !st.list.empty()) SetNewsFilterText(&f->filter, st.list.c_str());
    }
    // A mask of 0 would let no source be chosen, so in an installation with a source filter it is
    // read as all sources.
    if (IsSourceFilterType() && f->filter.dwSourceMask == 0) f->filter.dwSourceMask = 0xFFFF;
    ApplyFilterState(f);
}

// ---- headlines and keywords ----

void SendRequest(CNewsFrame* f, int nCode, const char* pszKeyword)
{
    tdRequestRec p;
    BuildNewsRequest(&p, nCode, f->hWnd, pszKeyword, nullptr);
    if (g_NewsHost.pfnSendRequest) g_NewsHost.pfnSendRequest(&p);
}

// Takes the keyword from the combo's selection, empties the headline list and sends the request
// that fills it again. A choice equal to szKeyword is ignored, so callers that want the same
// headlines once more write "\x01" into szKeyword first.
void ApplyNewsKeyword(CNewsFrame* f)
{
    const int nSel = f->combo.GetCurSel();
    char szNew[64] = "";
    // Indexes above 0 are taken as keywords. Index 0, where the resume line stands, and -1 both
    // mean headlines without a keyword.
    if (nSel > 0) {
        f->combo.GetLBText(nSel, szNew);
        // The text is cut to 31 characters, the most szKeyword holds, so that the comparison with
        // the stored keyword is between equals.
        szNew[31] = 0;
        if (strcmp(szNew, f->szKeyword) == 0 && !s_bFirstRequest) return;
    } else {
        f->combo.SetCurSel(-1);
        if (!f->szKeyword[0] && !s_bFirstRequest) return;
        szNew[0] = 0;
    }
    f->combo.MoveSelToTop();
    if (f->pHeadlines) WtClearRows(f->pHeadlines, 0);
    lstrcpynA(f->szKeyword, szNew, sizeof f->szKeyword);
    SetSettingsKeyword(f->hWnd, f->szKeyword);
    if (!f->szKeyword[0]) {
        SendRequest(f, NEWS_REQ_LATEST, nullptr);
    } else {
        SendRequest(f, NEWS_REQ_KEYWORD, f->szKeyword);
        // In a linked window the first term of the keyword is passed on to its group. Headlines
        // without a keyword pass nothing on.
        if (const char c = LinkGroupOf(f->hWnd)) {
            char szTerm[32];
            FirstNewsKeywordTerm(f->szKeyword, szTerm);
            if (szTerm[0] && g_Host.pfnSetLetterTimer) g_Host.pfnSetLetterTimer(szTerm, c);
        }
    }
    if (IsTabHosted(f->hWnd))
        SendMessageA(GetParent(f->hWnd), 5054, reinterpret_cast<WPARAM>(f->hWnd), reinterpret_cast<LPARAM>(f->szKeyword));
    s_bFirstRequest = false;
    if (f->pHeadlines) InvalidateRect(f->pHeadlines->hwnd, nullptr, TRUE);
}

// Puts a text into the combo as if it had been picked there and applies it. Text beyond 31
// characters is cut off before it is added, so the search for the entry uses the same string.
void SetKeywordText(CNewsFrame* f, const char* pszText)
{
    char sz[32];
    lstrcpynA(sz, pszText, sizeof sz);
    f->combo.AddString(sz);
    const int n = f->combo.FindStringExact(-1, sz);
    f->combo.SetCurSel(n);
    ApplyNewsKeyword(f);
}

// Handles both live headlines and the answers to a request. A headline has to pass the message
// check, the source mask and then either the symbol filter or the keyword before it becomes a row.
void OnNewsHeadline(CNewsFrame* f, const char* pMsg, int nCode)
{
    NewsMessageParts m;
    const int r = ParseNewsMessage(pMsg, nCode, &m);
    if (r == NEWS_MSG_INVALID) LogEvent("Invalid News Headline");
    if (r != NEWS_MSG_OK || !f->pHeadlines) return;
    // Answers carry the handle of the window that asked, as 32 bits, and other News windows drop
    // them. Live headlines have no such test.
    if (nCode == MSG_NEWS_UPDATE &&
        m.nWindowId != static_cast<uint32_t>(reinterpret_cast<uintptr_t>(f->hWnd)))
        return;
    if (!NewsSourcePasses(g_Host.nInstallType, m.hdr.nSource, f->filter.dwSourceMask)) return;
    std::string headline = NewsText(m.pHeadline, m.nHeadline);
    std::string list = NewsText(m.pKeywords, m.nKeywords);
    if (list.size() > 1023) list.resize(1023);
    // This comes before the keyword and symbol tests, so a live headline is noted even when this
    // window does not list it. A headline from a refused source has already been dropped.
    if (nCode == MSG_NEWS_HEADLINE) {
        WriteNewsNotice(m.hdr);
        NotifyNewsSymbols(list.c_str());
    }
    NewsHeadlineRow row;
    BuildHeadlineRow(m.hdr, headline.c_str(), &row);
    // The symbol filter counts only while no keyword is set; with a keyword, the headline's
    // keyword list decides alone.
    if (!f->szKeyword[0]) {
        if (f->filter.bActive && f->filter.pszFilter && !NewsSymbolFilterPasses(f->filter.pszFilter, row.szSymbol)) return;
    } else if (!NewsKeywordMatches(f->szKeyword, list.c_str())) {
        return;
    }
    tdWinTableRec* t = f->pHeadlines;
    // Live headlines go in at the top, while answers are added at the end in the order they
    // arrive.
    const int nRow = nCode == MSG_NEWS_HEADLINE ? WtInsertRow(t, 0, &row, WT_POS_TOP) : WtAddRow(t, 0, &row, WT_POS_END);
    if (nRow < 0) return;
    if (f->bFocusFollows) {
        tdWtCellPos home = {0, 0, 0};
        WtSetFocusCell(t, &home);
    }
    WtSetRowState(t, nRow, 0);
    // Past the limit the last row goes. One headline adds one row, so removing one is enough.
    const int nShown = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    if (nShown > kRowLimit) WtDeleteRowAt(t, 0, nShown - 1);
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

// Accepts a story that this window or the quote page has asked for, writes it to the store, adds
// it to the history and shows it. Other stories are dropped.
void SaveNewsStory(CNewsFrame* f, const char* pMsg)
{
    NewsMessageParts m;
    if (ParseNewsMessage(pMsg, MSG_NEWS_STORY, &m) != NEWS_MSG_OK) {
        LogEvent("Invalid News Story");
        return;
    }
    char szKey[13] = {};
    memcpy(szKey, m.hdr.szKey, 12);
    // The pending key is cleared on a match, so a repeated answer is not taken a second time. If
    // two stories were requested in quick succession, only the key of the later one is still here
    // to match.
    if (f->szPendingKey[0] && strncmp(szKey, f->szPendingKey, 12) == 0) {
        f->szPendingKey[0] = 0;
    } else if (g_QuotePageStoryRequest.szKey[0] &&
               strncmp(szKey, g_QuotePageStoryRequest.szKey, sizeof g_QuotePageStoryRequest.szKey) == 0) {
        if (!f->bDetached) BringWindowToTop(f->hWnd);
        memset(&g_QuotePageStoryRequest, 0, sizeof g_QuotePageStoryRequest);
    } else {
        return;
    }
    const std::string keywords = StoryKeywordList(m.pKeywords, m.nKeywords);
    FillKeywordTable(f, keywords);
    const std::string text = NewsText(m.pStory, m.nStory > 0 ? m.nStory - 1 : 0);
    int nBold = 0;
    const std::string stored = ComposeStoredStory(m.hdr, m.hdr.nLength1, text, &nBold);
    // Stored before it enters the history: stepping back to the story later reads it from the
    // store, not from memory.
    StoreNewsStory(m.hdr.szKey, m.nKeywords, nBold, keywords, stored);
    AddStory(f, szKey, nBold);
    // In detached mode the text goes to a new window. OpenStoryWindow ties it to the node that
    // AddStory has just made current.
    if (!f->bDetached) SetStoryText(f, stored, nBold + 1);
    else OpenStoryWindow(f, stored, nBold);
}

// ---- layout and panes ----

RECT ChildRect(HWND hParent, HWND hChild)
{
    RECT rc = {0, 0, 0, 0};
    if (!hChild) return rc;
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Negative sizes, which a very small window can produce, become 0. Showing does not activate the
// window, so laying out does not take the focus away, and a missing control is skipped.
void Place(HWND h, int x, int y, int cx, int cy, bool bShow = true)
{
    if (!h) return;
    MoveWindow(h, x, y, cx > 0 ? cx : 0, cy > 0 ? cy : 0, FALSE);
    ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
}

void PlaceItem(CCaptionItem& item, int x, int y, int cx, int cy, bool bShow = true)
{
    item.SetPos(nullptr, x, y, cx > 0 ? cx : 0, cy > 0 ? cy : 0, 0);
    item.Show(bShow);
}

// Places the panes from the positions of the two bars and the hidden and detached flags. It reads
// the bars, corrects positions that are out of range, hides everything on the right and then shows
// what the flags allow.
void Layout(CNewsFrame* f)
{
    RECT rcClient;
    GetClientRect(f->hWnd, &rcClient);
    const int W = rcClient.right, H = rcClient.bottom;
    HWND hV = GetDlgItem(f->hWnd, IDC_NEWS_VBAR), hH = GetDlgItem(f->hWnd, IDC_NEWS_HBAR);
    // Both rectangles are read before anything moves, because the horizontal bar is reset to 0
    // further down and would lose its place.
    const RECT rv = ChildRect(f->hWnd, hV), rh = ChildRect(f->hWnd, hH);
    int V = rv.left;
    // The vertical bar stays at least 35 pixels from either edge. In a client width of 400, a bar
    // at 390 is moved to 365; in a window too narrow for both limits, 35 wins.
    if (V < 35) V = 35;
    if (V > W - 35) V = W - 35 > 35 ? W - 35 : 35;
    int S = rh.top, S2 = rh.bottom;
    // A split too near the top or bottom is replaced by one at three fifths of the height below
    // 70. For H = 500 that is 70 + 430 * 3 / 5 = 328, with the bar ending at 334. A bar that was
    // hidden stands at 0 and gets this default too.
    if (S < 100 || S > H - 60) {
        S = 70 + (H - 70) * 3 / 5;
        S2 = S + 6;
    }
    f->combo.SetWindowPos(nullptr, 14, 13, 157, 24, SWP_NOZORDER);
    PlaceItem(f->band, 5, 5, W - 10, 40);
    if (f->pHeadlines && WtGet(f->pHeadlines, WT_ROW_COUNT, 0, nullptr) > 0) WtAutoSizeColumns(f->pHeadlines, 0, 3, 7);
    HWND hHead = f->pHeadlines ? f->pHeadlines->hwnd : nullptr;
    HWND hKeys = f->pKeywords ? f->pKeywords->hwnd : nullptr;
    const bool bKeys = !f->bKeywordsHidden && !f->bDetached, bStory = !f->bStoryHidden && !f->bDetached;
    // The right column starts after the bar's 6 pixels and ends 5 before the window's edge. With W
    // = 500 and V = 205 it runs from 211 for 284 pixels, to 495.
    const int RX = V + 6, RW = W - V - 11;
    if (!bKeys && !bStory) {
        Place(hHead, 5, 70, W - 10, H - 75);
        PlaceItem(f->stripHeadlines, 5, 50, W - 10, 20);
        Place(hV, 0, 0, 0, 0, false);
    } else {
        Place(hHead, 5, 70, V - 5, H - 75);
        PlaceItem(f->stripHeadlines, 5, 50, V - 5, 20);
        Place(hV, V, 50, 6, H - 55);
    }
    // The parts of the right column are hidden first and shown again below, so each combination of
    // flags needs only to name what it shows.
    Place(hH, 0, 0, 0, 0, false);
    PlaceItem(f->closeKeywords, 0, 0, 0, 0, false);
    PlaceItem(f->stripStory, 0, 0, 0, 0, false);
    PlaceItem(f->stripKeywords, 0, 0, 0, 0, false);
    PlaceItem(f->closeStory, 0, 0, 0, 0, false);
    Place(f->hStory, 0, 0, 0, 0, false);
    Place(hKeys, 0, 0, 0, 0, false);
    if (bStory) {
        PlaceItem(f->stripStory, RX, 50, RW, 20);
        // The close button is left out when the strip is too narrow to hold it.
        PlaceItem(f->closeStory, W - 26, 53, 16, 14, RW > 25);
        Place(f->hStory, RX, 70, RW, (bKeys ? S : H) - (bKeys ? 75 : 75));
    }
    if (bStory && bKeys) {
        // For H = 500 and a bar from 328 to 334, the story ends at 323, the keyword strip runs
        // from 339 to 359 and the keyword table from there to 495.
        Place(hH, RX, S, RW, 6);
        PlaceItem(f->stripKeywords, RX, S2 + 5, RW, 20);
        Place(hKeys, RX, S2 + 25, RW, H - S2 - 30);
    } else if (bKeys) {
        PlaceItem(f->stripKeywords, RX, 50, RW, 20);
        Place(hKeys, RX, 70, RW, H - 75);
    }
    for (HWND h : {hHead, hKeys, f->hStory})
        if (h) InvalidateRect(h, nullptr, TRUE);
    InvalidateRect(f->hWnd, nullptr, TRUE);
}

// Shows or hides the story pane (bStory) or the keyword pane.
void ShowPane(CNewsFrame* f, bool bStory, bool bShow)
{
    // A reference, so that the assignment below changes the flag of the pane that was asked for.
    bool& bHidden = bStory ? f->bStoryHidden : f->bKeywordsHidden;
    if (bHidden == !bShow) return;
    if (bStory && f->hStory) SetWindowTextA(f->hStory, "");
    if (!bStory && f->pKeywords) WtClearRows(f->pKeywords, 0);
    bHidden = !bShow;
    RECT rc;
    GetWindowRect(f->hWnd, &rc);
    const bool bOtherHidden = bStory ? f->bKeywordsHidden : f->bStoryHidden;
    const RECT rv = ChildRect(f->hWnd, GetDlgItem(f->hWnd, IDC_NEWS_VBAR));
    RECT rcClient;
    GetClientRect(f->hWnd, &rcClient);
    const int nRight = rcClient.right - rv.left - 11;
    // While the other pane is showing, the column stays and the two panes share it, so the window
    // keeps its width. A view in a tab cannot change its size at all.
    if (bOtherHidden && !IsTabHosted(f->hWnd)) {
        // The right column comes back or goes: the window grows or shrinks by it.
        const int d = (nRight > 0 ? nRight : 200) + 5;
        SetWindowPos(f->hWnd, nullptr, 0, 0, rc.right - rc.left + (bShow ? d : -d), rc.bottom - rc.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // With both panes gone no story can be seen, and the history is dropped. If one remains, or
    // one comes back, the current story is read again because the pane may just have been emptied.
    if (!bShow && bOtherHidden) FreeHistory(f);
    if (bShow || !bOtherHidden) ShowCurrentAgain(f);
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords})
        if (t) CheckTableItem(t, 1201, bStory ? 1203 : 1202, bShow);
    Layout(f);
}

// ---- menus ----

void AddViewItems(tdWinTableRec* t, int nParent)
{
    WtAddMenuItem(t, nParent, MF_STRING, 5641, "Chart");
    WtAddMenuItem(t, nParent, MF_STRING, 5642, "Level II");
    WtAddMenuItem(t, nParent, MF_STRING, 5640, "News");
    WtAddMenuItem(t, nParent, MF_STRING, 5639, "Quick Quote");
    WtAddMenuItem(t, nParent, MF_STRING, 5643, "Time&&Sales");
}

// The id given to a popup item is the parent id of the entries below it, as with 1210 and its two
// entries. Commands chosen here come back through WTN_MENUCOMMAND, with the table telling
// OnCommand which row was meant.
void BuildTableMenu(tdWinTableRec* t, bool bHeadlines)
{
    if (!t) return;
    if (g_Host.bFreeWindows) WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
    WtAddMenuItem(t, 0, MF_STRING, 5089, "Symbol Lookup");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 9081, "Filter News");
    WtAddMenuItem(t, 0, MF_POPUP, 1210, "Filter By");
    WtAddMenuItem(t, 1210, MF_STRING, 1211, "Clear Keyword");
    WtAddMenuItem(t, 1210, MF_STRING, 1212, "Symbol");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    if (bHeadlines) {
        WtAddMenuItem(t, 0, MF_STRING, 1217, "Detach News Story");
        WtAddMenuItem(t, 0, MF_STRING, 1200, "Show News Story");
        WtAddMenuItem(t, 0, MF_STRING, 6524, "Copy Headline");
    }
    WtAddMenuItem(t, 0, MF_POPUP, 1216, "View");
    AddViewItems(t, 1216);
    WtAddMenuItem(t, 0, MF_POPUP, 1201, "Show Panes");
    WtAddMenuItem(t, 1201, MF_STRING | MF_CHECKED, 1202, "Show Keywords");
    WtAddMenuItem(t, 1201, MF_STRING | MF_CHECKED, 1203, "Show Story");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 10399, "Preferences ...");
    WtAddMenuItem(t, 0, MF_POPUP, 5567, "&Setup");
    if (bHeadlines) WtAddMenuItem(t, 5567, MF_STRING, 9014, "Keep News Sorted");
    WtAddMenuItem(t, 5567, MF_STRING, 5550, "Setup Colors and Fonts");
    WtAddMenuItem(t, 5567, MF_STRING, 2013, "Reset to Original Defaults");
    WtAddMenuItem(t, 5567, MF_STRING, 5077, "Save As Default");
    WtAddMenuItem(t, 5567, MF_STRING, 5905, "Basic Colors");
    WtAddMenuItem(t, 5567, MF_STRING, 5906, "Extended Colors");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_POPUP, 1215, "Help");
    WtAddMenuItem(t, 1215, MF_STRING, 1213, "Keyword List");
    WtAddMenuItem(t, 1215, MF_STRING, 1214, "Story Window Shortcuts");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 5085, "Linked to Group ");
}

// Gives "Linked to Group C" for group C, and the words alone with a blank at the end when the
// window is not linked.
void LinkGroupText(HWND hWnd, char* psz, int cch)
{
    const char c = LinkGroupOf(hWnd);
    if (c) snprintf(psz, cch, "%s %c", "Linked to Group", c);
    else snprintf(psz, cch, "%s ", "Linked to Group");
}

// Built afresh for each click, so its marks and greyed entries show the present state. The caller
// destroys the menu, and the submenus attached to it go with it.
HMENU BuildContextMenu(CNewsFrame* f, bool bOverStory)
{
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows) {
        AppendMenuA(h, MF_STRING, 6861, "Show/Hide Menu");
        AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuA(h, MF_STRING, 5089, "Symbol Lookup");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    // Back and Forward are available on the same terms as the buttons in UpdateStoryNavigation:
    // there must be a neighbour on that side.
    const UINT uBack = MF_STRING | (f->pCurrent && f->pCurrent->pPrev ? 0 : MF_GRAYED);
    const UINT uFwd = MF_STRING | (f->pCurrent && f->pCurrent->pNext ? 0 : MF_GRAYED);
    const UINT uFilter = MF_STRING | (f->filter.bActive ? MF_CHECKED : 0);
    if (bOverStory) {
        AppendMenuA(h, MF_STRING, 1205, "&Save");
        AppendMenuA(h, MF_STRING, 5303, "&Print");
        AppendMenuA(h, MF_STRING, 1209, "&Copy");
        AppendMenuA(h, MF_STRING, 1206, "&Find");
        AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(h, uFilter, 9081, "Filter News");
        AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    } else {
        AppendMenuA(h, MF_STRING | (f->bDetached ? MF_CHECKED : 0), 1217, "Detach News Story");
        AppendMenuA(h, uFilter, 9081, "Filter News");
        HMENU hBy = CreatePopupMenu();
        AppendMenuA(hBy, MF_STRING, 1211, "Clear Keyword");
        AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hBy), "Filter By");
    }
    AppendMenuA(h, uBack, 1207, "&Back");
    AppendMenuA(h, uFwd, 1208, "&Forward");
    HMENU hView = CreatePopupMenu();
    AppendMenuA(hView, MF_STRING, 5641, "Chart");
    AppendMenuA(hView, MF_STRING, 5642, "Level II");
    AppendMenuA(hView, MF_STRING, 5640, "News");
    AppendMenuA(hView, MF_STRING, 5639, "Quick Quote");
    AppendMenuA(hView, MF_STRING, 5643, "Time&&Sales");
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "View");
    HMENU hPanes = CreatePopupMenu();
    AppendMenuA(hPanes, MF_STRING | (f->bKeywordsHidden ? 0 : MF_CHECKED), 1202, "Show Keywords");
    AppendMenuA(hPanes, MF_STRING | (f->bStoryHidden ? 0 : MF_CHECKED), 1203, "Show Story");
    AppendMenuA(h, MF_POPUP | (f->bDetached && !bOverStory ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(hPanes), "Show Panes");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    HMENU hSetup = CreatePopupMenu();
    AppendMenuA(hSetup, MF_STRING, 2013, "Reset to Original Defaults");
    AppendMenuA(hSetup, MF_STRING, 5077, "Save As Default");
    AppendMenuA(hSetup, MF_STRING, 5905, "Basic Colors");
    AppendMenuA(hSetup, MF_STRING, 5906, "Extended Colors");
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hSetup), "&Setup");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    HMENU hHelp = CreatePopupMenu();
    AppendMenuA(hHelp, MF_STRING, 1213, "Keyword List");
    AppendMenuA(hHelp, MF_STRING, 1214, "Story Window Shortcuts");
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), "&Help");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    char sz[40];
    LinkGroupText(f->hWnd, sz, sizeof sz);
    AppendMenuA(h, MF_STRING | (LinkGroupOf(f->hWnd) ? MF_CHECKED : 0), 5085, sz);
    return h;
}

// ---- commands ----

void RunFind(CNewsFrame* f)
{
    // Tested before the flag is set. Otherwise a refused dialog would leave bIgnoreFocus on, and a
    // later, unrelated focus change would be ignored.
    if (IsModalWindowUp()) return;
    // The focus coming back after the dialog must not collapse the selection, which is what marks
    // the text that was found.
    f->bIgnoreFocus = true;
    HWND hOwner = GetParent(f->hWnd) ? GetParent(f->hWnd) : f->hWnd;
    if (RunStoryFindDialog(hOwner, &f->find) == IDOK) FindNextInStory(f->hWnd, f->hStory, &f->find);
    else CollapseStorySelection(f->hStory);
}

// The symbol commands: the keyword, or the event row's symbol from a table menu, to the frame.
void SendSymbolCommand(CNewsFrame* f, int nCommand, tdWinTableRec* pFromTable)
{
    char szSymbol[32] = "";
    // From a table menu the symbol is that of the clicked row: szSymbol of a headline or the
    // keyword of a keyword row. Without a table the window's own keyword is sent.
    if (pFromTable) {
        if (pFromTable->eventCell.row < 0) return;
        if (pFromTable == f->pHeadlines) {
            NewsHeadlineRow r;
            if (WtReadEventRow(pFromTable, &r) < 0) return;
            lstrcpynA(szSymbol, r.szSymbol, sizeof szSymbol);
        } else {
            NewsKeywordRow r;
            if (WtReadEventRow(pFromTable, &r) < 0) return;
            lstrcpynA(szSymbol, r.szKeyword, sizeof szSymbol);
        }
    } else {
        lstrcpynA(szSymbol, f->szKeyword, sizeof szSymbol);
    }
    if (!g_Host.pszCommandSymbol) return;
    // The symbol is handed over in the host's shared buffer, which must hold 32 characters, and
    // has to be there before the message is sent.
    lstrcpynA(g_Host.pszCommandSymbol, szSymbol, 32);
    if (g_Host.hFrame) SendMessageA(g_Host.hFrame, WM_COMMAND, nCommand, 0);
}

void ToggleKeepSorted(CNewsFrame* f)
{
    tdWinTableRec* t = f->pHeadlines;
    if (!t) return;
    for (int c = 0; c < 4; ++c)
        if (tdWtColumnRec* col = WtGetColumnRec(t, 0, c)) col->flags &= ~(WT_CF_ASC | WT_CF_DESC);
    // The state before the switch, which is why the menu marks below are set to its opposite.
    const bool bOn = (t->options & WT_OPT_RUNSORT) != 0;
    if (bOn) {
        WtSetSortKeys(t, 0, 0, nullptr);
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_RUNSORT, 0);
    } else {
        WtSetRunningSortColumn(t, 1150, 0);
    }
    CheckTableItem(t, 5567, 9014, !bOn);
    if (g_Host.hFrame) CheckMenuItem(GetMenu(g_Host.hFrame), 9014, MF_BYCOMMAND | (bOn ? MF_UNCHECKED : MF_CHECKED));
    InvalidateRect(t->hwnd, nullptr, TRUE);
}

void OnCommand(CNewsFrame* f, int nCommand, tdWinTableRec* pFromTable);

void OnLinkGroup(CNewsFrame* f)
{
    if (!g_Host.pfnShowLinkSetupDialog) return;
    const int n = g_Host.pfnShowLinkSetupDialog(f->hWnd);
    // A negative result changes nothing. Otherwise the group is stored first, because
    // LinkGroupText reads it back from the view's record.
    if (n < 0) return;
    ViewRecords v(f->hWnd);
    if (tdViewSettingsRec* s = v.settings()) {
        s->nLinkGroup = n;
    }
    char sz[40];
    LinkGroupText(f->hWnd, sz, sizeof sz);
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords}) {
        if (!t) continue;
        WtSetMenuItemText(t, 0, 5085, sz);
        CheckTableItem(t, 0, 5085, n > 0);
    }
}

// The common end of the window's menus, table menus and buttons. pFromTable is set when a table
// menu sent the command and null otherwise; the symbol commands need it to find the clicked row.
void OnCommand(CNewsFrame* f, int nCommand, tdWinTableRec* pFromTable)
{
    switch (nCommand) {
    case 1200: OpenHeadlineStory(f, false); break;
    // The pane's hidden flag is passed as the wish to show it, which makes the command a toggle.
    case 1202: ShowPane(f, false, f->bKeywordsHidden); break;
    case 1203: ShowPane(f, true, f->bStoryHidden); break;
    case 1205: {
        char sz[32] = "";
        // The story's key is proposed as the file name; with no current story the proposal is
        // empty.
        if (f->pCurrent) snprintf(sz, sizeof sz, "%s.txt", f->pCurrent->szKey);
        SaveStoryAsTextFile(f->hWnd, f->hStory, sz);
        break;
    }
    case 1206: RunFind(f); break;
    case 1207: case 1300: StepHistory(f, false); break;
    case 1208: case 1301: StepHistory(f, true); break;
    case 1209: CopyStorySelectionToClipboard(f->hWnd, f->hStory); break;
    case 1211:
        f->combo.SetCurSel(-1);
        ApplyNewsKeyword(f);
        break;
    case 1212:
        // Works from a table's row only. The same command from anywhere else has no row and does
        // nothing.
        if (pFromTable && pFromTable->eventCell.row >= 0) {
            char sz[64] = "";
            if (pFromTable == f->pHeadlines) {
                NewsHeadlineRow r;
                if (WtReadEventRow(pFromTable, &r) >= 0) lstrcpynA(sz, r.szSymbol, 32);
            } else {
                NewsKeywordRow r;
                if (WtReadEventRow(pFromTable, &r) >= 0) lstrcpynA(sz, r.szKeyword, 32);
            }
            if (sz[0]) SetKeywordText(f, sz);
        }
        break;
    case 5089: {
        // "Symbol Lookup": the chosen symbol becomes the keyword.
        char sz[32] = "";
        if (g_Host.pfnRunSymbolInput && g_Host.pfnRunSymbolInput(f->hWnd, sz, sizeof sz) && sz[0]) SetKeywordText(f, sz);
        break;
    }
    case 1213: OpenNewsHelpFile("NEWS.HEL"); break;
    case 1214: OpenNewsHelpFile("Richeditshortcuts.HEL"); break;
    case 2013: ResetColorsAndFonts(f); break;
    case 4012: case 5550: SetupColors(f); break;
    case 5905: LoadColorSet(f, NEWS_COLORS_BASIC); ApplyColors(f); break;
    case 5906: LoadColorSet(f, NEWS_COLORS_EXTENDED); ApplyColors(f); break;
    case 5085: case 5896: OnLinkGroup(f); break;
    case 5303: {
        LOGFONTA lf;
        memset(&lf, 0, sizeof lf);
        if (f->pHeadlines) WtGet(f->pHeadlines, WT_TBL_LOGFONT, 0, &lf);
        // Printed in the headline table's face, with the story pane's face as the fallback when
        // the table reports none.
        PrintStoryControl(f->hWnd, f->hStory, lf.lfFaceName[0] ? lf.lfFaceName : f->szFace);
        break;
    }
    case 5629:
        if (g_Host.pszCommandSymbol && g_Host.pszCommandSymbol[0]) {
            SetKeywordText(f, g_Host.pszCommandSymbol);
            break;
        }
        // no symbol: the latest headlines again
        [[fallthrough]];
    case 5333:
        // The marker gets past the test for an unchanged choice in ApplyNewsKeyword. The combo's
        // selection then decides: a chosen keyword is requested again, and with none chosen the
        // latest headlines are.
        lstrcpyA(f->szKeyword, "\x01");
        ApplyNewsKeyword(f);
        break;
    case 5639: case 5640: case 5641: case 5642: case 5643: SendSymbolCommand(f, nCommand, pFromTable); break;
    case 6524:
        if (f->pHeadlines) WtCopyToClipboard(f->pHeadlines, 0, 1);
        break;
    case 6861:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(f->hWnd, WM_COMMAND, 6861, 0);
        break;
    case 9014: ToggleKeepSorted(f); break;
    case 9081: FilterNews(f); break;
    case 1217: SetDetached(f, !f->bDetached); break;
    case 5077: SaveNewsFilters(f, true); break;
    case 10853: case 10858: RemoveCurrentStory(f); break;
    default: break;
    }
}

// ---- table notifications ----

LRESULT OnTableCommand(CNewsFrame* f, int nId, int nCode)
{
    // Any id but that of the headline table is taken as the keyword table; the caller lets just
    // these two through.
    tdWinTableRec* t = nId == IDC_NEWS_HEADLINES ? f->pHeadlines : f->pKeywords;
    if (!t) return 0;
    const bool bHead = t == f->pHeadlines;
    switch (nCode) {
    case 13:
        if (bHead && t->eventCell.row >= 0 && WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) > 0) {
            OpenHeadlineStory(f, false);
            return -1;
        }
        return 0;
    case WTN_MENUCOMMAND: {
        const int n = WtTakeMenuCommand(t);
        // The table gets the command first. Only when WtDoCommand returns something other than 0
        // is it run as a command of this window.
        if (n > 0 && WtDoCommand(t, n) != 0) OnCommand(f, n, t);
        return 0;
    }
    case WTN_CORNERTOGGLE:
        // The freeze state is read from the table. While it is frozen, new headlines still come in
        // but the focus cell stays where it is.
        f->bFrozen = (t->stateFlags & 0x4) != 0;
        f->bFocusFollows = !f->bFrozen;
        return 0;
    // Starts dragging the symbol of the active row. A headline's symbol field is reduced to its
    // first term, while a keyword is taken as it stands. A row without a symbol starts nothing.
    case 100: {
        char sz[64] = "";
        tdWtCellPos pos;
        if (WtGetCellPos(t, WT_CELL_ACTIVE, &pos) < 0 || pos.row < 0) return 0;
        if (bHead) {
            NewsHeadlineRow r;
            if (WtReadDisplayRow(t, pos.pane, pos.row, &r) < 0) return 0;
            FirstNewsKeywordTerm(r.szSymbol, sz);
        } else {
            NewsKeywordRow r;
            if (WtReadDisplayRow(t, pos.pane, pos.row, &r) < 0) return 0;
            lstrcpynA(sz, r.szKeyword, 32);
        }
        if (!sz[0]) return 0;
        g_DragDropMgr.ClearItems();
        if (g_DragDropMgr.Dragging()) return -1;
        g_DragDropMgr.AddSymbol(sz);
        g_DragDropMgr.BeginDrag(t->hwnd);
        return 0;
    }
    case WTN_LBUTTONDBLCLK:
        if (bHead) {
            OpenHeadlineStory(f, true);
        } else if (t->eventCell.row >= 0) {
            NewsKeywordRow r;
            // Double-clicking a keyword makes it the window's keyword and so requests its
            // headlines.
            if (WtReadEventRow(t, &r) >= 0 && r.szKeyword[0]) SetKeywordText(f, r.szKeyword);
        }
        return 0;
    default: return 0;
    }
}

LRESULT OnNotify(CNewsFrame* f, NMHDR* pHdr)
{
    if (pHdr->idFrom == IDC_NEWS_HEADLINES && pHdr->code == WTN_KEYDOWN) {
        const tdWtNotifyRec* n = reinterpret_cast<const tdWtNotifyRec*>(pHdr);
        // Enter and the space bar open the headline of the active cell.
        if (n->value == 13 || n->value == 32) {
            OpenHeadlineStory(f, false);
            return -1;
        }
        return 0;
    }
    if (pHdr->idFrom == IDC_NEWS_STORY && pHdr->code == EN_LINK) return OnStoryLink(f->hStory, pHdr, g_NewsHost.pfnIsWebAddress);
    if (pHdr->idFrom == IDC_NEWS_STORY && pHdr->code == EN_MSGFILTER) {
        // Keys typed in the story control come as notifications because the control has the focus,
        // not this window.
        const MSGFILTER* m = reinterpret_cast<const MSGFILTER*>(pHdr);
        if (m->msg == WM_KEYUP && m->wParam == 'F' && GetKeyState(VK_CONTROL) < 0) RunFind(f);
        else if (m->msg == WM_KEYUP && m->wParam == VK_F3) FindNextInStory(f->hWnd, f->hStory, &f->find);
        else if (m->msg == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_SPACE)) {
            // Enter and space open the active headline from the story pane as well. The nonzero
            // result tells the rich edit control not to process the key itself.
            OpenHeadlineStory(f, false);
            return -1;
        }
        return 0;
    }
    return 0;
}

// ---- creation ----

void InitTable(tdWinTableRec* t)
{
    // First settings, applied before the menus and panes are built. ResetColorsAndFonts later sets
    // the font and the row colours again from the chosen colour set.
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = 14;
    lf.lfWeight = FW_NORMAL;
    lstrcpyA(lf.lfFaceName, "Arial");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_HIGHLIGHT, 0);
    WtSetColorPair(t, WT_COLOR_ALTROWS, 2, 0xFDF2EC, 0xFFFFFF);
    WtClearRows(t, 0);
}

// The positions are provisional for the strips, the band and the close buttons, which Layout
// moves. Back and Forward are not moved there and keep the places given here.
void AddCaptionItems(CNewsFrame* f)
{
    HWND h = f->hWnd;
    f->bar.Attach(h, g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr), false);
    f->bar.AddItem(&f->stripHeadlines, 0xFFFFFF, 0x191919, h, 0, "Headlines", CBK_TAB, 5, 50, 200, 20);
    f->bar.AddItem(&f->stripStory, 0xFFFFFF, 0x191919, h, 0, "Story", CBK_TAB, 210, 50, 200, 20);
    f->bar.AddItem(&f->stripKeywords, 0xFFFFFF, 0x191919, h, 0, "Keywords", CBK_TAB, 210, 200, 200, 20);
    f->bar.AddItem(&f->band, 0xFFFFFF, 0x484848, h, 0, "", 8, 5, 5, 400, 40);
    f->bar.AddItem(&f->back, 0xFFFFFF, 0x1E9600, h, IDC_NEWS_BACK, "", CBK_PILL_LEFT, 200, 14, 22, 22);
    f->bar.AddItem(&f->forward, 0xFFFFFF, 0x1E9600, h, IDC_NEWS_FORWARD, "", CBK_PILL_RIGHT, 240, 14, 22, 22);
    f->bar.AddItem(&f->closeKeywords, 0xFFFFFF, 200, h, IDC_NEWS_CLOSE_KEYWORDS, "", CBK_CLOSE, 0, 0, 16, 16);
    f->bar.AddItem(&f->closeStory, 0xFFFFFF, 200, h, IDC_NEWS_CLOSE_STORY, "", CBK_CLOSE, 0, 0, 16, 16);
    f->back.Enable(0);
    f->forward.Enable(0);
    f->closeStory.Enable(0);
}

// Builds the window in a fixed order: tables, caption items, combo, story control, defaults, saved
// state, layout and last the first request. Each step uses what the earlier ones have set up.
void OnInitDialog(CNewsFrame* f)
{
    HWND h = f->hWnd;
    f->pHeadlines = WtFromWindow(GetDlgItem(h, IDC_NEWS_HEADLINES));
    f->pKeywords = WtFromWindow(GetDlgItem(h, IDC_NEWS_KEYWORDS));
    if (!f->pHeadlines || !f->pKeywords) return;
    InitTable(f->pHeadlines);
    InitTable(f->pKeywords);
    BuildTableMenu(f->pHeadlines, true);
    BuildTableMenu(f->pKeywords, false);
    // With the two panes added here the keyword table has the three that AddKeywordRow deals to.
    WtAddPane(f->pKeywords, 0);
    WtAddPane(f->pKeywords, 0);
    // The headline list: focus moves are ignored while it is frozen and the rows in view stay
    // when headlines arrive above them; it starts unfrozen.
    f->pHeadlines->freezeCorner = 1;
    f->pHeadlines->keepView = 1;
    WtSetFreeze(f->pHeadlines, 1);
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords}) WtSetStyle(t, static_cast<int>(t->style & ~0xD42u));
    WtSet(f->pHeadlines, WT_TBL_CLEAROPTIONS, 0, WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL, 0);
    WtSet(f->pKeywords, WT_TBL_CLEAROPTIONS, 0, 0x304, 0);
    // The preferences sheet: the Table page keeps the headline list's status line, focus box
    // and single selection fixed (and on the keyword list also its quick filters, summary line,
    // highlight row and clipboard form); both offer colour setup but no Sort or Summary page,
    // since the lists keep their own order and show no totals.
    f->pHeadlines->tablePageDisabled = 0x14080;
    f->pKeywords->tablePageDisabled = 0x3C1C0;
    for (tdWinTableRec* t : {f->pHeadlines, f->pKeywords}) {
        WtSet(t, WT_PREF_CLEAR, 0, 0x80 | 0x100, 0);
        WtSet(t, WT_PREF_SET, 0, 0x1, 0);
    }
    SetWindowTextA(f->pHeadlines->hwnd, "News Headlines");
    WtSetStatusText(f->pHeadlines, f->szStatus);
    SetWindowTextA(f->pKeywords->hwnd, "News Keywords");
    AddCaptionItems(f);

    f->combo.Attach(h, IDC_NEWS_COMBO);
    f->combo.SetKeepHistory(true);
    f->combo.SetMaxHistory(6);
    f->combo.SetOwnButton(true);
    f->combo.SetButtonColor(0x646464);
    // 31 characters and the terminator fill szKeyword exactly.
    f->combo.LimitText(31);
    f->combo.SetUpperCase(true);
    f->combo.AddFixedString(kResumeAll, true);
    f->combo.MoveSelToTop();

    f->hStory = GetDlgItem(h, IDC_NEWS_STORY);
    if (!f->hStory) return;
    SetUpStoryControl(f->hStory);

    InitNewsFilter(&f->filter);
    ResetFirmViewFlag(h);
    char szStart[32] = "";
    {
        ViewRecords v(h);
        if (tdViewSettingsRec* s = v.settings()) {
            if (!s->szName[0]) lstrcpyA(s->szName, "NEWS");
            // Copied now because the first request writes the keyword back into the same record
            // field.
            lstrcpynA(szStart, s->szCaption, sizeof szStart);
        }
    }
    // The names file has to exist before ResetColorsAndFonts, since ApplyColors reads the entry
    // names from it.
    WriteColorNames();
    ResetColorsAndFonts(f);
    // After the defaults, so that saved settings win, and before Layout, which works from the bar
    // positions and flags restored here.
    LoadNewsFilters(f);
    g_DragDropMgr.AddDropTarget(h, 1);
    Layout(f);
    if (szStart[0]) {
        SetKeywordText(f, szStart);
    } else {
        // With no stored keyword the marker makes sure a request goes out even when an earlier
        // News window has already used up s_bFirstRequest.
        lstrcpyA(f->szKeyword, "\x01");
        ApplyNewsKeyword(f);
    }
}

// Releases what the frame owns and ends with the frame itself. The caller must not use f
// afterwards.
void OnDestroy(CNewsFrame* f)
{
    HWND h = f->hWnd;
    if (f->hStoryFont) DeleteObject(f->hStoryFont);
    f->hStoryFont = nullptr;
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(h));
    g_DragDropMgr.RemoveDropTarget(h);
    FreeHistory(f);
    FreeNewsFilter(&f->filter);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(h, vwGetView(h));
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(h);
    // Once the property is gone, later messages find no frame and go straight to DefViewProc.
    RemovePropA(h, kFrameProp);
    delete f;
}

} // namespace

// Called by a story window while it is being destroyed, when its rectangle can still be read. In
// detached mode, closing the window also removes its story from the history. A window that no node
// holds any longer is ignored.
void NewsStoryWindowClosed(HWND hOwner, HWND hStoryWnd)
{
    CNewsFrame* f = hOwner ? FrameOf(hOwner) : nullptr;
    if (!f) return;
    tdStoryHistNode* n = f->pFirst;
    while (n && n->hStoryWnd != hStoryWnd) n = n->pNext;
    if (!n) return;
    // Cleared first, so that RemoveCurrentStory does not try to destroy a window that is already
    // closing.
    n->hStoryWnd = nullptr;
    if (f->bDetached) {
        RECT rc;
        GetWindowRect(hStoryWnd, &rc);
        // MoveWindow places a child window by its parent's client coordinates, so the screen
        // rectangle is converted before it is kept. Free windows use screen coordinates and need
        // no conversion.
        if (!g_Host.bFreeWindows && GetParent(hStoryWnd))
            MapWindowPoints(nullptr, GetParent(hStoryWnd), reinterpret_cast<POINT*>(&rc), 2);
        f->rcStoryWindow = rc;
        // The user can close any story window, not just that of the current story. Making its node
        // current lets RemoveCurrentStory take out the right one.
        f->pCurrent = n;
        RemoveCurrentStory(f);
    }
    UpdateStoryNavigation(f);
}

// ---- colour sets ----

void NewsColorSet(int nWhich, COLORREF* pText, COLORREF* pBack)
{
    static const COLORREF kInitText[8] = {0x000000, 0x303030, 0x373737, 0xFFFFFF, 0x000000, 0xE1E1E1, 0x000000, 0x000000};
    static const COLORREF kInitBack[8] = {0xFFFFFF, 0x000000, 0x000000, 0x54838F, 0xE1E1E1, 0x191919, 0xA0A0A0, 0x1E9600};
    static const COLORREF kBasicText[8] = {0xFFFFFF, 0x303030, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xE1E1E1, 0x000000, 0x000000};
    static const COLORREF kBasicBack[8] = {0x82003C, 0x000000, 0x000000, 0x54838F, 0xE1E1E1, 0x191919, 0xA0A0A0, 0x1E9600};
    // The extended set is the basic one with a different default background. A value that names
    // neither the initial nor the extended set gives the basic colours.
    const bool bInit = nWhich == NEWS_COLORS_INITIAL;
    memcpy(pText, bInit ? kInitText : kBasicText, sizeof kInitText);
    memcpy(pBack, bInit ? kInitBack : kBasicBack, sizeof kInitBack);
    if (nWhich == NEWS_COLORS_EXTENDED) pBack[0] = 0x554000;
}

// Gives the colour of the alternate rows: 60 darker per channel for a light background, 60 lighter
// for a dark one, kept within 0 to 255. White has the sum 765 and becomes 195 in each channel;
// 0x82003C has the sum 190, and its red, green and blue go from 60, 0, 130 to 120, 60, 190.
COLORREF NewsShadeColor(COLORREF c)
{
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int d = r + g + b > 381 ? -60 : 60;
    auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return RGB(clamp(r + d), clamp(g + d), clamp(b + d));
}

void ResetNewsFirstRequest() { s_bFirstRequest = true; }

// Copies the window's state into the caller's record without changing anything. Returns false,
// leaving the record alone, when the handle is not that of a News window.
bool GetNewsWindowState(HWND hWnd, NewsWindowState* p)
{
    CNewsFrame* f = hWnd ? FrameOf(hWnd) : nullptr;
    if (!f || !p) return false;
    memset(p, 0, sizeof *p);
    lstrcpynA(p->szKeyword, f->szKeyword, sizeof p->szKeyword);
    p->bKeywordsHidden = f->bKeywordsHidden;
    p->bStoryHidden = f->bStoryHidden;
    p->bDetached = f->bDetached;
    p->bFocusFollows = f->bFocusFollows;
    p->nHistory = HistoryCount(f, &p->nCurrent);
    if (f->pCurrent) lstrcpynA(p->szCurrentKey, f->pCurrent->szKey, sizeof p->szCurrentKey);
    lstrcpynA(p->szPendingKey, f->szPendingKey, sizeof p->szPendingKey);
    f->stripStory.GetText(p->szStoryCaption, sizeof p->szStoryCaption);
    p->bBackEnabled = f->back.IsEnabled() != 0;
    p->bForwardEnabled = f->forward.IsEnabled() != 0;
    p->bCloseEnabled = f->closeStory.IsEnabled() != 0;
    lstrcpynA(p->szStatus, f->szStatus, sizeof p->szStatus);
    p->bFilterActive = f->filter.bActive != 0;
    lstrcpynA(p->szFilterList, NewsFilterText(&f->filter), sizeof p->szFilterList);
    p->dwSourceMask = f->filter.dwSourceMask;
    p->hStoryWindow = f->pCurrent ? f->pCurrent->hStoryWnd : nullptr;
    return true;
}

// WM_CREATE makes the frame and WM_INITDIALOG fills it, since the child controls are looked up
// there. Messages that come before the one or after WM_DESTROY have no frame and get the default
// handling.
LRESULT CALLBACK NewsFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    CNewsFrame* f = FrameOf(hWnd);
    if (uMsg == WM_CREATE && !f) {
        f = new CNewsFrame();
        f->hWnd = hWnd;
        SetPropA(hWnd, kFrameProp, f);
        memset(&g_NewsNotice, 0, sizeof g_NewsNotice);
        // Old stories are cleared out each time a News window is created, before it can read any
        // from the store.
        PurgeOldNewsStories();
        if (g_Host.pfnInitViewRecords) g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), VT_NEWS, nullptr);
        SetWindowLongA(hWnd, GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) | WS_CLIPCHILDREN);
        HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
        if (HICON hi = LoadIconA(hInst, "IDI_NEWSB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hi));
        if (HICON hi = LoadIconA(hInst, "IDI_NEWSS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hi));
    }
    if (!f) return DefViewProc(hWnd, uMsg, wParam, lParam);
    // The caption bar sees messages first and keeps those it handles, once the tables exist. The
    // items it draws are not child windows that could receive the mouse themselves.
    if (uMsg != WM_CREATE && f->pHeadlines && f->bar.PreTranslate(hWnd, uMsg, wParam, lParam)) return 0;
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(f);
        return TRUE;
    case WM_DESTROY:
        OnDestroy(f);
        return DefViewProc(hWnd, uMsg, wParam, lParam);
    case WM_SIZE:
        // Sizes that arrive before the tables exist are skipped; OnInitDialog lays the window out
        // itself.
        if (f->pHeadlines) Layout(f);
        break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
        OnNewsViewActivate(hWnd, uMsg, wParam, lParam, VT_NEWS, f->pHeadlines, IsTabHosted(hWnd));
        break;
    case WM_SETFOCUS:
        // The one focus change after a search is let through, so that the text found stays
        // selected. On other occasions the selection is collapsed.
        if (f->bIgnoreFocus) {
            f->bIgnoreFocus = false;
            break;
        }
        CollapseStorySelection(f->hStory);
        return 0;
    case WM_ERASEBKGND:
        FillNewsBackground(hWnd, reinterpret_cast<HDC>(wParam), f->crBack);
        return 1;
    case WM_NOTIFY:
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        return OnNotify(f, reinterpret_cast<NMHDR*>(lParam));
    case WM_CONTEXTMENU: {
        // Cast to short first, because screen coordinates can be negative: a low word of 0xFFF6 is
        // x = -10, not 65526.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const bool bOverStory = reinterpret_cast<HWND>(wParam) == f->hStory;
        BringWindowToTop(hWnd);
        HMENU hm = BuildContextMenu(f, bOverStory);
        TrackPopupMenu(hm, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
        DestroyMenu(hm);
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        // In a tab a double-click on the title area is swallowed, so that the default action does
        // not resize the view.
        if (IsTabHosted(hWnd)) return 1;
        break;
    case WM_COMMAND: {
        const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        // A nonzero lParam means that a control sent the message. A menu command with the same
        // number therefore does not pass for a table's notification.
        if (lParam && (nId == IDC_NEWS_HEADLINES || nId == IDC_NEWS_KEYWORDS))
            return OnTableCommand(f, nId, nCode);
        if (nId == IDC_NEWS_COMBO) {
            if (nCode == CBN_SELENDOK || nCode == 9) ApplyNewsKeyword(f);
            return 0;
        }
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        OnCommand(f, nId, nullptr);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // The keyword can be dragged from the window itself. An empty keyword and the "\x01"
        // marker are no symbols and are left out.
        if (f->szKeyword[0] && f->szKeyword[0] != 1) {
            g_DragDropMgr.ClearItems();
            if (!g_DragDropMgr.Dragging()) {
                g_DragDropMgr.AddSymbol(f->szKeyword);
                g_DragDropMgr.BeginDrag(hWnd);
            }
        }
        break;
    case UM_NEWS_ADDLINE:
        if (wParam == MSG_NEWS_STORY) SaveNewsStory(f, reinterpret_cast<const char*>(lParam));
        else if (wParam == MSG_NEWS_HEADLINE || wParam == MSG_NEWS_UPDATE)
            OnNewsHeadline(f, reinterpret_cast<const char*>(lParam), static_cast<int>(wParam));
        return 0;
    case 5010: ApplyNewsKeyword(f); return 0;
    case 5096: SaveNewsFilters(f, false); return 0;
    case 5044: SetupColors(f); return 0;
    case 5053:
        if (f->pHeadlines && lParam) {
            const LOGFONTA* lf = reinterpret_cast<const LOGFONTA*>(lParam);
            // The font is taken only when it has a height, a face and a weight of 400 or 700. It
            // goes to both tables and, through ApplyFonts, to the story pane and the detached
            // windows.
            if (lf->lfHeight && lf->lfFaceName[0] && (lf->lfWeight == 400 || lf->lfWeight == 700)) {
                WtSet(f->pHeadlines, WT_TBL_LOGFONT, 0, lParam, 0);
                WtSet(f->pKeywords, WT_TBL_LOGFONT, 0, lParam, 0);
                f->nFontHeight = lf->lfHeight < 0 ? -lf->lfHeight : lf->lfHeight;
                lstrcpynA(f->szFace, lf->lfFaceName, sizeof f->szFace);
                ApplyFonts(f);
            }
        }
        return 0;
    case 5856:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    // A drop: the first symbol dragged becomes this window's keyword.
    case 14100:
        if (const char* psz = g_DragDropMgr.FirstSymbol())
            if (psz[0]) SetKeywordText(f, psz);
        return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenNewsFrame(HWND hParent)
{
    // Kept for the story windows, which get the same parent. Null is a valid parent, so the flag
    // below records that one is known.
    s_hStoryParent = hParent;
    s_bStoryParentKnown = true;
    // The story pane is a rich edit control: its library is loaded with the first window.
    LoadLibraryA("RICHED32.DLL");
    WNDCLASSA wc;
    // The control's class must be registered before the view that contains it is created. The
    // second library is loaded only when the class is not there yet.
    if (!GetClassInfoA(nullptr, "RichEdit20A", &wc)) LoadLibraryA("RICHED20.DLL");
    return OpenDocumentView(hParent, NEWS_VIEW, reinterpret_cast<WNDPROC>(NewsFrameProc));
}
