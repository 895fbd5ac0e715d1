// Temporary entry points of later subsystems for the initialisation, the work timer and the
// frame's message handlers. None of these exists elsewhere in the tree yet (the chart engine,
// the quote, option, time-and-sales and Level II windows and the trade-defaults subsystem are
// placeholders); the feed's own calls (FreeLevel2Books, RequestFeedHistory) and the frame's
// RequestLevel2Snapshot are called directly.
//
//   LoadSkinSet, RegisterLvl2MontageClass, RegisterMathFunctions, RegisterStudyFunctions,
//   InitBaskets, LoadSymbolDefaults                         nothing yet
//   LoadFormulas                                            nothing yet (no formula language)
//   AddFormula and the list readers                         real: a name keeps its last text
//   BroadcastGroupSymbol                                    sends the view UM_VIEWSETSYMBOL
//   SetOptionAnalysisSymbol, RepaintTimeSalesTables, LoadTickerSymbols,
//   ResetSymbolOptionData     real: the feed's ReleaseAllKdOptionData
//   BuildBasketHistory                                      no baskets yet: answers false
//   trade defaults (TradeDefaultsStartup.h): LoadLevel2DefaultsFull re-reads the flat part;
//   UpgradeTradeDefaults sets version 10; SaveLevel2DefaultsFile writes the flat part in the
//   file's format; ReadTradeDefaultsDef nothing yet; TradeDefaultsClearRecord zero-fills;
//   TradeDefaultsAssign copies.
#include "frame/FrameNeighbours.h"

#include <direct.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/TradeDefaultsStartup.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "toolkit/MsgBox.h"

void LoadSkinSet(int) {}
void RegisterLvl2MontageClass(HINSTANCE) {}
void RegisterMathFunctions() {}
void RegisterStudyFunctions() {}
void LoadFormulas(const char*) {}

namespace {
std::vector<std::pair<std::string, std::string>> g_Formulas;
}

void AddFormula(const char* pszName, const char* pszDefinition) {
    if (!pszName || !pszDefinition) return;
    for (auto& f : g_Formulas)
        if (f.first == pszName) {
            f.second = pszDefinition;
            return;
        }
    g_Formulas.emplace_back(pszName, pszDefinition);
}
int UserFormulaCount() { return static_cast<int>(g_Formulas.size()); }
const char* UserFormulaName(int i) {
    return i >= 0 && i < UserFormulaCount() ? g_Formulas[static_cast<size_t>(i)].first.c_str() : nullptr;
}
const char* UserFormulaDefinition(const char* pszName) {
    for (auto& f : g_Formulas)
        if (pszName && f.first == pszName) return f.second.c_str();
    return nullptr;
}
void ClearUserFormulas() { g_Formulas.clear(); }

void InitBaskets() {}
void LoadSymbolDefaults(const char*) {}

namespace {
// The folder names end in a backslash; the folder is made without it.
bool MakeFolder(const char* pszPath) {
    char sz[300];
    lstrcpynA(sz, pszPath, sizeof sz);
    size_t n = strlen(sz);
    if (n > 0 && sz[n - 1] == '\\') sz[n - 1] = 0;
    return _mkdir(sz) == 0 || errno == EEXIST;
}
} // namespace

void CreateProfileDirs() {
    char sz[3][300];
    snprintf(sz[0], sizeof sz[0], "%s\\Profiles\\", g_Settings.szInstallPath);
    snprintf(sz[1], sizeof sz[1], "%s.Default\\", sz[0]);
    snprintf(sz[2], sizeof sz[2], "%s.Standard\\", sz[0]);
    for (auto& p : sz) {
        if (!MakeFolder(p)) {
            ShowMessageBox(nullptr, "Error creating profile directories.", "Error", MB_ICONERROR);
            return;
        }
    }
    InitProfiles();
}

void BroadcastGroupSymbol(const char* pszSymbol, HWND hWnd, int, int) {
    if (hWnd && pszSymbol) SendMessageA(hWnd, UM_VIEWSETSYMBOL, 0, reinterpret_cast<LPARAM>(pszSymbol));
}
void SetOptionAnalysisSymbol(HWND) {}
void RepaintTimeSalesTables(HWND) {}
void LoadTickerSymbols(HWND, const char*) {}
bool BuildBasketHistory(int) { return false; }
void ResetSymbolOptionData() { ReleaseAllKdOptionData(); }

// ---- trade defaults ----

void LoadLevel2DefaultsFull(tdTradeDefaultsFlat* p) { ReadTextModeRecord("lvliidef.def", p, sizeof *p); }
void UpgradeTradeDefaults(tdTradeDefaultsFlat* p) { p->nVersion = 10; }

void SaveLevel2DefaultsFile(const tdTradeDefaultsFlat* p) {
    // The file's format is the record written in text mode: each byte 0x0A stored as 0D 0A.
    const BYTE* pIn = reinterpret_cast<const BYTE*>(p);
    std::string s;
    s.reserve(sizeof *p * 2);
    for (size_t i = 0; i < sizeof *p; ++i) {
        if (pIn[i] == 0x0A) s += '\r';
        s += static_cast<char>(pIn[i]);
    }
    FILE* f = fopen("lvliidef.def.tmp", "wb");
    if (!f) return;
    bool bOk = fwrite(s.data(), 1, s.size(), f) == s.size();
    bOk = fclose(f) == 0 && bOk;
    if (bOk) bOk = MoveFileExA("lvliidef.def.tmp", "lvliidef.def", MOVEFILE_REPLACE_EXISTING) != 0;
    if (!bOk) DeleteFileA("lvliidef.def.tmp");
}

void ReadTradeDefaultsDef(tdTradeDefaultsFlat*) {}
void TradeDefaultsClearRecord(tdTradeDefaultsFlat* p) { memset(p, 0, sizeof *p); }
void TradeDefaultsAssign(tdTradeDefaultsFlat* pTo, const tdTradeDefaultsFlat* pFrom) { memcpy(pTo, pFrom, sizeof *pTo); }
