// The spreadsheet links: KDXL items resolved to a window's table, the conversation with Excel,
// the table's pokes and their completions, restarts and the blanking on close.
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/DdeServer.h"

// Ties table windows to areas of an Excel sheet, keeping each link in one list from request to
// close. A request is listed and posted to a message-only window, whose handler asks Excel for its
// selection, connects and tells the table. In mode 0 the table hands over block nodes and each
// completed poke sends the next; in mode 1 a completion prompts the table to take its next step. A
// periodic refresh restarts links and passes on prompts held back, and closing unlinks first, so
// that calls arriving meanwhile no longer find the link.
const KdxlEntry g_KdxlEntries[27] = {
    {"EQPAGE", 40, 8816, 1},        {"PENDING", 40, 5957, 1},       {"CLOSED", 40, 6525, 1},
    {"ORDERS", 40, 6527, 1},        {"DETAILS", 40, 6526, 1},       {"AGGREGATE", 40, 6523, 1},
    {"NEWS", 120, 1000, 1},         {"MSGLOG", 180, 9778, 1},       {"OPTCALL", 20, 5486, 1},
    {"OPTPUT", 20, 5485, 1},        {"OPTSTRIKE", 20, 5167, 1},     {"TOPTEN", 160, 6126, 1},
    {"ACCMONOPEN", 30, 8812, 1},    {"ACCMONPEND", 30, 5957, 1},    {"ACCMONPL", 30, 8811, 1},
    {"ACCMONORDERS", 30, 6527, 1},  {"ACCMONPOSSUM", 30, 8819, 1},  {"ACCMONAVGPRICE", 30, 6523, 1},
    {"OMSCONFIRMED", 401, 1001, 1}, {"OMSUNCONFIRMED", 401, 1000, 1}, {"OMSORDERS", 400, 1012, 1},
    {"OMSDETAILS", 400, 1000, 1},   {"ALERTS", 130, 5350, 1},       {"DQUOTE", 1, 1000, 1},
    {"CQUOTE", 0, 1000, 1},         {"TSALES", 70, 5165, 1},        {"BATCHORD", 201, 8814, 1},
};

