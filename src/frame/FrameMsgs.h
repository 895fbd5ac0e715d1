// Server message handlers of the frame module: the feed-slot messages the quote pump hands over
// by type (file transfers, symbol resets, search lines, the logon block, the server clock) and
// the pieces of the order-server handling that live in the frame (the login reply, server-id
// switches, multi-leg orders, the name list, an account's routes, structured order messages).
// Every handler measures a message before it reads it: a short or over-long body is refused and
// logged, never read past its end.
// Dependency rule: as Frame.h; the records of the store and the feed by their headers.
#ifndef KD_FRAME_FRAMEMSGS_H
#define KD_FRAME_FRAMEMSGS_H

#include <windows.h>
#include <stdint.h>

#include <string>

#include "feed/QuoteRecord.h"
#include "orders/OrderMsg.h"

// Installs the feed-slot handlers in the quote pump (20, 21, 23, 35, 43, 60, 81, 112, 113).
void InstallFrameMsgHandlers();

// ---- feed-slot handlers: the whole message {u16 type, u16 body length, body}; return 0 ----
int HandleFeedFileMessage(const char* pMsg);   // 20, 21, 23, 112, 113
int ResetSymbolQuote(const char* pMsg);        // 35
int PostFeedTextLine(const char* pMsg);        // 43
int StoreFeedLogonBlock(const char* pMsg);     // 60
int StoreMarketClock(const char* pMsg);        // 81

// The download's name field: the record of message 20 is two packed text fields (20 and 12
// bytes), the first the file name. False when the body does not unpack within its length.
bool UnpackDownloadName(const uint8_t* pBody, int nLen, char* pszName, int cchName);
// The file of the download being received, or -1 (as a C runtime handle).
extern int g_nFeedFileHandle;
extern char g_szFeedFileName[MAX_PATH];

// The server clock: seconds, minutes, hours, day, month 0-11, full year, three more; and its copy.
extern tdTradeTime g_ServerClock;
extern tdTradeTime g_ServerClockCopy;
extern bool g_bFeedLogonBlockReceived;
// The running Symbol Input dialog (set while it runs, then cleared), receiver of the search
// answer lines as UM_ADDLINE.
extern HWND g_hSymbolInputList;

// ---- order-server pieces ----
// The login reply 550's fields, as its reader (the order-server dispatch) gives them.
struct LoginReplyFields {
    const char* pszDomain;
    const char* pszAccount;
    const char* pszUser;
    uint32_t uMid;
    uint32_t uServerId;
    uint8_t bAB, bTB, bVTB, bVAB;
};
void UpdateLoginAccountRec(const LoginReplyFields& r);
void BuildAccountPermissions(const LoginReplyFields& r, uint8_t* pbPerm1, uint8_t* pbPerm2);
void RefreshOptionAnalysisViews();
void ApplyServerId(int nServerId, int nSlot);
extern int g_nLastServerId;
extern bool g_abServerIdSwitch[3];

// One leg of a multi-leg order message (558 with, 858 without the three leg fields) into an
// 800-byte order record; false, with the record zeroed, when the message is too short for it.
enum { kLegBytes = 184, kLegStart = 64, kBigTradeRecBytes = 800 };
bool LegToBigTradeRec(uint8_t* pRec800, const uint8_t* pMsg, int nMsgLen, int nLeg);
bool LegToBigTradeRec2(uint8_t* pRec800, const uint8_t* pMsg, int nMsgLen, int nLeg);

// The name list: names each followed by "|".
int AddToNameList(const char* pszName);
void ClearNameList();
const char* NameListText();
int NameListLength();

int AddRoutesFromMessage(const uint8_t* pMsg, int nMsgLen);   // 810
// The login account's batch code records of the account database into the record store as
// route records: the count added, or -1 when the account has no store id.
int LoadAccountRoutesFromBatch();
void NotifySpreadWindowsOfAccount(int nAccountId);

// The record of four texts kept with a file chunk (829): empty when made, released with it.
class CFileChunkTexts {
public:
    enum { kCount = 4 };
    const char* Text(int i) const;      // "" outside 0..3
    void SetText(int i, const char* psz);

private:
    std::string m_asz[kCount];
};

// Structured order messages (2012): the text of a named field of the message's root, "" when
// the field is missing or is not a text.
std::string OrderMsgText(const COrderMsg& msg, const char* pszField);
int MarkOrderMsgFlag();
extern int g_nOrderMsgFlags;
void OrderKindText(const char* pszMessageText, char* pszOut); // pszOut: 32 bytes

// ---- record-store questions and account switches ----
bool IsAccountOverride(const char* pszAccount);
bool IsAccountAllowMMIDPref(const char* pszAccount);
int FindAccountRoute(const char* pszAccount, int nRoute, void* pRouteRec116);
void LoadLoginAccountFlags(int nAccountId);
void SetAccountFeatureSwitches(uint32_t uFlags);
struct AccountFeatureSwitches {
    bool b100;          // flag 0x100
    int nOmsMode;       // 1 for 0x800, else 2 for 0x10000, else 0
    bool b400000;       // flag 0x400000
    bool abBit[32];     // bits 17, 20, 26, 28, 30, 31 and 1 (the others stay false)
};
extern AccountFeatureSwitches g_AccountFeatures;

// Callbacks given to the account allocation library, and the slot close. The send takes the
// library's reserved fourth argument and ignores it; the modal state is the flag the links'
// reader consults while a message box is up (g_bModalBoxUp).
void ClosePort(int nSlot);
int SendOnMonitorSlot(int nType, int nLength, const void* pData, int nReserved);
void SetAllocModalState(int nState);

// The utilities' message to the first registered window: 1114 with code 3 to an option analysis
// view (type 20) when the code is 3, with the code to a type-280 view; nothing without data.
void NotifyFirstWindow(int nCode, LPARAM lData);

// UM_SPREADCMD, the ticket windows' message.
#include "PaneEvent.h"

#endif
