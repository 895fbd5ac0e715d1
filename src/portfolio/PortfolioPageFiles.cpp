// The pages' record files and their tables' colours.
#include "toolkit/GwUtil.h"
#include "portfolio/PortfolioPageFiles.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PositionRows.h"
#include "portfolio/SummaryPages.h"
#include "quotes/QuotePage.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"
#include "viewkit.h"

// Loads and saves the portfolio pages' colours and parameters in files named after the page, and
// puts the colours on the pages' tables. Orders, Closed Positions, Pending Orders and Order
// Summary go through ReadRecord and WriteRecord, which handle one record holding a colour block
// and, when asked, parameters after it. Open Positions has its own flat file with counts, a text
// and its rows. The loaders and savers move data between the file, the window's own block
// (PageBlock) and the process-wide arrays of the page kind, PageColorArray and PageParamsOf. The
// colour setters take a given block first, then the window's, then the kind's, so a load has to
// come before them for its colours to show.
int __cdecl EQ_OrdersSvcTask(KDF_TASK* pTask);

namespace {

const int kOrdersTable = 6527, kPendingTable = 5957, kSummaryTable = 6523, kOpenTable = 8816;
const int kClosedTable = 6525, kDetailsTable = 6526;
// These sizes are also the file format: the structures are written as raw bytes, so a changed
// field layout makes existing records unreadable or shifts their contents. They are int so that
// they compare directly with the counts VfmRead and VfmWrite return.
const int kParamsBytes = static_cast<int>(sizeof(tdViewSettingsRec));
const int kColorBytes = static_cast<int>(sizeof(tdViewParamsRec));

// A null name gives an empty string, so callers can append an extension without a check.
std::string Cut(const char* pszName, size_t nMax)
{
    std::string s = pszName ? pszName : "";
    if (s.size() > nMax) s.resize(nMax);
    return s;
}

bool PortfolioWindowOpen()
{
    // One view of type 40 is enough for the answer, so room for a single handle is passed. A host
    // without the callback counts as having no Portfolio window.
    HWND h = nullptr;
    return g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(&h, 40, 1) > 0 && h;
}

// A page record: its colour block and (when asked) its parameters, their texts ended within
// their fields. 0 no file or no record, 1 the colours read (the parameters too when asked and
// present), -1 a short record.
int ReadRecord(const std::string& file, const std::string& rec, tdViewParamsRec* pColors, tdViewSettingsRec* pParams,
               bool* pbParams)
{
    // Cleared before the first return, so the caller can test it whatever the result.
    if (pbParams) *pbParams = false;
    if (!IsExistingFile(file.c_str())) return 0;
    VfmFile* f = VfmOpen(file.c_str());
    if (!f) return 0;
    int rc = 0;
    VfmRecord* r = VfmOpenRecord(f, rec.c_str(), VFM_OPEN_READ);
    if (r && r != VFM_NO_RECORD) {
        // The colours come first in the record and the parameters follow from the same read
        // position, so this read must stay ahead of the other. On -1 the caller's colour block may
        // be partly overwritten and must not be used.
        rc = VfmRead(r, pColors, kColorBytes) == kColorBytes ? 1 : -1;
        if (rc == 1 && pParams) {
            tdViewSettingsRec p;
            // Read into a local copy first: a record that ends after the colours leaves the
            // caller's parameters as they were, and the result is still 1.
            if (VfmRead(r, &p, kParamsBytes) == kParamsBytes) {
                // The texts end within their fields, whatever the file holds.
                p.szCaption[sizeof p.szCaption - 1] = 0;
                p.szName[sizeof p.szName - 1] = 0;
                p.szPageText[sizeof p.szPageText - 1] = 0;
                *pParams = p;
                if (pbParams) *pbParams = true;
            }
        }
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return rc;
}

// Deletes and re-creates the record with the colours (version 788) and the parameters when given.
int WriteRecord(const std::string& file, const std::string& rec, const tdViewParamsRec* pColors,
                const tdViewSettingsRec* pParams)
{
    if (!pColors) return 0;
    VfmFile* f = VfmOpen(file.c_str());
    if (!f) {
        LogEvent("Page record file %s cannot be opened", file.c_str());
        return 0;
    }
    VfmOpenRecord(f, rec.c_str(), VFM_OPEN_DELETE);
    VfmRecord* r = VfmOpenRecord(f, rec.c_str(), VFM_OPEN_CREATE);
    int rc = 0;
    if (r && r != VFM_NO_RECORD) {
        // The version is stamped on a copy because the source is const and may be the live block
        // of a window or of the page kind.
        tdViewParamsRec c = *pColors;
        c.wVersion = kPageColorsVersion;
        rc = VfmWrite(r, &c, kColorBytes) == kColorBytes;
        // Written straight after the colours, in the order ReadRecord expects. A short write here
        // turns the result to 0 even though the colours went out.
        if (rc && pParams) rc = VfmWrite(r, pParams, kParamsBytes) == kParamsBytes;
        VfmCloseRecord(r);
    }
    VfmClose(f);
    if (!rc) LogEvent("Page record %s of %s not written", rec.c_str(), file.c_str());
    return rc;
}

// The page record of a kind (the name cut to nCut characters and the file and record
// extensions): for the process (nFlag) the kind's colour array and parameters; for a window
// its blocks, which take the kind's colours while the Portfolio window is open or the record is
// of another version, and the page's colours when there is no record. With bRepairWhite a record
// whose colour entry 5 is black on black takes white text.
int LoadKindRecord(const char* pszName, size_t nCut, const char* pszFileExt, const char* pszRecExt, int nType,
                   HWND hWnd, INT_PTR nFlag, bool bRepairWhite)
{
    tdViewParamsRec* pArray = PageColorArray(nType);
    // Saving cuts the name to the same length, so both sides meet at one file. Two names that
    // agree in their first nCut characters share it: with 25, a name of 30 characters loses its
    // last 5.
    std::string base = Cut(pszName, nCut);
    tdViewParamsRec c;
    tdViewSettingsRec p;
    bool bParams = false;
    int rc = ReadRecord(base + pszFileExt, base + pszRecExt, &c, &p, &bParams);
    // For the process no window block is attached, so the code below reaches the kind's arrays
    // alone.
    PageBlock b(nFlag ? nullptr : hWnd);
    // No file, no record and a short record end alike: a window gets the kind's colours and the
    // process keeps what it has.
    if (rc != 1) {
        if (b.colors() && pArray) memcpy(b.colors(), pArray, sizeof c);
        return 0;
    }
    // Entry n has its text colour in word n + 1 and its background in word n + 41, so entry 5 is
    // words 6 and 46. The repair is made on the local copy before the branches, so whichever of
    // them uses the record's colours gets it.
    if (bRepairWhite && ColorWord(&c, 6) == 0 && ColorWord(&c, 46) == 0) ColorWord(&c, 6) = 0xFFFFFF;
    if (nFlag) {
        if (pArray) memcpy(pArray, &c, sizeof c);
        // The colours are taken from a record of any version, but the parameters need the current
        // one.
        if (c.wVersion == kPageColorsVersion && bParams) *PageParamsOf(nType) = p;
        return 1;
    }
    if (!b.whole()) return 0;
    // A record of another version still returns 1, though none of its contents reach the window.
    if (c.wVersion != kPageColorsVersion) {
        if (pArray) memcpy(b.colors(), pArray, sizeof c);
    } else if (PortfolioWindowOpen()) {
        // While the Portfolio window is open, the page shares the kind's colours and takes just
        // the parameters from its record.
        if (pArray) memcpy(b.colors(), pArray, sizeof c);
        if (bParams) *b.params() = p;
    } else {
        memcpy(b.colors(), &c, sizeof c);
    }
    return 1;
}

// Writes the kind's page record: the process's colours and parameters (nFlag), or the window's
// colours with its parameters, which become the kind's.
int SaveKindRecord(const char* pszName, size_t nCut, const char* pszFileExt, const char* pszRecExt, int nType,
                   HWND hWnd, INT_PTR nFlag)
{
    std::string base = Cut(pszName, nCut);
    tdViewSettingsRec* pPage = PageParamsOf(nType);
    // The process's save writes the kind's arrays as they stand and needs no window.
    if (nFlag) return WriteRecord(base + pszFileExt, base + pszRecExt, PageColorArray(nType), pPage);
    PageBlock b(hWnd);
    if (!b.whole()) return 0;
    *pPage = *b.params();
    return WriteRecord(base + pszFileExt, base + pszRecExt, b.colors(), pPage);
}

tdWinTableRec* TableOf(HWND hWnd, int nId) { return hWnd ? WtFromWindow(GetDlgItem(hWnd, nId)) : nullptr; }

// The colours a page's set-up reads: the given block, else the window's, else the kind's array.
const tdViewParamsRec* ColorsFor(HWND hWnd, const tdViewParamsRec* pColors, int nViewType)
{
    // May still come out null when the kind has no colour array, which is why callers test the
    // result.
    if (pColors) return pColors;
    PageBlock b(hWnd);
    return b.colors() ? b.colors() : PageColorArray(nViewType);
}

// The three numbers are colour entries counted from 0. With 7, 8, 9, as Orders passes, the
// highlight uses words 8 and 48, the grid word 9 and the focus rectangle word 10. Grid and focus
// have one colour each, hence the count 1 and the unused 0. A null table or block is ignored, so a
// LoadColorTable result can be passed in directly.
void SetTableColors(tdWinTableRec* t, const tdViewParamsRec* p, int nHighlight, int nGrid, int nFocus)
{
    if (!t || !p) return;
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, ColorWord(p, nHighlight + 1), ColorWord(p, nHighlight + 41));
    WtSetColorPair(t, WT_COLOR_GRID, 1, ColorWord(p, nGrid + 1), 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, ColorWord(p, nFocus + 1), 0);
}

// Dark text on white, for a page without colours.
void PlainColors(HWND hWnd, int nTableId)
{
    tdWinTableRec* t = TableOf(hWnd, nTableId);
    if (!t) return;
    WtSet(t, WT_COLOR_DEFAULT, 2, RGB(0, 0, 0), static_cast<int>(RGB(255, 255, 255)));
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
}

// Colour index 0 black on white, the highlighted row black on blue.
void HighlightColors(HWND hWnd, int nTableId)
{
    tdWinTableRec* t = TableOf(hWnd, nTableId);
    if (!t) return;
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(0, 0, 0), static_cast<int>(RGB(0, 0, 255)));
}

} // namespace

