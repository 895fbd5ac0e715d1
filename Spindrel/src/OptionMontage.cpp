// The option montage: four tables over the feed's Level II records of one option.
#include "OptionMontage.h"

#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "PaneEvent.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"

namespace {

// Shared by every montage in the process. While it is empty, no text maps to exchange code 3.
char g_szFirmExchange[16];

struct MontageColour { COLORREF text, back; const char* name; };
// The position in this table is the colour index that rows refer to: 1 for the COMP row, 2 to 7
// for the price tiers set by Recolour. ResetTable loops over exactly eight entries, so a change of
// length must be made there too.
const MontageColour kColours[8] = {
    {0x000000, 0xFFFFFF, "Table Defaults"}, {0xFFFFFF, 0x000000, "COMP"}, {0xFFFFFF, 0x6A0000, "Tier 1"},
    {0xFFFFFF, 0xBE0000, "Tier 2"},         {0xFFFFFF, 0xFA5E1A, "Tier 3"}, {0xFFFFFF, 0xFF9500, "Tier 4"},
    {0xFFFFFF, 0xFFBF59, "Tier 5"},         {0xFFFFFF, 0xFFBF59, "Tier 6"},
};

int Rows(tdWinTableRec* t) { return t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0; }

void SetCompNames(Level2Entry& r)
{
    snprintf(r.szMMID, sizeof r.szMMID, "%s", "COMP");
    snprintf(r.szMMIDAlt, sizeof r.szMMIDAlt, "%s", "COMP");
    snprintf(r.cMMID, sizeof r.cMMID, "%s", "COMP");
}

// A row at a logical position read in place (the scans below look at every row of a side for
// each update); null when there is none. *pnPhys: its physical row.
const Level2Entry* RowAt(tdWinTableRec* t, int i, int* pnPhys = nullptr)
{
    // A table whose row length differs from Level2Entry is refused, because the cast below would
    // misread it. The result points into the table's own row storage, so use it before any call
    // that adds, deletes or moves rows.
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    if (!p || p->rowLength != (int)sizeof(Level2Entry) || i < 0 || i >= p->rowCount) return nullptr;
    // Logical order is what the scans walk; natural maps it to the physical row, which is the
    // number WT_ROW_COLOR takes.
    if (pnPhys) *pnPhys = p->natural[i];
    return reinterpret_cast<const Level2Entry*>(p->rows + (size_t)p->natural[i] * (size_t)p->rowLength);
}

// The row of a participant (MMID, exact) by its logical position; -1 when none.
int FindMmid(tdWinTableRec* t, const char* pszMmid, int nFirst)
{
    // Callers pass nFirst = 1 in summary mode to step over the COMP row at position 0. The bounded
    // compare also copes with a name that fills the whole field without a terminator.
    for (int i = nFirst, n = Rows(t); i < n; ++i)
        if (const Level2Entry* r = RowAt(t, i); r && strncmp(r->szMMID, pszMmid, sizeof r->szMMID) == 0)
            return i;
    return -1;
}

// True when price a belongs before price b on the side (bids falling, asks rising).
bool Better(int nSide, float a, float b) { return nSide == L2SIDE_BID ? a > b : a < b; }

void TimeText(const Level2Entry& e, char* psz, size_t cch)
{
    // The time is packed one part per byte from the top, and the lowest byte is dropped:
    // 0x0A1E0F00 gives "10:30:15".
    const uint32_t t = e.iTime;
    snprintf(psz, cch, "%02u:%02u:%02u", (t >> 24) & 0xFF, (t >> 16) & 0xFF, (t >> 8) & 0xFF);
}

} // namespace

void SetFirmExchangeCode(const char* pszCode) { snprintf(g_szFirmExchange, sizeof g_szFirmExchange, "%s", pszCode ? pszCode : ""); }
const char* FirmExchangeCode() { return g_szFirmExchange; }

