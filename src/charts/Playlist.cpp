// The symbol playlist read from page files.
#include "charts/Playlist.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <vector>

#include "charts/ChartWindow.h"
#include "charts/Charts.h"
#include "charts/ChartState.h"
#include "feed/Feed.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

char s_szName[PLAYLIST_NAME_CHARS + 1];

enum {
    kHeaderBytes = 792,
    kHeaderVersion = 788,   // the 16-bit word at 2 of a page in block form
    kCountBytes = 12,       // three ints, the third the rows or cells that follow
    kCellBytes = 99,
    kEqaTextBytes = 80,
    kEqaRowV0 = 400,        // untagged rows
    kEqaRowV01 = 416,
    kEqaRowV02 = 264,       // the Open Positions rows, symbol at 0
    kEqaSymbolAt = 40,      // in the V0 and V01 rows
    kQpaEntryBytes = 16,
};

void Lower(char* p)
{
    for (; *p; p++)
        *p = (char)tolower((unsigned char)*p);
}

// The first token of a text (blanks, tabs and line ends separate), at most 31 characters.
bool FirstToken(const char* p, size_t cb, char* out)
{
    size_t i = 0;
    while (i < cb && (p[i] == ' ' || p[i] == '\t' || p[i] == '\r' || p[i] == '\n'))
        i++;
    size_t k = 0;
    while (i < cb && p[i] && p[i] != ' ' && p[i] != '\t' && p[i] != '\r' && p[i] != '\n') {
        if (k < SYMBOL_NAME_CHARS)
            out[k++] = p[i];
        i++;
    }
    out[k] = 0;
    return k > 0;
}

struct Reader {
    int items = 0;
    void Add(const char* pszSymbol)
    {
        char sz[SYMBOL_NAME_CHARS + 1];
        snprintf(sz, sizeof sz, "%s", pszSymbol);
        int n = SubscribeSymbol(sz);
        if (IsSymbolIndex(n))
            QBuf[n].play = 1;
        items++;
    }
    // A cell's text trimmed at both ends, cut to 31 characters.
    void AddCell(const char* cell, size_t cb)
    {
        char sz[SYMBOL_NAME_CHARS + 1];
        if (FirstToken(cell, cb, sz))
            Add(sz);
    }
};

bool ReadAll(FILE* f, void* p, size_t cb) { return fread(p, 1, cb, f) == cb; }

bool ReadHeader(FILE* f, bool* pBlockForm)
{
    unsigned char h[kHeaderBytes];
    *pBlockForm = false;
    if (!ReadAll(f, h, sizeof h))
        return false;
    *pBlockForm = (h[2] | h[3] << 8) == kHeaderVersion;
    return true;
}

bool ReadCount(FILE* f, int32_t* pCount)
{
    int32_t c[3];
    if (!ReadAll(f, c, sizeof c))
        return false;
    *pCount = c[2];
    return true;
}

void ReadSca(FILE* f, Reader& r)
{
    char line[200];
    while (fgets(line, sizeof line, f)) {
        size_t cb = strlen(line);
        char sz[SYMBOL_NAME_CHARS + 1];
        if (FirstToken(line, cb, sz))
            r.Add(sz);
        // The rest of a line longer than the buffer is not a line of its own.
        while (cb && line[cb - 1] != '\n' && fgets(line, sizeof line, f))
            cb = strlen(line);
    }
}

void ReadEqa(FILE* f, Reader& r)
{
    char tag[4];
    int rowBytes = kEqaRowV0, symbolAt = kEqaSymbolAt;
    if (ReadAll(f, tag, 4) && tag[0] == 'V' && tag[1] == '0' && tag[3] == 0 && (tag[2] == '1' || tag[2] == '2')) {
        rowBytes = tag[2] == '1' ? kEqaRowV01 : kEqaRowV02;
        symbolAt = tag[2] == '1' ? kEqaSymbolAt : 0;
    } else {
        fseek(f, 0, SEEK_SET);
    }
    int32_t n = 0;
    bool bBlock;
    if (!ReadHeader(f, &bBlock) || !bBlock || !ReadCount(f, &n) || fseek(f, kEqaTextBytes, SEEK_CUR) != 0)
        return;
    char row[kEqaRowV01];
    for (int32_t taken = 0; taken < n && ReadAll(f, row, rowBytes); taken++) {
        char sz[SYMBOL_NAME_CHARS + 1];
        snprintf(sz, sizeof sz, "%.*s", (int)strnlen(row + symbolAt, 32), row + symbolAt);
        if (sz[0])
            r.Add(sz);
    }
}

