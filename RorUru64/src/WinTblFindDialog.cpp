// WinTblFindDialog: the Find dialog (9030) of a table: searches the focus pane for a typed value,
// moving the focus to the next match or selecting every match, and keeps its options and its
// search history in the table across openings.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace {

// InitDialog sets it and WtShowFindDialog clears it once the modal call returns. While it is set,
// no further Find dialog opens.
HWND g_openDialog = nullptr;   // the open table dialog of the process (Find or the sheet)

const char kNotFound[] = "Item not found. Try another search?";
const char kNoMore[] = "No more items found. Try another search?";
// Size in bytes of the history block. Entries lie one after another, oldest first, each with its
// null, and findHistoryLength counts the bytes in use, nulls included.
const int kHistoryBlock = 4096;

int Ask(HWND dlg, const char* text, const char* caption) {
    return MessageBoxA(dlg, text, caption, MB_YESNO | MB_SYSTEMMODAL | MB_ICONQUESTION);
}

// The search value read by the column's type.
struct Needle {
    // Parse fills the number fields that belong to this type, so they may be compared only with a
    // cell of the same type. The text is filled for every searchable type. Set matchCase before
    // calling Parse, which uses it to decide whether to uppercase the text.
    uint32_t type = 0;
    int32_t i = 0;
    float f = 0;
    double d = 0;
    int32_t pairA = 0, pairB = 0;
    char text[256] = "";
    bool matchCase = false, whole = false;
};

// The last test is a range, so it relies on the numeric order of the type constants from
// WT_TYPE_BITMAP to WT_TYPE_OPAQUE.
bool Unsearchable(uint32_t type) {
    return type == WT_TYPE_DATE || type == WT_TYPE_DATETIME || type == WT_TYPE_CHECK || type == WT_TYPE_BLOB ||
           (type >= WT_TYPE_BITMAP && type <= WT_TYPE_OPAQUE);
}

bool IsText(uint32_t type) { return type == WT_TYPE_CHARS || type == WT_TYPE_STRPTR || type == WT_TYPE_CHARS2; }

// Copies the text without one character and cuts it to fit the buffer, null included. Parse needs
// this because atoi stops at the first character that is not a digit: "1,234" would read as 1
// instead of 1234.
void Without(char* out, size_t room, const char* in, char drop) {
    size_t n = 0;
    for (const char* p = in; *p && n + 1 < room; ++p)
        if (*p != drop) out[n++] = *p;
    out[n] = 0;
}

// False for a type that cannot be searched.
bool Parse(Needle& n, uint32_t type, const char* text) {
    n.type = type;
    if (Unsearchable(type)) return false;
    char buf[256];
    switch (type) {
    case WT_TYPE_INT: Without(buf, sizeof buf, text, ','); n.i = atoi(buf); break;
    // A time is compared as one number made of its digits: "12:30:05" becomes 123005.
    case WT_TYPE_TIME: Without(buf, sizeof buf, text, ':'); n.i = atoi(buf); break;
    // Narrowed to float because the cell holds a float. A typed 0.1 kept as a double would not
    // equal a stored 0.1f.
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: n.f = (float)atof(text); break;
    case WT_TYPE_DOUBLE: n.d = atof(text); break;
    case WT_TYPE_PAIR: {
        // "12-345" gives pairA 12, since atoi stops at the minus, and pairB 345. A plain "345"
        // gives pairA 0, which CellMatches takes as any leading number.
        const char* minus = strchr(text, '-');
        if (minus) {
            n.pairA = atoi(text);
            n.pairB = atoi(minus + 1);
        } else {
            n.pairA = 0;
            n.pairB = atoi(text);
        }
        break;
    }
    default: break;
    }
    WtCopyText(n.text, text, sizeof n.text);
    // TextMatches uppercases the cell in the same way, so both sides must be converted or neither.
    if (!n.matchCase) WtStrUpper(n.text);
    return true;
}

