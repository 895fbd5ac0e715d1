// Algorithm defaults files: the route defaults file ("<route>.def"), the strategy defaults file
// ("<type>_Strategy.ini") and the hot-key algorithm file ("HK<type>.ini").
#include "orders/AlgoParams.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "orders/AlgoHotKeys.h"
#include "orders/AlgoParamsPriv.h"
#include "orders/AlgoTypes.h"
#include "toolkit/GwUtil.h"

using namespace algoparams;

namespace {

const char kMissing[] = "\x01";   // a profile-string default no file holds
const char kHotKeyRouteFile[] = "VASK_HK.def";

// The program's own files, which a route name from the server must not name.
bool IsProgramFileName(const char* pszName)
{
    static const char* const kOwn[] = {"TradeDefaults", "lvliidef", "lvlii", "oentry", "optl",
                                       "SpindrelTradeDefaults", "PairsTradeDefaults", "ZedadiDivirDefaults"};
    for (const char* psz : kOwn)
        if (_stricmp(pszName, psz) == 0)
            return true;
    return false;
}

// "<installation>\<name>", or "C:/<name>" when there is no installation path.
std::string InInstallDir(const std::string& name)
{
    std::string dir = AlgoInstallDir();
    return dir.empty() ? "C:/" + name : dir + "\\" + name;
}

std::string Profile(const char* pszSection, const char* pszKey, const char* pszDefault, const char* pszFile, int cch = 256)
{
    std::string buf((size_t)cch, '\0');
    GetPrivateProfileStringA(pszSection, pszKey, pszDefault, &buf[0], (DWORD)cch, pszFile);
    return std::string(buf.c_str());
}

int ProfileInt(const char* pszSection, const char* pszKey, int nDefault, const char* pszFile)
{
    std::string s = Profile(pszSection, pszKey, kMissing, pszFile);
    return s == kMissing ? nDefault : atoi(s.c_str());
}

std::string InitText(const tdDlxItemRec* p)
{
    std::string s = p->szInit;
    while (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

bool IsReadClass(unsigned c) { return c == 1 || c == 6 || c == 8 || c == 10 || c == 12; }
bool IsCheckClass(unsigned c) { return c == DLX_CLASS_CHECK || c == DLX_CLASS_RADIO; }
bool IsListClass(unsigned c) { return c == DLX_CLASS_COMBO_LIST || c == DLX_CLASS_COMBO_EDIT; }

tdDlxItemRec* FindByName(tdDlxItemRec* pList, const char* pszName)
{
    tdDlxItemRec* pFound = nullptr;
    ForEachControl(pList, [&](tdDlxItemRec*, tdDlxItemRec* p) {
        if (!pFound && strcmp(p->szName, pszName) == 0)
            pFound = p;
    });
    return pFound;
}

void CheckByName(HWND hWnd, tdDlxItemRec* pList, const char* pszName, bool bOn, bool bEvent)
{
    tdDlxItemRec* p = FindByName(pList, pszName);
    if (!p)
        return;
    SetChecked(Ctl(hWnd, p), bOn);
    if (bEvent)
        RunEvent(hWnd, pList, p);
}

// ---- route defaults ----

struct Legacy {
    int a[7];
    int nRead;
};

// The seven numbers of the first line; false when the file is missing or not in that form.
bool ReadLegacyLine(const char* pszFile, Legacy* pOut)
{
    FILE* f = fopen(pszFile, "r");
    if (!f)
        return false;
    char sz[256] = "";
    bool bLine = fgets(sz, sizeof sz, f) != nullptr;
    fclose(f);
    Legacy l = {{-1, 0, 0, 0, 0, 0, 0}, 0};
    if (bLine)
        l.nRead = sscanf(sz, "%d,%d,%d,%d,%d,%d,%d", &l.a[0], &l.a[1], &l.a[2], &l.a[3], &l.a[4], &l.a[5], &l.a[6]);
    if (l.nRead < 1)
        l.nRead = 0;
    *pOut = l;
    return l.nRead > 0;
}

// bHotKey: the default section's variant (flags set both ways, the mode as it stands).
void ApplyLegacy(HWND hWnd, tdDlxItemRec* pList, const Legacy& l, bool bHotKey)
{
    const int nStrategy = l.a[0], nStart = l.a[1], nEnd = l.a[2], nDuration = l.a[3], nMode = l.a[4];
    const int nRate = l.a[5], nAnonymous = l.a[6];
    tdDlxItemRec* pStrategy = FindByName(pList, "STRATEGY");
    if (pStrategy && (nStrategy > 0 || bHotKey)) {
        ListSelect(Ctl(hWnd, pStrategy), nStrategy);
        RunEvent(hWnd, pList, pStrategy);
    }
    // The route's file only ever checks; the default section's reading sets both ways.
    const struct {
        const char* pszName;
        int nValue;
        bool bEvent;
    } flags[] = {{"STARTTIME", nStart, true}, {"ENDTIME", nEnd, true}, {"PARTRATE", 0, false},
                 {"DURATION", nDuration, true}, {"ANONYMOUS", nAnonymous, bHotKey}};
    for (const auto& f : flags) {
        if (strcmp(f.pszName, "PARTRATE") == 0) {
            tdDlxItemRec* p = FindByName(pList, "PARTRATE");
            if (p && nRate)
                SetWindowTextOf(Ctl(hWnd, p), std::to_string(nRate));
        } else if (bHotKey || f.nValue) {
            CheckByName(hWnd, pList, f.pszName, f.nValue != 0, f.bEvent);
        }
    }
    tdDlxItemRec* pMode = FindByName(pList, "MODE");
    if (pMode) {
        // A line that ends before the mode gives the neutral position.
        if (!bHotKey)
            SetTrackPos(Ctl(hWnd, pMode), l.nRead < 5 ? 1 : nMode == 0 ? 0 : nMode == 10 ? 2 : 1);
        else if (nMode >= 0)
            SetTrackPos(Ctl(hWnd, pMode), nMode);
    }
}

// "930" and "9" typed into a time edit of the file read as "09:30" and "09:00".
std::string ClockFromFile(std::string v)
{
    if (IsDigits(v)) {
        if (v.size() <= 2)
            v += ":00";
        else
            v.insert(v.size() - 2, ":");
    }
    if (v.size() > 1 && v[1] == ':')
        v = "0" + v;
    return v;
}

// Pairs "KEY = VALUE" until the end of the file. bSimple: the default section's variant (only the
// first control of a name, values as they stand).
void ReadKeyValues(HWND hWnd, tdDlxItemRec* pList, const char* pszFile, bool bSimple)
{
    FILE* f = fopen(pszFile, "r");
    if (!f)
        return;
    char szKey[128], szValue[256];
    while (fscanf(f, "%127s = %255s\n", szKey, szValue) == 2) {
        unsigned nId = DlxFindControlByName(szKey, pList);
        for (int nCount = 1; nId; ++nCount) {
            tdDlxItemRec* p = DlxFindControl(nId, pList);
            if (p && p->bSave && (nId < 1041 || nId > 1043)) {
                HWND h = Ctl(hWnd, p);
                std::string v = szValue;
                int n = atoi(szValue);
                if (p->nClass == DLX_CLASS_EDIT) {
                    if (!bSimple && (strcmp(szKey, "EFFTIME") == 0 || strcmp(szKey, "EXPTIME") == 0))
                        v = ClockFromFile(v);
                    SetWindowTextOf(h, v);
                } else if (IsCheckClass(p->nClass)) {
                    if (v == "0" || v == "1") {
                        SetChecked(h, n != 0);
                        if (!bSimple || IsWindowEnabled(h) || p->nClass == DLX_CLASS_RADIO)
                            RunEvent(hWnd, pList, p);
                    }
                } else if (IsListClass(p->nClass) && (!bSimple || p->nClass == DLX_CLASS_COMBO_LIST)) {
                    if (n >= 0 || bSimple) {
                        int nItem;
                        if (bSimple || p->szIndex[0] || strchr(p->szMisc, ','))
                            nItem = ListItemOfValue(p, n);
                        else
                            nItem = ListFindExact(h, szValue);
                        ListSelect(h, nItem);
                        RunEvent(hWnd, pList, p);
                    }
                } else if (p->nClass == DLX_CLASS_TRACKBAR) {
                    SetTrackPos(h, n);
                }
            }
            if (bSimple)
                break;
            nId = DlxFindNextByName(szKey, pList, nCount);
        }
    }
    fclose(f);
}

// ---- sections of INI files ----

// Fills the controls from a section (strategy defaults or a hot key's); false when the list named
// "STRATEGY" has no strategy there (bStopOnNoStrategy).
bool LoadSection(HWND hWnd, tdDlxItemRec* pList, const char* pszSection, const char* pszFile, bool bStrategyFile)
{
    bool bOk = true;
    ForEachControl(pList, [&](tdDlxItemRec*, tdDlxItemRec* p) {
        if (!bOk || !p->szName[0] || !p->bSave || p->nId == kIdAlgoType || p->nId == kIdVersion)
            return;
        if (bStrategyFile && g_AlgoDlg.nType == 8 && g_AlgoDlg.nKind == 1 && p->nId == 1037)
            return;
        HWND h = Ctl(hWnd, p);
        const bool bEnabled = h && IsWindowEnabled(h);
        if (p->nClass == DLX_CLASS_EDIT) {
            if (bStrategyFile && p->nId == kIdShares)
                return;
            std::string v = Profile(pszSection, p->szName, kMissing, pszFile);
            SetWindowTextOf(h, v == kMissing ? InitText(p) : v);
        } else if (IsCheckClass(p->nClass)) {
            int n = ProfileInt(pszSection, p->szName, 0, pszFile);
            if (n == 0 || n == 1) {
                SetChecked(h, n != 0);
                if (bEnabled || p->nClass == DLX_CLASS_RADIO)
                    RunEvent(hWnd, pList, p);
            }
        } else if (IsListClass(p->nClass)) {
            if (bStrategyFile && p->nId == kIdStrategyList)
                return;
            int n = ProfileInt(pszSection, p->szName, -1, pszFile);
            if (!bStrategyFile && n < 0 && strcmp(p->szName, "STRATEGY") == 0) {
                bOk = false;
                return;
            }
            if (bStrategyFile && n < 0)
                return;
            ListSelect(h, ListItemOfValue(p, n));
            RunEvent(hWnd, pList, p);
        } else if (p->nClass == DLX_CLASS_TRACKBAR) {
            int n = ProfileInt(pszSection, p->szName, 0, pszFile);
            if (!bStrategyFile || (n >= 0 && bEnabled))
                SetTrackPos(h, n);
        }
    });
    return bOk;
}

// Writes the values of the enabled, saved controls into the section.
void WriteSection(HWND hWnd, tdDlxItemRec* pList, const char* pszSection, const char* pszFile)
{
    ForEachControl(pList, [&](tdDlxItemRec*, tdDlxItemRec* p) {
        HWND h = Ctl(hWnd, p);
        if (!p->szName[0] || !p->bSave || !h || !IsWindowEnabled(h) || p->nId == kIdAlgoType || p->nId == kIdVersion)
            return;
        WritePrivateProfileStringA(pszSection, p->szName, HotKeyValueText(hWnd, p).c_str(), pszFile);
        if (p->nId == kIdStrategyList || strcmp(p->szName, "STRATEGY") == 0)
            WritePrivateProfileStringA(pszSection, "STRATEGY NAME", WindowText(h, 127).c_str(), pszFile);
    });
}

struct LayoutCopy {
    const char* pszSection;
    const char* pszFile;
    bool bReset;
};

bool ResetOrCopyControl(const tdDlxItemRec* p, void* pv)
{
    const LayoutCopy* c = static_cast<const LayoutCopy*>(pv);
    if (!IsReadClass(p->nClass) || !p->szName[0] || !p->bSave || p->nId == kIdAlgoType || p->nId == kIdVersion)
        return true;
    std::string v;
    if (c->bReset) {
        if (p->nClass == DLX_CLASS_EDIT)
            v = "";
        else if (IsListClass(p->nClass))
            v = strcmp(p->szName, "STRATEGY") == 0 ? "-1" : "0";
        else
            v = "0";
        WritePrivateProfileStringA(c->pszSection, p->szName, v.c_str(), c->pszFile);
    } else {
        v = Profile(c->pszSection, p->szName, "0", c->pszFile);
        WritePrivateProfileStringA("Current", p->szName, v.c_str(), c->pszFile);
    }
    return true;
}

} // namespace

// ---- names ----

bool AlgoRouteDefaultsName(char* pszOut, int cchOut, bool bWrite)
{
    if (!pszOut || cchOut <= 0)
        return false;
    pszOut[0] = 0;
    const int t = g_AlgoDlg.nType;
    if ((t == 0 || t == 3) && (g_AlgoDlg.bHotKeySetup || (!bWrite && g_AlgoDlg.bOptionBit4))) {
        snprintf(pszOut, (size_t)cchOut, "%s", kHotKeyRouteFile);
        return true;
    }
    // The route name comes from the server and the file is rewritten whole: it must name a file
    // of the installation folder, and not one of the program's own.
    const char* pszRoute = g_AlgoDlg.szRoute;
    if (!IsBareFileName(pszRoute) || IsProgramFileName(pszRoute))
        return false;
    snprintf(pszOut, (size_t)cchOut, "%s.def", pszRoute);
    return true;
}

bool StrategyDefaultsPath(char* pszOut, int cchOut)
{
    if (!pszOut || cchOut <= 0)
        return false;
    pszOut[0] = 0;
    if (!g_szAlgoType[0])
        return false;
    snprintf(pszOut, (size_t)cchOut, "%s", InInstallDir(std::string(g_szAlgoType) + "_Strategy.ini").c_str());
    return true;
}

void HotKeyAlgoFilePath(char* pszOut)
{
    if (!pszOut)
        return;
    std::string name = std::string("HK") + (g_szAlgoType[0] ? g_szAlgoType : "VASK") + ".ini";
    snprintf(pszOut, MAX_PATH, "%s", InInstallDir(name).c_str());
}

// ---- route defaults ----

void LoadDlxDefaults(HWND hWnd, tdDlxItemRec* pList)
{
    if (g_AlgoDlg.pszOrderText && *g_AlgoDlg.pszOrderText) {
        LoadAlgoTextIntoDialog(hWnd, pList);
        return;
    }
    char szFile[MAX_PATH];
    if (!AlgoRouteDefaultsName(szFile, sizeof szFile, false))
        return;
    Legacy l;
    if (ReadLegacyLine(szFile, &l) && l.a[0] != -1)
        ApplyLegacy(hWnd, pList, l, false);
    else
        ReadKeyValues(hWnd, pList, szFile, false);
}

// ---- strategy defaults ----

namespace {

// The selected strategy's section name; false when none above the first entry is selected.
bool StrategySection(HWND hWnd, char* pszOut, int cch)
{
    HWND h = GetDlgItem(hWnd, kIdStrategyList);
    int nSel = ListSelection(h);
    if (nSel <= 0)
        return false;
    snprintf(pszOut, (size_t)cch, "%d", ListItemValue(h, nSel));
    return true;
}

} // namespace

bool LoadStrategyDefaults(HWND hWnd, tdDlxItemRec* pList)
{
    char szFile[MAX_PATH], szSection[16];
    if (!StrategyDefaultsPath(szFile, sizeof szFile) || !StrategySection(hWnd, szSection, sizeof szSection))
        return false;
    if (Profile(szSection, "STRATEGY", "", szFile).empty())
        return false;
    LoadSection(hWnd, pList, szSection, szFile, true);
    return true;
}

bool SaveStrategyDefaults(HWND hWnd, tdDlxItemRec* pList)
{
    char szFile[MAX_PATH], szSection[16];
    if (!StrategySection(hWnd, szSection, sizeof szSection))
        return false;
    if (!DlxValidateValues(hWnd, pList, true))
        return false;
    if (!StrategyDefaultsPath(szFile, sizeof szFile))
        return false;
    WriteSection(hWnd, pList, szSection, szFile);
    return true;
}

// ---- the hot-key algorithm file ----

void EnsureHotKeyFileVersion()
{
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    if (Profile("Version", "Number", "", szFile).empty())
        WritePrivateProfileStringA("Version", "Number", "1.0", szFile);
}

void ResetDefaultSection(const char* pszSection, const char* pszFile)
{
    static const char* const kReset[][2] = {{"STRATEGY", "-1"}, {"STARTTIME", "0"}, {"ENDTIME", "0"},
                                            {"ANONYMOUS", "0"}, {"PARTRATE", "0"},  {"DURATION", "0"},
                                            {"MODE", "1"},      {"EFFTIME", ""},    {"EXPTIME", ""}};
    for (const auto& k : kReset)
        WritePrivateProfileStringA(pszSection, k[0], k[1], pszFile);
}

void ResetSectionFromLayout(const char* pszSection, const char* pszFile)
{
    LayoutCopy c = {pszSection, pszFile, true};
    DlxScanControlLines(g_AlgoDlg.szLayout, ResetOrCopyControl, &c);
}

bool LoadDlxCurrentValues(const char* pszSection)
{
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    LayoutCopy c = {pszSection, szFile, false};
    return DlxScanControlLines(g_AlgoDlg.szLayout, ResetOrCopyControl, &c);
}

bool HotKeySectionHasStrategy(const char* pszSection)
{
    if (!pszSection || !*pszSection)
        return false;
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    return ProfileInt(pszSection, "STRATEGY", -1, szFile) != -1;
}

void ClearCurrentSection()
{
    if (!HotKeySectionHasStrategy("Current"))
        return;
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    ResetSectionFromLayout("Current", szFile);
}

bool LoadHotKeyDefaults(HWND hWnd, tdDlxItemRec* pList, const char* pszSection, int nType)
{
    const char* pszType = nType == 8 ? g_AlgoNames.aszFirmRoute[1] : nType == 7 ? g_AlgoNames.aszFirmRoute[0]
                          : nType == 14                             ? g_AlgoNames.aszFirmRoute[4]
                                                                    : "VASK";
    SetCurrentAlgoTypeText(pszType[0] ? pszType : "VASK");
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    return LoadSection(hWnd, pList, pszSection ? pszSection : "", szFile, false);
}

bool LoadHotKeyDefaultSection(HWND hWnd, tdDlxItemRec* pList, int nType)
{
    if (HotKeySectionHasStrategy("Default"))
        return LoadHotKeyDefaults(hWnd, pList, "Default", nType);
    char szFile[MAX_PATH];
    if (!AlgoRouteDefaultsName(szFile, sizeof szFile, false))
        return false;
    Legacy l;
    if (ReadLegacyLine(szFile, &l) && l.a[0] != -1) {
        ApplyLegacy(hWnd, pList, l, true);
        return true;
    }
    ReadKeyValues(hWnd, pList, szFile, true);
    return true;
}

// The hot-key setup's save: the section is reset first, so keys of controls without a value
// keep their reset value.
bool SaveHotKeySectionValues(HWND hWnd, tdDlxItemRec* pList, const char* pszSection)
{
    EnsureHotKeyFileVersion();
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    if (strcmp(pszSection, "Default") == 0)
        ResetDefaultSection(pszSection, szFile);
    else
        ResetSectionFromLayout(pszSection, szFile);
    WriteSection(hWnd, pList, pszSection, szFile);
    return true;
}

void GetHotKeyStrategyText(const char* pszRoute, const char* pszSection, char* pszOut, int cchOut)
{
    if (!pszOut || cchOut <= 0)
        return;
    pszOut[0] = 0;
    if (pszRoute && *pszRoute)
        SetCurrentAlgoTypeText(pszRoute);
    if (!HotKeySectionHasStrategy(pszSection))
        return;
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    std::string name = Profile(pszSection, "STRATEGY NAME", "", szFile);
    int nCode = ProfileInt(pszSection, "STRATEGY", -1, szFile);
    if (name.empty() && nCode >= 1 && nCode <= 7)
        name = GetAlgoStrategyName(nCode);
    snprintf(pszOut, (size_t)cchOut, "%s", name.c_str());
}
