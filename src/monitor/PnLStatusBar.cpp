// The P&L status bars: item lists and files, creation and layout, pane texts, and the P&L
// Summary's totals.
#include "monitor/PnLStatusBar.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"

// Keeps two status bars, each driven by a program-wide item array whose order decides which pane
// shows which figure. The arrays are filled from the built-in tables or a file, and the layout
// then measures the shown items and cuts the bar into panes. Layout and refresh both rely on the
// shown items standing first, so the k-th shown item owns pane k. For the P&L Summary, row changes
// are booked into g_PnLTotals with a changed bit per figure, and a periodic tick repaints just the
// panes whose bits are set. The Account Monitor's panes are written directly by its setters. An
// item array must be filled before its bar is created, since an all-zero array leaves the bar
// hidden.
tdDataFieldRec g_AccMonStatusItems[ACCMON_STATUS_ITEMS];
tdDataFieldRec g_PnLStatusItems[PNL_STATUS_ITEMS];
HWND g_hAccMonStatusBar = nullptr;
HWND g_hPnLStatusBar = nullptr;
PnLTotals g_PnLTotals;

namespace AccMonStatus {
// Working lists between StatusItemsToFieldLists, which overwrites them, and
// FieldListsToStatusItems, which reads them back. Each window has its own pair, so editing one
// leaves the other alone.
DataFieldList g_Shown, g_Available;
}
namespace PnLStatus {
DataFieldList g_Shown, g_Available;
}

