// Temporary entry points of later subsystems for the initialisation, the work timer and the
// frame's message handlers. None of these exists elsewhere in the tree yet (the chart engine,
// the quote, option and Level II windows are placeholders); the feed's own calls (FreeLevel2Books, RequestFeedHistory) and the frame's
// RequestLevel2Snapshot are called directly.
//
//   RegisterMathFunctions, RegisterStudyFunctions,
//   InitBaskets                                             nothing yet
//   CreateProfileDirs                                       real: the profile folders, then
//                                                           the trade defaults' InitProfiles
//   LoadFormulas                                            nothing yet (no formula language)
//   AddFormula and the list readers                         real: a name keeps its last text
//   RepaintTimeSalesTables                                  real: ClearTimeSalesTables
//   LoadTickerSymbols                                       real: the Ticker's own reload
//   SetOptionAnalysisSymbol,
//   ResetSymbolOptionData     real: the feed's ReleaseAllKdOptionData
//   BuildBasketHistory                                      no baskets yet: answers false
#include "frame/FrameNeighbours.h"

#include <direct.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "news/TimeSalesWindow.h"
#include "quotes/TickerWindow.h"
#include "toolkit/MsgBox.h"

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
    SetProfileFolders(g_Settings.szInstallPath);
    for (const char* p : {ProfilesFolder, DefaultProfileFolder, StandardProfileFolder}) {
        if (!MakeFolder(p)) {
            ShowMessageBox(nullptr, "Error creating profile directories.", "Error", MB_ICONERROR);
            return;
        }
    }
    InitProfiles();
}

void SetOptionAnalysisSymbol(HWND) {}
void RepaintTimeSalesTables(HWND hView) { ClearTimeSalesTables(hView); }
void LoadTickerSymbols(HWND hView, const char*) {
    // The Ticker knows its own name; it takes its symbol file again.
    if (TickerStateOf(hView)) LoadTickerSymbols(hView);
}
bool BuildBasketHistory(int) { return false; }
void ResetSymbolOptionData() { ReleaseAllKdOptionData(); }