// ---- Orders ----

int LoadOrdersPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    // The file extension differs in case from the one the save uses; Windows file names ignore
    // case, so both reach the same file.
    return LoadKindRecord(pszName, 25, ".EQ441", ".eq441", 44, hWnd, nFlag, true);
}

int SaveOrdersPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    return SaveKindRecord(pszName, 25, ".eq441", ".eq441", 44, hWnd, nFlag);
}

// Sets the table's colours, then restarts the background task that services its rows. Table and
// colours must be in place first, since the new task is handed the table.
void ResetOrdersColors(HWND hWnd, const tdViewParamsRec* pColors)
{
    const tdViewParamsRec* p = ColorsFor(hWnd, pColors, 44);
    tdWinTableRec* t = LoadColorTable(hWnd, p, "eq4color.tab", 10, kOrdersTable);
    if (!t) return;
    SetTableColors(t, p, 7, 8, 9);
    // With no rows there is nothing for a task to work through, so running tasks are left alone
    // and none is added.
    if (WtGet(t, WT_ROW_COUNT, 0, nullptr) <= 0) return;
    HWND hTable = GetDlgItem(hWnd, kOrdersTable);
    // Earlier tasks on this table are removed before the new one goes in, so that two do not work
    // on the same rows. A failed removal is logged and the insert goes ahead.
    KillKdWinTblTask(hWnd, kOrdersTable);
    if (g_Kdf.DeleteOwnerTasks(hTable) != 0)
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "src\\EQOrders", __LINE__, "Tasking was not killed on ResetOrdersColors", -1);
    if (g_Kdf.InsertTask(1, 0, EQ_OrdersSvcTask, hTable, static_cast<int>(reinterpret_cast<INT_PTR>(t)), -1, true) <= 0)
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "src\\EQOrders", __LINE__, "Insert Task failed on EQ_OrdersSvcTask", -1);
}

