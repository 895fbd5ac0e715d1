// The Horizontal Ticker's crawl.
#include "quotes/TickerCrawl.h"

#include <stdio.h>
#include <string.h>

#include <new>

namespace {

// Turns ticker updates into short coloured texts and scrolls them from right to left through a
// window. MakeCrawlItem filters an update into an item, QueueCrawlItem merges it into a ring of
// waiting items, and each DrawCrawl step may move one item from that ring to the history and paint
// it at the right end of an off-screen strip. The window shows a part of the strip that lags
// behind its right end by nBacklog pixels, and shrinking that lag is what makes the text move.
// ApplyCrawlFont must have created the strip before anything is drawn. The remaining functions
// keep the window as high as the strip, switch its frame and let a frameless window be dragged.
int MoveEntry(double dNow, double dBefore) { return dNow > dBefore ? 4 : (dNow < dBefore ? 5 : 6); }

// Measures with the font currently selected in hdc, so the crawl font must be selected first. The
// sum has to match what DrawItem advances, because the strip is shifted by this width before the
// item is drawn.
int ItemWidth(CrawlState* p, HDC hdc, const CrawlItem& item) {
    int w = 0;
    for (const CrawlPiece& piece : CrawlItemPieces(item, p->nLabels)) {
        SIZE sz{0, 0};
        GetTextExtentPoint32A(hdc, piece.text.c_str(), static_cast<int>(piece.text.size()), &sz);
        w += sz.cx;
    }
    return w;
}

// Draws the item with its left edge at x in the strip's device context; its width.
int DrawItem(CrawlState* p, HDC hdc, const CrawlItem& item, int x) {
    const int x0 = x;
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, p->acrBack[0]);
    for (const CrawlPiece& piece : CrawlItemPieces(item, p->nLabels)) {
        // The mask keeps the index inside the 16 colours.
        SetTextColor(hdc, p->acrText[piece.nColour & 15]);
        // Low pieces, the sizes, start half a character down. With a height of 16 they cover rows
        // 8 to 24, which is why the strip is one and a half characters high.
        TextOutA(hdc, x, piece.bLow ? p->cyChar / 2 : 0, piece.text.c_str(), static_cast<int>(piece.text.size()));
        SIZE sz{0, 0};
        GetTextExtentPoint32A(hdc, piece.text.c_str(), static_cast<int>(piece.text.size()), &sz);
        x += sz.cx;
    }
    return x - x0;
}

void ClearStrip(CrawlState* p, HDC hdc) {
    RECT rc = {0, 0, p->cxStrip, p->cyStrip};
    HBRUSH h = CreateSolidBrush(p->acrBack[0]);
    FillRect(hdc, &rc, h);
    DeleteObject(h);
}

} // namespace

std::string FormatCrawlSize(double d) {
    char sz[32];
    // 500 gives "500 ". From 1000 on, the value is shown in thousands without trailing zeros: 1500
    // gives "1.5K " and 2000 gives "2K ".
    if (d < 1000) {
        snprintf(sz, sizeof sz, "%.0f ", d);
        return sz;
    }
    snprintf(sz, sizeof sz, "%.1f", d * 0.001);
    std::string s = sz;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The decimal point stops the zero trimming, so 10000 goes from "10.0" to "10." and then to
    // "10", never to "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + "K ";
}

