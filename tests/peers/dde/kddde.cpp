// kddde: the DDE peer of the tests. A scripted DDEML program that is a client of any service
// (requests, advise loops, pokes) and, on request, the server "Excel": a System topic whose
// item "Selection" answers a set text, and sheet topics that take XLTABLE pokes into a cell grid
// read with its own XLTABLE reader. It writes what it got to an output file, one line a fact.
//
//   kddde [<script> <output>]      (default: "script.txt" and "out.txt" of the current folder)
//
// Script lines (words split at blanks; the last word of request, poke and waitcell texts takes
// the rest of the line; "#" starts a comment):
//   excel                           serve "Excel"
//   selection <text>                what System!Selection answers; "-" refuses the request
//   protect <sheet>                 every poke to the sheet is refused
//   refuse <sheet> <n>              the next n pokes to the sheet are refused
//   connect <conv> <service> <topic>     -> "connect <conv> ok|failed"
//   connectwait <conv> <service> <topic> <ms>   the same, tried again until it succeeds
//   request <conv> <TEXT|XLTABLE> <item> -> "request <item> = <answer>" or "request <item> none"
//   advise <conv> <TEXT|XLTABLE> <item>  -> "advise <item> ok|refused"; hot-link data then
//                                            arrives as "data <topic>!<item> = <answer>"
//   unadvise <conv> <TEXT|XLTABLE> <item>
//   rawadvise <conv> <service> <topic> <TEXT|XLTABLE> <item>
//                                        a hot link as a spreadsheet opens it, in plain DDE
//                                        messages (WM_DDE_INITIATE, WM_DDE_ADVISE), without
//                                        DDEML -> "rawadvise <item> ok|refused"; its data
//                                        arrives as "data <topic>!<item> = <answer>" as well
//   poke <conv> <item> <text>            -> "poke <item> ack|refused"
//   disconnect <conv>
//   pump <ms>                       runs messages for that long
//   waitcell <sheet> <row> <col> <ms> <text>  runs messages until the cell holds the text
//                                            -> "cell <sheet> R<row>C<col> = <text>"
//   waitfile <path> <ms>            runs messages until the file exists
//   signal <path>                   creates the file
//   sheet <sheet>                   -> "sheet <sheet> R<r>C<c> = <text>" for every cell set
//   pokes <sheet>                   -> "pokes <sheet> <accepted> <refused>" and the ranges
#include <windows.h>
#include <dde.h>
#include <ddeml.h>

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "XlGrid.h"

namespace {

DWORD g_idInst = 0;
FILE* g_out = nullptr;
UINT g_cfXl = 0;
bool g_bExcel = false;
std::string g_selection = "-";

struct Sheet {
    std::map<std::pair<int, int>, std::string> cells;
    bool bProtected = false;
    int nRefuse = 0;
    int nAccepted = 0, nRefused = 0;
    std::vector<std::string> ranges;
};
std::map<std::string, Sheet> g_sheets;
// A client conversation and the DDEML instance it belongs to: Wine lets one instance hold only
// one conversation per service and topic, so a second one on the same pair gets an instance of
// its own (client only).
struct Conv {
    HCONV h = nullptr;
    DWORD inst = 0;
};
std::map<std::string, Conv> g_convs;
std::vector<DWORD> g_extraInsts;

// The asynchronous transaction being waited for, completed by XTYP_XACT_COMPLETE.
struct Pending {
    HCONV hconv = nullptr;   // only one is outstanding: its conversation's completion is it
    DWORD inst = 0;
    bool done = false;
    bool ok = false;
    std::string data;
} g_pending;

void Out(const std::string& s) {
    fprintf(g_out, "%s\n", s.c_str());
    fflush(g_out);
}

std::string HszText(HSZ h) {
    char sz[512] = "";
    DdeQueryStringA(g_idInst, h, sz, sizeof sz, CP_WINANSI);
    return sz;
}

// Control characters shown as escapes, so that every answer stays on one line.
std::string Escape(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        if (c == '\t') o += "\\t";
        else if (c == '\r') o += "\\r";
        else if (c == '\n') o += "\\n";
        else if (c == 0) o += "\\0";
        else if (c < 32) {
            char sz[8];
            snprintf(sz, sizeof sz, "\\x%02x", c);
            o += sz;
        } else o += (char)c;
    }
    return o;
}