// ---- Pending Orders ----

int LoadPendingPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    // Unlike LoadKindRecord, this refuses a record of another version outright, for the process as
    // well as for a window.
    tdViewParamsRec* pArray = PageColorArray(41);
    std::string base = pszName ? pszName : "";
    tdViewParamsRec c;
    tdViewSettingsRec p;
    bool bParams = false;
    int rc = ReadRecord(base + ".EQ1", base + ".eq1", &c, &p, &bParams);
    PageBlock b(nFlag ? nullptr : hWnd);
    // A call without a usable window block is treated like one for the process: it fills the
    // kind's arrays, and on failure leaves them untouched.
    if (nFlag || !b.whole()) {
        if (rc != 1 || c.wVersion != kPageColorsVersion) return 0;
        if (pArray) memcpy(pArray, &c, sizeof c);
        if (bParams) *PageParamsOf(41) = p;
        return 1;
    }
    if (rc != 1 || c.wVersion != kPageColorsVersion) {
        if (pArray) memcpy(b.colors(), pArray, sizeof c);
        return 0;
    }
    // An older block whose entries 5 and 6 were left alike takes entry 3's colours for 6 and 7.
    if (ColorWord(&c, 6) == ColorWord(&c, 7) && ColorWord(&c, 46) == ColorWord(&c, 47) && ColorWord(&c, 8) == 0 &&
        ColorWord(&c, 48) == 0) {
        // In words: 6 equals 7, 46 equals 47, and 8 and 48 are both 0. Words 7 and 8 then take
        // word 4, and words 47 and 48 take word 44. The change is made on the local copy, so the
        // file keeps its old values until the page is saved.
        ColorWord(&c, 7) = ColorWord(&c, 8) = ColorWord(&c, 4);
        ColorWord(&c, 47) = ColorWord(&c, 48) = ColorWord(&c, 44);
    }
    memcpy(b.colors(), &c, sizeof c);
    if (bParams) *b.params() = p;
    return 1;
}

int SavePendingPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    std::string base = pszName ? pszName : "";
    PageBlock b(nFlag ? nullptr : hWnd);
    // Falls back to the kind's arrays in the same cases as the load, so both sides work on the
    // same data.
    if (b.whole()) return WriteRecord(base + ".eq1", base + ".eq1", b.colors(), b.params());
    return WriteRecord(base + ".eq1", base + ".eq1", PageColorArray(41), PageParamsOf(41));
}

void SetPendingColors(HWND hWnd, const tdViewParamsRec* pColors)
{
    const tdViewParamsRec* p = ColorsFor(hWnd, pColors, 41);
    tdWinTableRec* t = LoadColorTable(hWnd, p, "coloreq1.tab", 12, kPendingTable);
    if (!t || !p) return;
    // Word numbers are given directly here, not entry numbers as in SetTableColors: words 12 and
    // 52 are entry 11, word 11 is entry 10 and word 10 is entry 9.
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, ColorWord(p, 11), 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, ColorWord(p, 10), 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, ColorWord(p, 12), ColorWord(p, 52));
}

// ---- Order Summary ----

int LoadOrderSummaryPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    tdViewParamsRec* pArray = PageColorArray(46);
    std::string base = pszName ? pszName : "";
    int rc = 0;
    PageBlock b(nFlag ? nullptr : hWnd);
    if (nFlag || !b.whole()) {
        tdViewParamsRec c;
        // This page's record holds colours alone, so no parameters are asked for. A record of
        // another version counts as unread and leaves the array as it is.
        rc = ReadRecord(base + ".EQ6", base + ".eq6", &c, nullptr, nullptr) == 1 && c.wVersion == kPageColorsVersion;
        if (rc && pArray) memcpy(pArray, &c, sizeof c);
    } else if (pArray) {
        // A window starts from the process's colours, whatever its record holds.
        memcpy(b.colors(), pArray, sizeof *pArray);
        rc = 1;
    }
    // Entry 5 with text and background alike would be unreadable, so it becomes black on light
    // grey.
    if (pArray && ColorWord(pArray, 6) == ColorWord(pArray, 46)) {
        ColorWord(pArray, 6) = 0;
        ColorWord(pArray, 46) = 0xE6E6E6;
    }
    return rc;
}

int SaveOrderSummaryPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    std::string base = pszName ? pszName : "";
    PageBlock b(nFlag ? nullptr : hWnd);
    const tdViewParamsRec* p = b.colors() ? b.colors() : PageColorArray(46);
    return WriteRecord(base + ".eq6", base + ".eq6", p, nullptr);
}

void SetOrderSummaryColors(HWND hWnd, const tdViewParamsRec* pColors)
{
    const tdViewParamsRec* p = ColorsFor(hWnd, pColors, 46);
    tdWinTableRec* t = LoadColorTable(hWnd, p, "eq6color.tab", 8, kSummaryTable);
    SetTableColors(t, p, 5, 6, 7);
    // The rows carry colours of their own, so they are redone after the table's.
    ColorOrderSummaryRows(hWnd);
}

// ---- Open Positions ----

