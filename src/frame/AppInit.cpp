// Application initialisation: the one-time set-up between the frame's creation and the message
// loop. The order matters: the formula function table before any formula, the installation
// directory as the current directory before any file is opened, and the view parameter blocks,
// trade defaults, symbol defaults and text tables before the layout replays the saved windows.
#include <windows.h>
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <ole2.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "charts/Basket.h"
#include "charts/ChartRecords.h"
#include "charts/Formula.h"
#include "charts/FormulaStudy.h"
#include "charts/HistoryFiles.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/AppInit.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/FrameNeighbours.h"
#include "frame/StartupResources.h"
#include "frame/TradeDefaultsStartup.h"
#include "frame/ViewParams.h"
#include "level2/Montage.h"
#include "links/Routes.h"
#include "news/TimeSalesFiles.h"
#include "news/TimeSalesPrints.h"
#include "news/TopTenFiles.h"
#include "news/TopTenList.h"
#include "news/TradeSummaryWindow.h"
#include "quotes/DynQuoteFiles.h"
#include "quotes/Quotes.h"
#include "toolkit/MsgBox.h"
#include "toolkit/SkinSet.h"

int g_nLevel2SkinNumber = 0;
FILE* g_pNewsLog = nullptr;

namespace {
AppInitStepFn g_pfnStep = nullptr;

void Step(const char* pszName) {
    LogTraceFrame("AppInit: %s", pszName);
    if (g_pfnStep) g_pfnStep(pszName);
}

void CheckSystemDate(int* pnYear, int* pnMonth, int* pnDay) {
    if (GetStartupLocalDate(pnYear, pnMonth, pnDay)) return;
    ShowMessageBox(nullptr, "Please set your System Date to a current date.", "DATE ERROR", MB_OK);
    StartupExit(-1);
}

// The current layout file exists afterwards, empty when it was missing; nothing is written.
void TouchLayoutFile(const char* pszName) {
    int fd = _open(pszName, _O_RDWR | _O_BINARY | _O_CREAT, _S_IREAD | _S_IWRITE);
    if (fd < 0) fd = _open(pszName, _O_RDONLY | _O_BINARY); // a read-only layout still exists
    if (fd >= 0) _close(fd);
}

} // namespace

void SetAppInitStepHook(AppInitStepFn pfn) { g_pfnStep = pfn; }

const BuiltInFormula kBuiltInFormulas[5] = {
    {"OrderimbalBuy", "Orderimbalance == 7 OR OrderImbalance == 9"},
    {"OrderimbalSell", "Orderimbalance == 8 || OrderImbalance == 10"},
    {"Vwap", "Vwapvolume / Vwapshares"},
    {"Change", "Last - Prevclose"},
    {"PercentChange", "((Last/Prevclose)*100-100)"},
};

void ApplyLayoutNameCheck(char* pszName) {
    // Case-sensitive on purpose: only the "Lite" layouts of the light installation are replaced.
    if (strstr(pszName, "Lite.lay")) strcpy(pszName, "Untitled.lay");
}

bool ReadDirectoryLogin(BYTE* pLoginRec) {
    if (!pLoginRec) return false;
    FILE* f = fopen("logindns.tab", "rb"); // read-only: the file is never written here
    if (!f) return false;
    BYTE ab[kLoginRecBytes];
    size_t n = fread(ab, 1, sizeof ab, f);
    fclose(f);
    memcpy(pLoginRec, ab, n);
    BYTE& bProxy = pLoginRec[kLoginProxyOffset];
    if (bProxy != '1' && bProxy != 0) bProxy = 0;
    return true;
}