std::string GridText(const kdtest::XlGrid& g) {
    std::string o = "xl " + std::to_string(g.rows) + "x" + std::to_string(g.columns);
    for (int r = 0; r < g.rows; ++r) {
        o += r ? " /" : "";
        for (int c = 0; c < g.columns; ++c) {
            const kdtest::XlCell& x = g.At(r, c);
            o += " ";
            o += x.type == 5 || x.type == 0 ? "_" : Escape(g.Text(r, c));
        }
    }
    return o;
}

std::string BytesText(const std::string& s, UINT uFmt) {
    if (uFmt == g_cfXl) {
        kdtest::XlGrid g;
        if (!kdtest::ReadXlTable((const uint8_t*)s.data(), s.size(), &g)) return "bad xltable: " + g.error;
        return GridText(g);
    }
    return Escape(s);
}

std::string DataText(HDDEDATA h, UINT uFmt) {
    if (!h) return "none";
    DWORD n = DdeGetData(h, nullptr, 0, 0);
    std::string s(n, '\0');
    if (n) DdeGetData(h, (LPBYTE)&s[0], n, 0);
    return BytesText(s, uFmt);
}

bool ParseRange(const std::string& s, int* r0, int* c0, int* r1, int* c1) {
    return sscanf(s.c_str(), "R%dC%d:R%dC%d", r0, c0, r1, c1) == 4;
}

HDDEDATA ExcelPoke(const std::string& topic, const std::string& item, UINT uFmt, HDDEDATA hData) {
    Sheet& sh = g_sheets[topic];
    if (sh.bProtected || sh.nRefuse > 0) {
        if (sh.nRefuse > 0) sh.nRefuse--;
        sh.nRefused++;
        return (HDDEDATA)DDE_FNOTPROCESSED;
    }
    int r0, c0, r1, c1;
    if (uFmt != g_cfXl || !ParseRange(item, &r0, &c0, &r1, &c1)) {
        Out("excel bad poke " + topic + " " + item);
        return (HDDEDATA)DDE_FNOTPROCESSED;
    }
    DWORD n = DdeGetData(hData, nullptr, 0, 0);
    std::vector<uint8_t> v(n);
    if (n) DdeGetData(hData, v.data(), n, 0);
    kdtest::XlGrid g;
    if (!kdtest::ReadXlTable(v.data(), v.size(), &g)) {
        Out("excel bad xltable " + topic + " " + item + ": " + g.error);
        return (HDDEDATA)DDE_FNOTPROCESSED;
    }
    if (g.rows != r1 - r0 + 1 || g.columns != c1 - c0 + 1)
        Out("excel range " + item + " holds " + std::to_string(g.rows) + "x" + std::to_string(g.columns));
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            const kdtest::XlCell& x = g.At(r, c);
            auto key = std::make_pair(r0 + r, c0 + c);
            if (x.type == 5 || x.type == 0) sh.cells.erase(key);
            else if (x.type != 7) sh.cells[key] = g.Text(r, c);
        }
    sh.nAccepted++;
    sh.ranges.push_back(item);
    return (HDDEDATA)DDE_FACK;
}

HDDEDATA CALLBACK Callback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hData,
                           ULONG_PTR dwData1, ULONG_PTR) {
    uFmt = (WORD)uFmt;   // sign-extended when it comes from a poke's 16-bit field
    switch (uType) {
    case XTYP_CONNECT: return g_bExcel && HszText(hsz2) == "Excel" ? (HDDEDATA)TRUE : nullptr;
    case XTYP_CONNECT_CONFIRM: Out("excel connect " + HszText(hsz1)); return nullptr;
    case XTYP_DISCONNECT: {
        CONVINFO ci = {};
        ci.cb = sizeof ci;
        DdeQueryConvInfo(hconv, QID_SYNC, &ci);
        Out("disconnect " + HszText(ci.hszTopic));
        return nullptr;
    }
    case XTYP_REQUEST:
        if (HszText(hsz1) == "System" && HszText(hsz2) == "Selection" && uFmt == CF_TEXT && g_selection != "-")
            return DdeCreateDataHandle(g_idInst, (LPBYTE)g_selection.c_str(), (DWORD)g_selection.size() + 1, 0,
                                       hsz2, CF_TEXT, 0);
        return nullptr;
    case XTYP_POKE: return ExcelPoke(HszText(hsz1), HszText(hsz2), uFmt, hData);
    case XTYP_ADVDATA:
        Out("data " + HszText(hsz1) + "!" + HszText(hsz2) + " = " + DataText(hData, uFmt));
        return (HDDEDATA)DDE_FACK;
    case XTYP_XACT_COMPLETE:
        if (g_pending.hconv && hconv == g_pending.hconv && !g_pending.done) {
            g_pending.done = true;
            g_pending.ok = hData != nullptr;
            if (hData && (UINT_PTR)hData != 1) {
                DWORD n = DdeGetData(hData, nullptr, 0, 0);
                g_pending.data.assign(n, '\0');
                if (n) DdeGetData(hData, (LPBYTE)&g_pending.data[0], n, 0);
            }
        }
        // Wine keeps a completed asynchronous transaction at the head of the conversation's
        // queue, where it would take the next one's reply: it is removed by its number (the
        // high word of the id).
        if (g_pending.hconv == hconv && LOWORD(dwData1) == 0 && HIWORD(dwData1))
            DdeAbandonTransaction(g_pending.inst, hconv, HIWORD(dwData1));
        return nullptr;
    default: return nullptr;
    }
}

