// The algorithm defaults files and texts read into the strategy dialog's controls: a route's
// defaults file ("<route>.def"), the hot-key algorithm file ("HK<type>.ini"), the strategy
// defaults file ("<type>_Strategy.ini"), an order's parameter text and the layout's value look-up.
// All are loaded into one real view of the kit holding a small layout's control windows.
#include <string.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "algostrategy_ids.h"
#include "orders/LayoutControls.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/Dlx.h"
#include "robust/RobustEntries.h"
#include "toolkit/GwUtil.h"
#include "viewkit.h"
#include "vovo.h"

namespace robust {

namespace {

// Loads algorithm defaults from files and parameter texts into one real dialog view and checks
// that bounded texts stay within their sizes. TheDialog builds the view from a small layout on
// first use, and later inputs load into the same controls. NewOrder resets the global order state
// before a load, and SetCurrentAlgoTypeText picks the type from which the hot-key, strategy and
// layout file names are formed. Each entry writes its input under the name the loader looks for,
// so type, file and load must agree.
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// STRATEGY pairs its three items with the INDEX values 0, 1 and 5, so position and stored value
// differ: TWAP is item 2 but is saved as 5, which is why the seeds use STRATEGY=5.
const char kLayout[] =
    "REGION,1,900,IDC_Region1,Order,0,0,0,300,0,0,1,1,100,50,-,-,-,-,the rest\n"
    "    CONTROL,1013,STRATEGY,Strategy:,8,5,5,80,60,0,1,0,0,-,-,-,-,1\n"
    "\t<MISC><Undefined,VWAP,TWAP><INDEX><0,1,5><SAVE><1>\n"
    "    CONTROL,1101,PARTRATE,Rate,1,5,20,40,12,0,1,0,0,-,-,-,-,2\n"
    "\t<MISC><DIGIT_ONLY><SAVE><1>\n"
    "    CONTROL,1102,ANONYMOUS,Anon,6,5,35,40,12,0,1,0,0,-,-,-,-,3\n"
    "\t<SAVE><1>\n"
    "    CONTROL,1103,MODE,Mode,10,5,50,60,12,0,1,0,0,-,-,-,-,4\n"
    "\t<MISC><Passive,Neutral,Aggressive><INIT><0 2 1><SAVE><1>\n"
    "    CONTROL,1109,EFFTIME,Start,1,5,65,40,12,0,1,0,0,-,-,-,-,5\n"
    "\t<MISC><TIME FORMAT><SAVE><1>\n"
    "    CONTROL,1110,STARTTIME,Has start,6,5,80,40,12,0,1,0,0,-,-,-,-,6\n"
    "\t<SAVE><1>\n"
    "    CONTROL,1112,DURATION,Duration,6,5,95,40,12,0,1,0,0,-,-,-,-,7\n"
    "\t<SAVE><1>\n"
    "    CONTROL,1113,EXPTIME,End,1,5,110,40,12,0,1,0,0,-,-,-,-,8\n"
    "\t<MISC><TIME><SAVE><1>\n"
    "    CONTROL,1114,PEGGED,Peg,1,5,125,40,12,0,1,0,0,-,-,-,-,9\n"
    "\t<MISC><1102 PEG FLOAT_ONLY><SAVE><1>\n";

struct Dialog {
    HVIEW view = nullptr;
    HWND hWnd = nullptr;
    tdDlxItemRec* pList = nullptr;
};

// The view is made once: its controls keep what the last input left in them, as a dialog's do.
Dialog& TheDialog()
{
    static Dialog s_d;
    if (s_d.view)
        return s_d;
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    kdtest::InitLayoutControls(QuietKit);
    SetAlgoInstallPath(nullptr);   // the current directory, the run's throw-away folder
    CreateDirectoryA("downloads", nullptr);
    // The layout must be on disk before LoadDlxFile is called, which is given the same path
    // without the .dlx extension.
    WriteWholeFile("downloads\\RBSTDLG.dlx", kLayout);
    s_d.view = vwCreateView(hInst, IDD_ALGO_STRATEGY, nullptr, DefViewProc, nullptr);
    if (!s_d.view)
        throw std::runtime_error("no view to load into");
    s_d.hWnd = vwGetViewWindow(s_d.view);
    if (LoadDlxFile(s_d.hWnd, "downloads\\RBSTDLG", &s_d.pList) != 1)
        throw std::runtime_error("the dialog's layout did not load");
    // The list has two levels: regions are chained by pNextRegion, and each region heads its own
    // chain of controls. The inner loop starts at pNextControl because the region record is not a
    // control itself.
    for (tdDlxItemRec* r = s_d.pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
            DlxInitControl(s_d.hWnd, c);
    return s_d;
}

// The dialog state of a new VASK-family order on the route "RBST".
void NewOrder(int nType)
{
    // Clears the whole state, so nothing carries over from the last input. Flags such as
    // bHotKeySetup and nKind must therefore be set after this call.
    memset(&g_AlgoDlg, 0, sizeof g_AlgoDlg);
    g_AlgoDlg.nType = nType;
    snprintf(g_AlgoDlg.szRoute, sizeof g_AlgoDlg.szRoute, "RBST");
    snprintf(g_AlgoDlg.szLayout, sizeof g_AlgoDlg.szLayout, "downloads\\RBSTDLG");
    g_AlgoDlg.nShares = 500;
    g_AlgoDlg.dPrice = 10;
}

// The current type names files: whatever was read, it is a bare file name or none.
std::string TypeIsWhole()
{
    // An empty type is allowed. The length is tested first, so the name check does not run over a
    // text without its end.
    if (g_szAlgoType[0] && (strnlen(g_szAlgoType, sizeof g_szAlgoType) >= sizeof g_szAlgoType || !IsBareFileName(g_szAlgoType)))
        return "the current algorithm type is no bare file name";
    return std::string();
}

} // namespace

void AddAlgoDefaultsEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    // The same Entry is reused for all five pushes with only name, seeds and run replaced, so this
    // check and the text shape hold for each of them.
    e.check = TypeIsWhole;

