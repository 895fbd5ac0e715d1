// The route table: the 100 route definitions of "routes.txt" (or of a routes file the server
// sends), the per-account copies kept in the record store, and the requests for missing
// algorithm layout files and account lists (message 826).
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_ROUTES_H
#define KD_LINKS_ROUTES_H

#include <stddef.h>
#include <stdint.h>

enum {
    ROUTE_TEXT = 20,
    ROUTE_LIST_ITEMS = 32,   // a list line fills at most 31, so a list ends with an empty text
    ROUTE_LIST24_ITEMS = 16, // list 24 takes at most 15
    MAX_ROUTES = 100,
    ROUTE_ENTRY_BYTES = 4292,
    MSG826_BYTES = 112,
    MSG_FILE_REQUEST = 826
};

// Route flags (tdRouteEntry.nFlags).
enum {
    ROUTE_FLAG_UNUSABLE1 = 0x01, ROUTE_FLAG_2 = 0x02, ROUTE_FLAG_ALWAYS = 0x04,
    ROUTE_FLAG_UNUSABLE10 = 0x10, ROUTE_FLAG_UNUSABLE20 = 0x20, ROUTE_FLAG_LAYOUT40 = 0x40,
    ROUTE_FLAG_NO_LAYOUT = 0x80, ROUTE_FLAG_OFF200 = 0x200, ROUTE_FLAG_LAYOUT400 = 0x400,
    // Bit 1 of the second flag byte: the entry is not offered in route lists.
    ROUTE_FLAG_NOT_LISTED = ROUTE_FLAG_OFF200
};
enum { ROUTE_DESTINATIONS = ROUTE_LIST24_ITEMS };

struct tdRouteEntry {
    char szName[ROUTE_TEXT];                            // 0: code 3
    union {                                             // 20: order type names
        char aszList4[ROUTE_LIST_ITEMS][ROUTE_TEXT];
        char aszOrderTypes[ROUTE_LIST_ITEMS][ROUTE_TEXT];
    };
    int32_t nNumber5;                                   // 660
    union {                                             // 664: volume type names
        char aszList6[ROUTE_LIST_ITEMS][ROUTE_TEXT];
        char aszVolumeTypes[ROUTE_LIST_ITEMS][ROUTE_TEXT];
    };
    union {                                             // 1304: order-type mask per volume type
        int32_t anNumbers7[ROUTE_LIST_ITEMS];
        int32_t anVolumeTypeMasks[ROUTE_LIST_ITEMS];
    };
    int32_t nNumber8;                                   // 1432
    union {                                             // 1436: expiration names
        char aszList9[ROUTE_LIST_ITEMS][ROUTE_TEXT];
        char aszExpirations[ROUTE_LIST_ITEMS][ROUTE_TEXT];
    };
    union {                                             // 2076: order-type mask per expiration
        int32_t anNumbers10[ROUTE_LIST_ITEMS];
        int32_t anExpirationMasks[ROUTE_LIST_ITEMS];
    };
    int32_t anNumbers11[5];                             // 2204: codes 11 to 15
    int32_t nNumber19;                                  // 2224
    char aszList16[ROUTE_LIST_ITEMS][ROUTE_TEXT];       // 2228
    int32_t anNumbers17[ROUTE_LIST_ITEMS];              // 2868
    int32_t nNumber18;                                  // 2996
    int32_t nNumber20;                                  // 3000
    char aszList21[ROUTE_LIST_ITEMS][ROUTE_TEXT];       // 3004
    int32_t nFlags;                                     // 3644: code 22
    union {                                             // 3648: code 3, field 4: the sub-route name
        char szVariant[ROUTE_TEXT];
        char szSubRoute[ROUTE_TEXT];
    };
    char szText23[256];                                 // 3668: code 23, field 4, ends with "|"
    char szText23Name[ROUTE_TEXT];                      // 3924: code 23, field 3
    union {                                             // 3944: selective destination names
        char aszList24[ROUTE_LIST24_ITEMS][ROUTE_TEXT];
        char aszDestinations[ROUTE_DESTINATIONS][ROUTE_TEXT];
    };
    int32_t nNumber25;                                  // 4264
    char szMaxTrigger[ROUTE_TEXT];                      // 4268: code 28
    int32_t nNumber27;                                  // 4288
};
static_assert(sizeof(tdRouteEntry) == ROUTE_ENTRY_BYTES, "tdRouteEntry");
static_assert(offsetof(tdRouteEntry, aszList4) == 20, "tdRouteEntry.aszList4");
static_assert(offsetof(tdRouteEntry, nNumber5) == 660, "tdRouteEntry.nNumber5");
static_assert(offsetof(tdRouteEntry, aszList6) == 664, "tdRouteEntry.aszList6");
static_assert(offsetof(tdRouteEntry, anNumbers7) == 1304, "tdRouteEntry.anNumbers7");
static_assert(offsetof(tdRouteEntry, nNumber8) == 1432, "tdRouteEntry.nNumber8");
static_assert(offsetof(tdRouteEntry, aszList9) == 1436, "tdRouteEntry.aszList9");
static_assert(offsetof(tdRouteEntry, anNumbers10) == 2076, "tdRouteEntry.anNumbers10");
static_assert(offsetof(tdRouteEntry, anNumbers11) == 2204, "tdRouteEntry.anNumbers11");
static_assert(offsetof(tdRouteEntry, nNumber19) == 2224, "tdRouteEntry.nNumber19");
static_assert(offsetof(tdRouteEntry, aszList16) == 2228, "tdRouteEntry.aszList16");
static_assert(offsetof(tdRouteEntry, anNumbers17) == 2868, "tdRouteEntry.anNumbers17");
static_assert(offsetof(tdRouteEntry, nNumber18) == 2996, "tdRouteEntry.nNumber18");
static_assert(offsetof(tdRouteEntry, nNumber20) == 3000, "tdRouteEntry.nNumber20");
static_assert(offsetof(tdRouteEntry, aszList21) == 3004, "tdRouteEntry.aszList21");
static_assert(offsetof(tdRouteEntry, nFlags) == 3644, "tdRouteEntry.nFlags");
static_assert(offsetof(tdRouteEntry, szVariant) == 3648, "tdRouteEntry.szVariant");
static_assert(offsetof(tdRouteEntry, szText23) == 3668, "tdRouteEntry.szText23");
static_assert(offsetof(tdRouteEntry, szText23Name) == 3924, "tdRouteEntry.szText23Name");
static_assert(offsetof(tdRouteEntry, aszList24) == 3944, "tdRouteEntry.aszList24");
static_assert(offsetof(tdRouteEntry, nNumber25) == 4264, "tdRouteEntry.nNumber25");
static_assert(offsetof(tdRouteEntry, szMaxTrigger) == 4268, "tdRouteEntry.szMaxTrigger");
static_assert(offsetof(tdRouteEntry, nNumber27) == 4288, "tdRouteEntry.nNumber27");
static_assert(offsetof(tdRouteEntry, aszOrderTypes) == 20, "tdRouteEntry.aszOrderTypes");
static_assert(offsetof(tdRouteEntry, aszVolumeTypes) == 664, "tdRouteEntry.aszVolumeTypes");
static_assert(offsetof(tdRouteEntry, anVolumeTypeMasks) == 1304, "tdRouteEntry.anVolumeTypeMasks");
static_assert(offsetof(tdRouteEntry, aszExpirations) == 1436, "tdRouteEntry.aszExpirations");
static_assert(offsetof(tdRouteEntry, anExpirationMasks) == 2076, "tdRouteEntry.anExpirationMasks");
static_assert(offsetof(tdRouteEntry, szSubRoute) == 3648, "tdRouteEntry.szSubRoute");
static_assert(offsetof(tdRouteEntry, aszDestinations) == 3944, "tdRouteEntry.aszDestinations");
// The flag word from 3644: its second byte's bit 1 is ROUTE_FLAG_NOT_LISTED.
static_assert(ROUTE_FLAG_NOT_LISTED == (2 << 8), "tdRouteEntry not-listed bit");