namespace {

// The sample text is never displayed in a pane: the layout measures prefix plus sample to fix the
// pane's width, so a wider sample gives a wider pane.
struct BuiltInItem {
    int nType;
    const char* pszName;
    const char* pszPrefix;
    const char* pszSample;
};

const char kBigNumber[] = "9,999,999,999";
const char kBigAmount[] = "9,999,999,999.99";

// Types 1 to 8 mean the same in both tables, but 9 is M2M here and Commission in the P&L table, so
// an item record makes sense only together with the window it belongs to.
const BuiltInItem kAccMonItems[ACCMON_STATUS_ITEMS] = {
    {1, "Shares", "Sh: ", kBigNumber},         {2, "Abs Shares", "AbsSh: ", kBigNumber},
    {3, "Profit", "Profit:", kBigAmount},      {4, "Value", "Value: ", kBigAmount},
    {5, "Abs Value", "AbsValue: ", kBigAmount}, {6, "Long", "Long: ", kBigAmount},
    {7, "Short", "Short: ", kBigAmount},       {8, "Percentage", "Per: ", "99"},
    {9, "M2M", "M2M: ", kBigAmount},           {10, "TheoM2M", "Theo: ", kBigAmount},
    {11, "Commission", "Comm: ", kBigAmount},
};
const BuiltInItem kPnLItems[PNL_STATUS_ITEMS] = {
    {1, "Shares", "Sh: ", kBigNumber},         {2, "Abs Shares", "AbsSh: ", kBigNumber},
    {3, "Profit", "Profit:", kBigAmount},      {4, "Value", "Value: ", kBigAmount},
    {5, "Abs Value", "AbsValue: ", kBigAmount}, {6, "Long", "Long: ", kBigAmount},
    {7, "Short", "Short: ", kBigAmount},       {8, "Percentage", "Per: ", "99"},
    {9, "Commission", "Comm: ", kBigAmount},   {10, "TheoM2M", "Theo: ", kBigAmount},
};

// The destination must hold 32 bytes. Clearing all of them first ends the text even when strncpy
// fills its 31 characters, and leaves no stray bytes behind a short text when the record is
// written to a file.
void CopyText31(char* pszDst, const char* pszSrc)
{
    memset(pszDst, 0, 32);
    strncpy(pszDst, pszSrc, 31);
}

void FillItem(tdDataFieldRec* p, const BuiltInItem& b)
{
    memset(p, 0, sizeof *p);
    p->dwCallerWord = static_cast<DWORD>(b.nType);
    p->bInVisibleList = 1;
    CopyText31(p->szCaption, b.pszName);
    CopyText31(p->szMatchText, b.pszPrefix);
    CopyText31(p->szSample, b.pszSample);
}

// The stored form of one item: the texts NUL-ended and bytes 101 to 119 zero.
void StoredItem(unsigned char* pOut, const tdDataFieldRec& item)
{
    // Clearing the whole record first is what makes the tail zero, because the copy stops where
    // abPad begins. The three texts start at 5, 37 and 69, and byte 31 of each is forced to NUL.
    memset(pOut, 0, STATUS_ITEM_SIZE);
    memcpy(pOut, &item, offsetof(tdDataFieldRec, abPad));
    pOut[5 + 31] = pOut[37 + 31] = pOut[69 + 31] = 0;
}

// The reverse of StoredItem. The NULs are set again because the bytes come from a file, and the
// texts are later printed with %s, which would run on past an unended one.
void LoadedItem(tdDataFieldRec* p, const unsigned char* pIn)
{
    memset(p, 0, sizeof *p);
    memcpy(p, pIn, offsetof(tdDataFieldRec, abPad));
    p->szCaption[31] = p->szMatchText[31] = p->szSample[31] = 0;
}

bool WriteItems(const char* pszFile, const tdDataFieldRec* pList, int nCount)
{
    if (!pszFile || !pList)
        return false;
    // Two 32-bit words, 1 and the item count, come before the records: 11 items give 8 + 11 * 120
    // = 1,328 bytes, 10 items give 1,208.
    std::string bytes(8 + static_cast<size_t>(nCount) * STATUS_ITEM_SIZE, '\0');
    int32_t head[2] = {1, nCount};
    memcpy(&bytes[0], head, sizeof head);
    for (int i = 0; i < nCount; ++i)
        StoredItem(reinterpret_cast<unsigned char*>(&bytes[8 + i * STATUS_ITEM_SIZE]), pList[i]);
    return WriteFileReplacing(pszFile, bytes);
}

// Reads a whole item file; false for a missing or short file or a count outside 0..nMax.
bool ReadItems(const char* pszFile, tdDataFieldRec* pOut, int nMax, int* pnCount)
{
    if (!pszFile)
        return false;
    FILE* f = fopen(pszFile, "rb");
    if (!f)
        return false;
    // The size expected follows from nMax, not from the count in the file, so a file holds room
    // for the full list even when its count is smaller. Bytes beyond that size are not read.
    const size_t cb = 8 + static_cast<size_t>(nMax) * STATUS_ITEM_SIZE;
    std::string bytes(cb, '\0');
    size_t got = fread(&bytes[0], 1, cb, f);
    fclose(f);
    if (got != cb)
        return false;
    int32_t head[2];
    memcpy(head, bytes.data(), sizeof head);
    if (head[1] < 0 || head[1] > nMax)
        return false;
    // Every slot is loaded, also those past the stored count; the caller gets the count separately
    // and decides what to do with the rest.
    for (int i = 0; i < nMax; ++i)
        LoadedItem(&pOut[i], reinterpret_cast<const unsigned char*>(bytes.data() + 8 + i * STATUS_ITEM_SIZE));
    *pnCount = head[1];
    return true;
}

// Shown items first, each group in its order.
void ShownFirst(tdDataFieldRec* pList, int nCount)
{
    // Stability matters: the order within the shown group is the order of the panes. Flags 0, 1,
    // 0, 1 on items A, B, C, D give B, D, A, C.
    std::stable_partition(pList, pList + nCount, [](const tdDataFieldRec& r) { return r.bInVisibleList == 1; });
}

int CountShown(const tdDataFieldRec* pList, int nCount)
{
    int n = 0;
    for (int i = 0; i < nCount; ++i)
        n += pList[i].bInVisibleList == 1;
    return n;
}

HWND CreateStatusBar(HWND hParent)
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    // Created with no size, as a status control docks itself at the bottom of its parent and works
    // out its own height.
    return CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | SBARS_SIZEGRIP, 0, 0, 0, 0,
                           hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(STATUSBAR_ID)), hInst, nullptr);
}

