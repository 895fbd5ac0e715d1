// The installation's flag and configuration files, read at start-up.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "frame/Frame.h"

StartupSettings g_Settings;

namespace {

// True for a directory of that name too; the contents do not matter.
bool Present(const char* pszName) { return GetFileAttributesA(pszName) != INVALID_FILE_ATTRIBUTES; }

// Removes only line ends; blanks before them are kept.
void CutLineEnd(char* psz) {
    size_t n = strlen(psz);
    while (n > 0 && (psz[n - 1] == '\n' || psz[n - 1] == '\r')) psz[--n] = 0;
}

// The two halves of the Windows system colours, for the bottom and the top ten palette entries.
const PALETTEENTRY kLowSystem[10] = {
    {0, 0, 0, 0}, {128, 0, 0, 0}, {0, 128, 0, 0}, {128, 128, 0, 0}, {0, 0, 128, 0},
    {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
};
const PALETTEENTRY kHighSystem[10] = {
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0}, {0, 255, 0, 0},
    {255, 255, 0, 0}, {0, 0, 255, 0}, {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0},
};

} // namespace

// A missing file turns both flags off, whereas an empty one reads as 0 and turns both on through
// the default case.
void ReadFreeCfg(StartupSettings& s) {
    s.bFreeWindows = s.bWasFreeWindows = false;
    FILE* f = fopen("free.cfg", "rb");
    if (!f) return;
    char sz[65] = "";
    size_t n = fread(sz, 1, 64, f);
    fclose(f);
    sz[n] = 0;
    switch (atoi(sz)) {
    case 2: s.bFreeWindows = false; s.bWasFreeWindows = false; break;
    case 3: s.bFreeWindows = false; s.bWasFreeWindows = true; break;
    case 4: s.bFreeWindows = true; s.bWasFreeWindows = false; break;
    default: s.bFreeWindows = true; s.bWasFreeWindows = true; break; // 1, others, empty file
    }
}

void ReadFlagFiles(StartupSettings& s) {
    s.bHideTopButtons = Present("buttons.cfg");
    // Inverted: the file's presence switches the maximised start off.
    s.bStartMaximized = !Present("WinMax.cfg");
    s.bAlertFormulas = Present("Formulas.cfg");
    ReadFreeCfg(s);
    s.bChartSmoothing = Present("chsmooth1.cfg");
    s.bAbbrevAccounts = Present("abrevacct.cfg");
    s.nInstallType = 0;
    if (FILE* f = fopen("kalder.dll", "rt")) {
        char sz[64] = "";
        if (fgets(sz, sizeof sz, f)) {
            // Nine digits are at most 999,999,999, so atoi cannot overflow an int: "1234567890" is
            // read as 123456789.
            sz[9] = 0; // at most 9 characters used
            s.nInstallType = atoi(sz);
        }
        fclose(f);
    }
    if (Present("chsmooth.cfg")) DeleteFileA("chsmooth.cfg");
}

void ReadKalderCfg(StartupSettings& s) {
    // Read-only: a read-only installation still gets its settings.
    FILE* f = fopen("kalder.cfg", "rt");
    if (f) {
        char sz[64];
        // Settings are found by line number alone, so inserting a line in the file shifts all that
        // follow. Lines the file lacks leave their fields unchanged.
        for (int nLine = 1; fgets(sz, sizeof sz, f); ++nLine) {
            bool bFlag = strchr(sz, 'Y') != nullptr;
            switch (nLine) {
            case 6: s.bEnableCompression = bFlag; break;
            // A floor, not a default: 250 stays 250, while 50 or text without a number becomes
            // 100.
            case 8: s.nDeletePerRequest = atoi(sz) < 100 ? 100 : atoi(sz); break;
            case 10: s.bBufferLevel2 = bFlag; break;
            case 12: break; // read, but the single option link is always on
            case 14: s.nDeleteQuoteFrequency = atoi(sz) < 1000 ? 1000 : atoi(sz); break;
            default: break;
            }
            // A line longer than the buffer continues as the same line, not the next.
            while (!strchr(sz, '\n') && fgets(sz, sizeof sz, f)) {
            }
        }
        fclose(f);
    }
    // Outside the file test, so it holds without "kalder.cfg" too.
    s.bSingleOptionLink = true;
}

void ReadBuildName(StartupSettings& s) {
    // Set first, so it remains when the file is missing or has no line to read.
    lstrcpynA(s.szTitleBase, "Kalderon [", sizeof s.szTitleBase);
    FILE* f = fopen("buildname.tab", "rt");
    if (!f) return;
    char sz[64] = "";
    if (fgets(sz, 63, f)) {
        TrimWhite(sz);
        lstrcpynA(s.szTitleBase, sz, 63);
    }
    fclose(f);
}

void ReadMailTo(StartupSettings& s) {
    FILE* f = fopen("mailto.ini", "rt"); // read-only, as "kalder.cfg"
    if (!f) return;
    char sz[32];
    for (int nLine = 1; fgets(sz, sizeof sz, f); ++nLine) {
        // Only the fourth line is used; a shorter file leaves szMailServer as it was.
        if (nLine == 4) {
            CutLineEnd(sz);
            lstrcpynA(s.szMailServer, sz, sizeof s.szMailServer);
            break;
        }
    }
    fclose(f);
}

void BuildPaletteBlock(PaletteBlock* p) {
    memset(p, 0, sizeof *p);
    p->wVersion = 0x300;
    p->wCount = 256;
    for (int i = 0; i < 10; ++i) p->aEntries[i] = kLowSystem[i];
    if (FILE* f = fopen("rgb.tab", "rt")) {
        char sz[64];
        // The file's first line goes to entry 10 and the last one used to 245. Entries it does not
        // reach stay black from the memset.
        for (int i = 10; i < 246 && fgets(sz, sizeof sz, f); ++i) {
            int r = 0, g = 0, b = 0;
            // Numbers missing from a line stay 0: "12,34" gives blue 0.
            sscanf(sz, "%d,%d,%d", &r, &g, &b);
            p->aEntries[i] = PALETTEENTRY{static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
        }
        fclose(f);
    }
    for (int i = 0; i < 10; ++i) p->aEntries[246 + i] = kHighSystem[i];
    // The high system colours a second time, into entries 7 to 16.
    for (int i = 0; i < 10; ++i) p->aEntries[7 + i] = kHighSystem[i];
    // Comes last because the assignments above set peFlags to 0. PC_RESERVED lets the entries be
    // animated.
    for (int i = 0; i < 256; ++i) p->aEntries[i].peFlags = PC_RESERVED;
}

// Uses only the last directory name: "C:\APPS\DEMO" gives "Kalder32DEMO". Directories with the
// same last name therefore share a mutex name, and a path ending in a backslash gives just
// "Kalder32".
void SingleInstanceMutexName(const char* pszCurDir, char* pszOut, int cchOut) {
    const char* pLast = strrchr(pszCurDir, '\\');
    pLast = pLast ? pLast + 1 : pszCurDir;
    snprintf(pszOut, cchOut, "Kalder32%s", pLast);
}