namespace {

tdExcelLinkRec* s_pLinks = nullptr;   // newest first
int s_nCompletions = 0;               // over all links
DdeServerHooks s_Hooks = {};
// The lParam is the link and the wParam a code: 5 when it has started, 3 to start over, 0 for the
// next step, 8 when it ends.
const UINT WM_TABLE_LINK = 1264;

// A cell reference "B12": column letters (one or two, A = 1) then the row number.
bool ParseCellRef(const char* p, int* pnRow, int* pnCol) {
    // Expects upper-case text. "B12" gives column 2, row 12; "AB7" gives column 1 * 26 + 2 = 28.
    int nCol = 0, nLetters = 0;
    while (*p >= 'A' && *p <= 'Z' && nLetters < 2) {
        nCol = nLetters == 0 ? *p - 'A' + 1 : nCol * 26 + (*p - 'A' + 1);
        ++p;
        ++nLetters;
    }
    // A third letter fails here too, as the loop stops after two and a digit must follow. Text
    // behind the row number is ignored, which lets the ")" of "C10)" pass.
    if (!nLetters || !isdigit((unsigned char)*p)) return false;
    // The loop takes no further digit once the value reaches 1000000, so the row stays below ten
    // million and cannot overflow.
    long nRow = 0;
    while (isdigit((unsigned char)*p) && nRow < 1000000) nRow = nRow * 10 + (*p++ - '0');
    *pnRow = (int)nRow;
    *pnCol = nCol;
    return true;
}

// Counted afresh from the list rather than stepped up and down, so a link that was unlinked with a
// poke outstanding drops out of the total. Call it after changing the list or a pokePending.
void RecountPending() {
    int n = 0;
    for (tdExcelLinkRec* l = s_pLinks; l; l = l->next) n += l->pokePending;
    g_nExcelPokePending = n;
}

// Compares addresses and reads the link only after finding it in the list; false tells the caller
// that the link was not listed.
bool Unlink(tdExcelLinkRec* pLink) {
    for (tdExcelLinkRec** pp = &s_pLinks; *pp; pp = &(*pp)->next) {
        if (*pp == pLink) {
            *pp = pLink->next;
            return true;
        }
    }
    return false;
}

// One blank block over R(r0)C(c0):R(r1)C(c1). Asynchronous: a close may run inside the DDE
// callback (an ADVSTOP, a conversation's end); the poke is on its way before the disconnect.
void PokeBlank(tdExcelLinkRec* l, int r0, int c0, int r1, int c1) {
    if (r1 < r0 || c1 < c0) return;
    // Both ends are inclusive: R4C2:R7C4 makes a block of 4 rows and 3 columns. The transaction id
    // is not kept, because the closing link has left the list and its completion has nobody to go
    // to.
    XlTableBuilder* b = XlTableNewBlank(r1 - r0 + 1, c1 - c0 + 1);
    DWORD dwId = 0;
    XlPokeBlock(l, b, r0, c0, TIMEOUT_ASYNC, &dwId);
    XlTableFree(b);
}

// The queue owns its nodes and their blocks. Nodes come from the table's answers and are released
// with free, so the table must allocate them to match.
void FreeQueue(tdExcelLinkRec* l) {
    while (tdExcelBlockNode* n = l->head) {
        l->head = n->next;
        XlTableFree(n->block);
        free(n);
    }
    l->tail = nullptr;
    l->nQueued = 0;
}

void AbandonPoke(tdExcelLinkRec* l) {
    // Without this a late completion could still arrive for a poke whose block or link is gone.
    // The flag is cleared even when there is no conversation left to abandon it on.
    if (l->pokePending && l->hconvExcel) DdeAbandonTransaction(l->idInst, l->hconvExcel, l->dwPokeId);
    l->pokePending = 0;
    RecountPending();
}

// Mode 0: the head node poked asynchronously at the range the block names.
void PokeHead(tdExcelLinkRec* l) {
    tdExcelBlockNode* n = l->head;
    // An empty queue ends the chain of pokes: OnExcelPokeDone calls this after each removal
    // without looking itself.
    if (!n || !n->block) return;
    // Bit 0 of flags moves the first row up by one and leaves the last row alone. With start row
    // 3, offset 0 and 4 block rows, a clear bit gives rows 4 to 7.
    int r0 = l->startRow + n->rowOffset + ((n->flags & 1) ? 0 : 1);
    int c0 = l->startCol + n->colOffset;
    int r1 = l->startRow + n->rowOffset + n->block->rows;
    int c1 = l->startCol + n->colOffset + n->block->columns - 1;
    if (r1 > l->knownRows) l->knownRows = r1;
    if (c1 > l->knownCols) l->knownCols = c1;
    char szRange[64];
    snprintf(szRange, sizeof szRange, "R%iC%i:R%iC%i", r0, c0, r1, c1);
    HSZ hsz = DdeCreateStringHandleA(l->idInst, szRange, CP_WINANSI);
    DWORD dwId = 0;
    if (DdeClientTransaction(n->block->data, XlTableLength(n->block), l->hconvExcel, hsz, XlTableFormat(),
                             XTYP_POKE, TIMEOUT_ASYNC, &dwId)) {
        // OnExcelPokeDone matches this id to find the link, and the head node stays queued until
        // then.
        l->dwPokeId = dwId;
        l->pokePending = 1;
    }
    DdeFreeStringHandle(l->idInst, hsz);
    RecountPending();
}

// The start itself, from the server window's message loop (never inside the DDE callback: the
// conversation with Excel broadcasts its initiate to every top-level window).
struct PendingStart {
    // May have been closed and freed by the time the message arrives, so it is looked up in the
    // list before use.
    tdExcelLinkRec* link;
    KdxlItemRef ref;
};

void RunStart(tdExcelLinkRec* l, const KdxlItemRef* pRef) {
    char szSel[128] = "";
    bool bSel = GetExcelSelection(szSel, sizeof szSel);
    char szTopic[128] = "";
    int nRow = 0, nCol = 0;
    bool bCell = bSel && ParseExcelSelection(szSel, szTopic, sizeof szTopic, &nRow, &nCol);
    bool bOk = true;
    if (pRef->bRange) {
        // A range in the item: its cells, on the sheet Excel names; no sheet known, no link.
        if (!bSel || !strchr(szSel, '!')) bOk = false;
        if (bOk) {
            // The sheet is cut out here because ParseExcelSelection also wants a "C" behind the
            // "!", while a range in the item needs nothing but the sheet. The selected cell plays
            // no part in this branch.
            const char* bang = strchr(szSel, '!');
            size_t n = (size_t)(bang - szSel) < sizeof szTopic ? (size_t)(bang - szSel) : sizeof szTopic - 1;
            memcpy(szTopic, szSel, n);
            szTopic[n] = 0;
        }
        l->startRow = pRef->nStartRow;
        l->startCol = pRef->nStartCol;
        // A1:C10 gives 10 - 1 = 9 for the rows, the distance from first to last, but 3 - 1 + 1 = 3
        // for the columns, a count.
        l->knownRows = pRef->nEndRow - pRef->nStartRow;
        l->knownCols = pRef->nEndCol - pRef->nStartCol + 1;
    } else {
        bOk = bCell;
        l->startRow = nRow;
        l->startCol = nCol;
        l->knownRows = l->knownCols = 0;
    }
    // Stays null when the selection gave no sheet or cell. The link is then dropped without a
    // message to the table, which has not heard of it yet.
    HCONV hconv = nullptr;
    if (bOk && szTopic[0]) {
        HSZ hszSvc = DdeCreateStringHandleA(l->idInst, "Excel", CP_WINANSI);
        HSZ hszTopic = DdeCreateStringHandleA(l->idInst, szTopic, CP_WINANSI);
        hconv = DdeConnect(l->idInst, hszSvc, hszTopic, nullptr);
        DdeFreeStringHandle(l->idInst, hszSvc);
        DdeFreeStringHandle(l->idInst, hszTopic);
    }
    if (!hconv || !Unlink(l)) {
        if (hconv) DdeDisconnect(hconv);
        Unlink(l);
        free(l);
        return;
    }
    l->hconvExcel = hconv;
    // Attaches the link to the conversation; closing resets this to 0 before the link is freed, so
    // the handle does not outlive it.
    DdeSetUserHandle(hconv, QID_SYNC, (DWORD_PTR)l);
    l->next = s_pLinks;
    s_pLinks = l;
    LRESULT r = SendMessageA(l->hTable, WM_TABLE_LINK, 5, (LPARAM)l);
    // In mode 0 an answer other than 0 and -1 is a pointer to the first block node, which the
    // queue takes over. In mode 1 the answer is not read as a pointer.
    if (r != 0 && r != -1 && l->mode == 0) {
        tdExcelBlockNode* n = reinterpret_cast<tdExcelBlockNode*>(r);
        n->next = nullptr;
        l->head = l->tail = n;
        l->nQueued = 1;
        PokeHead(l);
    }
}

const UINT WM_RUN_LINK_START = WM_APP + 0x2E2;

LRESULT CALLBACK StartWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_RUN_LINK_START) {
        PendingStart* p = reinterpret_cast<PendingStart*>(lParam);
        // The list is searched by address without touching p->link, since an ADVSTOP may have
        // ended the link while the message waited. The request itself is freed in either case.
        bool bLive = false;
        for (tdExcelLinkRec* l = s_pLinks; l; l = l->next) bLive |= l == p->link;
        if (bLive) RunStart(p->link, &p->ref);
        free(p);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND StartWindow() {
    static HWND s_hWnd = nullptr;
    // Made on first use and again if it was destroyed. It belongs to the calling thread, whose
    // message loop must therefore run for posted starts to be carried out.
    if (s_hWnd && IsWindow(s_hWnd)) return s_hWnd;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = StartWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KalderExcelLinks";
    // Registering again fails when the class already exists, which does no harm: the window is
    // created by class name.
    RegisterClassA(&wc);
    s_hWnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    return s_hWnd;
}

} // namespace