// Expects the shown items at the front of the list, since it counts them and then takes that many
// from index 0. False means that there is no bar window or nothing to show, and in the second case
// the bar is hidden.
bool LayoutStatusBar(HWND hStatus, const tdDataFieldRec* pList, int nCount)
{
    if (!hStatus || !IsWindow(hStatus))
        return false;
    int nShown = CountShown(pList, nCount);
    if (nShown == 0) {
        ShowWindow(hStatus, SW_HIDE);
        return false;
    }
    ShowWindow(hStatus, SW_SHOW);
    RECT rc = {0, 0, 0, 0};
    if (HWND hParent = GetParent(hStatus))
        GetClientRect(hParent, &rc);
    const int nEdge = rc.right;
    // Sized for the longer of the two lists, so it serves both windows.
    int aEnds[ACCMON_STATUS_ITEMS] = {};
    HDC hdc = GetDC(hStatus);
    HGDIOBJ hOld = nullptr;
    // Widths are measured in the bar's own font; without selecting it, the DC would measure in its
    // default font and the panes would not match the text drawn.
    if (HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hStatus, WM_GETFONT, 0, 0)))
        hOld = SelectObject(hdc, hFont);
    bool bClamped = false;
    for (int k = 0; k < nShown; ++k) {
        char sz[128];
        snprintf(sz, sizeof sz, "%s%s", pList[k].szMatchText, pList[k].szSample);
        SIZE size = {0, 0};
        GetTextExtentPoint32A(hdc, sz, static_cast<int>(strlen(sz)), &size);
        int nEnd = k == 0 ? size.cx : aEnds[k - 1] + size.cx + 8;
        // Once a pane passes the edge, it and all later ones are clamped, never ending left of the
        // pane before. With an edge of 400 and widths 150, 160 and 120, the ends are 150, 318 and
        // then 446, which is clamped to max(382, 318) = 382.
        if (bClamped || nEnd > nEdge) {
            bClamped = true;
            nEnd = std::max(nEdge - 18, k ? aEnds[k - 1] : 0);
        }
        aEnds[k] = nEnd;
    }
    // The last pane is stretched to the edge whatever its measured width, so 382 in the example
    // above becomes 400. The early return for no shown items keeps this index at 0 or more.
    aEnds[nShown - 1] = nEdge;
    // The earlier font goes back before the DC is released, so the bar's font is not left selected
    // in it.
    if (hOld)
        SelectObject(hdc, hOld);
    ReleaseDC(hStatus, hdc);
    // The zeros are not a real size: the control answers the move by fitting itself to the
    // parent's current client width.
    MoveWindow(hStatus, 0, 0, 0, 0, TRUE);
    SendMessageA(hStatus, SB_SETPARTS, static_cast<WPARAM>(nShown), reinterpret_cast<LPARAM>(aEnds));
    return true;
}

void ListsFromItems(DataFieldList& shown, DataFieldList& avail, const tdDataFieldRec* pList, int nCount)
{
    shown.clear();
    avail.clear();
    for (int i = 0; i < nCount; ++i)
        (pList[i].bInVisibleList ? shown : avail).push_back(pList[i]);
}

void ItemsFromLists(const DataFieldList& shown, const DataFieldList& avail, tdDataFieldRec* pList, int nCount)
{
    // Slots that the two lists do not fill stay zero, thus hidden and of type 0, which no pane
    // case matches. Items beyond nCount are dropped, the available ones first because they are
    // written last.
    memset(pList, 0, sizeof(tdDataFieldRec) * static_cast<size_t>(nCount));
    int n = 0;
    for (const DataFieldItem& r : shown) {
        if (n >= nCount)
            return;
        pList[n] = r;
        // The flag is set from the list the item is now in, since an item moved between the lists
        // may still carry its old flag. Writing the shown list first also keeps the order that the
        // layout needs.
        pList[n++].bInVisibleList = 1;
    }
    for (const DataFieldItem& r : avail) {
        if (n >= nCount)
            return;
        pList[n] = r;
        pList[n++].bInVisibleList = 0;
    }
}

// Does nothing without a live bar, so the setters can be called before the bar exists or after it
// is destroyed.
void SetPaneText(HWND hStatus, int nPane, const char* psz)
{
    if (hStatus && IsWindow(hStatus))
        SendMessageA(hStatus, SB_SETTEXTA, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(psz));
}

void Grouped(char* psz, size_t cch, const char* pszFormat, double d)
{
    // The separators are inserted in place and lengthen the text, so this is done in a buffer of
    // the full grouped size; the copy that follows cuts the result to the caller's size.
    char sz[kMaxGroupedNumber + 1];
    snprintf(sz, sizeof sz, pszFormat, d);
    InsertThousandsSeparators(sz);
    snprintf(psz, cch, "%s", sz);
}

