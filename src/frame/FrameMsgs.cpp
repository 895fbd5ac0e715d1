// Server message handlers of the frame module. Record-store failures are logged in the store's
// failure form with this module's name and never stop a handler.
#include "frame/FrameMsgs.h"
#include "options/OptionAnalysis.h"
#include "OptionChainPane.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>
#include <sys/stat.h>

#include <initializer_list>

#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameNeighbours.h"
#include "frame/FrameUpload.h"
#include "frame/StartupResources.h"
#include "frame/ViewRegistry.h"
#include "links/ConPort.h"
#include "links/ConnWindow.h"
#include "links/FeedLogon.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "links/LoginSequence.h"
#include "news/NewsIntake.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "batch/Pairs.h"
#include "options/SpreadTktHooks.h"

int g_nFeedFileHandle = -1;
char g_szFeedFileName[MAX_PATH];
tdTradeTime g_ServerClock;
tdTradeTime g_ServerClockCopy;
bool g_bFeedLogonBlockReceived = false;
HWND g_hSymbolInputList = nullptr;
int g_nLastServerId = 0;
bool g_abServerIdSwitch[3];
int g_nOrderMsgFlags = 0;
AccountFeatureSwitches g_AccountFeatures;

namespace {

const char kSource[] = ".\\src\\RAZUROZ";

void StoreLog(int nLine, const char* pszText, int nCode) {
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

struct MsgView {
    int nType;
    int nLen;             // body length
    const uint8_t* pBody;
};

MsgView View(const char* pMsg) {
    uint16_t w[2];
    memcpy(w, pMsg, 4);
    return {w[0] & 0x7FFF, w[1], reinterpret_cast<const uint8_t*>(pMsg) + 4};
}

// A body that does not fit its handler's rule is refused whole.
bool Refuse(const MsgView& m, const char* pszWhy) {
    LogEvent("Message %d refused: %s (body %d bytes)", m.nType, pszWhy, m.nLen);
    return false;
}

char g_szTempName[MAX_PATH + 8];

void CloseDownload(bool bKeep) {
    if (g_nFeedFileHandle < 0) return;
    _close(g_nFeedFileHandle);
    g_nFeedFileHandle = -1;
    // The file is received under a temporary name and replaces the old one only when whole.
    if (bKeep) {
        if (!MoveFileExA(g_szTempName, g_szFeedFileName, MOVEFILE_REPLACE_EXISTING)) DeleteFileA(g_szTempName);
    } else {
        DeleteFileA(g_szTempName);
    }
}

const char* InstallDir() { return g_Settings.szInstallPath[0] ? g_Settings.szInstallPath : "."; }

void OnDownloadStart(const MsgView& m) {
    char szName[64];
    if (!UnpackDownloadName(m.pBody, m.nLen, szName, sizeof szName)) {
        Refuse(m, "download record does not unpack");
        return;
    }
    if (!IsBareFileName(szName, false)) {
        LogEvent("Message 20 refused: file name \"%s\" is not a bare name", szName);
        return;
    }
    CloseDownload(false);
    snprintf(g_szFeedFileName, sizeof g_szFeedFileName, "%s\\%s", InstallDir(), szName);
    snprintf(g_szTempName, sizeof g_szTempName, "%s.kdtmp", g_szFeedFileName);
    g_nFeedFileHandle = _open(g_szTempName, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}

void OnDownloadBlock(const MsgView& m) {
    if (g_nFeedFileHandle < 0) return;
    if (m.nLen > 256) {
        Refuse(m, "download block over 256 bytes");
        return;
    }
    if (!g_pTransferBuf) return;
    memcpy(g_pTransferBuf + 4, m.pBody, static_cast<size_t>(m.nLen));
    if (_write(g_nFeedFileHandle, g_pTransferBuf + 4, static_cast<unsigned>(m.nLen)) != m.nLen) {
        LogEvent("Download of %s: write failed", g_szFeedFileName);
        CloseDownload(false);
    }
}

// 112 and 113: the whole message in the 32-byte request buffer, its text ended inside it.
bool TakeFileRequest(const MsgView& m, const char* pMsg, char* pszText) {
    if (m.nLen > 28) return Refuse(m, "file request over 28 bytes");
    if (!memchr(m.pBody, 0, static_cast<size_t>(m.nLen))) return Refuse(m, "file request text not ended");
    if (PurgeFilesMsg) {
        memset(PurgeFilesMsg, 0, 32);
        memcpy(PurgeFilesMsg, pMsg, static_cast<size_t>(m.nLen) + 4);
    }
    strcpy(pszText, reinterpret_cast<const char*>(m.pBody));
    return true;
}

void PumpFileMessage(const char* p) { HandleFeedFileMessage(p); }
void PumpReset(const char* p) { ResetSymbolQuote(p); }
void PumpTextLine(const char* p) { PostFeedTextLine(p); }
void PumpLogonBlock(const char* p) { StoreFeedLogonBlock(p); }
void PumpClock(const char* p) { StoreMarketClock(p); }

} // namespace

void InstallFrameMsgHandlers() {
    for (int n : {20, 21, 23, 112, 113}) SetPumpHandler(n, PumpFileMessage);
    SetPumpHandler(35, PumpReset);
    SetPumpHandler(43, PumpTextLine);
    SetPumpHandler(60, PumpLogonBlock);
    SetPumpHandler(81, PumpClock);
    // The news messages go to the News windows; their requests leave through the feed packet.
    InstallNewsPumpHandlers();
    g_NewsHost.pfnSendRequest = [](const tdRequestRec* p) {
        memcpy(&g_RequestPacket, p, sizeof g_RequestPacket);
        return SendRequestPacket(FEED_SLOT);
    };
}

bool UnpackDownloadName(const uint8_t* pBody, int nLen, char* pszName, int cchName) {
    // Bit reader over the packed body, most significant bit first; reads past the end fail.
    long nBits = static_cast<long>(nLen) * 8, nPos = 0;
    auto bit = [&](int* pb) {
        if (nPos >= nBits) return false;
        *pb = (pBody[nPos / 8] >> (7 - nPos % 8)) & 1;
        ++nPos;
        return true;
    };
    auto byte = [&](int* pv) {
        int v = 0;
        for (int i = 0; i < 8; ++i) {
            int b;
            if (!bit(&b)) return false;
            v = v << 1 | b;
        }
        *pv = v;
        return true;
    };
    const int kWidths[2] = {20, 12};
    char aszFields[2][21] = {};
    for (int f = 0; f < 2; ++f) {
        int b;
        if (!bit(&b)) return false;
        if (!b) continue;
        for (int i = 0; i < kWidths[f]; ++i) {
            int v;
            if (!byte(&v)) return false;
            aszFields[f][i] = static_cast<char>(v);
            if (!v) break;
        }
    }
    lstrcpynA(pszName, aszFields[0], cchName);
    return true;
}

int HandleFeedFileMessage(const char* pMsg) {
    MsgView m = View(pMsg);
    switch (m.nType) {
    case 20: OnDownloadStart(m); break;
    case 21: CloseDownload(true); break;
    case 23: OnDownloadBlock(m); break;
    case 112: {
        char sz[32];
        if (!TakeFileRequest(m, pMsg, sz)) break;
        if (IsBareFileName(sz, true)) DeleteFilesByPattern(sz);
        else LogEvent("Message 112 refused: pattern \"%s\" is not a bare name", sz);
        break;
    }
    case 113: {
        char sz[32];
        if (!TakeFileRequest(m, pMsg, sz)) break;
        if (IsBareFileName(sz, false)) UploadFileToFeed(sz);
        else LogEvent("Message 113 refused: file name \"%s\" is not a bare name", sz);
        break;
    }
    default: break;
    }
    return 0;
}

int ResetSymbolQuote(const char* pMsg) {
    MsgView m = View(pMsg);
    if (m.nLen < 128) {
        Refuse(m, "shorter than its request record");
        return 0;
    }
    // The server dropped one of the open quotes. Nothing in the program counts them up yet, so
    // the count stops at 0 rather than showing a negative figure.
    ConnWndState* pW = GetConnWndState();
    if (pW && pW->nCounterA > 0) --pW->nCounterA;
    ConnWndShowCounters();
    if (!QBuf) return 0;
    tdRequestRec req;
    memcpy(&req, pMsg, sizeof req);
    req.szSymbol[sizeof req.szSymbol - 1] = 0;
    int nIndex = LookupSymbolIndex(req.szSymbol, 0);
    if (nIndex < 0 || nIndex >= g_nSymbolNodes) nIndex = 0;
    tdQBufRec* q = &QBuf[nIndex];
    lstrcpynA(q->szSymbol, req.szSymbol, sizeof q->szSymbol);
    q->nSymbolLen = static_cast<int32_t>(strlen(q->szSymbol));
    const float kNoData = 99999.0f;
    q->fLast = q->fBid = q->fAsk = q->fPrev = q->fLow = q->fHigh = q->fOpen = kNoData;
    q->dCvol = 99999.0;
    q->fBidsize = q->fAsksize = 0;
    q->nRegState = REG_RELEASED;
    q->nSweepMark = 0;
    // The option data block being collected goes with its request mark: a chunk arriving later
    // must not start a new collector that would load only the rest of the block.
    free(q->pBlob1);
    q->pBlob1 = nullptr;
    q->cSymState &= static_cast<uint8_t>(~SYMS_WANT_DATA1);
    q->bHistoryRequested = 0;
    q->cBookState = BOOK_NONE;
    q->nRequestState = 0;
    q->bSubscribed = 0;
    q->fLastsize = 0;
    q->fNetChange = 0;
    q->dPrevVol = 0;
    q->fPrevLast = 0;
    if (nIndex > 0 && GetQuoteChainHead(q->szSymbol, 0) > 0) {
        char sz[32];
        lstrcpynA(sz, q->szSymbol, 20);
        SubscribeSymbol(sz);
    }
    return 0;
}

int PostFeedTextLine(const char* pMsg) {
    MsgView m = View(pMsg);
    if (m.nLen < 72) {
        Refuse(m, "shorter than its 72-byte line record");
        return 0;
    }
    if (FeedTextRecord) memcpy(FeedTextRecord, m.pBody, 72);
    char szA[23], szB[49];
    memcpy(szA, m.pBody + 2, 22);
    szA[22] = 0;
    memcpy(szB, m.pBody + 24, 48);
    szB[48] = 0;
    char c = m.pBody[1] ? static_cast<char>(m.pBody[1]) : ' ';
    char szLine[128];
    int n = snprintf(szLine, sizeof szLine, "    %02d%c%s", m.pBody[0], c, szA);
    while (n < 27) szLine[n++] = ' ';
    szLine[n] = 0;
    strncat(szLine, szB, sizeof szLine - strlen(szLine) - 1);
    if (PopupText) lstrcpynA(PopupText, szLine, 1024);
    if (g_hSymbolInputList)
        SendMessageA(g_hSymbolInputList, UM_ADDLINE, 0, reinterpret_cast<LPARAM>(PopupText ? PopupText : szLine));
    return 0;
}

int StoreFeedLogonBlock(const char* pMsg) {
    MsgView m = View(pMsg);
    if (m.nLen + 4 > 64) {
        Refuse(m, "longer than the 64-byte logon block");
        return 0;
    }
    if (FeedLogonMsg) {
        memset(FeedLogonMsg, 0, 64);
        memcpy(FeedLogonMsg, pMsg, static_cast<size_t>(m.nLen) + 4);
    }
    KeepFeedMsg60(pMsg + 4, m.nLen); // what the feed logon's message 20 carries next time
    g_bFeedLogonBlockReceived = true;
    return 0;
}

int StoreMarketClock(const char* pMsg) {
    MsgView m = View(pMsg);
    if (m.nLen < 8) {
        Refuse(m, "too short for the clock bytes 5 to 11");
        return 0;
    }
    const uint8_t* p = reinterpret_cast<const uint8_t*>(pMsg);
    g_ServerClock.tm_sec = p[5];
    g_ServerClock.tm_min = p[6];
    g_ServerClock.tm_hour = p[7];
    g_ServerClock.tm_mday = p[8];
    g_ServerClock.tm_mon = p[9] - 1;
    g_ServerClock.tm_year = p[11] * 100 + p[10];
    g_ServerClockCopy = g_ServerClock;
    return 0;
}

// ---- order-server pieces ----

void BuildAccountPermissions(const LoginReplyFields& r, uint8_t* pb1, uint8_t* pb2) {
    uint8_t a = 0, b = 0;
    if (r.uMid & 0x20) a |= 0x01;
    if (r.uMid & 0x100) a |= 0x02;
    if (!(r.uMid & 0x2000)) a |= 0x04;
    if (r.uMid & 0x200000) a |= 0x08;
    if (r.bTB & 0x01) a |= 0x10;
    if (r.bTB & 0x04) a |= 0x20;
    if (r.bVTB & 0x01) a |= 0x40;
    if (r.bVAB & 0x01) a |= 0x80;
    b = static_cast<uint8_t>((r.bAB & 0x0F) | ((r.bAB & 0x80) ? 0x10 : 0));
    *pb1 = a;
    *pb2 = b;
}

void UpdateLoginAccountRec(const LoginReplyFields& r) {
    // The order-server dispatch has logged the reply's "550 D: ..." line already.
    int nId = g_Kdf.GetAccountId(r.pszAccount, r.pszDomain, true);
    if (nId <= 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", r.pszAccount);
        StoreLog(__LINE__, sz, nId);
        return;
    }
    KDF_ACCOUNT_REC rec;
    memset(&rec, 0, sizeof rec);
    int rc = g_Kdf.GetAccountRec(nId, &rec);
    if (rc < 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account for Account ID %d", nId);
        StoreLog(__LINE__, sz, rc);
        return;
    }
    const char* pszIgnored = nullptr;
    if ((rc = g_Kdf.AddString(IDF_P_ACCOUNT, r.pszAccount, &rec.pszName)) < 0)
        StoreLog(__LINE__, "Kdf.AddString failed to add IDF_P_ACCOUNT", rc);
    if ((rc = g_Kdf.AddString(IDF_P_DOMAIN, r.pszDomain, &rec.pszDomain)) < 0)
        StoreLog(__LINE__, "Kdf.AddString failed to add IDF_P_DOMAIN", rc);
    if ((rc = g_Kdf.AddString(IDF_P_USER, r.pszUser, &pszIgnored)) < 0)
        StoreLog(__LINE__, "Kdf.AddString failed to add IDF_P_USER", rc);
    // The record has no field for the login information; the switch is the links' "a login reply
    // was processed in this run", which decides the trading login of account slots.
    MarkLoginReplySeen();
    rec.nTradingSlot = CON_MONITOR;
    BuildAccountPermissions(r, &rec.abMain56[0], &rec.abMain56[1]);
    rec.nPermissions = static_cast<int32_t>(r.uMid);
    if ((rc = g_Kdf.SetAccountRec(nId, &rec)) < 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Setting Account for Account ID %d", nId);
        StoreLog(__LINE__, sz, rc);
    }
    if (r.pszAccount && _stricmp(r.pszAccount, GetLoginAccount()) == 0) {
        static unsigned char s_abEntry[KDF_ROUTE_ENTRY_BYTES];
        if ((rc = g_Kdf.GetRoute(nId, s_abEntry, 0)) < 0) StoreLog(__LINE__, "Kdf.GetRoute failed", rc);
    }
}

void RefreshOptionAnalysisViews() {
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!e || e->nViewType != 20) continue;
        SendMessageA(e->hWnd, WM_COMMAND, 1291, 0);
        UpdateOptionTableMenus(OptionAnalysisDialog(e->hWnd));
    }
    if (g_hControlBar && IsWindow(g_hControlBar)) SendMessageA(g_hControlBar, 2127, 0, 0);
}

