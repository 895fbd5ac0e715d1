// The connection manager: server lists, directory files, server-list messages and failover.
#include "links/ConnMgr.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/ConnDiag.h"
#include "links/ConnWindow.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LoginMsgs.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/MsgBox.h"

// Decides which host, port, compression and security each connection slot uses, and moves a slot
// to another server when retries run out. Directory addresses come from typed text or files; the
// directory server then sends messages, short ones (963) to ProcessServerList and full ones (1963)
// to ProcessServerEntryList. Short messages fill the host lists or the feed slot's own host table,
// full ones the entry lists in g_ConnMgr. From these, PointSlot, PointSlotAtEntry and
// ConfigureConPort write into g_ConPort, and a slot is let go by clearing its bHold.
// AdvanceServerOnRetry counts the attempts and NextServerEntry steps through the entries.
ConnectionManager g_ConnMgr;
// Filled by the short messages and copied into a slot by ConfigureConPort. ClearConnectionManager
// does not touch them; the reset key does.
HostList g_TradingHosts, g_OmsHosts;
// Takes effect only for a support user who typed a Host Name, through TypedFeedPort.
int g_nFeedPortOverride;
ClientAddressOverride g_AddressOverride;
// Makes ApplyDnsProxy act once. Every server list message clears it, so the next call applies the
// proxy again.
bool g_bDnsProxyApplied;

