// The hot key command editor of both hot key setup views.
#include "defaults/HotKeyEditor.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "../../resources/hotkeyviews_ids.h"
#include "defaults/HotButtons.h"
#include "defaults/HotKeyDefs.h"
#include "level2/Level2.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoTypes.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Moves commands between an Available and a Selected list box and converts the Selected list to
// and from a stored hot key definition. Each command is a heap record attached to its list entry
// as item data, so a move passes the pointer on and the entry's text carries the value as "Name
// [value]". The Available list must be loaded before a definition is shown, because loading a
// definition moves entries out of it. Saving walks the Selected list and rebuilds the definition
// from zero. The two globals carry the loaded algorithm and the sub-route between loading, editing
// and saving.
int HotKeyAlgoRoute = 0;
// The sub-route that belongs to command 5. The entry's text has room for the route name only, so
// the sub-route travels here from loading or value saving until SaveHotKey writes it to the
// definition.
char HotKeyRememberedSubRoute[20] = "";

namespace {

// Put before command names but not before headers, so commands appear nested below their group.
// HotKeyListName keeps this indent, which lets an entry return to the Available list with the text
// it had there.
const char kIndent[] = "     ";

// The algorithm routes of the filter list: VASK and the routes of commands 88, 89 and 90.
const char* AlgoRouteCode(int n) {
    // The numbers 0 to 3 are also the indexes of abListed in LoadHotKeyCommands, and
    // AlgoCommandRoute passes them too, so a change of order must be made in all three places. The
    // firm route array is not in this order.
    switch (n) {
    case 0: return "VASK";
    case 1: return g_AlgoNames.aszFirmRoute[1];   // type 8, command 88
    case 2: return g_AlgoNames.aszFirmRoute[0];   // type 7, command 89
    case 3: return g_AlgoNames.aszFirmRoute[4];   // type 14, command 90
    default: return "";
    }
}
// The route and route type of an algorithm configuration command; false for another number.
bool AlgoCommandRoute(int nCommand, const char** ppszRoute, int* pnType) {
    // Commands 80, 88, 89 and 90 keep their value outside the definition, under route and key
    // text, which is why loading and configuring ask here first. A true result can still come with
    // an empty route code.
    switch (nCommand) {
    case 80: *ppszRoute = AlgoRouteCode(0), *pnType = ALGO_TYPE_VASK; return true;
    case 88: *ppszRoute = AlgoRouteCode(1), *pnType = ALGO_TYPE_FIRM2; return true;
    case 89: *ppszRoute = AlgoRouteCode(2), *pnType = ALGO_TYPE_FIRM1; return true;
    case 90: *ppszRoute = AlgoRouteCode(3), *pnType = ALGO_TYPE_FIRM3; return true;
    default: return false;
    }
}

HWND Avail(HWND hView) { return GetDlgItem(hView, IDC_HK_AVAIL_LIST); }
HWND Sel(HWND hView) { return GetDlgItem(hView, IDC_HK_SEL_LIST); }
int Count(HWND hList) { return hList ? static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)) : 0; }
// The record stays owned by the list entry. Null means that the index is bad or that no record is
// attached, and callers have to test for it.
HotKeyCommandRec* RecAt(HWND hList, int i) {
    LRESULT r = SendMessageA(hList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    return r == LB_ERR ? nullptr : reinterpret_cast<HotKeyCommandRec*>(r);
}
// LB_INSERTSTRING does not sort, even in a sorted list box, so the caller's position is kept;
// position -1 appends. The record is attached to the index the list box reports, not to nAt.
void InsertAt(HWND hList, int nAt, const char* pszText, HotKeyCommandRec* pRec) {
    LRESULT n = SendMessageA(hList, LB_INSERTSTRING, static_cast<WPARAM>(nAt), reinterpret_cast<LPARAM>(pszText));
    if (n >= 0) SendMessageA(hList, LB_SETITEMDATA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(pRec));
}

void ShowTwoLines(HWND hView, const char* psz1, const char* psz2) {
    SetSystemMessageLine(g_szSysMsgLine1, psz1);
    SetSystemMessageLine(g_szSysMsgLine2, psz2);
    ShowSystemMessage(hView, 2, hView);
}

// The dashes on both sides make the match exact: 5 is looked up as "-5-", which is found in
// "-4-5-" but not in "-15-". The list must therefore begin and end with a dash, as Braced builds
// it.
bool ListHas(const char* pszList, int n) {
    char sz[24];
    snprintf(sz, sizeof sz, "-%d-", n);
    return strstr(pszList, sz) != nullptr;
}

void Show(HWND hView, int nId, bool b) {
    HWND h = GetDlgItem(hView, nId);
    if (h) ShowWindow(h, b ? SW_SHOW : SW_HIDE);
}
void Focus(HWND hView, int nId) {
    HWND h = GetDlgItem(hView, nId);
    if (h) SetFocus(h);
}

std::string Trim(const char* psz) {
    while (*psz == ' ') ++psz;
    std::string s(psz);
    while (!s.empty() && isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

// Skips blanks; the quoted text at p into out, p after its closing quote; false without one.
bool Quoted(const char*& p, std::string* out) {
    const char* q = strchr(p, '"');
    if (!q) return false;
    const char* e = strchr(q + 1, '"');
    if (!e) return false;
    out->assign(q + 1, static_cast<size_t>(e - q - 1));
    p = e + 1;
    return true;
}
// Turns the text between braces into the form ListHas searches: "{4-5}" becomes "-4-5-" and "{}"
// becomes "--", the mark of an empty list. A text longer than the field is cut. On failure p stays
// where it was.
bool Braced(const char*& p, char* pszOut, size_t cch) {
    const char* q = strchr(p, '{');
    if (!q) return false;
    const char* e = strchr(q + 1, '}');
    if (!e) return false;
    std::string s = "-" + std::string(q + 1, static_cast<size_t>(e - q - 1)) + "-";
    lstrcpynA(pszOut, s.c_str(), static_cast<int>(cch));
    p = e + 1;
    return true;
}

bool RouteListed(const char* pszCode) { return pszCode && *pszCode && FindRoute(pszCode, nullptr) >= 0; }
bool RouteHidden(const tdRouteEntry& r) { return (r.nFlags & ROUTE_FLAG_OFF200) != 0; }

COLORREF ColourOf(const char* psz) { return static_cast<COLORREF>(strtoul(psz, nullptr, 10)); }

void EntryText(const HotKeyCommandRec* r, const char* pszName, const char* pszValue, char* pszOut, int cch) {
    if (pszValue && *pszValue) snprintf(pszOut, static_cast<size_t>(cch), "%s [%s]", pszName, pszValue);
    else lstrcpynA(pszOut, pszName, cch);
    (void)r;
}

// LB_GETCURSEL gives -1 when nothing is selected; HotKeyListEntry refuses a negative index, so
// callers pass the result on unchecked.
int SelectedIndex(HWND hView) { return static_cast<int>(SendMessageA(Sel(hView), LB_GETCURSEL, 0, 0)); }

} // namespace

// Takes what follows the first "[" and drops the last character, which is the closing bracket in
// the texts built here: "Limit [0.05]" gives "0.05" and "Limit []" gives an empty value. A text
// without "[" also gives an empty value.
void HotKeyListValue(const char* pszText, char* pszOut, int cchOut) {
    pszOut[0] = 0;
    const char* p = strchr(pszText, '[');
    if (!p) return;
    size_t n = strlen(p + 1);
    std::string s(p + 1, n ? n - 1 : 0);
    lstrcpynA(pszOut, s.c_str(), cchOut);
}

// Cuts at the first "[" and removes trailing blanks, so "     Limit [0.05]" gives "     Limit".
// Leading blanks stay, because callers rebuild a list entry from this name.
void HotKeyListName(const char* pszText, char* pszOut, int cchOut) {
    std::string s(pszText);
    size_t at = s.find('[');
    if (at != std::string::npos) s.resize(at);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    lstrcpynA(pszOut, s.c_str(), cchOut);
}

// Reads an entry's text and record; pszText and ppRec may each be null. True only says that the
// index exists, the record can still be null, so callers test both before they use it.
bool HotKeyListEntry(HWND hList, int nIndex, char* pszText, int cchText, HotKeyCommandRec** ppRec) {
    if (!hList || nIndex < 0 || nIndex >= Count(hList)) return false;
    LRESULT cch = SendMessageA(hList, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    // LB_GETTEXT takes no buffer size, so the string is made as long as the entry plus its
    // terminator first, and only then cut to the caller's buffer.
    std::string s(static_cast<size_t>(cch > 0 ? cch : 0) + 1, '\0');
    SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&s[0]));
    if (pszText) lstrcpynA(pszText, s.c_str(), cchText);
    if (ppRec) *ppRec = RecAt(hList, nIndex);
    return true;
}

// Reads number, quoted name, exclude list, require list, value kind, quoted label and group. For
// example, 7 "Account" {4-5} {} 3 "Type", -3 gives number 7, exclude "-4-5-", require "--", kind
// 3, label "Type" and group -3. Blank lines, lines starting with "!" and lines without a number, a
// name or, for a command, both lists give false.
bool ParseHotKeyCommandLine(const char* pszLine, HotKeyCommandRec* r, char* pszText, int cchText) {
    memset(r, 0, sizeof *r);
    pszText[0] = 0;
    const char* p = pszLine;
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p || *p == '\r' || *p == '\n' || *p == '!') return false;
    char* end = nullptr;
    long n = strtol(p, &end, 10);
    if (end == p) return false;
    p = end;
    std::string text;
    if (!Quoted(p, &text)) return false;
    r->nNumber = static_cast<int32_t>(n);
    // A header's negative number is its own group, and commands name that number as theirs. Its
    // lists are set to empty so that exclusion and requirement checks find nothing in it.
    if (n < 0) {   // a header
        r->nGroup = r->nNumber;
        lstrcpynA(r->szExclude, "--", sizeof r->szExclude);
        lstrcpynA(r->szRequire, "--", sizeof r->szRequire);
        lstrcpynA(pszText, text.c_str(), cchText);
        return true;
    }
    if (!Braced(p, r->szExclude, sizeof r->szExclude) || !Braced(p, r->szRequire, sizeof r->szRequire)) return false;
    r->nValueKind = static_cast<int32_t>(strtol(p, &end, 10));
    p = end;
    std::string label;
    // The label is optional. When it is present, p moves behind it, so a comma inside the label is
    // not mistaken for the one before the group.
    if (Quoted(p, &label)) lstrcpynA(r->szLabel, label.c_str(), sizeof r->szLabel);
    const char* c = strchr(p, ',');
    if (c) r->nGroup = static_cast<int32_t>(strtol(c + 1, nullptr, 10));
    snprintf(pszText, static_cast<size_t>(cchText), "%s%s", kIndent, text.c_str());
    return true;
}

