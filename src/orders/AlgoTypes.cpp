// Algorithm types and names.
#include "orders/AlgoTypes.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "toolkit/GwUtil.h"

// Turns route and algorithm names into dialog types, and strategy names into codes or list
// positions. The answers come from fixed tables, from the deployment's g_AlgoNames and from layout
// files on disk. AlgoLayoutPath builds the path for both users of those files: GetAlgoType tests
// whether the file opens, and StrategyIndexFromDlx reads its strategy list. The installation path,
// g_AlgoNames and the static result buffers are shared without a lock, so set the first two before
// any lookup and copy a returned name before the next call.
AlgoNameConfig g_AlgoNames = {};

namespace {

bool s_bPathSet = false;
std::string s_path;

// The installation directory, or "" when there is none.
std::string InstallPath()
{
    // The flag keeps "set to an empty path" apart from "never set". After SetAlgoInstallPath("")
    // the result is empty, while after a null path the current directory is asked for again on
    // each call.
    if (s_bPathSet)
        return s_path;
    char sz[MAX_PATH] = "";
    DWORD n = GetCurrentDirectoryA(sizeof sz, sz);
    // GetCurrentDirectoryA returns 0 on failure and the needed size when the buffer is too small,
    // so both cases end as "no installation directory" instead of a cut path.
    return n > 0 && n < sizeof sz ? std::string(sz) : std::string();
}

// The test of b makes an unconfigured, empty name match nothing, not even an empty a. Only b may
// be a configured name, and neither pointer may be null.
bool Equals(const char* a, const char* b) { return *b && strcmp(a, b) == 0; }

// The index is the strategy code. The null slots 3 and 7 are filled from g_AlgoNames by
// StrategyName, which does not check its range, so its callers must keep the code within 0 to 11.
const char* const kStrategyNames[12] = {"Undefined", "VWAP", "TVOL", nullptr,  "MKT Call", "TWAP",
                                        "AP",        nullptr, "DP",  "DMA",    "Scaling",  "COPRE"};

const char* StrategyName(int nCode)
{
    if (nCode == 3)
        return g_AlgoNames.aszBrand[0];
    if (nCode == 7)
        return g_AlgoNames.aszBrand[1];
    return kStrategyNames[nCode];
}

// Fields of a layout line after its keyword: comma separated, a run of commas is one separator.
std::string Field(const char* pszFields, int nIndex)
{
    int n = 0;
    const char* p = pszFields;
    while (*p) {
        // Skipping the whole run means an empty field takes no index: in "1013,,STRATEGY,1" index
        // 1 is "STRATEGY" and index 2 is "1". A field of blanks does count and comes back as an
        // empty text.
        while (*p == ',')
            ++p;
        if (!*p || *p == '\r' || *p == '\n')
            break;
        const char* q = p;
        while (*q && *q != ',' && *q != '\r' && *q != '\n')
            ++q;
        if (n == nIndex) {
            std::string f(p, (size_t)(q - p));
            size_t a = f.find_first_not_of(" \t"), b = f.find_last_not_of(" \t");
            return a == std::string::npos ? std::string() : f.substr(a, b - a + 1);
        }
        ++n;
        p = q;
    }
    return std::string();
}

bool StrategyControlClass(int nClass)
{
    return nClass == 1 || nClass == 6 || nClass == 8 || nClass == 10 || nClass == 12;
}

bool IsStrategyName(const std::string& name)
{
    return _stricmp(name.c_str(), "STRATEGY") == 0;
}

} // namespace

void SetAlgoInstallPath(const char* pszPath)
{
    s_bPathSet = pszPath != nullptr;
    s_path = pszPath ? pszPath : "";
}

bool AlgoLayoutPath(const char* pszLayout, std::string* pPath, bool* pbHasInstall)
{
    if (!pszLayout || !IsBareFileName(pszLayout))
        return false;
    std::string dir = InstallPath();
    if (pbHasInstall)
        *pbHasInstall = !dir.empty();
    if (pPath)
        *pPath = (dir.empty() ? std::string() : dir + "\\") + "downloads\\" + pszLayout + ".dlx";
    return true;
}

std::string AlgoInstallDir() { return InstallPath(); }

int GetAlgoType(const char* pszName)
{
    if (!pszName)
        return ALGO_TYPE_NONE;
    static const struct {
        const char* pszName;
        int nType;
    } kFixed[] = {{"VASK", 0}, {"TORV", 5}, {"VASKF", 6}};
    // The fixed names are tested before the disk, so a layout file that happens to carry one of
    // them cannot change its type.
    for (const auto& f : kFixed)
        if (strcmp(pszName, f.pszName) == 0)
            return f.nType;
    if (Equals(pszName, g_AlgoNames.aszFirmRoute[0]))
        return ALGO_TYPE_FIRM1;
    if (Equals(pszName, g_AlgoNames.aszFirmRoute[1]))
        return ALGO_TYPE_FIRM2;
    static const char* const kFacilitation[] = {"ISEF", "CBOF", "CBOFS", "ISEFS", "BSEF"};
    for (const char* psz : kFacilitation)
        if (strcmp(pszName, psz) == 0)
            return ALGO_TYPE_FACILITATION;
    if (strcmp(pszName, "HOUSE") == 0 || strcmp(pszName, "BROKER") == 0)
        return ALGO_TYPE_PREFERRED_DESK;
    if (Equals(pszName, g_AlgoNames.aszFirmRoute[2]))
        return ALGO_TYPE_DELTA_HEDGE;
    if (Equals(pszName, g_AlgoNames.aszFirmRoute[3]))
        return ALGO_TYPE_FIRM_FACILITATION;
    if (Equals(pszName, g_AlgoNames.aszFirmRoute[4]))
        return ALGO_TYPE_FIRM3;
    // The name becomes part of a path: only a bare file name may.
    std::string path;
    bool bInstall = false;
    // Without an installation directory the built path is relative and could still open from the
    // current directory. Testing bInstall keeps such a file from giving a type.
    if (!AlgoLayoutPath(pszName, &path, &bInstall) || !bInstall)
        return ALGO_TYPE_NONE;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return ALGO_TYPE_NONE;
    fclose(f);
    return strstr(pszName, "DeltaAdjusted") ? ALGO_TYPE_DELTA_ADJUSTED : ALGO_TYPE_LAYOUT;
}

