// The developer and support settings files "devsecchk.dvm" and "supsecchk.spm", loaded as start-up
// and the About keys load them: a file that does not carry this computer's name whole leaves the
// block cleared, and the access bits never come from a file. And the message tap's registration
// message from an outside window: whatever its words, the tap serves a live window or none.
#include <string.h>

#include <stdexcept>
#include <string>

#include <windows.h>

#include "frame/DevTools.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string Seed(uint8_t bFlag, const char* pszHost) {
    DeveloperSettings d = {};
    d.nVersion = 1;
    d.bFlagsB = bFlag;
    strcpy(d.szRecordFile, "rec.csv");
    return BuildSecurityFile(&d, pszHost);
}

bool LoadedSoundly(bool bOk, const void* pBlock, size_t nAccessByte, uint8_t bAccessBit) {
    const uint8_t* p = static_cast<const uint8_t*>(pBlock);
    int32_t nVersion;
    memcpy(&nVersion, p, 4);
    if (nVersion != 1) throw std::runtime_error("the block's version is not 1");
    if (p[nAccessByte] & bAccessBit) throw std::runtime_error("access taken from a file");
    if (!bOk)
        for (size_t i = 4; i < 1024; ++i)
            if (p[i]) throw std::runtime_error("a refused file left bytes in the block");
    return bOk;
}

// The tap's registration message as an outside program posts it: the first byte picks the
// monitor (0 a live window of the harness, 1 a window already gone, else the input's own word),
// then the message's wParam and lParam words.
bool RunTapRegistration(const std::string& in) {
    static HWND s_hFrame, s_hLive, s_hGone;
    if (!s_hFrame) {
        s_hFrame = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
        s_hLive = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
        s_hGone = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
        DestroyWindow(s_hGone);
    }
    uint32_t aw[2] = {0, 0};
    memcpy(aw, in.data() + (in.empty() ? 0 : 1), in.size() > 1 ? (in.size() - 1 < 8 ? in.size() - 1 : 8) : 0);
    const uint8_t bPick = in.empty() ? 0 : static_cast<uint8_t>(in[0]);
    WPARAM w = bPick == 0 ? reinterpret_cast<WPARAM>(s_hLive) : bPick == 1 ? reinterpret_cast<WPARAM>(s_hGone) : aw[0];
    const uint8_t bSaved = g_DevSettings.bFlagsB;
    SetToolAccess(true);
    g_DevSettings.bFlagsB |= DEVB_REALTIME_VIEWING;
    MsgTapFilter(s_hFrame, UM_MSGTAP, w, static_cast<LPARAM>(aw[1]));
    HWND hMonitor = TapMonitorWindow();
    const bool bServed = hMonitor != nullptr;
    if (hMonitor && !IsWindow(hMonitor)) throw std::runtime_error("the tap serves a window that is gone");
    if (hMonitor && hMonitor != s_hLive && reinterpret_cast<WPARAM>(hMonitor) != w)
        throw std::runtime_error("the tap serves a window nobody registered");
    // The next input starts with no monitor.
    MsgTapFilter(s_hFrame, UM_MSGTAP, 0, 3);
    if (TapMonitorWindow()) throw std::runtime_error("unregistered, the tap still serves a window");
    SetToolAccess(false);
    g_DevSettings.bFlagsB = bSaved;
    MSG m;
    while (PeekMessageA(&m, nullptr, UM_MSGTAP, UM_MSGTAP, PM_REMOVE)) {
    }
    return bServed;
}

} // namespace

void AddDevToolFileEntries(std::vector<Entry>& v)
{
    char szHost[64] = {};
    GetSecurityHostName(szHost, sizeof szHost);
    const std::string host = szHost;
    Entry e;
    e.shape = SHAPE_BINARY;

    e.name = "file.devsecchk";
    e.seeds = {Seed(DEVB_DEVELOPER_ACCESS | DEVB_REALTIME_VIEWING, host.c_str()), Seed(0, (host + "X").c_str()),
               Seed(0, "OTHER")};
    e.run = [](const std::string& in) {
        SetToolAccess(false);
        WriteWholeFile(kDeveloperFile, in);
        bool bOk = LoadDeveloperSettings();
        return LoadedSoundly(bOk, &g_DevSettings, offsetof(DeveloperSettings, bFlagsB), DEVB_DEVELOPER_ACCESS);
    };
    v.push_back(e);

    e.name = "file.supsecchk";
    e.run = [](const std::string& in) {
        SetToolAccess(false);
        WriteWholeFile(kSupportFile, in);
        bool bOk = LoadSupportSettings();
        return LoadedSoundly(bOk, &g_SupSettings, offsetof(SupportSettings, bFlags), SUP_SUPPORT_ACCESS);
    };
    v.push_back(e);

    e.name = "frame.tap_registration";
    e.seeds = {std::string("\0\0\0\0\0\x01\0\0\0", 9), std::string("\x01\0\0\0\0\x01\0\0\0", 9),
               std::string("\x02\x34\x12\0\0\x01\0\x01\0", 9), std::string("\0\0\0\0\0\x03\0\0\0", 9)};
    e.run = RunTapRegistration;
    v.push_back(e);
}

} // namespace robust