void AppInit() {
    Step("skins");
    g_SkinSet.Select(g_nLevel2SkinNumber);
    Step("common controls");
    INITCOMMONCONTROLSEX icc = {8, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    Step("ole");
    OleInitialize(nullptr);
    Step("montage class");
    RegisterLvl2MontageClass(g_hInst);
    Step("cursors and bitmaps");
    LoadSharedCursorsAndBitmaps(g_hInst);
    Step("date check");
    int nYear = 0, nMonth = 0, nDay = 0;
    CheckSystemDate(&nYear, &nMonth, &nDay);
    Step("colour depth");
    HDC hdc = GetDC(g_hFrameWnd);
    PaletteDisplay = GetDeviceCaps(hdc, NUMCOLORS) != -1 ? 1 : 0;
    ReleaseDC(g_hFrameWnd, hdc);
    Step("news log and formula functions");
    if (!g_pNewsLog) g_pNewsLog = fopen("CspNews.log", "wb");
    RegisterMathFunctions(ProgramFormulaFunctions());
    RegisterStudyFunctions(ProgramFormulaFunctions());
    Step("installation directory");
    SetCurrentDirectoryA(g_Settings.szHomePath[0] ? g_Settings.szHomePath : g_Settings.szInstallPath);
    Step("routes");
    ParseRoutesFile("routes.txt", -1, false);
    Step("layout file");
    TouchLayoutFile(g_szLayoutName);
    Step("formulas");
    ProgramUserFormulas().LoadFormulas("Formula.txt");
    for (const BuiltInFormula& f : kBuiltInFormulas) ProgramUserFormulas().Set(f.pszName, f.pszDefinition);
    Step("layout header defaults");
    g_szSymbolListName[0] = 0;
    if (!ChartHistorySuffix[0]) strcpy(ChartHistorySuffix, ".US1");
    OrderConfirmMode = 0;
    SetLayoutBuildNumber(495);
    Step("work buffers");
    AllocWorkBuffers();
    Step("feed client");
    // The feed client hooks itself into the quote pump; it sends nothing until a login.
    if (!CspStarted()) StartFeedClient();
    InstallFrameMsgHandlers();
    InstallHistoryPumpHandlers();
    InstallTimeSalesPump();
    InstallTopTenPump();
    Step("baskets and account values");
    InitBaskets();
    SubscribeAccountValues();
    Step("chart defaults");
    tdDayDate d = {};
    d.nYear = nYear;
    d.nMonth = nMonth;
    d.nDay = nDay;
    TodayDayNumber = DateToDayNumber(&d);
    BuildChartDefaults();
    // The charts' shared header and pen block are the frame's; "Chart.def" overrides them.
    SetChartDefaultBuffers(ChartDefaults, ChartPropertyBlock);
    g_bChartSmoothing = g_Settings.bChartSmoothing;
    LoadChartDefaults();
    Step("view parameter blocks");
    BuildViewParamBlocks(PaletteDisplay == 1);
    // The Dynamic Quote block holds its five colour sets; its copy follows it.
    FillDynQuoteDefaultColors(DynQuoteParams);
    if (DynQuoteParams && DynQuoteParamsCopy) *DynQuoteParamsCopy = *DynQuoteParams;
    // The Time and Sales windows start from their kind's block; its copy is "Restore System Defaults".
    SetTimeSalesParamBlocks(TimeSalesParams, TimeSalesParamsCopy);
    SetTopTenParamBlock(TopTenParams);
    SetTradeSummaryParamBlock(TradeSummaryParams);
    Step("trade defaults");
    StartTradeDefaults();
    Step("symbol defaults");
    LoadSymbolDefaults("Symbols.def");
    Step("ticker defaults");
    BuildTickerDefaults();
    Step("text tables");
    if (!LoadStartupTextTables()) return;
    Step("option params copy");
    RecopyOptionParams();
    Step("layout name check");
    ApplyLayoutNameCheck(g_szLayoutName);
    Step("directory login");
    ReadDirectoryLogin(g_pLoginRec);
    Step("profile folders");
    CreateProfileDirs();
    Step("restore layout");
    RestoreScheme(g_szLayoutName, 0);
    Step("focus last window");
    if (g_hFrameWnd) SendMessageA(g_hFrameWnd, UM_FOCUSLASTWINDOW, 0, 0);
}
