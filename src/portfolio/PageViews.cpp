// The page views' shared block, loader, colours and colour index files.
#include "portfolio/PageViews.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Keeps the colours, settings and file names behind the table pages of view types 41 and 43 to 47.
// Each window has its own locked data block, reached through PageBlock, while each view type has
// one colour array, one default block and one settings record shared by its windows.
// InitTableViewProps has to run before the block is used, and FreePageBlocks gives it up at the
// end. Loading and resetting write the window's block and the shared array, then send
// UM_PAGE_VIEWREFRESH so that the window shows the result. The last methods pass a row's symbol to
// its link group and keep the link menu item in step.
struct PageKind {
    int nViewType;
    tdViewParamsRec** ppArray;
    tdViewParamsRec** ppDefault;
    tdViewSettingsRec params;
};
// Type 42 has no entry, so lookups for it give null. The pointers stay null until
// SetPageColorBlocks sets them.
PageKind s_aKinds[] = {{41, nullptr, nullptr, {}}, {43, nullptr, nullptr, {}}, {44, nullptr, nullptr, {}},
                       {45, nullptr, nullptr, {}}, {46, nullptr, nullptr, {}}, {47, nullptr, nullptr, {}}};

PageKind* KindOf(int nViewType)
{
    for (PageKind& k : s_aKinds)
        if (k.nViewType == nViewType) return &k;
    return nullptr;
}

// One buffer for all windows: the last successful InitTableViewProps decides what PageTextValue
// returns.
char s_szPageText[80];
// True only while BroadcastRowSymbol is inside the host's call, so code reached from that call can
// tell that the symbol came from here.
bool s_bHandOver = false;

// The font a colour block names (weight 400).
LOGFONTA BlockFont(const tdViewParamsRec* p)
{
    LOGFONTA lf = {};
    lf.lfHeight = p->nFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    memcpy(lf.lfFaceName, p->szFace, strnlen(p->szFace, sizeof p->szFace));
    return lf;
}

HICON LoadPageIcon(const char* pszName, int cx)
{
    HINSTANCE h = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    return static_cast<HICON>(LoadImageA(h, pszName, IMAGE_ICON, cx, cx, LR_DEFAULTCOLOR));
}

// Reads one line of at most cch - 1 characters; the rest of a longer line is passed over. False
// at the end of the file.
bool ReadLine(FILE* f, char* psz, size_t cch)
{
    if (!fgets(psz, static_cast<int>(cch), f)) return false;
    size_t n = strlen(psz);
    // Without this the tail of a long line would be read as the next line, and LoadColorTable,
    // which counts lines, would shift every later entry by one.
    if (n && psz[n - 1] != '\n' && !feof(f)) {
        int c;
        while ((c = fgetc(f)) != EOF && c != '\n') {}
    }
    psz[strcspn(psz, "\r\n")] = 0;
    return true;
}

} // namespace

// Stores the addresses of the caller's pointers, not the blocks, so a block allocated or replaced
// later is still found. The pointers themselves must outlive their use here.
void SetPageColorBlocks(int nViewType, tdViewParamsRec** ppArray, tdViewParamsRec** ppDefault)
{
    if (PageKind* k = KindOf(nViewType)) {
        k->ppArray = ppArray;
        k->ppDefault = ppDefault;
    }
}

tdViewParamsRec* PageColorArray(int nViewType)
{
    PageKind* k = KindOf(nViewType);
    return k && k->ppArray ? *k->ppArray : nullptr;
}

tdViewParamsRec* PageDefaultColors(int nViewType)
{
    PageKind* k = KindOf(nViewType);
    return k && k->ppDefault ? *k->ppDefault : nullptr;
}

tdViewSettingsRec* PageParamsOf(int nViewType)
{
    PageKind* k = KindOf(nViewType);
    return k ? &k->params : nullptr;
}

// Any missing link (window, view or data handle) leaves the pointer null, so users test the block
// before they touch it. Locks are counted, so a nested PageBlock on the same window does no harm.
PageBlock::PageBlock(HWND hWnd)
{
    HVIEW v = hWnd && IsWindow(hWnd) ? vwGetView(hWnd) : nullptr;
    m_h = v ? vwGetViewDataHandle(v) : nullptr;
    m_p = m_h ? static_cast<tdViewDataRec*>(LocalLock(m_h)) : nullptr;
}

PageBlock::~PageBlock()
{
    if (m_p) LocalUnlock(m_h);
}