namespace {

ConnMgrBoxFn s_pfnBox;

// This table and kKeySlots are read with the same index, so both must keep the same order.
const char* const kKeys[KEY_COUNT] = {LOGIN_KEY_FEED, LOGIN_KEY_DIRECTORY, LOGIN_KEY_TRADING,
                                      LOGIN_KEY_MONITOR, LOGIN_KEY_OMS};
const int kKeySlots[KEY_COUNT] = {CON_FEED, CON_DNS, CON_CLS, CON_MONITOR, CON_OMS};

void CopyHost(char* pszOut, const char* pszIn)
{
    // Host fields must have room for 20 bytes. Longer text is cut to 19 characters and a null
    // pointer gives an empty string.
    snprintf(pszOut, 20, "%s", pszIn ? pszIn : "");
}

// The monitor and trading slots share one list, and CounterOfSlot gives them one counter too, so
// they stay on the same server. Other slots have no list and get null.
ServerList* ListOfSlot(int nSlot)
{
    switch (nSlot) {
    case CON_FEED: return &g_ConnMgr.Feed;
    case CON_DNS: return &g_ConnMgr.Directory;
    case CON_OMS: return &g_ConnMgr.Oms;
    case CON_MONITOR:
    case CON_CLS: return &g_ConnMgr.Trading;
    default: return nullptr;
    }
}

int* CounterOfSlot(int nSlot)
{
    switch (nSlot) {
    case CON_FEED: return &g_ConnMgr.nFeedAttempts;
    case CON_DNS: return &g_ConnMgr.nDirectoryAttempts;
    case CON_OMS: return &g_ConnMgr.nOmsAttempts;
    case CON_MONITOR:
    case CON_CLS: return &g_ConnMgr.nTradingAttempts;
    default: return nullptr;
    }
}

// A user name that begins with '!' marks a support user, who sees some errors in a box that others
// only get in the log.
bool IsSupportUser() { return g_LoginRec.UserName[0] == '!'; }

// An address field that is empty or begins with 'A' ("AUTO") counts as not typed.
bool Typed(const char* psz) { return psz && psz[0] && psz[0] != 'A'; }

void TrimRight(char* psz)
{
    size_t n = strlen(psz);
    while (n && (psz[n - 1] == ' ' || psz[n - 1] == '\t' || psz[n - 1] == '\r' || psz[n - 1] == '\n'))
        psz[--n] = 0;
}

// Points a slot at one host (its only one) and port.
void PointSlot(int nSlot, const char* pszHost, int nPort)
{
    ConPort* p = &g_ConPort[nSlot];
    CopyHost(p->szCurrentHost, pszHost);
    CopyHost(p->aszHosts[0], pszHost);
    p->abHostUsable[0] = 1;
    p->wServerPort = static_cast<unsigned short>(nPort);
}

// Points a slot at an entry: the gateway when there is one, else the server.
void PointSlotAtEntry(int nSlot, const tdServerEntry& e)
{
    // Both host and port must come from the same side of the entry. SetupConPort then adds
    // compression and security from the transport code; if it refuses the code, those two keep
    // their old values.
    if (e.szGatewayHost[0])
        PointSlot(nSlot, e.szGatewayHost, e.nGatewayPort);
    else
        PointSlot(nSlot, e.szServerHost, e.nServerPort);
    SetupConPort(nSlot, e.szGatewayHost[0] ? e.nGatewayPort : e.nServerPort, e.bTransport);
}

void ApplyLoginProxy(int nSlot)
{
    ConPort* p = &g_ConPort[nSlot];
    if (strcmp(g_LoginRec.UseSocks5, "1") == 0) {
        p->bUseProxy = 1;
        p->nSocksMethod = 0;
        // The mask keeps the port within 16 bits: 65537 would become 1.
        p->nProxyPort = static_cast<unsigned int>(atoi(g_LoginRec.ProxyPort)) & 0xFFFF;
        snprintf(p->szProxyHost, sizeof(p->szProxyHost), "%.19s", g_LoginRec.ProxyAddress);
    } else {
        p->bUseProxy = 0;
    }
}

// The n of a key "<base>_ALT_<n>", or -1 when the key is not of that form.
int AltNumber(const char* pszKey, const char* pszBase)
{
    size_t nBase = strlen(pszBase);
    if (strncmp(pszKey, pszBase, nBase) != 0 || strncmp(pszKey + nBase, "_ALT_", 5) != 0)
        return -1;
    const char* pNum = pszKey + nBase + 5;
    // The key has the right form but no number. The value -2 differs from -1, so callers treat the
    // key as theirs and do not go on comparing it with others.
    if (*pNum < '0' || *pNum > '9')
        return -2;
    long n = strtol(pNum, nullptr, 10);
    // The cap keeps a huge number from overflowing int, and it is still far too large to pass the
    // callers' range checks.
    return n > 1000000 ? 1000000 : static_cast<int>(n);
}

// The host and the number of a feed port typed after ':' by a support user (3509 otherwise).
int TypedFeedPort() { return IsSupportUser() && g_nFeedPortOverride > 0 ? g_nFeedPortOverride : 3509; }

// Only a slot that is still held may be pointed by the directory, so a repeated announcement does
// not disturb one that was already let go.
bool SlotReleasable(int nSlot) { return g_ConPort[nSlot].bHold && g_bConnectActive; }

void FinishFeedSlot()
{
    ConPort* p = &g_ConPort[CON_FEED];
    p->abHostUsable[0] = 1;
    p->nCurrentHost = -1;
    // Alternative hosts may have arrived first and raised the count, so it is set only when it is
    // still 0.
    if (p->nHostCount == 0)
        p->nHostCount = 1;
    ApplyLoginProxy(CON_FEED);
    ++p->nConnectAttempts;
    p->bHold = 0;
}

// The feed override comes last, after the slot was pointed and released, so it wins over both
// the typed Host Name and the announced address.
void ApplyFeedOverride()
{
    const ClientAddressOverride& o = g_AddressOverride;
    if (!o.bFeedOn)
        return;
    // Host and port are overridden separately: with only a port set, the host chosen before stays,
    // and the other way round.
    ConPort* p = &g_ConPort[CON_FEED];
    if (o.szFeedHost[0]) {
        CopyHost(p->szCurrentHost, o.szFeedHost);
        CopyHost(p->aszHosts[0], o.szFeedHost);
    }
    if (o.nFeedPort > 0 && o.nFeedPort <= 0xFFFF)
        p->wServerPort = static_cast<unsigned short>(o.nFeedPort);
}

bool TradingOverrideSet()
{
    const ClientAddressOverride& o = g_AddressOverride;
    // Switching the override on is not enough; it needs a host or a port from 1 to 65535.
    return o.bTradingOn && (o.szTradingHost[0] || (o.nTradingPort > 0 && o.nTradingPort <= 0xFFFF));
}

// Points a trading slot at the trading override, the entry filling what the override leaves out.
void PointSlotAtTradingOverride(int nSlot, const tdServerEntry& e)
{
    const ClientAddressOverride& o = g_AddressOverride;
    // The entry goes first because it fills the port that the next step reads back, and because
    // compression and security come from its transport code.
    PointSlotAtEntry(nSlot, e);
    if (o.szTradingHost[0])
        PointSlot(nSlot, o.szTradingHost, g_ConPort[nSlot].wServerPort);
    if (o.nTradingPort > 0 && o.nTradingPort <= 0xFFFF)
        g_ConPort[nSlot].wServerPort = static_cast<unsigned short>(o.nTradingPort);
}

// One slot of the trading pair pointed at the trading server of a short server list (963): the
// trading list's gateway entry or the trading host list.
void PointTradingSlot(int nSlot)
{
    // For a slot filled from the host list this leaves compression and security alone, so the
    // callers set them afterwards.
    ConfigureConPort(nSlot, 1);
    ++g_ConPort[nSlot].nConnectAttempts;
}

// One slot of the trading pair pointed at a full trading entry (1963), or at the trading override.
void PointTradingSlotAtEntry(int nSlot, const tdServerEntry& e)
{
    ConPort* p = &g_ConPort[nSlot];
    if (TradingOverrideSet())
        PointSlotAtTradingOverride(nSlot, e);
    else
        PointSlotAtEntry(nSlot, e);
    p->nHostCount = 1;
    p->nCurrentHost = -1;
    ++p->nConnectAttempts;
    ApplyLoginProxy(nSlot);
}

// The stored agreement request goes, the directory slot is held and closed.
void DirectoryLogout()
{
    memset(g_abIdentityQuery, 0, sizeof(g_abIdentityQuery));
    g_ConPort[CON_DNS].bHold = 1;
    CloseConPort(CON_DNS);
}

bool ReadKeyAndCopy(const char* pBody, int nLen, int nNeed, void* pOut, int nSize)
{
    // The output is cleared even when the message is refused. A message shorter than the structure
    // but not below nNeed is accepted, and the fields it lacks read as zero.
    memset(pOut, 0, static_cast<size_t>(nSize));
    if (nLen < nNeed) {
        LogEvent("Server list message too short (%d bytes)", nLen);
        return false;
    }
    // Copies no more than the structure holds, so extra bytes at the end of a longer message are
    // ignored.
    memcpy(pOut, pBody, static_cast<size_t>(nLen < nSize ? nLen : nSize));
    return true;
}

// Keys shared by 963 and 1963 that do not carry a server. True when handled.
bool ProcessCommonKey(const char* pszKey, const char* pszHost, int nValue, const void* p1963)
{
    if (strcmp(pszKey, "JFEPKBUZ_RNJQABC_RESET") == 0) {
        memset(&g_TradingHosts, 0, sizeof(g_TradingHosts));
        memset(&g_OmsHosts, 0, sizeof(g_OmsHosts));
        // After the clearing, counts and ports are 0. The placeholder address fills all places, so
        // a gap left between numbered hosts later reads as 0.0.0.0. The entry lists in g_ConnMgr
        // are not touched.
        for (int i = 0; i < HOST_LIST_SIZE; ++i) {
            strcpy(g_TradingHosts.aszHosts[i], "0.0.0.0");
            strcpy(g_OmsHosts.aszHosts[i], "0.0.0.0");
        }
        return true;
    }
    // Recognised but without effect; true keeps it from being compared any further.
    if (strcmp(pszKey, "YMHAFHXG_SORWTWO_RESET") == 0)
        return true;
    if (strcmp(pszKey, "DNS_TIME_OF_DAY") == 0) {
        // In a 1963 message this number arrives in the server port field.
        g_SessionState.nValue = nValue;
        return true;
    }
    const char* pszFile = nullptr;
    bool bTruncate = false;
    // A START key begins the file anew and a NEXT key adds one line, so the server has to send
    // START first to be rid of the old list.
    if (strcmp(pszKey, "DNS_START") == 0)
        pszFile = "DNSNEW.CFG", bTruncate = true;
    else if (strcmp(pszKey, "DNS_NEXT") == 0)
        pszFile = "DNSNEW.CFG";
    else if (strcmp(pszKey, "DNS_DIR_START") == 0)
        pszFile = "DNSDIRNEW.CFG", bTruncate = true;
    else if (strcmp(pszKey, "DNS_DIR_NEXT") == 0)
        pszFile = "DNSDIRNEW.CFG";
    if (pszFile) {
        // A full message is written with all its fields, a short one with its host and fixed
        // values for the rest.
        if (p1963)
            WriteDnsEntryLine(pszFile, bTruncate, p1963);
        else
            WriteDnsLine(pszFile, bTruncate, pszHost);
        return true;
    }
    if (strcmp(pszKey, "DNS_LOGOUT") == 0) {
        DirectoryLogout();
        return true;
    }
    if (strcmp(pszKey, "DNS_CONN_DIAG") == 0) {
        // Level 3, so it replaces a run begun by StartConnDiagnostics, which uses level 2.
        RunConnDiagnostics(3, "conndiag.txt", GetConnectionWindow(), nullptr, 4, 5000, 30, 5000);
        return true;
    }
    return false;
}

// Slot 8 may go once a password has been given and does not have to be changed.
bool OmsSlotReleasable()
{
    return g_LoginRec.Password[0] && !g_bPasswordExpired;
}

// Slot 8 pointed at the directory's OMS server (when bConfigure) and let go.
void ReleaseOmsSlot(bool bConfigure)
{
    // Without bConfigure the slot keeps the address it already has and is just let go.
    if (bConfigure) {
        ConfigureConPort(CON_OMS, 0);
        g_ConPort[CON_OMS].bCompressed = 1;
        g_ConPort[CON_OMS].nSecurity = CON_SEC_NONE;
    }
    g_ConPort[CON_OMS].bHold = 0;
    g_bOmsStarted = true;
}

void ReleaseOmsIfWanted()
{
    // The wish for the link and the OMS address can come in either order, so both WantOmsLink and
    // the list messages end up here, and whichever comes last lets the slot go.
    if (g_nOmsMode == 2 && g_bOmsWanted && OmsSlotReleasable())
        ReleaseOmsSlot(true);
}

} // namespace