bool TextMatches(const Needle& n, const char* cell) {
    if (n.matchCase) return n.whole ? strcmp(cell, n.text) == 0 : strncmp(cell, n.text, strlen(n.text)) == 0;
    // The cell is uppercased in a local copy, which leaves the table's own data unchanged. With
    // n.whole set, the entire cell must equal the text, not just one word in it.
    char up[1024];
    WtCopyText(up, cell, sizeof up);
    WtStrUpper(up);
    return n.whole ? strcmp(up, n.text) == 0 : strstr(up, n.text) != nullptr;
}

bool CellMatches(tdWtPaneRec* p, int row, const tdWtColumnRec& c, const Needle& n) {
    // The three text types may match one another because they all compare n.text. Any other
    // difference in type ends here, before a number field that Parse did not fill could be read.
    if (c.type != n.type && !(IsText(c.type) && IsText(n.type))) return false;
    const uint8_t* cell = WtCell(p, row, &c);
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_TIME: {
        // The value is copied out of the raw cell bytes, so the cell need not be aligned for its
        // type. The cases below do the same.
        int32_t v;
        memcpy(&v, cell, 4);
        return v == n.i;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
        float v;
        memcpy(&v, cell, 4);
        return v == n.f;
    }
    case WT_TYPE_DOUBLE: {
        double v;
        memcpy(&v, cell, 8);
        return v == n.d;
    }
    case WT_TYPE_PAIR: {
        // The trailing number is stored first, the leading one four bytes later. Without
        // WT_CF_PAIRWHOLE only the last four digits of the leading number count: a stored 20240012
        // becomes 12, so "12-345" matches it when the trailing number is 345.
        int32_t trailing, leading;
        memcpy(&trailing, cell, 4);
        memcpy(&leading, cell + 4, 4);
        if (!(c.flags & WT_CF_PAIRWHOLE)) leading = (int32_t)((uint32_t)leading % 10000);
        return trailing == n.pairB && (n.pairA == 0 || n.pairA == leading);
    }
    case WT_TYPE_CHARS: case WT_TYPE_CHARS2: {
        char text[1024];
        // The column's length limits the copy, as the cell's characters need not end in a null.
        // One byte of the buffer is kept for the null added here.
        size_t len = c.dataLength < sizeof text - 1 ? c.dataLength : sizeof text - 1;
        memcpy(text, cell, len);
        text[len] = 0;
        return TextMatches(n, text);
    }
    case WT_TYPE_STRPTR: {
        // The cell holds a pointer to the text, and a null pointer is compared as an empty string.
        const char* s;
        memcpy(&s, cell, sizeof s);
        return TextMatches(n, s ? s : "");
    }
    default: return false;
    }
}

void ReadOptions(tdWinTableRec* t, HWND dlg) {
    t->findMatchCase = IsDlgButtonChecked(dlg, WT_ID_MATCHCASE) == BST_CHECKED;
    t->findWholeWord = IsDlgButtonChecked(dlg, WT_ID_WHOLEWORD) == BST_CHECKED;
    t->findUp = IsDlgButtonChecked(dlg, WT_ID_SEARCHUP) == BST_CHECKED;
    t->findExpressions = IsDlgButtonChecked(dlg, WT_ID_EXPRESSIONS) == BST_CHECKED;
    // The first checked scope button wins. If none is checked, the table keeps its former scope.
    for (int k = 0; k < 4; ++k)
        if (IsDlgButtonChecked(dlg, WT_ID_SCOPE_COLUMN + k) == BST_CHECKED) {
            t->findScope = k;
            break;
        }
}

void StoreFromDialog(tdWinTableRec* t, HWND dlg) {
    // The options go into the table first because the searches read them from there, not from the
    // dialog. An empty text is not added to the history.
    ReadOptions(t, dlg);
    char text[256] = "";
    GetDlgItemTextA(dlg, WT_ID_FINDWHAT, text, sizeof text);
    if (text[0]) WtStoreFindText(t, GetDlgItem(dlg, WT_ID_FINDWHAT), text);
}

