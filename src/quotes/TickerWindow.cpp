// The Ticker window.
#include "quotes/TickerWindow.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/TickerLines.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Runs one ticker window from creation to destruction. TickerProc hangs a TickerState on the
// window as a property, and the other functions find it again through TickerStateOf. Initialise
// picks the style and creates either a tape or a crawl, ApplySettings pushes colours and font into
// it, and LoadTickerSymbols registers a feed watcher for each symbol it can subscribe. The watcher
// callbacks then read the current feed event and turn it into tape lines, a board row or a crawl
// item. The state must be set before UM_TICKER_INIT is sent, and the tape or crawl must exist
// before settings are applied or symbols loaded.
const char kTickerProp[] = "KdTicker";
const int kStyleWordAt = 112;
// Column widths in characters, in the order DrawTapeLine sends its cells: symbol, kind, price,
// size. A traditional line is 5 + 4 + 6 + 6 = 21 characters wide.
const int kTraditionalWidths[4] = {5, 4, 6, 6};
// One width for each entry of the cells array in DrawBoardRow, in the same order: the 8 is BSxAS
// and the three 4, 6 pairs are trade size and price. A board row adds up to 87 characters. A new
// column has to go into both arrays and into the count passed to TAPE_CREATE.
const int kBoardWidths[15] = {6, 6, 6, 6, 6, 8, 4, 6, 4, 6, 4, 6, 7, 6, 6};
const int kHorizontal = 2, kBoard = 1;

// The view's records as the frame registers them (the view data's settings and parameter block).
tdViewDataRec* DataOf(HWND h) {
    // Null comes back when the window has no view, the view has no data, or the view belongs to
    // another window, so callers test the result before touching the records.
    HVIEW v = vwGetView(h);
    HANDLE hData = v ? vwGetViewDataHandle(v) : nullptr;
    if (!hData || vwGetViewWindow(v) != h) return nullptr;
    auto* p = static_cast<tdViewDataRec*>(LocalLock(hData));
    LocalUnlock(hData);
    return p;
}
void Unlock(HWND) {}

std::string NameOf(HWND h) {
    std::string name;
    if (tdViewDataRec* d = DataOf(h)) {
        // The length is bounded by the field size, so a name that fills the whole field without a
        // terminator is still read correctly.
        if (d->pSettings) name.assign(d->pSettings->szName, strnlen(d->pSettings->szName, sizeof d->pSettings->szName));
        Unlock(h);
    }
    return name;
}