void ApplyServerId(int nServerId, int nSlot) {
    g_nLastServerId = nServerId;
    g_abServerIdSwitch[0] = g_abServerIdSwitch[1] = g_abServerIdSwitch[2] = false;
    if (nServerId > 2005) {
        SendAccountRequest(nSlot, GetLoginAccount());
        g_abServerIdSwitch[0] = g_abServerIdSwitch[1] = true;
    }
    if (nServerId > 2007) g_abServerIdSwitch[2] = true;
    if (nServerId > 2008) SendClientVersion(nSlot);
}

namespace {

// A text copied up to and including its zero byte, never past either field: a text without a
// zero inside the narrower field is cut and ended in its last byte.
void CopyText(uint8_t* pRec, int nTo, int cchTo, const uint8_t* pFrom, int cchFrom) {
    int n = cchTo < cchFrom ? cchTo : cchFrom;
    int i = 0;
    for (; i < n && pFrom[i]; ++i) pRec[nTo + i] = pFrom[i];
    pRec[nTo + (i == n ? n - 1 : i)] = 0;
}

void Copy(uint8_t* pRec, int nTo, const uint8_t* pFrom, int cb) { memcpy(pRec + nTo, pFrom, static_cast<size_t>(cb)); }

bool LegToRecord(uint8_t* r, const uint8_t* m, int nLen, int k, bool bLegFields) {
    memset(r, 0, kBigTradeRecBytes);
    if (k < 0 || !m || nLen < kLegStart + kLegBytes * (k + 1)) {
        LogEvent("Leg order message refused: %d bytes hold no leg %d", nLen, k);
        return false;
    }
    const uint8_t* g = m + kLegStart + kLegBytes * k;
    CopyText(r, 0, 16, g + 128, 16);
    CopyText(r, 16, 16, m + 9, 32);
    CopyText(r, 32, 16, m + 41, 23);
    if (bLegFields) r[48] = g[108], r[49] = g[109];
    CopyText(r, 50, 30, g + 52, 20);
    CopyText(r, 80, 8, g + 144, 24);
    CopyText(r, 88, 24, g + 72, 24);
    Copy(r, 112, g + 16, 4);
    Copy(r, 120, g + 20, 2);
    Copy(r, 124, g + 32, 4);
    r[152] = g[114];
    r[153] = g[110];
    r[154] = g[111];
    r[157] = g[0];
    r[160] = g[116];
    r[162] = g[113];
    CopyText(r, 172, 53, g + 96, 12);
    CopyText(r, 225, 8, g + 36, 8);
    CopyText(r, 233, 8, g + 44, 8);
    if (g[112] & 1) r[241] |= 1;
    Copy(r, 244, g + 4, 4);
    Copy(r, 252, g + 8, 4);
    Copy(r, 256, g + 12, 4);
    Copy(r, 280, g + 24, 8);
    r[402] = static_cast<uint8_t>(((g[106] & 0x03) << 4) | (g[106] & 0x0C));
    Copy(r, 404, g + 120, 4);
    if (g[106] & 0x10) r[553] |= 0x20;
    r[701] = g[117];
    if (bLegFields) Copy(r, 785, g + 168, 2);
    return true;
}

} // namespace