// The search loop shared by both searches: test(row) tells whether a row matches.
template <class Test> int Search(tdWinTableRec* t, HWND dlg, int findAll, int pane, Test test) {
    tdWtPaneRec* p = t->panes[pane];
    WtClearSelection(t, 0);
    int count = 0;
    // The map turns a display position into a row number of the pane. Positions and rows must not
    // be mixed: the test takes a row, while found, findLast and clickDisp hold positions.
    const int* map = WtDisplayMap(t, p, &count);
    if (!map || count <= 0) {
        // The results steer the dialog: 0 keeps it open for another search, -2 closes it.
        if (Ask(dlg, kNotFound, "Not Found") == IDYES) return 0;
        return -2;
    }
    const int step = t->findUp ? -1 : 1;
    // The search starts one position beyond the clicked one, in the search direction, so repeated
    // searches move on.
    int pos = t->clickDisp.row + step;
    std::vector<int> found;
    for (int k = 0; k < count; ++k, pos += step) {
        // Wraps at both ends. The remainder of a negative number is negative in C++, hence the
        // added count: with 10 rows, -1 becomes 9 and 10 becomes 0. For a clicked position within
        // the map, the loop reaches that position last.
        pos = ((pos % count) + count) % count;
        int row = map[pos];
        if (row < 0 || row >= p->capacity || !test(p, row)) continue;
        found.push_back(pos);
        if (!findAll) break;
    }
    if (found.empty()) {
        if (Ask(dlg, kNotFound, "Not Found") == IDYES) return 0;
        return -2;
    }
    // For Find All this is the last match in the search direction, and the focus goes there. For
    // Find Next it is the only one.
    const int at = found.back();
    const int col = t->clickDisp.col < 0 ? 0 : t->clickDisp.col;
    // The search has come round to the cell it reached last time, so there is no other match. Find
    // All skips this test because it selects the matches again anyway.
    if (!findAll && t->findLast.pane == pane && t->findLast.row == at && t->findLast.col == col) {
        if (Ask(dlg, kNoMore, "Not Found") == IDYES) return 0;
        return -2;
    }
    tdWtCellPos cell = {pane, at, col};
    WtMoveFocus(t, &cell);
    for (int fp : found) WtMarkRowSelected(t, pane, map[fp], 1);
    WtScrollToCell(t, &cell);
    t->findLast = cell;
    // The next search starts from here, while findLast serves to notice a return to the same cell.
    t->clickDisp = cell;
    // Takes the row number instead of the position and keeps its own column, which is the one the
    // next search reads.
    t->clickCell = {pane, map[at], t->clickCell.col};
    t->statusStale = 1;
    t->repaintPending = 1;
    return 0;
}

// Steps 1 to 3 of a search: Highlight Row on, the text, the pane and column; 1 to go on.
int Prepare(tdWinTableRec* t, HWND dlg, char* text, int* pane, int* result) {
    // On a return of 0 the caller passes the result on unchanged. It is 0 if the user declines or
    // the text is empty, which leaves the dialog open, and -3 if there is nothing to search.
    if (!(t->options & WT_OPT_HIGHLIGHT)) {
        if (Ask(dlg, "You must activate Highlight Row to use this feature.\r\n Would you like to activate Highlight Row?",
                "Warning") != IDYES) {
            *result = 0;
            return 0;
        }
        WtSetOptions(t, (int)(t->options | WT_OPT_HIGHLIGHT));
        // Records that the search switched the option on. The checkbox ticked below makes the
        // Close button switch it off again, unless the user unticks it.
        t->findHighlight = 1;
        CheckDlgButton(dlg, WT_ID_DEACTIVATE, BST_CHECKED);
    }
    text[0] = 0;
    // The size matches the 256-byte buffers of both callers and must change together with them.
    GetDlgItemTextA(dlg, WT_ID_FINDWHAT, text, 256);
    if (!text[0]) {
        *result = 0;
        return 0;
    }
    *pane = t->focus.pane < 0 ? t->clickCell.pane : t->focus.pane;
    tdWtPaneRec* p = WtPane(t, *pane);
    if (!p || p->rowCount == 0 || t->clickCell.col < 0 || t->clickCell.col >= p->colCount) {
        *result = -3;
        return 0;
    }
    return 1;
}