void Pump(DWORD ms, bool (*pfnDone)(void*) = nullptr, void* p = nullptr) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (pfnDone && pfnDone(p)) return;
        DWORD spent = GetTickCount() - start;
        if (spent >= ms) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent < 20 ? ms - spent : 20, QS_ALLINPUT);
    }
}

UINT FormatOf(const std::string& s) { return s == "XLTABLE" ? g_cfXl : CF_TEXT; }

// The rest of a line after n words.
std::string Rest(const std::string& line, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) return "";
        at = line.find(' ', at);
        if (at == std::string::npos) return "";
    }
    at = line.find_first_not_of(' ', at);
    return at == std::string::npos ? "" : line.substr(at);
}

// A synchronous transaction (pokes: only a synchronous one tells a refusal under Wine).
HDDEDATA Transact(const Conv& c, const std::string& item, UINT uFmt, UINT uType, const std::string* pData = nullptr) {
    HSZ hsz = DdeCreateStringHandleA(c.inst, item.c_str(), CP_WINANSI);
    HDDEDATA r = DdeClientTransaction(pData ? (LPBYTE)pData->c_str() : nullptr,
                                      pData ? (DWORD)pData->size() + 1 : 0, c.h, hsz, uFmt, uType, 10000, nullptr);
    DdeFreeStringHandle(c.inst, hsz);
    // Wine's server side can follow a request's data with an acknowledgement as well: taken
    // here, it does not answer the next transaction of the conversation.
    Pump(150);
    return r;
}

bool PendingDone(void*) { return g_pending.done; }

// An asynchronous transaction, waited for with every message running: Wine's synchronous wait
// wakes for posted messages only, so a server that sends this program a message meanwhile (the
// name broadcast of a DDE connect) would wait for the time-out. False when refused or timed out;
// the data a request answered goes to *pOut.
bool TransactAsync(const Conv& c, const std::string& item, UINT uFmt, UINT uType, std::string* pOut) {
    if (!c.h) return false;
    HSZ hsz = DdeCreateStringHandleA(c.inst, item.c_str(), CP_WINANSI);
    g_pending = Pending();
    DWORD id = 0;
    g_pending.hconv = c.h;
    g_pending.inst = c.inst;
    HDDEDATA r = DdeClientTransaction(nullptr, 0, c.h, hsz, uFmt, uType, TIMEOUT_ASYNC, &id);
    bool ok = false;
    if (r) {
        Pump(20000, PendingDone);
        if (!g_pending.done) DdeAbandonTransaction(c.inst, c.h, id);
        ok = g_pending.done && g_pending.ok;
        if (pOut) *pOut = g_pending.data;
    }
    g_pending = Pending();
    DdeFreeStringHandle(c.inst, hsz);
    Pump(150);
    return ok;
}

// ---- plain DDE messages, as a spreadsheet sends them ----

// A conversation of one window with a server window; the format numbers in its messages are
// 16-bit fields, compared as such.
struct RawConv {
    HWND hWnd = nullptr, hServer = nullptr;
    std::string topic;
    bool bAcked = false, bAckOk = false;
};
std::map<std::string, RawConv*> g_raw;

