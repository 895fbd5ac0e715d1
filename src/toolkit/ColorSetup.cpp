// The colours and fonts setup: the caller's loop, the colour item file and what the two dialog
// versions share (see ColorSetup.h). The palette version is ColorSetupPalette.cpp, the classic
// version ColorSetupClassic.cpp.
#include "toolkit/ColorSetup.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "viewkit.h"

// Runs the colours and fonts setup until the user accepts or cancels, and holds the parts that
// either dialog version calls. ReadColorItemFile turns the item file into a list whose element
// numbers index the colour arrays, and OrderColorItems arranges that list by its position fields.
// While a dialog is open its edits stay in a working block; InitColorOptions fills the boxes from
// it, and CommitColorSetup copies it to the owner's view and to the request at OK.
// UseClassicColorDialog outlives each run, so the next one opens the version used last.
int UseClassicColorDialog = 0;

namespace {
int (*s_pfnAnswer)(int, HWND, tdColorSetupRec*) = nullptr;

const char kParentProp[] = "VWPARENT";

// One line of at most 1022 characters; the rest of a longer line is read and dropped. False at
// the end of the file.
bool ReadLine(FILE* f, char* psz, int cch) {
    if (!fgets(psz, cch, f)) return false;
    size_t n = strlen(psz);
    // A full buffer without a newline before the end of the file means the line goes on; its tail
    // is eaten here so that the next call starts on a new line and not in the middle of this one.
    // A last line that merely lacks its newline is complete.
    if (n && psz[n - 1] != '\n' && !feof(f)) {
        int c;
        while ((c = fgetc(f)) != EOF && c != '\n') {}
    }
    while (n && (psz[n - 1] == '\n' || psz[n - 1] == '\r')) psz[--n] = 0;
    return true;
}

// True for an empty string as well, which is how blank lines are skipped. A line holding spaces
// fails the test and still takes an element number.
bool OnlyColons(const char* psz) {
    for (; *psz; ++psz)
        if (*psz != ':') return false;
    return true;
}

// Both name tests respect letter case, unlike the name match in OrderColorItems.
bool Contains(const char* pszName, const char* pszPart) { return strstr(pszName, pszPart) != nullptr; }
bool Is(const char* pszName, const char* pszWhole) { return strcmp(pszName, pszWhole) == 0; }
} // namespace

void SetColorSetupStandIn(int (*pfnAnswer)(int, HWND, tdColorSetupRec*)) { s_pfnAnswer = pfnAnswer; }

// The stand-in hook of the tests: true when it answered.
bool ColorSetupStandInAnswer(int nVersion, HWND hOwner, tdColorSetupRec* pRequest, int* pnResult) {
    if (!s_pfnAnswer) return false;
    *pnResult = pRequest && pRequest->pParams ? s_pfnAnswer(nVersion, hOwner, pRequest) : 0;
    return true;
}

int RunColorSetup(HWND hOwner, tdColorSetupRec* pRequest)
{
    // Each pass starts a dialog from the request's block again, so a version switch that committed
    // nothing shows the colours as they were before that dialog's edits. Any result but 0 or 1
    // leads to another pass.
    for (;;) {
        int nResult;
        if (UseClassicColorDialog == 1) {
            nResult = ShowColorsAndFontsDialog(hOwner, pRequest);
            if (nResult == kColorResultPalette) UseClassicColorDialog = 0;
        } else {
            nResult = ShowTableColorDialog(hOwner, pRequest);
            if (nResult == kColorResultClassic) UseClassicColorDialog = 1;
        }
        if (nResult == 0 || nResult == 1) return nResult;
    }
}

// ---- the colour item file ----

namespace {
char s_szItemDir[MAX_PATH] = "";
}

void SetColorItemDirectory(const char* pszDir) { lstrcpynA(s_szItemDir, pszDir ? pszDir : "", sizeof s_szItemDir); }