void InitDialog(tdWinTableRec* t, HWND dlg) {
    g_openDialog = dlg;
    // FindProc reads the table back from here for all later messages.
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
    CheckDlgButton(dlg, WT_ID_MATCHCASE, t->findMatchCase ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, WT_ID_WHOLEWORD, t->findWholeWord ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, WT_ID_SEARCHUP, t->findUp ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, WT_ID_EXPRESSIONS, t->findExpressions ? BST_CHECKED : BST_UNCHECKED);
    // An invalid scope falls back to the first button, as the next line computes a control id from
    // it.
    if (t->findScope < 0 || t->findScope > 3) t->findScope = 0;
    CheckRadioButton(dlg, WT_ID_SCOPE_COLUMN, WT_ID_SCOPE_ALL, WT_ID_SCOPE_COLUMN + t->findScope);
    CheckDlgButton(dlg, WT_ID_DEACTIVATE, t->findHighlight ? BST_CHECKED : BST_UNCHECKED);
    HWND combo = GetDlgItem(dlg, WT_ID_FINDWHAT);
    if (t->findHistory) {
        for (int at = 0; at < t->findHistoryLength;) {
            const char* entry = t->findHistory + at;
            // Each entry is inserted at the top, so the history, stored oldest first, appears
            // newest first: stored "a", "b" is listed as "b", "a".
            SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(entry));
            at += (int)strlen(entry) + 1;
        }
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
    }
    char text[1024] = "";
    tdWtCellPos cell = t->clickCell;
    // The text of the clicked cell replaces the history entry selected above. Without a readable
    // cell the field is left empty.
    if (cell.pane < 0 || cell.row < 0 || cell.col < 0 || WtGetCellText(t, &cell, text) != 0) text[0] = 0;
    SetWindowTextA(combo, text);
    const int hidden[] = {WT_ID_FINDOPTIONS, WT_ID_FINDHELP, WT_ID_EXPRESSIONS, WT_ID_SCOPE_PANES, WT_ID_SCOPE_SIMILAR};
    for (int id : hidden) {
        // Hiding alone would not be enough, since a hidden but enabled control can still be
        // reached by its keyboard shortcut.
        EnableWindow(GetDlgItem(dlg, id), FALSE);
        ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
    }
    EnableWindow(GetDlgItem(dlg, WT_ID_SCOPE_ALL), t->findAllColumns ? TRUE : FALSE);
    ShowWindow(GetDlgItem(dlg, WT_ID_SCOPE_ALL), t->findAllColumns ? SW_SHOW : SW_HIDE);
    // The starting cell counts as the last match, so a first Find Next that comes back to it
    // reports no more items. Negative values become 0 because Search compares with a column raised
    // to 0 in the same way.
    t->findLast = t->clickDisp;
    if (t->findLast.pane < 0) t->findLast.pane = 0;
    if (t->findLast.col < 0) t->findLast.col = 0;
    WtPlaceDialog(t, dlg, nullptr);
    SetFocus(combo);
}

int RunSearch(tdWinTableRec* t, HWND dlg, int findAll) {
    // Must come before the search, which takes its options from the table.
    StoreFromDialog(t, dlg);
    return t->findAllColumns ? WtFindInAllColumns(t, dlg, findAll) : WtFindInColumn(t, dlg, findAll);
}