void ParseKdxlItem(const char* pszItem, KdxlItemRef* r) {
    memset(r, 0, sizeof *r);
    if (!pszItem) return;
    lstrcpynA(r->szName, pszItem, sizeof r->szName);
    for (char* p = r->szName; *p; ++p) *p = (char)toupper((unsigned char)*p);
    char* open = strchr(r->szName, '(');
    // A "(" in first place has no character before it to overwrite, so it is left as part of the
    // name.
    if (open && open != r->szName) {
        char szRange[128];
        lstrcpynA(szRange, open + 1, sizeof szRange);
        open[-1] = 0;   // the character before "(" ends the name
        char* colon = strchr(szRange, ':');
        if (colon) {
            *colon = 0;
            int r0, c0, r1, c1;
            // Both corners must parse before any is stored. Otherwise bRange stays false and the
            // link starts at Excel's selected cell, though the name has still been cut.
            if (ParseCellRef(szRange, &r0, &c0) && ParseCellRef(colon + 1, &r1, &c1)) {
                r->bRange = true;
                r->nStartRow = r0;
                r->nStartCol = c0;
                r->nEndRow = r1;
                r->nEndCol = c1;
            }
        }
    }
    char* comma = strchr(r->szName, ',');
    // Points into this very struct, so a copy of the struct still refers to the szName of the
    // original.
    r->pszAfterComma = comma ? comma + 1 : nullptr;
}

