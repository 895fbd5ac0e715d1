// The connection manager: per kind of link the list of servers to try, how the connection
// window's addresses, the directory files and the directory server's lists (963, 1963) fill
// them, how a slot's transport is set, and the failover to the next server.
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_CONNMGR_H
#define KD_LINKS_CONNMGR_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

struct tdServerEntry {
    char szGatewayHost[20]; // 0: empty when the server is reached directly
    int32_t nGatewayPort;   // 20
    char szServerHost[20];  // 24
    int32_t nServerPort;    // 44
    uint8_t bTransport;     // 48: 0 plain, 1 compressed, 2 triple-DES, 3 TLS, 4 TLS compressed
    uint8_t bLoginKind;     // 49: 1 gateway login (5000)
    uint8_t abPad[2];       // 50
};
static_assert(sizeof(tdServerEntry) == 52, "tdServerEntry");
static_assert(offsetof(tdServerEntry, nGatewayPort) == 20, "tdServerEntry.nGatewayPort");
static_assert(offsetof(tdServerEntry, szServerHost) == 24, "tdServerEntry.szServerHost");
static_assert(offsetof(tdServerEntry, nServerPort) == 44, "tdServerEntry.nServerPort");
static_assert(offsetof(tdServerEntry, bTransport) == 48, "tdServerEntry.bTransport");
static_assert(offsetof(tdServerEntry, bLoginKind) == 49, "tdServerEntry.bLoginKind");

struct ServerList {
    std::vector<tdServerEntry> Entries;
    int nCurrent = 0;
    // The current entry, or null when the index is outside the list.
    const tdServerEntry* Current() const;
};

// The failure flags, one per login key.
enum { KEY_FEED = 0, KEY_DIRECTORY, KEY_TRADING, KEY_MONITOR, KEY_OMS, KEY_COUNT };

struct ConnectionManager {
    ServerList Directory, Feed, Trading, Oms;
    int nFeedAttempts = 1, nDirectoryAttempts = 1, nTradingAttempts = 1, nOmsAttempts = 1;
    uint8_t abGatewayFailed[KEY_COUNT] = {};
};
extern ConnectionManager g_ConnMgr;

// The direct trading and OMS logins' address lists.
enum { HOST_LIST_SIZE = 20 };
struct HostList {
    char aszHosts[HOST_LIST_SIZE][20];
    int32_t nPort;
    int32_t nCount;
};
extern HostList g_TradingHosts, g_OmsHosts;

// The feed port typed after ':' in Host Name by a support user (0: none).
extern int g_nFeedPortOverride;
// The developer menu's address overrides ("Enable KD Client IP/Port Override" and "Enable
// CLServer IP/Port Override"). While one is on, its non-empty address and its non-zero port
// replace the feed or trading server address a server-list message announces; an empty address
// or a port of 0 leaves the announced one. Both are off until the developer settings turn them on.
struct ClientAddressOverride {
    bool bFeedOn;
    char szFeedHost[32];
    int32_t nFeedPort;
    bool bTradingOn;
    char szTradingHost[32];
    int32_t nTradingPort;
};
extern ClientAddressOverride g_AddressOverride;

// The once-flag of ApplyDnsProxy.
extern bool g_bDnsProxyApplied;

// Empties the four lists (index 0), the counters to 1, the failure flags to 0.
void ClearConnectionManager();
// The key's index (KEY_*), -1 for a key outside the table.
int LoginKeyIndex(const char* pszKey);
int LoginKeySlot(int nKeyIndex);

int UsesGatewayLogin(int nSlot);
int GetEntryServerOctet3(int nSlot);
int GetEntryServerOctet4(int nSlot);
// 1 set, 0 an invalid transport code (the slot is left as it was).
int SetupConPort(int nSlot, int nPort, int nTransport);
void ConfigureConPort(int nSlot, int bTrading);

int SetGatewayAddress(const char* pszGateway, const char* pszDirectory);
int SetDnsAddress(const char* pszDirectory);
int ReadDnsFile(const char* pszFile, int nStart);
int ReadDnsDefaults(const char* pszFile, int nStart);
void WriteDnsLine(const char* pszFile, bool bTruncate, const char* pszHost);
void WriteDnsEntryLine(const char* pszFile, bool bTruncate, const void* p1963Body);

void NextServerEntry(int nSlot);
void AdvanceServerOnRetry(int nSlot);
void ApplyDnsProxy();
// Slot 9, the account monitor link, once it carries its name ("**MONITOR**", at the login reply
// of an account with the monitor permission): pointed at the trading server the way the server
// lists point slot 10, and dialled. Nothing while the slot is not held, no Connect is active, it
// has no name, or no trading server has been announced.
void ConnectMonitorSlot();
// OMS mode 2 named by the login reply after the login result: the OMS link (slot 8) is wanted
// and released towards its server, once.
void WantOmsLink();

struct Msg1963Body;
// A full server-list entry (1963) as a server list entry, field for field.
tdServerEntry BuildServerEntry(const Msg1963Body& m);

void ProcessServerList(const char* pBody, int nLen);
void ProcessServerEntryList(const char* pBody, int nLen);

// The "Issue setting up ConPort" boxes are for support users only; the hook lets tests see them.
typedef void (*ConnMgrBoxFn)(const char* pszText, const char* pszCaption);
void SetConnMgrBoxHook(ConnMgrBoxFn pfn);
void ConnMgrBox(const char* pszText, const char* pszCaption);

#endif