// Gives 1 on success and 0 on failure. Missing icon names fail before any record is made, but an
// icon that cannot be loaded is passed over.
int InitTableViewProps(HWND hWnd, const tdViewSettingsRec& tmpl, int nViewType, const char* pszLargeIcon,
                       const char* pszSmallIcon)
{
    if (!hWnd || !pszLargeIcon || !pszSmallIcon || !g_Host.pfnInitViewRecords) return 0;
    tdViewSettingsRec set = tmpl;
    if (nViewType == 201 || nViewType == 202) {
        int32_t nWord22;
        // For types 201 and 202 the template decides, not the argument: its 32-bit word 22 (byte
        // 88 / 4) keeps 202 when it holds 202, and anything else becomes 201.
        memcpy(&nWord22, reinterpret_cast<const BYTE*>(&tmpl) + 88, sizeof nWord22);
        nViewType = nWord22 == 202 ? 202 : 201;
    }
    set.nViewType = nViewType;
    if (!g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), nViewType, &set)) return 0;
    {
        PageBlock b(hWnd);
        if (!b.whole()) return 0;
        tdViewDataRec* d = b.data();
        // FreePageBlocks frees whatever these pointers hold, so they must start as null.
        d->nSavedRows = 0;
        d->pRowTexts = nullptr;
        d->pCountBlock = nullptr;
        d->nPageZero = 0;
        // The records take the template (not the kind's pending settings), the type written.
        *b.params() = set;
        memcpy(s_szPageText, set.szPageText, sizeof s_szPageText);
        s_szPageText[sizeof s_szPageText - 1] = 0;
    }
    if (HICON h = LoadPageIcon(pszLargeIcon, GetSystemMetrics(SM_CXICON)))
        SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadPageIcon(pszSmallIcon, GetSystemMetrics(SM_CXSMICON)))
        SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    return 1;
}

// The pointers are taken out and nulled under the lock, then freed after it, so a second call
// cannot free them twice. The host's own release comes last, once nothing here needs the records.
void FreePageBlocks(HWND hWnd)
{
    void* pRowTexts = nullptr;
    void* pCount = nullptr;
    {
        PageBlock b(hWnd);
        if (!b.whole()) return;
        pRowTexts = b.data()->pRowTexts;
        pCount = b.data()->pCountBlock;
        b.data()->pRowTexts = nullptr;
        b.data()->pCountBlock = nullptr;
    }
    if (pRowTexts) {
        // Entries of 16 bytes, each pointing to its 21-byte text; a null text ends the array.
        for (char** pp = static_cast<char**>(pRowTexts); *pp; pp += 4) free(*pp);
        free(pRowTexts);
    }
    // Only the address was kept, so GlobalHandle finds the handle that GlobalFree needs.
    if (pCount) GlobalFree(GlobalHandle(pCount));
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
}

const char* PageTextValue() { return s_szPageText; }

// Puts the window number of the settings in place of each "%08X": with 0x1A2B, "EQOrdDet%08X.def"
// becomes "EQOrdDet00001A2B.def". A name without the mark comes back unchanged, and a window
// without a block counts as 0.
std::string PageFileName(const char* pszName, HWND hWnd)
{
    std::string s = pszName ? pszName : "";
    size_t at = s.find("%08X");
    if (at == std::string::npos) return s;
    unsigned u = 0;
    {
        PageBlock b(hWnd);
        u = b.params() ? static_cast<unsigned>(b.params()->nFileWindow) : 0;
    }
    char szHex[12];
    snprintf(szHex, sizeof szHex, "%08X", u);
    // The search goes on behind the eight digits just written.
    for (; at != std::string::npos; at = s.find("%08X", at + 8)) s.replace(at, 4, szHex);
    return s;
}