void GetColorItemDirectory(char* pszDir, int cch) {
    if (s_szItemDir[0]) {
        lstrcpynA(pszDir, s_szItemDir, cch);
        return;
    }
    char sz[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, sz, sizeof sz);
    char* p = strrchr(sz, '\\');
    if (p) *p = 0;
    lstrcpynA(pszDir, sz, cch);
}

bool ReadColorItemFile(const char* pszFile, tdColorItemList* pList) {
    // Cleared before anything can fail, so a caller may use the list after a false return and
    // finds no items.
    memset(pList, 0, sizeof *pList);
    char szDir[MAX_PATH];
    GetColorItemDirectory(szDir, sizeof szDir);
    if (szDir[0]) SetCurrentDirectoryA(szDir);
    FILE* f = pszFile && pszFile[0] ? fopen(pszFile, "r") : nullptr;
    if (!f) return false;
    char szLine[1024];
    while (ReadLine(f, szLine, sizeof szLine)) {
        if (OnlyColons(szLine)) continue;
        // Tested after the colon-only lines are skipped, so trailing blank lines after the
        // fortieth element do not set bCut. Since each element line adds at most one item or one
        // comment position, this one test also bounds both of those arrays.
        if (pList->nElements >= kColorMaxElements) {
            pList->bCut = true;
            break;
        }
        if (szLine[0] == '!') {
            // The number is used up without an item: the lines "Bid", "!note" and "Ask" give Bid
            // element 0 and Ask element 2, although Ask is item 1. Colours must therefore be
            // looked up by nElement and not by the item's index.
            ++pList->nElements;
            if (const char* pColon = strchr(szLine, ':')) {
                int n = atoi(pColon + 1);
                pList->anCommentPosition[pList->nCommentPositions++] = n < 0 ? 0 : n;
            }
            continue;
        }
        tdColorItem& it = pList->aItems[pList->nItems++];
        char* pColon = strchr(szLine, ':');
        it.nPosition = -1;
        if (pColon) {
            *pColon = 0;
            // Only the text between the first two colons counts: "Ask:3:x" gives the name "Ask"
            // and position 3. A colon with nothing after it gives position 0, not -1.
            char* pField = pColon + 1;
            char* pEnd = strchr(pField, ':');
            if (pEnd) *pEnd = 0;
            it.nPosition = atoi(pField);
            if (it.nPosition < 0) it.nPosition = 0;
        }
        lstrcpynA(it.szName, szLine, sizeof it.szName);
        TrimSpaces(it.szName);
        it.nElement = pList->nElements++;
    }
    fclose(f);
    if (pList->bCut)
        LogEvent("Color Setup: %s has more than %d element lines; the rest are not read", pszFile,
                 kColorMaxElements);
    return true;
}

// With A:2, B:0 and C:1, position 0 makes the order B A C, position 1 makes it B C A, and position
// 2 leaves A where it is, so pnOrder ends as 1, 2, 0. Each step only moves an entry, so pnOrder
// stays a permutation of the item indexes.
void OrderColorItems(const tdColorItemList* pList, int* pnOrder) {
    int n = pList->nItems;
    for (int i = 0; i < n; ++i) pnOrder[i] = i;
    for (int nPos = 0; nPos < n; ++nPos) {
        int nLine = -1;
        for (int i = 0; i < n && nLine < 0; ++i)
            if (pList->aItems[i].nPosition == nPos) nLine = i;
        // A gap ends the ordering: with positions 0, 1 and 3 the item at 3 is not moved, unless a
        // comment line holds position 2. Items without a position have -1 and never match.
        if (nLine < 0) {
            bool bComment = false;
            for (int i = 0; i < pList->nCommentPositions && !bComment; ++i)
                bComment = pList->anCommentPosition[i] == nPos;
            if (!bComment) return;
            continue;
        }
        // The search goes by name through the present order, so with duplicate names the entry
        // moved can belong to another line than the one that gave the position.
        int nAt = -1;
        for (int i = 0; i < n && nAt < 0; ++i)
            if (lstrcmpiA(pList->aItems[pnOrder[i]].szName, pList->aItems[nLine].szName) == 0) nAt = i;
        if (nAt < 0) continue;
        int nMoved = pnOrder[nAt];
        // The first move closes the gap at nAt and the second opens one at nPos; nMoved is saved
        // beforehand because the first overwrites it. The counts keep both moves within n entries.
        memmove(pnOrder + nAt, pnOrder + nAt + 1, (n - nAt - 1) * sizeof *pnOrder);
        memmove(pnOrder + nPos + 1, pnOrder + nPos, (n - nPos - 1) * sizeof *pnOrder);
        pnOrder[nPos] = nMoved;
    }
}

