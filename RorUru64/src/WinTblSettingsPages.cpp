// WinTblSettingsPages: the colours and fonts page of the preferences sheet (dialog 9299): the
// list of the colours a table lets the user change, a foreground and a background picker (hue
// palette, grey slider, red/green/blue edits with spinners, "New" and "Current" swatches) and
// the table font. It also runs for one colour item handed over by a caller (WtRunColorItem).
// Rules a reader of this code relies on:
// - An edit whose text is not digits only with a value 0 to 255 gets its last valid text back.
// - Apply writes every listed item, then the font (height -MulDiv(size, LOGPIXELSY, 72)), then
//   the two check-box flags, and sends WTN_PREFSAPPLIED.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

// One picker side: its controls and state.
struct Side {
    // The initialisers of kFore and kBack are positional, so a field added or moved here has to be
    // added or moved in both of them.
    int palette, slider, label, red, green, blue, spinR, spinG, spinB, swatchNew, swatchCur;
};
const Side kFore = {WT_ID_FGPALETTE, WT_ID_FGSLIDER, WT_ID_FGLABEL, WT_ID_FGRED, WT_ID_FGGREEN, WT_ID_FGBLUE,
                    9308, 9311, 9314, WT_ID_FGNEW, 9318};
const Side kBack = {WT_ID_BGPALETTE, WT_ID_BGSLIDER, WT_ID_BGLABEL, WT_ID_BGRED, WT_ID_BGGREEN, WT_ID_BGBLUE,
                    9324, 9327, 9330, WT_ID_BGNEW, 9334};

// The picker state of one side, in pixels of the palette and slider controls rather than in cells
// or table entries.
struct Picker {
    // The palette is drawn 5 pixels inside its control, so cross {5, 5} is cell (0, 0) and cell x
    // lies at cross.x - 5.
    POINT cross = {5, 5};
    // Position 8 stands for the first entry of the grey table; greys[thumb - 8] is the grey in
    // use.
    int thumb = 8;
    // current is the colour the entry had when it was selected, fresh the one being edited.
    // Clicking the "Current" swatch copies current back over fresh.
    COLORREF current = 0, fresh = 0;
};

// Created in WM_INITDIALOG, reached through State and deleted in WM_DESTROY. The index 0 or 1 used
// for cells and pick is the same side number that SideOf takes.
struct PageState {
    tdWinTableRec* t = nullptr;
    bool single = false;
    // Belongs to the caller of WtRunColorItem. The page edits a copy held by the list and writes
    // back here in SendSingle, so Cancel leaves the caller's item as it was.
    tdWtColorItem* singleItem = nullptr;
    // The palette size in cells, one cell per pixel inside the 5 pixel margin; InitPage makes both
    // at least 1.
    int paletteW = 0, paletteH = 0;
    std::vector<uint8_t> hue;       // row 0: paletteW x 3
    std::vector<uint8_t> cells[2];  // paletteW x paletteH x 3, per side
    std::vector<int> greys;         // slider table
    Picker pick[2];
    // The last valid text of the six edits, at side * 3 + channel: the background's green is entry
    // 1 * 3 + 1 = 4.
    char remembered[6][8] = {};
    // Set while the page itself writes to an edit. SetDlgItemText raises EN_CHANGE before it
    // returns, and without this flag RgbEdit would take the page's own write for typing.
    bool updating = false;
    HFONT preview = nullptr;
};

// Kept from one opening of the page to the next, as the user left them.
Picker g_keptPickers[2];
bool g_keptValid = false;

// Null until WM_INITDIALOG has stored the state and again after WM_DESTROY, and controls can send
// messages in both periods.
PageState* State(HWND page) { return reinterpret_cast<PageState*>(GetWindowLongPtrA(page, DWLP_USER)); }

// Side 0 is the foreground and any other value the background.
const Side& SideOf(int which) { return which ? kBack : kFore; }

int ListCount(HWND page) { return (int)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETCOUNT, 0, 0); }
// Null for an index outside the list as well as for a row without data, so callers test the
// result.
tdWtColorItem* ItemAt(HWND page, int i) {
    LRESULT d = SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETITEMDATA, i, 0);
    return d == LB_ERR ? nullptr : reinterpret_cast<tdWtColorItem*>(d);
}
tdWtColorItem* SelectedItem(HWND page) {
    int i = (int)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETCURSEL, 0, 0);
    return i >= 0 ? ItemAt(page, i) : nullptr;
}
// Null when the entry is not listed, which is normal: several entries depend on the table's
// options. DrawListEntry has a fallback for each one it looks up.
tdWtColorItem* FindItem(HWND page, int id) {
    for (int i = 0; i < ListCount(page); ++i)
        if (tdWtColorItem* it = ItemAt(page, i))
            if (it->id == id) return it;
    return nullptr;
}

// The list gets its own heap copy, which FreeItems releases. The key is just the row's string and
// is not what the user sees, since DrawListEntry paints the item's name.
void AddItem(HWND page, const char* key, const tdWtColorItem& item) {
    auto* copy = static_cast<tdWtColorItem*>(malloc(sizeof item));
    if (!copy) return;
    *copy = item;
    // LB_ADDSTRING returns the row where the string ended up, which in a sorted list need not be
    // the last, so the data is attached to that row.
    int i = (int)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key));
    // A failed insert leaves no row to own the copy, so it is freed here.
    if (i < 0) { free(copy); return; }
    SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_SETITEMDATA, i, reinterpret_cast<LPARAM>(copy));
}

// In flags, 4 means the item has no background to choose and 8 no foreground; ShowItem hides that
// side's controls and DrawListEntry borrows the colour from the defaults entry.
tdWtColorItem Item(int id, const char* name, COLORREF text, COLORREF back, uint32_t flags) {
    tdWtColorItem it = {text, back, flags, id, ""};
    WtCopyText(it.name, name, sizeof it.name);
    return it;
}

// For WT_COLOR_ALTROWS the two sides are the even and the odd row colour; for the other codes they
// serve as text and back. Codes below WT_COLOR_ALTROWS would index before the array.
COLORREF Pair(tdWinTableRec* t, int code, int side) { return t->pairs[code - WT_COLOR_ALTROWS][side]; }

}  // namespace

