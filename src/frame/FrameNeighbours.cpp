// Temporary entry points of later subsystems for the initialisation, the work timer and the
// frame's message handlers. None of these exists elsewhere in the tree yet (the chart engine,
// the quote, option and Level II windows are placeholders); the feed's own calls (FreeLevel2Books, RequestFeedHistory) and the frame's
// RequestLevel2Snapshot are called directly.
//
//   CreateProfileDirs                                       real: the profile folders, then
//                                                           the trade defaults' InitProfiles
//   RepaintTimeSalesTables                                  real: ClearTimeSalesTables
//   LoadTickerSymbols                                       real: the Ticker's own reload
//   ResetSymbolOptionData     real: the feed's ReleaseAllKdOptionData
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

void RepaintTimeSalesTables(HWND hView) { ClearTimeSalesTables(hView); }
void LoadTickerSymbols(HWND hView, const char*) {
    // The Ticker knows its own name; it takes its symbol file again.
    if (TickerStateOf(hView)) LoadTickerSymbols(hView);
}
void ResetSymbolOptionData() { ReleaseAllKdOptionData(); }