void WantOmsLink()
{
    g_bOmsWanted = true;
    if (!g_bOmsStarted && (g_OmsHosts.nCount > 0 || !g_ConnMgr.Oms.Entries.empty()))
        ReleaseOmsIfWanted();
}

void ReleaseOmsStoreSlot()
{
    // In mode 1 the slot is let go even when the directory has named no OMS host; it is configured
    // only when the host list has one.
    if (g_nOmsMode == 1 && !g_bOmsStarted && OmsSlotReleasable())
        ReleaseOmsSlot(g_OmsHosts.nCount > 0);
}

const tdServerEntry* ServerList::Current() const
{
    // The range check also covers an empty list, where nCurrent is 0. The pointer leads into the
    // vector, so it must not be kept across an insertion or a clear.
    if (nCurrent < 0 || nCurrent >= static_cast<int>(Entries.size()))
        return nullptr;
    return &Entries[static_cast<size_t>(nCurrent)];
}

void SetConnMgrBoxHook(ConnMgrBoxFn pfn) { s_pfnBox = pfn; }

void ConnMgrBox(const char* pszText, const char* pszCaption)
{
    LogEvent("%s", pszText);
    if (s_pfnBox)
        s_pfnBox(pszText, pszCaption);
    else
        ShowMessageBox(nullptr, pszText, pszCaption, MB_OK | MB_ICONERROR);
}

void ClearConnectionManager()
{
    // Index 0 on an empty list means that the first entry added becomes the current one.
    for (ServerList* l : {&g_ConnMgr.Directory, &g_ConnMgr.Feed, &g_ConnMgr.Trading, &g_ConnMgr.Oms}) {
        l->Entries.clear();
        l->nCurrent = 0;
    }
    g_ConnMgr.Oms.Entries.reserve(16);
    // The counters start at 1, not 0; AdvanceServerOnRetry compares them with the slot's host
    // count.
    g_ConnMgr.nFeedAttempts = g_ConnMgr.nDirectoryAttempts = 1;
    g_ConnMgr.nTradingAttempts = g_ConnMgr.nOmsAttempts = 1;
    memset(g_ConnMgr.abGatewayFailed, 0, sizeof(g_ConnMgr.abGatewayFailed));
}