// Gives the name held in the window's settings record, which the caller must not free, or null
// when an argument or the block is missing. Without a table the colours and the caption are still
// set.
const char* LoadPageSettings(HWND hWnd, int nTableId, const char* pszRecordName, const char* pszSettingsFile,
                             const char* pszLayoutFile, int nViewType, tdViewParamsRec* pArray,
                             PageRecordReader pfnReader, const char* pszCaptionPrefix)
{
    if (!pArray || !pszRecordName || !pszSettingsFile || !pszCaptionPrefix) return nullptr;
    {
        // This lock ends before the reader runs; the block is locked and tested again afterwards.
        PageBlock b(hWnd);
        if (!b.whole()) return nullptr;
    }
    std::string record = PageFileName(pszRecordName, hWnd);
    std::string settings = PageFileName(pszSettingsFile, hWnd);
    std::string layout = pszLayoutFile ? PageFileName(pszLayoutFile, hWnd) : std::string();
    // The reader's last argument is the window itself for type 47 and 0 for the others.
    if (pfnReader)
        pfnReader(record.c_str(), hWnd, nViewType == 47 ? reinterpret_cast<INT_PTR>(hWnd) : 0);
    tdWinTableRec* t = KillKdWinTblTask(hWnd, nTableId);
    PageBlock b(hWnd);
    if (!b.whole()) return nullptr;
    tdViewParamsRec* pColors = b.colors();
    // A negative result means the saved settings could not be used, so the table is rebuilt from a
    // reset, the layout file and fixed options.
    if (t && WtLoadSettings(t, settings.c_str(), WT_SETTINGS_COLUMNS) < 0) {
        WtResetTable(t);
        for (int i = 0; i < 40; ++i)
            if (pColors->aText[i] == pColors->aBack[i]) {
                // Equal text and background would be unreadable, as in a zeroed slot, so the pair
                // becomes black on the reset colour.
                pColors->aText[i] = 0;
                pColors->aBack[i] = kResetBackColor;
            }
        if (pszLayoutFile) LoadTableLayoutFile(t, layout.c_str(), nViewType);
        // Types 44 and 31 get option 0x100 on top of the 0x4 that the others have.
        WtSet(t, WT_TBL_SETOPTIONS, 0, (nViewType == 44 || nViewType == 31) ? 0x104 : 0x4, 0);
        int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
        for (int c = 0; c < nCols; ++c) WtSet(t, WT_COL_SETFLAGS, c, 0xC, 0);
    }
    // The copy runs from the window to the shared array, so the window loaded last sets the
    // colours of its type. It comes before the refresh, which SendMessage delivers at once.
    memcpy(pArray, pColors, sizeof *pArray);
    pArray->nOwnerWindow = static_cast<int32_t>(reinterpret_cast<INT_PTR>(hWnd));
    SendMessageA(hWnd, UM_PAGE_VIEWREFRESH, 0, 0);
    std::string caption = pszCaptionPrefix;
    if (nViewType != 31) caption += GetLoginAccount();
    if (HVIEW v = vwGetView(hWnd)) {
        vwSetViewCaption(v, caption.c_str());
        vwUpdateScreen(v);
    }
    tdViewSettingsRec* p = b.params();
    p->szName[sizeof p->szName - 1] = 0;
    return p->szName;
}

// With bCopy the shared array first overwrites the window's block, unless both are the same
// memory. The callback is always given the window's block, never the array.
void ApplyPageColors(HWND hWnd, const tdViewParamsRec* pArray, PageColorsFn pfn, bool bCopy)
{
    const tdViewParamsRec* pBlock;
    {
        PageBlock b(hWnd);
        if (!b.colors()) return;
        if (bCopy && pArray && pArray != b.colors()) memcpy(b.colors(), pArray, sizeof *pArray);
        pBlock = b.colors();
    }
    // The block lives on the heap, not in the locked record: it stays valid after the unlock.
    if (pfn) pfn(hWnd, pBlock);
    InvalidateRect(hWnd, nullptr, FALSE);
}

void ResetPageDefaults(HWND hWnd, const char* pszExtension, tdViewParamsRec* pArray,
                       const tdViewParamsRec* pDefaults, int)
{
    tdViewParamsRec* pBlock;
    {
        PageBlock b(hWnd);
        pBlock = b.colors();
    }
    // Leaves before the page file is deleted when the window has no colours to reset.
    if (!pBlock) return;
    if (pszExtension) {
        // The account comes from the server: its one page file goes, and only by a bare name.
        std::string name = std::string(GetLoginAccount()) + pszExtension;
        if (IsBareFileName(name.c_str(), false)) DeleteFileA(name.c_str());
        else LogEvent("Reset Defaults: \"%s\" is no file name of the installation; nothing deleted", name.c_str());
    }
    // Without defaults the present colours stay, but the refresh and the toolbar font still
    // follow.
    if (pDefaults) {
        if (pArray) memcpy(pArray, pDefaults, sizeof *pArray);
        memcpy(pBlock, pDefaults, sizeof *pBlock);
    }
    SendMessageA(hWnd, UM_PAGE_VIEWREFRESH, 0, 0);
    if (g_Host.pfnSendFontToToolBar) {
        LOGFONTA lf = BlockFont(pBlock);
        g_Host.pfnSendFontToToolBar(&lf);
    }
}

