// The Dynamic Quote window on the quote desktop, its quotes from the feed's own path: the cells
// of a new window, the symbol typed and applied, the hand-off to the link group, wheel and
// scrolling, the Date/Time colours, the size of the last closed window, Apply from the data field
// setup, the caption, a drop, the colour schemes and the ".dyq" files.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "ShowMenuProbe.h"
#include "QuoteRowsFixture.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "quotes/DynQuoteFiles.h"
#include "quotes/DynQuoteWindow.h"
#include "toolkit/CellLookup.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/ViewSupport.h"

namespace {

// SetUp refills this block with the default colours for each test, so a scheme chosen in one test
// does not carry over to the next. The host callback returns its address, which is why it has
// static storage.
tdViewParamsRec s_shared;
// Each entry is the symbol, a slash and the link group letter: MSFT handed to group A is stored as
// "MSFT/A".
std::vector<std::string> s_handOffs;
std::string s_handOffText;
// The time is a plain number whose digits read hour, minute, second: 125000 is 12:50:00. The host
// callback reads it at each call, so a test can change it between two messages.
int s_nMarketTime = 0;
int s_nSymbolChanges = 0;
WNDPROC s_pfnOld = nullptr;

// Counts the symbol changes and passes everything on to the procedure it replaced, so the window
// still behaves as usual while it is watched.
LRESULT CALLBACK CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DYN_SYMBOLCHANGED) ++s_nSymbolChanges;
    return CallWindowProcA(s_pfnOld, h, m, w, l);
}

// A file of the installation (the current directory), empty when missing.
std::string ReadWhole(const char* pszFile) {
    // Opened in binary mode, so the bytes come back without line-end translation and can be
    // compared with a struct's memory. A missing file and an empty one give the same empty string.
    std::string s;
    if (FILE* f = fopen(pszFile, "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        fclose(f);
    }
    return s;
}

// A tab frame's stand-in: the symbols its pages report for their tabs (5054).
std::vector<std::string> s_tabSymbols;
// The text pointer travels in lParam. It is copied into a std::string while the message is
// handled, so the list does not depend on the sender's buffer afterwards. A null pointer is not
// recorded.
LRESULT CALLBACK TabParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_DYN_TABSYMBOL && l) s_tabSymbols.push_back(reinterpret_cast<const char*>(l));
    return DefWindowProcA(h, m, w, l);
}

// The explicit length keeps zero bytes inside the data; building the string from a bare char
// pointer would stop at the first one.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }
// The number's four bytes as they lie in memory, low byte first on Windows: U32(2) is 02 00 00 00.
std::string U32(uint32_t n) { return Bytes(&n, 4); }
// The length leaves out the terminating zero, but the zero is written. "  Last" has 6 characters,
// so it takes 4 bytes for the number 6 and 7 for the text, 11 in all.
std::string Name(const char* psz) { return U32(static_cast<uint32_t>(strlen(psz))) + Bytes(psz, strlen(psz) + 1); }

