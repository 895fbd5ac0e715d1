// The work-order side's readers of outside bytes: the store's messages on the OMS link (654 and
// 1553), the clipboard block of the work-order window (any program may place one), the route
// list file "Routes.txt" and the window's settings file, read by a real (hidden) window.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Pellworth.h"
#include "WorkOrderWnd.h"
#include "links/ConPort.h"
#include "links/OrderServerMsg.h"
#include "quellstore.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Both handles are filled by StartStore and stay plain globals, so the lambdas below, which
// capture nothing, can share them. Each run calls StartStore before it uses them, and CheckStore
// has to run before OMS_Shutdown.
tdDbase* g_pWork = nullptr;
tdDbase* g_pOrders = nullptr;

void StartStore()
{
    if (!OMS_Startup("DOM1", "USER1", nullptr, nullptr, CON_OMS, nullptr, nullptr, &g_pWork, &g_pOrders))
        throw std::runtime_error("the store does not start");
}

// The body is 16 bytes of zeros with the action at offset 8, then the raw record from offset 16.
// The symbol must fit szSymbol with its terminator, as strcpy checks no length.
std::string WorkOrderFrame(int nAction, int nId, int nParent, const char* pszSymbol)
{
    tdWorkOrderRec w = {};
    w.nWorkOrderId = nId;
    w.nParentId = nParent;
    strcpy(w.szSymbol, pszSymbol);
    strcpy(w.szAccount, "ACC1");
    std::string body(16, '\0');
    memcpy(&body[8], &nAction, 4);
    body.append(reinterpret_cast<const char*>(&w), sizeof w);
    return MakeFrame(654, body);
}

std::string OrderFrame(const char* pszNumber, uint32_t nWorkOrder, uint32_t nPending)
{
    // The zero fill ends the order number, which is copied without a terminator. The number starts
    // at 88 and the work order id at 108, so up to 19 characters leave a zero between them.
    std::string rec(800, '\0');
    memcpy(&rec[88], pszNumber, strlen(pszNumber));
    memcpy(&rec[108], &nWorkOrder, 4);
    memcpy(&rec[244], &nPending, 4);
    return MakeFrame(1553, std::string(16, '\0') + rec);
}

// The tree the store keeps: every work order in the family index, each family key below the
// key limit, every parent that is stored marked as having children.
std::string CheckStore()
{
    int n = DbNoEntriesByIndex(g_pWork, 0);
    if (DbNoEntriesByIndex(g_pWork, WO_INDEX_FAMILY) != n)
        return "the family index lost a work order";
    for (int i = 0; i < n; ++i) {
        const tdWorkOrderRec* p = static_cast<const tdWorkOrderRec*>(DbGetEntryByIndex(g_pWork, WO_INDEX_FAMILY, i));
        if (!p)
            return "a family row has no record";
        if (GetWorkOrderRec(nullptr, (unsigned long)p->nWorkOrderId, nullptr) == nullptr)
            return "a listed work order cannot be found by its id";
        // A parent of 0 or the record's own id counts as no parent, as with seed order 7. A parent
        // that is not stored is accepted too, so a child may arrive before its parent.
        if (p->nParentId && p->nParentId != p->nWorkOrderId) {
            const tdWorkOrderRec* q = GetWorkOrderRec(nullptr, (unsigned long)p->nParentId, nullptr);
            if (q && !q->bHasChildren)
                return "a stored parent is not marked as having children";
        }
    }
    return std::string();
}

} // namespace