namespace {

#pragma pack(push, 1)
// Packed to exactly 4 bytes because its size is the offset of the colour block in the file.
struct OpenPosHead {
    char szTag[4];             // "V02" and a NUL
};
#pragma pack(pop)
const int kCountBytes = 12, kTextBytes = 80;
// Rows are stored as raw OPENREC images and the loader divides the remaining bytes by this size,
// so a changed size would misread existing files.
static_assert(sizeof(OPENREC) == 264, "OPENREC");


void AddEmptyRows(tdWinTableRec* t, int n)
{
    for (int i = 0; t && i < n; ++i) WtDo(t, WT_ROW_ADD, -1, nullptr);
}

// Three ints, created zeroed on first use and then kept in the window's data. Index 2 holds the
// row count. The result is null when the allocation fails, so callers test it.
int* CountBlockOf(tdViewDataRec* d)
{
    if (!d->pCountBlock) {
        HGLOBAL h = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, kCountBytes);
        d->pCountBlock = h ? GlobalLock(h) : nullptr;
    }
    return static_cast<int*>(d->pCountBlock);
}

// The replacement of a file that did not read: an empty file, the row text array of six entries
// of four blanks, five empty rows each.
void ReplaceBadFile(const std::string& file, PageBlock& b, tdWinTableRec* t)
{
    DeleteFileA(file.c_str());
    WriteFileReplacing(file.c_str(), std::string());
    tdViewDataRec* d = b.data();
    const int kEntries = 6;
    // An array already there is kept, because it may hold texts in use.
    if (!d->pRowTexts) {
        // Four words an entry (text, -1, 0, 0), a null entry last.
        char** pp = static_cast<char**>(calloc(4 * (kEntries + 1), sizeof(char*)));
        for (int i = 0; pp && i < kEntries; ++i) {
            // 21 zeroed bytes with four blanks copied in, so the text is already ended.
            pp[4 * i] = static_cast<char*>(calloc(21, 1));
            if (pp[4 * i]) memcpy(pp[4 * i], "    ", 4);
            pp[4 * i + 1] = reinterpret_cast<char*>(static_cast<intptr_t>(-1));
        }
        d->pRowTexts = pp;
    }
    d->nSavedRows = kEntries;
    if (int* pc = CountBlockOf(d)) pc[2] = kEntries;
    // Adds 30 rows to the table, while the saved count above stays at the 6 entries.
    AddEmptyRows(t, 5 * kEntries);
}

} // namespace