// Puts recording callbacks in place of the frame's, adds IBM to the quote rows and closes the
// windows a test opened. The callbacks capture nothing, so what they record lives in the statics
// above.
class DynQuoteWindow : public QuoteRowsTest {
protected:
    void SetUp() override {
        QuoteRowsTest::SetUp();
        FillDynQuoteDefaultColors(&s_shared);
        g_DynQuoteHost.pfnDefaultBlock = [] { return &s_shared; };
        g_DynQuoteHost.pfnHandOffSymbol = [](const char* psz, char c) { s_handOffs.push_back(std::string(psz) + "/" + c); };
        g_DynQuoteHost.pfnSetHandOffText = [](const char* psz) { s_handOffText = psz; };
        g_DynQuoteHost.pfnMarketTime = [] { return s_nMarketTime; };
        s_handOffs.clear();
        s_handOffText.clear();
        s_nSymbolChanges = 0;
        // Names a file that does not exist, so the cell list falls back to the built-in one. The
        // tests that expect 19 cells and 5 rows rely on this.
        LoadDynDefaults("no such file");
        nIbm = Add("IBM");
        ASSERT_GT(nIbm, 0);
        strcpy(QExt[nIbm].szCompanyName, "International Business Machines");
        // Price() formats its expected texts with this same format, so the tests need no
        // hand-written price strings.
        QBuf[nIbm].uiFormat = 2;
    }
    void TearDown() override {
        // A test may have closed a window itself while its handle is still in the list, so
        // IsWindow is asked before the destroy message is sent.
        for (HWND h : opened)
            if (IsWindow(h)) SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
        // Messages still queued by the closing windows run here, while the recording callbacks are
        // still installed. The next line takes those away.
        kdtest::PumpPending();
        g_DynQuoteHost = DynQuoteHost();
        QuoteRowsTest::TearDown();
    }
    // A window opened as the frame opens it for a symbol (Windows, "&Quick Quote").
    HWND Open(const char* pszSymbol) {
        HWND h = CallViewOpener(VT_QQUOTE, g_hMDIClient, 0, const_cast<char*>(pszSymbol));
        kdtest::PumpPending();
        if (h) opened.push_back(h);
        return h;
    }
    // The handle stays in the opened list; TearDown skips it because it is no longer a window.
    void Close(HWND h) {
        SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
        kdtest::PumpPending();
    }
    static std::string Value(const QQWinParms* p, const char* pszLongName) {
        for (const DynQuoteItem* item : p->items)
            if (strcmp(item->pField->pszLongName, pszLongName) == 0) return item->pszValue ? item->pszValue : "<none>";
        return "<no cell>";
    }
    // A layout replay of a window saved under the id (its file first written with the bytes
    // when given).
    HWND Replay(int nId, const std::string* pBytes) {
        if (pBytes) {
            char szFile[16];
            // The id is written as eight upper-case hex digits: 0x1A2B gives "00001A2B.dyq". That
            // is 12 characters and a zero, which fits the 16 bytes.
            snprintf(szFile, sizeof szFile, "%08X.dyq", static_cast<unsigned>(nId));
            if (FILE* f = fopen(szFile, "wb")) {
                fwrite(pBytes->data(), 1, pBytes->size(), f);
                fclose(f);
            }
        }
        // The saved id reaches the opener through the pending settings of this view type. They are
        // a template shared by later windows, so a copy is kept and put back after the opening.
        tdViewSettingsRec* pend = PendingSettingsOf(VT_QQUOTE);
        tdViewSettingsRec keep = *pend;
        pend->nFileWindow = nId;
        // The window is treated as part of a layout replay while this callback answers true. It is
        // cleared straight after Open, so that later windows open as ordinary new ones.
        g_Host.pfnRestoringLayout = [] { return true; };
        HWND h = Open("IBM");
        g_Host.pfnRestoringLayout = nullptr;
        *pend = keep;
        return h;
    }
    // Returns a copy, which stays valid after the ViewRecords object has gone and does not follow
    // later changes of the window. Without a record it gives a zeroed block.
    static tdViewParamsRec Block(HWND h) {
        ViewRecords r(h);
        return r.params() ? *r.params() : tdViewParamsRec{};
    }
    static tdViewSettingsRec Settings(HWND h) {
        ViewRecords r(h);
        return r.settings() ? *r.settings() : tdViewSettingsRec{};
    }
    // A person types into the Symbol control and presses a key there.
    static void Type(HWND h, const char* pszText, WPARAM vk) {
        // The text is set in one go and just the final key is posted. Posted messages come out of
        // the queue when PumpPending runs, so the key takes the way of a real keystroke through
        // the message loop.
        HWND hEdit = GetDlgItem(h, IDC_DYN_SYMBOL);
        SetFocus(hEdit);
        SetWindowTextA(hEdit, pszText);
        PostMessageA(hEdit, WM_KEYDOWN, vk, 0);
        PostMessageA(hEdit, WM_CHAR, vk, 0);
        // The two top bits of lParam mark a key that was down and is now being released, as
        // Windows sets them for a real WM_KEYUP.
        PostMessageA(hEdit, WM_KEYUP, vk, 0xC0000000);
        kdtest::PumpPending();
    }
    std::string Price(float f) const {
        char sz[64];
        WtFormatFloat(sz, f, static_cast<int>(QBuf[nIbm].uiFormat));
        return sz;
    }
    static COLORREF Pixel(HWND h, int x, int y) {
        // Repaints the window and its children before returning, so the pixel read next shows the
        // present state and not what an earlier paint left on the screen.
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC hdc = GetDC(h);
        COLORREF cr = GetPixel(hdc, x, y);
        ReleaseDC(h, hdc);
        return cr;
    }
    // IBM's row number, valid for QBuf and QExt alike. SetUp assigns it and checks that it is
    // above 0.
    int nIbm = 0;
    std::vector<HWND> opened;
};

