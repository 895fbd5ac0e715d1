// The developer and support settings blocks, their host-bound files and the access grant.
#include "frame/DevTools.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "frame/Frame.h"
#include "links/LoginSequence.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"

DeveloperSettings g_DevSettings;
SupportSettings g_SupSettings;

const char kDeveloperFile[] = "devsecchk.dvm";
const char kSupportFile[] = "supsecchk.spm";

namespace {

// Each host-name byte is stored with this added; a stored shifted zero ends the name, so a file
// whose name only begins with this computer's does not match.
const uint8_t kHostShift = 0x5B;

bool s_bGranted;             // the current login granted developer and support access
bool s_bDevStartupPending;   // the loaded file asks for the Developer's Menu at start
bool s_bSupStartupPending;

bool ReadWholeFile(const char* pszPath, std::string* pBytes) {
    FILE* f = fopen(pszPath, "rb");
    if (!f) return false;
    pBytes->assign(SECFILE_SIZE, '\0');
    size_t n = fread(&(*pBytes)[0], 1, SECFILE_SIZE, f);
    fclose(f);
    return n == SECFILE_SIZE;
}

// The common load: clear the block (version 1), take it from the file when the file is this
// computer's. The access byte and bit are never taken from the file.
bool LoadBlock(const char* pszFile, void* pBlock) {
    memset(pBlock, 0, 1024);
    static_cast<int32_t*>(pBlock)[0] = 1;
    std::string bytes;
    if (!ReadWholeFile(pszFile, &bytes)) return false;
    char szHost[SECFILE_HOST_MAX + 1];
    if (!GetSecurityHostName(szHost, sizeof szHost)) return false;
    if (!ReadSecurityFile(bytes, szHost, pBlock)) {
        memset(pBlock, 0, 1024);
        static_cast<int32_t*>(pBlock)[0] = 1;
        return false;
    }
    static_cast<int32_t*>(pBlock)[0] = 1;
    return true;
}

// Writes the file's bytes under a temporary name and replaces it; failures are logged only.
void WriteBlockFile(const char* pszFile, const std::string& bytes) {
    if (!WriteFileReplacing(pszFile, bytes))
        LogEvent("Could not write %s (error %lu)", pszFile, GetLastError());
}

void SaveBlock(const char* pszFile, const void* pBlock) {
    std::string bytes;
    if (!ReadWholeFile(pszFile, &bytes)) return;
    memcpy(&bytes[SECFILE_BLOCK_AT], pBlock, 1024);
    int32_t nOne = 1;
    memcpy(&bytes[SECFILE_BLOCK_AT], &nOne, 4);
    WriteBlockFile(pszFile, bytes);
}

void CreateBlockFile(const char* pszFile, const void* pBlock) {
    if (IsExistingFile(pszFile)) return;
    char szHost[SECFILE_HOST_MAX + 1];
    if (!GetSecurityHostName(szHost, sizeof szHost)) return;
    WriteBlockFile(pszFile, BuildSecurityFile(pBlock, szHost));
}

// The blocks as a file holds them: the access bits saved as 0.
DeveloperSettings DevBlockToStore() {
    DeveloperSettings d = g_DevSettings;
    d.nVersion = 1;
    d.bFlagsB &= static_cast<uint8_t>(~DEVB_DEVELOPER_ACCESS);
    return d;
}
SupportSettings SupBlockToStore() {
    SupportSettings s = g_SupSettings;
    s.nVersion = 1;
    s.bFlags &= static_cast<uint8_t>(~SUP_SUPPORT_ACCESS);
    return s;
}

void ApplyGrantBits() {
    if (s_bGranted) {
        g_DevSettings.bFlagsB |= DEVB_DEVELOPER_ACCESS;
        g_SupSettings.bFlags |= SUP_SUPPORT_ACCESS;
    } else {
        g_DevSettings.bFlagsB &= static_cast<uint8_t>(~DEVB_DEVELOPER_ACCESS);
        g_SupSettings.bFlags &= static_cast<uint8_t>(~SUP_SUPPORT_ACCESS);
    }
}

} // namespace

bool GetSecurityHostName(char* pszOut, size_t cch) {
    char sz[256];
    DWORD dw = sizeof sz;
    if (!GetComputerNameExA(ComputerNameDnsHostname, sz, &dw) || !sz[0]) {
        dw = sizeof sz;
        if (!GetComputerNameA(sz, &dw) || !sz[0]) return false;
    }
    size_t nMax = cch - 1 < static_cast<size_t>(SECFILE_HOST_MAX) ? cch - 1 : static_cast<size_t>(SECFILE_HOST_MAX);
    size_t n = strlen(sz);
    if (n > nMax) n = nMax;
    memcpy(pszOut, sz, n);
    pszOut[n] = 0;
    return true;
}

std::string BuildSecurityFile(const void* pBlock, const char* pszHost) {
    std::string bytes(SECFILE_SIZE, '\0');
    SYSTEMTIME st;
    GetLocalTime(&st);
    unsigned nSeed = static_cast<unsigned>(st.wHour * 3600 + st.wMinute * 60 + st.wSecond) * 1000u + st.wMilliseconds;
    for (int i = 0; i < SECFILE_SIZE; ++i)
        bytes[i] = static_cast<char>((static_cast<unsigned>(i) * 2654435761u + nSeed * 40503u) >> 13);
    memcpy(&bytes[SECFILE_BLOCK_AT], pBlock, 1024);
    size_t n = strlen(pszHost);
    if (n > SECFILE_HOST_MAX) n = SECFILE_HOST_MAX;
    for (size_t i = 0; i < n; ++i)
        bytes[SECFILE_HOST_AT + i] = static_cast<char>(static_cast<uint8_t>(pszHost[i]) + kHostShift);
    bytes[SECFILE_HOST_AT + n] = static_cast<char>(kHostShift);
    return bytes;
}