// ---- shared by both versions ----

bool IsGridOrFocusItem(const char* pszName, bool bAnywhere) {
    if (bAnywhere) return Contains(pszName, "Grid Color") || Contains(pszName, "Focus Rectangle");
    return Is(pszName, "Grid Color") || Is(pszName, "Focus Rectangle");
}

bool IsAtTheMoneyItem(const char* pszName) { return Contains(pszName, "At the Money"); }

bool ColorItemHidesBackground(const char* pszName, bool bAnywhere, bool bGradientOn) {
    // The names excepted here still pass through the test below. Items such as "Grid Color" hide
    // their background whether the gradient is on or off.
    if (bGradientOn && !Is(pszName, "Highlight Row") && !Is(pszName, "Strike Table") &&
        !Is(pszName, "Table Defaults") && !IsAtTheMoneyItem(pszName))
        return true;
    return IsGridOrFocusItem(pszName, bAnywhere) || Is(pszName, "Background Gradient");
}

bool ColorGradientOn(HWND hDlg, const tdColorSetupRec* pRequest) {
    // The label is tested first because box 0 can carry a different option in another request. The
    // box is read live, so the answer follows a click before OK stores it.
    return Is(pRequest->aszOptionLabel[0], "Background Gradient") &&
           IsDlgButtonChecked(hDlg, IDC_CS_OPTION0) == BST_CHECKED;
}

int32_t* ColorOptionWord(tdViewParamsRec* pParams, int32_t nIndex) {
    // Index 0 means no option word, so word 0 of the array cannot be reached through here. Callers
    // pass request indexes unchecked and rely on the null answer.
    if (!pParams || nIndex <= 0 || nIndex >= 50) return nullptr;
    return &pParams->aOptA[nIndex];
}

namespace {
void ShowItem(HWND hDlg, int nId, bool bShow) {
    HWND h = GetDlgItem(hDlg, nId);
    if (h) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}
bool Checked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }
// The labels whose check mark comes from the request's anOptionState when they have no option
// word.
bool StateOption(const char* pszLabel) {
    return Is(pszLabel, "Background Gradient") || Is(pszLabel, "Bid/Ask Determines Trade Color");
}
} // namespace