// ---- The items (WtColorPageFillItems) ----
int WtColorPageFillItems(tdWinTableRec* t, HWND page) {
    // Returns -1 without a table or page, otherwise the number of rows in the list, which leaves
    // out items that AddItem could not store.
    if (!t || !page) return -1;
    const tdWtColorIndexRec& e0 = t->colorIndex[0];
    const COLORREF even = Pair(t, WT_COLOR_ALTROWS, 0), odd = Pair(t, WT_COLOR_ALTROWS, 1);
    const bool alt = t->altRows != 0;
    int defaultsId = 0;
    if (e0.flags & 1) {
        // The id of the defaults entry also records whether that entry stands for one kind of
        // alternating row: 9910 for even, 9920 for odd, 9900 for neither. WtColorPageApply reads
        // this back from the id.
        defaultsId = 9900;
        // With a white default background, white even rows and grey odd rows the id becomes 9910.
        // The even row then gets no entry of its own, and the odd one is listed simply as
        // "Alternating Row".
        if (alt && even == e0.back) defaultsId = 9910;
        else if (alt && odd == e0.back) defaultsId = 9920;
        AddItem(page, " ", Item(defaultsId, e0.name[0] ? e0.name : "Table Defaults", e0.text, e0.back, 1));
    }
    if (alt) {
        // Without a defaults entry defaultsId stays 0, so both rows are listed and keep their
        // "Even" and "Odd" names.
        const bool evenListed = defaultsId != 9910, oddListed = defaultsId != 9920;
        const bool one = evenListed != oddListed;
        if (evenListed)
            AddItem(page, " 0", Item(9930, one && e0.back == odd ? "Alternating Row" : "Alternating Row Even", 0x010101, even, 8));
        if (oddListed)
            AddItem(page, " 1", Item(9940, one && e0.back == even ? "Alternating Row" : "Alternating Row Odd", 0x010101, odd, 8));
    }
    // Set when a colour index entry carries one of the special names; the matching row below is
    // then listed whatever the mask and options say.
    bool taken[4] = {};   // highlight, grid, focus rectangle, summary line
    const char* const specials[4] = {"Highlight Row", "Grid Color", "Focus Rectangle", "Summary Line"};
    for (int i = 1; i < 64; ++i) {
        const tdWtColorIndexRec& e = t->colorIndex[i];
        // Skips entries whose bit 1 is clear, whose name starts with '!' or whose bit 2 is set.
        // Index 0 is not visited, because it was handled above as the defaults entry.
        if (!(e.flags & 1) || e.name[0] == '!' || (e.flags & 2)) continue;
        int special = -1;
        for (int k = 0; k < 4; ++k)
            if (strstr(e.name, specials[k])) special = k;
        // An entry with a special name is not listed under its own index, so the colour appears
        // once, as row 9950, 9960, 9970 or 9980, and is read from the table's pairs.
        if (special >= 0) {
            if (taken[special]) continue;
            taken[special] = true;
            continue;   // listed below with the table's own colours
        }
        char name[48], key[16];
        if (e.name[0]) WtCopyText(name, e.name, sizeof name);
        else snprintf(name, sizeof name, "Color Index %02d", i);
        // Zero padding makes text order agree with number order up to four digits: 7 gives "0007",
        // which comes before "0012". Keys starting with a blank come before these and the 99xx
        // keys after smaller values. An entry with value 0 uses its index.
        snprintf(key, sizeof key, "%04d", e.value ? e.value : i);
        AddItem(page, key, Item(i, name, e.text, e.back, e.flags));
    }
    const uint32_t mask = t->colorItemMask, opt = t->options;
    // The row is left out just when no named entry claimed it, its mask bit is set and its option
    // bit is clear. With mask 0x8000 and options 0 it is missing; options 0x100 bring it back. The
    // focus rectangle and summary line below follow the same pattern.
    if (taken[0] || !(mask & 0x8000) || (opt & 0x100))
        AddItem(page, "9950", Item(9950, "Highlight Row", Pair(t, WT_COLOR_HIGHLIGHT, 0), Pair(t, WT_COLOR_HIGHLIGHT, 1), 0));
    // The grid needs more to be left out: both mask bits 1 and 2 set, and neither option 0x80 nor
    // 0x40.
    if (taken[1] || !((mask & 0x2) && (mask & 0x1) && !(opt & 0x80) && !(opt & 0x40)))
        AddItem(page, "9960", Item(9960, "Grid Color", Pair(t, WT_COLOR_GRID, 0), 0xFFFFFF, 4));
    if (taken[2] || !(mask & 0x4000) || (opt & 0x1000))
        AddItem(page, "9970", Item(9970, "Focus Rectangle", Pair(t, WT_COLOR_FOCUSRECT, 0), 0xFFFFFF, 4));
    if (taken[3] || !(mask & 0x100) || (opt & 0x8000))
        AddItem(page, "9980", Item(9980, "Summary Line", Pair(t, WT_COLOR_SUMMARY, 0), Pair(t, WT_COLOR_SUMMARY, 1), 0));
    // The two header rows are listed or omitted together, as DrawListEntry paints the header text
    // sample over the gradient's top colour.
    if (!(mask & 0x8) || (opt & 0x4)) {
        AddItem(page, "9998", Item(9998, "Column Header Text", Pair(t, WT_COLOR_HEADERTEXT, 0), 0xFFFFFF, 4));
        AddItem(page, "9999", Item(9999, "Column Header Bk Gradient", Pair(t, WT_COLOR_HEADERGRAD, 0), Pair(t, WT_COLOR_HEADERGRAD, 1), 0));
    }
    return ListCount(page);
}

