// The DDE server: topics, items, the DDEML callback and the quote updates of its items.
#include "links/DdeServer.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "feed/QuoteKeys.h"

namespace {

enum TopicKind { TK_SYSTEM, TK_FIELD, TK_QQ, TK_KDXL };
enum ItemKind { IK_SYMBOL, IK_QQ, IK_KDXL, IK_TOPICS, IK_SYSITEMS, IK_ITEMLIST, IK_FORMATS, IK_HELP };

struct DdeTopic;

struct DdeItem {
    DdeItem* next;
    char* pszName;       // owned
    HSZ hsz;
    DdeTopic* topic;
    int kind;            // IK_*
    uint8_t* pValue;     // 256 bytes (field items) or DDE_QQ_BLOCK bytes (QQ)
    int nLength;
    float fLast;
    bool bHaveLast;
    int nIndex;          // symbol index
    int nLinkFlag;
    int nOffset;         // field items: the topic's offset
    DdeQqFields qq;
};

struct DdeTopic {
    DdeTopic* next;
    const char* pszName; // not owned
    HSZ hsz;
    DdeItem* items;      // newest first
    int kind;            // TK_*
    int nFieldKind;      // field topics: QK_*
    int nOffset;
    const UINT* formats;
    bool bDelta;
};

struct DdeConvRec {
    DdeConvRec* next;
    HCONV hconv;
    HSZ hszTopic;
};

UINT s_aTextFormats[2] = {CF_TEXT, 0};
UINT s_aXlFormats[2] = {0, 0};

struct Server {
    HINSTANCE hInst = nullptr;
    char szService[64] = "";
    DWORD* pdwInstOut = nullptr;
    PFNCALLBACK pfnChained = nullptr;
    DWORD idInst = 0;
    HSZ hszService = nullptr;
    DdeTopic* topics = nullptr;
    DdeConvRec* convs = nullptr;
    HWND hMsgWnd = nullptr;
    bool bRunning = false;
    int nRecords = 0;
} S;

const char kHelpText[] =
    "DDE Help for the Stock Price Service.\r\n\tRequest or advise on 'Stocks!<item>' to get the price.\r\n\t";
const UINT WM_DDE_START_SERVER = WM_APP + 0x2E1;
const UINT WM_DDE_ADVISE_ITEM = WM_APP + 0x2E3;

void* CountedAlloc(size_t n) {
    void* p = calloc(1, n);
    if (p) S.nRecords++;
    return p;
}
void CountedFree(void* p) {
    if (!p) return;
    free(p);
    S.nRecords--;
}

HSZ MakeHsz(const char* psz) { return DdeCreateStringHandleA(S.idInst, psz, CP_WINANSI); }

// The handle itself first: an advise hands back the item's own handle, and comparing the texts
// of a thousand items for every quote update costs more than the update.
DdeTopic* FindTopic(HSZ hsz) {
    for (DdeTopic* t = S.topics; t; t = t->next)
        if (t->hsz == hsz) return t;
    for (DdeTopic* t = S.topics; t; t = t->next)
        if (DdeCmpStringHandles(t->hsz, hsz) == 0) return t;
    return nullptr;
}

DdeItem* FindItem(DdeTopic* t, HSZ hsz) {
    for (DdeItem* i = t->items; i; i = i->next)
        if (i->hsz == hsz) return i;
    for (DdeItem* i = t->items; i; i = i->next)
        if (DdeCmpStringHandles(i->hsz, hsz) == 0) return i;
    return nullptr;
}

DdeItem* AddItem(DdeTopic* t, const char* pszName, int nKind) {
    DdeItem* i = static_cast<DdeItem*>(CountedAlloc(sizeof(DdeItem)));
    if (!i) return nullptr;
    i->pszName = strdup(pszName);
    i->hsz = i->pszName ? MakeHsz(i->pszName) : nullptr;
    if (!i->pszName || !i->hsz) {
        free(i->pszName);
        CountedFree(i);
        return nullptr;
    }
    i->topic = t;
    i->kind = nKind;
    i->next = t->items;
    t->items = i;
    return i;
}

DdeTopic* AddDdeTopic(const char* pszName, int nKind, const UINT* formats) {
    DdeTopic* t = static_cast<DdeTopic*>(CountedAlloc(sizeof(DdeTopic)));
    if (!t) return nullptr;
    t->pszName = pszName;
    t->hsz = MakeHsz(pszName);
    t->kind = nKind;
    t->formats = formats;
    t->nOffset = -1;
    t->next = S.topics;
    S.topics = t;
    AddItem(t, "TopicItemList", IK_ITEMLIST);
    AddItem(t, "Formats", IK_FORMATS);
    return t;
}

void FreeItem(DdeItem* i) {
    if (i->hsz) DdeFreeStringHandle(S.idInst, i->hsz);
    free(i->pszName);
    free(i->pValue);
    CountedFree(i);
}

// ---- value texts ----

const char* FormatName(UINT uFormat, char* psz, int cch) {
    static const char* const kStd[] = {"TEXT", "BITMAP", "METAFILEPICT", "SYLK", "DIF", "TIFF",
                                       "OEMTEXT", "DIB", "PALETTE", "PENDATA", "RIFF", "WAVE"};
    psz[0] = 0;
    if (uFormat >= 1 && uFormat <= 12) {
        lstrcpynA(psz, kStd[uFormat - 1], cch);
    } else if (GetClipboardFormatNameA(uFormat, psz, cch) <= 0) {
        psz[0] = 0;
    }
    return psz;
}

// Tab-separated list texts.
struct ListText {
    char* p = nullptr;
    size_t n = 0, cap = 0;
    bool first = true;
    void Add(const char* s) {
        size_t k = strlen(s) + 1;
        if (n + k + 1 > cap) {
            size_t c = cap ? cap * 2 : 256;
            while (c < n + k + 1) c *= 2;
            char* q = static_cast<char*>(realloc(p, c));
            if (!q) return;
            p = q;
            cap = c;
        }
        if (!first) p[n++] = '\t';
        first = false;
        memcpy(p + n, s, k - 1);
        n += k - 1;
        p[n] = 0;
    }
    ~ListText() { free(p); }
};

void AddFormatsOf(ListText& l, const DdeTopic* t, UINT* seen, int& nSeen) {
    if (!t->formats) return;
    for (const UINT* f = t->formats; *f; ++f) {
        bool dup = false;
        for (int k = 0; k < nSeen; ++k) dup |= seen[k] == *f;
        if (dup || nSeen >= 128) continue;
        seen[nSeen++] = *f;
        char sz[128];
        l.Add(FormatName(*f, sz, sizeof sz));
    }
}

HDDEDATA TextData(HSZ hszItem, const char* p, size_t n, UINT uFormat) {
    return DdeCreateDataHandle(S.idInst, (LPBYTE)p, (DWORD)n, 0, hszItem, uFormat, 0);
}

HDDEDATA ListAnswer(DdeTopic* t, DdeItem* i) {
    ListText l;
    if (i->kind == IK_TOPICS) {
        for (DdeTopic* x = S.topics; x; x = x->next) l.Add(x->pszName);
    } else if (i->kind == IK_SYSITEMS) {
        for (DdeItem* x = t->items; x; x = x->next) l.Add(x->pszName);
    } else if (i->kind == IK_ITEMLIST) {
        for (DdeItem* x = t->items; x; x = x->next) l.Add(x->pszName);
    } else if (i->kind == IK_FORMATS) {
        UINT seen[128];
        int nSeen = 0;
        if (t->kind == TK_SYSTEM) {
            for (DdeTopic* x = S.topics; x; x = x->next) AddFormatsOf(l, x, seen, nSeen);
        } else {
            AddFormatsOf(l, t, seen, nSeen);
        }
    }
    return TextData(i->hsz, l.p ? l.p : "", l.n, CF_TEXT);
}

// A field of a symbol as a number; false for the text kinds.
bool ReadFieldNumber(int nKind, int nOffset, int nIndex, double* pd) {
    const tdQBufRec* q = &QBuf[nIndex];
    const tdQExtRec* x = &QExt[nIndex];
    auto f32 = [](const void* rec, int off, size_t cb) -> double {
        float f = 0;
        if (off >= 0 && (size_t)off + 4 <= cb) memcpy(&f, (const uint8_t*)rec + off, 4);
        return f;
    };
    auto u32 = [](const void* rec, int off, size_t cb) -> double {
        uint32_t u = 0;
        if (off >= 0 && (size_t)off + 4 <= cb) memcpy(&u, (const uint8_t*)rec + off, 4);
        return u;
    };
    switch (nKind) {
    case QK_FLOAT4: case QK_PRICE: case QK_SIZE: case QK_FLOAT3: *pd = f32(q, nOffset, sizeof *q); return true;
    case QK_UNSIGNED: *pd = u32(q, nOffset, sizeof *q); return true;
    case QK_DOUBLE: {
        double d = 0;
        if (nOffset >= 0 && (size_t)nOffset + 8 <= sizeof *q) memcpy(&d, (const uint8_t*)q + nOffset, 8);
        *pd = d;
        return true;
    }
    case QK_EXT_FLOAT2: case QK_EXT_FLOAT4: case QK_EXT_PRICE: *pd = f32(x, nOffset, sizeof *x); return true;
    case QK_EXT_UNSIGNED: *pd = u32(x, nOffset, sizeof *x); return true;
    case QK_VWAP: *pd = q->fVwapSizeTotal != 0 ? q->fVwapSizexLast / q->fVwapSizeTotal : 0; return true;
    case QK_PE_RATIO: *pd = x->fEps != 0 ? (double)q->fPrev / x->fEps : 0.0; return true;
    default: return false;
    }
}

const QuoteFieldKey* KeyOfTopic(const DdeTopic* t) {
    for (const QuoteFieldKey* k = g_QuoteFieldKeys; k->kind != QK_END; k++)
        if (k->key == t->pszName) return k;
    return nullptr;
}

// Re-formats a field item; true when its text or value changed.
bool FormatFieldItem(DdeItem* i) {
    DdeTopic* t = i->topic;
    if (!IsSymbolIndex(i->nIndex) || !i->pValue) return false;
    const QuoteFieldKey* k = KeyOfTopic(t);
    if (!k) return false;
    char sz[256];
    RenderQuoteFieldValue(k, i->nIndex, sz, sizeof sz);
    double d = 0;
    if (t->nFieldKind == QK_TIME) {
        // Every update is sent, the same time or not.
    } else if (ReadFieldNumber(t->nFieldKind, t->nOffset, i->nIndex, &d)) {
        float f = (float)d;
        if (i->bHaveLast && f == i->fLast) return false;
        i->fLast = f;
        i->bHaveLast = true;
    } else if (i->bHaveLast && strcmp(sz, reinterpret_cast<char*>(i->pValue)) == 0) {
        return false;
    }
    i->bHaveLast = true;
    size_t n = strlen(sz);
    memcpy(i->pValue, sz, n + 1);
    i->nLength = (int)n;
    return true;
}

void Advise(DdeItem* i) { DdePostAdvise(S.idInst, i->topic->hsz, i->hsz); }

// The QQ block of an item; true when its bytes changed.
bool BuildQqBlock(DdeItem* i) {
    if (i->qq.nFields <= 0 || !IsSymbolIndex(i->nIndex) || !i->pValue) return false;
    XlTableBuilder* b = XlTableNew(1, i->qq.nFields);
    if (!b) return false;
    const tdQBufRec* q = &QBuf[i->nIndex];
    for (int f = 0; f < i->qq.nFields; ++f) {
        int nKind = i->qq.anKind[f], nOff = i->qq.anOffset[f];
        double d = 0;
        char sz[256];
        if (nKind == 0) {
            XlTableAppend(b, XLT_BLANK, 1);   // a name that is not in the key table
        } else if (nKind == QK_TIME) {
            snprintf(sz, sizeof sz, "%02d:%02d:%02d", q->t1.tm_hour, q->t1.tm_min, q->t1.tm_sec);
            XlTableAppendText(b, sz);
        } else if ((nKind == QK_VWAP || nKind == QK_PE_RATIO) && ReadFieldNumber(nKind, nOff, i->nIndex, &d)) {
            XlTableAppend(b, XLT_FLOAT, d);
        } else if (nKind == QK_TEXT || nKind == QK_EXT_TEXT) {
            const uint8_t* rec = nKind == QK_TEXT ? (const uint8_t*)q : (const uint8_t*)&QExt[i->nIndex];
            size_t cb = nKind == QK_TEXT ? sizeof(tdQBufRec) : sizeof(tdQExtRec);
            size_t n = nOff >= 0 && (size_t)nOff < cb ? strnlen((const char*)rec + nOff, cb - nOff) : 0;
            if (n > 255) n = 255;
            if (n) memcpy(sz, rec + nOff, n);
            sz[n] = 0;
            XlTableAppendText(b, sz);
        } else if (ReadFieldNumber(nKind, nOff, i->nIndex, &d)) {
            XlTableAppend(b, XLT_FLOAT, d);
        } else {
            XlTableAppend(b, XLT_BLANK, 1);
        }
    }
    uint32_t n = XlTableLength(b);
    bool bChanged = false;
    if (n <= DDE_QQ_BLOCK && (i->nLength != (int)n || memcmp(i->pValue, b->data, n) != 0)) {
        memcpy(i->pValue, b->data, n);
        i->nLength = (int)n;
        bChanged = true;
    }
    XlTableFree(b);
    return bChanged;
}

// ---- item creation ----

DdeItem* CreateQqItem(DdeTopic* t, HSZ hszItem) {
    char szName[128] = "";
    DdeQueryStringA(S.idInst, hszItem, szName, sizeof szName, CP_WINANSI);
    DdeQqFields f;
    if (!ParseQqItem(szName, &f)) return nullptr;
    int nIndex = SubscribeSymbol(f.szSymbol);
    if (nIndex <= 0) return nullptr;
    DdeItem* i = AddItem(t, szName, IK_QQ);
    if (!i) return nullptr;
    i->pValue = static_cast<uint8_t*>(calloc(1, DDE_QQ_BLOCK));
    i->qq = f;
    i->nIndex = nIndex;
    UpdateQqItem(-1, 0, nIndex, (int)(intptr_t)i);
    SubscribeQuote(f.szSymbol, 0, UpdateQqItem, -1, 1, nIndex, (int)(intptr_t)i);
    return i;
}

DdeItem* CreateFieldItem(DdeTopic* t, HSZ hszItem) {
    char szItem[DDE_FIELD_ITEM_CHARS + 1] = "";
    DdeQueryStringA(S.idInst, hszItem, szItem, sizeof szItem, CP_WINANSI);
    char szName[DDE_FIELD_ITEM_CHARS + 1];
    if (!ReadFieldItemSymbol(szItem, szName, sizeof szName)) return nullptr;
    // The symbol table may cut its own copy; the item keeps the name the client asked by.
    char szSymbol[sizeof szName];
    memcpy(szSymbol, szName, sizeof szSymbol);
    int nIndex = SubscribeSymbol(szSymbol);
    if (nIndex <= 0) return nullptr;
    DdeItem* i = AddItem(t, szName, IK_SYMBOL);
    if (!i) return nullptr;
    i->pValue = static_cast<uint8_t*>(calloc(1, 256));
    i->nIndex = nIndex;
    i->nOffset = t->nOffset;
    UpdateDdeFieldItem(-1, 0, nIndex, (int)(intptr_t)i);
    if (!t->bDelta) SubscribeQuote(szName, 0, UpdateDdeFieldItem, -1, 1, nIndex, (int)(intptr_t)i);
    return i;
}

// ---- KDXL ----

HDDEDATA KdxlRequest(DdeTopic* t, HCONV hconv, HSZ hszItem) {
    char szName[128] = "";
    DdeQueryStringA(S.idInst, hszItem, szName, sizeof szName, CP_WINANSI);
    int nEntry = -1;
    KdxlItemRef ref;
    HWND hTable = ResolveKdxlItem(szName, &nEntry, &ref);
    if (!hTable) return nullptr;
    DdeItem* i = FindItem(t, hszItem);
    if (!i) i = AddItem(t, szName, IK_KDXL);
    if (!i) return nullptr;
    i->nLinkFlag = g_KdxlEntries[nEntry].nLinkFlag;
    // A new request of a conversation replaces that conversation's link on the item.
    CloseExcelLinksOf(hconv, i->hsz);
    StartExcelLink(hconv, i->hsz, hTable, i->nLinkFlag, &ref);
    return TextData(i->hsz, szName, strlen(szName), CF_TEXT);
}

HDDEDATA ItemAnswer(DdeTopic* t, DdeItem* i) {
    switch (i->kind) {
    case IK_SYMBOL: return TextData(i->hsz, reinterpret_cast<char*>(i->pValue), (size_t)i->nLength + 1, CF_TEXT);
    case IK_QQ: return TextData(i->hsz, reinterpret_cast<char*>(i->pValue), (size_t)i->nLength, XlTableFormat());
    case IK_HELP: return TextData(i->hsz, kHelpText, sizeof kHelpText, CF_TEXT);
    case IK_TOPICS: case IK_SYSITEMS: case IK_ITEMLIST: case IK_FORMATS: return ListAnswer(t, i);
    default: return nullptr;
    }
}

HDDEDATA ItemTransaction(UINT uType, UINT uFmt, HCONV hconv, DdeTopic* t, HSZ hszItem) {
    if (t->kind == TK_KDXL) {
        if (uType == XTYP_REQUEST || uType == XTYP_ADVREQ) return KdxlRequest(t, hconv, hszItem);
        if (uType == XTYP_ADVSTART) return (HDDEDATA)TRUE;
        if (uType == XTYP_ADVSTOP) {
            CloseExcelLinksOf(hconv, hszItem);
            return nullptr;
        }
    }
    DdeItem* i = FindItem(t, hszItem);
    if (uType == XTYP_ADVSTOP) {
        if (i) CloseExcelLinksOf(hconv, i->hsz);
        return nullptr;
    }
    bool bData = uType == XTYP_REQUEST || uType == XTYP_ADVREQ || uType == XTYP_ADVSTART;
    // A topic's lists (TopicItemList, Formats) are tab-separated texts in every topic, QQ's too;
    // QQ's quote items answer XLTABLE only, every other item CF_TEXT only.
    bool bList = i && (i->kind == IK_ITEMLIST || i->kind == IK_FORMATS);
    if (t->kind == TK_QQ && !bList && bData && uFmt != XlTableFormat()) return nullptr;
    if ((t->kind != TK_QQ || bList) && t->kind != TK_KDXL && bData && uFmt != CF_TEXT) return nullptr;
    if (!i && t->kind == TK_QQ) i = CreateQqItem(t, hszItem);
    if (!i && t->kind == TK_FIELD) i = CreateFieldItem(t, hszItem);
    if (!i) return nullptr;
    switch (uType) {
    case XTYP_ADVSTART: return (HDDEDATA)TRUE;
    case XTYP_REQUEST: case XTYP_ADVREQ: return ItemAnswer(t, i);
    case XTYP_POKE: {
        CONVINFO ci = {};
        ci.cb = sizeof ci;
        if (!DdeQueryConvInfo(hconv, QID_SYNC, &ci) || (ci.wStatus & ST_ISSELF)) return nullptr;
        // Advised once the poke is answered: DDEML sends no advise from inside the poke.
        PostMessageA(S.hMsgWnd, WM_DDE_ADVISE_ITEM, 0, (LPARAM)i);
        return (HDDEDATA)DDE_FACK;
    }
    default: return nullptr;   // no item or topic has a poke or data handler of its own
    }
}

HDDEDATA WildConnect(HSZ hszTopic, HSZ hszService) {
    if (hszService && DdeCmpStringHandles(hszService, S.hszService) != 0) return nullptr;
    int n = 0;
    for (DdeTopic* t = S.topics; t; t = t->next)
        if (!hszTopic || DdeCmpStringHandles(t->hsz, hszTopic) == 0) n++;
    if (hszTopic && n == 0) return nullptr;
    HSZPAIR* pairs = static_cast<HSZPAIR*>(calloc((size_t)n + 1, sizeof(HSZPAIR)));
    if (!pairs) return nullptr;
    int k = 0;
    for (DdeTopic* t = S.topics; t; t = t->next) {
        if (hszTopic && DdeCmpStringHandles(t->hsz, hszTopic) != 0) continue;
        pairs[k].hszSvc = S.hszService;
        pairs[k].hszTopic = t->hsz;
        k++;
    }
    HDDEDATA h = DdeCreateDataHandle(S.idInst, (LPBYTE)pairs, (DWORD)((n + 1) * sizeof(HSZPAIR)), 0, nullptr,
                                     XTYP_WILDCONNECT, 0);
    free(pairs);
    return h;
}

HDDEDATA Chain(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata, ULONG_PTR d1, ULONG_PTR d2) {
    return S.pfnChained ? S.pfnChained(uType, uFmt, hconv, hsz1, hsz2, hdata, d1, d2) : nullptr;
}

HDDEDATA CALLBACK DdeServerCallback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                                    ULONG_PTR d1, ULONG_PTR d2) {
    // A format can arrive sign-extended from the 16-bit field of an advise or poke block.
    uFmt = (WORD)uFmt;
    switch (uType) {
    case XTYP_WILDCONNECT: return WildConnect(hsz1, hsz2);
    case XTYP_CONNECT: return FindTopic(hsz1) ? (HDDEDATA)TRUE : nullptr;
    case XTYP_CONNECT_CONFIRM: {
        DdeConvRec* c = static_cast<DdeConvRec*>(CountedAlloc(sizeof(DdeConvRec)));
        if (c) {
            c->hconv = hconv;
            c->hszTopic = hsz1;
            c->next = S.convs;
            S.convs = c;
        }
        return nullptr;
    }
    case XTYP_DISCONNECT: {
        for (DdeConvRec** pp = &S.convs; *pp; pp = &(*pp)->next) {
            if ((*pp)->hconv == hconv) {
                DdeConvRec* c = *pp;
                *pp = c->next;
                CountedFree(c);
                break;
            }
        }
        // A spreadsheet that goes away ends its links; so does Excel ending a link's conversation.
        CloseExcelLinksOf(hconv, nullptr);
        return nullptr;
    }
    case XTYP_XACT_COMPLETE:
        XlForgetCompletedTransaction(S.idInst, hconv, (DWORD)d1);
        OnExcelPokeDone(hconv, (DWORD)d1, hdata);
        return nullptr;
    case XTYP_EXECUTE: return (HDDEDATA)DDE_FNOTPROCESSED;
    case XTYP_ADVSTART: case XTYP_ADVREQ: case XTYP_REQUEST: case XTYP_POKE: case XTYP_ADVSTOP:
    case XTYP_ADVDATA: {
        DdeTopic* t = FindTopic(hsz1);
        if (!t) break;
        if (uType == XTYP_ADVREQ) {
            // An advise of one topic's item can reach the advise loops of the same item name
            // on other topics: each loop gets only its own topic's data.
            CONVINFO ci = {};
            ci.cb = sizeof ci;
            if (DdeQueryConvInfo(hconv, QID_SYNC, &ci) && ci.hszTopic && DdeCmpStringHandles(ci.hszTopic, t->hsz) != 0)
                return nullptr;
        }
        return ItemTransaction(uType, uFmt, hconv, t, hsz2);
    }
    default: break;
    }
    return Chain(uType, uFmt, hconv, hsz1, hsz2, hdata, d1, d2);
}