void GroupedInt(char* psz, size_t cch, long n)
{
    char sz[kMaxGroupedNumber + 1];
    snprintf(sz, sizeof sz, "%ld", n);
    InsertThousandsSeparators(sz);
    snprintf(psz, cch, "%s", sz);
}

void SetAccMonPane(int nPane, int nType, double dValue)
{
    char sz[160];
    // The divisor 1 is a filler: it is read for the percentage type alone, which has its own
    // setter.
    FormatAccMonPaneText(sz, sizeof sz, nType, dValue, 1);
    SetPaneText(g_hAccMonStatusBar, nPane, sz);
}

} // namespace

// ---- Account Monitor ----

HWND CreateAccMonStatusBar(HWND hParent)
{
    // The global is set before the layout and is null when creation fails, in which case later
    // pane writes are ignored.
    g_hAccMonStatusBar = CreateStatusBar(hParent);
    if (g_hAccMonStatusBar)
        LayoutAccMonStatusBar(g_hAccMonStatusBar);
    return g_hAccMonStatusBar;
}

bool LayoutAccMonStatusBar(HWND hStatus)
{
    return LayoutStatusBar(hStatus, g_AccMonStatusItems, ACCMON_STATUS_ITEMS);
}

void FillDefaultAccMonStatusItems(tdDataFieldRec* pList)
{
    for (int i = 0; i < ACCMON_STATUS_ITEMS; ++i)
        FillItem(&pList[i], kAccMonItems[i]);
}

bool WriteAccMonStatusItems(const char* pszFile, const tdDataFieldRec* pList)
{
    return WriteItems(pszFile, pList, ACCMON_STATUS_ITEMS);
}

bool ReadAccMonStatusItems(const char* pszFile, tdDataFieldRec* pList)
{
    // Read into a local array so that the caller's list stays as it was when the file is missing
    // or bad.
    tdDataFieldRec a[ACCMON_STATUS_ITEMS];
    int nCount = 0;
    if (!pList || !ReadItems(pszFile, a, ACCMON_STATUS_ITEMS, &nCount))
        return false;
    memcpy(pList, a, sizeof a);
    ShownFirst(pList, ACCMON_STATUS_ITEMS);
    return true;
}

void AccMonStatus::StatusItemsToFieldLists(const tdDataFieldRec* pList, int nCount)
{
    ListsFromItems(g_Shown, g_Available, pList, nCount);
}

void AccMonStatus::FieldListsToStatusItems(tdDataFieldRec* pList, int nCount)
{
    ItemsFromLists(g_Shown, g_Available, pList, nCount);
}

void FormatAccMonPaneText(char* pszOut, size_t cch, int nType, double dValue, double dDivisor)
{
    // Indexed directly by item type, with an empty entry for the unused 0. The range check below
    // keeps the index within these twelve entries.
    static const char* const kPrefix[] = {"",      "Sh: ",    "AbsSh: ", "Profit: ", "Value: ",   "AbsValue: ",
                                          "Long: ", "Short: ", "Per:",    "M2M: ",    "TheoM2M: ", "Comm: "};
    if (!pszOut || cch == 0)
        return;
    if (nType < 1 || nType > 11) {
        *pszOut = 0;
        return;
    }
    if (nType == SI_PERCENT) {
        if (dValue == 0 || dDivisor == 0)
            snprintf(pszOut, cch, "Per:");
        else
            snprintf(pszOut, cch, "Per: %0.2f", dValue / dDivisor);
        return;
    }
    // A zero value leaves the number empty, so the pane shows its prefix alone. Otherwise the two
    // M2M types print two decimals without grouping, share counts are grouped integers, and the
    // rest are rounded to whole grouped amounts: 1234.6 as Profit gives "Profit: 1,235".
    char sz[kMaxGroupedNumber + 1] = "";
    if (dValue != 0) {
        if (nType == SI_ACCMON_M2M || nType == SI_ACCMON_THEOM2M)
            snprintf(sz, sizeof sz, "%0.02f", dValue);
        else if (nType == SI_SHARES || nType == SI_ABSSHARES)
            GroupedInt(sz, sizeof sz, static_cast<long>(dValue));
        else
            Grouped(sz, sizeof sz, "%0.0f", dValue);
    }
    snprintf(pszOut, cch, "%s%s", kPrefix[nType], sz);
}