namespace {

// ---- Palette and slider ----
void BuildHue(PageState* s) {
    const int w = s->paletteW;
    s->hue.assign((size_t)w * 3, 0);
    // The hue circle is cut into six segments, and in each one a single channel rises or falls
    // between 0 and 255 at this slope. With w = 600, x = 50 gives f = 0.083, in the first segment,
    // so green is 0.083 * 1529.7 = 127 and the cell is (255, 127, 0).
    const double seg = 0.1667, ramp = 255.0 / 0.1667;
    for (int x = 0; x < w; ++x) {
        double f = (double)x / w, r = 0, g = 0, b = 0;
        if (f < seg) { r = 255; g = f * ramp; }
        else if (f < 2 * seg) { r = 255 - (f - seg) * ramp; g = 255; }
        else if (f < 3 * seg) { g = 255; b = (f - 2 * seg) * ramp; }
        else if (f < 4 * seg) { g = 255 - (f - 3 * seg) * ramp; b = 255; }
        else if (f < 5 * seg) { r = (f - 4 * seg) * ramp; b = 255; }
        else { r = 255; b = 255 - (f - 5 * seg) * ramp; }
        auto clamp = [](double v) { return v < 0 ? 0 : v > 255 ? 255 : (int)v; };
        s->hue[(size_t)x * 3] = (uint8_t)clamp(r);
        s->hue[(size_t)x * 3 + 1] = (uint8_t)clamp(g);
        s->hue[(size_t)x * 3 + 2] = (uint8_t)clamp(b);
    }
}

// Fills a side's cells from the pure hue in the top row down to the grey in the bottom row.
// Halfway down, red blended with grey 128 gives 64 + 127.5 = 191 for red and 64 for green and
// blue. BuildHue must have run for the same width, since its row is read for each x.
void BlendGrey(PageState* s, int which, int grey) {
    const int w = s->paletteW, h = s->paletteH;
    std::vector<uint8_t>& c = s->cells[which];
    c.assign((size_t)w * h * 3, 0);
    for (int y = 0; y < h; ++y) {
        // d is the share of grey in this row; a palette one row high would divide by zero and
        // keeps the pure hue instead.
        double d = h > 1 ? (double)y / (h - 1) : 0;
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                c[((size_t)y * w + x) * 3 + k] = (uint8_t)(y == 0 ? s->hue[(size_t)x * 3 + k] : grey * d + (1 - d) * s->hue[(size_t)x * 3 + k]);
    }
}

// Takes cell coordinates, not control pixels, and gives black for a place outside the palette or
// before BlendGrey has filled the side.
COLORREF CellColor(PageState* s, int which, int x, int y) {
    if (x < 0 || y < 0 || x >= s->paletteW || y >= s->paletteH || s->cells[which].empty()) return 0;
    const uint8_t* p = &s->cells[which][((size_t)y * s->paletteW + x) * 3];
    return RGB(p[0], p[1], p[2]);
}

// Puts a colour into the three edits and records the texts as the last valid ones, so that a wrong
// keystroke afterwards returns to this colour.
void SetEdits(HWND page, int which, COLORREF c) {
    PageState* s = State(page);
    const Side& sd = SideOf(which);
    s->updating = true;
    const int ids[3] = {sd.red, sd.green, sd.blue};
    const int values[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    for (int k = 0; k < 3; ++k) {
        char text[8];
        snprintf(text, sizeof text, "%d", values[k]);
        SetDlgItemTextA(page, ids[k], text);
        strcpy(s->remembered[which * 3 + k], text);
    }
    s->updating = false;
}

void Redraw(HWND page, int id) { InvalidateRect(GetDlgItem(page, id), nullptr, FALSE); }

// The colour of a side becomes c: the "New" swatch and the selected item follow.
void TakeColor(HWND page, int which, COLORREF c, bool edits) {
    PageState* s = State(page);
    s->pick[which].fresh = c;
    // RgbEdit passes false here: the user is typing in these edits, and rewriting them would
    // replace a text such as "007" by "7" and disturb the caret.
    if (edits) SetEdits(page, which, c);
    // The colour goes into the list's copy of the item straight away. The table itself does not
    // change until WtColorPageApply reads these copies.
    if (tdWtColorItem* it = SelectedItem(page)) (which ? it->back : it->text) = c;
    Redraw(page, SideOf(which).swatchNew);
    // The whole list is redrawn because the samples depend on one another: the defaults, grid,
    // focus rectangle and gradient entries also colour other rows.
    InvalidateRect(GetDlgItem(page, WT_ID_COLORLIST), nullptr, FALSE);
}

void PickUnderCross(HWND page, int which) {
    PageState* s = State(page);
    const POINT& p = s->pick[which].cross;
    // Removes the 5 pixel margin to get from the control position to the cell.
    TakeColor(page, which, CellColor(s, which, p.x - 5, p.y - 5), true);
}

void SetThumb(HWND page, int which, int pos, bool pick) {
    PageState* s = State(page);
    const int n = (int)s->greys.size();
    if (n <= 0) return;
    // Valid positions run from 8 to n + 7: with 200 greys, 8 to 207 stand for entries 0 to 199.
    // Clamping first keeps the table access below in range.
    if (pos < 8) pos = 8;
    if (pos > n + 7) pos = n + 7;
    s->pick[which].thumb = pos;
    // The cells have to be rebuilt before PickUnderCross, which reads the new colour at the
    // unchanged crosshair from them.
    BlendGrey(s, which, s->greys[(size_t)(pos - 8)]);
    Redraw(page, SideOf(which).slider);
    Redraw(page, SideOf(which).palette);
    if (pick) PickUnderCross(page, which);
}

}  // namespace

// Moves a side's crosshair and slider to the palette cell nearest the colour.
int WtPaletteLocateColor(HWND page, int which, COLORREF c) {
    PageState* s = State(page);
    // Without the grey table there is nothing to search, which is the case until InitPage has
    // filled it.
    if (!s || s->greys.empty()) return -1;
    double lo = std::min(std::min(GetRValue(c), GetGValue(c)), GetBValue(c));
    double hi = std::max(std::max(GetRValue(c), GetGValue(c)), GetBValue(c));
    // These two limits keep the division below away from 0 / 0, which pure red with lo = 0 and hi
    // = 255 would otherwise produce.
    if (hi >= 255) hi = 254.999;
    if (lo < 0.001) lo = 0.001;
    // Reverses the blend of BlendGrey. A pure hue has a lowest channel of 0 and a highest of 255,
    // so lo = grey * d and hi - lo = 255 * (1 - d), which solves to this formula. For (200, 100,
    // 50) it gives 255 * 50 / (50 + 255 - 200) = 121.
    double estimate = 255.0 * lo / (lo + 255.0 - hi);
    int entry = 0;
    // Leaves entry at the last grey not above the estimate; the table rises, so later matches are
    // closer.
    for (int i = 0; i + 1 < (int)s->greys.size(); ++i)
        if (s->greys[(size_t)i] <= estimate) entry = i;
    // The search below compares with the cells of this grey, so they must be built first.
    BlendGrey(s, which, s->greys[(size_t)entry]);
    // The largest possible distance is 3 * 255 = 765, so the first cell already beats 1000. On a
    // tie the strict comparison keeps the upper, then the left cell.
    int best = 1000, bx = 0, by = 0;
    for (int y = 0; y < s->paletteH; ++y)
        for (int x = 0; x < s->paletteW; ++x) {
            COLORREF k = CellColor(s, which, x, y);
            int d = abs(GetRValue(k) - GetRValue(c)) + abs(GetGValue(k) - GetGValue(c)) + abs(GetBValue(k) - GetBValue(c));
            if (d < best) { best = d; bx = x; by = y; }
        }
    // Just the markers move. The nearest cell may differ a little from c, so the item, the edits
    // and fresh keep the exact colour.
    s->pick[which].cross = {bx + 5, by + 5};
    s->pick[which].thumb = entry + 8;
    Redraw(page, SideOf(which).palette);
    Redraw(page, SideOf(which).slider);
    return 0;
}

namespace {

// Loads the selected entry into both pickers. With no selection the controls stay as they are.
void ShowItem(HWND page) {
    tdWtColorItem* it = SelectedItem(page);
    if (!it) return;
    PageState* s = State(page);
    const bool gradient = it->id == 9999;
    SetDlgItemTextA(page, kFore.label, gradient ? "GRADIENT TOP" : "FOREGROUND");
    SetDlgItemTextA(page, kBack.label, gradient ? "GRADIENT BOTTOM" : "BACKGROUND");
    for (int which = 0; which < 2; ++which) {
        const Side& sd = SideOf(which);
        // Hiding depends on the entry, so the controls are shown again as soon as an entry without
        // the flag is selected.
        const bool hide = which ? (it->flags & 4) != 0 : (it->flags & 8) != 0;
        for (int id : {sd.palette, sd.slider, sd.label, sd.red, sd.green, sd.blue, sd.spinR, sd.spinG, sd.spinB, sd.swatchNew, sd.swatchCur})
            ShowWindow(GetDlgItem(page, id), hide ? SW_HIDE : SW_SHOW);
        COLORREF c = which ? it->back : it->text;
        // Selecting an entry again after editing it makes the edited colour the new "Current" one.
        s->pick[which].current = s->pick[which].fresh = c;
        SetEdits(page, which, c);
        WtPaletteLocateColor(page, which, c);
        Redraw(page, sd.swatchNew);
        Redraw(page, sd.swatchCur);
    }
}

// The list and the combo are addressed with the same index, so the combo has to keep the order in
// which InitPage copies the names. Setting a selection by message raises no SELCHANGE, hence the
// direct call of ShowItem.
void SelectEntry(HWND page, int i) {
    SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_SETCURSEL, i, 0);
    SendDlgItemMessageA(page, WT_ID_COLORCOMBO, CB_SETCURSEL, i, 0);
    ShowItem(page);
}

// An edit changed: a valid text rebuilds the side's colour, anything else is put back.
void RgbEdit(HWND page, int id) {
    PageState* s = State(page);
    // Also ends the calls caused by SetEdits and by the restore further down.
    if (!s || s->updating) return;
    int which = -1, k = -1;
    for (int w = 0; w < 2; ++w) {
        const Side& sd = SideOf(w);
        const int ids[3] = {sd.red, sd.green, sd.blue};
        for (int j = 0; j < 3; ++j)
            if (ids[j] == id) { which = w; k = j; }
    }
    // WM_COMMAND passes on EN_CHANGE from whatever control sent it, so ids other than the six
    // edits end here.
    if (which < 0) return;
    char text[16] = "";
    GetDlgItemTextA(page, id, text, sizeof text);
    // The length test comes before atoi, which keeps the number small: "0255" fails on length,
    // "256" on value, and an empty edit is refused too. "007" passes and stays as typed.
    bool ok = text[0] != 0 && strlen(text) <= 3;
    for (const char* c = text; *c && ok; ++c) ok = *c >= '0' && *c <= '9';
    if (ok) ok = atoi(text) <= 255;
    char* saved = s->remembered[which * 3 + k];
    if (!ok) {
        s->updating = true;
        SetDlgItemTextA(page, id, saved);
        s->updating = false;
        return;
    }
    // Stored just for valid text, so the restore above has something valid to put back.
    WtCopyText(saved, text, 8);
    const Side& sd = SideOf(which);
    // The other two channels are read from their edits, which hold valid numbers because each
    // change to them went through this same check.
    COLORREF c = RGB(GetDlgItemInt(page, sd.red, nullptr, FALSE), GetDlgItemInt(page, sd.green, nullptr, FALSE),
                     GetDlgItemInt(page, sd.blue, nullptr, FALSE));
    TakeColor(page, which, c, false);
    // Locating scans the whole palette. While the mouse is captured, as in a spinner drag, this is
    // left to WM_NOTIFY at the end of the drag.
    if (GetCapture() == nullptr) WtPaletteLocateColor(page, which, c);
}

// FillFontControls falls back on index 2, the "8", so entries inserted before it would change that
// fallback.
const char* const kSizes[] = {"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
// The order is a code: index = 2 for bold plus 1 for italic. FillFontControls relies on it, and
// ChosenFont searches these texts for "Bold" and "Italic".
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // The result is used as a divisor, so it must not be 0 if the device gives no value.
    return dpi > 0 ? dpi : 96;
}

void FillFontControls(HWND page, tdWinTableRec* t) {
    HWND face = GetDlgItem(page, WT_ID_FONTFACE);
    SendMessageA(face, WT_FONTCOMBO_FILL, reinterpret_cast<WPARAM>(t->hwnd), 0);
    if (SendMessageA(face, CB_GETCURSEL, 0, 0) < 0) SendMessageA(face, CB_SETCURSEL, 0, 0);
    HWND size = GetDlgItem(page, WT_ID_FONTSIZE);
    SendMessageA(size, CB_RESETCONTENT, 0, 0);
    for (const char* s : kSizes) SendMessageA(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    int height = t->logFont.lfHeight;
    // A positive lfHeight is the height of the character cell; taking off the internal leading
    // gives the character height that point sizes refer to. A negative lfHeight is already that
    // height with the sign turned.
    if (height > 0 && t->hwnd) {
        HDC dc = GetDC(t->hwnd);
        HGDIOBJ old = SelectObject(dc, t->font);
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(t->hwnd, dc);
        height -= tm.tmInternalLeading;
    } else height = -height;
    char points[8];
    // A height of -13 at 96 dpi gives 13 * 72 / 96 = 9.75, rounded to "10".
    snprintf(points, sizeof points, "%d", MulDiv(height, 72, ScreenDpi()));
    int at = (int)SendMessageA(size, CB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(points));
    // A size missing from kSizes, such as 13, is shown as "8".
    SendMessageA(size, CB_SETCURSEL, at >= 0 ? at : 2, 0);
    HWND style = GetDlgItem(page, WT_ID_FONTSTYLE);
    SendMessageA(style, CB_RESETCONTENT, 0, 0);
    for (const char* s : kStyles) SendMessageA(style, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Weights above 400, such as 600, are shown as bold.
    const bool bold = t->logFont.lfWeight > 400, italic = t->logFont.lfItalic != 0;
    SendMessageA(style, CB_SETCURSEL, (bold ? 2 : 0) + (italic ? 1 : 0), 0);
}

// The font the three combos choose; false unless a face, a size and a style are chosen.
bool ChosenFont(HWND page, LOGFONTA* lf) {
    // Fields not set below stay zero, so callers that need the table's other font settings must
    // merge them, as WtColorPageApply does.
    memset(lf, 0, sizeof *lf);
    char face[64] = "", size[8] = "", style[16] = "";
    GetDlgItemTextA(page, WT_ID_FONTFACE, face, sizeof face);
    HWND sizeBox = GetDlgItem(page, WT_ID_FONTSIZE);
    int si = (int)SendMessageA(sizeBox, CB_GETCURSEL, 0, 0);
    if (si >= 0) SendMessageA(sizeBox, CB_GETLBTEXT, si, reinterpret_cast<LPARAM>(size));
    HWND styleBox = GetDlgItem(page, WT_ID_FONTSTYLE);
    int st = (int)SendMessageA(styleBox, CB_GETCURSEL, 0, 0);
    if (st >= 0) SendMessageA(styleBox, CB_GETLBTEXT, st, reinterpret_cast<LPARAM>(style));
    // A system without a face list keeps the table's face.
    PageState* ps = State(page);
    if (!face[0] && SendDlgItemMessageA(page, WT_ID_FONTFACE, CB_GETCOUNT, 0, 0) <= 0 && ps && ps->t)
        WtCopyText(face, ps->t->logFont.lfFaceName, sizeof face);
    if (!face[0] || size[0] < '1' || size[0] > '9' || st < 0) return false;
    WtCopyText(lf->lfFaceName, face, 32);
    // A negative height asks for a character height. 10 points at 96 dpi give -13, which
    // FillFontControls turns back into "10".
    lf->lfHeight = -MulDiv(atoi(size), ScreenDpi(), 72);
    lf->lfWeight = strstr(style, "Bold") ? 700 : 400;
    lf->lfItalic = strstr(style, "Italic") ? 1 : 0;
    return true;
}

void RebuildPreview(HWND page) {
    PageState* s = State(page);
    LOGFONTA lf;
    // An incomplete choice leaves the previous preview font in use.
    if (!s || !ChosenFont(page, &lf)) return;
    // The old font can be deleted because DrawListEntry selects it out of its device context
    // before it returns.
    if (s->preview) DeleteObject(s->preview);
    s->preview = CreateFontIndirectA(&lf);
    InvalidateRect(GetDlgItem(page, WT_ID_COLORLIST), nullptr, FALSE);
}

void DrawPalette(HWND page, const DRAWITEMSTRUCT* di, int which) {
    PageState* s = State(page);
    HDC dc = di->hDC;
    FillRect(dc, &di->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const int w = s->paletteW, h = s->paletteH;
    // Covers a draw request that arrives before InitPage has built the cells.
    if (w <= 0 || h <= 0 || s->cells[which].empty()) return;
    std::vector<uint32_t> bits((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &s->cells[which][((size_t)y * w + x) * 3];
            // A 32 bit DIB stores blue in the lowest byte, while the cells hold red first, so the
            // order is turned round here.
            bits[(size_t)y * w + x] = (uint32_t)p[2] | ((uint32_t)p[1] << 8) | ((uint32_t)p[0] << 16);
        }
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height makes the bitmap top-down, so row 0 with the pure hues appears at the top
    // as in cells.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    StretchDIBits(dc, 5, 5, w, h, 0, 0, w, h, bits.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    const POINT c = s->pick[which].cross;
    // Three parallel lines, white, black and white, keep the crosshair visible on light and dark
    // cells.
    const COLORREF lines[3] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
    for (int k = 0; k < 3; ++k) {
        HPEN pen = CreatePen(PS_SOLID, 1, lines[k]);
        HGDIOBJ old = SelectObject(dc, pen);
        WtLine(dc, c.x - 6, c.y - 1 + k, c.x + 7, c.y - 1 + k);
        WtLine(dc, c.x - 1 + k, c.y - 6, c.x - 1 + k, c.y + 7);
        // A pen has to be out of the device context before DeleteObject can free it.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
}

void DrawSlider(HWND page, const DRAWITEMSTRUCT* di, int which) {
    PageState* s = State(page);
    HDC dc = di->hDC;
    RECT rc = di->rcItem;
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const int w = rc.right - rc.left, mid = (rc.top + rc.bottom) / 2;
    WtFillSolid(dc, rc.left, mid - 4, rc.left + 9, mid + 4, RGB(0, 0, 0));
    for (int x = 9; x < w - 9; ++x) {
        // Maps the middle part of the bar to 0 to 255: at w = 218 the ramp is 200 pixels wide and
        // x = 109 gives 100 * 255 / 200 = 127. The test keeps the divisor positive in a very
        // narrow control.
        int g = (x - 9) * 255 / (w - 18 > 0 ? w - 18 : 1);
        WtFillSolid(dc, rc.left + x, mid - 4, rc.left + x + 1, mid + 4, RGB(g, g, g));
    }
    WtFillSolid(dc, rc.right - 9, mid - 4, rc.right, mid + 4, RGB(255, 255, 255));
    const int x = rc.left + s->pick[which].thumb;
    RECT thumb = {x - 6, mid - 8, x + 6, mid + 8};
    for (int k = 0; k < 3; ++k) {
        FrameRect(dc, &thumb, (HBRUSH)GetStockObject(k == 1 ? WHITE_BRUSH : BLACK_BRUSH));
        InflateRect(&thumb, -1, -1);
    }
}

void DrawSwatch(HWND page, const DRAWITEMSTRUCT* di, int which, bool fresh) {
    PageState* s = State(page);
    WtFillSolid(di->hDC, di->rcItem.left, di->rcItem.top, di->rcItem.right, di->rcItem.bottom,
                fresh ? s->pick[which].fresh : s->pick[which].current);
    FrameRect(di->hDC, &di->rcItem, (HBRUSH)GetStockObject(BLACK_BRUSH));
}

void DrawListEntry(HWND page, const DRAWITEMSTRUCT* di) {
    PageState* s = State(page);
    // Windows sends item -1 when an empty list has to show its focus.
    if (di->itemID == (UINT)-1) return;
    auto* it = reinterpret_cast<tdWtColorItem*>(di->itemData);
    if (!it) return;
    HDC dc = di->hDC;
    RECT rc = di->rcItem;
    tdWtColorItem* defaults = nullptr;
    // WtColorPageFillItems adds at most one of these three ids, so the first one found is the
    // defaults entry.
    for (int id : {9900, 9910, 9920})
        if (!defaults) defaults = FindItem(page, id);
    COLORREF back = it->back, text = it->text;
    // A side the item does not have is shown in the default colour; the item keeps its stored
    // value. Without this, alternating rows would show their placeholder text colour 0x010101.
    if ((it->flags & 4) && defaults) back = defaults->back;
    if ((it->flags & 8) && defaults) text = defaults->text;
    if (it->id == 9998) {
        if (tdWtColorItem* g = FindItem(page, 9999)) back = g->text;
    }
    if (it->id == 9999) {
        COLORREF pair[2] = {it->text, it->back};
        WtGradientFill(dc, &rc, 2, pair);
    } else WtFillSolid(dc, rc.left, rc.top, rc.right, rc.bottom, back);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, it->id == 9999 && defaults ? defaults->text : text);
    HGDIOBJ old = nullptr;
    // WtColorPageFillItems creates no entry 9890, so the preview font shows up just for an item
    // with that id handed to WtRunColorItem.
    if (it->id == 9890 && s && s->preview) old = SelectObject(dc, s->preview);
    RECT tr = rc;
    tr.left += 8;
    DrawTextA(dc, it->name, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (old) SelectObject(dc, old);
    tdWtColorItem* grid = FindItem(page, 9960);
    // The grid colour being edited frames the rows, so the list works as a live sample; light grey
    // stands in when the grid entry is not listed.
    HBRUSH frame = CreateSolidBrush(grid ? grid->text : RGB(200, 200, 200));
    FrameRect(dc, &rc, frame);
    DeleteObject(frame);
    if (di->itemState & ODS_SELECTED) {
        tdWtColorItem* focus = FindItem(page, 9970);
        HBRUSH b = CreateSolidBrush(focus ? focus->text : RGB(0, 0, 0));
        RECT in = rc;
        InflateRect(&in, -2, -2);
        FrameRect(dc, &in, b);
        DeleteObject(b);
    }
}

// The palettes and sliders take the mouse and the numeric keypad.
LRESULT CALLBACK PickerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    HWND page = GetParent(h);
    PageState* s = State(page);
    // Read before the switch, so that WM_DESTROY can remove the property and still pass the
    // message on to the original procedure.
    WNDPROC base = reinterpret_cast<WNDPROC>(GetPropA(h, "WtPickerBase"));
    const int id = GetDlgCtrlID(h);
    const int which = (id == kBack.palette || id == kBack.slider) ? 1 : 0;
    const bool palette = id == kFore.palette || id == kBack.palette;
    // Takes a position in control pixels from the mouse or the keypad. Clamping to 5 to paletteW +
    // 4 means cells 0 to paletteW - 1, so a drag beyond the edge sticks to the border cell.
    auto at = [&](int x, int y) {
        if (!s) return;
        if (palette) {
            x = x < 5 ? 5 : x > s->paletteW + 4 ? s->paletteW + 4 : x;
            y = y < 5 ? 5 : y > s->paletteH + 4 ? s->paletteH + 4 : y;
            s->pick[which].cross = {x, y};
            Redraw(page, id);
            PickUnderCross(page, which);
        } else SetThumb(page, which, x, true);
    };
    switch (m) {
    // The casts to short keep the sign. While captured, a pointer 3 pixels left of the control
    // reports 65533 as an unsigned word, which would clamp to the right edge instead of the left.
    case WM_LBUTTONDOWN: SetFocus(h); SetCapture(h); at((short)LOWORD(l), (short)HIWORD(l)); return 0;
    case WM_MOUSEMOVE: if (GetCapture() == h) at((short)LOWORD(l), (short)HIWORD(l)); return 0;
    case WM_LBUTTONUP: if (GetCapture() == h) ReleaseCapture(); return 0;
    // Without this answer the dialog would use arrow keys and characters for its own navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        // Virtual keys 97 to 105 are keypad 1 to 9, and 101, the centre key, moves nothing. Key 7
        // is 103, index 6, giving dx = -1 and dy = -1: one cell up and left.
        if (s && palette && w >= 97 && w <= 105 && w != 101) {
            static const int dx[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1}, dy[9] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
            at(s->pick[which].cross.x + dx[w - 97], s->pick[which].cross.y + dy[w - 97]);
            return 0;
        }
        // Keypad plus and minus move the thumb by one grey; SetThumb clamps the ends.
        if (s && !palette && (w == 107 || w == 109)) { at(s->pick[which].thumb + (w == 107 ? 1 : -1), 0); return 0; }
        break;
    case WM_DESTROY: RemovePropA(h, "WtPickerBase"); break;
    }
    return base ? CallWindowProcA(base, h, m, w, l) : DefWindowProcA(h, m, w, l);
}

void SubclassPicker(HWND page, int id) {
    HWND h = GetDlgItem(page, id);
    if (!h) return;
    // The original procedure is kept as a window property, because PickerProc serves four controls
    // and each needs its own.
    SetPropA(h, "WtPickerBase", reinterpret_cast<HANDLE>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PickerProc))));
}

// The order matters: the list is filled before the combo copies it, the hue row and greys are
// built before the blends, and the first entry is selected last, since showing it uses all of
// these.
void InitPage(HWND page, PageState* s) {
    tdWinTableRec* t = s->t;
    if (s->single) {
        AddItem(page, " ", *s->singleItem);
    } else {
        const bool texts = (t->colorText1 && *t->colorText1) || (t->colorText2 && *t->colorText2);
        if (texts) {
            HWND list = GetDlgItem(page, WT_ID_COLORLIST);
            RECT rc;
            GetWindowRect(list, &rc);
            MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rc), 2);
            // Takes 24 pixels off the list's height when at least one check box text is present.
            SetWindowPos(list, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top - 24, SWP_NOMOVE | SWP_NOZORDER);
        }
        if (t->colorText1 && *t->colorText1) {
            SetDlgItemTextA(page, WT_ID_COLORCHECK1, t->colorText1);
            CheckDlgButton(page, WT_ID_COLORCHECK1, t->colorPageOption1 ? BST_CHECKED : BST_UNCHECKED);
            ShowWindow(GetDlgItem(page, WT_ID_COLORCHECK1), SW_SHOW);
        }
        if (t->colorText2 && *t->colorText2) {
            SetDlgItemTextA(page, WT_ID_COLORCHECK2, t->colorText2);
            CheckDlgButton(page, WT_ID_COLORCHECK2, t->colorPageOption2 ? BST_CHECKED : BST_UNCHECKED);
            ShowWindow(GetDlgItem(page, WT_ID_COLORCHECK2), SW_SHOW);
        }
        WtColorPageFillItems(t, page);
    }
    for (int i = 0; i < ListCount(page); ++i)
        if (tdWtColorItem* it = ItemAt(page, i))
            SendDlgItemMessageA(page, WT_ID_COLORCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it->name));
    if (t) FillFontControls(page, t);
    for (int id : {9308, 9311, 9314, 9324, 9327, 9330}) {
        SendDlgItemMessageA(page, id, UDM_SETRANGE32, 0, 255);
        // A single acceleration step of 1 keeps the spinners from speeding up when a button is
        // held.
        UDACCEL accel = {1, 1};
        SendDlgItemMessageA(page, id, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    }
    RECT rc;
    GetClientRect(GetDlgItem(page, kFore.palette), &rc);
    // Leaves the 5 pixel margin on both sides that DrawPalette and the crosshair count on.
    s->paletteW = rc.right - 10 > 0 ? rc.right - 10 : 1;
    s->paletteH = rc.bottom - 10 > 0 ? rc.bottom - 10 : 1;
    BuildHue(s);
    GetClientRect(GetDlgItem(page, kFore.slider), &rc);
    // At least two greys, because the next step divides by n - 1. A slider 216 pixels wide gets
    // 200 entries, and entry 100 is 100 * 255 / 199 = 128.
    const int n = rc.right - 16 > 1 ? rc.right - 16 : 2;
    s->greys.resize((size_t)n);
    for (int i = 0; i < n; ++i) s->greys[(size_t)i] = i * 255 / (n - 1);
    if (g_keptValid) {
        s->pick[0] = g_keptPickers[0];
        s->pick[1] = g_keptPickers[1];
    }
    BlendGrey(s, 0, 0);
    BlendGrey(s, 1, 0);
    for (int id : {kFore.palette, kFore.slider, kBack.palette, kBack.slider}) SubclassPicker(page, id);
    RebuildPreview(page);
    SelectEntry(page, 0);
}