int MontageExchangeCode(const char* pszText)
{
    if (!pszText || !*pszText) return 4;
    if (!strcmp(pszText, "ISE")) return 0;
    if (!strcmp(pszText, "CBO")) return 1;
    if (!strcmp(pszText, "PHS")) return 2;
    // Tested after the fixed names, so a firm code equal to one of them still yields that name's
    // number. Any other text falls through to 4.
    if (g_szFirmExchange[0] && !strcmp(pszText, g_szFirmExchange)) return 3;
    return 4;
}

COptionMontage::COptionMontage() : CDialogWnd(PANE_OPTION_MONTAGE, nullptr) {}
COptionMontage::COptionMontage(HWND hOwnerPane) : CDialogWnd(PANE_OPTION_MONTAGE, hOwnerPane), m_hParentPane(hOwnerPane) {}

COptionMontage::~COptionMontage()
{
    // The handle is taken first, and the watchers go before the window does, so the feed is not
    // left with a registration for a destroyed window.
    HWND h = Window();
    DropTables();
    if (h) {
        RemoveLevel2Watchers((intptr_t)h);
        if (IsWindow(h)) DestroyWindow(h);
    }
}

HWND COptionMontage::CreateMontageDialog(int nTemplateId, HWND hParent)
{
    // Must be set before Create, since OnInitDialog reads the mode to decide whether to seed the
    // COMP rows.
    m_nSummaryMode = 1;
    m_hParentPane = hParent;
    return Create(nTemplateId, hParent, 0, 0);
}

HWND COptionMontage::CreateTracker(HWND hParent)
{
    // Mode 0 has no COMP row, so participants start at position 0, and HandleRecord reports
    // changes to the owner, which it does not do in summary mode.
    m_nSummaryMode = 0;
    m_hParentPane = hParent;
    return Create(PANE_OPTION_MONTAGE, hParent, 0, 0);
}

void COptionMontage::SetMontageOwner(HWND hOwnerWnd)
{
    // A null handle keeps the previous owner.
    if (hOwnerWnd) m_hOwnerWnd = hOwnerWnd;
}

LRESULT COptionMontage::NotifyMontageOwner(int nCode, intptr_t nValue, intptr_t nData)
{
    if (!m_hOwnerWnd || !IsWindow(m_hOwnerWnd)) return -1;
    // The record lives on this stack frame. SendMessageA returns only after the owner has handled
    // it, so the owner must copy what it wants to keep and not store the pointer.
    PaneEventRec r = {Window(), PANE_OPTION_MONTAGE, nCode, nValue, nData};
    return SendMessageA(m_hOwnerWnd, UM_SPREADCMD, (WPARAM)nCode, (LPARAM)&r);
}

void COptionMontage::DropTables()
{
    // Only forgets the pointers; the tables belong to their child windows. The other methods treat
    // null as "no table".
    m_pBid = m_pAsk = m_pBidComp = m_pAskComp = nullptr;
}

void COptionMontage::ResetTable(tdWinTableRec* t)
{
    if (!t) return;
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, 0xE0E0E0, 0xE0E0E0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, 0x646464, 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, 0xC8C8C8, 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, 0x000000, 0xC8C8C8);
    WtSetColorPair(t, WT_COLOR_DEFAULT, 2, 0xFFFFFF, 0x6464FA);
    WtEnableColorSetup(t, 1, nullptr, nullptr);
    for (int i = 0; i < 8; ++i) {
        tdWtColorIndexRec e = {};
        e.text = kColours[i].text;
        e.back = kColours[i].back;
        e.flags = 1;
        // The stored value is one more than the index, so the COMP entry at index 1 carries 2.
        e.value = i + 1;
        snprintf(e.name, sizeof e.name, "%s", kColours[i].name);
        WtSetColorIndex(t, i, &e);
    }
    WtSet(t, WT_TBL_SETOPTIONS, 0, 0x104, 0);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0xC0, 0);
}