    e.name = "file.algoroutedefaults";
    // The defaults file comes in two forms, one comma-separated line or KEY = value lines, and the
    // seeds cover both.
    e.seeds = {"2,1,0,1,10,15,1\n", "-1,0,0,0,1,0,0\n",
               "  STRATEGY = 5\n  PARTRATE = 25\n ANONYMOUS = 1\n      MODE = 2\n   EFFTIME = 930\n   EXPTIME = 9\n"};
    e.run = [](const std::string& in) {
        Dialog& d = TheDialog();
        NewOrder(20);
        WriteWholeFile("RBST.def", in);
        LoadDlxDefaults(d.hWnd, d.pList);
        // The hot-key family reads the same file when its default section has no strategy.
        NewOrder(0);
        g_AlgoDlg.bHotKeySetup = true;
        // The name follows from the type set on the next line: VASK gives VASK_HK.def.
        WriteWholeFile("VASK_HK.def", in);
        SetCurrentAlgoTypeText("VASK");
        LoadHotKeyDefaultSection(d.hWnd, d.pList, 0);
        return true;
    };
    v.push_back(e);

    e.name = "file.algohotkeys";
    e.seeds = {"[Version]\nNumber=1.0\n[Default]\nSTRATEGY=1\nSTRATEGY NAME=VWAP\nPARTRATE=40\nMODE=2\n",
               "[CTL-F1]\nSTRATEGY=5\nPARTRATE=x|y\nANONYMOUS=1\nEFFTIME=0930\n[Current]\nSTRATEGY=-1\n"};
    e.run = [](const std::string& in) {
        Dialog& d = TheDialog();
        NewOrder(0);
        g_AlgoDlg.bHotKeySetup = true;
        SetCurrentAlgoTypeText("VASK");
        WriteWholeFile("HKVASK.ini", in);
        bool bLoaded = LoadHotKeyDefaults(d.hWnd, d.pList, "CTL-F1", 0);
        LoadHotKeyDefaultSection(d.hWnd, d.pList, 0);
        char sz[64];
        // The buffer is larger than the 32 bytes the call is told of and is filled with non-zero
        // bytes, so a missing terminator shows up as a length of 32.
        memset(sz, 0x5A, sizeof sz);
        GetHotKeyStrategyText("VASK", "CTL-F1", sz, 32);
        if (strnlen(sz, 32) >= 32)
            throw std::runtime_error("the strategy text ran past its size");
        HotKeySectionHasStrategy("Default");
        LoadDlxCurrentValues("CTL-F1");
        ClearCurrentSection();
        return bLoaded;
    };
    v.push_back(e);

