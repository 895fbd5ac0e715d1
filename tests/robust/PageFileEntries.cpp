// The order and position pages' files: the Open Positions page file (".eqa"), the Orders and
// Pending Orders page records (keyed record files ".EQ441" and ".EQ1") and a colour index file,
// read into a real page view (dialog 4310) with its page block; what is read stays within the
// page's blocks and its table.
#include <string.h>

#include <windows.h>

#include <string>

#include "WinTbl.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PositionRows.h"
#include "robust/RobustEntries.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"
#include "viewkit.h"

namespace robust {

namespace {

// SetPageColorBlocks is given the addresses of these pointers, so the blocks and the pointers have
// static storage and outlive every page view made here.
tdViewParamsRec s_aArrays[6], s_aDefaults[6];
tdViewParamsRec* s_apArrays[6] = {&s_aArrays[0], &s_aArrays[1], &s_aArrays[2], &s_aArrays[3], &s_aArrays[4], &s_aArrays[5]};
tdViewParamsRec* s_apDefaults[6] = {&s_aDefaults[0], &s_aDefaults[1], &s_aDefaults[2], &s_aDefaults[3],
                                    &s_aDefaults[4], &s_aDefaults[5]};

// A page view leaves the registry when it goes, whoever closes it (a layout entry closes every view).
LRESULT CALLBACK PageProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // Close frees the blocks and then destroys the window, so on that path FreePageBlocks runs a
    // second time here for the same window.
    if (m == WM_DESTROY) FreePageBlocks(h);
    return DefViewProc(h, m, w, l);
}

// One page view is kept from input to input and rebuilt when another view type is asked for or the
// window has gone.
struct Page {
    HWND hWnd = nullptr;
    tdViewDataRec* pData = nullptr;

    // Gives a view of the wanted type with its tables emptied, or null when the frame, the view or
    // its properties cannot be made; the entries then report the input as not read.
    HWND Get(int nViewType)
    {
        // IsWindow comes before the type is asked for, because another entry may have destroyed
        // the window while the handle stayed here.
        if (hWnd && IsWindow(hWnd) && GetViewType(hWnd) == nViewType) return Clear();
        Close();
        if (!MakeDeskFrame()) return nullptr;
        // The host's instance and record hooks, and the colour blocks of all six page types, are
        // set before the view exists, so they are in place when InitTableViewProps runs.
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        const int kTypes[6] = {41, 44, 46, 47, 43, 45};
        for (int i = 0; i < 6; ++i) SetPageColorBlocks(kTypes[i], &s_apArrays[i], &s_apDefaults[i]);
        HVIEW v = vwCreateView(GetModuleHandleA(nullptr), 4310, nullptr, PageProc, nullptr);
        if (!v) return nullptr;
        hWnd = vwGetViewWindow(v);
        tdViewSettingsRec tmpl;
        memset(&tmpl, 0, sizeof tmpl);
        strcpy(tmpl.szName, "ROBUST");
        // A view without its properties is destroyed and its handle cleared, so the next Get
        // builds a new one instead of reusing a half-made page.
        if (!InitTableViewProps(hWnd, tmpl, nViewType, "IDI_PORTANALB", "IDI_PORTANALS")) {
            DestroyWindow(hWnd);
            hWnd = nullptr;
            return nullptr;
        }
        PageBlock b(hWnd);
        // The block's address is remembered so that Check can tell whether a load swapped the
        // block for another.
        pData = b.data();
        return hWnd;
    }
    // Rows left by the previous input would count against the next one's limit in Check. Controls
    // without a table are skipped, and the rest of the page's state stays as it was.
    HWND Clear()
    {
        for (int nId : {5957, 6527, 8816})
            if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nId))) WtClearRows(t, 0);
        return hWnd;
    }
    void Close()
    {
        if (hWnd && IsWindow(hWnd)) {
            FreePageBlocks(hWnd);
            DestroyWindow(hWnd);
        }
        hWnd = nullptr;
        pData = nullptr;
    }
    // Returns the first fault found, or an empty text when the page holds. nMaxRows limits both
    // the saved row count in the page block and the rows in table 8816.
    std::string Check(int nMaxRows) const
    {
        if (!hWnd) return "no page view";
        PageBlock b(hWnd);
        // The block is tested before its fields are read, since the later tests mean nothing on a
        // replaced or broken block.
        if (b.data() != pData || !b.whole()) return "the page block changed";
        if (!memchr(b.params()->szName, 0, sizeof b.params()->szName)) return "an unterminated page name";
        if (!memchr(b.params()->szPageText, 0, sizeof b.params()->szPageText)) return "an unterminated page text";
        if (b.data()->nSavedRows < 0 || b.data()->nSavedRows > nMaxRows) return "a row count beyond the file";
        tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, 8816));
        if (t && WtGet(t, WT_ROW_COUNT, 0, nullptr) > nMaxRows) return "more rows than the file holds";
        for (int nId : {5957, 6527})
            if (tdWinTableRec* c = WtFromWindow(GetDlgItem(hWnd, nId)))
                for (int j = 0; j < 64; ++j)
                    if (!memchr(c->colorIndex[j].name, 0, sizeof c->colorIndex[j].name)) return "an unterminated colour name";
        return "";
    }
};