// Builds the item locally and copies it out only on success, so *pOut is unchanged when the update
// is filtered out.
bool MakeCrawlItem(const TickerSettings& s, int nSymbol, const TickerQuote& q, const TickerUpdate& u, CrawlItem* pOut) {
    CrawlItem it{};
    it.nSymbol = nSymbol;
    lstrcpynA(it.szSymbol, q.symbol.c_str(), sizeof it.szSymbol);
    it.nSymbolColour = MoveEntry(q.fLast, q.fPrevClose);
    if (u.nKind == 0 || u.nKind == 15) {
        if (!s.bShowTrades || static_cast<float>(u.nSize) < s.fMinTradeSize) return false;
        it.fTrade = u.fPrice;
        it.fTradeSize = static_cast<float>(u.nSize);
        // The direction bits compare with the previous trade, whereas the net change below is
        // measured from the previous close.
        it.nParts = CRAWL_TRADE | (u.fPrice > q.fPrevTrade ? CRAWL_UP : (u.fPrice < q.fPrevTrade ? CRAWL_DOWN : 0));
        // A new high outranks a new low, and both outrank the plain up, down or unchanged colour.
        it.nDataColour = q.bNewHigh ? 7 : (q.bNewLow ? 8 : MoveEntry(u.fPrice, q.fPrevTrade));
        it.fNet = u.fPrice - q.fPrevClose;
    } else if (u.nKind == 10) {
        if (!s.bShowBidAsk) return false;
        // Each side is tested by itself: a zero price or a size below the minimum drops that side
        // only, and the item is refused when neither remains.
        if (q.fBid != 0 && q.fBidSize >= s.fMinTradeSize) {
            it.nParts |= CRAWL_BID;
            it.fBid = q.fBid;
            it.fBidSize = q.fBidSize;
        }
        if (q.fAsk != 0 && q.fAskSize >= s.fMinTradeSize) {
            it.nParts |= CRAWL_ASK;
            it.fAsk = q.fAsk;
            it.fAskSize = q.fAskSize;
        }
        it.nDataColour = 2;
        if (!it.nParts) return false;
    } else {
        return false;
    }
    *pOut = it;
    return true;
}

void QueueCrawlItem(CrawlState* p, const CrawlItem& item) {
    if (!p || p->queue.empty()) return;
    // An empty ring restarts at slot 0, so the read position moves on only while items keep
    // waiting.
    if (p->nPending == 0) p->nRead = 0;
    int nSlot = -1;
    // A symbol has at most one waiting entry. A newer update is merged into it and keeps its place
    // in the order, so a busy symbol cannot fill the ring.
    for (int k = 0; k < p->nPending; ++k) {
        int i = (p->nRead + k) % kCrawlSlots;
        if (p->queue[static_cast<size_t>(i)].nSymbol == item.nSymbol) {
            nSlot = i;
            break;
        }
    }
    if (nSlot < 0) {
        // When the ring is full, a new symbol's item is dropped, but symbols already waiting are
        // still updated.
        if (p->nPending >= kCrawlSlots) return;
        nSlot = (p->nRead + p->nPending) % kCrawlSlots;
        p->queue[static_cast<size_t>(nSlot)] = CrawlItem{};
        ++p->nPending;
    }
    CrawlItem& q = p->queue[static_cast<size_t>(nSlot)];
    q.nSymbol = item.nSymbol;
    q.uFormat = item.uFormat;
    memcpy(q.szSymbol, item.szSymbol, sizeof q.szSymbol);
    q.nSymbolColour = item.nSymbolColour;
    if (item.nParts & CRAWL_TRADE) {
        // A trade replaces the old trade and direction bits and keeps any waiting bid and ask, so
        // that one item can show all three.
        q.nParts = (q.nParts & (CRAWL_BID | CRAWL_ASK)) | (item.nParts & (CRAWL_TRADE | CRAWL_UP | CRAWL_DOWN));
        q.fTrade = item.fTrade;
        q.fTradeSize = item.fTradeSize;
        q.fNet = item.fNet;
        q.nDataColour = item.nDataColour;
    }
    if (item.nParts & CRAWL_BID) {
        q.nParts |= CRAWL_BID;
        q.fBid = item.fBid;
        q.fBidSize = item.fBidSize;
        q.nDataColour = item.nDataColour;
    }
    if (item.nParts & CRAWL_ASK) {
        q.nParts |= CRAWL_ASK;
        q.fAsk = item.fAsk;
        q.fAskSize = item.fAskSize;
        q.nDataColour = item.nDataColour;
    }
}