bool LegToBigTradeRec(uint8_t* pRec, const uint8_t* pMsg, int nLen, int k) { return LegToRecord(pRec, pMsg, nLen, k, true); }
bool LegToBigTradeRec2(uint8_t* pRec, const uint8_t* pMsg, int nLen, int k) { return LegToRecord(pRec, pMsg, nLen, k, false); }

// ---- the name list ----

namespace {
char* g_pNameList = nullptr;
int g_nNameListLen = 0;
}

int AddToNameList(const char* pszName) {
    if (!pszName) return -1;
    if (!*pszName) return 0;
    size_t n = strlen(pszName);
    if (g_pNameList) {
        for (const char* p = g_pNameList; (p = strstr(p, pszName)) != nullptr; ++p) {
            bool bStart = p == g_pNameList || p[-1] == '|';
            if (bStart && p[n] == '|') return 0;
        }
    }
    char* p = static_cast<char*>(realloc(g_pNameList, static_cast<size_t>(g_nNameListLen) + n + 2));
    if (!p) return -1;
    g_pNameList = p;
    memcpy(g_pNameList + g_nNameListLen, pszName, n);
    g_nNameListLen += static_cast<int>(n);
    g_pNameList[g_nNameListLen++] = '|';
    g_pNameList[g_nNameListLen] = 0;
    return 0;
}