Page g_page;
// A check takes no arguments, so the run leaves the input's size here for it.
size_t g_nInput = 0;

// A page record file made as the pages write it: the colour block with its version and, with
// bParams, the 228 parameter bytes.
std::string RecordFile(const char* pszRecord, bool bParams)
{
    std::string path = TempDir() + "\\seed.vfm";
    // A file left from an earlier call would bring its own records into the seed, so it is removed
    // before the open.
    DeleteFileA(path.c_str());
    VfmFile* f = VfmOpen(path.c_str());
    if (!f) return "";
    VfmRecord* r = VfmOpenRecord(f, pszRecord, VFM_OPEN_CREATE);
    // The open can fail in two ways, with null or with VFM_NO_RECORD, and neither may be written
    // to; the seed is then a file without this record's data.
    if (r && r != VFM_NO_RECORD) {
        tdViewParamsRec c;
        memset(&c, 0x41, sizeof c);
        c.wVersion = kPageColorsVersion;
        VfmWrite(r, &c, sizeof c);
        if (bParams) {
            tdViewSettingsRec p;
            memset(&p, 0, sizeof p);
            strcpy(p.szName, "SAVED");
            VfmWrite(r, &p, sizeof p);
        }
        VfmCloseRecord(r);
    }
    VfmClose(f);
    // The bytes are read back after the record and then the file have been closed, so the seed is
    // the finished file.
    std::string s = ReadWholeFile(path);
    DeleteFileA(path.c_str());
    return s;
}

std::string OpenPosFile(bool bHeader, int nRows)
{
    // The length of 4 is given because a plain literal would stop at its zero byte and the tag
    // would be three bytes long.
    std::string s = bHeader ? std::string("V02\0", 4) : std::string();
    tdViewParamsRec c;
    memset(&c, 0, sizeof c);
    c.wVersion = kPageColorsVersion;
    s.append(reinterpret_cast<const char*>(&c), sizeof c);
    // The row count is the third of the three integers and agrees with the number of OPENREC rows
    // appended after the 80-byte text.
    int an[3] = {0, 0, nRows};
    s.append(reinterpret_cast<const char*>(an), sizeof an);
    char szText[80] = "Positions";
    s.append(szText, sizeof szText);
    for (int i = 0; i < nRows; ++i) {
        OPENREC r;
        memset(&r, 0, sizeof r);
        strcpy(r.Symbol, i ? "BBB" : "AAA");
        s.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return s;
}

} // namespace

void AddPageFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.openpositions";
    e.seeds = {OpenPosFile(true, 2), OpenPosFile(false, 1)};
    e.run = [](const std::string& in) {
        HWND h = g_page.Get(47);
        if (!h) return false;
        g_nInput = in.size();
        WriteWholeFile("ROBUST.eqa", in);
        int rc = LoadOpenPosPage("ROBUST", h, reinterpret_cast<INT_PTR>(h));
        return rc == 1;
    };
    e.check = [] {
        // A file that did not read is replaced: 30 empty rows for its six row texts.
        int nMax = static_cast<int>(g_nInput / sizeof(OPENREC));
        return g_page.Check(nMax > 30 ? nMax : 30);
    };
    v.push_back(e);

    // One row drives one entry: the file to write, the record inside it, the view type, the loader
    // and the name the loader is called with.
    struct Record {
        const char* pszEntry;
        const char* pszFile;
        const char* pszRecord;
        int nViewType;
        int (*pfn)(const char*, HWND, INT_PTR);
        const char* pszName;
    } kRecords[] = {
        {"file.pagerecord.orders", "ROBUST.EQ441", "ROBUST.eq441", 44, LoadOrdersPage, "ROBUST"},
        {"file.pagerecord.pending", ".EQ1.EQ1", ".EQ1.eq1", 41, LoadPendingPage, ".EQ1"},
        {"file.pagerecord.summary", "ROBUST.EQ6", "ROBUST.eq6", 46, LoadOrderSummaryPage, "ROBUST"},
        {"file.pagerecord.closed", "ROBUST.EQ3", "ROBUST.eq3", 43, LoadClosedPosPage, "ROBUST"},
    };
    for (const Record& r : kRecords) {
        e.name = r.pszEntry;
        // The seed for view type 46 has the colour block alone; the other three also carry the
        // parameter bytes.
        e.seeds = {RecordFile(r.pszRecord, r.nViewType != 46)};
        // The row is captured by value because kRecords is local and the entry runs after this
        // function has returned.
        e.run = [r](const std::string& in) {
            HWND h = g_page.Get(r.nViewType);
            if (!h) return false;
            WriteWholeFile(r.pszFile, in);
            // The loader runs with a window and 0, then without a window and with 1, so both ways
            // in meet the same bytes. The input counts as read when the sum is above zero.
            int rc = r.pfn(r.pszName, h, 0) + r.pfn(r.pszName, nullptr, 1);
            DeleteFileA(r.pszFile);
            return rc > 0;
        };
        // These records bring no table rows and Get has emptied the tables, so both row counts
        // must be exactly 0.
        e.check = [] { return g_page.Check(0); };
        v.push_back(e);
    }

    // The Order Details page file: a plain file of the colour block and the parameters.
    e.name = "file.orderdetails";
    {
        tdViewParamsRec c;
        memset(&c, 0x41, sizeof c);
        c.wVersion = kPageColorsVersion;
        tdViewSettingsRec p;
        memset(&p, 0, sizeof p);
        strcpy(p.szName, "SAVED");
        std::string whole(reinterpret_cast<const char*>(&c), sizeof c);
        whole.append(reinterpret_cast<const char*>(&p), sizeof p);
        // The three lengths cover a complete file, one that ends after the colour block and one
        // cut at 100 bytes.
        e.seeds = {whole, whole.substr(0, sizeof c), whole.substr(0, 100)};
    }
    e.run = [](const std::string& in) {
        HWND h = g_page.Get(45);
        if (!h) return false;
        WriteWholeFile("ROBUST.EQ5", in);
        int rc = LoadOrderDetailsPage("ROBUST", h, 0) + LoadOrderDetailsPage("ROBUST", nullptr, 1);
        DeleteFileA("ROBUST.EQ5");
        return rc > 0;
    };
    e.check = [] { return g_page.Check(0); };
    v.push_back(e);

    e.shape = SHAPE_TEXT;
    e.name = "file.pagecolors";
    // Between them the seeds have names without a number, a number without a name, an empty line,
    // blanks around names and colons, and both kinds of line end.
    e.seeds = {"Part Filled Orders\nOvernight Orders With Executions\nFilled Orders\n:4\n\nSell:7\n",
               "  Buy Orders  \r\nCancel/Replace Pending : 12\r\n"};
    e.run = [](const std::string& in) {
        HWND h = g_page.Get(41);
        if (!h) return false;
        WriteWholeFile("robust.tab", in);
        PageBlock b(h);
        // The same text is loaded into two tables with different counts, 12 and 40. The second
        // load is skipped when the first gives null, and Check then looks at the names in both
        // tables.
        return LoadColorTable(h, b.colors(), "robust.tab", 12, 5957) != nullptr &&
               LoadColorTable(h, b.colors(), "robust.tab", 40, 6527) != nullptr;
    };
    e.check = [] { return g_page.Check(0); };
    v.push_back(e);
}

} // namespace robust