// Bit 1 of nLabels adds the sizes and bit 2 the net change. ItemWidth and DrawItem both use this
// list, so what is measured is also what is drawn.
std::vector<CrawlPiece> CrawlItemPieces(const CrawlItem& item, int nLabels) {
    std::vector<CrawlPiece> v;
    v.push_back({std::string(" ") + item.szSymbol + " ", item.nSymbolColour, false});
    const bool bQuote = !(item.nParts & CRAWL_TRADE);
    const int nAfter = bQuote ? item.nDataColour : item.nSymbolColour;
    if (item.nParts & CRAWL_TRADE) {
        v.push_back({TickerPriceText(item.fTrade) + " ", item.nDataColour, false});
        if (nLabels & 1) {
            char sz[32];
            // Trade sizes keep their decimal, unlike those from FormatCrawlSize: 2000 is shown as
            // "2.0K " here.
            if (item.fTradeSize >= 1000) snprintf(sz, sizeof sz, "%.1fK ", item.fTradeSize * 0.001);
            else snprintf(sz, sizeof sz, "%.0f ", item.fTradeSize);
            v.push_back({sz, nAfter, true});
        }
    }
    if (item.nParts & CRAWL_BID) {
        v.push_back({TickerPriceText(item.fBid) + "b ", item.nDataColour, false});
        if (nLabels & 1) v.push_back({FormatCrawlSize(item.fBidSize), nAfter, true});
    }
    if (item.nParts & CRAWL_ASK) {
        v.push_back({TickerPriceText(item.fAsk) + "a ", item.nDataColour, false});
        if (nLabels & 1) v.push_back({FormatCrawlSize(item.fAskSize), nAfter, true});
    }
    if (nLabels & 2) v.push_back({item.fNet == 0 ? std::string("UNCH") : TickerPriceText(item.fNet), nAfter, false});
    return v;
}

// Returns null when memory runs out, also when that happens while the rings are filled. The result
// is released with FreeCrawlState.
CrawlState* CreateCrawlState(int cxScreen) {
    CrawlState* p = new (std::nothrow) CrawlState;
    if (!p) return nullptr;
    try {
        p->queue.assign(kCrawlSlots, CrawlItem{});
        p->history.assign(kCrawlSlots, CrawlItem{});
    } catch (const std::bad_alloc&) {
        delete p;
        return nullptr;
    }
    // Twice the screen width leaves room for a full window plus the text that has not scrolled
    // into view yet; a width of 1920 gives 3840.
    p->cxStrip = 2 * (cxScreen > 0 ? cxScreen : 1024);
    for (int k = 0; k < 16; ++k) {
        p->acrText[k] = 0;
        p->acrBack[k] = 0xFFFFFF;
    }
    return p;
}

void FreeCrawlState(CrawlState* p) {
    if (!p) return;
    // The state owns the strip bitmap but not the font, which the caller must keep alive as long
    // as the crawl is drawn with it.
    if (p->hStrip) DeleteObject(p->hStrip);
    delete p;
}

void ApplyCrawlFont(CrawlState* p, HFONT hFont, const tdViewParamsRec& c) {
    if (!p) return;
    p->hFont = hFont;
    HDC hdc = GetDC(nullptr);
    HGDIOBJ hOld = hFont ? SelectObject(hdc, hFont) : nullptr;
    // These values stand in if the text cannot be measured.
    SIZE sz{8, 16};
    GetTextExtentPoint32A(hdc, "A", 1, &sz);
    if (hOld) SelectObject(hdc, hOld);
    p->cyChar = sz.cy;
    p->cyStrip = sz.cy * 3 / 2;
    if (p->hStrip) DeleteObject(p->hStrip);
    // Made from the screen's device context to get its colour format; a fresh memory context would
    // give a monochrome bitmap. The new bitmap has no defined content, so a full draw must follow.
    p->hStrip = CreateCompatibleBitmap(hdc, p->cxStrip, p->cyStrip);
    ReleaseDC(nullptr, hdc);
    for (int k = 0; k < 16; ++k) {
        p->acrText[k] = c.aText[k];
        p->acrBack[k] = c.aBack[k];
    }
}

// The speed stays between 0 and 5, and a step moves nSpeed + 1 pixels, so even speed 0 keeps
// crawling. The reset also empties the waiting items and the history.
void SetCrawlSpeed(CrawlState* p, int nCommand) {
    if (!p) return;
    if (nCommand == CMD_CRAWL_FASTER && p->nSpeed < 5) ++p->nSpeed;
    else if (nCommand == CMD_CRAWL_SLOWER && p->nSpeed > 0) --p->nSpeed;
    else if (nCommand == CMD_CRAWL_RESET) {
        p->nSpeed = 0;
        p->nPending = p->nRead = 0;
        p->nHistoryPos = p->nHistoryCount = 0;
    }
}