// Refills the Available list from the command file and empties both lists first, so a file that
// does not open leaves them empty. Commands of algorithm routes that are not in the route table
// are left out.
bool LoadHotKeyCommands(HWND hView, const char* pszFile) {
    bool abListed[4];
    for (int i = 0; i < 4; ++i) abListed[i] = RouteListed(AlgoRouteCode(i));
    HWND h = Avail(hView);
    FreeCommandLists(hView);
    FILE* f = pszFile ? fopen(pszFile, "rt") : nullptr;
    if (!f) {
        LogEvent("Error Opening Command File!");
        LogEvent("Hot Key Command File Not Available.");
        ShowTwoLines(hView, "Error Opening Command File!", "Hot Key Command File Not Available.");
        return false;
    }
    char line[256];
    while (fgets(line, sizeof line, f)) {
        size_t len = strlen(line);
        // A line longer than the buffer is read to its end here; otherwise its remainder would
        // come back from the next fgets and be parsed as a line of its own. A last line without a
        // newline is not affected.
        if (len && line[len - 1] != '\n' && !feof(f)) {
            int c;
            while ((c = fgetc(f)) != EOF && c != '\n') {}
        }
        HotKeyCommandRec rec;
        char szText[256];
        if (!ParseHotKeyCommandLine(line, &rec, szText, sizeof szText)) continue;
        // Header -14 is dropped when none of the first three algorithm routes is listed, so it
        // does not stand there without their commands.
        if (rec.nNumber == -14 && !abListed[0] && !abListed[1] && !abListed[2]) continue;
        bool bKeep = true;
        if (rec.nNumber >= 0)
            for (int i = 0; i < 4; ++i) {
                const char* code = AlgoRouteCode(i);
                // An algorithm command is recognised by the route code inside its name. The test
                // for an empty code is needed because strstr finds an empty string in every text,
                // which would drop each command.
                if (*code && !abListed[i] && strstr(szText, code)) bKeep = false;
            }
        if (!bKeep) continue;
        // The parsed record lives on the stack, so the entry gets a heap copy. The list owns it
        // from here, until FreeCommandLists or, for a button label, ReturnToAvailable deletes it.
        HotKeyCommandRec* p = new HotKeyCommandRec(rec);
        InsertAt(h, -1, szText, p);
    }
    fclose(f);
    return true;
}