void COptionMontage::OnInitDialog(HWND hWnd)
{
    if (!m_Font.lfFaceName[0]) {
        m_Font.lfHeight = 14;
        m_Font.lfWeight = 400;
        snprintf(m_Font.lfFaceName, sizeof m_Font.lfFaceName, "%s", "MS Sans Serif");
    }
    struct { int nId; const char* pszText; tdWinTableRec** pp; } a[] = {
        {IDC_MONTAGE_BID, "Buy Table", &m_pBid}, {IDC_MONTAGE_ASK, "Sell Table", &m_pAsk},
        {IDC_MONTAGE_ASK_COMP, "Sell Comp Table", &m_pAskComp}, {IDC_MONTAGE_BID_COMP, "Buy Comp Table", &m_pBidComp}};
    HINSTANCE hInst = (HINSTANCE)GetWindowLongPtrA(hWnd, GWLP_HINSTANCE);
    for (auto& x : a) {
        HWND h = CreateWindowExA(0, "WinTbl", "CLvl2MontageTbl", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0, hWnd,
                                 (HMENU)(INT_PTR)x.nId, hInst, nullptr);
        *x.pp = h ? WtFromWindow(h) : nullptr;
        // One failure drops all four pointers, so later code finds either a full set or none.
        if (!*x.pp) {
            DropTables();
            return;
        }
        SetWindowTextA(h, x.pszText);
    }
    for (auto& x : a) {
        ResetTable(*x.pp);
        WtSetColumnDecimals(*x.pp, MONTAGE_COL_PRICE, 4);
    }
    for (tdWinTableRec* t : {m_pBid, m_pAsk}) {
        WtAddMenuItem(t, 0, MF_STRING, WT_CMD_PREFERENCES, "Setup Table Preferences");
        WtAddMenuItem(t, 0, MF_STRING, 2002, "Reset to Original Defaults");
    }
    WtSet(m_pBid, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&m_Font), 0);
    WtSet(m_pAsk, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&m_Font), 0);
    // Loaded after the defaults and the font, so that saved settings win over them. A negative
    // result puts the default colours and options back.
    if (WtLoadSettingsIn(m_pBid, "Montage_BuyTbl.cfg", 3, "Save") < 0) ResetTable(m_pBid);
    if (WtLoadSettingsIn(m_pAsk, "Montage_SellTbl.cfg", 3, "Save") < 0) ResetTable(m_pAsk);
    // The comp tables start hidden but are kept up to date all the same, because the COMP row is
    // copied from their first row.
    ShowWindow(GetDlgItem(hWnd, IDC_MONTAGE_ASK_COMP), SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_MONTAGE_BID_COMP), SW_HIDE);
    if (m_nSummaryMode) ClearTables(true);
}

void COptionMontage::ShowMontageComp(bool bOn)
{
    // The choice is remembered even when there is no window to apply it to.
    m_bCompShown = bOn;
    HWND h = Window();
    if (!h) return;
    ShowWindow(GetDlgItem(h, IDC_MONTAGE_BID), bOn ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(h, IDC_MONTAGE_ASK), bOn ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(h, IDC_MONTAGE_BID_COMP), bOn ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(h, IDC_MONTAGE_ASK_COMP), bOn ? SW_SHOW : SW_HIDE);
}

void COptionMontage::SaveMontageTables()
{
    // The file names must match those OnInitDialog loads. The comp tables have no saved settings.
    if (m_pBid) WtSaveSettingsIn(m_pBid, "Montage_BuyTbl.cfg", 0, "Save");
    if (m_pAsk) WtSaveSettingsIn(m_pAsk, "Montage_SellTbl.cfg", 0, "Save");
}