INT_PTR CALLBACK FindProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* t = reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    // The table comes from lp because the window data is not set yet. FALSE keeps the focus that
    // InitDialog gave to the combo box; TRUE would let the system move it.
    case WM_INITDIALOG: InitDialog(reinterpret_cast<tdWinTableRec*>(lp), dlg); return FALSE;
    case WM_ACTIVATE:
        // Takes the dialog out of the topmost windows when it loses activation, without moving,
        // resizing or activating it.
        if (LOWORD(wp) == WA_INACTIVE) SetWindowPos(dlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE;
    case WM_COMMAND:
        // Commands can arrive before WM_INITDIALOG has stored the table.
        if (!t) return FALSE;
        switch (LOWORD(wp)) {
        case WT_ID_FINDNEXT: {
            int r = RunSearch(t, dlg, 0);
            // A result of -3 comes without a message from the search, so the question is asked
            // here. Any answer but Yes turns it into -2, which closes the dialog.
            if (r == -3 && Ask(dlg, kNotFound, "Not Found") != IDYES) r = -2;
            if (r == -2) EndDialog(dlg, IDCANCEL);
            else SetFocus(GetDlgItem(dlg, WT_ID_FINDWHAT));
            return TRUE;
        }
        case WT_ID_FINDALL:
            if (RunSearch(t, dlg, 1) == -2) EndDialog(dlg, IDCANCEL);
            return TRUE;
        case WT_ID_FINDCLOSE:
            // The checkbox alone decides whether Highlight Row goes off. IDCANCEL skips this and
            // leaves both the option and findHighlight as they are.
            if (IsDlgButtonChecked(dlg, WT_ID_DEACTIVATE) == BST_CHECKED)
                WtSetOptions(t, (int)(t->options & ~(uint32_t)WT_OPT_HIGHLIGHT));
            t->findHighlight = 0;
            EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

HWND WtOpenTableDialog(void) { return g_openDialog; }
// Lets other table dialogs take the same single slot. A null handle frees it, and WtShowFindDialog
// can open again.
void WtSetOpenTableDialog(HWND dialog) { g_openDialog = dialog; }

HINSTANCE WtDialogModule(tdWinTableRec* t, int id) {
    // Looks for the dialog resource before choosing a module, so one that lacks it is passed over:
    // first resInstance, then instance, and at last the program's own module.
    if (t->resInstance && FindResourceA(t->resInstance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5))) return t->resInstance;
    if (t->instance && FindResourceA(t->instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5))) return t->instance;
    return GetModuleHandleA(nullptr);
}

// Returns -1 for a null table, for an empty text or if the history block cannot be allocated. The
// combo box may be null, and then only the history changes.
int WtStoreFindText(tdWinTableRec* t, HWND combo, const char* text) {
    if (!t || !text || !*text) return -1;
    if (!t->findHistory) {
        t->findHistory = static_cast<char*>(WtHeapAlloc(t, kHistoryBlock, 1));
        if (!t->findHistory) return -1;
        t->findHistoryLength = 0;
    }
    char entry[256];
    WtCopyText(entry, text, sizeof entry);
    // Counts the null, which separates the entries in the block.
    const int need = (int)strlen(entry) + 1;
    char* h = t->findHistory;
    // The same text in another case goes, from the history and from the combo box.
    for (int at = 0; at < t->findHistoryLength;) {
        int len = (int)strlen(h + at) + 1;
        if (_stricmp(h + at, entry) == 0) {
            // The later entries slide down over the removed one, so the loop goes on at the same
            // offset. Advancing would skip the entry that has just moved there.
            memmove(h + at, h + at + len, (size_t)(t->findHistoryLength - at - len));
            t->findHistoryLength -= len;
            if (combo) {
                // Starting at -1 searches the whole list, and the message ignores case just as
                // _stricmp does.
                int i = (int)SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(entry));
                if (i >= 0) SendMessageA(combo, CB_DELETESTRING, i, 0);
            }
            continue;
        }
        at += len;
    }
    // The oldest entries make room; the oldest is the last in the combo box.
    while (t->findHistoryLength > 0 && t->findHistoryLength + need > kHistoryBlock - 1) {
        // With 4000 bytes used and 100 needed, 4100 exceeds 4095. Dropping an oldest entry of 10
        // bytes gives 4090, and the loop stops.
        int len = (int)strlen(h) + 1;
        memmove(h, h + len, (size_t)(t->findHistoryLength - len));
        t->findHistoryLength -= len;
        if (combo) {
            int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
            if (n > 0) SendMessageA(combo, CB_DELETESTRING, n - 1, 0);
        }
    }
    // The newest entry goes to the end of the block but to the top of the combo box. The two
    // orders must stay opposite, or the trimming above would drop different entries from each.
    memcpy(h + t->findHistoryLength, entry, (size_t)need);
    t->findHistoryLength += need;
    if (combo) {
        SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(entry));
        SetWindowTextA(combo, entry);
    }
    return 0;
}