void SetAccMonSharesPane(int nPane, long nValue) { SetAccMonPane(nPane, SI_SHARES, static_cast<double>(nValue)); }
void SetAccMonAbsSharesPane(int nPane, long nValue) { SetAccMonPane(nPane, SI_ABSSHARES, static_cast<double>(nValue)); }
void SetAccMonProfitPane(int nPane, double dValue) { SetAccMonPane(nPane, SI_PROFIT, dValue); }
void SetAccMonValuePane(int nPane, double dValue) { SetAccMonPane(nPane, SI_VALUE, dValue); }
void SetAccMonAbsValuePane(int nPane, double dValue) { SetAccMonPane(nPane, SI_ABSVALUE, dValue); }
void SetAccMonLongPane(int nPane, double dValue) { SetAccMonPane(nPane, SI_LONG, dValue); }
void SetAccMonShortPane(int nPane, double dValue) { SetAccMonPane(nPane, SI_SHORT, dValue); }
void SetAccMonM2MPane(int nPane, double dValue) { SetAccMonPane(nPane, SI_ACCMON_M2M, dValue); }
void SetAccMonTheoM2MPane(int nPane, double dValue) { SetAccMonPane(nPane, SI_ACCMON_THEOM2M, dValue); }
void SetAccMonCommPane(int nPane, double dValue) { SetAccMonPane(nPane, SI_ACCMON_COMM, dValue); }
void SetAccMonPercentPane(int nPane, double dValue, double dDivisor)
{
    char sz[64];
    FormatAccMonPaneText(sz, sizeof sz, SI_PERCENT, dValue, dDivisor);
    SetPaneText(g_hAccMonStatusBar, nPane, sz);
}

// ---- P&L Summary ----

HWND CreatePnLStatusBar(HWND hParent)
{
    g_hPnLStatusBar = CreateStatusBar(hParent);
    if (g_hPnLStatusBar)
        LayoutPnLStatusBar(g_hPnLStatusBar);
    return g_hPnLStatusBar;
}

bool LayoutPnLStatusBar(HWND hStatus)
{
    return LayoutStatusBar(hStatus, g_PnLStatusItems, PNL_STATUS_ITEMS);
}

void FillDefaultPnLStatusItems(tdDataFieldRec* pList)
{
    for (int i = 0; i < PNL_STATUS_ITEMS; ++i)
        FillItem(&pList[i], kPnLItems[i]);
}

bool WritePnLStatusItems(const char* pszFile, const tdDataFieldRec* pList)
{
    return WriteItems(pszFile, pList, PNL_STATUS_ITEMS);
}

bool ReadPnLStatusItems(const char* pszFile, tdDataFieldRec* pList)
{
    tdDataFieldRec a[PNL_STATUS_ITEMS];
    int nCount = 0;
    if (!pList || !ReadItems(pszFile, a, PNL_STATUS_ITEMS, &nCount))
        return false;
    // An item of an unknown type, or a second one of a type, would hold a pane that shows
    // nothing in place of a built-in item: such items are dropped.
    int nKept = 0;
    // The survivors are packed in place, which works because nKept never passes i. The first item
    // of a type wins: types 1, 3, 3, 12 leave 1, 3.
    for (int i = 0; i < nCount; ++i) {
        const DWORD t = a[i].dwCallerWord;
        bool bDup = t < 1 || t > PNL_STATUS_ITEMS;
        for (int j = 0; j < nKept && !bDup; ++j)
            bDup = a[j].dwCallerWord == t;
        if (!bDup)
            a[nKept++] = a[i];
    }
    nCount = nKept;
    for (int i = nCount; i < PNL_STATUS_ITEMS; ++i)
        memset(&a[i], 0, sizeof a[i]);
    // Built-in items the file lacks join the list, shown.
    for (int b = 0; b < PNL_STATUS_ITEMS && nCount < PNL_STATUS_ITEMS; ++b) {
        bool bHave = false;
        for (int i = 0; i < nCount && !bHave; ++i)
            bHave = static_cast<int>(a[i].dwCallerWord) == kPnLItems[b].nType;
        if (!bHave)
            FillItem(&a[nCount++], kPnLItems[b]);
    }
    memcpy(pList, a, sizeof a);
    // Sorted again after the merge, because the added items are shown but stand behind any hidden
    // ones from the file.
    ShownFirst(pList, PNL_STATUS_ITEMS);
    return true;
}