void ClearNameList() {
    free(g_pNameList);
    g_pNameList = nullptr;
    g_nNameListLen = 0;
}

const char* NameListText() { return g_pNameList ? g_pNameList : ""; }
int NameListLength() { return g_nNameListLen; }

// ---- routes and spread windows ----

int AddRoutesFromMessage(const uint8_t* pMsg, int nLen) {
    if (!pMsg || nLen < 48) {
        LogEvent("Message 810 refused: %d bytes", nLen);
        return -1;
    }
    int32_t nCount;
    memcpy(&nCount, pMsg + 40, 4);
    if (nCount == 0) return 0;
    if (nCount < 0 || nCount > (nLen - 48) / 108) {
        LogEvent("Message 810 refused: %d route records do not fit %d bytes", nCount, nLen);
        return -1;
    }
    char szAccount[17];
    memcpy(szAccount, pMsg + 24, 16);
    szAccount[16] = 0;
    int nId = g_Kdf.GetAccountId(szAccount, nullptr, true);
    if (nId < 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", szAccount);
        StoreLog(__LINE__, sz, nId);
        return -1;
    }
    for (int i = 0; i < nCount; ++i) {
        KDF_ROUTE_REC rec;
        memset(&rec, 0, sizeof rec);
        rec.nAccountId = nId;
        memcpy(rec.abPayload, pMsg + 48 + 108 * i, 108);
        int rc = g_Kdf.AddRouteRec(nId, &rec);
        if (rc < 0) {
            char sz[96];
            snprintf(sz, sizeof sz, "ChamCode Type %d did not load for Account ID %d", rec.abPayload[0], nId);
            StoreLog(__LINE__, sz, rc);
        }
    }
    int32_t nFlag;
    memcpy(&nFlag, pMsg + 44, 4);
    if (nFlag) NotifySpreadWindowsOfAccount(nId);
    return 0;
}