// Keeps the Selected list ordered by group from high to low and by number from low to high within
// a group. With commands 4 and 7 of group -2 and 3 of group -5 present, command 6 of group -2 goes
// before 7. The list takes over the record, and bSelect highlights the new entry.
void InsertSelectedCommand(HWND hView, const char* pszText, HotKeyCommandRec* r, bool bSelect) {
    HWND h = Sel(hView);
    int n = Count(h), at = n;
    for (int i = 0; i < n; ++i) {
        HotKeyCommandRec* e = RecAt(h, i);
        if (!e) continue;
        if (e->nGroup < r->nGroup || (e->nGroup == r->nGroup && e->nNumber > r->nNumber)) {
            at = i;
            break;
        }
    }
    InsertAt(h, at, pszText, r);
    if (bSelect) SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

// Gives back a record whose entry the caller has already deleted from the Selected list. The value
// is stripped from the text. A button label has no place in the Available list and is deleted
// instead, so r must not be used after this call.
void ReturnToAvailable(HWND hView, const char* pszText, HotKeyCommandRec* r) {
    HideHotKeyValueControls(hView);
    if (r->nNumber == kButtonLabelCommand) {
        delete r;
        return;
    }
    char szName[256];
    HotKeyListName(pszText, szName, sizeof szName);
    HWND h = Avail(hView);
    int n = Count(h), at = -1, lastOfGroup = -1;
    for (int i = 0; i < n; ++i) {
        HotKeyCommandRec* e = RecAt(h, i);
        // Headers and other groups are passed over, so the position comes from commands of the
        // same group alone. With 4 and 9 present, command 6 goes before 9 and command 12 right
        // after it.
        if (!e || e->nGroup != r->nGroup || e->nNumber < 0) continue;
        if (e->nNumber > r->nNumber) {
            at = i;
            break;
        }
        lastOfGroup = i;
    }
    if (at < 0) at = lastOfGroup >= 0 ? lastOfGroup + 1 : n;
    InsertAt(h, at, szName, r);
}

// Only decides whether a command may join the selection: 1 means refused, with a message shown,
// and 0 means allowed. Nothing is moved here, so the caller makes the move afterwards.
int AddHotKeyAction(HWND hView, const HotKeyCommandRec* r) {
    HWND h = Sel(hView);
    int n = Count(h);
    bool bLabel = false;
    for (int i = 0; i < n; ++i) {
        const HotKeyCommandRec* e = RecAt(h, i);
        if (!e) continue;
        if (e->nNumber == kButtonLabelCommand) {
            bLabel = true;
            continue;
        }
        // Exclusion works in both directions, so it is enough that one of the two commands names
        // the other. "-ALL-" on either side refuses every pairing except with the button label,
        // which is skipped above.
        if (ListHas(e->szExclude, r->nNumber) || strcmp(e->szExclude, "-ALL-") == 0 ||
            strcmp(r->szExclude, "-ALL-") == 0 || ListHas(r->szExclude, e->nNumber)) {
            ShowTwoLines(hView, "This Hot Key Action Cannot be Included with the Current",
                         "Selection of Hot Key Actions. Please Choose Another Action.");
            return 1;
        }
    }
    // The button label entry is what shows that a hot button is being edited, so command 76 is
    // refused while that entry is not in the list.
    if (r->nNumber == 76 && !bLabel) {
        ShowTwoLines(hView, "Multi-Hot Keys Can Only be Used with Hot Buttons.", "Please Choose Another Action.");
        return 1;
    }
    return 0;
}

// Returns 1 with a message when the command has to stay: it is the button label, or another
// selected command names it in its require list. A record that names itself does not block its own
// removal.
int RemoveHotKeyAction(HWND hView, const HotKeyCommandRec* r) {
    bool bRefused = r->nNumber == kButtonLabelCommand;
    HWND h = Sel(hView);
    for (int i = 0, n = Count(h); i < n && !bRefused; ++i) {
        const HotKeyCommandRec* e = RecAt(h, i);
        if (e && e != r && ListHas(e->szRequire, r->nNumber)) bRefused = true;
    }
    if (!bRefused) return 0;
    ShowTwoLines(hView, "This Hot Key Action Cannot be Removed with the Current",
                 "Selection of Hot Key Actions. Please Choose Another Action.");
    return 1;
}

void MoveToSelected(HWND hView, int nIndex) {
    char szText[256];
    HotKeyCommandRec* r = nullptr;
    if (!HotKeyListEntry(Avail(hView), nIndex, szText, sizeof szText, &r) || !r) return;
    // Deleting the entry does not free the record behind its item data. The pointer read before
    // stays valid and is attached to the new entry.
    SendMessageA(Avail(hView), LB_DELETESTRING, static_cast<WPARAM>(nIndex), 0);
    InsertSelectedCommand(hView, szText, r, false);
}

// Moves the commands that r requires out of the Available list. One that is already selected is
// not found there and is left alone. Only r's own list is read; the require lists of the commands
// moved are not followed.
void AddRequiredCommands(HWND hView, const HotKeyCommandRec* r) {
    if (strcmp(r->szRequire, "--") == 0) return;
    HWND h = Avail(hView);
    // Runs from the end because MoveToSelected deletes the entry at i; the indexes still to be
    // visited lie below it and do not shift.
    for (int i = Count(h) - 1; i >= 0; --i) {
        HotKeyCommandRec* e = RecAt(h, i);
        if (e && e->nNumber >= 0 && ListHas(r->szRequire, e->nNumber)) MoveToSelected(hView, i);
    }
}

// Returns the selected commands without asking RemoveHotKeyAction, since requirements between them
// do not matter when all go. The button label stays unless bDropLabels is set.
void RemoveAllCommands(HWND hView, bool bDropLabels) {
    HWND h = Sel(hView);
    for (int i = Count(h) - 1; i >= 0; --i) {
        char szText[256];
        HotKeyCommandRec* r = nullptr;
        if (!HotKeyListEntry(h, i, szText, sizeof szText, &r) || !r) continue;
        if (r->nNumber == kButtonLabelCommand && !bDropLabels) continue;
        SendMessageA(h, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
        ReturnToAvailable(hView, szText, r);
    }
}

// Deletes the records first and then empties the lists, because the pointers can only be reached
// through the entries. An entry without a record gives null, which delete accepts.
void FreeCommandLists(HWND hView) {
    for (HWND h : {Avail(hView), Sel(hView)}) {
        if (!h) continue;
        for (int i = 0, n = Count(h); i < n; ++i) delete RecAt(h, i);
        SendMessageA(h, LB_RESETCONTENT, 0, 0);
    }
}

bool HasHotKeyName(HWND hView) {
    char sz[64];
    // Kind 0 is passed instead of -1, so the kind list is not consulted and the answer depends on
    // the key name alone.
    return BuildEditorHotKeyText(hView, sz, 0);
}

void HideHotKeyValueControls(HWND hView) {
    for (int id : {IDC_HK_VALUE_LABEL, IDC_HK_VALUES, IDC_HK_OFFSETS, IDC_HK_EDIT, IDC_HK_SUBROUTES, IDC_HK_COLOURS,
                   IDC_HK_CONFIGURE, IDC_HK_SAVE_VALUE, IDC_HK_UPDOWN})
        Show(hView, id, false);
}

void EditCommandColors(HWND hView, const char* pszCaption) {
    HotKeyCommandRec* r = nullptr;
    char sz[256];
    if (!HotKeyListEntry(GetDlgItem(hView, IDC_HK_SELECTED), 0, sz, sizeof sz, &r) || !r) return;
    tdViewParamsRec work;
    memset(&work, 0, sizeof work);
    work.aBack[0] = ColourOf(r->szFaceColour);
    work.aText[0] = ColourOf(r->szTextColour);
    // Two zeros mean that no colours were set, not black on black, so the dialog opens with the
    // system's button face. SetCommandColors and SaveHotKey use the same rule.
    if (work.aBack[0] == 0 && work.aText[0] == 0) work.aBack[0] = GetSysColor(COLOR_BTNFACE);
    lstrcpynA(work.szFace, "Arial", sizeof work.szFace);
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    lstrcpynA(req.szItemFile, "ButtonColor.tab", sizeof req.szItemFile);
    lstrcpynA(req.szCaption, pszCaption, sizeof req.szCaption);
    // The dialog works on a local copy; with any result other than 1 the record keeps its colours.
    if (RunColorSetup(hView, &req) != 1) return;
    SetCommandColors(r, work.aBack[0], work.aText[0]);
    InvalidateRect(GetDlgItem(hView, IDC_HK_SELECTED), nullptr, TRUE);
}

// Stores the colours as decimal text, which ColourOf reads back: a blue face with black text
// becomes "16711680" and "0". Black on black cannot be stored, because two zeros are replaced by
// the button face colour.
void SetCommandColors(HotKeyCommandRec* r, COLORREF crFace, COLORREF crText) {
    if (crFace == 0 && crText == 0) crFace = GetSysColor(COLOR_BTNFACE);
    snprintf(r->szFaceColour, sizeof r->szFaceColour, "%lu", static_cast<unsigned long>(crFace));
    snprintf(r->szTextColour, sizeof r->szTextColour, "%lu", static_cast<unsigned long>(crText));
}

// Shows the controls that fit the command's value kind and fills them from the entry's text. It
// first enables the edit field and hides all value controls, because the command shown before may
// have disabled the one and left others visible.
void ShowHotKeyValue(HWND hView, const HotKeyCommandRec* r, const char* pszListText) {
    char szValue[256];
    HotKeyListValue(pszListText, szValue, sizeof szValue);
    HWND hEdit = GetDlgItem(hView, IDC_HK_EDIT);
    if (hEdit) EnableWindow(hEdit, TRUE);
    HideHotKeyValueControls(hView);
    bool bLabel = r->szLabel[0] != 0;
    if (bLabel) SetDlgItemTextA(hView, IDC_HK_VALUE_LABEL, r->szLabel);
    switch (r->nValueKind) {
    case 0: break;
    case 2:
        if (bLabel) {
            SetDlgItemTextA(hView, IDC_HK_CONFIGURE, r->szLabel);
            Show(hView, IDC_HK_CONFIGURE, true);
            Focus(hView, IDC_HK_CONFIGURE);
        }
        break;
    case 3: case 6: {
        // Commands 31, 32, 78 and 79 use the offsets box even when their kind is 3.
        // FillHotKeyValueList tests the same four numbers, so the two conditions have to change
        // together.
        bool bOffsets = r->nValueKind == 6 || r->nNumber == 31 || r->nNumber == 32 || r->nNumber == 78 || r->nNumber == 79;
        int id = bOffsets ? IDC_HK_OFFSETS : IDC_HK_VALUES;
        Show(hView, IDC_HK_VALUE_LABEL, bLabel);
        Show(hView, id, true);
        Focus(hView, id);
        Show(hView, IDC_HK_SAVE_VALUE, true);
        FillHotKeyValueList(hView, r->nNumber, szValue);
        break;
    }
    case 4:
        SetDlgItemTextA(hView, IDC_HK_VALUE_LABEL, "ADD CHECK BOX");
        Show(hView, IDC_HK_VALUE_LABEL, true);
        Show(hView, IDC_HK_SAVE_VALUE, true);
        break;
    default: {   // 1, 5, 7
        Show(hView, IDC_HK_VALUE_LABEL, true);
        Show(hView, IDC_HK_SAVE_VALUE, true);
        Show(hView, IDC_HK_EDIT, true);
        std::string shown = szValue;
        if (r->nNumber == 82 || r->nNumber == 83) {
            // Takes the amount without its sign: from "[+0.05]" the text after the sign is
            // "0.05]", and the cut at the bracket leaves "0.05". An entry with no sign shows
            // "0.00".
            const char* p = strpbrk(pszListText, "+-");
            shown = p ? p + 1 : "0.00";
            HotKeyListName(shown.c_str(), szValue, sizeof szValue);   // up to "]" of the value
            shown = szValue;
            size_t e = shown.find(']');
            if (e != std::string::npos) shown.resize(e);
            Show(hView, IDC_HK_UPDOWN, true);
            Show(hView, IDC_HK_COLOURS, true);
        } else if (r->nNumber >= 84 && r->nNumber <= 87) {
            // These commands show their own name in a disabled field with no save button; only
            // their colours can be changed. The disabled field is also why the focus is set
            // conditionally below.
            shown = Trim(pszListText);
            if (hEdit) EnableWindow(hEdit, FALSE);
            Show(hView, IDC_HK_COLOURS, true);
            Show(hView, IDC_HK_SAVE_VALUE, false);
        } else if (r->nNumber == kButtonLabelCommand) {
            Show(hView, IDC_HK_COLOURS, true);
        }
        SetDlgItemTextA(hView, IDC_HK_EDIT, shown.c_str());
        if (hEdit) {
            SendMessageA(hEdit, EM_SETSEL, 0, -1);
            if (IsWindowEnabled(hEdit)) SetFocus(hEdit);
        }
        break;
    }
    }
}

// Rebuilds the choices for a command and selects the current value. The sub-route list is hidden
// first and comes back only for command 5 with a route that has sub-routes.
void FillHotKeyValueList(HWND hView, int nCommand, const char* pszValue) {
    bool bOffsets = nCommand == 31 || nCommand == 32 || nCommand == 78 || nCommand == 79;
    HWND h = GetDlgItem(hView, bOffsets ? IDC_HK_OFFSETS : IDC_HK_VALUES);
    Show(hView, IDC_HK_SUBROUTES, false);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    auto add = [h](const char* psz) {
        // Several routes can offer the same text, so each is added once. The search ignores case
        // and starts at the top because of the -1.
        if (SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(psz)) == CB_ERR)
            SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    };
    switch (nCommand) {
    case 2:
        for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i)
            if (!RouteHidden(g_aRoutes[i]))
                for (int k = 0; k < ROUTE_LIST24_ITEMS && g_aRoutes[i].aszList24[k][0]; ++k) add(g_aRoutes[i].aszList24[k]);
        break;
    case 4: add("Part"), add("AON"); break;
    case 5:
        for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i)
            if (!RouteHidden(g_aRoutes[i])) add(g_aRoutes[i].szName);
        break;
    case 6: for (const char* s : {"Day", "Day+", "IOC", "Now", "GTC", "FOK"}) add(s); break;
    case 7:
        add("Cash"), add("Margin");
        if (AccountAllowsShort(GetLoginAccount())) add("Short");
        break;
    case 31: case 32: add("Default"); /* fall through */
    case 78: case 79: for (const char* s : {"0.01", "0.05", "0.10", "0.001", "0.0001"}) add(s); break;
    case 67: add("Yes"), add("No"); break;
    default: break;
    }
    LRESULT n = SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszValue));
    // A value that is not in the list clears the selection. The offsets box then still gets it as
    // text below, so an amount such as 0.03, which is not offered, stays visible.
    SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(n == CB_ERR ? -1 : n), 0);
    if (bOffsets) SetWindowTextA(h, pszValue);
    if (nCommand == 5) {
        int nRoute = pszValue && *pszValue ? FindRoute(pszValue, nullptr) : -1;
        HWND hSub = GetDlgItem(hView, IDC_HK_SUBROUTES);
        // The sub-routes depend on the route, so they are filled only when the value names a known
        // route with at least one. The remembered sub-route is selected if this route offers it.
        if (nRoute >= 0 && hSub && g_aRoutes[nRoute].aszList4[0][0]) {
            SendMessageA(hSub, CB_RESETCONTENT, 0, 0);
            for (int k = 0; k < ROUTE_LIST_ITEMS && g_aRoutes[nRoute].aszList4[k][0]; ++k)
                SendMessageA(hSub, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_aRoutes[nRoute].aszList4[k]));
            LRESULT s = SendMessageA(hSub, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(HotKeyRememberedSubRoute));
            SendMessageA(hSub, CB_SETCURSEL, static_cast<WPARAM>(s == CB_ERR ? -1 : s), 0);
            Show(hView, IDC_HK_SUBROUTES, true);
        }
    }
}

