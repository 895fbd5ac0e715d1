// The DDE server's quote updates and the table's spreadsheet blocks, each beside a baseline of
// the same run: quote updates through 1,000 hot-linked field items and 100 QQ items (each
// update re-formats and advises the item, the client's data arriving in this thread) beside
// snprintf of the same values and beside a plain DDEML server of this program posting the same
// advises for the same items (DdePostAdvise, each answered with its text), so that the cost of
// the system's own DDE is the measure; and XLTABLE blocks of a 10,000-row table, a full pass and
// increments of 100 rows, beside copying the rows' bytes.
//
// Run: wine build/bin/dde_bench.exe
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "links/DdeServer.h"
#include "links/XlTable.h"

namespace {

int g_nData = 0;

HDDEDATA CALLBACK ClientCallback(UINT uType, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    if (uType == XTYP_ADVDATA) {
        g_nData++;
        return (HDDEDATA)DDE_FACK;
    }
    return nullptr;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HCONV Connect(DWORD id, const char* pszService, const char* pszTopic) {
    HSZ s = DdeCreateStringHandleA(id, pszService, CP_WINANSI), t = DdeCreateStringHandleA(id, pszTopic, CP_WINANSI);
    HCONV h = DdeConnect(id, s, t, nullptr);
    DdeFreeStringHandle(id, s);
    DdeFreeStringHandle(id, t);
    return h;
}

bool Advise(DWORD id, HCONV h, const std::string& item, UINT uFmt) {
    HSZ i = DdeCreateStringHandleA(id, item.c_str(), CP_WINANSI);
    HDDEDATA r = DdeClientTransaction(nullptr, 0, h, i, uFmt, XTYP_ADVSTART, 10000, nullptr);
    DdeFreeStringHandle(id, i);
    return r != nullptr;
}

std::string Symbol(int i) {
    char sz[16];
    snprintf(sz, sizeof sz, "S%04d", i);
    return sz;
}

// The plain server: every topic and item accepted, an advise answered with the item's value.
DWORD g_idPlain = 0;
float g_fPlainValue = 0;
HDDEDATA CALLBACK PlainCallback(UINT uType, UINT uFmt, HCONV, HSZ, HSZ hszItem, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    switch (uType) {
    case XTYP_CONNECT:
    case XTYP_ADVSTART: return (HDDEDATA)TRUE;
    case XTYP_ADVREQ:
    case XTYP_REQUEST: {
        char sz[32];
        int n = snprintf(sz, sizeof sz, "%.2f", g_fPlainValue);
        return DdeCreateDataHandle(g_idPlain, (LPBYTE)sz, (DWORD)n + 1, 0, hszItem, uFmt, 0);
    }
    default: return nullptr;
    }
}

struct PlainItem {
    HSZ hszTopic, hszItem;
};

} // namespace

int main() {
    StartFeedClient();
    DWORD idServer = 0;
    StartDdeServer(GetModuleHandleA(nullptr), "Kalder", &idServer, nullptr);
    for (int i = 0; i < 100 && !DdeServerRunning(); ++i) {
        Pump();
        Sleep(10);
    }
    DWORD idClient = 0;
    if (!DdeServerRunning() || DdeInitializeA(&idClient, ClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        printf("the DDE server did not start\n");
        return 1;
    }
    const int kFields = 1000, kQq = 100, kRounds = BenchScale(5, 1);
    HCONV hLast = Connect(idClient, "Kalder", "LAST"), hQq = Connect(idClient, "Kalder", "QQ");
    std::vector<int> index(kFields);
    for (int i = 0; i < kFields; ++i) {
        std::string s = Symbol(i);
        if (!Advise(idClient, hLast, s, CF_TEXT)) {
            printf("advise %s refused\n", s.c_str());
            return 1;
        }
        index[i] = LookupSymbolIndex(s.c_str(), 0);
        // Sign-extended, as Wine matches the data of a registered format's loop (see kddde).
        if (i < kQq) Advise(idClient, hQq, s + ",LAST,BID,ASK,VOL", (UINT)(int)(short)XlTableFormat());
    }
    // Quote updates: every symbol's LAST changes once a round.
    g_nData = 0;
    double t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r) {
        for (int i = 0; i < kFields; ++i) {
            QBuf[index[i]].fLast = 10.0f + r + i * 0.01f;
            NotifyQuoteSubscribers(Symbol(i).c_str(), 0);
        }
        Pump();
    }
    for (int k = 0; k < 1000 && g_nData < kRounds * (kFields + kQq); ++k) {
        Pump();
        Sleep(1);
    }
    double tDde = BenchNow() - t0;
    int nGot = g_nData;
    char sz[64];
    volatile size_t nSink = 0;
    t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r)
        for (int i = 0; i < kFields; ++i) nSink = nSink + (size_t)snprintf(sz, sizeof sz, "%.2f", 10.0f + r + i * 0.01f);
    double tFmt = BenchNow() - t0;
    int nUpdates = kRounds * kFields;
    printf("quote updates: %d through %d field and %d QQ items, %d advises received: %.0f updates/s; "
           "snprintf of the values %.0f/s; ratio %.1f\n",
           nUpdates, kFields, kQq, nGot, nUpdates / tDde, nUpdates / tFmt, tDde / tFmt);