void COptionMontage::ClearTables(bool bCompRows)
{
    for (tdWinTableRec* t : {m_pBid, m_pAsk, m_pBidComp, m_pAskComp})
        if (t) WtClearRows(t, 0);
    // Summary mode relies on a COMP row at position 0 of both visible tables: searches, inserts
    // and colouring start at 1. Any clearing in that mode must therefore put the row back, even
    // with no quotes.
    if (!bCompRows) return;
    for (tdWinTableRec* t : {m_pBid, m_pAsk}) {
        if (!t) continue;
        Level2Entry r = {};
        SetCompNames(r);
        int n = WtAddRow(t, 0, &r, WT_POS_END);
        if (n >= 0) WtSet(t, WT_ROW_COLOR, n, 1, 0);
    }
}

int COptionMontage::SetMontageSymbol(const char* pszSymbol)
{
    HWND h = Window();
    if (!pszSymbol || !*pszSymbol) {
        if (h) RemoveLevel2Watchers((intptr_t)h);
        ClearTables(m_nSummaryMode != 0);
        m_nSymbol = 0;
        return -1;
    }
    char sz[64];
    snprintf(sz, sizeof sz, "%s", pszSymbol);
    int n = SubscribeSymbol(sz);
    // A failed subscription and a symbol already on show both return -1 and leave tables and
    // watchers as they were, so -1 does not always mean an error.
    if (n <= 0 || n == m_nSymbol) return -1;
    // The order matters: the old watchers go, the tables are emptied, and m_nSymbol is set before
    // the new watcher is added, because HandleRecord drops records whose symbol differs from it.
    if (h) RemoveLevel2Watchers((intptr_t)h);
    ClearTables(m_nSummaryMode != 0);
    m_nSymbol = n;
    if (h) AddLevel2Watcher(n, nullptr, (intptr_t)h, UM_MONTAGE_LEVEL2, MONTAGE_LEVEL2_KEY, n);
    return 0;
}

bool COptionMontage::FindQuote(int nSide, const char* pszMmid, float* pfPrice, int* pnSize) const
{
    tdWinTableRec* t = nSide == L2SIDE_BID ? m_pBid : m_pAsk;
    if (!t || !pszMmid) return false;
    // Starts past the COMP row in summary mode, so the total is never returned as a participant's
    // quote. The outputs stay untouched when the result is false.
    int i = FindMmid(t, pszMmid, m_nSummaryMode ? 1 : 0);
    Level2Entry r;
    if (i < 0 || WtReadRowAt(t, 0, i, &r) < 0) return false;
    if (pfPrice) *pfPrice = r.fPrice;
    if (pnSize) *pnSize = r.iSize;
    return true;
}

// Keeps one row per price, best first, holding the summed size and the time of the latest
// addition. With bids at 5.20 and 5.10, adding 5.15 passes 5.20, beats 5.10 and is inserted at
// position 1.
void COptionMontage::CompAdd(int nSide, float fPrice, int nSize, const char* pszTime)
{
    tdWinTableRec* c = nSide == L2SIDE_BID ? m_pBidComp : m_pAskComp;
    if (!c) return;
    Level2Entry r;
    const int n = Rows(c);
    for (int i = 0; i < n; ++i) {
        if (WtReadRowAt(c, 0, i, &r) < 0) continue;
        if (r.fPrice == fPrice) {
            r.iSize += nSize;
            snprintf(r.szTime, sizeof r.szTime, "%s", pszTime);
            WtWriteRowAt(c, 0, i, &r);
            WriteCompRow(nSide);
            return;
        }
        if (Better(nSide, fPrice, r.fPrice)) {
            Level2Entry x = {};
            x.fPrice = fPrice, x.iSize = nSize;
            snprintf(x.szTime, sizeof x.szTime, "%s", pszTime);
            WtInsertRow(c, 0, &x, i);
            WriteCompRow(nSide);
            return;
        }
    }
    // No row had this price or a worse one, so it becomes the last level; this also covers an
    // empty table.
    Level2Entry x = {};
    x.fPrice = fPrice, x.iSize = nSize;
    snprintf(x.szTime, sizeof x.szTime, "%s", pszTime);
    WtAddRow(c, 0, &x, WT_POS_END);
    WriteCompRow(nSide);
}