int LoginKeyIndex(const char* pszKey)
{
    for (int i = 0; i < KEY_COUNT; ++i)
        if (strcmp(pszKey, kKeys[i]) == 0)
            return i;
    return -1;
}

// Accepts the -1 that LoginKeyIndex gives for an unknown key and passes it on as -1.
int LoginKeySlot(int nKeyIndex) { return nKeyIndex >= 0 && nKeyIndex < KEY_COUNT ? kKeySlots[nKeyIndex] : -1; }

int UsesGatewayLogin(int nSlot)
{
    if (nSlot == CON_CLTRADE || nSlot > CON_CLS || nSlot < 0)
        return 0;
    const ServerList* l = ListOfSlot(nSlot);
    const tdServerEntry* e = l ? l->Current() : nullptr;
    // False when the slot has no list or its list has no current entry.
    return e && e->bLoginKind == 1;
}

static int EntryOctet(int nSlot, int nPart)
{
    const ServerList* l = ListOfSlot(nSlot);
    const tdServerEntry* e = l ? l->Current() : nullptr;
    if (!e)
        return 0;
    int a[4] = {};
    sscanf(e->szServerHost, "%d.%d.%d.%d", &a[0], &a[1], &a[2], &a[3]);
    return a[nPart];
}

int GetEntryServerOctet3(int nSlot) { return EntryOctet(nSlot, 2); }
int GetEntryServerOctet4(int nSlot) { return EntryOctet(nSlot, 3); }

// Turns a transport code into compression and security and sets the port with them. An unknown
// code returns 0 and leaves the slot unchanged.
int SetupConPort(int nSlot, int nPort, int nTransport)
{
    if (nSlot < 0 || nSlot >= NUM_CONPORTS)
        return 0;
    ConPort* p = &g_ConPort[nSlot];
    int bCompressed, nSecurity;
    switch (nTransport) {
    case 0: bCompressed = 0, nSecurity = CON_SEC_NONE; break;
    case 1: bCompressed = 1, nSecurity = CON_SEC_NONE; break;
    // Code 2 depends on the slot: DES3 on the directory slot, compression alone on the others.
    case 2: bCompressed = 1, nSecurity = nSlot == CON_DNS ? CON_SEC_DES3 : CON_SEC_NONE; break;
    case 3: bCompressed = 0, nSecurity = CON_SEC_TLS; break;
    case 4: bCompressed = 1, nSecurity = CON_SEC_TLS; break;
    default:
        if (IsSupportUser()) {
            char sz[80];
            snprintf(sz, sizeof(sz), "Issue setting up ConPort %d. Transport is invalid.", nSlot);
            ConnMgrBox(sz, "Error");
        } else {
            LogEvent("ConPort %d: transport code %d is invalid", nSlot, nTransport);
        }
        return 0;
    }
    p->wServerPort = static_cast<unsigned short>(nPort);
    p->bCompressed = bCompressed;
    p->nSecurity = nSecurity;
    return 1;
}

void ConfigureConPort(int nSlot, int bTrading)
{
    ConPort* p = &g_ConPort[nSlot];
    const ServerList& l = bTrading ? g_ConnMgr.Trading : g_ConnMgr.Oms;
    const HostList& h = bTrading ? g_TradingHosts : g_OmsHosts;
    const tdServerEntry* e = l.Current();
    // A gateway login uses the single current entry; otherwise the plain host list is copied, with
    // its one port for all hosts.
    if (e && e->bLoginKind == 1) {
        PointSlotAtEntry(nSlot, *e);
        p->nHostCount = 1;
    } else {
        // The count is limited to what the list can hold. The slot's own table must have room for
        // HOST_LIST_SIZE hosts.
        int n = h.nCount < 0 ? 0 : h.nCount > HOST_LIST_SIZE ? HOST_LIST_SIZE : h.nCount;
        for (int i = 0; i < n; ++i) {
            CopyHost(p->aszHosts[i], h.aszHosts[i]);
            p->abHostUsable[i] = 1;
        }
        CopyHost(p->szCurrentHost, h.aszHosts[0]);
        p->nHostCount = n;
        p->wServerPort = static_cast<unsigned short>(h.nPort);
    }
    p->nCurrentHost = -1;
    ApplyLoginProxy(nSlot);
}

// ---- directory entries typed or read from the files ----

int SetGatewayAddress(const char* pszGateway, const char* pszDirectory)
{
    tdServerEntry e = {};
    char szGateway[128];
    snprintf(szGateway, sizeof(szGateway), "%s", pszGateway ? pszGateway : "");
    if (char* pColon = strchr(szGateway, ':')) {
        int nPort = atoi(pColon + 1);
        *pColon = 0;
        // The port implies the transport: 3550 gives code 0, 3551 code 2 and 3552 code 3, which is
        // TLS. No other port has a code.
        int nCode = nPort == 3550 ? 0 : nPort == 3551 ? 2 : nPort == 3552 ? 3 : -1;
        if (nCode >= 0) {
            e.nGatewayPort = nPort;
            e.bTransport = static_cast<uint8_t>(nCode);
            e.bLoginKind = 1;
            SetupConPort(CON_DNS, nPort, nCode);
        }
    } else {
        // Without a typed port the gateway is taken to be at 3552 with TLS.
        e.nGatewayPort = 3552;
        e.bTransport = 3;
        e.bLoginKind = 1;
        SetupConPort(CON_DNS, 3552, 3);
    }
    CopyHost(e.szGatewayHost, szGateway);
    // The gateway needs a server behind it. Without a directory address nothing is added to the
    // list, though the slot's port and security may have been set already.
    if (!Typed(pszDirectory)) {
        ConnMgrBox("Gateway IP requires a DNS IP. Please enter a DNS.", "Error");
        return 0;
    }
    char szDir[128];
    snprintf(szDir, sizeof(szDir), "%s", pszDirectory);
    e.nServerPort = 3551;
    if (char* pColon = strchr(szDir, ':')) {
        e.nServerPort = atoi(pColon + 1);
        *pColon = 0;
    }
    CopyHost(e.szServerHost, szDir);
    g_ConnMgr.Directory.Entries.push_back(e);
    ConPort* p = &g_ConPort[CON_DNS];
    // Passes back the port that SetupConPort stored, since PointSlot writes host and port
    // together.
    PointSlot(CON_DNS, e.szGatewayHost, p->wServerPort);
    p->nHostCount = 1;
    return 1;
}

