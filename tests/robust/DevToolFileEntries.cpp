// The developer and support settings files "devsecchk.dvm" and "supsecchk.spm", loaded as start-up
// and the About keys load them: a file that does not carry this computer's name whole leaves the
// block cleared, and the access bits never come from a file.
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
}

} // namespace robust