// Undoes an earlier CompAdd, so pass the price and size that were added then, not the new ones.
// From 30 at a price, removing 10 leaves 20, and removing 20 more deletes the level. An unknown
// price changes nothing.
void COptionMontage::CompRemove(int nSide, float fPrice, int nSize)
{
    tdWinTableRec* c = nSide == L2SIDE_BID ? m_pBidComp : m_pAskComp;
    if (!c) return;
    Level2Entry r;
    for (int i = 0, n = Rows(c); i < n; ++i) {
        if (WtReadRowAt(c, 0, i, &r) < 0 || r.fPrice != fPrice) continue;
        r.iSize -= nSize;
        if (r.iSize <= 0) WtDeleteRowAt(c, 0, i);
        else WtWriteRowAt(c, 0, i, &r);
        break;
    }
    WriteCompRow(nSide);
}

void COptionMontage::WriteCompRow(int nSide)
{
    if (!m_nSummaryMode) return;
    tdWinTableRec* t = nSide == L2SIDE_BID ? m_pBid : m_pAsk;
    tdWinTableRec* c = nSide == L2SIDE_BID ? m_pBidComp : m_pAskComp;
    if (!t || !c) return;
    // Stays zero when the side has no levels, so the COMP row then shows no price or size instead
    // of the last best one.
    Level2Entry r = {};
    if (Rows(c) > 0) WtReadRowAt(c, 0, 0, &r);
    SetCompNames(r);
    if (Rows(t) == 0) WtAddRow(t, 0, &r, WT_POS_END);
    else WtWriteRowAt(t, 0, 0, &r);
}

void COptionMontage::Recolour(int nSide)
{
    tdWinTableRec* t = nSide == L2SIDE_BID ? m_pBid : m_pAsk;
    const int n = Rows(t);
    // Nothing to colour when there are no rows, or only the COMP row.
    if (n == 0 || (m_nSummaryMode && n == 1)) return;
    int nFirst = 0;
    Level2Entry r;
    if (m_nSummaryMode) {
        int nPhys = WtReadRowAt(t, 0, 0, &r);
        if (nPhys >= 0) WtSet(t, WT_ROW_COLOR, nPhys, 1, 0);
        nFirst = 1;
    }
    int nLevel = 0;
    float fPrev = 0;
    for (int i = nFirst; i < n; ++i) {
        int nPhys = -1;
        const Level2Entry* q = RowAt(t, i, &nPhys);
        if (!q) continue;
        // Relies on rows being sorted by price: each change of price moves to the next tier.
        // Prices 5.20, 5.20, 5.15, 5.10 get colours 2, 2, 3, 4. The cap at 5 makes the sixth and
        // all worse prices share colour 7.
        if (i > nFirst && q->fPrice != fPrev && nLevel < 5) ++nLevel;
        fPrev = q->fPrice;
        WtSet(t, WT_ROW_COLOR, nPhys, 2 + nLevel, 0);
    }
}

void COptionMontage::InsertInOrder(int nSide, const Level2Entry& r)
{
    tdWinTableRec* t = nSide == L2SIDE_BID ? m_pBid : m_pAsk;
    for (int i = m_nSummaryMode ? 1 : 0, n = Rows(t); i < n; ++i) {
        const Level2Entry* x = RowAt(t, i);
        if (!x) continue;
        // Equality counts here, so a new quote goes above those already at the same price.
        if (nSide == L2SIDE_BID ? x->fPrice <= r.fPrice : x->fPrice >= r.fPrice) {
            WtInsertRow(t, 0, &r, i);
            return;
        }
    }
    WtAddRow(t, 0, &r, WT_POS_END);
}