// Line k of the file names colour index k, as "name:value": "  Filled : 3" gives the name "Filled"
// and the value 3. A line without a colon is all name, with the value 0. Without a file the
// colours are still set.
tdWinTableRec* LoadColorTable(HWND hWnd, const tdViewParamsRec* pBlock, const char* pszFile, int nCount,
                              int nTableId)
{
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId));
    if (!t) return nullptr;
    // The block has 40 text colours followed by 40 background colours; a larger count would read
    // past the text colours into the backgrounds.
    if (nCount > 40) nCount = 40;
    FILE* f = pszFile ? fopen(pszFile, "rt") : nullptr;
    for (int k = 0; k < nCount; ++k) {
        tdWtColorIndexRec e = {};
        char szLine[1024];
        if (f && ReadLine(f, szLine, sizeof szLine)) {
            char* pColon = strchr(szLine, ':');
            if (pColon) {
                *pColon = 0;
                e.value = atoi(pColon + 1);
            }
            char* p = szLine;
            while (*p == ' ' || *p == '\t') ++p;
            size_t n = strlen(p);
            while (n && (p[n - 1] == ' ' || p[n - 1] == '\t')) --n;
            if (n > sizeof e.name - 1) n = sizeof e.name - 1;
            memcpy(e.name, p, n);
            e.name[n] = 0;
        }
        // Marks an entry without a name: no file, too few lines or a blank line.
        if (!e.name[0]) e.flags = 2;
        // ColorWord counts from 1: index 0 takes words 1 and 41, index 39 takes words 40 and 80.
        COLORREF crText = pBlock ? static_cast<COLORREF>(ColorWord(pBlock, k + 1)) : 0;
        COLORREF crBack = pBlock ? static_cast<COLORREF>(ColorWord(pBlock, k + 41)) : 0;
        // Also covers a missing block, where both colours are 0: the entry becomes black on white.
        if (crText == crBack) {
            crText = RGB(0, 0, 0);
            crBack = RGB(255, 255, 255);
        }
        e.text = crText;
        e.back = crBack;
        WtSetColorIndex(t, k, &e);
    }
    if (f) fclose(f);
    if (pBlock && pBlock->nFontHeight && pBlock->szFace[0]) {
        LOGFONTA lf = BlockFont(pBlock);
        WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    }
    return t;
}

// Moves the window's files to names made from its present handle. The order matters: PageFileName
// reads nFileWindow, so the files under the old number must be deleted before it changes, and the
// new ones written after.
void SetPerWindowFiles(HWND hWnd, PageRecordReader pfnWriter, const char* pszRecordPattern,
                       const char* pszSettingsPattern, int nTableId)
{
    {
        PageBlock b(hWnd);
        if (!b.whole()) return;
        if (pszRecordPattern && strchr(pszRecordPattern, '%')) {
            for (const char* psz : {"%08X.eq5", "%08X.45", "EQOrdDet%08X.def"}) DeleteFileA(PageFileName(psz, hWnd).c_str());
            b.params()->nFileValue = b.colors()->nFileValue;
        }
        // From here PageFileName gives the new names, which both saves below use.
        b.params()->nFileWindow = static_cast<int>(reinterpret_cast<INT_PTR>(hWnd));
    }
    if (pfnWriter && pszRecordPattern) pfnWriter(PageFileName(pszRecordPattern, hWnd).c_str(), hWnd, 0);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId));
    if (t && pszSettingsPattern) WtSaveSettings(t, PageFileName(pszSettingsPattern, hWnd).c_str(), WT_SETTINGS_COLUMNS);
}

BOOL CALLBACK PageKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM)
{
    return TakenAsHotKey(hWnd, uMsg, wParam) ? TRUE : FALSE;
}

void SizeTableToClient(HWND hWnd, int nTableId)
{
    HWND hTable = GetDlgItem(hWnd, nTableId);
    RECT rc;
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    if (hTable && GetClientRect(hWnd, &rc)) MoveWindow(hTable, 0, 0, rc.right, rc.bottom, TRUE);
}