// The window arrives in the third parameter, which the other loaders use as their process flag;
// the second is ignored. Returns 1 when the saved file was read, and 0 when there is no window
// block, no file or a file that had to be replaced.
int LoadOpenPosPage(const char* pszName, HWND, INT_PTR nWindow)
{
    HWND hWnd = reinterpret_cast<HWND>(nWindow);
    BroadcastPositionToQuotePages(1025, nullptr);
    ShowTradeCounterTexts(0, 0, 0);
    PageBlock b(hWnd);
    if (!b.whole()) return 0;
    tdViewParamsRec* pArray = PageColorArray(47);
    tdViewParamsRec* pBlock = b.colors();
    tdWinTableRec* t = TableOf(hWnd, kOpenTable);
    std::string base = pszName ? pszName : "";
    std::string file = base + ".eqa";
    int rc = 0;
    std::string bytes;
    bool bExists = IsExistingFile(file.c_str());
    if (bExists) {
        if (FILE* f = fopen(file.c_str(), "rb")) {
            char buf[8192];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() < (64u << 20)) bytes.append(buf, n);
            fclose(f);
        }
    }
    if (!bExists) {
        if (pArray) memcpy(pBlock, pArray, sizeof *pBlock);
        // The page named after the login account, compared without case, starts with no empty
        // rows; other names get five.
        if (_stricmp(base.c_str(), GetLoginAccount()) != 0) AddEmptyRows(t, 5);
        snprintf(b.params()->szPageText, sizeof b.params()->szPageText, "0");
    } else {
        // Files with the tag start with V and hold the colours at offset 4; without it the colours
        // start at offset 0.
        size_t at = !bytes.empty() && bytes[0] == 'V' ? sizeof(OpenPosHead) : 0;
        // This minimum must be checked first: the copies below read that far, and the unsigned
        // subtraction for the row count would wrap round on a shorter file.
        bool bGood = bytes.size() >= at + kColorBytes + kCountBytes + kTextBytes;
        tdViewParamsRec c;
        int anCount[3] = {0, 0, 0};
        if (bGood) {
            memcpy(&c, bytes.data() + at, sizeof c);
            bGood = c.wVersion == kPageColorsVersion;
        }
        if (bGood) {
            memcpy(anCount, bytes.data() + at + kColorBytes, sizeof anCount);
            size_t rows = (bytes.size() - at - kColorBytes - kCountBytes - kTextBytes) / sizeof(OPENREC);
            // The stored count may not exceed the rows the file has room for. With 600 bytes left
            // after the text, 600 / 264 gives 2, so a count of 3 is refused.
            bGood = anCount[2] >= 0 && static_cast<size_t>(anCount[2]) <= rows;
        }
        if (bGood) {
            memcpy(pBlock, &c, sizeof c);
            if (tdViewSettingsRec* p = b.params()) {
                memcpy(p->szPageText, bytes.data() + at + kColorBytes + kCountBytes, kTextBytes);
                p->szPageText[kTextBytes - 1] = 0;
            }
            b.data()->nSavedRows = anCount[2];
            // All three counts are kept, so that a later save writes the first two back unchanged.
            if (int* pc = CountBlockOf(b.data())) memcpy(pc, anCount, sizeof anCount);
            // Makes room for the saved number of rows; the stored row contents are not copied into
            // the table here.
            AddEmptyRows(t, anCount[2]);
            rc = 1;
        } else {
            if (pArray) memcpy(pBlock, pArray, sizeof *pBlock);
            ReplaceBadFile(file, b, t);
        }
    }
    // Entries 7 and 8 whose text matches their background would be invisible, so both take entry 0
    // (words 1 and 41). This runs for each source of the colours, including the kind's array.
    if (ColorWord(pBlock, 8) == ColorWord(pBlock, 48) && ColorWord(pBlock, 9) == ColorWord(pBlock, 49)) {
        ColorWord(pBlock, 8) = ColorWord(pBlock, 9) = ColorWord(pBlock, 1);
        ColorWord(pBlock, 48) = ColorWord(pBlock, 49) = ColorWord(pBlock, 41);
    }
    if (t) {
        int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        if (n > 0) {
            // Rows count from 0, so the last of 5 is row 4.
            tdWtCellPos cell = {0, n - 1, 0};
            WtSetCellPos(t, WT_CELL_FOCUS, &cell);
        }
    }
    if (HVIEW v = vwGetView(hWnd)) vwUpdateScreen(v);
    // The name is ended within its field first, because WtStrUpper works on it in place.
    b.params()->szName[sizeof b.params()->szName - 1] = 0;
    WtStrUpper(b.params()->szName);
    return rc;
}