int LoadAccountRoutesFromBatch() {
    const char* pszAccount = GetLoginAccount();
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, true);
    if (nId <= 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", pszAccount);
        StoreLog(__LINE__, sz, nId);
        return -1;
    }
    // Every 810 of the login brings the batch list again: a record the store holds stays once.
    std::set<std::string> held;
    for (int i = 1;; ++i) {
        KDF_ROUTE_REC r;
        memset(&r, 0, sizeof r);
        if (g_Kdf.GetRouteRec(nId, &r, i) < 0) break;
        held.insert(std::string(reinterpret_cast<const char*>(r.abPayload), sizeof r.abPayload));
    }
    int nAdded = 0;
    for (const tdDbCodeRec* p = FirstAccountBatchRec(pszAccount); p; p = NextAccountBatchRec(pszAccount)) {
        KDF_ROUTE_REC rec;
        memset(&rec, 0, sizeof rec);
        static_assert(sizeof rec.abPayload == sizeof *p, "a route record carries one code record");
        memcpy(rec.abPayload, p, sizeof rec.abPayload);
        if (!held.insert(std::string(reinterpret_cast<const char*>(rec.abPayload), sizeof rec.abPayload)).second)
            continue;
        int rc = g_Kdf.AddRouteRec(nId, &rec);
        if (rc <= 0) {
            char sz[96];
            snprintf(sz, sizeof sz, "ChamCode Type %d did not load for Account ID %d", p->bCodeType, nId);
            StoreLog(__LINE__, sz, rc);
            continue;
        }
        ++nAdded;
    }
    if (nAdded > 0) NotifySpreadWindowsOfAccount(nId);
    return nAdded;
}