void ReadQda(FILE* f, Reader& r)
{
    int32_t n = 0;
    if (!ReadCount(f, &n))
        return;
    // Cells come in groups of four: a count of 6 reads eight when the file holds them.
    char cell[kCellBytes];
    for (int32_t taken = 0; taken < n; taken += 4)
        for (int j = 0; j < 4; j++) {
            if (!ReadAll(f, cell, sizeof cell))
                return;
            r.AddCell(cell, sizeof cell);
        }
}

void ReadQpa(FILE* f, Reader& r)
{
    // The page's chart goes into the state the detailed quote pages load theirs into (the
    // shared chart defaults), only when all five blocks are there.
    std::vector<BYTE> blocks(kChartPageBlockBytes);
    if (!ReadAll(f, blocks.data(), blocks.size()))
        return;
    TakeChartDefaultBlocks(blocks.data());
    int32_t n = 0;
    if (!ReadCount(f, &n) || n < 0 || fseek(f, (long)n * kQpaEntryBytes, SEEK_CUR) != 0)
        return;
    char cell[kCellBytes];
    for (int32_t taken = 0; taken < n && ReadAll(f, cell, sizeof cell); taken++)
        r.AddCell(cell, sizeof cell);
}

}  // namespace

void SaveOpenPage(char* pszName, const char* pszExtension, int nViewType)
{
    char* pExt = pszName && pszExtension ? strstr(pszName, pszExtension) : nullptr;
    if (!pExt)
        return;
    // The page part (before the extension) in upper case; what follows stays as it is, so the
    // name still names its file.
    for (char* p = pszName; p < pExt; p++)
        *p = (char)toupper((unsigned char)*p);
    if (!g_Host.pfnGetViewsOfType)
        return;
    const size_t nPage = (size_t)(pExt - pszName);
    HWND ah[128];
    int n = g_Host.pfnGetViewsOfType(ah, nViewType, 128);
    for (int i = 0; i < n; i++) {
        tdViewDataRec* d = LockChartViewData(ah[i]);
        const tdViewSettingsRec* s = d ? d->pSettings : nullptr;
        // Page names are compared as file names are: without regard to case.
        bool bSame = s && strnlen(s->szName, sizeof s->szName) == nPage && _strnicmp(s->szName, pszName, nPage) == 0;
        if (d)
            UnlockChartViewData(ah[i]);
        if (bSame)
            SendMessageA(ah[i], UM_CHART_SAVESTATE, 0, 0);
    }
}

int g_nPlaylistLoaded;
int g_nPlaylistItems;
int (*g_pfnChartScanCommand)(HWND hParent, int nCommand);
int (*g_pfnCountPageRows)(const char* pszFile);

char* PlaylistName() { return s_szName; }
const char* CurrentPlaylistName() { return s_szName; }