    // The plain DDEML server, same items, same client, same number of advises.
    if (DdeInitializeA(&g_idPlain, PlainCallback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                       0) != DMLERR_NO_ERROR) {
        printf("the plain DDE server did not start\n");
        return 1;
    }
    HSZ hszPlain = DdeCreateStringHandleA(g_idPlain, "KdPlain", CP_WINANSI);
    DdeNameService(g_idPlain, hszPlain, nullptr, DNS_REGISTER);
    HCONV hPlainLast = Connect(idClient, "KdPlain", "LAST"), hPlainQq = Connect(idClient, "KdPlain", "QQ");
    std::vector<PlainItem> items;
    HSZ hszLast = DdeCreateStringHandleA(g_idPlain, "LAST", CP_WINANSI), hszQq = DdeCreateStringHandleA(g_idPlain, "QQ", CP_WINANSI);
    for (int i = 0; i < kFields && hPlainLast && hPlainQq; ++i) {
        std::string s = Symbol(i);
        if (!Advise(idClient, hPlainLast, s, CF_TEXT)) {
            printf("plain advise %s refused\n", s.c_str());
            return 1;
        }
        items.push_back({hszLast, DdeCreateStringHandleA(g_idPlain, s.c_str(), CP_WINANSI)});
        if (i < kQq) {
            std::string q = s + ",LAST,BID,ASK,VOL";
            Advise(idClient, hPlainQq, q, CF_TEXT);
            items.push_back({hszQq, DdeCreateStringHandleA(g_idPlain, q.c_str(), CP_WINANSI)});
        }
    }
    if (!hPlainLast || !hPlainQq) {
        printf("the plain DDE server refused the connection\n");
        return 1;
    }
    Pump();
    g_nData = 0;
    t0 = BenchNow();
    for (int r = 0; r < kRounds; ++r) {
        g_fPlainValue = 10.0f + r;
        for (const PlainItem& it : items) DdePostAdvise(g_idPlain, it.hszTopic, it.hszItem);
        Pump();
    }
    for (int k = 0; k < 1000 && g_nData < kRounds * (int)items.size(); ++k) {
        Pump();
        Sleep(1);
    }
    double tPlain = BenchNow() - t0;
    int nPlainGot = g_nData;
    double dRate = tDde > 0 ? nGot / tDde : 0, dPlainRate = tPlain > 0 ? nPlainGot / tPlain : 0;
    printf("advises delivered: %.0f/s; a plain DDEML server's %d advises of the same items %.0f/s; ratio %.2f\n", dRate,
           nPlainGot, dPlainRate, dPlainRate > 0 ? dRate / dPlainRate : 0);
    DdeDisconnect(hPlainLast);
    DdeDisconnect(hPlainQq);
    for (const PlainItem& it : items) DdeFreeStringHandle(g_idPlain, it.hszItem);
    DdeFreeStringHandle(g_idPlain, hszLast);
    DdeFreeStringHandle(g_idPlain, hszQq);
    DdeNameService(g_idPlain, hszPlain, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(g_idPlain, hszPlain);
    DdeUninitialize(g_idPlain);

    // Blocks of a 10,000-row table of ten numbers: the full pass (cut at 65,535 rows: one block
    // here) and increments of 100 rows, beside copying the rows.
    const int kRows = BenchScale(10000, 500), kCols = 10;
    std::vector<double> rows((size_t)kRows * kCols);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = (double)i;
    t0 = BenchNow();
    XlTableBuilder* b = XlTableNew(kRows, kCols);
    for (double d : rows) XlTableAppend(b, XLT_FLOAT, d);
    uint32_t nBytes = XlTableLength(b);
    XlTableFree(b);
    double tFull = BenchNow() - t0;
    t0 = BenchNow();
    for (int at = 0; at < kRows; at += 100) {
        XlTableBuilder* p = XlTableNew(100, kCols);
        for (int k = 0; k < 100 * kCols; ++k) XlTableAppend(p, XLT_FLOAT, rows[(size_t)at * kCols + k]);
        XlTableFree(p);
    }
    double tInc = BenchNow() - t0;
    std::vector<double> copy(rows.size());
    t0 = BenchNow();
    memcpy(copy.data(), rows.data(), rows.size() * sizeof(double));
    double tCopy = BenchNow() - t0;
    if (tCopy <= 0) tCopy = 1e-9;
    printf("full pass: %d rows x %d in %u bytes, %.2f ms; increments of 100 rows %.2f ms; copying the rows "
           "%.3f ms; ratios %.0f and %.0f\n",
           kRows, kCols, nBytes, tFull * 1000, tInc * 1000, tCopy * 1000, tFull / tCopy, tInc / tCopy);
    DdeDisconnect(hLast);
    DdeDisconnect(hQq);
    DdeUninitialize(idClient);
    StopDdeServer();
    return 0;
}
