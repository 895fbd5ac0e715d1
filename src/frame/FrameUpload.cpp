// The feed request packet and the file upload. Request 38 carries the length field 132 (the
// packet's 128 plus 4), so it is 136 bytes on the wire; the server frames it so. It is sent from
// a zeroed 136-byte buffer, never by reading past a 132-byte packet.
#include "frame/FrameUpload.h"

#include <stdio.h>
#include <string.h>

#include "links/ConPort.h"
#include "toolkit/MsgBox.h"

tdRequestRec g_RequestPacket;

int SendRequestPacket(int nSlot) {
    g_RequestPacket.nLength = 128;
    return SendFramedMessage(&g_RequestPacket, nSlot);
}

int SendRawPacket(const void* pRecord, int nSlot) {
    if (!pRecord) return 0;
    uint16_t w[2];
    memcpy(w, pRecord, sizeof w);
    return SendConPortRaw(w[1] + 4, pRecord, nSlot, 1, w[0]);
}

void UploadFileToFeed(const char* pszName) {
    if (!pszName || !*pszName) return;
    FILE* f = fopen(pszName, "rb");
    if (!f) return;
    tdRequestRec r = {};
    r.nType = 37;
    r.nLength = 128;
    lstrcpynA(r.szSymbol, pszName, 80);
    SendFramedMessage(&r, CON_FEED);
    for (;;) {
        unsigned char ab[136] = {};
        size_t n = fread(ab + 4, 1, 100, f);
        if (n == 0) break;
        int32_t nCount = static_cast<int32_t>(n);
        memcpy(ab + offsetof(tdRequestRec, nValueD), &nCount, 4);
        SendConPortMsg(38, 132, ab + 4, CON_FEED);
        if (n < 100) break;
    }
    fclose(f);
    tdRequestRec e = {};
    e.nType = 39;
    e.nLength = 128;
    SendFramedMessage(&e, CON_FEED);
}

namespace {
void SnapshotRefused(HWND hOwner, const char* pszFormat, const char* pszSymbol) {
    char sz[160];
    snprintf(sz, sizeof sz, pszFormat, pszSymbol);
    ShowMessageBox(hOwner, sz, "Error", MB_ICONERROR);
}
} // namespace

int RequestLevel2Snapshot(const char* pszSymbol, bool bQuoteSnapshot, HWND hOwner) {
    if (!pszSymbol || !*pszSymbol) return 0;
    tdRequestRec r = {};
    lstrcpynA(r.szSymbol, pszSymbol, 80);
    int n = LookupSymbolIndex(r.szSymbol, 0);
    bool bKnown = IsSymbolIndex(n);
    if (!bKnown && hOwner) {
        SnapshotRefused(hOwner, "Unable to request snapshot for unregistered symbol: '%s'", r.szSymbol);
        return 0;
    }
    if (bQuoteSnapshot) {
        r.nType = 1;
        r.nValueA = 98;
        r.nValueE = 255;
    } else {
        if (hOwner && QBuf[n].cBookState < BOOK_COMPLETE) {
            SnapshotRefused(hOwner, "Unable to request Level 2 snapshot for unregistered symbol: '%s'", r.szSymbol);
            return 0;
        }
        r.nType = 78;
    }
    r.nLength = 128;
    // Counted as an outstanding request, as the chart requests are.
    return SendRawPacket(&r, CON_FEED);
}