int SetDnsAddress(const char* pszDirectory)
{
    tdServerEntry e = {};
    char szDir[128];
    snprintf(szDir, sizeof(szDir), "%s", pszDirectory ? pszDirectory : "");
    // The default port 3551 gives code 2, which on the directory slot means compression and DES3.
    int nPort = 3551;
    if (char* pColon = strchr(szDir, ':')) {
        nPort = atoi(pColon + 1);
        *pColon = 0;
    }
    int nCode = nPort == 3550 ? 0 : nPort == 3551 ? 2 : nPort == 3552 ? 3 : -1;
    if (nCode >= 0) {
        SetupConPort(CON_DNS, nPort, nCode);
        e.nServerPort = nPort;
        e.bTransport = static_cast<uint8_t>(nCode);
    }
    CopyHost(e.szServerHost, szDir);
    g_ConnMgr.Directory.Entries.push_back(e);
    ConPort* p = &g_ConPort[CON_DNS];
    PointSlot(CON_DNS, e.szServerHost, p->wServerPort);
    p->nHostCount = 1;
    return 1;
}

// Reads both line forms, bare hosts and full entries. A file that cannot be opened changes nothing
// and returns nStart. Otherwise the result is the next free host index, or 1 when the first entry
// is a gateway login.
int ReadDnsFile(const char* pszFile, int nStart)
{
    FILE* f = fopen(pszFile, "r");
    if (!f)
        return nStart;
    // Empties all four entry lists, not just the directory's, but only once the file is known to
    // be readable.
    ClearConnectionManager();
    ConPort* p = &g_ConPort[CON_DNS];
    int nIndex = nStart;
    int nWritten = 0;
    int nLastGatewayPort = 0;
    char szLine[256];
    while (fgets(szLine, sizeof(szLine), f)) {
        if (!strchr(szLine, '\n') && !feof(f)) {
            // Longer than a line may be: skip the rest of it.
            int c;
            while ((c = fgetc(f)) != EOF && c != '\n') {
            }
        }
        // Limits a line to 127 characters; for a shorter one the write lands behind its end and
        // changes nothing.
        szLine[127] = 0;
        TrimRight(szLine);
        if (!szLine[0] || strstr(szLine, "0.0.0.0"))
            continue;
        // A line without a comma is a bare host. It goes into the slot's table and makes no entry,
        // so it has no transport or login kind of its own.
        if (!strchr(szLine, ',')) {
            if (nIndex >= CON_MAX_HOSTS) {
                LogEvent("%s: more than %d directory hosts, '%s' left out", pszFile, CON_MAX_HOSTS, szLine);
                continue;
            }
            CopyHost(p->aszHosts[nIndex], szLine);
            p->abHostUsable[nIndex] = 1;
            ++nIndex;
            ++nWritten;
            continue;
        }
        int nCode = 0, nKind = 0, nPort1 = 0, nPort2 = 0;
        char szHost1[64] = "", szHost2[64] = "";
        // "%d,%d,%s:%d;%s:%d": the first host may be empty.
        int nRead = sscanf(szLine, "%d,%d,%63[^:]:%d;%63[^:]:%d", &nCode, &nKind, szHost1, &nPort1, szHost2, &nPort2);
        if (nRead < 6) {
            nRead = sscanf(szLine, "%d,%d,:%d;%63[^:]:%d", &nCode, &nKind, &nPort1, szHost2, &nPort2);
            szHost1[0] = 0;
            if (nRead < 5) {
                LogEvent("%s: line '%s' not understood", pszFile, szLine);
                continue;
            }
        }
        tdServerEntry e = {};
        e.bTransport = static_cast<uint8_t>(nCode);
        e.bLoginKind = static_cast<uint8_t>(nKind);
        if (szHost1[0]) {
            CopyHost(e.szGatewayHost, szHost1);
            e.nGatewayPort = nPort1;
            CopyHost(e.szServerHost, szHost2);
            e.nServerPort = nPort2;
        } else {
            // The only host goes into the gateway fields, which PointSlotAtEntry looks at first.
            // It also joins the slot's host table, unlike the hosts of an entry that names both.
            CopyHost(e.szGatewayHost, szHost2);
            e.nGatewayPort = nPort2;
            if (nIndex < CON_MAX_HOSTS) {
                CopyHost(p->aszHosts[nIndex], szHost2);
                p->abHostUsable[nIndex] = 1;
                ++nIndex;
                ++nWritten;
            } else {
                LogEvent("%s: more than %d directory hosts, '%s' left out", pszFile, CON_MAX_HOSTS, szHost2);
            }
        }
        nLastGatewayPort = e.nGatewayPort;
        g_ConnMgr.Directory.Entries.push_back(e);
    }
    fclose(f);
    const tdServerEntry* pCur = g_ConnMgr.Directory.Current();
    // The list was cleared above, so the current entry is the first one in the file, and its login
    // kind decides for the whole slot.
    if (pCur && pCur->bLoginKind == 1) {
        if (!pCur->nGatewayPort && !pCur->nServerPort) {
            if (IsSupportUser())
                ConnMgrBox("Issue setting up ConPort 2. Port is invalid.", "Error");
        } else {
            PointSlotAtEntry(CON_DNS, *pCur);
        }
        p->nHostCount = 1;
        return 1;
    }
    // With plain hosts the slot uses compression and DES3, with port 3551 unless the first entry
    // names one. nHostCount is not set here; the caller gets the number as the result.
    p->bCompressed = 1;
    p->nSecurity = CON_SEC_DES3;
    int nPort = pCur ? pCur->nGatewayPort : nLastGatewayPort;
    p->wServerPort = static_cast<unsigned short>(nPort ? nPort : 3551);
    return nStart + nWritten;
}

