// The OMS Active window: 10,000 orders of the login user (each with an update) through the OMS
// session's dispatch while the window is open, as a ratio to the same messages with no window
// open, in the same run.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <windows.h>

#include "BenchClock.h"
#include "WinTbl.h"
#include "links/LoginRecord.h"
#include "oms/OActiveWnd.h"
#include "oms/OmsBook.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// Copies the raw bytes of the struct, padding included, so T has to be a plain message record that
// holds no owning members.
template <class T> std::string Bytes(const T& t) { return std::string(reinterpret_cast<const char*>(&t), sizeof t); }

// Builds a new session with one book and one section, dispatches the orders and their updates, and
// returns the seconds the dispatch loop took. The old session is destroyed first, so the second
// run does not start with the orders of the first.
double RunOrders(int nOrders, bool bWindow) {
    DestroyOmsSession();
    COmsSession* s = CreateOmsSession();
    s->pfnLog = nullptr;
    OmsMsgName b = {};
    strcpy(b.Name.szName, "BENCH");
    DispatchOmsSessionMsg(s, 2222, &b, sizeof b, 8);
    // The section message names its book by handle, which can be read only after message 2222 has
    // added the book.
    b.hParent = s->Books.Items().front()->hHandle;
    strcpy(b.Name.szName, "DESK");
    DispatchOmsSessionMsg(s, 2223, &b, sizeof b, 8);
    COmsBookSection* c =
        static_cast<COmsBookSection*>(static_cast<COmsBook*>(s->Books.Items().front())->Sections.Items().front());
    // Opened before the first order is dispatched, so the window is there for the whole timed
    // loop.
    HWND h = bWindow ? OpenOActiveWnd(nullptr, 400, nullptr) : nullptr;
    std::vector<std::string> orders;
    for (int i = 0; i < nOrders; ++i) {
        OmsMsgOrder o = {};
        o.hSection = c->hHandle;
        o.nServerId = (uint32_t)i;
        o.R.Id.nOrderNo = (uint32_t)(10000 + i);
        // Order i = 5 is number 10005 with parent 10005 - 1 = 10004; i = 4 gets parent 0 and is
        // itself a parent.
        o.R.Id.nParentOrderNo = i % 4 ? (uint32_t)(10000 + i - i % 4) : 0; // three children a parent
        snprintf(o.R.Names.szClOrdId, sizeof o.R.Names.szClOrdId, "CL%d", i);
        snprintf(o.R.Terms.szSymbol, sizeof o.R.Terms.szSymbol, "S%d", i % 50);
        snprintf(o.R.Handling.szTrader, sizeof o.R.Handling.szTrader, "TRADER1");
        o.R.Terms.nQuantity = 100;
        o.R.Executed.cStatus = '0';
        orders.push_back(Bytes(o));
    }
    // The order bodies are ready before the clock starts. The updates are built inside the loop,
    // at the same cost in both runs.
    double t0 = BenchNow();
    for (std::string& m : orders) {
        DispatchOmsSessionMsg(s, 2224, m.data(), (int)m.size(), 8);
        OmsMsgOrderUpdate u = {};
        // Relies on message 2224 having appended its order at the end of the section's list.
        const COmsOrder* o = static_cast<const COmsOrder*>(c->AllOrders.Items().back());
        u.hOrder = o->hHandle;
        u.R.Names = o->Names;
        u.R.Id = o->Id;
        u.R.Terms = o->Terms;
        // The other fields are copied back as they are; the quantity goes from 100 to 200, so the
        // update carries a real change.
        u.R.Terms.nQuantity = 200;
        u.R.Executed = o->Executed;
        u.R.Handling = o->Handling;
        DispatchOmsSessionMsg(s, 2228, &u, sizeof u, 8);
    }
    double t = BenchNow() - t0;
    // The rows are counted while the window still exists, and the window goes before the session
    // it was opened on.
    int nRows = h ? WtGet(WtFromWindow(GetDlgItem(h, 1012)), WT_ROW_COUNT, 0, nullptr) : 0;
    if (h) DestroyWindow(h);
    DestroyOmsSession();
    if (bWindow && nRows != nOrders) printf("oactive_bench: the window holds %d rows of %d\n", nRows, nOrders);
    return t;
}

} // namespace

int main() {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    vwInitViews(hInst);
    g_Host.hInstance = hInst;
    g_Host.bFreeWindows = true;
    // Hands back a dummy non-null handle without reading any view settings.
    g_Host.pfnInitViewRecords = [](HWND, void*, int, const tdViewSettingsRec*) { return reinterpret_cast<HANDLE>(1); };
    snprintf(g_LoginRec.UserName, sizeof g_LoginRec.UserName, "trader1");
    // Set before the first session is created, so neither run includes book file work.
    SetOmsBookPersistence(false);
    int nOrders = BenchScale(10000, 500);
    double tNone = RunOrders(nOrders, false);
    double tOpen = RunOrders(nOrders, true);
    printf("oactive_bench: %d orders with an update each, no window: %.1f ms, OMS Active open: %.1f ms, ratio %.1f\n",
           nOrders, tNone * 1e3, tOpen * 1e3, tOpen / tNone);
    return 0;
}
