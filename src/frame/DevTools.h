// Developer and support tools: the two settings blocks and their host-bound files, the access
// grant from the login, the Debug Log, message recording and the message tap for an outside
// monitor window.
// Dependency rule: <windows.h>, the C runtime, src/toolkit and src/links.
#ifndef KD_FRAME_DEVTOOLS_H
#define KD_FRAME_DEVTOOLS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

#pragma pack(push, 1)
// The developer settings, one program-wide record kept in memory and in "devsecchk.dvm".
struct DeveloperSettings {
    int32_t nVersion;            // 1 whenever loaded or saved
    uint8_t bFlagsA;             // DEVA_*
    uint8_t bFlagsB;             // DEVB_*
    uint8_t bFlagsC;             // DEVC_*
    uint8_t bFlagsD;             // DEVD_*
    uint8_t abReserved1[8];
    char szDefaultHost[32];
    char szDefaultDns[32];
    char szFeedOverrideIp[32];   // "Override KD Client IP:"
    int32_t nFeedOverridePort;
    char szTradingOverrideIp[32];// "Override CLServer IP:"
    int32_t nTradingOverridePort;
    char szRecordFile[260];      // empty: "c:\FEMsg.csv"
    char szDebugCodes[24];       // comma-separated
    char szSnapshotSymbol[32];
    int32_t nBuildType;          // 0: no override
    uint8_t abReserved2[260];
    int32_t nBeepInterval;       // 0 off, 1..640 (64 a second)
    int32_t nBeepFrequency;      // 1000 when 0
    int32_t nBeepDuration;       // 50 when 0
    int32_t nMaxDebugLines;      // 100 when 0 or less
    int32_t nVersionNumber;      // 9 when 0
    char szDefaultGateway[272];
};
static_assert(sizeof(DeveloperSettings) == 1024, "developer block");
static_assert(offsetof(DeveloperSettings, bFlagsA) == 4, "");
static_assert(offsetof(DeveloperSettings, bFlagsB) == 5, "");
static_assert(offsetof(DeveloperSettings, bFlagsC) == 6, "");
static_assert(offsetof(DeveloperSettings, bFlagsD) == 7, "");
static_assert(offsetof(DeveloperSettings, szDefaultHost) == 16, "");
static_assert(offsetof(DeveloperSettings, szDefaultDns) == 48, "");
static_assert(offsetof(DeveloperSettings, szFeedOverrideIp) == 80, "");
static_assert(offsetof(DeveloperSettings, nFeedOverridePort) == 112, "");
static_assert(offsetof(DeveloperSettings, szTradingOverrideIp) == 116, "");
static_assert(offsetof(DeveloperSettings, nTradingOverridePort) == 148, "");
static_assert(offsetof(DeveloperSettings, szRecordFile) == 152, "");
static_assert(offsetof(DeveloperSettings, szDebugCodes) == 412, "");
static_assert(offsetof(DeveloperSettings, szSnapshotSymbol) == 436, "");
static_assert(offsetof(DeveloperSettings, nBuildType) == 468, "");
static_assert(offsetof(DeveloperSettings, nBeepInterval) == 732, "");
static_assert(offsetof(DeveloperSettings, nBeepFrequency) == 736, "");
static_assert(offsetof(DeveloperSettings, nBeepDuration) == 740, "");
static_assert(offsetof(DeveloperSettings, nMaxDebugLines) == 744, "");
static_assert(offsetof(DeveloperSettings, nVersionNumber) == 748, "");
static_assert(offsetof(DeveloperSettings, szDefaultGateway) == 752, "");

// The support settings, kept in "supsecchk.spm".
struct SupportSettings {
    int32_t nVersion;
    uint8_t bFlags;              // SUP_*
    uint8_t abReserved[1019];
};
static_assert(sizeof(SupportSettings) == 1024, "support block");
static_assert(offsetof(SupportSettings, bFlags) == 4, "");
#pragma pack(pop)