void PnLStatus::StatusItemsToFieldLists(const tdDataFieldRec* pList, int nCount)
{
    ListsFromItems(g_Shown, g_Available, pList, nCount);
}

void PnLStatus::FieldListsToStatusItems(tdDataFieldRec* pList, int nCount)
{
    ItemsFromLists(g_Shown, g_Available, pList, nCount);
}

// Unlike the Account Monitor's text, a zero is printed here, as in "Profit: 0".
void FormatPnLValueText(char* pszOut, size_t cch, const char* pszName, double dValue)
{
    char sz[kMaxGroupedNumber + 1];
    Grouped(sz, sizeof sz, "%0.0f", dValue);
    snprintf(pszOut, cch, "%s: %s", pszName, sz);
}

void FormatPnLIntText(char* pszOut, size_t cch, const char* pszName, long nValue)
{
    char sz[kMaxGroupedNumber + 1];
    GroupedInt(sz, sizeof sz, nValue);
    snprintf(pszOut, cch, "%s: %s", pszName, sz);
}

void SetPnLIntPane(const char* pszName, int nPane, long nValue)
{
    char sz[160];
    FormatPnLIntText(sz, sizeof sz, pszName, nValue);
    SetPaneText(g_hPnLStatusBar, nPane, sz);
}

void SetPnLValuePane(const char* pszName, int nPane, double dValue)
{
    char sz[160];
    FormatPnLValueText(sz, sizeof sz, pszName, dValue);
    SetPaneText(g_hPnLStatusBar, nPane, sz);
}

void SetPnLProfitPane(int nPane, double dValue) { SetPnLValuePane("Profit", nPane, dValue); }
void SetPnLLongPane(int nPane, double dValue) { SetPnLValuePane("Long", nPane, dValue); }
void SetPnLShortPane(int nPane, double dValue) { SetPnLValuePane("Short", nPane, dValue); }
void SetPnLCommPane(int nPane, double dValue) { SetPnLValuePane("Comm", nPane, dValue); }

void SetPnLTheoM2MPane(int nPane, double dValue)
{
    char sz[64];
    snprintf(sz, sizeof sz, "TheoM2M: %0.02f", dValue);
    SetPaneText(g_hPnLStatusBar, nPane, sz);
}

void SetPnLPercentPane(int nPane, double dProfit, double dDivisor)
{
    char sz[64];
    // With no net value to divide by, a plain 0 is shown instead of an infinite or undefined
    // quotient.
    if (dDivisor == 0)
        snprintf(sz, sizeof sz, "Per: 0");
    else
        snprintf(sz, sizeof sz, "Per: %0.2f", dProfit / dDivisor);
    SetPaneText(g_hPnLStatusBar, nPane, sz);
}

// ---- totals ----

void ZeroPnLTotals()
{
    memset(&g_PnLTotals, 0, sizeof g_PnLTotals);
    // Marking everything as changed makes the next refresh overwrite the old figures with zeros;
    // clearing alone would leave them on the bar.
    g_PnLTotals.bChanged = PNLT_ALL;
}

void MovePnLValue(PnLTotals* p, double dOld, double dNew)
{
    if (!p || dOld == dNew)
        return;
    PnLTotals& t = *p;
    // Zero counts as long. A move from 500 to -200 takes 500 off the long total and adds 200 to
    // the short one, which is kept positive; both bits are set.
    if (dOld >= 0) {
        t.dLong -= dOld;
        t.bChanged |= PNLT_LONG;
    } else {
        t.dShort -= -dOld;
        t.bChanged |= PNLT_SHORT;
    }
    if (dNew >= 0) {
        t.dLong += dNew;
        t.bChanged |= PNLT_LONG;
    } else {
        t.dShort += -dNew;
        t.bChanged |= PNLT_SHORT;
    }
}