TEST_F(DynQuoteWindow, ANewWindowShowsTheBuiltInCellsOfItsSymbolAndTheirQuotes) {
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    QQWinParms* p = DynQuoteParmsOf(h);
    ASSERT_NE(nullptr, p);
    // Without "DYNDefault.dyq": 19 cells in the built-in order, 5 a column, 20 characters.
    ASSERT_EQ(19u, p->items.size());
    EXPECT_STREQ("  Open", p->items[0]->pField->pszLongName);
    EXPECT_STREQ("  Volatility/Beta", p->items[18]->pField->pszLongName);
    EXPECT_EQ(5, p->layout.nRows);
    EXPECT_EQ(20, p->nCellChars);
    ASSERT_EQ(5u, p->header.size());
    EXPECT_EQ(kDynQuoteViewType, Settings(h).nViewType);
    // The caption with the company name; the Symbol control shows the symbol.
    EXPECT_EQ("Dynamic Quote--IBM International Business Machines", kdtest::Text(h));
    EXPECT_EQ("IBM", kdtest::Text(GetDlgItem(h, IDC_DYN_SYMBOL)));
    // Cell 5 starts the second column; the cell rectangles are the toolkit's on the window's
    // own layout.
    RECT rc0, rc5, want;
    // A new window has not been scrolled, so the scrolled rectangle of cell 5 must equal the one
    // computed from the layout alone.
    GetScrolledCellRect(p, 0, &rc0);
    GetScrolledCellRect(p, 5, &rc5);
    ASSERT_EQ(kCellOk, GetGridCellRect(5, &want, &p->layout));
    EXPECT_TRUE(EqualRect(&rc5, &want));
    // Cells fill a column from top to bottom, 5 to a column, so cell 0 and cell 5 share a top edge
    // and lie one cell width plus a 4 pixel gap apart.
    EXPECT_EQ(rc0.left + p->layout.nCellWidth + 4, rc5.left);
    EXPECT_EQ(rc0.top, rc5.top);
    RECT rcHead, rcBox;
    ASSERT_EQ(kCellOk, GetHeaderCellRect(0, &rcHead, &p->layout));
    GetWindowRect(GetDlgItem(h, IDC_DYN_SYMBOL), &rcBox);
    // GetWindowRect gives screen coordinates while header rectangles are relative to the client
    // area. The count of 2 converts both corners of the RECT.
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rcBox), 2);
    EXPECT_EQ(rcBox.right + 2, rcHead.left);

    // A trade through the feed's subscribers: the cells and the time text follow.
    QBuf[nIbm].fLast = 101.25f;
    // Both prices can be held exactly in binary, so the difference is exactly 1.25 and rounding
    // cannot disturb the expected Change text.
    QBuf[nIbm].fPrev = 100.0f;
    // The year is stored in full, not counted from 1900 as in the C library, while the month
    // counts from 0: 11 becomes the 12 of "2026/12/28".
    QBuf[nIbm].t1.tm_year = 2026;
    QBuf[nIbm].t1.tm_mon = 11;
    QBuf[nIbm].t1.tm_mday = 28;
    QBuf[nIbm].t1.tm_hour = 9;
    QBuf[nIbm].t1.tm_min = 45;
    NotifyRecordSubscribers(nIbm);
    EXPECT_EQ(Price(101.25f), Value(p, "  Last"));
    EXPECT_EQ(Price(1.25f), Value(p, "  Change"));
    EXPECT_STREQ("2026/12/28 09:45", p->szTime);
    // The trade has already changed p->szTime, but the control takes the new text over when the
    // flag is 1. With 0 it must keep the old one.
    SetDynQuoteTime(h, 0);
    EXPECT_NE("2026/12/28 09:45", kdtest::Text(GetDlgItem(h, IDC_DYN_TIME))) << "only on the flagged tick";
    SetDynQuoteTime(h, 1);
    EXPECT_EQ("2026/12/28 09:45", kdtest::Text(GetDlgItem(h, IDC_DYN_TIME)));
}