LRESULT CALLBACK RawProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    RawConv* c = reinterpret_cast<RawConv*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (!c) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_DDE_ACK && !c->hServer) {
        // The answer to the initiate, sent (not posted): its atoms are plain.
        c->hServer = (HWND)wParam;
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
        return 0;
    }
    if (uMsg == WM_DDE_ACK) {
        UINT_PTR lo = 0, hi = 0;
        UnpackDDElParam(WM_DDE_ACK, lParam, &lo, &hi);
        FreeDDElParam(WM_DDE_ACK, lParam);
        if (hi) GlobalDeleteAtom((ATOM)hi);
        c->bAcked = true;
        c->bAckOk = (lo & 0x8000) != 0;
        return 0;
    }
    if (uMsg == WM_DDE_DATA) {
        UINT_PTR lo = 0, hi = 0;
        UnpackDDElParam(WM_DDE_DATA, lParam, &lo, &hi);
        char szItem[256] = "";
        GlobalGetAtomNameA((ATOM)hi, szItem, sizeof szItem);
        HGLOBAL h = (HGLOBAL)lo;
        std::string bytes;
        bool bAckReq = false, bRelease = false;
        WORD wFmt = 0;
        if (DDEDATA* d = h ? static_cast<DDEDATA*>(GlobalLock(h)) : nullptr) {
            size_t n = GlobalSize(h) > offsetof(DDEDATA, Value) ? GlobalSize(h) - offsetof(DDEDATA, Value) : 0;
            bytes.assign(reinterpret_cast<const char*>(d->Value), n);
            wFmt = (WORD)d->cfFormat;
            bAckReq = d->fAckReq != 0;
            bRelease = d->fRelease != 0;
            GlobalUnlock(h);
        }
        Out("data " + c->topic + "!" + szItem + " = " + BytesText(bytes, wFmt));
        if (bAckReq) {
            PostMessageA(c->hServer, WM_DDE_ACK, (WPARAM)hWnd, ReuseDDElParam(lParam, WM_DDE_DATA, WM_DDE_ACK, 0x8000, hi));
        } else {
            GlobalDeleteAtom((ATOM)hi);
            FreeDDElParam(WM_DDE_DATA, lParam);
        }
        if (bRelease && h) GlobalFree(h);
        return 0;
    }
    if (uMsg == WM_DDE_TERMINATE) {
        if (c->hServer) PostMessageA(c->hServer, WM_DDE_TERMINATE, (WPARAM)hWnd, 0);
        c->hServer = nullptr;
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

bool RawAcked(void* p) { return static_cast<RawConv*>(p)->bAcked; }

// Connects a window of its own to the service's topic and opens a hot link on the item.
bool RawAdvise(RawConv* c, const std::string& service, const std::string& item, UINT uFmt) {
    static bool s_bClass = false;
    if (!s_bClass) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RawProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdDdeRawClient";
        s_bClass = RegisterClassA(&wc) != 0;
    }
    if (!c->hWnd) {
        c->hWnd = CreateWindowA("KdDdeRawClient", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!c->hWnd) return false;
        SetWindowLongPtrA(c->hWnd, GWLP_USERDATA, (LONG_PTR)c);
    }
    for (int i = 0; !c->hServer && i < 10; ++i) {
        ATOM aApp = GlobalAddAtomA(service.c_str()), aTopic = GlobalAddAtomA(c->topic.c_str());
        SendMessageTimeoutA(HWND_BROADCAST, WM_DDE_INITIATE, (WPARAM)c->hWnd, MAKELPARAM(aApp, aTopic),
                            SMTO_ABORTIFHUNG, 2000, nullptr);
        GlobalDeleteAtom(aApp);
        GlobalDeleteAtom(aTopic);
        if (!c->hServer) Pump(300);
    }
    if (!c->hServer) return false;
    HGLOBAL hOptions = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(DDEADVISE));
    DDEADVISE* a = hOptions ? static_cast<DDEADVISE*>(GlobalLock(hOptions)) : nullptr;
    if (!a) return false;
    a->fAckReq = 0;
    a->fDeferUpd = 0;
    a->cfFormat = (short)uFmt;
    GlobalUnlock(hOptions);
    ATOM aItem = GlobalAddAtomA(item.c_str());
    c->bAcked = false;
    if (!PostMessageA(c->hServer, WM_DDE_ADVISE, (WPARAM)c->hWnd, PackDDElParam(WM_DDE_ADVISE, (UINT_PTR)hOptions, aItem)))
        return false;
    Pump(20000, RawAcked, c);
    if (!c->bAckOk) GlobalFree(hOptions);
    return c->bAckOk;
}