// Adds bare hosts from index nStart on, without clearing the lists or the hosts before it. Returns
// the next free index, which is nStart when the file cannot be opened.
int ReadDnsDefaults(const char* pszFile, int nStart)
{
    FILE* f = fopen(pszFile, "r");
    if (!f)
        return nStart;
    ConPort* p = &g_ConPort[CON_DNS];
    int n = nStart;
    char szLine[256];
    while (fgets(szLine, sizeof(szLine), f)) {
        szLine[127] = 0;
        TrimRight(szLine);
        if (!szLine[0] || strcmp(szLine, "0.0.0.0") == 0)
            continue;
        if (n >= CON_MAX_HOSTS) {
            LogEvent("%s: more than %d directory hosts, '%s' left out", pszFile, CON_MAX_HOSTS, szLine);
            continue;
        }
        CopyHost(p->aszHosts[n], szLine);
        p->abHostUsable[n] = 1;
        ++n;
    }
    fclose(f);
    return n;
}

// A server list grows a line at a time: the whole list is written under a temporary name and then
// put in its place, so that a failed write leaves the list as it was.
static void AppendLine(const char* pszFile, bool bTruncate, const char* pszLine)
{
    std::string text;
    if (!bTruncate) {
        // A file that does not exist yet counts as empty, so appending also works for the first
        // line.
        if (FILE* f = fopen(pszFile, "r")) {
            char ab[512];
            size_t n;
            while ((n = fread(ab, 1, sizeof(ab), f)) > 0)
                text.append(ab, n);
            fclose(f);
        }
    }
    text += pszLine;
    if (!WriteFileReplacing(pszFile, "w", [&](FILE* f) { return fputs(text.c_str(), f) >= 0; }))
        LogEvent("Cannot write %s", pszFile);
}

void WriteDnsLine(const char* pszFile, bool bTruncate, const char* pszHost)
{
    char sz[128];
    snprintf(sz, sizeof(sz), "%d,%d,%s:%d;%.19s:%d\n", 2, 0, "", 0, pszHost ? pszHost : "", 3551);
    AppendLine(pszFile, bTruncate, sz);
}

void WriteDnsEntryLine(const char* pszFile, bool bTruncate, const void* p1963Body)
{
    const Msg1963Body* m = static_cast<const Msg1963Body*>(p1963Body);
    char szGw[21], szSrv[21];
    // The precision limits the read to 19 characters, so the field need not end in a zero byte.
    snprintf(szGw, sizeof(szGw), "%.19s", m->szGatewayHost);
    snprintf(szSrv, sizeof(szSrv), "%.19s", m->szServerHost);
    char sz[128];
    snprintf(sz, sizeof(sz), "%d,%d,%s:%d;%s:%d\n", m->bTransport, m->bLoginKind, szGw,
             static_cast<int>(m->nGatewayPort), szSrv, static_cast<int>(m->nServerPort));
    AppendLine(pszFile, bTruncate, sz);
}

// ---- failover ----

void NextServerEntry(int nSlot)
{
    ServerList* l = ListOfSlot(nSlot);
    int* pCounter = CounterOfSlot(nSlot);
    if (!l || !pCounter)
        return;
    if (nSlot == CON_MONITOR) {
        // Slot 9 follows the trading list's current entry without moving it.
        if (const tdServerEntry* e = l->Current())
            PointSlotAtEntry(nSlot, *e);
        return;
    }
    // Once there have been more directory connects than entries, the search is given up and all
    // connections are ended instead of starting the list again.
    if (nSlot == CON_DNS && g_nDirectoryConnects > static_cast<int>(l->Entries.size())) {
        // A directory whose certificate was refused was found: the refusal was told instead.
        if (ConPortTlsRefusals(CON_DNS) == 0) {
            MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, 15, "No DNS Found.");
            LogEvent("No DNS Found.");
        } else {
            LogEvent("No directory to log in to: its certificate was refused");
        }
        AbortAllConnections(1);
        *pCounter = 1;
        return;
    }
    if (l->Entries.empty())
        return;
    // Goes round the list: with three entries the order is 0, 1, 2, 0. A list with one entry is
    // pointed at the same server again.
    l->nCurrent = (l->nCurrent + 1) % static_cast<int>(l->Entries.size());
    // A negative index can leave a negative remainder: from -5 with three entries, -4 % 3 is -1,
    // which becomes 0.
    if (l->nCurrent < 0)
        l->nCurrent = 0;
    *pCounter = 1;
    PointSlotAtEntry(nSlot, l->Entries[static_cast<size_t>(l->nCurrent)]);
    g_ConPort[nSlot].nCurrentHost = -1;
    // The trading slot moves the shared index first, then the monitor slot is pointed at the same
    // new entry.
    if (nSlot == CON_CLS)
        NextServerEntry(CON_MONITOR);
}