void AddWorkOrderEntries(std::vector<Entry>& v)
{
    Entry msg;
    msg.name = "orders.workorders";
    // The first seed builds the chain 1, 2, 3, sends 2 again with parent 0, then sends action 2
    // for order 1 and moves O1 from work order 2 to 3. In the second, 5 and 6 name each other as
    // parent and 7 names itself.
    msg.seeds = {WorkOrderFrame(1, 1, 0, "IBM") + WorkOrderFrame(1, 2, 1, "IBM") + WorkOrderFrame(1, 3, 2, "GE") +
                     WorkOrderFrame(1, 2, 0, "IBM") + WorkOrderFrame(2, 1, 0, "") + OrderFrame("O1", 2, 100) +
                     OrderFrame("O1", 3, 0),
                 WorkOrderFrame(1, 5, 6, "A") + WorkOrderFrame(1, 6, 5, "B") + WorkOrderFrame(1, 7, 7, "C")};
    // The store is left running on return, because check inspects it afterwards and then shuts it
    // down. The result is true once at least one frame was handed over.
    msg.run = [](const std::string& in) {
        StartStore();
        bool bTaken = false;
        for (const auto& f : SplitFrames(in)) {
            ProcessOrderServerMsg(in.data() + f.first, CON_OMS);
            bTaken = true;
        }
        return bTaken;
    };
    msg.check = [] {
        std::string s = CheckStore();
        OMS_Shutdown();
        return s;
    };
    v.push_back(msg);

    Entry paste;
    paste.shape = SHAPE_BINARY;
    paste.name = "file.workorderpaste";
    {
        // The header is 12 bytes, with the operation at 0 and the count at 8. The two records
        // follow, 11 naming 10 as its parent.
        std::string block(12, '\0');
        int32_t nOp = 1, nCount = 2;
        memcpy(&block[0], &nOp, 4);
        memcpy(&block[8], &nCount, 4);
        tdWorkOrderRec a = {}, b = {};
        a.nWorkOrderId = 10;
        b.nWorkOrderId = 11;
        b.nParentId = 10;
        block.append(reinterpret_cast<const char*>(&a), sizeof a);
        block.append(reinterpret_cast<const char*>(&b), sizeof b);
        paste.seeds = {block};
    }
    paste.run = [](const std::string& in) {
        std::vector<tdWorkOrderRec> recs;
        if (!ReadWorkOrderBlock(in.data(), in.size(), recs))
            return false;
        // Two records need 12 + 2 * sizeof(tdWorkOrderRec) bytes; spare bytes at the end pass.
        // Throwing here comes before StartStore, so no store is left open.
        if (12 + recs.size() * sizeof(tdWorkOrderRec) > in.size())
            throw std::runtime_error("more records taken than the block holds");
        StartStore();
        AddWorkOrderFamily(0, recs.data(), (int)recs.size());
        // Both results are taken while the store is up and judged after the shutdown, so a failed
        // check does not leave it running for the next input.
        std::string s = CheckStore();
        int n = DbNoEntriesByIndex(g_pWork, 0);
        OMS_Shutdown();
        if (!s.empty())
            throw std::runtime_error(s);
        // Fewer stored than carried is accepted. The comparison relies on the store starting with
        // no work orders.
        if (n > (int)recs.size())
            throw std::runtime_error("a paste added more work orders than it carried");
        return true;
    };
    v.push_back(paste);

    Entry routes;
    routes.shape = SHAPE_TEXT;
    routes.name = "file.workorderroutes";
    // The 9000-character line is longer than the 8191 allowed below, and a short route follows it.
    routes.seeds = {"3, ARCA, ARCA\r\n3,,,ISLD, ISLD\r\n2,X,Y\r\n3 NYSE NYSE\r\n", std::string(9000, 'R') + "\n3,a,b\n"};
    routes.run = [](const std::string& in) {
        std::string path = TempDir() + "\\Routes.txt";
        WriteWholeFile(path, in);
        std::vector<std::string> v;
        if (!ReadRoutesFile(path.c_str(), v))
            throw std::runtime_error("a written route file cannot be read");
        for (const std::string& r : v)
            if (r.empty() || r.size() > 8191)
                throw std::runtime_error("a route outside 1 to 8191 characters was taken");
        return !v.empty();
    };
    v.push_back(routes);

    Entry ini;
    ini.shape = SHAPE_TEXT;
    ini.name = "file.workordersettings";
    ini.nHangSeconds = 60;
    ini.seeds = {"[Ticket]\r\nAutoClear=1\r\n[GroupLink]\r\nLink=C\r\n[WindowCoords]\r\nLeft=10\r\nTop=10\r\n"
                 "Right=900\r\nBottom=700\r\n[WorkOrders]\r\nColumnOrder=2, 0, 1\r\nColumnWidths=50, 60, 70\r\n"
                 "ColumnFlags=1, 0, 1\r\n[OrderReport]\r\nColumnOrder=1, 0\r\nColumnWidths=40, 40\r\n"
                 "ColumnFlags=1, 1\r\n"};
    ini.run = [](const std::string& in) {
        std::string path = TempDir() + "\\Quellstore.ini";
        WriteWholeFile(path, in);
        StartStore();
        // The path is set before the window opens, so that it opens with this input's settings.
        PELLW_SetConfigurationFile(path.c_str());
        HWND h = PELLW_ShowWin(nullptr, g_pWork, g_pOrders);
        if (!h)
            throw std::runtime_error("the work-order window does not open");
        ShowWindow(h, SW_HIDE);
        HWND hList = GetDlgItem(h, 1021);
        // The columns are counted before PELLW_KillWin, since the list goes with its window. The
        // window goes before the store whose handles it was given.
        int nColumns = Header_GetItemCount(ListView_GetHeader(hList));
        PELLW_KillWin();
        OMS_Shutdown();
        // Header_GetItemCount answers -1 on failure, so that fails here as well as a count above
        // 18.
        if (nColumns < 0 || nColumns > 18)
            throw std::runtime_error("the work-order list has columns it has no title for");
        return true;
    };
    v.push_back(ini);
}

} // namespace robust