TEST_F(DynQuoteWindow, TheChangeCellIsPaintedInTheUpAndDownColours) {
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    QQWinParms* p = DynQuoteParmsOf(h);
    ASSERT_NE(nullptr, p);
    // Large enough for the sampled cells to lie inside the client area. Outside the clipping
    // region GetPixel returns CLR_INVALID, and no colour would match.
    SetWindowPos(h, nullptr, 0, 0, 700, 400, SWP_NOMOVE | SWP_NOZORDER);
    // With 5 rows, index 8 is the fourth cell of the second column.
    int nChange = 8;   // "  Change" in the built-in list
    ASSERT_STREQ("  Change", p->items[nChange]->pField->pszLongName);
    RECT rc;
    GetScrolledCellRect(p, nChange, &rc);
    // The expected values are background colours, so the sample sits 2 pixels below the cell's top
    // edge, away from the middle of the text line.
    int x = (rc.left + rc.right) / 2, y = rc.top + 2;
    RECT rcOpen;
    GetScrolledCellRect(p, 0, &rcOpen);
    struct Case { float fLast; COLORREF crChange; } cases[] = {
        {100.0f, RGB(0, 255, 0)},   // equal: up
        {99.0f, RGB(255, 0, 0)},    // below: down
        {101.0f, RGB(0, 255, 0)},
    };
    // The previous price stays at 100 while the last price varies, so the changes are 0, -1 and
    // +1. No change counts as up.
    QBuf[nIbm].fPrev = 100.0f;
    for (const Case& c : cases) {
        QBuf[nIbm].fLast = c.fLast;
        NotifyRecordSubscribers(nIbm);
        EXPECT_EQ(c.crChange, Pixel(h, x, y)) << c.fLast;
        EXPECT_EQ(RGB(0, 64, 128), Pixel(h, (rcOpen.left + rcOpen.right) / 2, rcOpen.top + 2)) << "a normal cell";
    }
    // One pixel beyond the cell's right edge falls into the gap between two columns, where the
    // window's own background shows.
    EXPECT_EQ(RGB(0, 0, 0), Pixel(h, rc.right + 1, rc.top + 1)) << "the window between the cells";
}

TEST_F(DynQuoteWindow, EnterOrTabAppliesTheTypedSymbolOnceAndALinkedWindowHandsOnlyAChange) {
    int nMsft = Add("MSFT");
    ASSERT_GT(nMsft, 0);
    strcpy(QExt[nMsft].szCompanyName, "Microsoft");
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    {
        ViewRecords r(h);
        ASSERT_NE(nullptr, r.settings());
        r.settings()->nLinkGroup = 'A';
        lstrcpynA(r.settings()->szCaption, "IBM", 30);
    }
    // The procedure is replaced after the window has been opened, so symbol changes made while
    // opening are not counted and the first Enter must bring the count to 1.
    s_pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
    // Typed in lower case on purpose: the hand-off, the caption and the settings must all carry
    // "MSFT".
    Type(h, "msft", VK_RETURN);
    // One keystroke sends WM_KEYDOWN, WM_CHAR and WM_KEYUP. Applying the symbol on more than one
    // of them would make the count higher than 1.
    EXPECT_EQ(1, s_nSymbolChanges) << "applied once";
    EXPECT_EQ(std::vector<std::string>{"MSFT/A"}, s_handOffs);
    EXPECT_EQ("Dynamic Quote--MSFT Microsoft", kdtest::Text(h));
    EXPECT_STREQ("MSFT", Settings(h).szCaption);
    EXPECT_STREQ("MSFT", Settings(h).szName);
    EXPECT_EQ(nMsft, DynQuoteParmsOf(h)->nSymbol);
    // The same symbol again, by Tab: applied, not handed on.
    Type(h, "MSFT", VK_TAB);
    EXPECT_EQ(2, s_nSymbolChanges);
    EXPECT_EQ(1u, s_handOffs.size());
    // An unlinked window hands nothing on.
    {
        ViewRecords r(h);
        r.settings()->nLinkGroup = 0;
    }
    Type(h, "IBM", VK_RETURN);
    // The symbol does change here, from MSFT back to IBM, so the missing link group is what keeps
    // the hand-off list at one entry.
    EXPECT_EQ(1u, s_handOffs.size());
    EXPECT_EQ("Dynamic Quote--IBM International Business Machines", kdtest::Text(h));
    // The original procedure goes back before TearDown destroys the window, so its last messages
    // no longer pass through the counter.
    SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnOld));
}

