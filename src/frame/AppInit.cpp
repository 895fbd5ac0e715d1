// Application initialisation. Temporary: of its steps only the last ones run so far -- the
// profile folders and the restore of the current layout; icons, cursors, formula functions,
// studies and the route file come with its own issue.
#include <direct.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "defaults/TradeDefaults.h"
#include "frame/Frame.h"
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