void NotifySpreadWindowsOfAccount(int nAccountId) {
    if (nAccountId == -1) {
        nAccountId = g_Kdf.GetAccountId(GetLoginAccount(), nullptr, false);
        if (nAccountId < 0) {
            char sz[96];
            snprintf(sz, sizeof sz, "Getting Account ID for Account %s", GetLoginAccount());
            StoreLog(__LINE__, sz, nAccountId);
            return;
        }
    }
    uint8_t ab[20] = {};
    memcpy(ab + 16, &nAccountId, 4);
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (e && (e->nViewType == 460 || e->nViewType == 470))
            SendMessageA(e->hWnd, UM_SPREADCMD, 1827, reinterpret_cast<LPARAM>(ab));
    }
}

// ---- structured order messages ----

const char* CFileChunkTexts::Text(int i) const { return i >= 0 && i < kCount ? m_asz[i].c_str() : ""; }
void CFileChunkTexts::SetText(int i, const char* psz) {
    if (i >= 0 && i < kCount) m_asz[i] = psz ? psz : "";
}

std::string OrderMsgText(const COrderMsg& msg, const char* pszField) {
    return pszField ? msg.GetField(pszField) : std::string();
}

int MarkOrderMsgFlag() {
    if (!(g_nOrderMsgFlags & 1)) g_nOrderMsgFlags |= 1;
    return g_nOrderMsgFlags;
}

void OrderKindText(const char* pszText, char* pszOut) {
    const char* p = pszText ? strchr(pszText, '[') : nullptr;
    if (!p) {
        strcpy(pszOut, "UnknownOrder");
        return;
    }
    size_t n = static_cast<size_t>(p - pszText);
    if (n > 31) n = 31;
    memcpy(pszOut, pszText, n);
    pszOut[n] = 0;
}

// ---- record-store questions ----