// Chooses the default handler by how the window is hosted. Free-floating windows and plain
// children, such as a pane inside another view, go to DefViewProc. The rest go to the MDI version,
// which does the frame's child-window handling.
LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool bChild = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && !(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
    if (g_Host.bFreeWindows || bChild) return DefViewProc(hWnd, uMsg, wParam, lParam);
    return DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

void MakeFont(TickerState* t) {
    if (t->hFont) ReleaseGdiObject(t->hFont);
    LOGFONTA lf{};
    // A stored height of 0 means none was chosen and becomes -10; a negative LOGFONT height asks
    // for character height rather than cell height. An empty face name falls back in the same way
    // below.
    lf.lfHeight = t->params.nFontHeight ? t->params.nFontHeight : -10;
    lf.lfWeight = t->params.nBold == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = t->params.nItalic == 1;
    lstrcpynA(lf.lfFaceName, t->params.szFace[0] ? t->params.szFace : "MS Sans Serif", sizeof t->params.szFace);
    // The description is kept beside the handle because the activation messages pass it to the
    // toolbar, which takes a LOGFONT.
    t->font = lf;
    t->hFont = GetCachedFont(&lf);
}

// Does nothing without a tape, so code shared by the styles can send commands freely: a Horizontal
// ticker has a crawl and a null pTape. TAPE_CREATE bypasses this helper because its answer, the
// new context, is needed.
void Tape(TickerState* t, int nCommand, int nCount, INT_PTR nArg) {
    if (t->pTape) TapeCommand(t->pTape, nCommand, nCount, nArg);
}

void DrawTapeLine(TickerState* t, const TickerLine& line) {
    // Sends the four cells left to right, each colour ahead of its text, then commits the line.
    // The texts are reached by byte offset into the line so that one loop can serve four
    // differently named fields.
    for (int k = 0; k < 4; ++k) {
        static const size_t kAt[4] = {offsetof(TickerLine, tape.szSymbol), offsetof(TickerLine, tape.szKind),
                                      offsetof(TickerLine, tape.szPrice), offsetof(TickerLine, tape.szSize)};
        Tape(t, TAPE_TEXTCOLOR, 0, line.tape.acrText[k]);
        // The background goes out once, with the first cell, because cell 0's background stands
        // for the whole line.
        if (k == 0) Tape(t, TAPE_CELLBACK, 0, line.tape.crBack);
        Tape(t, TAPE_CELLTEXT, k, reinterpret_cast<INT_PTR>(line.ab + kAt[k]));
    }
    Tape(t, TAPE_COMMIT, 0, 0);
}

void DrawBoardRow(TickerState* t, const TickerLine& l, int nRow) {
    const auto& b = l.board;
    // The array position is the tape column. Each of the three trades takes two columns, size then
    // price, both in that trade's colour.
    struct Cell { const char* psz; COLORREF cr; } cells[15] = {
        {b.szSymbol, b.crSymbol}, {b.szLast, b.crLast}, {b.szNet, b.crNet}, {b.szBid, b.crBid}, {b.szAsk, b.crAsk},
        {b.szBSxAS, b.crCommon}, {b.aszTradeSize[0], b.trades[0].cr}, {b.trades[0].szPrice, b.trades[0].cr},
        {b.aszTradeSize[1], b.trades[1].cr}, {b.trades[1].szPrice, b.trades[1].cr},
        {b.aszTradeSize[2], b.trades[2].cr}, {b.trades[2].szPrice, b.trades[2].cr},
        {b.szVolume, b.crCommon}, {b.szHigh, b.crCommon}, {b.szLow, b.crCommon},
    };
    for (int k = 0; k < 15; ++k) {
        Tape(t, TAPE_TEXTCOLOR, 0, cells[k].cr);
        Tape(t, TAPE_CELLTEXT, k, reinterpret_cast<INT_PTR>(cells[k].psz));
    }
    // The row number travels in the count argument. In board mode the commit replaces that row, so
    // an update redraws a symbol in place instead of adding a line.
    Tape(t, TAPE_COMMIT, nRow, 0);
}

void DrawBoardHeader(TickerState* t) {
    // Starting from a zeroed line matters: only 12 of the 15 columns get a heading, and the three
    // trade size cells stay empty. The trade headings go into the price cells.
    TickerLine h{};
    auto& b = h.board;
    static const char* const kTexts[12] = {"Symbol", "Last", "Net", "Bid", "Ask", "BSxAS", "TrdNSz1", "TrdNSz2", "TrdNSz3",
                                           "Volume", "High", "Low"};
    char* apsz[12] = {b.szSymbol, b.szLast, b.szNet, b.szBid, b.szAsk, b.szBSxAS, b.trades[0].szPrice, b.trades[1].szPrice,
                      b.trades[2].szPrice, b.szVolume, b.szHigh, b.szLow};
    for (int i = 0; i < 12; ++i) lstrcpynA(apsz[i], kTexts[i], 32);
    COLORREF cr = t->params.aText[0];
    b.crSymbol = b.crLast = b.crNet = b.crBid = b.crAsk = b.crCommon = cr;
    for (auto& tr : b.trades) tr.cr = cr;
    // Row 0 of the line table belongs to the header, which is why LoadTickerSymbols numbers its
    // symbols from 1.
    t->aLines[0] = h;
    DrawBoardRow(t, h, 0);
}

// Pushes the current parameters into whichever display the window has. It runs after creation and
// again after each change of colours or font, so it has to stay repeatable.
void ApplySettings(HWND hWnd, TickerState* t) {
    Tape(t, TAPE_BACKCOLOR, 0, t->params.aBack[0]);
    // The font is made before TAPE_FONT and ApplyCrawlFont, since both are given the new handle.
    MakeFont(t);
    Tape(t, TAPE_FONT, 0, reinterpret_cast<INT_PTR>(t->hFont));
    // A crawl takes its own path and returns here, before the InvalidateRect at the end. A caller
    // that needs a crawl repainted has to invalidate the window itself, as RunTickerColorDialog
    // does.
    if (t->pCrawl) {
        t->pCrawl->nLabels = t->settings.nLabels;
        ApplyCrawlFont(t->pCrawl, t->hFont, t->params);
        FitCrawlWindow(t->pCrawl, hWnd);
        return;
    }
    if (t->settings.nStyle == kBoard) {
        Tape(t, TAPE_SPACING, 0, 1250);
        Tape(t, TAPE_RESIZE, 0, 0);
        // The header is drawn again after the resize because its colour comes from the parameters
        // that may just have changed.
        DrawBoardHeader(t);
    } else {
        Tape(t, TAPE_RESIZE, 0, 0);
    }
    InvalidateRect(hWnd, nullptr, TRUE);
}

// Builds the display for a fresh state. The order matters: name, saved record, tape or crawl,
// settings, and the symbols last, because loading them needs the name for the file and may draw
// board rows at once.
void Initialise(HWND hWnd, TickerState* t) {
    std::string name = NameOf(hWnd);
    lstrcpynA(t->szName, name.c_str(), sizeof t->szName);
    int nStyle = 0;
    if (tdViewDataRec* d = DataOf(hWnd)) {
        // The style is read by byte offset from the settings record and copied with memcpy, so it
        // does not depend on the alignment of that address.
        if (d->pSettings) memcpy(&nStyle, reinterpret_cast<BYTE*>(d->pSettings) + kStyleWordAt, sizeof nStyle);
        Unlock(hWnd);
    }
    // A negative result means no usable record. The defaults then fill both blocks, and the style
    // asked for by the opener is put back over the built-in one.
    if (LoadTickerRecord(t->szName, nStyle, &t->params, &t->settings) < 0) {
        TickerSystemDefaults(&t->params);
        TickerBuiltInSettings(&t->settings);
        t->settings.nStyle = static_cast<int16_t>(nStyle);
    }
    // Cleared whatever the saved record held, because LoadTickerSymbols returns early while this
    // flag is set and the window would start without symbols.
    t->settings.bOpenPositions = 0;
    if (t->settings.nStyle == kBoard) {
        t->pTape = reinterpret_cast<TapeContext*>(TapeCommand(hWnd, TAPE_CREATE, 15, reinterpret_cast<INT_PTR>(kBoardWidths)));
        Tape(t, TAPE_BOARD, 0, 1);
    } else if (t->settings.nStyle == kHorizontal) {
        // A horizontal ticker starts with at least one label; a stored 0 becomes 1 before
        // ApplySettings copies the count into the crawl.
        if (t->settings.nLabels == 0) t->settings.nLabels = 1;
        t->pCrawl = CreateCrawlState(GetSystemMetrics(SM_CXVIRTUALSCREEN));
    } else {
        t->pTape = reinterpret_cast<TapeContext*>(TapeCommand(hWnd, TAPE_CREATE, 4, reinterpret_cast<INT_PTR>(kTraditionalWidths)));
    }
    ApplySettings(hWnd, t);
    // The frame is hidden after ApplySettings has given the crawl its font and fitted the window.
    if (t->pCrawl && t->settings.bFrameHidden) SetCrawlFrame(t->pCrawl, hWnd, true);
    std::string caption = "Ticker-" + name;
    SetWindowTextA(hWnd, caption.c_str());
    LoadTickerSymbols(hWnd);
}

void Save(HWND hWnd, TickerState* t) {
    // A ticker without a name has no record to write to, so its settings are dropped when it
    // closes.
    if (t->szName[0]) SaveTickerRecord(t->szName, &t->params, t->settings);
    (void)hWnd;
}

void ContextMenu(HWND hWnd, LPARAM lParam) {
    HMENU h = CreatePopupMenu();
    if (!h) return;
    AppendMenuA(h, MF_STRING, CMD_TICKER_COLORS, "Setup Colors");
    AppendMenuA(h, MF_STRING, CMD_TICKER_RESTORE, "Restore System Defaults");
    AppendMenuA(h, MF_STRING, CMD_TICKER_EDITDATA, "Edit Data");
    AppendMenuA(h, MF_STRING, CMD_TICKER_PREFS, "Preferences");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(h, MF_STRING, CMD_TICKER_SAVEDEFAULT, "Save as Default");
    TickerState* t = TickerStateOf(hWnd);
    // The speed and frame entries are added just for a window with a crawl, because they act on
    // the crawl state.
    if (t && t->pCrawl) {
        AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(h, MF_STRING, CMD_CRAWL_FASTER, "Faster");
        AppendMenuA(h, MF_STRING, CMD_CRAWL_SLOWER, "Slower");
        AppendMenuA(h, MF_STRING, CMD_CRAWL_RESET, "Reset");
        AppendMenuA(h, MF_STRING, CMD_CRAWL_FRAME, CrawlHasFrame(hWnd) ? "Hide Frame" : "Show Frame");
    }
    BringWindowToTop(hWnd);
    SetFocus(hWnd);
    // The coordinates are signed: on a monitor left of the primary one, or with the mouse
    // captured, they can be negative. The low word 0xFFF0 must become -16, not 65520, before the
    // conversion to screen coordinates.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hWnd, &pt);
    // The choice comes back as a WM_COMMAND message to this window. There the frame's handler sees
    // it first, and OnCommand gets what the frame leaves.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

// "Setup Colors": the colours-and-fonts dialogs over a copy of the window's block; OK takes the
// edited colours and font, applies them and repaints the window.
void RunTickerColorDialog(HWND hWnd, TickerState* t) {
    tdViewParamsRec work = t->params;
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    lstrcpynA(req.szItemFile, "wfcolors.tab", sizeof req.szItemFile);
    lstrcpynA(req.szCaption, "Ticker: Setup Colors", sizeof req.szCaption);
    if (RunColorSetup(hWnd, &req) != 1) return;
    t->params = work;
    t->settings.bUntouched = 0;
    ApplySettings(hWnd, t);
    // ApplySettings returns early for a crawl without invalidating, so this call is what repaints
    // a Horizontal ticker.
    InvalidateRect(hWnd, nullptr, TRUE);
}

void OnCommand(HWND hWnd, TickerState* t, int nId) {
    switch (nId) {
    case CMD_TICKER_COLORS: RunTickerColorDialog(hWnd, t); break;
    // Goes through the window message so that the menu and any other sender of UM_TICKER_RESTORE
    // share one path.
    case CMD_TICKER_RESTORE: SendMessageA(hWnd, UM_TICKER_RESTORE, 0, 0); break;
    // Writes to the record named wfdefalt, not to the window's own record; that one is written
    // when the window is destroyed.
    case CMD_TICKER_SAVEDEFAULT: SaveTickerRecord("wfdefalt", &t->params, t->settings); break;
    case CMD_CRAWL_FASTER:
    case CMD_CRAWL_SLOWER:
    case CMD_CRAWL_RESET:
        SetCrawlSpeed(t->pCrawl, nId);
        if (t->pCrawl && nId == CMD_CRAWL_RESET) DrawCrawl(t->pCrawl, hWnd, true);
        break;
    case CMD_CRAWL_FRAME:
        if (t->pCrawl) {
            // Having a frame now means the command hides it, so the current state is also the new
            // hidden flag. The flag is kept in the settings so that Initialise can hide the frame
            // again next time.
            const bool bHide = CrawlHasFrame(hWnd);
            SetCrawlFrame(t->pCrawl, hWnd, bHide);
            t->settings.bFrameHidden = bHide ? 1 : 0;
        }
        break;
    case CMD_TICKER_EDITDATA: {
        // The settings record's per-kind word keeps whether the list is the open positions.
        bool bPositions = false;
        if (tdViewDataRec* d = DataOf(hWnd)) {
            if (d->pSettings) bPositions = d->pSettings->nFileWindow != 0;
            Unlock(hWnd);
        }
        // Sent by the New Ticker dialog while it is still up: Ticker Setup goes over it.
        HWND hOwner = GetModalWindow() ? GetModalWindow() : hWnd;
        // Anything but 1 leaves the list kind and the symbols as they were. After 1, the chosen
        // kind is stored in the view's record and the symbol file is read again.
        if (OpenTickerData(hOwner, t->szName, &bPositions) == 1) {
            t->settings.bUntouched = 0;
            if (tdViewDataRec* d = DataOf(hWnd)) {
                if (d->pSettings) d->pSettings->nFileWindow = bPositions ? 1 : 0;
                Unlock(hWnd);
            }
            LoadTickerSymbols(hWnd);
        }
        break;
    }
    case CMD_TICKER_PREFS:
        if (OpenTickerOptions(GetModalWindow() ? GetModalWindow() : hWnd, &t->settings) == 1) t->settings.bUntouched = 0;
        // Read again in any case: Show MM/ECN changes the watchers' kind.
        LoadTickerSymbols(hWnd);
        break;
    default: break;
    }
}

} // namespace

TickerState* TickerStateOf(HWND hWnd) {
    // The IsWindow test lets a handle kept by a feed watcher outlive its window: the lookup
    // answers null and the callback drops the event.
    return hWnd && IsWindow(hWnd) ? static_cast<TickerState*>(GetPropA(hWnd, kTickerProp)) : nullptr;
}

void LoadTickerSymbols(HWND hWnd) {
    TickerState* t = TickerStateOf(hWnd);
    if (!t || t->settings.bOpenPositions) return;
    // The old watchers go first. This function also runs after edits and reconnects, and without
    // the removal a symbol would be watched twice and its trades shown twice.
    RemoveLevel2Watchers(reinterpret_cast<intptr_t>(hWnd));
    const bool bBoard = t->settings.nStyle == kBoard;
    // A board drops its old rows, since the new list may be shorter. A traditional tape keeps the
    // lines already on screen and just restarts its history table.
    if (bBoard) Tape(t, TAPE_CLEAR, 0, 0);
    memset(t->aLines, 0, sizeof t->aLines);
    t->nHistory = 0;
    std::string file = std::string(t->szName) + ".tic";
    int nRow = 1;
    for (const std::string& sym : ReadTickerSymbolFile(file.c_str())) {
        char sz[32];
        lstrcpynA(sz, sym.c_str(), sizeof sz);
        int nIndex = SubscribeSymbol(sz);
        // The row number advances even when the symbol is then rejected, so rows follow positions
        // in the file. With a list of A, an unknown name and C, A gets row 1, row 2 stays blank
        // and C gets row 3.
        int nThis = nRow++;
        if (nIndex <= 0 || !IsSymbolIndex(nIndex)) continue;
        if (bBoard) {
            // The last two arguments come back to the callback as the symbol index and the row,
            // which is how an event finds its board line without a search.
            AddLevel2Watcher(nIndex, TickerBoardCallback, reinterpret_cast<intptr_t>(hWnd), 1, nIndex, nThis);
            // The line table has 256 entries with the header at 0, so 255 is the last row that can
            // be filled. TickerBoardCallback applies the same limit.
            if (nThis <= 255) {
                FillTickerBoardRow(&t->aLines[nThis], t->params, TickerQuoteOf(QBuf[nIndex]));
                DrawBoardRow(t, t->aLines[nThis], nThis);
            }
        } else {
            AddLevel2Watcher(nIndex, TickerQuoteCallback, reinterpret_cast<intptr_t>(hWnd), t->settings.bShowMMs ? 2 : 1,
                             nIndex, nThis);
        }
    }
    // The header is redrawn last because the clear and the memset above wiped row 0 as well.
    if (bBoard) DrawBoardHeader(t);
}

namespace {

// Copies the feed's global event into a value. It describes whatever event is current, so it is
// useful only while the feed is delivering one, that is, inside a watcher callback.
TickerUpdate CurrentUpdate() {
    TickerUpdate u;
    u.nKind = g_FeedEvent.nState;
    u.fPrice = g_FeedEvent.fPrice;
    u.nSize = g_FeedEvent.nSize;
    u.exchange.assign(g_FeedEvent.szExchange, strnlen(g_FeedEvent.szExchange, sizeof g_FeedEvent.szExchange));
    return u;
}

} // namespace

int __cdecl TickerQuoteCallback(intptr_t nUser, int nEvent, int nSymbol, int) {
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    TickerState* t = TickerStateOf(hWnd);
    if (!t || nSymbol < 1 || !IsSymbolIndex(nSymbol)) return 0;
    if (t->settings.nStyle == kHorizontal) {
        CrawlItem item;
        TickerUpdate u = CurrentUpdate();
        // An event of kind 20, or one without a symbol, adds nothing to the crawl. Accepted items
        // are just queued here; drawing happens in DrawCrawl.
        if (t->pCrawl && u.nKind != 20 && g_FeedEvent.szSymbol[0] &&
            MakeCrawlItem(t->settings, nSymbol, TickerQuoteOf(QBuf[nSymbol]), u, &item))
            QueueCrawlItem(t->pCrawl, item);
        return 0;
    }
    // One feed event can produce no line, one or several, depending on the settings. Each is
    // stored and drawn in the order composed.
    for (const TickerLine& l : ComposeTickerLines(t->settings, t->params, TickerQuoteOf(QBuf[nSymbol]), CurrentUpdate(), nEvent)) {
        t->aLines[t->nHistory] = l;
        // The history is a ring of 256 lines: after entry 255 the next one goes to 0 and
        // overwrites the oldest.
        t->nHistory = (t->nHistory + 1) % 256;
        DrawTapeLine(t, l);
    }
    return 0;
}

int __cdecl TickerBoardCallback(intptr_t nUser, int, int nSymbol, int nRow) {
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    TickerState* t = TickerStateOf(hWnd);
    if (!t || nSymbol == 0 || !IsSymbolIndex(nSymbol) || nRow < 0 || nRow > 255) return -1;
    int n = UpdateTickerBoardRow(&t->aLines[nRow], t->params, TickerQuoteOf(QBuf[nSymbol]), CurrentUpdate());
    // A result of 0 is the signal to draw the row again. Any other value leaves the screen alone
    // and is passed back to the feed.
    if (n == 0) DrawBoardRow(t, t->aLines[nRow], nRow);
    return n;
}

LRESULT CALLBACK TickerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE is held back because the view records do not exist yet; that case makes the same
    // call itself once they have been set up.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_LBUTTONUP || uMsg == WM_NCLBUTTONUP) ReleaseCapture();
    if (TakenAsHotKey(hWnd, uMsg, wParam)) return 0;
    TickerState* t = TickerStateOf(hWnd);
    switch (uMsg) {
    case WM_CREATE: {
        tdViewSettingsRec set{};
        // The pending settings are copied, so setting the view type below does not alter the
        // opener's block. Without pending settings the block stays zeroed.
        if (tdViewSettingsRec* p = g_Host.pfnTickerPendingSettings ? g_Host.pfnTickerPendingSettings() : nullptr) set = *p;
        set.nViewType = kTickerViewType;
        // Without its records the window cannot work as a view, and returning -1 from WM_CREATE
        // makes Windows destroy it.
        if (!g_Host.pfnInitViewRecords || !g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), kTickerViewType, &set)) return -1;
        HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
        if (HICON h = LoadIconA(hInst, "IDI_TICKERB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
        if (HICON h = LoadIconA(hInst, "IDI_TICKERS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    }
    case WM_INITDIALOG: {
        DefaultProc(hWnd, uMsg, wParam, lParam);
        auto* p = new (std::nothrow) TickerState();
        if (p) {
            memset(p, 0, sizeof *p);
            // The property is set before the init message is sent, because the nested call looks
            // the state up through it. If allocation fails the window stays open without a state,
            // which is why the handlers test t.
            SetPropA(hWnd, kTickerProp, p);
            SendMessageA(hWnd, UM_TICKER_INIT, 0, 0);
        }
        // Free-floating, a firm installation's ticker outside a tab frame starts without its menu.
        ResetFirmViewFlag(hWnd);
        return 1;
    }
    case UM_TICKER_SETUPCOLORS: // the control bar's "Setup Colors"
        if (t) RunTickerColorDialog(hWnd, t);
        return 0;
    case UM_TICKER_INIT:
        if (t) Initialise(hWnd, t);
        return 0;
    case UM_TICKER_APPLY:
        if (t) ApplySettings(hWnd, t);
        return 0;
    case UM_TICKER_RESTORE:
        if (t) {
            // Resets colours and font alone; style, labels and the other settings stay. The result
            // also overwrites the wfdefalt record.
            TickerSystemDefaults(&t->params);
            SaveTickerRecord("wfdefalt", &t->params, t->settings);
            ApplySettings(hWnd, t);
        }
        return 0;
    case UM_TICKER_FONT:
        if (t && lParam) {
            const LOGFONTA* lf = reinterpret_cast<const LOGFONTA*>(lParam);
            lstrcpynA(t->params.szFace, lf->lfFaceName, sizeof t->params.szFace);
            t->params.nFontHeight = lf->lfHeight;
            // Every weight above 400 counts as bold. A 500 weight is stored as 1, and MakeFont
            // then asks for FW_BOLD, which is 700.
            t->params.nBold = lf->lfWeight > FW_NORMAL ? 1 : 0;
            t->params.nItalic = lf->lfItalic ? 1 : 0;
            t->settings.bUntouched = 0;
            ApplySettings(hWnd, t);
        }
        return 0;
    case WM_SIZE:
        if (t && t->pCrawl) FitCrawlWindow(t->pCrawl, hWnd);
        else if (t) Tape(t, TAPE_RESIZE, 0, 0);
        break;
    case WM_PAINT:
        if (t && t->pCrawl) {
            // Validated explicitly, since drawing alone does not clear the update region and
            // Windows would keep sending WM_PAINT.
            ValidateRect(hWnd, nullptr);
            DrawCrawl(t->pCrawl, hWnd, true);
            return 0;
        }
        if (t && t->pTape) {
            Tape(t, TAPE_PAINT, 0, 0);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // The tape and the crawl draw their own background, so skipping the erase avoids a flash
        // before each repaint.
        if (t && (t->pTape || t->pCrawl)) return 0;
        break;
    case WM_SIZING:
        if (t && t->pCrawl) {
            LimitCrawlSizing(t->pCrawl, hWnd, reinterpret_cast<RECT*>(lParam));
            return 1;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (t && CrawlDragMessage(t->pCrawl, hWnd, uMsg, lParam, wParam)) return 0;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) && g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam)) {
            if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, kTickerViewType, nullptr, 0);
            if (t && g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&t->font);
        }
        break;
    case WM_MDIACTIVATE:
        // Both the window losing activation and the one gaining it get this message. The frame
        // hook runs for each, but the toolbar follows only the one named in lParam, the window
        // being activated.
        if (g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) &&
            reinterpret_cast<HWND>(lParam) == hWnd) {
            if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, kTickerViewType, nullptr, 0);
            if (t && g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&t->font);
        }
        break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_RBUTTONDOWN:
        ContextMenu(hWnd, lParam);
        return 0;
    case WM_COMMAND:
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        if (t) OnCommand(hWnd, t, LOWORD(wParam));
        break;
    case WM_DESTROY:
        // Teardown starts with the watchers so that no further feed event is aimed at this window.
        // The display is freed next, then the settings are saved, and the property goes before the
        // state is deleted so that a later lookup finds null instead of freed memory.
        RemoveLevel2Watchers(reinterpret_cast<intptr_t>(hWnd));
        if (t) {
            if (t->pTape) TapeCommand(t->pTape, TAPE_FREE, 0, 0);
            t->pTape = nullptr;
            FreeCrawlState(t->pCrawl);
            t->pCrawl = nullptr;
            Save(hWnd, t);
            if (t->hFont) ReleaseGdiObject(t->hFont);
            RemovePropA(hWnd, kTickerProp);
            delete t;
        }
        if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
        if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
        break;
    default: break;
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}