TEST_F(DynQuoteWindow, TheWheelScrollsEachWayAndTwoWindowsScrollApart) {
    HWND a = Open("IBM");
    HWND b = Open("IBM");
    ASSERT_TRUE(a && b);
    QQWinParms* pa = DynQuoteParmsOf(a);
    QQWinParms* pb = DynQuoteParmsOf(b);
    for (HWND h : {a, b}) {
        SetWindowPos(h, nullptr, 0, 0, 400, 160, SWP_NOMOVE | SWP_NOZORDER);
        // With 19 rows all the cells stand in a single column, far taller than the 160 pixel
        // window, which gives the scroll bar a range.
        SendMessageA(h, WM_DYN_SETROWS, 0, 19);
    }
    kdtest::PumpPending();
    UINT uLines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &uLines, 0);
    // The user can set the wheel to 0 lines, which turns wheel scrolling off. The test could not
    // measure anything then, so it stops here.
    ASSERT_GT(uLines, 0u);
    SendMessageA(a, WM_VSCROLL, SB_BOTTOM, 0);
    int nBottom = pa->nScrollY;
    ASSERT_GT(nBottom, static_cast<int>(uLines)) << "room to scroll both ways";
    SendMessageA(a, WM_VSCROLL, SB_TOP, 0);
    // Four lines down move the start away from the top, so the notch back up is not cut off at 0.
    // With 3 lines a notch the position goes 4, 7, 4.
    SendMessageA(a, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(a, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(a, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(a, WM_VSCROLL, SB_LINEDOWN, 0);
    int nStart = pa->nScrollY;
    // The wheel distance is a signed value in the high word. The cast to WORD keeps the bits of
    // -120 (0xFF88) without spilling into other bits.
    SendMessageA(a, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    int nDown = pa->nScrollY - nStart;
    SendMessageA(a, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // The position after the notch down minus the position now, which is the distance moved back
    // up.
    int nUp = nStart + nDown - pa->nScrollY;
    EXPECT_GT(nDown, 0);
    EXPECT_EQ(nDown, nUp) << "one notch each way, the same lines";
    EXPECT_EQ(0, pb->nScrollY) << "the other window did not move";
    SendMessageA(b, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(1, pb->nScrollY);
    EXPECT_EQ(nStart, pa->nScrollY);
    // A scroll past either end stays inside the range.
    SendMessageA(b, WM_VSCROLL, SB_LINEUP, 0);
    SendMessageA(b, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(0, pb->nScrollY);
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(a, SB_VERT, &si);
    EXPECT_GE(si.nPage, 1u) << "a page below 1 is 1";
}

TEST_F(DynQuoteWindow, TheDateTimeLabelMovesFromBlueToRed) {
    // The expected values follow a straight line over the raw numbers from 93000 to 160000, not
    // over minutes: (125000 - 93000) * 255 / 67000 is 121. Outside that span the result stays at 0
    // or 255.
    struct Case { int t; int h; } cases[] = {{0, 0}, {93000, 0}, {125000, 121}, {160000, 255}, {173000, 255}};
    for (const Case& c : cases) EXPECT_EQ(c.h, DynQuoteTimeRed(c.t)) << c.t;
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    HWND hLabel = GetDlgItem(h, IDC_DYN_TIME);
    HDC hdc = GetDC(hLabel);
    s_nMarketTime = 125000;
    // The window sets its colours in the device context it is handed, so the test can read them
    // back from the same one after the call.
    SendMessageA(h, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hLabel));
    // Blue is what red leaves of 255: 255 - 121 is 134.
    EXPECT_EQ(RGB(121, 0, 134), GetBkColor(hdc));
    EXPECT_EQ(RGB(255, 255, 255), GetTextColor(hdc));
    s_nMarketTime = 93000;
    SendMessageA(h, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hLabel));
    EXPECT_EQ(RGB(0, 0, 255), GetBkColor(hdc));
    ReleaseDC(hLabel, hdc);
}

TEST_F(DynQuoteWindow, ANewWindowTakesTheLastClosedOnesSize) {
    HWND a = Open("IBM");
    ASSERT_NE(nullptr, a);
    // An uneven size, hardly one that a new window would get by default, so finding it again in
    // the second window shows that it was remembered.
    SetWindowPos(a, nullptr, 0, 0, 517, 289, SWP_NOMOVE | SWP_NOZORDER);
    Close(a);
    HWND b = Open("IBM");
    ASSERT_NE(nullptr, b);
    RECT rc;
    GetWindowRect(b, &rc);
    EXPECT_EQ(517, rc.right - rc.left);
    EXPECT_EQ(289, rc.bottom - rc.top);
}

TEST_F(DynQuoteWindow, ApplyFromTheDataFieldSetupTakesTheListRowsAndWidth) {
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    QQWinParms* p = DynQuoteParmsOf(h);
    // Read before Apply, while cells are still 20 characters wide, as the base for the scaled
    // width expected below.
    int nWidth = p->layout.nCellWidth;
    // The dialog's Apply writes the visible list, then sends 1034 with its settings word.
    DataFieldList& visible = DynQuoteSetupVisibleList();
    // This is a reference to the list the window itself reads when the Apply message arrives, so
    // changing it here takes the place of the dialog's controls.
    visible.clear();
    for (const char* psz : {"  Bid", "  Ask", "  Company"}) {
        DataFieldItem e{};
        lstrcpynA(e.szCaption, psz, sizeof e.szCaption);
        visible.push_back(e);
    }
    // The word packs the characters per cell from bit 20 and the rows from bit 8, so 30 and 4 must
    // show up again in the checks below.
    SendMessageA(h, UM_DYN_FIELDSETUPAPPLY, (30u << 20) | (4u << 8) | 9u, 2);
    ASSERT_EQ(3u, p->items.size());
    EXPECT_STREQ("  Company", p->items[2]->pField->pszLongName);
    EXPECT_EQ("International Business Machines", Value(p, "  Company"));
    EXPECT_EQ(4, p->layout.nRows);
    EXPECT_EQ(30, SendMessageA(h, WM_DYN_GETCELLWIDTH, 0, 0));
    // The pixel width grows with the characters: 100 pixels at 20 characters would become 150 at
    // 30. The product is taken before the integer division so that no fraction is lost early.
    EXPECT_EQ(nWidth * 30 / 20, p->layout.nCellWidth);
    // The lists the dialog is given: the window's cells, and all 79 entries marked.
    DynQuoteSetupLists(h);
    ASSERT_EQ(3u, visible.size());
    const DataFieldList& available = DynQuoteSetupAvailableList();
    ASSERT_EQ(79u, available.size());
    EXPECT_EQ(kDataFieldHeader, available[0].dwFlags);
    int nShown = 0;
    for (const DataFieldItem& e : available) nShown += (e.dwFlags & kDataFieldShown) ? 1 : 0;
    EXPECT_EQ(3, nShown);
    EXPECT_EQ(reinterpret_cast<LRESULT>(&DynQuoteFields[0]), SendMessageA(h, WM_DYN_FIRSTFIELD, 0, 0));
    // Continues from where the previous message left off, so the two must be sent in this order.
    EXPECT_EQ(reinterpret_cast<LRESULT>(&DynQuoteFields[1]), SendMessageA(h, WM_DYN_NEXTFIELD, 0, 0));
}

TEST_F(DynQuoteWindow, ADropShowsTheSymbolAndAShownSymbolComesFromTheFrame) {
    int nMsft = Add("MSFT");
    ASSERT_GT(nMsft, 0);
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    // The drag and drop manager is global. It is emptied before the drop so that MSFT is the one
    // item, and again afterwards so that nothing is left for another test.
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol("MSFT");
    SendMessageA(h, UM_DROPSYMBOL, 0, 0);
    g_DragDropMgr.ClearItems();
    kdtest::PumpPending();
    EXPECT_EQ("MSFT", kdtest::Text(GetDlgItem(h, IDC_DYN_SYMBOL)));
    EXPECT_EQ(nMsft, DynQuoteParmsOf(h)->nSymbol);
    // Position 0 means that the caption starts with this text. This test gives MSFT no company
    // name, so the rest of the caption is left open.
    EXPECT_EQ(0u, kdtest::Text(h).find("Dynamic Quote--MSFT"));
    EXPECT_EQ("MSFT", s_handOffText) << "the hand-off text, not started";
    EXPECT_TRUE(s_handOffs.empty());
    // The frame shows an open window for a symbol (Quick Quote of another window).
    ASSERT_EQ(1, ShowViewOfType(VT_QQUOTE, "IBM"));
    kdtest::PumpPending();
    EXPECT_EQ("Dynamic Quote--IBM International Business Machines", kdtest::Text(h));
    EXPECT_STREQ("IBM", PendingSettingsOf(VT_QQUOTE)->szName);
}

TEST_F(DynQuoteWindow, TheDefaultColoursAndTheSavedDefaultColours) {
    HWND a = Open("IBM");
    ASSERT_NE(nullptr, a);
    tdViewParamsRec c = Block(a);
    // Basic; white on (0, 64, 128); black on green up, white on red down; black window.
    EXPECT_EQ(DYN_SCHEME_BASIC, c.aOptA[0]);
    const COLORREF kText[4] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
    const COLORREF kBack[4] = {RGB(0, 64, 128), RGB(0, 255, 0), RGB(255, 0, 0), RGB(0, 0, 0)};
    // The four slots are, in order, a normal cell, up, down and the window itself.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kText[i], c.aText[DYN_SET_CURRENT + i]) << i;
        EXPECT_EQ(kBack[i], c.aBack[DYN_SET_CURRENT + i]) << i;
    }
    // The cells carry colours of their own, so the block being right is not enough; the up colour
    // must have reached them too.
    EXPECT_EQ(RGB(0, 255, 0), DynQuoteParmsOf(a)->items[0]->up.crBack);
    // Extended, then "Save Default Colors": the file and the next window.
    SendMessageA(a, WM_COMMAND, 5906, 0);
    EXPECT_EQ(RGB(0, 96, 160), Block(a).aBack[DYN_SET_CURRENT]);
    SendMessageA(a, WM_COMMAND, 5013, 0);
    std::string file = ReadWhole("DYNDefColors.dyq");
    ASSERT_EQ(792u, file.size());
    tdViewParamsRec saved = Block(a);
    // The length field in the file holds 788, the 792 bytes of the block less 4. The copy gets the
    // same value before the two are compared byte by byte.
    saved.wVersion = 788;
    EXPECT_EQ(Bytes(&saved, sizeof saved), file);
    HWND b = Open("IBM");
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(DYN_SCHEME_EXTENDED, Block(b).aOptA[0]);
    EXPECT_EQ(RGB(106, 114, 223), Block(b).aBack[DYN_SET_CURRENT + DYN_SLOT_WINDOW]);
}

TEST_F(DynQuoteWindow, SystemColoursAfterASystemColourChange) {
    HWND a = Open("IBM");
    ASSERT_NE(nullptr, a);
    // The system tells the frame; the frame tells its Dynamic Quote children.
    SendMessageA(g_hFrameWnd, WM_SYSCOLORCHANGE, 0, 0);
    HWND b = Open("IBM");
    ASSERT_NE(nullptr, b);
    SendMessageA(b, WM_COMMAND, 9078, 0);
    tdViewParamsRec c = Block(b);
    EXPECT_EQ(DYN_SCHEME_SYSTEM, c.aOptA[0]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), c.aText[DYN_SET_CURRENT + i]) << i;
    // Green and red keep their meaning in the system scheme; the text and the window background
    // are what follow the Windows colours.
    EXPECT_EQ(RGB(0, 255, 0), c.aBack[DYN_SET_CURRENT + DYN_SLOT_UP]);
    EXPECT_EQ(RGB(255, 0, 0), c.aBack[DYN_SET_CURRENT + DYN_SLOT_DOWN]);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), c.aBack[DYN_SET_CURRENT + DYN_SLOT_WINDOW]);
}

