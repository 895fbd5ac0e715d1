// The algorithm layout files ("downloads\<layout>.dlx", sent by the order server): loaded onto a
// real view of the kit (the strategy dialog's view) with their control windows, laid out,
// collapsed and expanded, and read for their WINDOW values and first region's title.
#include <string.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "algostrategy_ids.h"
#include "orders/LayoutControls.h"
#include "orders/AlgoTypes.h"
#include "orders/Dlx.h"
#include "robust/RobustEntries.h"
#include "viewkit.h"
#include "vovo.h"

namespace robust {

namespace {

// Puts each input through the Dlx functions as a file on disk and throws when a text in a loaded
// record has no end inside its field. AddDlxFileEntries registers one Entry, whose run callback
// writes the file, opens a view, loads the regions, checks them and only then lays them out. The
// view, the region list and the kit's error procedure are taken per input and given back on the
// failing path as well as the normal one.
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// N comes from the array's own type, so pass the field itself, not a pointer. strnlen gives N when
// no zero is found: eight letters in a char[8] throw, seven and a zero pass.
template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N)
        throw std::runtime_error(std::string(pszName) + " without its end");
}

// Regions and controls share this record type, so one check serves both.
void CheckRecord(const tdDlxItemRec* p)
{
    Ended(p->szLeftList, "left list");
    Ended(p->szTopList, "top list");
    Ended(p->szWidthList, "width list");
    Ended(p->szHeightList, "height list");
    Ended(p->szText, "text");
    Ended(p->szCaption, "caption");
    Ended(p->szName, "name");
    Ended(p->szMisc, "MISC");
    Ended(p->szInit, "INIT");
    Ended(p->szIndex, "INDEX");
    // The capacity must also hold the closing zero: a text of 9 characters needs at least 10.
    if (p->pszAction && strlen(p->pszAction) >= (size_t)p->nActionCapacity)
        throw std::runtime_error("action text past its capacity");
    if (!p->pszAction && p->nActionCapacity)
        throw std::runtime_error("action capacity without a text");
}

const char kSeedFull[] =
    "// a layout of every kind of line\n"
    "WINDOW\n"
    "\t<WIDTH><320>\n"
    "\t<HEIGHT><240>\n"
    "REGION,1,900,IDC_Region1,Order,0,0,0,300,0,0,1,1,100,50,-,-,-,-,the rest\n"
    "    CONTROL,1001,STRATEGY,Strategy:,8,5,5,80,60,0,1,0,0,-,-,-,-,2\n"
    "\t<MISC><VWAP,TWAP,DMA><INDEX><1,5,9><SAVE><1>\n"
    "    CONTROL,1002,START,Start,1,5,20,40,12,1,1,0,0,STRATEGY,-,-,-,1\n"
    "\t<INIT><09:30><MOD><800><ACT><SHOW 1003><ACT><HIDE 1004>\n"
    "    CONTROL,1003,0LEG,Leg,12,5,35,40,12,2,1,0,0,-,STRATEGY+START,-,-,3\n"
    "\t<MISC><0LEG EXTENDED>\n"
    "    CONTROL,1004,SPIN,,11,50,20,10,12,3,1,0,0,-,-,-,-,0\n"
    "    CONTROL,1005,LINE,,13,0,50,300,1,0,1,0,0,-,-,-,-,0\n"
    "    CONTROL,1006,DATE,,14,5,60,60,12,0,1,0,0,-,-,-,-,4\n"
    "    CONTROL,1007,TRACK,,10,5,75,60,12,0,1,0,0,-,-,-,-,0\n"
    "    CONTROL,1008,CHK,Check,6,5,90,60,12,0,1,0,0,-,-,-,-,5\n"
    "    CONTROL,1009,GRP,Group,2,0,0,0,0,0,1,50,50,-,-,CHK,GRP,0\n"
    "    CONTROL,1,OKBTN,OK,15,0,0,0,0,0,1,0,0,-,-,-,-,6\n"
    "REGION,2,901,IDC_Region5,More,0,0,0,0,-3,3,2,1,50,0,IDC_Region1,IDC_Region1,IDC_Region1,-,IDC_Region1\n"
    "    CONTROL,1010,IDC_L2HOTBUTTON0,Hot,3,0,0,-8,-2,0,1,0,0,-,-,-,-,0\n"
    "    CONTROL,1011,CMB,,7,0,0,0,-2,0,1,100,0,-,-,-,-,0\n"
    "\t<INIT><>\n";