void AdvanceServerOnRetry(int nSlot)
{
    if (nSlot != CON_FEED && nSlot != CON_DNS && nSlot != CON_OMS && nSlot != CON_CLS)
        return;
    // Without a Connect there are no server lists to move along.
    if (!g_bConnectActive)
        return;
    int* pCounter = CounterOfSlot(nSlot);
    // With three hosts and a counter of 1, three retries raise it to 4 and the fourth moves on.
    // The reset to 1 is raised to 2 at once, so the entries after that change at every third
    // retry. When the list is empty nothing is reset and the counter just grows.
    if (*pCounter > g_ConPort[nSlot].nHostCount)
        NextServerEntry(nSlot);
    ++*pCounter;
}

void ApplyDnsProxy()
{
    if (g_bDnsProxyApplied)
        return;
    ApplyLoginProxy(CON_DNS);
    g_ConPort[CON_DNS].bHold = 0;
    g_bDnsProxyApplied = true;
}

void ConnectMonitorSlot()
{
    // Needs an account in the slot as well as the hold, so the call has no effect until both are
    // there.
    ConPort* p = &g_ConPort[CON_MONITOR];
    if (!(SlotReleasable(CON_MONITOR) && p->szAccount[0]))
        return;
    if (const tdServerEntry* e = g_ConnMgr.Trading.Current()) {
        PointTradingSlotAtEntry(CON_MONITOR, *e);
    } else {
        // No trading server announced yet: its server list points the pair when it comes.
        if (g_TradingHosts.nCount <= 0)
            return;
        PointTradingSlot(CON_MONITOR);
        p->nSecurity = CON_SEC_NONE;
        p->bCompressed = 1;
    }
    p->bHold = 0;
}

// ---- the directory server's lists ----

static void SetFeedServer(const Msg963Body& m)
{
    if (!SlotReleasable(CON_FEED))
        return;
    // A typed Host Name wins over the announced address and brings its own port. The feed override
    // comes after both.
    if (Typed(g_LoginRec.HostName))
        PointSlot(CON_FEED, g_LoginRec.HostName, TypedFeedPort());
    else
        PointSlot(CON_FEED, m.szHost, m.nValue & 0xFFFF);
    g_ConPort[CON_FEED].bCompressed = 1;
    g_ConPort[CON_FEED].nSecurity = CON_SEC_NONE;
    FinishFeedSlot();
    ApplyFeedOverride();
}

void ProcessServerList(const char* pBody, int nLen)
{
    g_bDnsProxyApplied = false;
    Msg963Body m;
    if (!ReadKeyAndCopy(pBody, nLen, static_cast<int>(sizeof(Msg963Body)), &m, sizeof(m)))
        return;
    // The strings come from the network and may lack their end, so it is set before anything
    // compares or copies them.
    m.szKey[79] = 0;
    m.szHost[19] = 0;
    const char* pszKey = m.szKey;
    if (strcmp(pszKey, LOGIN_KEY_FEED) == 0) {
        SetFeedServer(m);
        return;
    }
    int n = AltNumber(pszKey, LOGIN_KEY_FEED);
    if (n != -1) {
        // The number is used directly as an index into the slot's table, so both the -2 for a
        // missing number and one that is too large are refused.
        if (n < 0 || n >= CON_MAX_HOSTS) {
            LogEvent("Server list: feed host number %d refused (room for %d)", n, CON_MAX_HOSTS);
            return;
        }
        ConPort* p = &g_ConPort[CON_FEED];
        CopyHost(p->aszHosts[n], m.szHost);
        p->abHostUsable[n] = 1;
        // The count reaches up to the highest number seen: host 4 arriving first makes it 5, and
        // lower numbers that come later do not reduce it.
        if (p->nHostCount < n + 1)
            p->nHostCount = n + 1;
        return;
    }
    if (strcmp(pszKey, LOGIN_KEY_TRADING) == 0) {
        const ClientAddressOverride& o = g_AddressOverride;
        bool bHost = o.bTradingOn && o.szTradingHost[0];
        bool bPort = o.bTradingOn && o.nTradingPort > 0 && o.nTradingPort <= 0xFFFF;
        // The override replaces the announced address in the list itself, so whatever is
        // configured from it later uses the override too.
        CopyHost(g_TradingHosts.aszHosts[0], bHost ? o.szTradingHost : m.szHost);
        g_TradingHosts.nPort = bPort ? o.nTradingPort : m.nValue;
        if (g_TradingHosts.nCount == 0)
            g_TradingHosts.nCount = 1;
        for (int nSlot : {CON_MONITOR, CON_CLS}) {
            ConPort* p = &g_ConPort[nSlot];
            if (SlotReleasable(nSlot) && p->szAccount[0]) {
                PointTradingSlot(nSlot);
                g_ConPort[CON_CLS].bHold = 0;
            }
            p->nSecurity = CON_SEC_NONE;
            p->bCompressed = 1;
        }
        return;
    }
    n = AltNumber(pszKey, LOGIN_KEY_TRADING);
    if (n != -1) {
        if (n < 0 || n >= HOST_LIST_SIZE) {
            LogEvent("Server list: trading host number %d refused (room for %d)", n, HOST_LIST_SIZE);
            return;
        }
        // Stored in the host list only; a slot gets it when ConfigureConPort next copies the list.
        CopyHost(g_TradingHosts.aszHosts[n], m.szHost);
        if (g_TradingHosts.nCount < n + 1)
            g_TradingHosts.nCount = n + 1;
        return;
    }
    if (strcmp(pszKey, LOGIN_KEY_OMS) == 0) {
        // The address must be stored before the release is tried, because the release configures
        // the slot from it.
        CopyHost(g_OmsHosts.aszHosts[0], m.szHost);
        g_OmsHosts.nPort = m.nValue;
        if (g_OmsHosts.nCount == 0)
            g_OmsHosts.nCount = 1;
        ReleaseOmsIfWanted();
        return;
    }
    // The result is not used, so a key that nobody knows is dropped without a log line.
    ProcessCommonKey(pszKey, m.szHost, m.nValue, nullptr);
}