enum {
    DEVA_MENU_ON_STARTUP = 0x01, DEVA_MENU_MINIMIZED = 0x02, DEVA_FEED_OVERRIDE = 0x04,
    DEVA_TRADING_OVERRIDE = 0x08, DEVA_RECORDING = 0x10, DEVA_RECORD_FEED = 0x20,
    DEVA_RECORD_CLSERVER = 0x40, DEVA_RECORD_DNS = 0x80,
    DEVB_RECORD_OMS = 0x01, DEVB_RECORD_ACCTMON = 0x02, DEVB_RECORD_ZAREVER = 0x04,
    DEVB_RECORD_WINVIEW = 0x08, DEVB_REALTIME_VIEWING = 0x10, DEVB_DEVELOPER_ACCESS = 0x20,
    DEVC_DEBUG_LOGGING = 0x01, DEVC_CSP_RECORDING = 0x10, DEVC_PARSE_CSP = 0x20,
    DEVC_LEVEL1_SNAPSHOT = 0x40, DEVC_LEVEL2_SNAPSHOT = 0x80,
    DEVD_APPEND = 0x01, DEVD_ONLY_ACTIVE_ACCTS = 0x04,
    SUP_MENU_ON_STARTUP = 0x01, SUP_MENU_MINIMIZED = 0x02, SUP_SUPPORT_ACCESS = 0x04,
    SUP_DELETE_STUCK_QUOTES = 0x08, SUP_OVERRIDE_DEMOX = 0x10
};

extern DeveloperSettings g_DevSettings;
extern SupportSettings g_SupSettings;

// ---- the host-bound files ----
enum { SECFILE_SIZE = 10240, SECFILE_BLOCK_AT = 3903, SECFILE_HOST_AT = 7777, SECFILE_HOST_MAX = 31 };
extern const char kDeveloperFile[]; // "devsecchk.dvm"
extern const char kSupportFile[];   // "supsecchk.spm"
// This computer's host name (at most 31 characters); false when it cannot be had.
bool GetSecurityHostName(char* pszOut, size_t cch);
// The 10,240 bytes of a file for a block and a host name (filler from the time of day).
std::string BuildSecurityFile(const void* pBlock, const char* pszHost);
// The block of a file's bytes when they are a whole file carrying the host name, its own
// characters followed by the shifted zero; false otherwise.
bool ReadSecurityFile(const std::string& bytes, const char* pszHost, void* pBlock);

bool LoadDeveloperSettings();
void SaveDeveloperSettings();
void CreateDeveloperFile();
void CloseDeveloperMenu(bool bDeleteFile);
void ShowDeveloperMenu();
bool LoadSupportSettings();
void SaveSupportSettings();
void CreateSupportFile();
void CloseSupportMenu(bool bDeleteFile);
void ShowSupportMenu();
HWND DeveloperMenuWindow();
HWND SupportMenuWindow();

// ---- the grant ----
// The login's answer on developer and support access (one grant for both). A refusal closes both
// menus and deletes both files; a grant opens the menus whose "on Startup" box the files hold.
void SetToolAccess(bool bGranted);
bool DeveloperAccess();
bool SupportAccess();
// The About view's keys: Ctrl+D and S.
void AboutDeveloperKey();
void AboutSupportKey();

// ---- the Debug Log ----
void DebugLogLine(int nCode, const char* pszFormat, ...);
bool DebugCodePasses(int nCode);
void SetDebugCodes(const char* pszCodes); // stores the text and rebuilds the filter
void ShowDebugLog(bool bOn, HWND hMenuDlg);
HWND DebugLogWindow();

// ---- message recording ----
extern const char kDefaultRecordFile[]; // "c:\FEMsg.csv"
void ResolveRecordingFile();
void OpenRecordingFile();
void CloseRecordingFile();
const char* RecordingFileName();
bool RecordingFileOpen();
void RecordWireMessage(bool bInbound, int nType, int nLength, const void* pBody, int nKind, int nIndex);
// The line of one message as the recording writes it (nothing when the source is not recorded).
std::string FormatWireRecord(bool bInbound, int nType, int nLength, const void* pBody, int nKind, int nIndex);

// ---- the message tap ----
enum { UM_MSGTAP = 1057 };
LRESULT MsgTapFilter(HWND hFrame, UINT uMsg, WPARAM wParam, LPARAM lParam);
void TapInboundMessage(const void* pData, const void* pHeader);
LRESULT TapOutboundMessage(const void* pPayload, int nType, int nLength);
HWND TapMonitorWindow();

// Start-up: the load steps of both menus and the link hooks.
void StartDeveloperTools();
// Copies the block into the switches of the links, the feed and the work timer.
void ApplyDeveloperSwitches();
void CopyDefaultAddresses();
// The frame's hooks of the links: Debug Log, tap and recording (FrameLinkHost).
void StartDeveloperToolFiles();

#endif
