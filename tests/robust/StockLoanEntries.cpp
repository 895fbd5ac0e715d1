// The Stock Loan window's readers of outside bytes: "sloan.slr" (written by the window and by
// older programs of the desk), the locate import file a trader picks, and the order server's
// locate status (1421) and position (1423) records put into an open (hidden) Stock Loan window.
#include <string.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/LinkNeighbours.h"
#include "portfolio/StockLoan.h"
#include "portfolio/StockLoanWindow.h"
#include "robust/RobustEntries.h"
#include "stockloan_ids.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace robust {

namespace {

// Registers three entries: the settings file, the locate import file and the order server's locate
// records. The file entry parses the bytes in memory, reads them again from disk and compares the
// two blocks. The record entry splits its input into frames, hands them to the window's handlers
// and has a separate check function read the rows out of the tables. That window is opened on
// first use and kept, so its state is shared by all later inputs.
template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N)
        throw std::runtime_error(std::string(pszName) + " without its end");
}

// Only the first call does the setup; later ones find the open window and return at once. Host
// fields, window classes, views, common controls and login are prepared before
// OpenHedgeOrderEntry, since the window is created there.
HWND StockLoanWindow()
{
    if (HWND h = FindStockLoanWindow())
        return h;
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    // Callbacks that are already set are kept. The lambda captures nothing, so it can serve as a
    // plain function pointer.
    if (!g_Host.pfnInitViewRecords) {
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
    }
    WNDCLASSA wc;
    // Registering a class name a second time fails in Windows, so the class is looked up first.
    if (!GetClassInfoA(GetModuleHandleA(nullptr), "WinTbl", &wc)) WtRegisterClasses(GetModuleHandleA(nullptr));
    vwInitViews(GetModuleHandleA(nullptr));
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    // The frames built below carry the same "USER1" and "ACC1", so the seeds match this login.
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    // A return of 1 is not enough: the window must also be found, because callers get their handle
    // that way.
    if (OpenHedgeOrderEntry(nullptr, STOCKLOAN_STANDING) != 1 || !FindStockLoanWindow())
        throw std::runtime_error("no Stock Loan window");
    ShowWindow(FindStockLoanWindow(), SW_HIDE);
    return FindStockLoanWindow();
}

// The whole record is cleared first because its raw bytes, padding included, go into the seed
// files. The 6 bytes copied are "Arial" with its NUL.
tdViewParamsRec SeedParams()
{
    tdViewParamsRec p;
    memset(&p, 0, sizeof p);
    p.aOptA[0] = p.aOptA[1] = p.aOptA[2] = 1;
    p.nFontHeight = -12;
    memcpy(p.szFace, "Arial", 6);
    return p;
}

// Layout: an optional 4-byte tag, the view parameters, then the block, of which the old form keeps
// only the first 80 bytes.
std::string SeedFile(bool bOld, bool bTag)
{
    tdViewParamsRec p = SeedParams();
    StockLoanBlock b;
    memset(&b, 0, sizeof b);
    b.nDefaultShares = 500;
    memcpy(b.szCommentCombo, "HTB", 4);
    memcpy(b.szRouteCombo, "GSCO", 5);
    b.nAutoSell = 1;
    // The length of 4 keeps the NUL in the tag; without it the string would stop after 3 bytes.
    std::string s = bTag ? std::string("V01\0", 4) : std::string();
    s.append(reinterpret_cast<const char*>(&p), sizeof p);
    s.append(reinterpret_cast<const char*>(&b), bOld ? 80 : sizeof b);
    return s;
}

// nRegions must be 0 after a load whatever the file holds there.
void CheckBlock(const StockLoanBlock& b)
{
    Ended(b.szCommentCombo, "the comment combo text");
    Ended(b.szRouteCombo, "the route combo text");
    Ended(b.szOldText, "the older text");
    if (b.nRegions != 0)
        throw std::runtime_error("the layout list survived the load");
}