void RawDisconnect(RawConv* c) {
    if (c->hServer) PostMessageA(c->hServer, WM_DDE_TERMINATE, (WPARAM)c->hWnd, 0);
    c->hServer = nullptr;
    Pump(150);
    if (c->hWnd) DestroyWindow(c->hWnd);
    delete c;
}

// The instance for a new conversation with a service and topic.
DWORD InstanceFor(const std::string& service, const std::string& topic) {
    bool taken = false;
    for (auto& kv : g_convs) {
        if (!kv.second.h || kv.second.inst != g_idInst) continue;
        CONVINFO ci = {};
        ci.cb = sizeof ci;
        if (!DdeQueryConvInfo(kv.second.h, QID_SYNC, &ci)) continue;
        taken |= HszText(ci.hszSvcPartner) == service && HszText(ci.hszTopic) == topic;
    }
    if (!taken) return g_idInst;
    DWORD id = 0;
    if (DdeInitializeA(&id, Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return g_idInst;
    g_extraInsts.push_back(id);
    return id;
}

HCONV Connect(DWORD inst, const std::string& service, const std::string& topic) {
    HSZ hs = DdeCreateStringHandleA(inst, service.c_str(), CP_WINANSI);
    HSZ ht = DdeCreateStringHandleA(inst, topic.c_str(), CP_WINANSI);
    HCONV h = DdeConnect(inst, hs, ht, nullptr);
    DdeFreeStringHandle(inst, hs);
    DdeFreeStringHandle(inst, ht);
    return h;
}

struct CellWait {
    std::string sheet, text;
    int row, col;
};
bool CellHolds(void* p) {
    CellWait* w = static_cast<CellWait*>(p);
    auto& cells = g_sheets[w->sheet].cells;
    auto it = cells.find({w->row, w->col});
    std::string now = it == cells.end() ? "" : it->second;
    return now == w->text;
}
bool FileThere(void* p) { return GetFileAttributesA(static_cast<std::string*>(p)->c_str()) != INVALID_FILE_ATTRIBUTES; }

void RunLine(const std::string& line) {
    std::istringstream in(line);
    std::string cmd, a, b, c;
    in >> cmd;
    if (cmd.empty() || cmd[0] == '#') return;
    if (cmd == "excel") {
        g_bExcel = true;
        HSZ h = DdeCreateStringHandleA(g_idInst, "Excel", CP_WINANSI);
        DdeNameService(g_idInst, h, nullptr, DNS_REGISTER);
    } else if (cmd == "selection") {
        g_selection = Rest(line, 1);
    } else if (cmd == "protect") {
        in >> a;
        g_sheets[a].bProtected = true;
    } else if (cmd == "refuse") {
        int n = 0;
        in >> a >> n;
        g_sheets[a].nRefuse = n;
    } else if (cmd == "connect") {
        in >> a >> b >> c;
        Conv cv;
        cv.inst = InstanceFor(b, c);
        cv.h = Connect(cv.inst, b, c);
        // Tried again for a while: a broadcast can go unanswered while the server is busy.
        for (int i = 0; !cv.h && i < 10 && b != "NoSuchService" && c != "NOSUCHTOPIC"; ++i) {
            Pump(300);
            cv.h = Connect(cv.inst, b, c);
        }
        g_convs[a] = cv;
        Out("connect " + a + (cv.h ? " ok" : " failed"));
    } else if (cmd == "connectwait") {
        // connect, tried again until it succeeds or the time is up (a server still starting)
        int ms = 0;
        in >> a >> b >> c >> ms;
        Conv cv;
        cv.inst = InstanceFor(b, c);
        DWORD start = GetTickCount();
        while (!(cv.h = Connect(cv.inst, b, c)) && GetTickCount() - start < (DWORD)ms) Pump(250);
        g_convs[a] = cv;
        Out("connect " + a + (cv.h ? " ok" : " failed"));
    } else if (cmd == "request" || cmd == "advise" || cmd == "unadvise") {
        in >> a >> b;
        std::string item = Rest(line, 3);
        UINT uFmt = FormatOf(b);
        UINT uType = cmd == "request" ? XTYP_REQUEST : cmd == "advise" ? XTYP_ADVSTART : XTYP_ADVSTOP;
        // Wine matches a hot link's data to its advise loop by the format of the data's 16-bit
        // (signed) field, sign-extended: a registered format (0xC000 and up) finds its loop only
        // when the loop was opened with the same sign-extended value.
        UINT uLoopFmt = uType == XTYP_REQUEST ? uFmt : (UINT)(int)(short)uFmt;
        std::string data;
        bool ok = TransactAsync(g_convs[a], item, uLoopFmt, uType, &data);
        if (cmd == "request") {
            std::string text = data;
            if (ok && uFmt == g_cfXl) {
                kdtest::XlGrid g;
                text = kdtest::ReadXlTable((const uint8_t*)data.data(), data.size(), &g) ? GridText(g)
                                                                                        : "bad xltable: " + g.error;
            } else if (ok) {
                text = Escape(data);
            }
            Out("request " + item + (ok ? " = " + text : std::string(" none")));
        } else {
            Out(cmd + " " + item + (ok ? " ok" : " refused"));
        }
    } else if (cmd == "rawadvise") {
        std::string fmt;
        in >> a >> b >> c >> fmt;
        std::string item = Rest(line, 5);
        RawConv*& r = g_raw[a];
        if (!r) r = new RawConv();
        r->topic = c;
        bool ok = RawAdvise(r, b, item, FormatOf(fmt));
        Out("rawadvise " + item + (ok ? " ok" : " refused"));
    } else if (cmd == "poke") {
        in >> a >> b;
        std::string data = Rest(line, 3);
        HDDEDATA h = g_convs[a].h ? Transact(g_convs[a], b, CF_TEXT, XTYP_POKE, &data) : nullptr;
        Out("poke " + b + (h ? " ack" : " refused"));
    } else if (cmd == "disconnect") {
        in >> a;
        if (g_raw.count(a)) {
            RawDisconnect(g_raw[a]);
            g_raw.erase(a);
            return;
        }
        DdeDisconnect(g_convs[a].h);
        g_convs.erase(a);
    } else if (cmd == "pump") {
        int ms = 0;
        in >> ms;
        Pump((DWORD)ms);
    } else if (cmd == "waitcell") {
        CellWait w;
        int ms = 0;
        in >> w.sheet >> w.row >> w.col >> ms;
        w.text = Rest(line, 5);
        Pump((DWORD)ms, CellHolds, &w);
        auto& cells = g_sheets[w.sheet].cells;
        auto it = cells.find({w.row, w.col});
        Out("cell " + w.sheet + " R" + std::to_string(w.row) + "C" + std::to_string(w.col) + " = " +
            (it == cells.end() ? "" : it->second));
    } else if (cmd == "waitfile") {
        int ms = 0;
        in >> a >> ms;
        Pump((DWORD)ms, FileThere, &a);
    } else if (cmd == "signal") {
        in >> a;
        if (FILE* f = fopen(a.c_str(), "wb")) fclose(f);
    } else if (cmd == "sheet") {
        in >> a;
        for (auto& kv : g_sheets[a].cells)
            Out("sheet " + a + " R" + std::to_string(kv.first.first) + "C" + std::to_string(kv.first.second) +
                " = " + kv.second);
    } else if (cmd == "pokes") {
        in >> a;
        Sheet& sh = g_sheets[a];
        Out("pokes " + a + " " + std::to_string(sh.nAccepted) + " " + std::to_string(sh.nRefused));
        for (auto& r : sh.ranges) Out("range " + a + " " + r);
    } else {
        Out("unknown command " + cmd);
    }
}

} // namespace

int main(int argc, char** argv) {
    FILE* f = fopen(argc >= 3 ? argv[1] : "script.txt", "rb");
    g_out = fopen(argc >= 3 ? argv[2] : "out.txt", "wb");
    if (!f || !g_out) return 2;
    g_cfXl = RegisterClipboardFormatA("XLTABLE");
    if (DdeInitializeA(&g_idInst, Callback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                       0) != DMLERR_NO_ERROR) {
        Out("ddeml failed");
        return 1;
    }
    char sz[4096];
    while (fgets(sz, sizeof sz, f)) {
        std::string line(sz);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        RunLine(line);
    }
    fclose(f);
    for (auto& kv : g_raw) RawDisconnect(kv.second);
    for (auto& kv : g_convs)
        if (kv.second.h) DdeDisconnect(kv.second.h);
    for (DWORD id : g_extraInsts) DdeUninitialize(id);
    DdeUninitialize(g_idInst);
    Out("end");
    fclose(g_out);
    return 0;
}