int FindKdxlEntry(const char* pszName) {
    if (!pszName) return -1;
    // Matches by prefix, so "DQUOTE,MSFT" finds DQUOTE. The first hit wins: a new entry that
    // begins with the name of an earlier one would never be reached. The name must already be
    // upper-case.
    for (int i = 0; i < 27; ++i)
        if (strncmp(pszName, g_KdxlEntries[i].pszName, strlen(g_KdxlEntries[i].pszName)) == 0) return i;
    return -1;
}

// A window's table may sit in a page dialog or pane inside the view rather than directly in it:
// the view's own child with the id first, else the first descendant with it.
static HWND FindKdxlTable(HWND hView, int nControl) {
    if (HWND h = GetDlgItem(hView, nControl)) return h;
    struct Find {
        int nId;
        HWND hFound;
        static BOOL CALLBACK Step(HWND h, LPARAM lp) {
            Find* f = reinterpret_cast<Find*>(lp);
            // TRUE carries on with the enumeration; FALSE ends it, which keeps the first match.
            if (GetDlgCtrlID(h) != f->nId) return TRUE;
            f->hFound = h;
            return FALSE;
        }
    } f = {nControl, nullptr};
    EnumChildWindows(hView, Find::Step, reinterpret_cast<LPARAM>(&f));
    return f.hFound;
}

HWND ResolveKdxlItem(const char* pszItem, int* pnEntry, KdxlItemRef* pRef) {
    ParseKdxlItem(pszItem, pRef);
    int n = FindKdxlEntry(pRef->szName);
    if (pnEntry) *pnEntry = n;
    if (n < 0) return nullptr;
    const KdxlEntry& e = g_KdxlEntries[n];
    HWND hView = nullptr;
    // Entries from index 19 on can name their window: "DQUOTE,MSFT" is entry 23 and asks for the
    // view called "MSFT". Below 19 the text after a comma is ignored. Reordering the table would
    // shift this boundary.
    if (n >= 19 && pRef->pszAfterComma) {
        if (s_Hooks.pfnFindViewOfTypeByName) hView = s_Hooks.pfnFindViewOfTypeByName(e.nViewType, pRef->pszAfterComma);
    } else if (s_Hooks.pfnFindViewOfType) {
        hView = s_Hooks.pfnFindViewOfType(e.nViewType);
    }
    return hView ? FindKdxlTable(hView, e.nControl) : nullptr;
}

bool ParseExcelSelection(const char* pszSel, char* pszTopic, int cchTopic, int* pnRow, int* pnCol) {
    if (!pszSel || cchTopic <= 0) return false;
    const char* bang = strchr(pszSel, '!');
    if (!bang) return false;
    // Searched from the "!" so that a "C" in the sheet's name does not count.
    // "[Book1]Sheet1!R3C2:R4C4" gives topic "[Book1]Sheet1", row 3 and column 2, as atoi stops at
    // the "C" and the ":". Without an "R" directly behind the "!" the row is 0.
    const char* c = strchr(bang, 'C');
    if (!c) return false;
    size_t n = (size_t)(bang - pszSel);
    if (n >= (size_t)cchTopic) n = (size_t)cchTopic - 1;
    memcpy(pszTopic, pszSel, n);
    pszTopic[n] = 0;
    *pnRow = bang[1] == 'R' ? atoi(bang + 2) : 0;
    *pnCol = atoi(c + 1);
    return true;
}