TEST_F(DynQuoteWindow, TheDesktopLayoutFileIsWrittenByteForByteAndReadBack) {
    HWND a = Open("IBM");
    ASSERT_NE(nullptr, a);
    SendMessageA(a, WM_DYN_CLEARDISPITEMS, 0, 0);
    SendMessageA(a, WM_DYN_ADDDISPITEM, 0, reinterpret_cast<LPARAM>("  Last"));
    // Names are matched with regard to case, so this one is turned away and the file must list two
    // cells, not three.
    SendMessageA(a, WM_DYN_ADDDISPITEM, 0, reinterpret_cast<LPARAM>("  last"));  // not in the catalogue
    SendMessageA(a, WM_DYN_ADDDISPITEM, 0, reinterpret_cast<LPARAM>("  Volume"));
    SendMessageA(a, WM_DYN_SETROWS, 0, 3);
    SendMessageA(a, UM_DYN_SAVESTATE, 0, 0);
    int nId = Settings(a).nFileWindow;
    // A window that saves its state takes its own handle value as the file id, which also keeps
    // two open windows from sharing a file.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<INT_PTR>(a)), nId);
    char szFile[16];
    snprintf(szFile, sizeof szFile, "%08X.dyq", static_cast<unsigned>(nId));
    tdViewParamsRec block = Block(a);
    block.wVersion = 788;
    // The block comes first, then the number of cells, their names, the rows and the characters
    // per cell. Here that makes 792 + 4 + 11 + 13 + 4 + 4 = 828 bytes.
    std::string want = Bytes(&block, sizeof block) + U32(2) + Name("  Last") + Name("  Volume") + U32(3) + U32(20);
    EXPECT_EQ(want, ReadWhole(szFile));
    // A layout replay opens a window with the saved id: its cells, rows and width, the file gone.
    HWND b = Replay(nId, nullptr);
    ASSERT_NE(nullptr, b);
    QQWinParms* p = DynQuoteParmsOf(b);
    ASSERT_EQ(2u, p->items.size());
    EXPECT_STREQ("  Volume", p->items[1]->pField->pszLongName);
    EXPECT_EQ(3, p->layout.nRows);
    EXPECT_EQ(GetFileAttributesA(szFile), INVALID_FILE_ATTRIBUTES);

    // A saved file whose length field is not 788: the default colours and the default cells.
    block.wVersion = 787;
    // The file asks for the extended scheme and a single cell, so the basic scheme and 19 cells in
    // the window prove that none of it was used.
    block.aOptA[0] = DYN_SCHEME_EXTENDED;
    std::string bad = Bytes(&block, sizeof block) + U32(1) + Name("  Last") + U32(3) + U32(20);
    HWND c = Replay(nId, &bad);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(19u, DynQuoteParmsOf(c)->items.size());
    EXPECT_EQ(5, DynQuoteParmsOf(c)->layout.nRows);
    EXPECT_EQ(DYN_SCHEME_BASIC, Block(c).aOptA[0]);

    // Rows and a width the setup would refuse: the defaults, the cells kept.
    block.wVersion = 788;
    // Numbers this large would overflow an int once multiplied into pixel sizes. The file is
    // otherwise well formed, so its one cell is still taken.
    std::string huge = Bytes(&block, sizeof block) + U32(1) + Name("  Last") + U32(0x7FFFFFFF) + U32(0x40000000);
    HWND e = Replay(nId, &huge);
    ASSERT_NE(nullptr, e);
    ASSERT_EQ(1u, DynQuoteParmsOf(e)->items.size());
    EXPECT_EQ(5, DynQuoteParmsOf(e)->layout.nRows);
    EXPECT_EQ(20, DynQuoteParmsOf(e)->nCellChars);
    EXPECT_GT(DynQuoteParmsOf(e)->layout.nCellWidth, 0);
}