// What the order tickets read of an entry, by name. A mask is tested with RouteBit of the order
// type's position in the entry's list. The route file's codes: 5, 8 and 19 the default positions
// of the order type, volume type and time in force lists; 11 no-limit check box, 12 reserve
// (display quantity allowed), 13 preferred market maker, 14 peg difference, 15 discretion and
// 20 random reserve masks; 16 the display mode names, 17 their masks and 18 the default mode.
inline int32_t RouteDefaultOrderType(const tdRouteEntry& e) { return e.nNumber5; }
inline int32_t RouteDefaultVolumeType(const tdRouteEntry& e) { return e.nNumber8; }
inline int32_t RouteDefaultExpiration(const tdRouteEntry& e) { return e.nNumber19; }
inline uint32_t RouteNoLimitMask(const tdRouteEntry& e) { return (uint32_t)e.anNumbers11[0]; }
inline uint32_t RouteReserveMask(const tdRouteEntry& e) { return (uint32_t)e.anNumbers11[1]; }
inline uint32_t RoutePrefMmidMask(const tdRouteEntry& e) { return (uint32_t)e.anNumbers11[2]; }
inline uint32_t RoutePegMask(const tdRouteEntry& e) { return (uint32_t)e.anNumbers11[3]; }
inline uint32_t RouteDiscretionMask(const tdRouteEntry& e) { return (uint32_t)e.anNumbers11[4]; }
inline uint32_t RouteRandomReserveMask(const tdRouteEntry& e) { return (uint32_t)e.nNumber20; }
inline const char* RouteDisplayMode(const tdRouteEntry& e, int i) { return e.aszList16[i]; }
inline uint32_t RouteDisplayModeMask(const tdRouteEntry& e, int i) { return (uint32_t)e.anNumbers17[i]; }
inline int32_t RouteDefaultDisplayMode(const tdRouteEntry& e) { return e.nNumber18; }
// The option codes of an order type position: groups split by ";", codes by "|".
inline const char* RouteOptionCodes(const tdRouteEntry& e, int i) { return e.aszList21[i]; }
// First flag byte (3644): 0x01 option route, 0x08 record type 17, 0x10 record types 16, 19 and
// 28, 0x80 sub-routes are not offered. Second (3645): 0x01 (with 0x80 of the first clear) lifts
// the four-decimal limit, 0x02 a repeated route name that is not listed on its own.
inline uint8_t RouteFlagByte(const tdRouteEntry& e) { return (uint8_t)(e.nFlags & 0xFF); }
inline uint8_t RouteSecondFlagByte(const tdRouteEntry& e) { return (uint8_t)((e.nFlags >> 8) & 0xFF); }
inline const char* RouteSubRouteName(const tdRouteEntry& e) { return e.szSubRoute; }
// Non-empty when the route has sub-routes: their layout and fixed parameter text.
inline const char* RouteSubRouteLayout(const tdRouteEntry& e) { return e.szText23; }
inline const char* RouteStrategyLabel(const tdRouteEntry& e) { return e.szText23Name; }
enum { ROUTE_SELECTIVE_NAMES = 9 };
inline const char* RouteSelectiveName(const tdRouteEntry& e, int i) { return e.aszDestinations[i]; }
inline const char* RouteTriggerTag(const tdRouteEntry& e) { return e.szMaxTrigger; }
// Last flag byte (4288): 0x01 the trigger quantity fields are shown in place of the stop field.
inline uint8_t RouteLastFlagByte(const tdRouteEntry& e) { return (uint8_t)(e.nNumber27 & 0xFF); }