// Releases the copies made by AddItem and then empties the list, so that no row keeps a pointer to
// freed memory.
void FreeItems(HWND page) {
    for (int i = 0; i < ListCount(page); ++i) free(ItemAt(page, i));
    SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_RESETCONTENT, 0, 0);
}

struct SingleRun {
    tdWinTableRec* t;
    tdWtColorItem* item;
};
// The run of WtRunColorItem in progress: its creation parameter is told from a table that way.
SingleRun* g_singleRun = nullptr;

// The record of notification 105: the single item's colours and the chosen font.
struct ColorItemNotify {
    // WtNotify is handed the address of this member, so it has to stay first for a receiver to
    // reach the colours and font behind it.
    tdWtNotifyRec hdr;
    COLORREF text, back;
    LOGFONTA font;
};

// The caller's item is updated before the notification goes out, so a handler finds the new
// colours in both places.
void SendSingle(HWND page) {
    PageState* s = State(page);
    tdWtColorItem* it = SelectedItem(page);
    if (!s || !s->t || !it) return;
    *s->singleItem = *it;
    ColorItemNotify rec = {};
    rec.text = it->text;
    rec.back = it->back;
    // Without a complete choice in the combos the table's present font is reported.
    if (!ChosenFont(page, &rec.font)) rec.font = s->t->logFont;
    WtNotify(s->t, 105, &rec.hdr);
}

}  // namespace