// Makes the one command that does not come from the command file. The caller owns the record until
// it is inserted into the Selected list.
HotKeyCommandRec* NewButtonLabelCommand(COLORREF crFace, COLORREF crText) {
    HotKeyCommandRec* r = new HotKeyCommandRec();
    r->nNumber = kButtonLabelCommand;
    r->nValueKind = 5;
    r->nGroup = 0x7FFFFFFF;   // always the first entry of Selected Commands
    lstrcpynA(r->szExclude, "--", sizeof r->szExclude);
    lstrcpynA(r->szRequire, "--", sizeof r->szRequire);
    lstrcpynA(r->szLabel, "Button Label", sizeof r->szLabel);
    SetCommandColors(r, crFace, crText);
    return r;
}

// Moves every command whose slot is set in the definition from Available to Selected, together
// with its value. It does not empty the Selected list first, so entries already there remain. The
// record d is changed, since its price slots are unfolded in place.
void LoadHotKeyDefinition(HWND hView, tdWindowStateRec* d, const char* pszKeyText, bool bWithLabel) {
    HotKeyAlgoRoute = 0;
    if (bWithLabel && strncmp(pszKeyText, "BUT+", 4) == 0) {
        HotKeyCommandRec* r = NewButtonLabelCommand(d->HotKey.uFaceColour, d->HotKey.uTextColour);
        // One byte longer than the field, so a label that fills the whole field keeps its last
        // character and still gets a terminator.
        char szLabel[sizeof d->HotKey.szLabel + 1];
        lstrcpynA(szLabel, d->HotKey.szLabel, sizeof szLabel);
        char szText[64];
        EntryText(r, "Button Label", szLabel, szText, sizeof szText);
        InsertSelectedCommand(hView, szText, r, false);
    }
    UnfoldHotKeyPriceSlots(d);
    HWND h = Avail(hView);
    // Runs from the end because each match is deleted from the list during the walk.
    for (int i = Count(h) - 1; i >= 0; --i) {
        char szText[256];
        HotKeyCommandRec* r = nullptr;
        if (!HotKeyListEntry(h, i, szText, sizeof szText, &r) || !r) continue;
        int n = r->nNumber;
        if (n < 0 || n >= kHotKeyCommandSlots || !HotKeyCommandWord(d, n)) continue;
        char szValue[128] = "";
        const char* pszRoute = nullptr;
        int nType = 0;
        if (AlgoCommandRoute(n, &pszRoute, &nType)) {
            GetHotKeyStrategyText(pszRoute, pszKeyText, szValue, sizeof szValue);
        } else if (n == 62 || n == 63 || n == 73) {
            // Commands 62, 63 and 73 share the one price field, shown with two decimals: 1.5
            // becomes "1.50". A price of 0 counts as no value and leaves the bare name.
            if (d->HotKey.fPrice != 0) snprintf(szValue, sizeof szValue, "%0.2f", static_cast<double>(d->HotKey.fPrice));
        } else {
            GetHotKeyCommandValue(d, n, szValue, sizeof szValue);
            if (n == 5) lstrcpynA(HotKeyRememberedSubRoute, d->HotKey.szSubRoute, sizeof HotKeyRememberedSubRoute);
        }
        if ((n >= 82 && n <= 87)) SetCommandColors(r, d->HotKey.uFaceColour, d->HotKey.uTextColour);
        SendMessageA(h, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
        char szShown[400];
        EntryText(r, szText, szValue, szShown, sizeof szShown);
        InsertSelectedCommand(hView, szShown, r, false);
    }
    // Notes which algorithm the definition had when it was loaded: 1 for command 80, 2 for 88, 3
    // for 89. SaveHotKey compares it with the new selection to find parameters that are no longer
    // used.
    HotKeyAlgoRoute = HotKeyCommandWord(d, 80) ? 1 : HotKeyCommandWord(d, 88) ? 2 : HotKeyCommandWord(d, 89) ? 3 : 0;
}

// Builds a new definition from the Selected list and stores it under the key text. False means
// that there is no key name, that the user declined, that the execution style is missing or that
// storing failed.
bool SaveHotKey(HWND hView, int nSet) {
    char szKey[64];
    if (!BuildEditorHotKeyText(hView, szKey, nSet == kHotKeySetButtons ? HK_BUTTONS : -1)) return false;
    tdWindowStateRec d;
    // Starting from zero is what removes a command: one that is not in the Selected list leaves
    // its slot at 0.
    memset(&d, 0, sizeof d);
    HWND h = Sel(hView);
    for (int i = 0, n = Count(h); i < n; ++i) {
        char szText[256], szValue[256];
        HotKeyCommandRec* r = nullptr;
        if (!HotKeyListEntry(h, i, szText, sizeof szText, &r) || !r) continue;
        HotKeyListValue(szText, szValue, sizeof szValue);
        COLORREF crFace = ColourOf(r->szFaceColour), crText = ColourOf(r->szTextColour);
        if (crFace == 0 && crText == 0) crFace = GetSysColor(COLOR_BTNFACE);
        if (r->nNumber == kButtonLabelCommand) {
            // A button without a label text falls back to the button face and black, whatever
            // colours its record holds.
            SetHotKeyButtonLabel(&d, szValue, szValue[0] ? crFace : GetSysColor(COLOR_BTNFACE), szValue[0] ? crText : 0);
            continue;
        }
        if (r->nNumber <= 0) continue;
        SetHotKeyCommand(&d, r->nNumber, szValue);
        if (r->nNumber == 5) SetHotKeySubRoute(&d, HotKeyRememberedSubRoute);
        // The definition has a single pair of colours. The button label sorts first in the list,
        // so the colours of a command from 82 to 87 are written after it.
        if (r->nNumber >= 82 && r->nNumber <= 87) d.HotKey.uFaceColour = crFace, d.HotKey.uTextColour = crText;
    }
    bool bOthers = false;
    for (int n = 0; n <= 92; ++n)
        if (n != 76 && HotKeyCommandWord(&d, n)) bOthers = true;
    if (HotKeyCommandWord(&d, 76) && bOthers) {
        LogEvent("No Other Options Can be Set w/ Hot Button Multi-HotKeys");
        SetSystemMessageLine(g_szSysMsgLine1, "No Other Options Can be Set w/ Hot Button Multi-HotKeys");
        SetSystemMessageLine(g_szSysMsgLine2, "Please Remove Other HotKey Options.");
        // A zero result abandons the save. Otherwise every slot but 76 is cleared, so the
        // definition keeps only the multi-hot key command.
        if (!ShowSystemMessage(hView, 2, hView)) return false;
        for (int n = 0; n < kHotKeyCommandSlots; ++n)
            if (n != 76) SetHotKeyCommandWord(&d, n, 0);
    } else if (strncmp(szKey, "BUT+", 4) == 0) {
        int nButton = atoi(szKey + 4);
        if (nButton >= 1 && nButton <= kHotButtons) {
            memset(&HotButtons.aButton[nButton - 1], 0, sizeof HotButtons.aButton[nButton - 1]);
            UpdateHotButtonFlag(nButton);
        }
    }
    FinishHotKeyDefinition(&d);
    bool bStyle = false, bTc = false;
    for (int n : {49, 50, 51, 81}) bStyle = bStyle || HotKeyCommandWord(&d, n);
    for (int n : {37, 40, 43, 46}) bTc = bTc || HotKeyCommandWord(&d, n);
    // Commands 37, 40, 43 and 46 need one of 49, 50, 51 or 81 beside them. The check stands before
    // SaveWindowState, so a refused definition does not replace the stored one.
    if (bTc && !bStyle) {
        LogEvent("No Execution Style Selected");
        ShowTwoLines(hView, "No Execution Style Selected", "Select Buy Sell or Short");
        return false;
    }
    if (SaveWindowState(&d, nSet, szKey) != kWindowStateBytes) return false;
    // Parameters are reset only after the definition was stored, and only when the algorithm it
    // was loaded with is no longer selected. A failed save thus leaves them as they were.
    if (HotKeyAlgoRoute == 1 && !HotKeyCommandWord(&d, 80)) ResetHotKeyAlgoSection(szKey, AlgoRouteCode(0));
    if (HotKeyAlgoRoute == 2 && !HotKeyCommandWord(&d, 88)) ResetHotKeyAlgoSection(szKey, AlgoRouteCode(1));
    if (HotKeyAlgoRoute == 3 && !HotKeyCommandWord(&d, 89)) ResetHotKeyAlgoSection(szKey, AlgoRouteCode(2));
    return true;
}

// Copies the value from the visible control into the highlighted entry's text. The definition
// itself is not touched until SaveHotKey reads that text back.
void SaveHotKeyValue(HWND hView) {
    int i = SelectedIndex(hView);
    char szText[256];
    HotKeyCommandRec* r = nullptr;
    if (!HotKeyListEntry(Sel(hView), i, szText, sizeof szText, &r) || !r) {
        ShowMessageBox(hView, "In Selected Commands table, please highlight the command you want to save.",
                       "Hot Key Selection", MB_OK | MB_ICONERROR);
        return;
    }
    // These kinds have nothing to take over: kind 0 has no value and kind 2 is set through its
    // configure button.
    if (r->nValueKind == 0 || r->nValueKind == 2) return;
    char szValue[128] = "";
    HWND hOffsets = GetDlgItem(hView, IDC_HK_OFFSETS);
    bool bOffsetsShown = hOffsets && IsWindowVisible(hOffsets);
    if (r->nValueKind == 1) {
        GetDlgItemTextA(hView, IDC_HK_EDIT, szValue, sizeof szValue);
        // A character outside this set is reported and empties the value, and the entry is then
        // rewritten as "Name []".
        if (strspn(szValue, "+-.0123456789") != strlen(szValue)) {
            ShowMessageBox(hView, "Offset contains at least one invalid character.", "Hot Key Offset", MB_OK);
            szValue[0] = 0;
        }
    } else if ((r->nValueKind == 3 || r->nValueKind == 6) && bOffsetsShown) {
        GetWindowTextA(hOffsets, szValue, sizeof szValue);
        // Unlike the check for kind 1, a refused text leaves the entry unchanged and highlighted.
        // The word "Default" passes for commands 31 and 32 only, the two whose list offers it.
        if (strspn(szValue, "+-.0123456789") != strlen(szValue) &&
            !(strcmp(szValue, "Default") == 0 && (r->nNumber == 31 || r->nNumber == 32))) {
            ShowMessageBox(hView, "Invalid data input, please modify and try again.", "Data validation", MB_OK);
            SendMessageA(Sel(hView), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return;
        }
    } else if (r->nValueKind == 3) {
        HWND hValues = GetDlgItem(hView, IDC_HK_VALUES);
        int n = hValues ? static_cast<int>(SendMessageA(hValues, CB_GETCURSEL, 0, 0)) : -1;
        if (n >= 0) SendMessageA(hValues, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(szValue));
        if (r->nNumber == 5) {
            HWND hSub = GetDlgItem(hView, IDC_HK_SUBROUTES);
            int s = hSub && IsWindowVisible(hSub) ? static_cast<int>(SendMessageA(hSub, CB_GETCURSEL, 0, 0)) : -1;
            // Cleared before the selection is read, so a route without sub-routes does not keep
            // the one chosen for an earlier route.
            HotKeyRememberedSubRoute[0] = 0;
            if (s >= 0) SendMessageA(hSub, CB_GETLBTEXT, static_cast<WPARAM>(s), reinterpret_cast<LPARAM>(HotKeyRememberedSubRoute));
        }
    } else if (r->nValueKind == 5) {
        GetDlgItemTextA(hView, IDC_HK_EDIT, szValue, sizeof szValue);
    }
    char szName[256], szShown[400];
    HotKeyListName(szText, szName, sizeof szName);
    snprintf(szShown, sizeof szShown, "%s [%s]", szName, szValue);
    // A list box cannot change an entry's text in place, so the entry is deleted and inserted
    // again with the same record. Group and number are unchanged, so it sorts back to its place
    // and is selected again.
    SendMessageA(Sel(hView), LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    InsertSelectedCommand(hView, szShown, r, true);
}

// Opens the setup that belongs to a selected command: a table file for 37, 40 and 77, the
// multi-hot key view for 76, and the algorithm dialog for the algorithm commands. Other commands
// do nothing.
void ConfigureHotKeyCommand(HWND hView, int nIndex) {
    char szText[256];
    HotKeyCommandRec* r = nullptr;
    if (!HotKeyListEntry(Sel(hView), nIndex, szText, sizeof szText, &r) || !r) return;
    switch (r->nNumber) {
    case 37: vwEditFile(hView, "ecndir.tab", "*.tab", CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, 0); return;
    case 40: vwEditFile(hView, "ecnlist.tab", "*.txt", CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, 0); return;
    case 77: vwEditFile(hView, "ecnopt.tab", "*.txt", CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, 0); return;
    case 76: {
        char szKey[64];
        if (!BuildEditorHotKeyText(hView, szKey, HK_BUTTONS)) return;
        // The number follows the four characters of "BUT+": "BUT+7" gives 7, which is index 6 of
        // the button array. The range check must come before that index is used.
        int n = atoi(szKey + 4);
        if (n < 1 || n > kHotButtons) return;
        int nCode = ShowMultiHotKeySetup(hView, n, &HotButtons.aButton[n - 1]);
        if (nCode != 0) UpdateHotButtonFlag(n);
        return;
    }
    default: break;
    }
    const char* pszRoute = nullptr;
    int nType = 0;
    if (!AlgoCommandRoute(r->nNumber, &pszRoute, &nType)) return;
    char szKey[64];
    if (!BuildEditorHotKeyText(hView, szKey, -1)) return;
    // The editor may be a page inside a modal view (the profile settings): the dialog is that
    // view's, so the modal lock lets it open over it.
    CheckAlgoDlxFile(ModalOwnerFor(hView), nType, nullptr, szKey, 0);
    char szStrategy[128];
    GetHotKeyStrategyText(pszRoute, szKey, szStrategy, sizeof szStrategy);
    // Without a strategy text for this key the entry keeps its present text. Otherwise it is
    // replaced in the same way as in SaveHotKeyValue.
    if (!szStrategy[0]) return;
    char szName[256], szShown[400];
    HotKeyListName(szText, szName, sizeof szName);
    snprintf(szShown, sizeof szShown, "%s [%s]", szName, szStrategy);
    SendMessageA(Sel(hView), LB_DELETESTRING, static_cast<WPARAM>(nIndex), 0);
    InsertSelectedCommand(hView, szShown, r, true);
}