// Message 826, the file request.
struct Msg826Body {
    int32_t nCode;          // 0: 1002/1003 routes, 1004 layout file, 1005 account list
    int32_t nSequence;      // 4: process-wide, the first request carries 1
    int32_t nSubtype;       // 8: 9 routes, 11 layout file, 12 account list
    char szUser[16];        // 12
    char szFileName[84];    // 28
};
static_assert(sizeof(Msg826Body) == MSG826_BYTES, "Msg826Body");
static_assert(offsetof(Msg826Body, szUser) == 12, "Msg826Body.szUser");
static_assert(offsetof(Msg826Body, szFileName) == 28, "Msg826Body.szFileName");

extern tdRouteEntry g_aRoutes[MAX_ROUTES];

int FindRoute(const char* pszName, const char* pszVariant);
// The route's order-type names joined with commas into pszOut (cut to nSize - 1 characters):
// the length written; an empty text and 0 for a route not in the table.
int GetRouteOrderTypes(const char* pszRoute, char* pszOut, int nSize);
// The position of the name in the entry's order type list (exact; the list ends at an empty
// name), -1 when absent. FindSubRoute is its older name.
int FindRouteOrderType(int nRoute, const char* pszName);
int FindSubRoute(int nRoute, const char* pszText);
// Whether the entry is left out of route lists (ROUTE_FLAG_NOT_LISTED).
bool RouteNotListed(const tdRouteEntry& e);
unsigned RouteBit(int nIndex);
bool TestRouteFlags(int nIndex, const char* pszName);
int CountRoutes();
// Parses a routes file into the table (merge: after the entries in use, by name). nSlot -1
// requests no layout files. Returns the number of blocks applied, -1 when the file is missing.
int ParseRoutesFile(const char* pszPath, int nSlot, bool bMerge);
// Parses a routes text already in memory, as ParseRoutesFile.
int ParseRoutesText(const char* pText, size_t nLength, int nSlot, bool bMerge);
bool BackupRoutesFile(const char* pszCurrent, const char* pszNew);
void ReloadRoutes(const char* pszPath);
int SendFileRequest(int nCode, int nSubtype, const char* pszFileName, int nSlot);
bool RequestAccountList(const char* pszAccount, int nSlot);
int PendingAccountLists();
int LoadAccountRoutesFile(const char* pszPath, int nSlot, const char* pszAccount, const char* pszDomain);
int CountAccountRoutes(const char* pszAccount);
int AddLoginAccountRoutesToKdf();
// The per-account route copies (the account monitor's route arrays): refreshed from the store.
int LoadAccountRoutesFromKdf(const char* pszAccount);
bool GetAccountRoute(tdRouteEntry* pOut, const char* pszRoute, const char* pszAccount, const char* pszVariant);
bool AccountRouteHasFlag2(const char* pszAccount, const char* pszRoute);
// Whether the account's entry of the route (and sub-route, "" for none) offers market orders.
bool AccountRouteOffersMarket(const char* pszRoute, const char* pszAccount, const char* pszSubRoute);

// The routes life cycle driven by the order-server handler.
void LoadLoginRoutes(int nSlot, unsigned uFeatureMask);   // at the login reply
void OnRoutesDownloaded(int nKind, const char* pszDownloadPath, int nSlot);
void OnAccountListDownloaded(const char* pszFileName, const char* pszDownloadPath, int nSlot);

#endif