LRESULT CALLBACK ServerWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_DDE_START_SERVER) {
        StartDdeServerNow();
        return 0;
    }
    if (uMsg == WM_DDE_ADVISE_ITEM) {
        // Items live until the server stops, and the server's window goes with it.
        if (S.bRunning) Advise(reinterpret_cast<DdeItem*>(lParam));
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

DWORD DdeServerInstance() { return S.idInst; }
bool DdeServerRunning() { return S.bRunning; }
int DdeServerRecordCount() { return S.nRecords; }

int StartDdeServer(HINSTANCE hInst, const char* pszService, DWORD* pdwInst, PFNCALLBACK pfnChained, UINT) {
    if (S.bRunning || S.hMsgWnd) return 1;
    S.hInst = hInst;
    lstrcpynA(S.szService, pszService ? pszService : "Kalder", sizeof S.szService);
    S.pdwInstOut = pdwInst;
    S.pfnChained = pfnChained;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ServerWndProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "KalderDdeServer";
    RegisterClassA(&wc);
    // Message-only: it is never one of the top-level windows a DDE broadcast visits.
    S.hMsgWnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hInst, nullptr);
    if (!S.hMsgWnd) return 0;
    PostMessageA(S.hMsgWnd, WM_DDE_START_SERVER, 0, 0);
    return 1;
}