// Books the difference between two states of one row. A null old record stands for a row being
// added and a null new one for a row being removed, so each row must be passed with exactly the
// figures booked before, or the totals drift.
void UpdatePnLTotals(const ACCMONAGGREC* pOld, const ACCMONAGGREC* pNew)
{
    static const ACCMONAGGREC kZero = {};
    const ACCMONAGGREC& o = pOld ? *pOld : kZero;
    const ACCMONAGGREC& n = pNew ? *pNew : kZero;
    PnLTotals& t = g_PnLTotals;
    if (n.Shares != o.Shares) {
        t.nShares += n.Shares - o.Shares;
        // The absolute total moves by the difference of the magnitudes: from -300 to 200 shares,
        // the net total rises by 500 while this one falls by 100.
        t.nAbsShares += abs(n.Shares) - abs(o.Shares);
        t.bChanged |= PNLT_SHARES | PNLT_ABSSHARES;
    }
    MovePnLValue(&t, o.Value, n.Value);
    if (n.PL != o.PL) {
        t.dProfit += n.PL - o.PL;
        t.bChanged |= PNLT_PROFIT;
    }
    if (n.fCommission != o.fCommission) {
        t.dComm += n.fCommission - o.fCommission;
        t.bChanged |= PNLT_COMM;
    }
    if (n.TheoM2M != o.TheoM2M) {
        t.dTheoM2M += n.TheoM2M - o.TheoM2M;
        t.bChanged |= PNLT_THEOM2M;
    }
}

void RefreshPnLStatusPanes()
{
    const PnLTotals& t = g_PnLTotals;
    const uint8_t f = t.bChanged;
    int nPane = 0; // the shown items come first: the k-th shown item has pane k
    for (int i = 0; i < PNL_STATUS_ITEMS; ++i) {
        const tdDataFieldRec& item = g_PnLStatusItems[i];
        if (item.bInVisibleList != 1)
            continue;
        // The pane number advances for every shown item, even when its figure is unchanged and
        // nothing is written; otherwise the later items would land in the wrong panes.
        const int k = nPane++;
        switch (static_cast<int>(item.dwCallerWord)) {
        case SI_SHARES:
            if (f & PNLT_SHARES) SetPnLIntPane("Sh", k, t.nShares);
            break;
        case SI_ABSSHARES:
            if (f & PNLT_ABSSHARES) SetPnLIntPane("AbsSh", k, t.nAbsShares);
            break;
        case SI_PROFIT:
            if (f & PNLT_PROFIT) SetPnLProfitPane(k, t.dProfit);
            break;
        case SI_VALUE:
            // Value and AbsValue are not stored but derived from the two sides, so a change on
            // either repaints them. Long 500 and short 200 give 300 and 700.
            if (f & (PNLT_LONG | PNLT_SHORT)) SetPnLValuePane("Value", k, t.dLong - t.dShort);
            break;
        case SI_ABSVALUE:
            if (f & (PNLT_LONG | PNLT_SHORT)) SetPnLValuePane("AbsValue", k, t.dLong + t.dShort);
            break;
        case SI_LONG:
            if (f & PNLT_LONG) SetPnLLongPane(k, t.dLong);
            break;
        case SI_SHORT:
            if (f & PNLT_SHORT) SetPnLShortPane(k, t.dShort);
            break;
        case SI_PERCENT:
            if (f & (PNLT_PROFIT | PNLT_LONG | PNLT_SHORT)) SetPnLPercentPane(k, t.dProfit, t.dLong - t.dShort);
            break;
        case SI_PNL_COMM:
            if (f & PNLT_COMM) SetPnLCommPane(k, t.dComm);
            break;
        case SI_PNL_THEOM2M:
            if (f & PNLT_THEOM2M) SetPnLTheoM2MPane(k, t.dTheoM2M);
            break;
        default: break;
        }
    }
    // All bits are cleared, also those of hidden items and of M2M, which has no pane here.
    g_PnLTotals.bChanged = 0;
}

void PnLStatusTick(HWND)
{
    static unsigned s_nCalls = 0;
    // The counter comes first in the test, so it advances on every call, changes or not. At most
    // one call in 16 repaints, and changes in between add up in the totals and their bits.
    if (++s_nCalls % 16 == 0 && g_PnLTotals.bChanged)
        RefreshPnLStatusPanes();
}