int WtColorPageApply(tdWinTableRec* t, HWND page) {
    if (!t || !page || !IsWindow(page)) return 0;
    PageState* s = State(page);
    // A single item run reports through SendSingle instead and must not write to the table.
    if (!s || s->single) return 0;
    for (int i = 0; i < ListCount(page); ++i) {
        tdWtColorItem* it = ItemAt(page, i);
        if (!it) continue;
        COLORREF pair[2] = {it->text, it->back};
        switch (it->id) {
        // Ids 9910 and 9920 stand for the table defaults as well as one row colour. They leave the
        // switch with break and reach the colour index write below, while continue moves on to the
        // next item.
        case 9910: case 9930:
            if (t->altRows) WtSetColorPair(t, WT_COLOR_ALTROWS, 1, (INT_PTR)it->back, 0);
            if (it->id == 9930) continue;
            break;
        case 9920: case 9940:
            // The even colour passed along is read from the table at this moment, so it includes
            // an even row entry already written earlier in the loop.
            if (t->altRows) WtSetColorPair(t, WT_COLOR_ALTROWS, 2, (INT_PTR)Pair(t, WT_COLOR_ALTROWS, 0), (int)it->back);
            if (it->id == 9940) continue;
            break;
        case 9950: WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 0, reinterpret_cast<INT_PTR>(pair), 0); continue;
        case 9960: WtSetColorPair(t, WT_COLOR_GRID, 0, reinterpret_cast<INT_PTR>(pair), 0); continue;
        case 9970: WtSetColorPair(t, WT_COLOR_FOCUSRECT, 0, reinterpret_cast<INT_PTR>(pair), 0); continue;
        case 9980: WtSetColorPair(t, WT_COLOR_SUMMARY, 0, reinterpret_cast<INT_PTR>(pair), 0); continue;
        case 9998: WtSetColorPair(t, WT_COLOR_HEADERTEXT, 0, reinterpret_cast<INT_PTR>(pair), 0); continue;
        case 9999: WtSetColorPair(t, WT_COLOR_HEADERGRAD, 0, reinterpret_cast<INT_PTR>(pair), 0); continue;
        default: break;
        }
        // The defaults go to index 0. For the other colour indexes (COLORREF)-1 is passed for a
        // side the page had hidden, instead of a colour the user could not see.
        if (it->id == 9900 || it->id == 9910 || it->id == 9920) WtSetColorIndexColors(t, 0, it->text, it->back);
        else if (it->id >= 1 && it->id <= 63)
            WtSetColorIndexColors(t, it->id, (it->flags & 8) ? (COLORREF)-1 : it->text, (it->flags & 4) ? (COLORREF)-1 : it->back);
    }
    LOGFONTA lf;
    if (ChosenFont(page, &lf)) {
        // Starts from the table's font, so that charset, quality and the other fields the page
        // does not offer are kept.
        LOGFONTA next = t->logFont;
        WtCopyText(next.lfFaceName, lf.lfFaceName, 32);
        next.lfHeight = lf.lfHeight;
        next.lfWeight = lf.lfWeight;
        next.lfItalic = lf.lfItalic;
        WtSetFont(t, &next);
    }
    WtSetColorPageOption1(t, IsDlgButtonChecked(page, WT_ID_COLORCHECK1) == BST_CHECKED);
    WtSetColorPageOption2(t, IsDlgButtonChecked(page, WT_ID_COLORCHECK2) == BST_CHECKED);
    // Set before the notification, so a handler of WTN_PREFSAPPLIED already finds the repaint
    // requested.
    t->repaintPending = 1;
    WtNotifyCommand(t, WTN_PREFSAPPLIED);
    return 0;
}