// Has no WINDOW block, so the WIDTH lookup also meets a file without one. The second CONTROL is
// indented by a tab instead of spaces.
const char kSeedSmall[] =
    "REGION,1,0,R,cap,0,0,0,200,100,0,0,1,0,0,-,-,-,-,text\n"
    "    CONTROL,1101,A,Cap,1,10,10,40,12,0,1,0,0,-,-,-,-,1\n"
    "\t<MISC><2 LEG>\n"
    "\tCONTROL,1102,B,Cap,0,10,10,40,12,0,1,0,0,-,-,-,-,0\n";

} // namespace

void AddDlxFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.dlxlayout";
    // The last seed has lines cut short and a CONTROL before any REGION.
    e.seeds = {kSeedFull, kSeedSmall, "    CONTROL,1,A,B,1\nREGION,1\n"};
    // The Level II skins' ticket layouts the demo server sends.
    for (const char* psz : {"MMID.DLX", "MMIDC.DLX"})
        e.seeds.push_back(ReadWholeFile(SourceDir() + "\\tests\\peers\\files\\" + psz));
    // Up to a few hundred control windows per input.
    e.nHangSeconds = 60;
    e.run = [](const std::string& in) {
        static bool s_bKit;
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        if (!s_bKit) {
            // Set before the call, so the controls are initialised at most once per process.
            s_bKit = true;
            kdtest::InitLayoutControls();
        }
        SetAlgoInstallPath(nullptr);   // the current directory, the run's throw-away folder
        CreateDirectoryA("downloads", nullptr);
        WriteWholeFile("downloads\\RBST.dlx", in);
        VWERRORPROC old = vwSetErrorProc(QuietKit);   // the field limit is reported, not shown
        HVIEW view = vwCreateView(hInst, IDD_ALGO_STRATEGY, nullptr, DefViewProc, nullptr);
        if (!view) {
            // This exit comes before the try block, so it must put the error procedure back
            // itself.
            vwSetErrorProc(old);
            throw std::runtime_error("no view to load into");
        }
        HWND hWnd = vwGetViewWindow(view);
        g_nDlxLegCount = 3;
        DlxTextHeight(hWnd);
        tdDlxItemRec* pList = nullptr;
        // The name goes in without ".dlx", though the file was written with it.
        int nLoaded = LoadDlxFile(hWnd, "downloads\\RBST", &pList);
        try {
            // The list has two levels: pNextRegion links the regions, and pNextControl leads from
            // a region through its controls.
            for (tdDlxItemRec* r = pList; r; r = r->pNextRegion) {
                CheckRecord(r);
                for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
                    CheckRecord(c);
            }
            // The layout calls run only on a loaded, non-empty list whose texts have passed the
            // check above.
            if (nLoaded && pList) {
                DlxLayoutRegions(600, 400, pList, view, hWnd, 7, 15);
                DlxToggleRegion(hWnd, pList, true, false);
                DlxToggleRegion(hWnd, pList, false, true);
                DlxShiftHotButtons(pList, true);
                DlxSetCaptions(hWnd, pList);
                DlxMaxRegionWidth(pList);
                DlxTotalRegionHeight(pList);
            }
            // Takes the file name instead of the list, so it runs even when nothing was loaded.
            DlxWindowValue("WIDTH", "downloads\\RBST");
            char sz[128];
            // With the buffer zeroed, a reader that writes nothing leaves an empty title, which
            // passes.
            memset(sz, 0, sizeof sz);
            DlxFirstRegionTitle(sz, "downloads\\RBST");
            Ended(sz, "first region title");
        } catch (...) {
            // The regions go before the view, as on the normal path, and the bare throw passes on
            // the same exception.
            DlxFreeRegions(&pList);
            vwCloseView(view);
            vwSetErrorProc(old);
            throw;
        }
        DlxFreeRegions(&pList);
        vwCloseView(view);
        vwSetErrorProc(old);
        g_nDlxLegCount = 0;
        return nLoaded == 1;
    };
    v.push_back(e);
}

} // namespace robust