// Returns 1 for a match, 0 for none or for a cell out of range, and -3 for a type that cannot be
// searched. The cell's row is a row number, not a display position, and the text is parsed anew on
// each call.
int WtFindMatchCell(tdWinTableRec* t, int type, const tdWtCellPos* cell, const char* text) {
    if (!t || !cell || !text) return 0;
    Needle n;
    n.matchCase = t->findMatchCase != 0;
    n.whole = t->findWholeWord != 0;
    if (!Parse(n, (uint32_t)type, text)) return -3;
    tdWtPaneRec* p = WtPane(t, cell->pane);
    if (!p || cell->row < 0 || cell->row >= p->capacity || cell->col < 0 || cell->col >= p->colCount) return 0;
    return CellMatches(p, cell->row, p->cols[cell->col], n) ? 1 : 0;
}

int WtFindInColumn(tdWinTableRec* t, HWND dlg, int findAll) {
    if (!t) return -3;
    char text[256];
    int pane = 0, result = 0;
    if (!Prepare(t, dlg, text, &pane, &result)) return result;
    tdWtPaneRec* p = t->panes[pane];
    // The clicked column gives the type by which the text is read, so one Needle, parsed once,
    // serves all rows.
    const tdWtColumnRec& c = p->cols[t->clickCell.col];
    Needle n;
    n.matchCase = t->findMatchCase != 0;
    n.whole = t->findWholeWord != 0;
    if (!Parse(n, c.type, text)) return -3;
    return Search(t, dlg, findAll, pane, [&](tdWtPaneRec* q, int row) { return CellMatches(q, row, c, n); });
}

int WtFindInAllColumns(tdWinTableRec* t, HWND dlg, int findAll) {
    if (!t) return -3;
    char text[256];
    int pane = 0, result = 0;
    if (!Prepare(t, dlg, text, &pane, &result)) return result;
    tdWtPaneRec* p = t->panes[pane];
    const int clicked = t->clickCell.col;
    if (t->findScope == 0) {
        // The probe only finds out whether the type can be searched, which does not depend on its
        // options. Without it, such a column would look like a search with no match instead of
        // giving -3.
        Needle probe;
        if (!Parse(probe, p->cols[clicked].type, text)) return -3;
        return Search(t, dlg, findAll, pane, [&](tdWtPaneRec*, int row) {
            tdWtCellPos cell = {pane, row, clicked};
            return WtFindMatchCell(t, (int)p->cols[clicked].type, &cell, text) == 1;
        });
    }
    return Search(t, dlg, findAll, pane, [&](tdWtPaneRec* q, int row) {
        for (int j = 0; j < q->colCount; ++j) {
            tdWtCellPos cell = {pane, row, j};
            // The text is read anew by each column's type: "1,234" finds 1234 in an integer column
            // and the typed characters in a text column. Columns that cannot be searched return -3
            // and so never count as a match.
            if (WtFindMatchCell(t, (int)q->cols[j].type, &cell, text) == 1) return true;
        }
        return false;
    });
}

int WtShowFindDialog(tdWinTableRec* t, HWND owner) {
    if (!t || g_openDialog) return 0;
    DialogBoxParamA(WtDialogModule(t, WT_DLG_FIND), MAKEINTRESOURCEA(WT_DLG_FIND), owner ? owner : t->hwnd, FindProc,
                    reinterpret_cast<LPARAM>(t));
    // Cleared after the modal call instead of in FindProc, so every way of closing the dialog
    // frees the slot.
    g_openDialog = nullptr;
    t->repaintPending = 1;
    t->relayout = 1;
    return 0;
}