INT_PTR CALLBACK WtColorPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    PageState* s = State(page);
    switch (msg) {
    case WM_INITDIALOG: {
        s = new PageState;
        // Stored before InitPage runs, because the helpers it calls fetch the state from the
        // window.
        SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
        // Just the address is compared, so a table pointer is not read as a SingleRun. Without a
        // parameter the table of the preferences window is used.
        if (lp && reinterpret_cast<SingleRun*>(lp) == g_singleRun) {
            auto* run = reinterpret_cast<SingleRun*>(lp);
            s->t = run->t;
            s->single = true;
            s->singleItem = run->item;
            SetWindowTextA(page, "Color");
        } else s->t = lp ? reinterpret_cast<tdWinTableRec*>(lp) : WtFromWindow(WtPrefsTableWindow());
        InitPage(page, s);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        if (!s) return FALSE;
        switch (di->CtlID) {
        case WT_ID_COLORLIST: DrawListEntry(page, di); break;
        case WT_ID_FGPALETTE: DrawPalette(page, di, 0); break;
        case WT_ID_BGPALETTE: DrawPalette(page, di, 1); break;
        case WT_ID_FGSLIDER: DrawSlider(page, di, 0); break;
        case WT_ID_BGSLIDER: DrawSlider(page, di, 1); break;
        case WT_ID_FGNEW: DrawSwatch(page, di, 0, true); break;
        case WT_ID_FGCURRENT: DrawSwatch(page, di, 0, false); break;
        case WT_ID_BGNEW: DrawSwatch(page, di, 1, true); break;
        case WT_ID_BGCURRENT: DrawSwatch(page, di, 1, false); break;
        default: return FALSE;
        }
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wp), code = HIWORD(wp);
        if (!s) return FALSE;
        if (id == 1017 || id == WT_PAGE_CLOSE) { DestroyWindow(page); return TRUE; }
        // IDOK sends the item and closes the dialog; id 3 sends it and leaves the dialog open for
        // further changes.
        if (s->single && (id == IDOK || id == 3)) {
            SendSingle(page);
            if (id == IDOK) EndDialog(page, IDOK);
            return TRUE;
        }
        if (s->single && id == IDCANCEL) { EndDialog(page, IDCANCEL); return TRUE; }
        if (id == WT_ID_COLORLIST && code == LBN_SELCHANGE) {
            SelectEntry(page, (int)SendDlgItemMessageA(page, id, LB_GETCURSEL, 0, 0));
            return TRUE;
        }
        if (id == WT_ID_COLORCOMBO && code == CBN_SELCHANGE) {
            SelectEntry(page, (int)SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
            return TRUE;
        }
        if ((id == WT_ID_FONTFACE || id == WT_ID_FONTSIZE || id == WT_ID_FONTSTYLE) && code == CBN_SELCHANGE) {
            RebuildPreview(page);
            return TRUE;
        }
        if (code == EN_SETFOCUS) {
            for (int w = 0; w < 2; ++w) {
                const Side& sd = SideOf(w);
                const int ids[3] = {sd.red, sd.green, sd.blue};
                for (int k = 0; k < 3; ++k)
                    if (ids[k] == id) GetDlgItemTextA(page, id, s->remembered[w * 3 + k], 8);
            }
            return TRUE;
        }
        if (code == EN_CHANGE) { RgbEdit(page, id); return TRUE; }
        if ((id == 9318 || id == 9334) && code == STN_CLICKED) {
            const int which = id == 9334 ? 1 : 0;
            // Puts the colour back into the item and the edits; the markers are moved separately
            // because TakeColor does not touch them.
            TakeColor(page, which, s->pick[which].current, true);
            WtPaletteLocateColor(page, which, s->pick[which].current);
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        const NMHDR* nm = reinterpret_cast<const NMHDR*>(lp);
        // The end of a spinner drag: the colour is located once.
        if (s && nm->code == NM_RELEASEDCAPTURE)
            for (int w = 0; w < 2; ++w) {
                const Side& sd = SideOf(w);
                // RgbEdit kept fresh up to date during the drag, so it already holds the final
                // colour.
                if ((int)nm->idFrom == sd.spinR || (int)nm->idFrom == sd.spinG || (int)nm->idFrom == sd.spinB)
                    WtPaletteLocateColor(page, w, s->pick[w].fresh);
            }
        return FALSE;
    }
    case WM_DESTROY:
        if (s) {
            g_keptPickers[0] = s->pick[0];
            g_keptPickers[1] = s->pick[1];
            g_keptValid = true;
            if (s->preview) DeleteObject(s->preview);
            // The child controls still exist at this point, so the list can still be read for its
            // items.
            FreeItems(page);
            delete s;
            // The children are destroyed after their parent gets this message; PickerProc must
            // then find null rather than the deleted state.
            SetWindowLongPtrA(page, DWLP_USER, 0);
        }
        return FALSE;
    default: return FALSE;
    }
}

