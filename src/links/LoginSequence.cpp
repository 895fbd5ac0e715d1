// The server logins and the connection manager's message entry.
#include "links/LoginSequence.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/AccountTableHooks.h"
#include "links/ConnMgr.h"
#include "links/ConPort.h"
#include "links/FeedLogon.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "links/LoginDialogs.h"
#include "links/LoginDigest.h"
#include "links/LoginRecord.h"
#include "links/OrderServerMsg.h"
#include "links/StatusLine.h"
#include "links/ConnWindow.h"
#include "toolkit/EventLog.h"
#include "viewkit.h"

LoginProgramInfo g_LoginProgram = {0, 0, 0};
bool g_bPasswordExpired;
bool g_bOmsStarted;
bool g_bForcedPasswordChange;
int g_nPasswordWarnings;
bool g_bSupportUser;
bool g_bConnDiagOn;
bool g_bSupportMenus;
void (*g_pfnToolAccess)(bool bGranted);
unsigned int g_nLoginCapabilities;
bool g_bOmsWanted;
HWND g_hLoginFrame;

namespace {

const char kSource[] = "ConnectionMsging";

void KdfFail(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

// Texts of an answer, bounded by its length.
void BodyText(char* pszOut, int cchOut, const char* pBody, int nLen, int nOffset)
{
    pszOut[0] = 0;
    if (nOffset >= nLen)
        return;
    int nMax = nLen - nOffset < cchOut - 1 ? nLen - nOffset : cchOut - 1;
    int n = 0;
    while (n < nMax && pBody[nOffset + n])
        ++n;
    memcpy(pszOut, pBody + nOffset, static_cast<size_t>(n));
    pszOut[n] = 0;
}

uint8_t BodyByte(const char* pBody, int nLen, int nOffset)
{
    return nOffset < nLen ? static_cast<uint8_t>(pBody[nOffset]) : 0;
}

void QueueSystemText(const char* pszText)
{
    if (pszText[0])
        MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, static_cast<int>(strlen(pszText)) + 1, pszText);
}

void SupportUserRule(const char* pszUser)
{
    if (g_pfnToolAccess)
        g_pfnToolAccess(pszUser[0] == '!');
    if (pszUser[0] == '!') {
        g_bSupportMenus = true;
    } else {
        g_bSupportMenus = false;
        // The unlock files of the support and developer menus go with a user who is not one.
        DeleteFileA("support.unl");
        DeleteFileA("develop.unl");
    }
}

bool SendOn(int nSlot, int nType, int nLen, const void* pBody)
{
    if (!SendConPortMsg(nType, nLen, pBody, nSlot)) {
        LogEvent("Login message %d not sent on slot %d", nType, nSlot);
        return false;
    }
    return true;
}

} // namespace

int LoginProtocolVersion() { return g_LoginProgram.nVersionSetting ? g_LoginProgram.nVersionSetting : 9; }