// "ABC#" takes the letter for hash symbols and "ABC" the plain one; a lone "#" counts as plain. 0
// means that no group is linked.
char LinkGroupLetter(const char* pszSymbol, const tdViewSettingsRec* pParams)
{
    if (!pszSymbol || !pParams) return 0;
    size_t n = strlen(pszSymbol);
    int v = n >= 2 && pszSymbol[n - 1] == '#' ? pParams->nLinkHash : pParams->nLinkPlain;
    return static_cast<char>(v);
}

// Passes the symbol on only when the settings have a link group, the symbol has a letter and the
// table's last action was 5 or 6. The settings are copied, so this method holds no lock during the
// host's call.
void SetRowLinkSymbol(HWND hWnd, HWND hTable, const char* pszSymbol)
{
    tdViewSettingsRec params;
    {
        PageBlock b(hWnd);
        if (!b.whole()) return;
        b.colors()->nOwnerWindow = static_cast<int32_t>(reinterpret_cast<INT_PTR>(hWnd));
        params = *b.params();
    }
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || !params.nLinkGroup || !LinkGroupLetter(pszSymbol, &params)) return;
    int nAction = WtTakeLastAction(t);
    if (nAction == 5 || nAction == 6) BroadcastRowSymbol(pszSymbol, &params);
}

void BroadcastRowSymbol(const char* pszSymbol, const tdViewSettingsRec* pParams)
{
    // A symbol of 32 or more characters is dropped, not cut.
    if (!pszSymbol || !pParams || strnlen(pszSymbol, 32) > 31 || !g_Host.pfnSetLetterTimer) return;
    char cLetter = LinkGroupLetter(pszSymbol, pParams);
    if (!cLetter) return;
    char sz[30];
    snprintf(sz, sizeof sz, "%s", pszSymbol);
    s_bHandOver = true;
    g_Host.pfnSetLetterTimer(sz, cLetter);
    s_bHandOver = false;
}

bool PageHandOverRunning() { return s_bHandOver; }

namespace {
// The control of the id under the window, at any depth (the pages sit in tab frames).
HWND FindDescendant(HWND hWnd, int nId)
{
    // Direct children come first, then each child's subtree in turn; the first match wins.
    if (HWND h = GetDlgItem(hWnd, nId)) return h;
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (HWND h = FindDescendant(hChild, nId)) return h;
    return nullptr;
}

// "Linked to Group  %c/%c" of the two letters when the plain symbols' letter is set.
bool LinkedToGroupText(const tdViewSettingsRec& p, char* psz, size_t cch)
{
    // On false the buffer is left as it was, which SetPageLinkMenu relies on for its preset text.
    // Letters A and B give "A/B"; without a second letter a blank follows the slash.
    if (!p.nLinkPlain) return false;
    snprintf(psz, cch, "Linked to Group  %c/%c", static_cast<char>(p.nLinkPlain),
             static_cast<char>(p.nLinkHash ? p.nLinkHash : ' '));
    return true;
}
} // namespace

void SetPageLinkMenu(HWND hWnd)
{
    tdViewSettingsRec params;
    {
        PageBlock b(hWnd);
        if (!b.params()) return;
        params = *b.params();
    }
    char sz[40] = "Link to Group";
    UINT uState = LinkedToGroupText(params, sz, sizeof sz) ? MF_CHECKED : MF_UNCHECKED;
    // A window may hold either table, both or none; those it lacks are skipped.
    for (int nId : {5957, 6523}) {
        tdWinTableRec* t = WtFromWindow(FindDescendant(hWnd, nId));
        if (!t) continue;
        WtSetMenuItemText(t, 0, 5995, sz);
        WtSetMenuItemState(t, 0, 5995, uState);
    }
}

// Tries the pair of letters first, then the single group letter from A to Z, and last a text
// without a letter, the one case that leaves the item unchecked. With bOn false the menu is not
// touched.
void SetLinkGroupCaption(HWND hTable, const tdViewSettingsRec* pParams, bool bOn)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!bOn || !t || !pParams) return;
    char sz[40];
    UINT uState = MF_CHECKED;
    if (LinkedToGroupText(*pParams, sz, sizeof sz)) {
        // both letters
    } else if (pParams->nLinkGroup >= 'A' && pParams->nLinkGroup <= 'Z') {
        snprintf(sz, sizeof sz, "Linked to Group  %c", static_cast<char>(pParams->nLinkGroup));
    } else {
        snprintf(sz, sizeof sz, "Linked To Group");
        uState = 0;
    }
    WtSetMenuItemText(t, 0, 5995, sz);
    WtSetMenuItemState(t, 0, 5995, uState);
}