// Applies one feed record to its side: finds the participant's row, then deletes, rewrites or
// moves it, and makes the same change in the comp table. Each participant keeps at most one row
// per side, and its old price and size must leave the comp table once, before the new ones are
// added.
void COptionMontage::HandleRecord(const Level2Entry& e, int nSymbol)
{
    if (!m_pBid || !m_pAsk) return;
    const bool bSummary = m_nSummaryMode != 0;
    if (e.event == L2EV_CLEARED) {
        if (nSymbol != m_nSymbol) return;
        ClearTables(bSummary);
        if (!bSummary) NotifyMontageOwner(TE_MONTAGE_CHANGED, 0, 0);
        return;
    }
    if (e.event != L2EV_DELETED && e.event != L2EV_CHANGED) return;
    if (nSymbol != m_nSymbol || (e.iFlags & 0x10) || (e.side != L2SIDE_BID && e.side != L2SIDE_ASK)) return;
    const int nSide = e.side;
    tdWinTableRec* t = nSide == L2SIDE_BID ? m_pBid : m_pAsk;
    // The extra byte guarantees a terminator for MontageExchangeCode, even when the name fills its
    // field.
    char szMmid[sizeof e.szMMID + 1];
    memcpy(szMmid, e.szMMID, sizeof e.szMMID);
    szMmid[sizeof e.szMMID] = 0;
    const int nFirst = bSummary ? 1 : 0;
    int nAt = FindMmid(t, szMmid, nFirst);
    // Saved before any deletion, because CompRemove needs the old price and size after the row is
    // gone.
    Level2Entry old = {};
    if (nAt >= 0) WtReadRowAt(t, 0, nAt, &old);

    if (e.event == L2EV_DELETED) {
        if (nAt >= 0) {
            WtDeleteRowAt(t, 0, nAt);
            CompRemove(nSide, old.fPrice, old.iSize);
            if (!bSummary) NotifyMontageOwner(TE_MONTAGE_CHANGED, 0, 0);
        }
        Recolour(nSide);
        return;
    }

    Level2Entry r = e;
    TimeText(e, r.szTime, sizeof r.szTime);
    // Summary mode shows a zero price if there is size; the tracker needs both.
    const bool bShow = bSummary ? e.iSize > 0 : (e.iSize >= 1 && e.fPrice != 0);
    const bool bExisted = nAt >= 0;
    // True while the comp table still counts the old quote, so that the move below takes it out
    // only once.
    bool bOldInComp = bExisted;
    if (bExisted) {
        if (e.fPrice == 0 && e.iSize == 0) {
            WtDeleteRowAt(t, 0, nAt);
            CompRemove(nSide, old.fPrice, old.iSize);
            if (!bSummary) NotifyMontageOwner(TE_MONTAGE_CHANGED, 0, 0);
            Recolour(nSide);
            if (!bSummary) NotifyMontageOwner(TE_MONTAGE_QUOTE, 1, MontageExchangeCode(szMmid));
            return;
        }
        // With the price unchanged the row keeps its place and colour, so neither sorting nor
        // Recolour is needed. The comp level changes only with the size: 10 becoming 25 removes 10
        // and adds 25.
        if (old.fPrice == e.fPrice && bShow) {
            WtWriteRowAt(t, 0, nAt, &r);
            if (r.iSize != old.iSize) {
                CompRemove(nSide, old.fPrice, old.iSize);
                CompAdd(nSide, r.fPrice, r.iSize, r.szTime);
            }
            if (!bSummary) {
                NotifyMontageOwner(TE_MONTAGE_CHANGED, 0, 0);
                NotifyMontageOwner(TE_MONTAGE_QUOTE, 1, MontageExchangeCode(szMmid));
            }
            return;
        }
        // The price moved or the quote is no longer shown, so the old row goes first; inserting
        // without this would leave the participant with two rows.
        WtDeleteRowAt(t, 0, nAt);
        if (!bShow) {
            CompRemove(nSide, old.fPrice, old.iSize);
            bOldInComp = false;
            if (!bSummary) NotifyMontageOwner(TE_MONTAGE_CHANGED, 0, 0);
            Recolour(nSide);
        }
    }
    if (bShow) {
        InsertInOrder(nSide, r);
        Recolour(nSide);
        // A bid moving from 10 at 5.10 to 20 at 5.15 takes 10 off the 5.10 level, then adds 20 at
        // 5.15.
        if (bOldInComp) CompRemove(nSide, old.fPrice, old.iSize);
        CompAdd(nSide, r.fPrice, r.iSize, r.szTime);
        if (!bSummary) NotifyMontageOwner(TE_MONTAGE_CHANGED, 0, 0);
    }
    // The value is 1 when the participant already had a row and 0 when it is new. It is sent even
    // if the quote is not shown.
    if (!bSummary) NotifyMontageOwner(TE_MONTAGE_QUOTE, bExisted ? 1 : 0, MontageExchangeCode(szMmid));
}