namespace {
bool AccountFlag(const char* pszAccount, uint32_t uFlag, bool bWhenSet) {
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, true);
    if (nId < 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", pszAccount ? pszAccount : "");
        StoreLog(__LINE__, sz, nId);
        return false;
    }
    KDF_ACCOUNT_REC rec;
    memset(&rec, 0, sizeof rec);
    int rc = g_Kdf.GetAccountRec(nId, &rec);
    if (rc < 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account for Account ID %d", nId);
        StoreLog(__LINE__, sz, rc);
        return false;
    }
    bool bSet = (static_cast<uint32_t>(rec.nPermissions) & uFlag) != 0;
    return bWhenSet ? bSet : !bSet;
}
} // namespace

bool IsAccountOverride(const char* pszAccount) { return AccountFlag(pszAccount, 0x20, true); }
bool IsAccountAllowMMIDPref(const char* pszAccount) { return AccountFlag(pszAccount, 0x2000, false); }

int FindAccountRoute(const char* pszAccount, int nRoute, void* pOut) {
    if (!pszAccount || !*pszAccount || !pOut) return -1;
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    if (nId < 0) return -1;
    for (int i = 0;; ++i) {
        KDF_ROUTE_REC rec;
        memset(&rec, 0, sizeof rec);
        if (g_Kdf.GetRouteRec(nId, &rec, i) < 0) return -1;
        // The route number is the payload's first byte and its flags the second.
        if (static_cast<uint8_t>(rec.abPayload[0]) == static_cast<uint8_t>(nRoute) && (rec.abPayload[1] & 0x10)) {
            memcpy(pOut, &rec, sizeof rec);
            return 1;
        }
    }
}

void SetAccountFeatureSwitches(uint32_t u) {
    AccountFeatureSwitches s = {};
    s.b100 = (u & 0x100) != 0;
    s.nOmsMode = (u & 0x800) ? 1 : (u & 0x10000) ? 2 : 0;
    s.b400000 = (u & 0x400000) != 0;
    for (int b : {17, 20, 26, 28, 30, 31, 1}) s.abBit[b] = ((u >> b) & 1) != 0;
    g_AccountFeatures = s;
    // Bit 26, the spread ticket right: the Spindrel and spread ticket buttons and menu items.
    g_bSpreadTicketAllowed = s.abBit[26];
    SetPairsFeatures(s.abBit[31], s.abBit[28]);
    // Bit 1: the option analytics right (the Option Analysis windows price through the library).
    SetOptionAnalyticsPermitted(s.abBit[1]);
    SetChainAnalyticsPermitted(s.abBit[1]);
    // Bits 22 and 26: the spread strategy and spread ticket rights of the option windows' menus.
    SetOptionSpreadRights(s.b400000, s.abBit[26]);
    // The spread-trading right of the older spread ticket, tested again at each send.
    SetSpreadTradingRight(s.b400000);
    // The pairs and Spindrel rights (bits 31 and 26) come from the same word.
    SetLoginAccountRights(u);
}

void LoadLoginAccountFlags(int nAccountId) {
    KDF_ACCOUNT_REC rec;
    memset(&rec, 0, sizeof rec);
    int rc = g_Kdf.GetAccountRec(nAccountId, &rec);
    if (rc < 0) {
        StoreLog(__LINE__, "GetAccountRec", rc);
        return;
    }
    if (rec.bAccountFlags & ACCT_LOGINRDY) SetAccountFeatureSwitches(static_cast<uint32_t>(rec.nPermissions));
}

void ClosePort(int nSlot) {
    if (nSlot < 0 || nSlot >= NUM_CONPORTS) return;
    CloseConPort(nSlot);
}

int SendOnMonitorSlot(int nType, int nLength, const void* pData, int) { return SendConPortMsg(nType, nLength, pData, CON_MONITOR); }
void SetAllocModalState(int nState) { g_bModalBoxUp = nState != 0; }

void NotifyFirstWindow(int nCode, LPARAM lData) {
    if (!lData || RegisteredViewCount() < 1) return;
    const tdViewRegRec* e = RegistryEntry(1);
    if (!e) return;
    if (e->nViewType == 20 && nCode == 3) SendMessageA(e->hWnd, 1114, 3, lData);
    else if (e->nViewType == 280) SendMessageA(e->hWnd, 1114, static_cast<WPARAM>(nCode), lData);
}