int SetPlaylistFrom(char* pszName, int nShow)
{
    Lower(pszName);
    int items = 0;
    const char* pszShown = pszName;
    // "All" set again (the stepping commands pass the program-wide name) is "All", not a file.
    if (!pszName[0] || strcmp(pszName, "all") == 0) {
        snprintf(s_szName, sizeof s_szName, "All");
        if (pszName != s_szName)
            strcpy(pszName, pszName[0] ? "All" : "");
        pszShown = s_szName;
        // Record 0 is the empty slot: the symbols are 1 to the last node in use.
        for (int i = 1; i < g_nSymbolNodes && QBuf; i++)
            if (IsSymbolIndex(i)) {
                QBuf[i].play = 1;
                items++;
            }
        g_bPlaylistAll = true;
    } else {
        for (int i = 0; i < g_nSymbolNodes && QBuf; i++)
            QBuf[i].play = 0;
        g_bPlaylistAll = false;
        g_nPlaylistLoaded = 0;
        static const char* const kKinds[] = {".sca", ".eqa", ".qda", ".qpa"};
        int kind = -1;
        char* pExt = nullptr;
        for (int k = 0; k < 4 && kind < 0; k++)
            if ((pExt = strstr(pszName, kKinds[k])) != nullptr)
                kind = k;
        // Open quote and portfolio windows of the page write it first.
        static const int kViewTypes[4] = {-1, 40, 0, 1};
        if (kind >= 1)
            SaveOpenPage(pszName, kKinds[kind], kViewTypes[kind]);
        FILE* f = kind >= 0 ? fopen(pszName, "rb") : nullptr;
        if (f) {
            Reader r;
            if (kind == 0) {
                ReadSca(f, r);
            } else if (kind == 1) {
                ReadEqa(f, r);
            } else {
                bool bBlock = false;
                bool bHeader = ReadHeader(f, &bBlock);
                if (bHeader && bBlock) {
                    if (kind == 2)
                        ReadQda(f, r);
                    else
                        ReadQpa(f, r);
                } else if (bHeader || !ferror(f)) {
                    // A page in text form ("ROWDATA," lines): the quote pages' reader marks its
                    // symbols and counts them.
                    fclose(f);
                    f = nullptr;
                    int n = g_pfnCountPageRows ? g_pfnCountPageRows(pszName) : 0;
                    r.items = n > 0 ? n : 0;
                }
            }
            if (f)
                fclose(f);
            items = r.items;
        }
    }
    if (items)
        g_nPlaylistLoaded = 1;
    g_nPlaylistItems = items;
    if (nShow)
        ShowPlaylistInfo(GetFocus(), pszShown);
    return items;
}

void SetPlaylist(const char* pszFile, int nMode)
{
    if (pszFile == s_szName) {
        SetPlaylistFrom(s_szName, nMode);
        return;
    }
    char sz[PLAYLIST_NAME_CHARS + 1];
    snprintf(sz, sizeof sz, "%s", pszFile ? pszFile : "");
    SetPlaylistFrom(sz, nMode);
}

void ShowPlaylistInfo(HWND hOwner, const char* pszName)
{
    char sz[PLAYLIST_NAME_CHARS + 64];
    snprintf(sz, sizeof sz, "Playlist set to %s which has %i items.", pszName ? pszName : "", g_nPlaylistItems);
    ShowMessageBox(hOwner, sz, "Playlist", MB_OK | MB_ICONINFORMATION);
}

void AddMatchingFiles(HWND hDlg, const char* pszPattern)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pszPattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    HWND hList = GetDlgItem(hDlg, IDC_DATA_GROUP_LIST);
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

namespace {

void DataGroupOk(HWND hDlg)
{
    HWND hList = GetDlgItem(hDlg, IDC_DATA_GROUP_LIST);
    int i = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (i >= 0 && SendMessageA(hList, LB_GETTEXTLEN, i, 0) <= PLAYLIST_NAME_CHARS)
        SendMessageA(hList, LB_GETTEXT, i, (LPARAM)s_szName);
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SetPlaylistFrom(s_szName, 0);
    ShowPlaylistInfo(hDlg, s_szName);
    SetCursor(hOld);
}

LRESULT CALLBACK DataGroupProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG) {
        for (const char* p : {"*.eqa", "*.qpa", "*.qda", "*.sca"})
            AddMatchingFiles(hDlg, p);
        HWND hList = GetDlgItem(hDlg, IDC_DATA_GROUP_LIST);
        SendMessageA(hList, LB_SETCURSEL, SendMessageA(hList, LB_FINDSTRING, (WPARAM)-1, (LPARAM)s_szName), 0);
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDC_DATA_GROUP_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, IDOK));
        return TRUE;
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        DataGroupOk(hDlg);
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

}  // namespace

int OpenDataGroup(HWND hParent)
{
    KdView v = OpenModalView(g_Host.hInstance, IDD_DATA_GROUP, hParent, DataGroupProc, nullptr);
    if (!v)
        return 0;
    return ShowViewModal(v, 1);
}
