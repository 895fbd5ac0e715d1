// Application initialisation. Temporary: of its steps only the last ones run so far -- the
// profile folders and the restore of the current layout; icons, cursors, formula functions,
// studies and the route file come with its own issue.
#include <direct.h>
#include <errno.h>
#include <stdio.h>

#include "defaults/TradeDefaults.h"
#include "frame/Frame.h"
#include "toolkit/MsgBox.h"

namespace {

bool MakeFolder(const char* pszPath) { return _mkdir(pszPath) == 0 || errno == EEXIST; }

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

} // namespace

void AppInit() {
    SetCurrentDirectoryA(g_Settings.szHomePath);
    CreateProfileDirs();
    RestoreScheme(g_szLayoutName, 0);
}