// The symbol and order number are copied without a NUL and end only through the zeroed bytes
// behind them, so callers must pass texts shorter than the fields.
std::string StatusFrame(int nTarget, int nStatus, const char* pszSymbol, const char* pszOrderNo)
{
    tdLocateStatusRec r;
    memset(&r, 0, sizeof r);
    memcpy(r.szAccount, "ACC1", 5);
    memcpy(r.szUser, "USER1", 6);
    memcpy(r.szSymbol, pszSymbol, strlen(pszSymbol));
    memcpy(r.szOrderNo, pszOrderNo, strlen(pszOrderNo));
    // Exactly the 32 visible characters, with no NUL copied.
    memcpy(r.szApprovalId, "APPROVAL-0123456789-0123456789-X", 32);
    r.bTarget = static_cast<uint8_t>(nTarget);
    r.cStatus = static_cast<int8_t>(nStatus);
    r.nOrdered = 100;
    r.nGood = 60;
    return MakeFrame(1421, std::string(reinterpret_cast<const char*>(&r), sizeof r));
}

// bRateKind tells how abRate is to be read: 1 for text, here 11 characters without a NUL, 0 for
// the 8 bytes of a double.
std::string PositionFrame(const char* pszSymbol, int nCount, int nNumber, bool bText)
{
    tdLocatePositionRec r;
    memset(&r, 0, sizeof r);
    memcpy(r.szAccount, "ACC1", 5);
    memcpy(r.szSymbol, pszSymbol, strlen(pszSymbol));
    r.nOrdered = 100;
    r.nGood = 40;
    r.bRateKind = bText ? 1 : 0;
    if (bText) {
        memcpy(r.abRate, "HARD-TO-BOR", 11);
    } else {
        double d = 0.0125;
        memcpy(r.abRate, &d, sizeof d);
    }
    r.nRecords = nCount;
    r.nRecordNo = nNumber;
    return MakeFrame(1423, std::string(reinterpret_cast<const char*>(&r), sizeof r));
}

// Returns true when at least one record reached a handler; frames of other types or with short
// bodies are passed over.
bool DeliverHedgeFrames(const std::string& in)
{
    HWND h = StockLoanWindow();
    SendMessageA(h, 8106, 0, 0);
    bool bTaken = false;
    for (const auto& f : SplitFrames(in)) {
        // The type is stored low byte first: 8D 05 gives 141 + 5 * 256 = 1421. The tests below
        // keep its low 11 bits, so 3469 (1421 + 2048) is also taken as 1421.
        int nType = static_cast<unsigned char>(in[f.first]) | (static_cast<unsigned char>(in[f.first + 1]) << 8);
        // f.second is the length of the whole frame, so its 4 header bytes come off the body's
        // size.
        const char* pBody = in.data() + f.first + 4;
        size_t nBody = f.second - 4;
        // The order host hands on whole records only.
        if ((nType & 0x7FF) == 1421 && nBody >= sizeof(tdLocateStatusRec)) {
            // The handler gets a pointer and no length; the size test above is what ensures a full
            // record behind it.
            OnHedgeStatusMsg(pBody);
            bTaken = true;
        } else if ((nType & 0x7FF) == 1423 && nBody >= sizeof(tdLocatePositionRec)) {
            OnHedgePendingMsg(pBody);
            bTaken = true;
        }
    }
    return bTaken;
}

// Reports a fault as text, and an empty string means none. The pending and detail tables share one
// row type and so one loop; position rows have their own type and follow separately.
std::string CheckHedgeTables()
{
    for (int id : {IDC_SL_PENDING_TABLE, IDC_SL_DETAIL_TABLE}) {
        tdWinTableRec* t = StockLoanTable(id);
        tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
        if (!p) return "a Stock Loan table is missing";
        for (int i = 0; i < p->rowCount; ++i) {
            HedgeDetailRow r;
            if (WtReadRowAt(t, 0, i, &r) < 0) return "a locate row cannot be read";
            if (strnlen(r.szSymbol, sizeof r.szSymbol) >= sizeof r.szSymbol ||
                strnlen(r.szApprovalId, sizeof r.szApprovalId) >= sizeof r.szApprovalId ||
                strnlen(r.szOrderNo, sizeof r.szOrderNo) >= sizeof r.szOrderNo ||
                strnlen(r.szComment, sizeof r.szComment) >= sizeof r.szComment ||
                strnlen(r.szStatus, sizeof r.szStatus) >= sizeof r.szStatus)
                return "a locate row's text runs past its field";
        }
    }
    tdWinTableRec* t = StockLoanTable(IDC_SL_POSITION_TABLE);
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    if (!p) return "the position table is missing";
    for (int i = 0; i < p->rowCount; ++i) {
        HedgePositionRow r;
        if (WtReadRowAt(t, 0, i, &r) < 0) return "a position row cannot be read";
        if (strnlen(r.szSymbol, sizeof r.szSymbol) >= sizeof r.szSymbol ||
            strnlen(r.szRebateRate, sizeof r.szRebateRate) >= sizeof r.szRebateRate)
            return "a position row's text runs past its field";
    }
    return std::string();
}

} // namespace