int SaveOpenPosPage(const char* pszName, HWND hWnd, INT_PTR)
{
    PageBlock b(hWnd);
    tdViewParamsRec c;
    tdViewSettingsRec p;
    int anCount[3] = {0, 0, 0};
    // Works on copies, so the version stamp and the ended text below do not touch the live blocks.
    if (b.whole()) {
        c = *b.colors();
        p = *b.params();
    } else if (PageColorArray(47)) {
        c = *PageColorArray(47);
        p = *PageParamsOf(47);
    } else {
        return 0;
    }
    tdWinTableRec* t = TableOf(hWnd, kOpenTable);
    int nRows = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0;
    if (nRows < 0) nRows = 0;
    if (b.data()) {
        // The block supplies the first two counts as loaded; the third is brought up to the
        // table's present row count.
        if (int* pc = CountBlockOf(b.data())) {
            pc[2] = nRows;
            memcpy(anCount, pc, sizeof anCount);
        }
    } else {
        anCount[2] = nRows;
    }
    // LoadOpenPosPage refuses any other version, so the stamp is needed for the file to load
    // again.
    c.wVersion = kPageColorsVersion;
    // The explicit length keeps the closing NUL, giving the 4 bytes of OpenPosHead. The order from
    // here on is the one the loader reads: tag, colours, counts, text, rows.
    std::string out("V02\0", 4);
    out.append(reinterpret_cast<const char*>(&c), sizeof c);
    out.append(reinterpret_cast<const char*>(anCount), sizeof anCount);
    p.szPageText[kTextBytes - 1] = 0;
    out.append(p.szPageText, kTextBytes);
    for (int i = 0; i < nRows; ++i) {
        // Cleared for each row, so a failed read stores an empty record and not the previous
        // row's, and the number of records still matches nRows.
        OPENREC r = {};
        // Display order: the row shown at position i.
        WtDo(t, WT_ROW_READAT, i, &r);
        out.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    std::string file = std::string(pszName ? pszName : "") + ".eqa";
    // The file is built whole in memory and handed over in one call, so a failure while collecting
    // rows cannot leave half a file.
    if (!WriteFileReplacing(file.c_str(), out)) {
        LogEvent("Open Positions page file %s not written", file.c_str());
        return 0;
    }
    return 1;
}

void SetOpenPosColors(HWND hWnd, const tdViewParamsRec* pColors)
{
    tdViewParamsRec* pArray = PageColorArray(47);
    PageBlock b(hWnd);
    // The Open Positions window's own block takes the page colours; another window (the
    // Portfolio window's page) keeps its block and reads the colours given.
    tdViewParamsRec* pBlock = b.data() && b.data()->nViewType == 47 ? b.colors() : nullptr;
    if (pBlock && pArray) memcpy(pBlock, pArray, sizeof *pBlock);
    const tdViewParamsRec* p = pBlock ? pBlock : ColorsFor(hWnd, pColors, 47);
    tdWinTableRec* t = LoadColorTable(hWnd, p, "eqcolors.tab", 9, kOpenTable);
    if (!t || !p) return;
    // Words 10, 11 and 12 colour the highlight, grid and focus rectangle; all three white is taken
    // as a block without real colours.
    if (pBlock && ColorWord(pBlock, 10) == 0xFFFFFF && ColorWord(pBlock, 11) == 0xFFFFFF &&
        ColorWord(pBlock, 12) == 0xFFFFFF) {
        if (const tdViewParamsRec* d = PageDefaultColors(47)) {
            // Copies entries 9 to 38 from the defaults: text in words 10 to 39, backgrounds 40
            // higher in 50 to 79. Entries 0 to 8 keep their colours.
            for (int k = 10; k <= 39; ++k) ColorWord(pBlock, k) = ColorWord(d, k);
            for (int k = 50; k <= 79; ++k) ColorWord(pBlock, k) = ColorWord(d, k);
        }
        // Handed back to the kind's array, or the copy at the top would bring the white words in
        // again on the next call.
        if (pArray) memcpy(pArray, pBlock, sizeof *pArray);
    }
    // Here p is the same block as pBlock when that is set, so the colours filled in above are the
    // ones used.
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, ColorWord(p, 10), ColorWord(p, 50));
    WtSetColorPair(t, WT_COLOR_GRID, 1, ColorWord(p, 11), 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, ColorWord(p, 12), 0);
}

// ---- Closed Positions: "<name, 27 characters>.EQ3", record ".eq3"; Order Details' plain file
// is PositionPageFiles.cpp's ----

int LoadClosedPosPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    return LoadKindRecord(pszName, 27, ".EQ3", ".eq3", 43, hWnd, nFlag, false);
}

int SaveClosedPosPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    return SaveKindRecord(pszName, 27, ".EQ3", ".eq3", 43, hWnd, nFlag);
}
void SetClosedPosColors(HWND hWnd, const tdViewParamsRec* pColors)
{
    const tdViewParamsRec* p = ColorsFor(hWnd, pColors, 43);
    // Reached when there is no given block, no window block and no array for the kind.
    if (!p) return PlainColors(hWnd, kClosedTable);
    SetTableColors(LoadColorTable(hWnd, p, "eq3color.tab", 11, kClosedTable), p, 8, 9, 10);
}
void SetOrderDetailsColors(HWND hWnd, const tdViewParamsRec* pColors)
{
    const tdViewParamsRec* p = ColorsFor(hWnd, pColors, 45);
    if (!p) return PlainColors(hWnd, kDetailsTable);
    // Entries 10, 11 and 12, so the highlight is words 11 and 51, the grid word 12 and the focus
    // rectangle word 13.
    SetTableColors(LoadColorTable(hWnd, p, "eq5color.tab", 13, kDetailsTable), p, 10, 11, 12);
}

void ForceHighlightColors(HWND hWnd)
{
    // The page table ends with an entry of negative index. Pages without the light-colours flag or
    // without a table id are passed over and keep their colours.
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if ((d->pageFlags & PPF_LIGHT_COLORS) && d->tableId) HighlightColors(hWnd, d->tableId);
}