int StartDdeServerNow() {
    if (S.bRunning) return 1;
    DWORD id = 0;
    UINT afCmd = APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS;
    if (DdeInitializeA(&id, DdeServerCallback, afCmd, 0) != DMLERR_NO_ERROR) return 0;
    S.idInst = id;
    if (S.pdwInstOut) *S.pdwInstOut = id;
    s_aXlFormats[0] = XlTableFormat();
    S.hszService = MakeHsz(S.szService);
    SetQuoteKeyRecordOffsets();
    DdeTopic* sys = AddDdeTopic(SZDDESYS_TOPIC, TK_SYSTEM, s_aTextFormats);
    if (sys) {
        AddItem(sys, "Topics", IK_TOPICS);
        AddItem(sys, "SysItems", IK_SYSITEMS);
    }
    DdeNameService(id, S.hszService, nullptr, DNS_REGISTER);
    if (sys) AddItem(sys, "Help", IK_HELP);
    // One topic per field key; the offset of each is the key's record offset.
    for (const QuoteFieldKey* k = g_QuoteFieldKeys; k->kind != QK_END; k++) {
        DdeTopic* t = AddDdeTopic(k->key, TK_FIELD, s_aTextFormats);
        if (!t) continue;
        t->nFieldKind = k->kind;
        t->nOffset = k->recordOffset;
        t->bDelta = strcmp(k->key, "DELTA") == 0;
    }
    AddDdeTopic("QQ", TK_QQ, s_aXlFormats);
    DdeTopic* kdxl = AddDdeTopic("KDXL", TK_KDXL, nullptr);
    if (kdxl)
        for (const KdxlEntry& e : g_KdxlEntries) AddItem(kdxl, e.pszName, IK_KDXL);
    S.bRunning = true;
    return 1;
}