bool COptionMontage::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE: {
        // Sizing can arrive before the tables exist, and is then left unhandled.
        if (!m_pBid || !m_pAsk) return false;
        const int W = LOWORD(lParam), H = HIWORD(lParam);
        // Each comp table gets the same rectangle as its visible partner, so ShowMontageComp can
        // swap them without a new layout. An odd width leaves one pixel column uncovered: 301
        // gives two halves of 150.
        for (int nId : {IDC_MONTAGE_BID, IDC_MONTAGE_BID_COMP})
            SetWindowPos(GetDlgItem(hWnd, nId), nullptr, 0, 0, W / 2, H, SWP_NOZORDER | SWP_NOACTIVATE);
        for (int nId : {IDC_MONTAGE_ASK, IDC_MONTAGE_ASK_COMP})
            SetWindowPos(GetDlgItem(hWnd, nId), nullptr, W / 2, 0, W / 2, H, SWP_NOZORDER | SWP_NOACTIVATE);
        *pResult = 0;
        return true;
    }
    case UM_MONTAGE_LEVEL2:
        if (wParam == MONTAGE_LEVEL2_KEY) {
            // Copies: the handling may send events whose handlers reach the feed again.
            Level2Entry b = g_Level2Events[0], a = g_Level2Events[1];
            // A slot with event 0 holds nothing. The side comes from the record itself, not from
            // the slot, and lParam carries the symbol number.
            if (b.event) HandleRecord(b, (int)lParam);
            if (a.event) HandleRecord(a, (int)lParam);
        }
        *pResult = 0;
        return true;
    case WM_COMMAND:
        if (HIWORD(wParam) == 514 && (LOWORD(wParam) == IDC_MONTAGE_BID || LOWORD(wParam) == IDC_MONTAGE_ASK)) {
            NotifyMontageOwner(TE_MONTAGE_CLICK, 0,
                               reinterpret_cast<intptr_t>(LOWORD(wParam) == IDC_MONTAGE_BID ? m_pBid : m_pAsk));
            *pResult = 0;
            return true;
        }
        if (HIWORD(wParam) == 40 && (LOWORD(wParam) == IDC_MONTAGE_BID || LOWORD(wParam) == IDC_MONTAGE_ASK)) {
            tdWinTableRec* t = LOWORD(wParam) == IDC_MONTAGE_BID ? m_pBid : m_pAsk;
            const int nCmd = t ? WtTakeMenuCommand(t) : 0;
            // The table gets the command first; 2002 resets it here only when WtDoCommand returns
            // a negative result.
            if (t && WtDoCommand(t, nCmd) < 0 && nCmd == 2002) ResetTable(t);
            *pResult = 0;
            return true;
        }
        return false;
    case WM_DESTROY:
        // With the pointers null, HandleRecord returns at once for any record that still arrives.
        DropTables();
        RemoveLevel2Watchers((intptr_t)hWnd);
        return false;
    default: return false;
    }
}
