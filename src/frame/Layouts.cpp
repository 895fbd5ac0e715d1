// Layout files and desktop schemes. Temporary: the layout header's program-wide fields are
// kept here; reading and writing ".lay" files comes with its own issue, so a start restores no
// views and the header's build number stays at 495 ("no layout").
#include <string.h>

#include "frame/Frame.h"

char g_szLayoutName[13] = "Untitled.lay";
char g_szHistorySuffix[8] = ".US1";
float g_fPortfolioCalcFactor = 1.0f;
RECT g_rcFrameSaved = {0, 0, 0, 0};

namespace {
long g_nLayoutBuild = 495;
}

int RestoreScheme(const char*, int) { return 0; }
void ShowAllWindows() {}
long LayoutBuildNumber() { return g_nLayoutBuild; }
void SetLayoutBuildNumber(long n) { g_nLayoutBuild = n; }
void SaveLayout() {}