void PutLoginText(char* pField, const char* pszText, int nMax, bool bUpper)
{
    if (!pszText)
        return;
    for (int i = 0; i < nMax && pszText[i]; ++i) {
        char c = pszText[i];
        if (bUpper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        pField[i] = c;
    }
}

static void PutLower(char* pField, const char* pszText, int nMax)
{
    for (int i = 0; i < nMax && pszText[i]; ++i) {
        char c = pszText[i];
        pField[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

int BuildGatewayLogin(Msg5000Body* m, const char* pszKey)
{
    memset(m, 0, sizeof(*m));
    PutLoginText(m->szKey, pszKey, 63, false);
    int nKey = LoginKeyIndex(pszKey);
    const tdLoginRec& r = g_LoginRec;
    const ServerList* l = nKey == KEY_FEED ? &g_ConnMgr.Feed
                        : nKey == KEY_DIRECTORY ? &g_ConnMgr.Directory
                        : nKey == KEY_OMS ? &g_ConnMgr.Oms : &g_ConnMgr.Trading;
    bool bTrading = nKey == KEY_TRADING;
    bool bUpper = bTrading;
    PutLoginText(m->szDomain, r.Domain, 15, bUpper);
    if (nKey == KEY_FEED)
        PutLower(m->szUser, r.UserName, 15);
    else
        PutLoginText(m->szUser, r.UserName, 15, bUpper);
    if (bTrading) {
        PutLoginText(m->szAccount, r.Account, 15, true);
        m->wInstallType = static_cast<uint16_t>(g_LoginProgram.nInstallType);
        m->nProtocol = LoginProtocolVersion();
    } else {
        m->nBuild = g_LoginProgram.nBuild;
        m->wDigestOffset = 256;
    }
    m->nClientKind = nKey == KEY_OMS || nKey == KEY_MONITOR ? LOGIN_CLIENT_KIND_OMS : LOGIN_CLIENT_KIND;
    if (nKey == KEY_DIRECTORY && r.DirectConnect == '1')
        m->nLineId = atoi(r.LineId);
    m->bDigestMethod = LOGIN_DIGEST_METHOD;
    if (const tdServerEntry* e = l->Current()) {
        PutLoginText(m->szServerHost, e->szServerHost, 19, false);
        m->nServerPort = e->nServerPort;
    }
    m->nDigestLength = LOGIN_DIGEST_BYTES;
    int n = 0;
    BuildLoginDigest(r.UserName, r.Password, m->abDigest, &n);
    return nKey == KEY_FEED || nKey == KEY_DIRECTORY ? MSG5000_LEN_LONG : MSG5000_LEN_SHORT;
}

static int SendGateway(const char* pszKey, int nSlot)
{
    Msg5000Body m;
    int nLen = BuildGatewayLogin(&m, pszKey);
    bool bOk = SendOn(nSlot, MSG_GATEWAY_LOGIN, nLen, &m);
    SecureZeroMemory(&m, sizeof(m));
    return bOk ? 1 : 0;
}

// ---- per slot ----

int SendDnsLogin()
{
    if (!g_LoginRec.Password[0])
        return 0;
    g_bPasswordExpired = false;
    g_bOmsStarted = false;
    return SendGateway(LOGIN_KEY_DIRECTORY, CON_DNS);
}

int SendDirectoryLogin()
{
    if (!g_LoginRec.Password[0])
        return 0;
    g_bPasswordExpired = false;
    g_bOmsStarted = false;
    Msg962Body m = {};
    const tdLoginRec& r = g_LoginRec;
    PutLoginText(m.szDomain, r.Domain, 15, false);
    PutLoginText(m.szUser, r.UserName, 15, false);
    PutLoginText(m.szPassword, r.Password, 15, false);
    m.nClientKind = LOGIN_CLIENT_KIND;
    m.nBuild = g_LoginProgram.nBuild;
    m.nLineId = r.DirectConnect == '1' ? atoi(r.LineId) : 0;
    m.w256 = 256;
    m.bOne = 1;
    bool bOk = SendOn(CON_DNS, MSG_DIRECTORY_LOGIN, sizeof(m), &m);
    SecureZeroMemory(&m, sizeof(m));
    return bOk;
}

void LoginDirectoryServer()
{
    if (UsesGatewayLogin(CON_DNS))
        SendDnsLogin();
    else
        SendDirectoryLogin();
}

int SendFeedLogin()
{
    if (!UsesGatewayLogin(CON_FEED))
        return -1;
    return SendGateway(LOGIN_KEY_FEED, CON_FEED);
}

int SendFeedLogon(bool bLowerCaseUser)
{
    const tdLoginRec& r = g_LoginRec;
    FeedLogonFields f = {r.UserName, r.Domain, r.Password, g_LoginProgram.nBuild, bLowerCaseUser, false};
    uint8_t abPacket[FEED_LOGON_PACKET_BYTES];
    BuildFeedLogonRequest(abPacket, f);
    bool bOk = SendOn(CON_FEED, MSG_FEED_LOGON_REQUEST, FEED_LOGON_PACKET_BYTES - 4, abPacket + 4);
    SecureZeroMemory(abPacket, sizeof(abPacket));
    uint8_t ab20[FEED_MSG20_BYTES];
    BuildFeedLogonMsg20(ab20, g_abFeedMsg60, g_LoginProgram.nBuild);
    // The block keeps the build and the 1 it went out with: the frame's after-login refresh sends
    // this same block again.
    memcpy(g_abFeedMsg60, ab20, sizeof(ab20));
    return SendOn(CON_FEED, MSG_FEED_LOGON, sizeof(ab20), ab20) && bOk;
}

void LoginFeedServer()
{
    if (UsesGatewayLogin(CON_FEED))
        SendFeedLogin();
    else
        SendFeedLogon(true);
}

void OnLoginStateMessage(LPARAM lParam)
{
    int v = g_LoginProgram.nVersionSetting;
    if (v == 0 || v >= 4) {
        if (lParam)
            LoginFeedServer();
        else
            LoginDirectoryServer();
    } else if (v == 3) {
        SendFeedLogon(false);
    }
}

// The account login's record-store part; false when the login message must not go out.
static bool PrepareAccountLogin(bool* pbSend)
{
    *pbSend = false;
    const char* pszAccount = g_LoginRec.Account;
    int nId = g_Kdf.GetAccountId(pszAccount, g_LoginRec.Domain, true);
    if (nId <= 0) {
        KdfFail(__LINE__, "GetAccountId Failed", nId);
        return false;
    }
    KDF_ACCOUNT_REC rec = {};
    int rc = g_Kdf.GetAccountRec(nId, &rec);
    if (rc <= 0) {
        KdfFail(__LINE__, "GetAccountId Failed", rc);
        return false;
    }
    rc = g_Kdf.AddString(IDF_P_ACCOUNT, pszAccount, &rec.pszName);
    if (rc < 0) {
        KdfFail(__LINE__, "Kdf.AddString failed to add IDF_P_ACCOUNT", rc);
        return false;
    }
    rec.bAccountFlags |= ACCT_CURRACCT;
    if (!g_bKdfFirstLogin) {
        SwitchCurrentAccount(1);
        return false;
    }
    g_bKdfFirstLogin = false;
    rc = g_Kdf.SetAccountRec(nId, &rec);
    if (rc <= 0) {
        KdfFail(__LINE__, "Kdf.SetAccountRec failed", rc);
        return false;
    }
    *pbSend = true;
    return true;
}

int SendAccountLogin()
{
    if (!g_LoginRec.Account[0])
        return 0;
    bool bSend;
    if (!PrepareAccountLogin(&bSend) || !bSend)
        return 0;
    Msg501Body m = {};
    const tdLoginRec& r = g_LoginRec;
    m.wProtocol = static_cast<uint16_t>(LoginProtocolVersion());
    m.wInstallType = static_cast<uint16_t>(g_LoginProgram.nInstallType);
    m.bClientKind = LOGIN_CLIENT_KIND;
    const char* pszHost = g_ConPort[CON_FEED].szCurrentHost;
    if (strlen(pszHost) >= 4) {
        int a = 0, b = 0, c = 0, d = 0;
        sscanf(pszHost, "%d.%d.%d.%d", &a, &b, &c, &d);
        m.bAddr3 = static_cast<uint8_t>(c);
        m.bAddr4 = static_cast<uint8_t>(d);
    }
    PutLoginText(m.szUser, r.UserName, 15, true);
    PutLoginText(m.szPassword, r.Password, 15, true);
    PutLoginText(m.szAccount, r.Account, 15, true);
    PutLoginText(m.szDomain, r.Domain, 15, true);
    bool bOk = SendOn(CON_CLS, MSG_ACCOUNT_LOGIN, sizeof(m), &m);
    SecureZeroMemory(&m, sizeof(m));
    SendLoginNotice(CON_CLS);
    return bOk;
}

int SendClLogin()
{
    if (!g_LoginRec.Account[0])
        return 0;
    bool bSend;
    if (!PrepareAccountLogin(&bSend) || !bSend)
        return 0;
    int nOk = SendGateway(LOGIN_KEY_TRADING, CON_CLS);
    SendLoginNotice(CON_CLS);
    return nOk;
}

void LoginTradeServer(int nSlot)
{
    // Slot 9 or 10 asks; the login always goes out on slot 10.
    (void)nSlot;
    g_bLoginInProgress = true; // until the monitor slot's first account details
    if (UsesGatewayLogin(CON_CLS))
        SendClLogin();
    else
        SendAccountLogin();
}

void SendOmsLogin()
{
    if (UsesGatewayLogin(CON_OMS)) {
        SendGateway(LOGIN_KEY_OMS, CON_OMS);
        return;
    }
    const tdLoginRec& r = g_LoginRec;
    FeedLogonFields f = {r.UserName, r.Domain, r.Password, g_LoginProgram.nBuild, false, true};
    uint8_t abPacket[FEED_LOGON_PACKET_BYTES];
    BuildFeedLogonRequest(abPacket, f);
    SendOn(CON_OMS, MSG_FEED_LOGON_REQUEST, FEED_LOGON_PACKET_BYTES - 4, abPacket + 4);
    SecureZeroMemory(abPacket, sizeof(abPacket));
}

static void DirectMonitorSetUp()
{
    ClearSlotTables(CON_MONITOR);
    ResetAccountMonitor();
    const AccountTableHooks* h = GetAccountTableHooks();
    if (h && h->pfnClearAccountSummaries)
        h->pfnClearAccountSummaries();
    if (h && h->pfnMonitorViewableAccounts)
        h->pfnMonitorViewableAccounts();
    SetLoginStatus(2);
    // The login account joins the monitor; it is forced unless the trader views it and the
    // account list holds it. One the table does not hold yet is registered forced all the same,
    // so the login account is never left off the monitor.
    if (g_LoginRec.Account[0]) {
        int nFlags = h && h->pfnAccountFlags ? h->pfnAccountFlags(g_LoginRec.Account) : -1;
        AddAccToMonitor(g_LoginRec.Account, true, nFlags < 0 || (nFlags & 3) != 3);
    }
}

void SendAccMonLogin()
{
    if (UsesGatewayLogin(CON_MONITOR)) {
        g_bPasswordExpired = false;
        g_bOmsStarted = false;
        SendGateway(LOGIN_KEY_MONITOR, CON_MONITOR);
        return;
    }
    DirectMonitorSetUp();
}

void SendMonitorAccount(const Msg525Body* pBody)
{
    if (UsesGatewayLogin(CON_CLS)) {
        Msg1525Body m = {};
        m.Base = *pBody;
        m.nDigestMethod = LOGIN_DIGEST_METHOD;
        m.nDigestLength = LOGIN_DIGEST_BYTES;
        int n = 0;
        BuildLoginDigest(g_LoginRec.UserName, g_LoginRec.Password, m.abDigest, &n);
        SendOn(CON_MONITOR, MSG_MONITOR_ACCOUNT_DIGEST, sizeof(m), &m);
        SecureZeroMemory(&m, sizeof(m));
    } else {
        SendOn(CON_MONITOR, MSG_MONITOR_ACCOUNT, sizeof(*pBody), pBody);
    }
}

void SendLoginNotice(int nSlot)
{
    Msg621Body m = {};
    m.nSize = 52;
    m.nType = 621;
    PutLoginText(m.szUser, g_LoginRec.UserName, 15, true);
    PutLoginText(m.szDomain, g_LoginRec.Domain, 15, true);
    m.bOne = 1;
    SendOn(nSlot, MSG_LOGIN_NOTICE, sizeof(m), &m);
}

void SendAccountRequest(int nSlot, const char* pszAccount)
{
    Msg806Body m = {};
    m.nSize = 40;
    m.nType = 806;
    PutLoginText(m.szDomain, g_LoginRec.Domain, 15, false);
    PutLoginText(m.szAccount, pszAccount, 15, false);
    SendOn(nSlot, MSG_ACCOUNT_REQUEST, sizeof(m), &m);
}

void SendClientVersion(int nSlot)
{
    Msg517Body m = {};
    m.nSize = 40;
    m.nType = 517;
    PutLoginText(m.szDomain, g_LoginRec.Domain, 15, false);
    PutLoginText(m.szUser, g_LoginRec.UserName, 15, false);
    m.nProtocol = LoginProtocolVersion();
    m.nBuild = g_LoginProgram.nBuild;
    SendOn(nSlot, MSG_CLIENT_VERSION, sizeof(m), &m);
}

void RequestAccountDetails(const char* pszAccount)
{
    KDF_ACCOUNT_REC rec = {};
    int nId = g_Kdf.GetAccountRecByName(pszAccount, &rec);
    if (nId <= 0) {
        LogEvent("Account %s not found for the details request", pszAccount ? pszAccount : "");
        return;
    }
    Msg506Body m = {};
    PutLoginText(m.szAccount, pszAccount, 15, true);
    m.n67 = 67;
    PutLoginText(m.szDomain, rec.pszDomain, 15, true);
    int nSlot = rec.nTradingSlot == CON_CLS ? CON_CLS : CON_MONITOR;
    SendOn(nSlot, MSG_ACCOUNT_DETAILS, sizeof(m), &m);
}

// ---- answers ----

void ProcessGatewayReply(const char* pBody, int nLen)
{
    char szKey[81], szUser[17], szText[1113];
    BodyText(szKey, sizeof(szKey), pBody, nLen, 0);
    BodyText(szUser, sizeof(szUser), pBody, nLen, MSG5001_USER);
    BodyText(szText, sizeof(szText), pBody, nLen, MSG5001_TEXT);
    int nError = BodyByte(pBody, nLen, MSG5001_GATEWAY_ERROR);
    int nKey = LoginKeyIndex(szKey);
    if (nError == 2 || nError == 3) {
        const char* pszText = nError == 2 ? "Gateway: Unable to connect to server"
                                          : "Gateway: No Message 5000 received";
        if (nKey >= 0) {
            g_ConnMgr.abGatewayFailed[nKey] = 1;
            ReportPortEvent(pszText, LoginKeySlot(nKey));
        }
        LogEvent("%s", pszText);
        return;
    }
    QueueSystemText(szText);
    if (!BodyByte(pBody, nLen, MSG5001_SUCCESS)) {
        AbortAllConnections(1);
        return;
    }
    switch (nKey) {
    case KEY_FEED:
        FeedLoginDone();
        g_ConnMgr.nFeedAttempts = 1;
        break;
    case KEY_DIRECTORY:
        SupportUserRule(szUser);
        g_ConnMgr.nDirectoryAttempts = 1;
        break;
    case KEY_TRADING: {
        char abResult[LOGIN_RESULT_BODY] = {};
        abResult[LOGIN_RESULT_SUCCESS] = 1;
        snprintf(abResult + LOGIN_RESULT_TEXT, 81, "%.80s", szText);
        abResult[LOGIN_RESULT_PASSWORD_STATE] = static_cast<char>(BodyByte(pBody, nLen, MSG5001_PASSWORD_STATE));
        ProcessLoginResult(abResult);
        g_ConnMgr.nTradingAttempts = 1;
        break;
    }
    case KEY_MONITOR: DirectMonitorSetUp(); break;
    case KEY_OMS: g_ConnMgr.nOmsAttempts = 1; break;
    default: break;
    }
}

void ProcessDirectoryReply(const char* pBody, int nLen)
{
    char szText[164], szUser[17];
    BodyText(szText, sizeof(szText), pBody, nLen, LOGIN_RESULT_TEXT);
    BodyText(szUser, sizeof(szUser), pBody, nLen, LOGIN_RESULT_USER);
    QueueSystemText(szText);
    if (!BodyByte(pBody, nLen, LOGIN_RESULT_SUCCESS)) {
        AbortAllConnections(1);
        return;
    }
    SupportUserRule(szUser);
    if (BodyByte(pBody, nLen, LOGIN_RESULT_PASSWORD_STATE)) {
        // The pump hands it to the login result after the messages before it.
        MsgQueuePut(&g_QuoteQueue, MSG_DIRECTORY_LOGIN, nLen, pBody);
    }
}

void ProcessConnNotice(const char* pBody, int nLen)
{
    // The text starts at 8 and is the body length less 12 long; a body too short for that
    // carries no text.
    int nText = nLen - 12;
    char sz[2048] = "";
    if (nText > 0 && nLen > 8) {
        int nMax = nLen - 8 < nText ? nLen - 8 : nText;
        if (nMax > static_cast<int>(sizeof(sz)) - 1)
            nMax = sizeof(sz) - 1;
        memcpy(sz, pBody + 8, static_cast<size_t>(nMax));
        sz[nMax] = 0;
    } else if (nText < 0) {
        LogEvent("Connection notice of %d bytes carries no text", nLen);
    }
    if (sz[0])
        QueueSystemText(sz);
    AbortAllConnections(1);
    g_bTradeOnline = false;
    g_bLoggedIn = false;
}

void FeedLoginDone()
{
    if (g_hLoginFrame)
        PostMessageA(g_hLoginFrame, UM_LINK_AFTERLOGIN, 0, 0);
    char sz[64];
    snprintf(sz, sizeof(sz), "%s %s", g_LoginRec.UserName, g_LoginRec.Domain);
    SetStatusPaneText(6246, sz, 0);
    SetLoginStatus(2);
    g_bLoggedIn = true;
    // The control bar's window buttons that need a login become usable.
    if (g_hLoginFrame) {
        if (HVIEW hBar = vwGetViewToolBar(g_hLoginFrame, VWTB_TOP))
            PostMessageA(vwGetViewWindow(hBar), UM_LINK_BUTTONSTATE, 0, 0);
    }
}

void FeedLoginAccepted()
{
    if (!g_bConnDiagOn)
        HideConnectionWindow();
    g_bConnectActive = true;
    if (g_hLoginFrame)
        PostMessageA(g_hLoginFrame, WM_COMMAND, MAKEWPARAM(6307, 1), 0);
}

void FeedLoginRefused()
{
    if (HWND h = GetConnectionWindow())
        SendMessageA(h, WM_COMMAND, 162, 1);
}

void ProcessConnMgrMsg(const char* pFrame, int)
{
    uint16_t w[2];
    memcpy(w, pFrame, 4);
    const char* pBody = pFrame + 4;
    switch (w[0] & 0x7FFF) {
    case MSG_CONN_NOTICE: ProcessConnNotice(pBody, w[1]); break;
    case MSG_DIRECTORY_LOGIN: ProcessDirectoryReply(pBody, w[1]); break;
    case MSG_SERVER_LIST: ProcessServerList(pBody, w[1]); break;
    case MSG_SERVER_ENTRY_LIST: ProcessServerEntryList(pBody, w[1]); break;
    case MSG_GATEWAY_REPLY: ProcessGatewayReply(pBody, w[1]); break;
    default: break;
    }
}

// ---- masking for the log, the trace, the recording and the tap ----

static void Blank(uint8_t* pBody, int nLen, int nOffset, int nWidth)
{
    if (nOffset >= nLen)
        return;
    int n = nLen - nOffset < nWidth ? nLen - nOffset : nWidth;
    memset(pBody + nOffset, '*', static_cast<size_t>(n));
}

void MaskWireSecrets(int nType, uint8_t* pBody, int nLen)
{
    switch (nType & 0x7FFF) {
    case MSG_DIRECTORY_LOGIN: Blank(pBody, nLen, 32, 16); break;
    case MSG_ACCOUNT_LOGIN: Blank(pBody, nLen, 24, 16); break;
    case MSG_MONITOR_ACCOUNT: Blank(pBody, nLen, 32, 16); break;
    case MSG_MONITOR_ACCOUNT_DIGEST:
        Blank(pBody, nLen, 32, 16);
        Blank(pBody, nLen, 84, 64);
        break;
    case MSG_FEED_LOGON_REQUEST: Blank(pBody, nLen, FEED_LOGON_PASSWORD - 4, 20); break;
    case MSG_CHANGE_PASSWORD:
        Blank(pBody, nLen, 40, 16);
        Blank(pBody, nLen, 56, 16);
        break;
    case MSG_AGREEMENT_ANSWER: Blank(pBody, nLen, 84, 16); break;
    case MSG_GATEWAY_LOGIN: Blank(pBody, nLen, 256, 64); break;
    default: break;
    }
}