void InitColorOptions(HWND hDlg, const tdColorSetupRec* pRequest, tdViewParamsRec* pWorking) {
    const int32_t anIndex[2] = {pRequest->nBoldIndex, pRequest->nItalicIndex};
    for (int i = 0; i < 2; ++i) {
        int nId = i ? IDC_CS_ITALIC : IDC_CS_BOLD;
        const int32_t* pWord = ColorOptionWord(pWorking, anIndex[i]);
        ShowItem(hDlg, nId, pWord != nullptr);
        // Bold and italic are checked only for the value 1, while the options below are checked
        // for any value but 0; a word holding 2 shows differently in the two groups.
        CheckDlgButton(hDlg, nId, pWord && *pWord == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    // The request has six option slots but the dialogs have five boxes, so the sixth is neither
    // shown nor stored.
    for (int k = 0; k < 5; ++k) {
        int nId = IDC_CS_OPTION0 + k;
        const char* pszLabel = pRequest->aszOptionLabel[k];
        if (!pszLabel[0]) {
            ShowItem(hDlg, nId, false);
            continue;
        }
        char sz[64];
        lstrcpynA(sz, pszLabel, sizeof sz);
        SetDlgItemTextA(hDlg, nId, sz);
        bool bOn = false;
        if (pRequest->anOptionIndex[k]) {
            const int32_t* pWord = ColorOptionWord(pWorking, pRequest->anOptionIndex[k]);
            bOn = pWord && *pWord != 0;
        } else {
            bOn = StateOption(sz) && pRequest->anOptionState[k] != 0;
        }
        CheckDlgButton(hDlg, nId, bOn ? BST_CHECKED : BST_UNCHECKED);
    }
    char szCaption[128];
    lstrcpynA(szCaption, pRequest->szCaption[0] ? pRequest->szCaption : "Setup Colors and Fonts",
              sizeof szCaption);
    HVIEW v = vwGetView(hDlg);
    // The caption goes through the view only when hDlg is that view's own window; otherwise the
    // window text is set directly.
    if (v && vwGetViewWindow(v) == hDlg) vwSetViewCaption(v, szCaption);
    else SetWindowTextA(hDlg, szCaption);
}

void StoreColorOptions(HWND hDlg, tdColorSetupRec* pRequest, tdViewParamsRec* pWorking) {
    if (int32_t* p = ColorOptionWord(pWorking, pRequest->nBoldIndex)) *p = Checked(hDlg, IDC_CS_BOLD) ? 1 : 0;
    if (int32_t* p = ColorOptionWord(pWorking, pRequest->nItalicIndex)) *p = Checked(hDlg, IDC_CS_ITALIC) ? 1 : 0;
    for (int k = 0; k < 5; ++k) {
        int nState = Checked(hDlg, IDC_CS_OPTION0 + k) ? 1 : 0;
        // The state is written even for an option without a word, as this is the only way its box
        // gets back to the caller.
        pRequest->anOptionState[k] = nState;
        if (int32_t* p = ColorOptionWord(pWorking, pRequest->anOptionIndex[k])) *p = nState;
    }
}

HWND ColorSetupParent(HWND hDlg) {
    HWND h = static_cast<HWND>(GetPropA(hDlg, kParentProp));
    return h ? h : GetWindow(hDlg, GW_OWNER);
}

void SetColorSetupParent(HWND hDlg, HWND hOwner) {
    // A null owner removes the property, after which ColorSetupParent answers with the dialog's
    // owner window.
    if (hOwner) SetPropA(hDlg, kParentProp, hOwner);
    else RemovePropA(hDlg, kParentProp);
}

void CommitColorSetup(HWND hDlg, HWND hParent, tdColorSetupRec* pRequest, tdViewParamsRec* pWorking) {
    tdViewDataRec* pData = nullptr;
    HANDLE hData = nullptr;
    if (hParent && IsWindow(hParent)) {
        HVIEW v = vwGetView(hParent);
        if (v && vwGetViewWindow(v) == hParent) hData = vwGetViewDataHandle(v);
        if (hData) pData = static_cast<tdViewDataRec*>(LocalLock(hData));
    }
    if (pData && pData->pSettings && pData->pParams) {
        // Must come before the copies, since it puts the boxes into pWorking; done later, the view
        // and the request would miss them.
        StoreColorOptions(hDlg, pRequest, pWorking);
        memcpy(pData->pParams, pWorking, kViewParamsSize);
        if (pRequest->pParams != pData->pParams) memcpy(pRequest->pParams, pWorking, kViewParamsSize);
        // Read while the data is still locked, because pData must not be used after the unlock.
        // The messages go out after the unlock, when the view's block already holds the new
        // values.
        ViewType nType = pData->pSettings->nViewType;
        LocalUnlock(hData);
        if (nType == 30 || nType == 105) {
            SendMessageA(hParent, 5011, 0, 0);
            SendMessageA(hParent, 5009, 0, 0);
            SendMessageA(hParent, 5010, 0, 0);
        }
        return;
    }
    // Reached with a lock held when the view data lacks settings or a parameter block; a failed
    // lock has nothing to release.
    if (hData && pData) LocalUnlock(hData);
    memcpy(pRequest->pParams, pWorking, kViewParamsSize);
}