const char* GetUrgencyName(int nCode)
{
    static char s_sz[32];
    static const char* const kNames[] = {"Passive", "Neutral", "Aggressive"};
    if (nCode >= 0 && nCode <= 2)
        snprintf(s_sz, sizeof s_sz, "%s", kNames[nCode]);
    else
        snprintf(s_sz, sizeof s_sz, "Unknown <%d>", nCode);
    return s_sz;
}

const char* GetAlgoStrategyName(int nCode, const char* pszLetters)
{
    static char s_sz[40];
    if (pszLetters) {
        // A code at or past the letters' end has no letter.
        if (nCode >= 1 && nCode <= 3 && (size_t)nCode < strlen(pszLetters)) {
            s_sz[0] = pszLetters[nCode];
            s_sz[1] = 0;
        } else {
            snprintf(s_sz, sizeof s_sz, "Unknown <%d>", nCode);
        }
        return s_sz;
    }
    if (nCode >= 1 && nCode <= 11)
        snprintf(s_sz, sizeof s_sz, "%s", StrategyName(nCode));
    else
        snprintf(s_sz, sizeof s_sz, "Unknown <%d>", nCode);
    return s_sz;
}

int StrategyCodeOfName(const char* pszName)
{
    if (!pszName)
        return -1;
    // The first match wins, and "Undefined" is a match with code 0, distinct from -1 for no match.
    // Code 3 has a second brand name, which is tried after the loop.
    for (int i = 0; i < 12; ++i)
        if (Equals(pszName, StrategyName(i)))
            return i;
    if (Equals(pszName, g_AlgoNames.aszBrand[2]))
        return 3;
    return -1;
}

int StrategyIndexFromDlx(const char* pszName, const char* pszLayout)
{
    std::string path;
    if (!pszName || !AlgoLayoutPath(pszLayout, &path))
        return 0;
    FILE* f = fopen(path.c_str(), "r");
    if (!f)
        return strcmp(pszLayout, "VASK") == 0 ? StrategyCodeOfName(pszName) : 0;
    int nResult = 0;
    char sz[1024];
    bool bInControl = false, bWanted = false;
    std::string misc;
    // Evaluates the control gathered so far and clears it for the next one. The scan does not stop
    // at a match, so the last equal entry counts: in "VWAP,TVOL,AP" the name "AP" gives 2. Entries
    // lose their line ends but not their blanks, so " AP" would not match.
    auto finishControl = [&]() {
        if (bInControl && bWanted && !misc.empty()) {
            int nPos = 0;
            size_t i = 0;
            while (true) {
                size_t j = misc.find(',', i);
                std::string e = misc.substr(i, j == std::string::npos ? std::string::npos : j - i);
                while (!e.empty() && (e.back() == '\r' || e.back() == '\n'))
                    e.pop_back();
                while (!e.empty() && (e.front() == '\r' || e.front() == '\n'))
                    e.erase(0, 1);
                if (e == pszName)
                    nResult = nPos;
                if (j == std::string::npos)
                    break;
                i = j + 1;
                ++nPos;
            }
        }
        bInControl = bWanted = false;
        misc.clear();
    };
    while (fgets(sz, sizeof sz, f)) {
        if (sz[0] == '\t' && bInControl && !strstr(sz, "CONTROL") && !strstr(sz, "REGION") && !strstr(sz, "//")) {
            // Key lines: "<KEY><VALUE>" pairs; only MISC matters here.
            const char* p = sz;
            while ((p = strchr(p, '<')) != nullptr) {
                const char* ke = strchr(p + 1, '>');
                if (!ke)
                    break;
                std::string key(p + 1, (size_t)(ke - p - 1));
                // The value is the next bracketed text after the key, so "<MISC><VWAP,TVOL>"
                // yields "VWAP,TVOL". An unclosed key or value ends the scan of this line, and a
                // later MISC replaces an earlier one.
                const char* vs = strchr(ke + 1, '<');
                const char* ve = vs ? strchr(vs + 1, '>') : nullptr;
                if (!vs || !ve)
                    break;
                if (key == "MISC")
                    misc.assign(vs + 1, (size_t)(ve - vs - 1));
                p = ve + 1;
            }
            continue;
        }
        finishControl();
        if (sz[0] == '/' && sz[1] == '/')
            continue;
        // The length test guarantees that sz + 12, where the fields start, lies inside the text.
        // Field 0 is the id, field 1 the name and field 3 the class.
        if (strstr(sz, "CONTROL") && !strstr(sz, "REGION") && strlen(sz) > 12) {
            const char* pFields = sz + 12;
            int nId = atoi(Field(pFields, 0).c_str());
            std::string name = Field(pFields, 1);
            int nClass = atoi(Field(pFields, 3).c_str());
            bInControl = true;
            bWanted = StrategyControlClass(nClass) && (nId == 1013 || IsStrategyName(name));
        }
    }
    // The last control has no following line to close it, so it is evaluated here. Without this
    // call a strategy list at the end of the file would be ignored.
    finishControl();
    fclose(f);
    return nResult;
}