bool ReadSecurityFile(const std::string& bytes, const char* pszHost, void* pBlock) {
    if (bytes.size() != SECFILE_SIZE || !pszHost || !pszHost[0]) return false;
    size_t n = strlen(pszHost);
    if (n > SECFILE_HOST_MAX) n = SECFILE_HOST_MAX;
    for (size_t i = 0; i <= n; ++i) {
        uint8_t c = static_cast<uint8_t>(static_cast<uint8_t>(bytes[SECFILE_HOST_AT + i]) - kHostShift);
        uint8_t want = i < n ? static_cast<uint8_t>(pszHost[i]) : 0;
        if (c != want) return false;
    }
    memcpy(pBlock, &bytes[SECFILE_BLOCK_AT], 1024);
    return true;
}

// ---- developer ----
bool LoadDeveloperSettings() {
    bool bOk = LoadBlock(kDeveloperFile, &g_DevSettings);
    ApplyGrantBits();
    return bOk;
}

void SaveDeveloperSettings() {
    DeveloperSettings d = DevBlockToStore();
    g_DevSettings.nVersion = 1;
    SaveBlock(kDeveloperFile, &d);
}

void CreateDeveloperFile() {
    DeveloperSettings d = DevBlockToStore();
    CreateBlockFile(kDeveloperFile, &d);
}

void DestroyDeveloperMenuWindow(); // DevMenu.cpp

void CloseDeveloperMenu(bool bDeleteFile) {
    memset(&g_DevSettings, 0, sizeof g_DevSettings);
    ApplyGrantBits();
    DestroyDeveloperMenuWindow();
    s_bDevStartupPending = false;
    if (bDeleteFile) DeleteFileA(kDeveloperFile);
}

// ---- support ----
bool LoadSupportSettings() {
    bool bOk = LoadBlock(kSupportFile, &g_SupSettings);
    ApplyGrantBits();
    return bOk;
}

void SaveSupportSettings() {
    SupportSettings s = SupBlockToStore();
    g_SupSettings.nVersion = 1;
    SaveBlock(kSupportFile, &s);
}

void CreateSupportFile() {
    SupportSettings s = SupBlockToStore();
    CreateBlockFile(kSupportFile, &s);
}

void DestroySupportMenuWindow(); // DevMenu.cpp

void CloseSupportMenu(bool bDeleteFile) {
    memset(&g_SupSettings, 0, sizeof g_SupSettings);
    ApplyGrantBits();
    DestroySupportMenuWindow();
    s_bSupStartupPending = false;
    if (bDeleteFile) DeleteFileA(kSupportFile);
}

// ---- the grant ----
bool DeveloperAccess() { return s_bGranted; }
bool SupportAccess() { return s_bGranted; }

void CopyDefaultAddresses(); // DevMenu.cpp

void SetToolAccess(bool bGranted) {
    s_bGranted = bGranted;
    ApplyGrantBits();
    if (!bGranted) {
        CloseDeveloperMenu(true);
        CloseSupportMenu(true);
        return;
    }
    LogEvent("Developer and support access granted to this login");
    if (s_bDevStartupPending) {
        s_bDevStartupPending = false;
        ShowDeveloperMenu();
        CopyDefaultAddresses();
    }
    if (s_bSupStartupPending) {
        s_bSupStartupPending = false;
        ShowSupportMenu();
    }
}

void AboutDeveloperKey() {
    if (!DeveloperAccess()) return;
    CreateDeveloperFile();
    if (LoadDeveloperSettings()) ShowDeveloperMenu();
}

void AboutSupportKey() {
    if (!SupportAccess()) return;
    CreateSupportFile();
    if (LoadSupportSettings()) ShowSupportMenu();
}

void StartDeveloperToolFiles() {
    if (LoadDeveloperSettings() && (g_DevSettings.bFlagsA & DEVA_MENU_ON_STARTUP)) {
        // The menu waits for the login's grant; a file alone opens nothing.
        s_bDevStartupPending = true;
        if (s_bGranted) SetToolAccess(true);
    } else {
        CloseDeveloperMenu(false);
    }
    if (LoadSupportSettings() && (g_SupSettings.bFlags & SUP_MENU_ON_STARTUP)) {
        s_bSupStartupPending = true;
        if (s_bGranted) SetToolAccess(true);
    } else {
        CloseSupportMenu(false);
    }
}

namespace {
void EventLineToDebugLog(int, const char* pszLine) { DebugLogLine(1, "%s", pszLine); }
} // namespace

void StartDeveloperTools() {
    g_pfnToolAccess = SetToolAccess;
    SetDebugLogSink(EventLineToDebugLog);
    StartDeveloperToolFiles();
    ApplyDeveloperSwitches();
}

void ApplyDeveloperAndSupportMenus() { StartDeveloperTools(); }