void AddStockLoanEntries(std::vector<Entry>& v)
{
    Entry file;
    file.shape = SHAPE_BINARY;
    file.name = "file.stockloan";
    // Current form without a tag, current form with it, and the old short block without it.
    file.seeds = {SeedFile(false, false), SeedFile(false, true), SeedFile(true, false)};
    file.run = [](const std::string& in) {
        tdViewParamsRec p;
        StockLoanBlock b;
        // Both blocks are zeroed before reading because memcmp below compares every byte,
        // including padding and fields the reader leaves alone.
        memset(&b, 0, sizeof b);
        if (!ParseStockLoanFile(in.data(), in.size(), &p, &b))
            return false;
        CheckBlock(b);
        // What was read is written back in the current form and reads back the same.
        WriteWholeFile(kStockLoanFileName, in);
        // q starts with usable parameters since it is passed to the read both as the first
        // argument and as the third. Only the blocks are compared afterwards, not p with q.
        tdViewParamsRec q = SeedParams();
        StockLoanBlock c;
        memset(&c, 0, sizeof c);
        if (!ReadStockLoanFile(&q, &c, &q))
            throw std::runtime_error("a file the parser takes is refused from disk");
        // Faults are collected, not thrown at once, so that the file is deleted first. The chain
        // stops at the first fault: the block is written only when both reads agree.
        std::string fault;
        b.nOneShot = 0;   // the window's mode, never the file's
        if (memcmp(&b, &c, sizeof b) != 0)
            fault = "the file reads otherwise from disk";
        else if (!WriteStockLoanFile(&q, &c))
            fault = "the block cannot be written back";
        else if (ReadWholeFile(kStockLoanFileName).size() != kStockLoanFileBytes)
            fault = "the file is not written in its 884 bytes";
        DeleteFileA(kStockLoanFileName);
        if (!fault.empty())
            throw std::runtime_error(fault);
        return true;
    };
    v.push_back(file);

    Entry imp;
    imp.shape = SHAPE_TEXT;
    imp.name = "file.locateimport";
    // 2147483647 is the largest 32-bit signed quantity and 2147483648 is one too many; if it
    // wrapped it would turn negative and be caught below.
    imp.seeds = {"MSFT,100\r\nibm,10A\r\nORCL 50\r\n\r\nAMD , 2147483647\r\nX,2147483648\r\nA,1,2\r\n",
                 std::string(400, 'Z') + ",5\nGOOD,7\n"};
    imp.run = [](const std::string& in) {
        std::string path = TempDir() + "\\locates.csv";
        WriteWholeFile(path, in);
        LocateImport r;
        if (!ReadLocateImportFile(path.c_str(), &r))
            throw std::runtime_error("the import file cannot be read back");
        if (r.symbols.size() != r.quantities.size())
            throw std::runtime_error("symbols and quantities differ in number");
        for (size_t i = 0; i < r.symbols.size(); ++i) {
            if (r.symbols[i].empty() || r.symbols[i].size() > 31)
                throw std::runtime_error("a symbol outside 1 to 31 characters was taken");
            if (r.quantities[i] < 0)
                throw std::runtime_error("a quantity that does not fit was taken");
        }
        // A file whose lines were all refused still counts as taken, because it produced errors;
        // one that gives neither symbols nor errors does not.
        return !r.symbols.empty() || !r.errors.empty();
    };
    v.push_back(imp);

    Entry msg;
    msg.name = "orders.stockloan";
    // The first two records share symbol and order number and differ only in status. The position
    // seed numbers its three records 0 to 2, the middle one with a text rate.
    msg.seeds = {StatusFrame(2, -2, "IBM", "O1") + StatusFrame(2, -5, "IBM", "O1") + StatusFrame(1, 0, "MSFT", "O2"),
                 PositionFrame("AAA", 3, 0, false) + PositionFrame("BBB", 3, 1, true) + PositionFrame("CCC", 3, 2, false)};
    msg.run = DeliverHedgeFrames;
    msg.check = CheckHedgeTables;
    v.push_back(msg);
}

} // namespace robust