bool GetExcelSelection(char* pszOut, int cchOut) {
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    DWORD id = DdeServerInstance();
    if (!id) return false;
    HSZ hszSvc = DdeCreateStringHandleA(id, "Excel", CP_WINANSI);
    HSZ hszTopic = DdeCreateStringHandleA(id, "System", CP_WINANSI);
    HCONV hconv = DdeConnect(id, hszSvc, hszTopic, nullptr);
    DdeFreeStringHandle(id, hszSvc);
    DdeFreeStringHandle(id, hszTopic);
    if (!hconv) return false;
    HSZ hszItem = DdeCreateStringHandleA(id, "Selection", CP_WINANSI);
    // Waits up to 1000 ms for the answer. DDEML runs a message loop during a synchronous
    // transaction, so other window messages can be handled before this returns.
    HDDEDATA h = DdeClientTransaction(nullptr, 0, hconv, hszItem, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
    DdeFreeStringHandle(id, hszItem);
    bool bOk = false;
    if (h) {
        // At most 127 characters are read even into a larger buffer, leaving room for the
        // terminating zero. An empty answer still counts as success; the callers look for the "!"
        // themselves.
        int cch = cchOut < 128 ? cchOut : 128;
        DWORD n = DdeGetData(h, (LPBYTE)pszOut, (DWORD)cch - 1, 0);
        pszOut[n < (DWORD)cch ? n : (DWORD)cch - 1] = 0;
        DdeFreeDataHandle(h);
        bOk = true;
    }
    DdeDisconnect(hconv);
    return bOk;
}

tdExcelLinkRec* StartExcelLink(HCONV hconvServer, HSZ hszItem, HWND hTable, int nMode, const KdxlItemRef* pRef) {
    HWND hWnd = StartWindow();
    // Zeroed memory matters here: a null hconvExcel marks a link that has not started, and the
    // queue and pending flag begin empty.
    tdExcelLinkRec* l = static_cast<tdExcelLinkRec*>(calloc(1, sizeof(tdExcelLinkRec)));
    PendingStart* p = static_cast<PendingStart*>(calloc(1, sizeof(PendingStart)));
    if (!hWnd || !l || !p) {
        free(l);
        free(p);
        return nullptr;
    }
    l->idInst = DdeServerInstance();
    l->hconvServer = hconvServer;
    l->hszItem = hszItem;
    l->hTable = hTable;
    l->mode = nMode;
    p->link = l;
    // The copy's pszAfterComma still points into the caller's struct, which may be gone when the
    // start runs. RunStart reads just the range fields.
    p->ref = *pRef;
    // Listed at once, so that an ADVSTOP or the end of the conversation before the start runs
    // finds it; it talks to Excel only when the start has run.
    l->next = s_pLinks;
    s_pLinks = l;
    // Once posted, the request belongs to StartWndProc, which frees it.
    if (!PostMessageA(hWnd, WM_RUN_LINK_START, 0, (LPARAM)p)) {
        Unlink(l);
        free(l);
        free(p);
        return nullptr;
    }
    return l;
}

void CloseExcelLink(tdExcelLinkRec* l) {
    // Unlinking comes before any message or DDE call, so a second close of the same link arriving
    // during them returns here.
    if (!l || !Unlink(l)) return;
    if (l->hconvExcel) {
        // Told while the link and its conversation are still intact. A link that never reached
        // Excel skips this whole block, as the table knows nothing of it.
        if (l->hTable && IsWindow(l->hTable)) SendMessageA(l->hTable, WM_TABLE_LINK, 8, (LPARAM)l);
        AbandonPoke(l);
        FreeQueue(l);
        // The header row (start row + 1) and the data rows the table wrote.
        if (l->knownCols > 0) PokeBlank(l, l->startRow + 1, l->startCol, l->startRow + 1 + l->knownRows,
                                        l->startCol + l->knownCols - 1);
        DdeSetUserHandle(l->hconvExcel, QID_SYNC, 0);
        DdeDisconnect(l->hconvExcel);
    }
    XlTableFree(l->pendingBlock);
    free(l);
    RecountPending();
}

void CloseExcelLinksOf(HCONV hconvServer, HSZ hszItem) {
    // One at a time from the head: a close talks to Excel and the table, and what they do
    // meanwhile may end other links.
    for (;;) {
        tdExcelLinkRec* l = s_pLinks;
        // The handle may be either end: Excel's conversation with the link, or the spreadsheet's
        // with the server. For the latter a null item matches all its links.
        while (l && !(l->hconvExcel && l->hconvExcel == hconvServer) &&
               !(l->hconvServer == hconvServer && (!hszItem || DdeCmpStringHandles(l->hszItem, hszItem) == 0)))
            l = l->next;
        if (!l) return;
        if (l->hconvExcel == hconvServer) {
            // Excel ended the conversation: nothing is left to blank.
            DdeSetUserHandle(l->hconvExcel, QID_SYNC, 0);
            // With the conversation cleared, CloseExcelLink neither pokes nor disconnects. It does
            // not tell the table either, which is why code 8 is sent here.
            l->hconvExcel = nullptr;
            if (IsWindow(l->hTable)) SendMessageA(l->hTable, WM_TABLE_LINK, 8, (LPARAM)l);
        }
        CloseExcelLink(l);
    }
}

void CloseAllExcelLinks() {
    while (s_pLinks) CloseExcelLink(s_pLinks);
}

int ExcelLinkCount() {
    int n = 0;
    for (tdExcelLinkRec* l = s_pLinks; l; l = l->next) n++;
    return n;
}

void OnExcelPokeDone(HCONV hconvExcel, DWORD dwId, HDDEDATA hResult) {
    for (tdExcelLinkRec* l = s_pLinks; l; l = l->next) {
        // Conversation and id must both match, so the completion of an abandoned poke or of a
        // closing blank changes no link.
        if (l->hconvExcel != hconvExcel || !l->pokePending || l->dwPokeId != dwId) continue;
        l->pokePending = 0;
        l->result = hResult ? 1 : 0;
        RecountPending();
        if (l->mode == 1) {
            FreeQueue(l);
            // Every eighth completion over all links is not told; the table picks it up at its
            // next step (a paint or the periodic refresh).
            if (++s_nCompletions % 8 != 0) {
                SendMessageA(l->hTable, WM_TABLE_LINK, 0, (LPARAM)l);
            } else {
                l->untold = 1;
            }
        } else if (tdExcelBlockNode* n = l->head) {
            // The head leaves the queue whether Excel accepted it or not; a refused block is not
            // sent again, and the next one follows at once.
            l->head = n->next;
            if (!l->head) l->tail = nullptr;
            l->nQueued--;
            XlTableFree(n->block);
            free(n);
            PokeHead(l);
        }
        return;
    }
}

void RefreshExcelLinks() {
    // Compared with retryAt as a signed difference, which holds when the tick count wraps: retryAt
    // 0xFFFFFFF0 and now 0x10 differ by 32, so the pause is over. A retryAt of 0 means no pause.
    DWORD now = GetTickCount();
    for (tdExcelLinkRec* l = s_pLinks; l; l = l->next) {
        if (!l->hconvExcel || !IsWindow(l->hTable)) continue;
        if (l->restart) {
            // The old poke and queue go before code 3 is sent, so that nothing from the previous
            // run mixes with the first block of the new one.
            AbandonPoke(l);
            if (l->mode == 0) FreeQueue(l);
            LRESULT r = SendMessageA(l->hTable, WM_TABLE_LINK, 3, (LPARAM)l);
            if (l->mode == 0 && r != 0 && r != -1) {
                tdExcelBlockNode* n = reinterpret_cast<tdExcelBlockNode*>(r);
                n->next = nullptr;
                l->head = l->tail = n;
                l->nQueued = 1;
                PokeHead(l);
            }
            l->restart = 0;
        } else if (!l->pokePending && ((l->retryAt && (int)(now - l->retryAt) >= 0) || l->untold)) {
            // A refused block's pause is over, or a completion was not told.
            l->retryAt = 0;
            // Both marks are cleared before the message, so a new pause set while the table
            // handles it is kept.
            l->untold = 0;
            SendMessageA(l->hTable, WM_TABLE_LINK, 0, (LPARAM)l);
        }
    }
}

// The struct is copied, so the caller need not keep it; null resets both functions, and items then
// resolve to no window.
void SetDdeServerHooks(const DdeServerHooks* pHooks) { s_Hooks = pHooks ? *pHooks : DdeServerHooks{}; }