tdServerEntry BuildServerEntry(const Msg1963Body& m)
{
    tdServerEntry e = {};
    // The host fields must already end in a zero byte, which ProcessServerEntryList sees to before
    // the call.
    CopyHost(e.szGatewayHost, m.szGatewayHost);
    e.nGatewayPort = m.nGatewayPort;
    CopyHost(e.szServerHost, m.szServerHost);
    e.nServerPort = m.nServerPort;
    e.bTransport = m.bTransport;
    e.bLoginKind = m.bLoginKind;
    return e;
}

static void SetFeedServerEntry(const tdServerEntry& e)
{
    if (!SlotReleasable(CON_FEED))
        return;
    ServerList& l = g_ConnMgr.Feed;
    if (Typed(g_LoginRec.HostName)) {
        // A typed gateway and Host Name form an entry of their own: compressed without security,
        // with gateway login, and 3509 as the server port unless a support user gave another.
        if (g_LoginRec.GatewayPart[0]) {
            tdServerEntry t = {};
            char sz[64];
            snprintf(sz, sizeof(sz), "%s", g_LoginRec.GatewayPart);
            if (char* pColon = strchr(sz, ':')) {
                t.nGatewayPort = atoi(pColon + 1);
                if (t.nGatewayPort < 0)
                    t.nGatewayPort = 0;
                *pColon = 0;
            }
            CopyHost(t.szGatewayHost, sz);
            CopyHost(t.szServerHost, g_LoginRec.HostName);
            t.nServerPort = TypedFeedPort();
            t.bTransport = 1;
            t.bLoginKind = 1;
            // Takes the first place instead of being appended, so failover starts from the typed
            // server and the alternatives keep their places.
            if (l.Entries.empty())
                l.Entries.push_back(t);
            else
                l.Entries[0] = t;
            PointSlot(CON_FEED, t.szGatewayHost, t.nGatewayPort);
            SetupConPort(CON_FEED, t.nGatewayPort, 1);
        } else {
            PointSlot(CON_FEED, g_LoginRec.HostName, TypedFeedPort());
        }
    } else {
        if (l.Entries.empty())
            l.Entries.push_back(e);
        else
            l.Entries[0] = e;
        PointSlotAtEntry(CON_FEED, e);
    }
    // Comes after the pointing, because it lets the slot go and fills in the host count and proxy.
    FinishFeedSlot();
    ApplyFeedOverride();
}

void ProcessServerEntryList(const char* pBody, int nLen)
{
    g_bDnsProxyApplied = false;
    Msg1963Body m;
    // 132 bytes are enough here, even if the structure is larger; fields beyond the end of the
    // message read as zero.
    if (!ReadKeyAndCopy(pBody, nLen, 132, &m, sizeof(m)))
        return;
    m.szKey[79] = 0;
    m.szServerHost[19] = 0;
    m.szGatewayHost[19] = 0;
    tdServerEntry e = BuildServerEntry(m);
    const char* pszKey = m.szKey;
    if (strcmp(pszKey, LOGIN_KEY_FEED) == 0) {
        SetFeedServerEntry(e);
        return;
    }
    // Unlike in the short list, the number in the key is not used: failover follows the order in
    // which the entries arrive.
    if (AltNumber(pszKey, LOGIN_KEY_FEED) != -1) {
        g_ConnMgr.Feed.Entries.push_back(e);
        return;
    }
    if (strcmp(pszKey, LOGIN_KEY_TRADING) == 0) {
        ServerList& l = g_ConnMgr.Trading;
        if (l.Entries.empty())
            l.Entries.push_back(e);
        else
            l.Entries[0] = e;
        for (int nSlot : {CON_MONITOR, CON_CLS}) {
            if (!(SlotReleasable(nSlot) && g_ConPort[nSlot].szAccount[0]))
                continue;
            PointTradingSlotAtEntry(nSlot, e);
            g_ConPort[CON_CLS].bHold = 0;
        }
        return;
    }
    if (AltNumber(pszKey, LOGIN_KEY_TRADING) != -1) {
        g_ConnMgr.Trading.Entries.push_back(e);
        return;
    }
    if (strcmp(pszKey, LOGIN_KEY_OMS) == 0) {
        // Appended, not replaced, so the current index stays on the entry it had, and the first to
        // arrive becomes current in an empty list.
        g_ConnMgr.Oms.Entries.push_back(e);
        ReleaseOmsIfWanted();
        return;
    }
    // The server host and port stand in for the host and value of a short message; the full
    // message goes along for the keys that write a file line.
    ProcessCommonKey(pszKey, m.szServerHost, m.nServerPort, &m);
}