void DrawCrawl(CrawlState* p, HWND hWnd, bool bFull) {
    if (!p || !p->hStrip) return;
    HDC hWin = GetDC(hWnd);
    if (!hWin) return;
    HDC hdc = CreateCompatibleDC(hWin);
    HGDIOBJ hOldBmp = SelectObject(hdc, p->hStrip);
    HGDIOBJ hOldFont = p->hFont ? SelectObject(hdc, p->hFont) : nullptr;
    // A full draw rebuilds the strip from the history, newest item at the right end, and takes
    // nothing from the queue.
    if (bFull) {
        ClearStrip(p, hdc);
        int x = p->cxStrip;
        for (int k = 0; k < p->nHistoryCount; ++k) {
            // Walks backwards from the newest entry. The second modulo is needed because C++ keeps
            // the sign: at position 0 the first gives -1, which becomes the last slot.
            int i = ((p->nHistoryPos - 1 - k) % kCrawlSlots + kCrawlSlots) % kCrawlSlots;
            const CrawlItem& it = p->history[static_cast<size_t>(i)];
            int w = ItemWidth(p, hdc, it);
            // Stops at the first item that does not fit whole, so no item is cut at the left end.
            if (x - w < 0) break;
            x -= w;
            DrawItem(p, hdc, it, x);
        }
    } else {
        // The next item is taken only when the last is almost fully in view, which leaves no gap
        // in the text. At speed 0 that means 2 pixels or fewer are still hidden.
        if (p->nBacklog <= p->nSpeed + 2 && p->nPending > 0) {
            CrawlItem it = p->queue[static_cast<size_t>(p->nRead)];
            p->queue[static_cast<size_t>(p->nRead)] = CrawlItem{};
            if (++p->nRead >= kCrawlSlots) {
                p->nRead = 0;
                Beep(1000, 10);
            }
            --p->nPending;
            p->history[static_cast<size_t>(p->nHistoryPos)] = it;
            p->nHistoryPos = (p->nHistoryPos + 1) % kCrawlSlots;
            if (p->nHistoryCount < kCrawlSlots) ++p->nHistoryCount;
            int w = ItemWidth(p, hdc, it);
            // Shifts the strip left by the item's width, which frees exactly that much at the
            // right end. Adding the same width to nBacklog below keeps the visible text where it
            // was.
            BitBlt(hdc, 0, 0, p->cxStrip - w, p->cyStrip, hdc, w, 0, SRCCOPY);
            RECT rc = {p->cxStrip - w, 0, p->cxStrip, p->cyStrip};
            HBRUSH h = CreateSolidBrush(p->acrBack[0]);
            FillRect(hdc, &rc, h);
            DeleteObject(h);
            DrawItem(p, hdc, it, p->cxStrip - w);
            p->nBacklog += w;
        }
        // With speed 0 and no lag, an item 60 wide sets the lag to 60 and this step lowers it to
        // 59, so its first pixel column appears.
        p->nBacklog -= p->nSpeed + 1;
        if (p->nBacklog < 0) p->nBacklog = 0;
    }
    RECT rc;
    GetClientRect(hWnd, &rc);
    BitBlt(hWin, 0, 0, rc.right, p->cyStrip, hdc, p->cxStrip - p->nBacklog - rc.right, 0, SRCCOPY);
    // The bitmap and font are deselected before the context goes, because ApplyCrawlFont may later
    // delete the bitmap.
    if (hOldFont) SelectObject(hdc, hOldFont);
    SelectObject(hdc, hOldBmp);
    DeleteDC(hdc);
    ReleaseDC(hWnd, hWin);
}