    e.name = "file.algostrategy";
    e.seeds = {"[5]\nSTRATEGY=5\nSTRATEGY NAME=TWAP\nPARTRATE=30\nANONYMOUS=1\nMODE=0\n", "[1]\nSTRATEGY=\nPARTRATE=99\n"};
    e.run = [](const std::string& in) {
        Dialog& d = TheDialog();
        NewOrder(20);
        SetCurrentAlgoTypeText("VASK");
        WriteWholeFile("VASK_Strategy.ini", in);
        bool bAny = false;
        // Combo positions, not stored values: through the layout's INDEX, 1 stands for strategy 1
        // and 2 for strategy 5, matching the sections [1] and [5] in the seeds.
        for (int n : {1, 2}) {
            SendMessageA(GetDlgItem(d.hWnd, 1013), CB_SETCURSEL, (WPARAM)n, 0);
            // The load stands before bAny so that it runs for both strategies; the other way
            // round, a first success would skip the second.
            bAny = LoadStrategyDefaults(d.hWnd, d.pList) || bAny;
        }
        return bAny;
    };
    v.push_back(e);

    e.name = "text.algoparams";
    e.seeds = {"_TYPE=|_VERSION=11.0|STRATEGY=5|EFFTIME=930|EXPTIME=45|DURATION=1|",
               "START=1|END=1|DUR=1|MODE=10|PEGGED=1.25|ANONYMOUS=1|", "_TYPE=RBSTDLG|XRoute=VASK|MODE=0|PARTRATE"};
    e.run = [](const std::string& in) {
        Dialog& d = TheDialog();
        std::string text(in.c_str());   // the text ends at its first zero, as the record store's do
        // The same text is loaded under three order types, each from a fresh state, so one load
        // cannot hide what another does.
        for (int nType : {20, 9, 10}) {
            NewOrder(nType);
            g_AlgoDlg.nKind = 1;
            g_AlgoDlg.nLegCount = 2;
            LoadAlgoTextIntoDialogFrom(d.hWnd, d.pList, text.c_str());
        }
        char szRoute[32] = "RBST";
        GetAlgoTypeOfOrder(text.c_str(), szRoute);
        if (strnlen(szRoute, sizeof szRoute) >= sizeof szRoute)
            throw std::runtime_error("the route ran past its size");
        return ReadAlgoTypeVersion(text.c_str()) > 0;
    };
    v.push_back(e);

    e.name = "file.dlxvalues";
    e.seeds = {kLayout, "    CONTROL,1,STRATEGY,S,8\n\t<MISC><A,B><INDEX><9>\n"};
    e.run = [](const std::string& in) {
        CreateDirectoryA("downloads", nullptr);
        WriteWholeFile("downloads\\RBSTV.dlx", in);
        // The type text also names the layout to search, so RBSTV leads to the file just written.
        SetCurrentAlgoTypeText("RBSTV");
        bool bFound = false;
        for (const char* pszKey : {"STRATEGY", "MODE", "ANONYMOUS", "1013", "PARTRATE"}) {
            char szOut[64], szCaption[64];
            memset(szOut, 0x5A, sizeof szOut);
            memset(szCaption, 0x5A, sizeof szCaption);
            // The last argument is true only for "1013", the one key that is a control's number
            // and not its name.
            int n = DlxValueDisplayText(pszKey, "5", szOut, 32, szCaption, 32, pszKey[0] == '1');
            if (strnlen(szOut, 32) >= 32 || strnlen(szCaption, 32) >= 32)
                throw std::runtime_error("a display text ran past its size");
            bFound = bFound || n == 1;
        }
        return bFound;
    };
    v.push_back(e);
}

} // namespace robust
