// Algorithm types and names: the algorithm type of a route or algorithm name (it selects the
// family of the algorithm parameter dialog), the strategy and urgency names, and the strategy
// code of a strategy name.
// Dependency rule: <windows.h>, the C runtime and toolkit headers only.
#ifndef KD_ORDERS_ALGOTYPES_H
#define KD_ORDERS_ALGOTYPES_H

#include <string>

// The firm's own route codes and brand names are configuration of a deployment; a code or name
// left empty never matches.
struct AlgoNameConfig {
    char aszFirmRoute[5][20];    // the route codes of types 7, 8, 12, 13 and 14, in that order
    char aszBrand[3][32];        // strategy code 3, strategy code 7, another name of code 3
};
extern AlgoNameConfig g_AlgoNames;

// The installation directory the layout files are looked for under ("%s\downloads\%s.dlx").
// Null (the default): the current directory, which the program keeps at its installation
// directory. An empty text means no installation path: no layout-driven type exists.
void SetAlgoInstallPath(const char* pszPath);
// The one builder of a layout file's path: "<installation>\downloads\<layout>.dlx"
// ("downloads\<layout>.dlx" when the installation path is empty). False, and the path left alone, when the
// layout name (a server text) is no bare file name (IsBareFileName); pbHasInstall, when given,
// tells whether an installation path exists.
bool AlgoLayoutPath(const char* pszLayout, std::string* pPath, bool* pbHasInstall = nullptr);
// The installation directory the algorithm files live in; "" when there is none.
std::string AlgoInstallDir();

enum {
    ALGO_TYPE_NONE = -1,
    ALGO_TYPE_VASK = 0,
    ALGO_TYPE_TORV = 5,
    ALGO_TYPE_VASKF = 6,
    ALGO_TYPE_FIRM1 = 7,
    ALGO_TYPE_FIRM2 = 8,
    ALGO_TYPE_FACILITATION = 9,
    ALGO_TYPE_PREFERRED_DESK = 10,
    ALGO_TYPE_DELTA_ADJUSTED = 11,
    ALGO_TYPE_DELTA_HEDGE = 12,
    ALGO_TYPE_FIRM_FACILITATION = 13,
    ALGO_TYPE_FIRM3 = 14,
    ALGO_TYPE_LAYOUT = 20
};

// Names compare exactly, case included. A name that does not pass IsBareFileName never names a
// layout file (it gives -1 once the fixed names are passed).
int GetAlgoType(const char* pszName);
// One result buffer per function, overwritten by the next call.
const char* GetUrgencyName(int nCode);
const char* GetAlgoStrategyName(int nCode, const char* pszLetters = nullptr);
int StrategyCodeOfName(const char* pszName);
// The 0-based position of the name in the strategy list of the layout "downloads\<layout>.dlx"
// (the last equal entry), 0 when none is equal; without the file StrategyCodeOfName when the
// layout is "VASK", else 0. A layout name that is no bare file name gives 0.
int StrategyIndexFromDlx(const char* pszName, const char* pszLayout);

#endif