void StopDdeServer() {
    if (S.hMsgWnd) {
        DestroyWindow(S.hMsgWnd);
        S.hMsgWnd = nullptr;
    }
    if (!S.bRunning) return;
    CloseAllExcelLinks();
    DdeNameService(S.idInst, S.hszService, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(S.idInst, S.hszService);
    while (DdeTopic* t = S.topics) {
        S.topics = t->next;
        for (DdeConvRec* c = S.convs; c; c = c->next)
            if (DdeCmpStringHandles(c->hszTopic, t->hsz) == 0) DdeDisconnect(c->hconv);
        while (DdeItem* i = t->items) {
            t->items = i->next;
            FreeItem(i);
        }
        DdeFreeStringHandle(S.idInst, t->hsz);
        CountedFree(t);
    }
    while (DdeConvRec* c = S.convs) {
        S.convs = c->next;
        CountedFree(c);
    }
    DdeUninitialize(S.idInst);
    if (S.pdwInstOut) *S.pdwInstOut = 0;
    S.idInst = 0;
    S.pfnChained = nullptr;
    S.bRunning = false;
}

int __cdecl UpdateDdeFieldItem(intptr_t, int nAdvise, int, int nItem) {
    DdeItem* i = reinterpret_cast<DdeItem*>((intptr_t)nItem);
    if (!i || !S.bRunning) return 0;
    if (FormatFieldItem(i) && nAdvise == 1) Advise(i);
    return 0;
}

int __cdecl UpdateQqItem(intptr_t, int nAdvise, int, int nItem) {
    DdeItem* i = reinterpret_cast<DdeItem*>((intptr_t)nItem);
    if (!i || !S.bRunning) return 0;
    if (BuildQqBlock(i) && nAdvise == 1) Advise(i);
    return 0;
}

int RefreshDdeDeltaItems(bool (*pfnDelta)(void*, bool, const char*, float*), void* pState) {
    if (!S.bRunning || !pfnDelta) return 0;
    DdeTopic* t = nullptr;
    for (DdeTopic* x = S.topics; x; x = x->next)
        if (x->kind == TK_FIELD && x->bDelta) t = x;
    if (!t) return 0;
    int n = 0;
    for (DdeItem* i = t->items; i; i = i->next) {
        if (i->kind != IK_SYMBOL) continue;
        const char* psz = i->pszName;
        size_t len = strlen(psz);
        const char* hash = strchr(psz, '#');
        if (len < 2 || psz[len - 1] != '#' || !hash || hash - psz < 2) continue;
        char c = hash[-2];
        bool bCall = c >= 'A' && c <= 'L', bPut = c >= 'M' && c <= 'X';
        if (!bCall && !bPut) continue;
        float fDelta = 0;
        if (!pfnDelta(pState, bCall, psz, &fDelta) || !IsSymbolIndex(i->nIndex)) continue;
        QBuf[i->nIndex].fDelta = fDelta;
        UpdateDdeFieldItem(-1, 1, i->nIndex, (int)(intptr_t)i);
        n++;
    }
    return n;
}

// ---- item texts ----

bool ReadFieldItemSymbol(const char* pszItem, char* pszSymbol, int cchSymbol) {
    if (!pszSymbol || cchSymbol <= 0) return false;
    pszSymbol[0] = 0;
    if (!pszItem) return false;
    const int nMax = cchSymbol - 1 < DDE_FIELD_ITEM_CHARS ? cchSymbol - 1 : DDE_FIELD_ITEM_CHARS;
    int n = 0;
    for (; n < nMax && pszItem[n]; ++n) pszSymbol[n] = (char)toupper((unsigned char)pszItem[n]);
    pszSymbol[n] = 0;
    return n > 0;
}

bool ParseQqItem(const char* pszItem, DdeQqFields* f) {
    memset(f, 0, sizeof *f);
    if (!pszItem) return false;
    char sz[128];
    lstrcpynA(sz, pszItem, sizeof sz);
    for (char* p = sz; *p; ++p) *p = (char)toupper((unsigned char)*p);
    char* p = sz;
    char* comma = strchr(p, ',');
    if (comma) *comma = 0;
    lstrcpynA(f->szSymbol, p, 20);
    if (!f->szSymbol[0]) return false;
    while (comma && f->nFields < DDE_QQ_MAX_FIELDS) {
        p = comma + 1;
        comma = strchr(p, ',');
        if (comma) *comma = 0;
        const QuoteFieldKey* k = FindQuoteFieldKey(p);
        f->anOffset[f->nFields] = k ? k->recordOffset : -1;
        // The computed kinds have the offset -1 as well: a cell is chosen by its kind, and a name
        // that is not in the table (kind 0) gives a blank cell.
        f->anKind[f->nFields] = k ? k->kind : 0;
        f->nFields++;
    }
    return true;
}
