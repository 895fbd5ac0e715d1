// The OMS session: a book of 10,000 orders and 50,000 execution details applied through the
// dispatch (book files off, then on) with a watcher on the session and a listener on every
// order, as a ratio to copying the same bodies into a vector; the start-up compaction of a 4 MB
// day file as a ratio to one plain read of it, in the same run.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <windows.h>

#include "BenchClock.h"
#include "oms/OmsBook.h"

namespace {

struct Msg {
    int nType;
    std::string body;
};

int s_nUpdates = 0;
int OnUpdate(COmsNode*, uintptr_t*) { return ++s_nUpdates != 0; }
int OnOrder(COmsNode* n, uintptr_t* pUser) {
    AddOmsUpdateListener(n, reinterpret_cast<COmsSubscription*>(pUser[5]), nullptr, OnUpdate);
    return 1;
}

template <class T> std::string Bytes(const T& t) { return std::string(reinterpret_cast<const char*>(&t), sizeof t); }

// The orders and details of one section; a detail's order handle is filled in as it goes.
std::vector<Msg> BookMessages(int nOrders, int nDetailsEach, uint32_t hSection) {
    std::vector<Msg> v;
    for (int i = 0; i < nOrders; ++i) {
        OmsMsgOrder o = {};
        o.hSection = hSection;
        o.nServerId = (uint32_t)i;
        o.R.Id.nOrderNo = (uint32_t)(10000 + i);
        snprintf(o.R.Names.szClOrdId, sizeof o.R.Names.szClOrdId, "CL%d", i);
        v.push_back({2224, Bytes(o)});
        for (int k = 0; k < nDetailsEach; ++k) {
            OmsMsgDetail d = {};
            d.R.Id.nOrderNo = o.R.Id.nOrderNo;
            d.R.Msg.wSeq = (uint16_t)(k + 1);
            d.R.Msg.cKind = '8';
            d.R.Msg.cExecType = '1';
            v.push_back({2225, Bytes(d)});
        }
    }
    return v;
}

double RunBook(bool bPersist, int nOrders, int nDetails) {
    SetOmsBookPersistence(bPersist);
    DestroyOmsSession();
    COmsSession* s = CreateOmsSession();
    s->pfnLog = nullptr;
    OmsMsgName b = {};
    strcpy(b.Name.szName, "BENCH");
    DispatchOmsSessionMsg(s, 2222, &b, sizeof b, 8);
    uint32_t hBook = s->Books.Items().front()->hHandle;
    b.hParent = hBook;
    strcpy(b.Name.szName, bPersist ? "ON" : "OFF");
    DispatchOmsSessionMsg(s, 2223, &b, sizeof b, 8);
    COmsBookSection* c =
        static_cast<COmsBookSection*>(static_cast<COmsBook*>(s->Books.Items().front())->Sections.Items().front());
    COmsSubscription* sub = new COmsSubscription();
    AddOmsWatcher(s, sub, nullptr, OnOrder, OMS_KIND_ORDER, nullptr, false, false);
    std::vector<Msg> msgs = BookMessages(nOrders, nDetails / nOrders, c->hHandle);
    double t0 = BenchNow();
    uint32_t hOrder = 0;
    for (Msg& m : msgs) {
        if (m.nType == 2225) memcpy(&m.body[0], &hOrder, 4);
        DispatchOmsSessionMsg(s, m.nType, m.body.data(), (int)m.body.size(), 8);
        if (m.nType == 2224) hOrder = c->AllOrders.Items().back()->hHandle;
    }
    double t = BenchNow() - t0;
    DestroyOmsSession();
    delete sub;
    return t;
}

double CopyBodies(int nOrders, int nDetails) {
    std::vector<Msg> msgs = BookMessages(nOrders, nDetails / nOrders, 1);
    double t0 = BenchNow();
    std::vector<std::string> copies;
    for (const Msg& m : msgs) copies.push_back(m.body);
    double t = BenchNow() - t0;
    return copies.empty() ? 0 : t;
}

} // namespace

int main() {
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    std::string dir = std::string(szDir) + "kd_oms_bench";
    CreateDirectoryA(dir.c_str(), nullptr);
    SetCurrentDirectoryA(dir.c_str());
    int nOrders = BenchScale(10000, 500), nDetails = BenchScale(50000, 2500);
    double tCopy = CopyBodies(nOrders, nDetails);
    double tOff = RunBook(false, nOrders, nDetails);
    double tOn = RunBook(true, nOrders, nDetails);
    printf("oms_bench: %d orders and %d details, book files off: %.1f ms, on: %.1f ms, copying the bodies: %.1f ms\n",
           nOrders, nDetails, tOff * 1e3, tOn * 1e3, tCopy * 1e3);
    printf("oms_bench: ratio dispatch / copy: off %.1f, on %.1f; listener calls %d\n", tOff / tCopy, tOn / tCopy,
           s_nUpdates);

    // Yesterday's 4 MB detail file of records, then zeros: cut back at the session's start.
    CreateDirectoryA("BOOK", nullptr);
    CreateDirectoryA("BOOK\\X", nullptr);
    SetOmsDateNumber(20260105);
    std::string file(OMS_FILE_STEP, '\0');
    for (size_t at = 0; at + 2278 <= file.size() / 2; at += 2278) {
        uint32_t w[2] = {OMS_FILE_MARKER, 2278};
        memcpy(&file[at], w, 8);
    }
    double tBest = 1e9, tRead = 1e9;
    for (int r = 0; r < 3; ++r) {
        FILE* fp = fopen("BOOK\\X\\20260104.det", "wb");
        fwrite(file.data(), 1, file.size(), fp);
        fclose(fp);
        double t0 = BenchNow();
        fp = fopen("BOOK\\X\\20260104.det", "rb");
        std::vector<char> buf(file.size());
        size_t n = fread(buf.data(), 1, buf.size(), fp);
        fclose(fp);
        double t1 = BenchNow();
        COmsSession s;
        CompactBookFiles(&s, "BOOK");
        double t2 = BenchNow();
        if (n == buf.size() && t1 - t0 < tRead) tRead = t1 - t0;
        if (t2 - t1 < tBest) tBest = t2 - t1;
    }
    printf("oms_bench: compaction of a 4 MB file: %.2f ms, one plain read: %.2f ms, ratio %.1f\n", tBest * 1e3,
           tRead * 1e3, tBest / tRead);
    return 0;
}