// Runs the page for one colour item (modal, owned by owner): the caller receives the chosen
// colours in the item and notification 105 on OK and Apply. The dialog's result.
int WtRunColorItem(tdWinTableRec* t, HWND owner, tdWtColorItem* item) {
    if (!t || !item) return -1;
    // The page's template is a child's; run on its own it is a popup with a caption.
    HINSTANCE module = WtDialogModule(t, WT_DLG_COLORS);
    // Resource type 5 is RT_DIALOG.
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(WT_DLG_COLORS), MAKEINTRESOURCEA(5));
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    const DWORD size = res ? SizeofResource(module, res) : 0;
    // In an extended template the style ends at byte 16, so a shorter resource cannot be read
    // below.
    if (!bytes || size < 16) return -1;
    // Resource memory is not writable, so the style is changed in a copy.
    std::vector<uint8_t> tpl(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
    // An extended template has 0xFFFF as its second word and its style at offset 12, after
    // version, signature, help id and extended style; a plain one starts with the style.
    const bool extended = tpl[2] == 0xFF && tpl[3] == 0xFF;
    DWORD style;
    memcpy(&style, &tpl[extended ? 12 : 0], 4);
    style = (style & ~(DWORD)(WS_CHILD | DS_CONTROL)) | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    memcpy(&tpl[extended ? 12 : 0], &style, 4);
    // May live on the stack, since the modal dialog ends before this function returns.
    SingleRun run = {t, item};
    // The previous run is put back afterwards, so a notification handler can open a second item
    // dialog while the first is still up.
    SingleRun* outer = g_singleRun;
    g_singleRun = &run;
    int r = (int)DialogBoxIndirectParamA(module, reinterpret_cast<const DLGTEMPLATE*>(tpl.data()), owner, WtColorPageProc,
                                         reinterpret_cast<LPARAM>(&run));
    g_singleRun = outer;
    return r;
}
