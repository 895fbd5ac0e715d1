// Entry point of the Level II window's link commands (WM_COMMAND of the field-command id, whose
// lParam is a command block "nn", a terminator, the value from the fourth character on): what an
// outside program hands the command link, the symbol link groups or the work-order opener, into
// a real Level II window opened once on the harness's never-shown frame. SETCHAMCODE reads the
// ticket's algorithm boxes, SETTRADEACCOUNT the login's accounts, SETSTAGE the route list; a
// press of Buy or Sell reaches the order checks and stops there, no trading link being up.
#include <string.h>

#include <stdexcept>
#include <string>

#include <windows.h>

#include "../RorUru64/src/WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/PlaceholderViews.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2Data.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "robust/RobustEntries.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/level2_ids.h"

namespace robust {

namespace {

HWND s_hLevel2;

bool MakeLevel2()
{
    if (s_hLevel2 && IsWindow(s_hLevel2) && Level2DataOf(s_hLevel2)) return true;
    s_hLevel2 = nullptr;
    if (!MakeDeskFrame()) return false;
    if (!QBuf) StartFeedClient();
    if (!QBuf) return false;
    static bool s_bClasses;
    if (!s_bClasses) {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        RegisterLvl2MontageClass(GetModuleHandleA(nullptr));
        s_bClasses = true;
    }
    InstallQuotePageHost();
    InstallLevel2Opener();
    *Level2TemplateSettings() = tdViewSettingsRec();
    ForgetLevel2ProcessOptions();
    char sz[32] = "IBM";
    s_hLevel2 = CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, sz);
    // The other entries' layouts open the frame's usual windows of the kind.
    InstallPlaceholderOpeners();
    return s_hLevel2 && Level2DataOf(s_hLevel2);
}

// A text field of the form that an outside value fills: ended within its bytes.
void CheckEnded(const char* p, size_t n, const char* pszName)
{
    if (strnlen(p, n) >= n) throw std::string("the form's ") + pszName + " is not ended";
}

bool RunLinkCommand(const std::string& in)
{
    if (!MakeLevel2()) throw std::runtime_error("no Level II window");
    const bool bStress = g_bStressMode;
    g_bStressMode = true;
    // The block is a zero-ended text, as the senders hand it.
    const std::string block(in.c_str());
    LRESULT n = SendMessageA(s_hLevel2, WM_COMMAND, MAKEWPARAM(IDC_L2_FIELD_COMMAND, 0),
                             reinterpret_cast<LPARAM>(block.c_str()));
    MSG m;
    for (int i = 0; i < 200 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    g_bStressMode = bStress;
    if (n < 0 || n > 8) throw std::runtime_error("answer " + std::to_string(n) + " no command gives");
    if (!IsWindow(s_hLevel2)) return false; // a command may close it: the next input opens another
    const tdLevel2Data* d = Level2DataOf(s_hLevel2);
    if (!d) throw std::runtime_error("the window lost its data");
    try {
        CheckEnded(d->Form.szLinkedText, sizeof d->Form.szLinkedText, "linked text");
        CheckEnded(d->Form.szStageText, sizeof d->Form.szStageText, "stage text");
        CheckEnded(d->szCode, sizeof d->szCode, "order id");
    } catch (const std::string& s) {
        throw std::runtime_error(s);
    }
    return n == 1;
}

} // namespace

void AddLevel2LinkEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "level2.link_command";
    e.shape = SHAPE_TEXT;
    // As the senders write them: the field code in two places, a colon, the value.
    e.seeds = {" 2:MSFT", " 3:300", " 4:10.25", " 6:LMT", " 9:DAY", "12:TRUE", "34:ACC2", "35:1",
               "40:10.30", "42:" + std::string(40, 'T'), "58:" + std::string(40, 'O'), "59:,Strategy,VWAP",
               "59:,,", "60:NSDQ", "61:" + std::string(40, 'P'), "62:500", "17:", "19:"};
    e.run = RunLinkCommand;
    v.push_back(e);
}

} // namespace robust