TEST_F(DynQuoteWindow, QuickQuoteOpensAWindowForTheSymbolWhenNoneIsOpen) {
    int nMsft = Add("MSFT");
    ASSERT_GT(nMsft, 0);
    strcpy(QExt[nMsft].szCompanyName, "Microsoft");
    tdViewSettingsRec before = *PendingSettingsOf(VT_QQUOTE);
    ASSERT_EQ(1, ShowViewOfType(VT_QQUOTE, "MSFT"));
    kdtest::PumpPending();
    HWND h = FindViewOfType(VT_QQUOTE);
    ASSERT_NE(nullptr, h);
    // This window was opened by the frame's function and not by Open, so it is added by hand for
    // TearDown to close.
    opened.push_back(h);
    EXPECT_EQ("Dynamic Quote--MSFT Microsoft", kdtest::Text(h));
    EXPECT_EQ(nMsft, DynQuoteParmsOf(h)->nSymbol);
    EXPECT_EQ(0, memcmp(&before, PendingSettingsOf(VT_QQUOTE), sizeof before)) << "the template is put back";
}

TEST_F(DynQuoteWindow, ATabHostedWindowGivesItsTabTheSymbol) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TabParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DqTabParent";
    RegisterClassA(&wc);
    HWND hTab = CreateWindowA("DqTabParent", "tabs", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(nullptr, hTab);
    s_tabSymbols.clear();
    // Static because g_Host keeps the pointer after the test has returned.
    static char szCommandSymbol[32] = "IBM";
    g_Host.pszCommandSymbol = szCommandSymbol;
    g_PendingViewData.bFlags |= kViewTabHosted;
    g_bTabViewCreation = true;
    HWND h = OpenDynQuote(hTab, 0);
    kdtest::PumpPending();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(hTab, GetParent(h));
    EXPECT_EQ(std::vector<std::string>{"IBM"}, s_tabSymbols) << "the symbol from the frame's command symbol";
    Type(h, "MSFT", VK_RETURN);
    EXPECT_EQ((std::vector<std::string>{"IBM", "MSFT"}), s_tabSymbols);
    // The window is a child of the tab frame and not of the MDI client, so it is destroyed
    // directly, before its parent, and is not put in the opened list.
    DestroyWindow(h);
    DestroyWindow(hTab);
    kdtest::PumpPending();
}

} // namespace

// "Show/Hide Menu" reaches the frame as the command it takes (WM_COMMAND 6861).
TEST_F(DynQuoteWindow, ShowHideMenuGoesToTheFrameAsItsCommand) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(kdtest::ShowHideMenuReachesTheFrame(h));
}