void FitCrawlWindow(CrawlState* p, HWND hWnd) {
    if (!p || !hWnd) return;
    RECT rcWin, rcClient;
    GetWindowRect(hWnd, &rcWin);
    GetClientRect(hWnd, &rcClient);
    // Frame and caption height. A window of 60 with a client area of 30 has 30 of it, so a strip
    // of 24 needs a window height of 54.
    const int nChrome = (rcWin.bottom - rcWin.top) - rcClient.bottom;
    const int cy = nChrome + p->cyStrip;
    if (rcWin.bottom - rcWin.top != cy)
        SetWindowPos(hWnd, nullptr, 0, 0, rcWin.right - rcWin.left, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    DrawCrawl(p, hWnd, true);
}

void LimitCrawlSizing(CrawlState* p, HWND hWnd, RECT* pProposed) {
    if (!p || !hWnd || !pProposed) return;
    RECT rcWin, rcClient;
    GetWindowRect(hWnd, &rcWin);
    GetClientRect(hWnd, &rcClient);
    const int cy = (rcWin.bottom - rcWin.top) - rcClient.bottom + p->cyStrip;
    // Overrides the proposed height while the user is sizing; the width remains free.
    if (pProposed->bottom - pProposed->top != cy) pProposed->bottom = pProposed->top + cy;
}

// WS_CAPTION consists of two style bits, so the whole mask is compared; a plain border alone would
// pass a simple non-zero test.
bool CrawlHasFrame(HWND hWnd) { return (GetWindowLongA(hWnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }

void SetCrawlFrame(CrawlState* p, HWND hWnd, bool bHide) {
    // Leaves when the window is already in the requested state, since hiding makes sense only with
    // a frame and showing only without one.
    if (!p || !hWnd || bHide != CrawlHasFrame(hWnd)) return;
    // The strip's place on the screen is kept: the client area's corner before and after.
    POINT ptClient = {0, 0};
    ClientToScreen(hWnd, &ptClient);
    LONG style = GetWindowLongA(hWnd, GWL_STYLE);
    if (bHide) style &= ~(WS_CAPTION | WS_THICKFRAME);
    else style |= WS_CAPTION | WS_THICKFRAME;
    SetWindowLongA(hWnd, GWL_STYLE, style);
    RECT rc;
    GetClientRect(hWnd, &rc);
    rc = {0, 0, rc.right, p->cyStrip};
    AdjustWindowRectEx(&rc, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE)));
    // AdjustWindowRectEx gives a negative left and top for the frame, so adding them moves the
    // window's corner outwards and the client area stays put.
    POINT ptTopLeft = {ptClient.x + rc.left, ptClient.y + rc.top};
    // SetWindowPos expects a child's position in its parent's client coordinates.
    if (HWND hParent = (style & WS_CHILD) ? GetParent(hWnd) : nullptr) ScreenToClient(hParent, &ptTopLeft);
    // SWP_FRAMECHANGED makes Windows apply the new style; without it the old frame would remain in
    // its cached layout.
    SetWindowPos(hWnd, nullptr, ptTopLeft.x, ptTopLeft.y, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    DrawCrawl(p, hWnd, true);
}

// Takes lParam before wParam, the reverse of a window procedure. True means that the message is
// used up. A window with a caption is left to the normal dragging.
bool CrawlDragMessage(CrawlState* p, HWND hWnd, UINT uMsg, LPARAM lParam, WPARAM wParam) {
    if (!p || !hWnd || CrawlHasFrame(hWnd)) return false;
    // The casts to short keep the sign: with the mouse captured, a point left of or above the
    // window has negative coordinates.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    auto MoveTo = [&] {
        POINT scr = pt;
        ClientToScreen(hWnd, &scr);
        // Keeps the grabbed point under the mouse: grabbed at (10, 5) with the mouse at (300, 200)
        // on the screen, the corner goes to (290, 195).
        POINT topLeft = {scr.x - p->ptGrab.x, scr.y - p->ptGrab.y};
        if (HWND hParent = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? GetParent(hWnd) : nullptr)
            ScreenToClient(hParent, &topLeft);
        SetWindowPos(hWnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        SetCapture(hWnd);
        p->bDragging = true;
        p->ptGrab = pt;
        return true;
    case WM_MOUSEMOVE:
        if (!p->bDragging) return false;
        // A move without the left button alone held ends the drag, which also covers a release
        // this window did not see.
        if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != MK_LBUTTON) {
            p->bDragging = false;
            return true;
        }
        MoveTo();
        return true;
    case WM_LBUTTONUP:
        if (p->bDragging) MoveTo();
        p->bDragging = false;
        return false;   // the window's own button-up ends the capture
    default: return false;
    }
}