void GraphPaneDraw(HWND hWnd, bool bFull) {
    TickerState* t = TickerStateOf(hWnd);
    if (t && t->pCrawl) DrawCrawl(t->pCrawl, hWnd, bFull);
}

HWND OpenTicker(HWND hOwner, int nPlace) {
    if (!OpenerMayOpenView()) return nullptr;
    bool bTab = g_bTabViewCreation;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, kTickerView, hOwner, TickerProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    // A view opened as a tab is shown where its host puts it, so the saved position is not used.
    if (bTab) return vwShowView(v) == 1 ? hWnd : nullptr;
    int x = 0, y = 0, cx = 0, cy = 0;
    if (tdViewDataRec* d = DataOf(hWnd)) {
        if (d->pSettings) {
            x = d->pSettings->nLeft;
            y = d->pSettings->nTop;
            cx = d->pSettings->nWidth;
            cy = d->pSettings->nHeight;
        }
        Unlock(hWnd);
    }
    // Place 1 uses a fixed rectangle. Otherwise the saved one applies, but only with a positive
    // width and height; a record without a size leaves the view where it was created.
    if (nPlace == 1) vwSetViewPosition(v, 32, 37, 624, 473, VWP_SIZE);
    else if (cx > 0 && cy > 0) vwSetViewPosition(v, x, y, cx, cy, VWP_SIZE);
    return ShowOpenedView(v, hOwner);
}
