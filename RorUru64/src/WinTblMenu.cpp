// WinTblMenu: the table's popup-menu items, the menu a right click opens from them, the command
// hit of the table window and the table's own commands 10101 to 10908, and the freeze switch.
#include "WinTblInt.h"

#include <stdlib.h>

namespace {

const int kMenuText = 80;   // bytes of an item's text, its terminator included

tdWtMenuItemRec* FindItem(tdWinTableRec* t, int parent, int command) {
    if (!t || !t->menuItems) return nullptr;
    for (int i = 0; i < t->menuCount; ++i)
        if (t->menuItems[i].parent == parent && t->menuItems[i].command == command) return &t->menuItems[i];
    return nullptr;
}

bool TextRefused(UINT flags, const char* text) { return !(flags & MF_SEPARATOR) && (!text || !*text); }

void FillItem(tdWtMenuItemRec& it, int parent, UINT flags, int command, const char* text) {
    memset(&it, 0, sizeof it);
    it.parent = parent;
    it.flags = flags;
    it.command = command;
    WtCopyText(it.text, text, kMenuText);   // longer texts are cut to 79 characters
}

// Grows the array by one slot at position; on failure the list is left empty.
bool Grow(tdWinTableRec* t, int position) {
    auto* grown = static_cast<tdWtMenuItemRec*>(realloc(t->menuItems, (size_t)(t->menuCount + 1) * sizeof(tdWtMenuItemRec)));
    if (!grown) {
        free(t->menuItems);
        t->menuItems = nullptr;
        t->menuCount = 0;
        WtNotifyCommand(t, WTN_NOMEMORY);
        return false;
    }
    t->menuItems = grown;
    memmove(grown + position + 1, grown + position, (size_t)(t->menuCount - position) * sizeof *grown);
    ++t->menuCount;
    return true;
}

// Marks the array positions of the items below a popup item (its children, their children ...).
void MarkSubtree(tdWinTableRec* t, int command, uint8_t* marks, int* items, int* popups) {
    for (int i = 0; i < t->menuCount; ++i) {
        tdWtMenuItemRec& it = t->menuItems[i];
        if (marks[i] || it.parent != command) continue;
        marks[i] = 1;
        ++*items;
        if (it.flags & MF_POPUP) ++*popups;
        // The items naming this one as parent go too; a separator (command 0) heads nothing.
        if (it.command != command && it.command != 0 && !(it.flags & MF_SEPARATOR))
            MarkSubtree(t, it.command, marks, items, popups);
    }
}

void Warn(tdWinTableRec* t, const char* text, const char* caption) {
    MessageBoxA(t->hwnd, text, caption, MB_OK | MB_ICONWARNING);
}

// A view toggle: the item's state tells which way the bits go; a missing item changes nothing.
void ToggleOptions(tdWinTableRec* t, int id, uint32_t bits, bool style) {
    int state = WtGetMenuItemState(t, WT_CMD_VIEW, id);
    if (state == -1) return;
    bool on = (state & MF_CHECKED) == 0;
    if (style) WtModifyStyle(t, bits, on ? bits : 0, 0);
    else WtSetOptions(t, (int)(on ? (t->options | bits) : (t->options & ~bits)));
    WtSetMenuItemState(t, WT_CMD_VIEW, id, on ? MF_CHECKED : 0);
    DrawMenuBar(t->hwnd);
    t->relayout = 1;
    t->repaintPending = 1;
}

}  // namespace

int WtAddMenuItem(tdWinTableRec* t, int parent, UINT flags, int command, const char* text) {
    if (!t || TextRefused(flags, text)) return -1;
    if (!Grow(t, t->menuCount)) return 0;
    FillItem(t->menuItems[t->menuCount - 1], parent, flags, command, text);
    return 0;
}

int WtInsertMenuItem(tdWinTableRec* t, int parent, UINT flags, int command, int position, const char* text) {
    if (!t || TextRefused(flags, text)) return -1;
    if (position == -1 || position == t->menuCount) return WtAddMenuItem(t, parent, flags, command, text);
    if (position < 0 || position > t->menuCount) return -1;
    if (!Grow(t, position)) return -1;
    FillItem(t->menuItems[position], parent, flags, command, text);
    return 0;
}

int WtRemoveMenuItem(tdWinTableRec* t, int parent, UINT flags, int command, int nth) {
    if (!t || !t->menuItems || t->menuCount <= 0) return -1;
    int at = -1;
    if (flags & MF_SEPARATOR) {
        int seen = 0;
        for (int i = 0; i < t->menuCount && at < 0; ++i) {
            if (t->menuItems[i].parent != parent) continue;
            if (seen++ == nth) {
                if (!(t->menuItems[i].flags & MF_SEPARATOR)) return -1;
                at = i;
            }
        }
    } else {
        for (int i = 0; i < t->menuCount && at < 0; ++i)
            if (t->menuItems[i].parent == parent && t->menuItems[i].command == command) at = i;
    }
    if (at < 0) return -1;
    uint8_t* marks = static_cast<uint8_t*>(calloc((size_t)t->menuCount, 1));
    if (!marks) return -1;
    marks[at] = 1;
    int items = 1, popups = (t->menuItems[at].flags & MF_POPUP) ? 1 : 0;
    if ((flags & MF_POPUP) && (t->menuItems[at].flags & MF_POPUP))
        MarkSubtree(t, t->menuItems[at].command, marks, &items, &popups);
    if (popups > 63 || items >= 256) {
        free(marks);
        return -1;
    }
    // Built menus live only while the menu is open; the removed items' sub-menus go with it.
    int kept = 0;
    for (int i = 0; i < t->menuCount; ++i)
        if (!marks[i]) t->menuItems[kept++] = t->menuItems[i];
    t->menuCount = kept;
    free(marks);
    return at;
}

int WtClearMenu(tdWinTableRec* t) {
    if (!t) return -1;
    if (t->menu) DestroyMenu(t->menu);
    t->menu = nullptr;
    free(t->menuItems);
    t->menuItems = nullptr;
    t->menuCount = 0;
    return 0;
}

int WtGetMenuItemState(tdWinTableRec* t, int parent, int command) {
    tdWtMenuItemRec* it = FindItem(t, parent, command);
    if (!it) return -1;
    if (t->menu && it->menu && IsMenu(it->menu)) {
        UINT s = GetMenuState(it->menu, (UINT)command, MF_BYCOMMAND);
        if (s != (UINT)-1) return (int)s;
    }
    return (int)it->flags;
}

int WtSetMenuItemState(tdWinTableRec* t, int parent, int command, UINT state) {
    tdWtMenuItemRec* it = FindItem(t, parent, command);
    if (!it) return -1;
    int r = -1;
    if (t->menu && it->menu && IsMenu(it->menu)) {
        MENUITEMINFOA mi = {};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_STATE;
        mi.fState = state;
        if (SetMenuItemInfoA(it->menu, (UINT)command, FALSE, &mi)) r = 0;
    }
    it->flags = state;
    return r;
}

int WtSetMenuItemText(tdWinTableRec* t, int parent, int command, const char* text) {
    tdWtMenuItemRec* it = FindItem(t, parent, command);
    if (!it || !text) return -1;
    WtCopyText(it->text, text, kMenuText);
    if (t->menu && it->menu && IsMenu(it->menu)) {
        MENUITEMINFOA mi = {};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_STRING;
        mi.dwTypeData = it->text;
        if (!SetMenuItemInfoA(it->menu, (UINT)command, FALSE, &mi)) return -1;
    }
    return 0;
}

int WtGetMenuItemText(tdWinTableRec* t, int parent, int command, char* buf, int length) {
    if (!t || !t->menuItems || t->menuCount <= 0 || !buf || length <= 0) return -1;
    tdWtMenuItemRec* it = FindItem(t, parent, command);
    if (!it) return -1;
    WtCopyText(buf, it->text, (size_t)length);
    return command;
}

HMENU WtBuildPopupMenu(tdWinTableRec* t, int parent) {
    if (!t || !t->menuItems || t->menuCount <= 0) return nullptr;
    HMENU m = CreatePopupMenu();
    if (!m) return nullptr;
    for (int i = 0; i < t->menuCount; ++i) {
        tdWtMenuItemRec& it = t->menuItems[i];
        if (it.parent != parent) continue;
        it.menu = m;
        if (it.flags & MF_POPUP) {
            // An item naming itself as its own parent would recurse for ever.
            HMENU sub = it.command != parent ? WtBuildPopupMenu(t, it.command) : nullptr;
            if (!sub) sub = CreatePopupMenu();
            AppendMenuA(m, (it.flags & ~WT_MENU_HIDDEN) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), it.text);
        } else if (!(it.flags & WT_MENU_HIDDEN)) {
            AppendMenuA(m, it.flags, (UINT_PTR)(UINT)it.command, (it.flags & MF_SEPARATOR) ? nullptr : it.text);
        }
    }
    return m;
}

int WtShowPopupMenu(tdWinTableRec* t) {
    if (!t || !t->menuItems || t->menuCount <= 0) return -1;
    if (WtNotifyCommand(t, WTN_POPUPMENU) == INT_MAX) return -1;
    if (!t->menuItems || t->menuCount <= 0) return -1;
    if (!t->menu) t->menu = WtBuildPopupMenu(t, 0);
    if (!t->menu) return -1;
    POINT at;
    GetCursorPos(&at);
    HWND owner = GetParent(t->hwnd) ? GetParent(t->hwnd) : t->hwnd;
    BringWindowToTop(owner);
    SetActiveWindow(GetAncestor(t->hwnd, GA_ROOT));
    t->menuCell = t->mouseCell;
    // The view items show the options as they are now.
    struct { int id; bool on; } views[] = {
        {WT_CMD_IGNORE_LABELS, (t->style & WT_STYLE_IGNORELABELS) != 0},
        {WT_CMD_RUNNING_SORT, (t->options & WT_OPT_RUNSORT) != 0},
        {WT_CMD_GRIDLINES, (t->options & (0x40 | 0x80)) != 0},
        {WT_CMD_COLUMN_LABELS, (t->options & WT_OPT_LABELS) != 0},
        {WT_CMD_HIGHLIGHT_ROW, (t->options & WT_OPT_HIGHLIGHT) != 0},
        {WT_CMD_MULTI_SELECT, (t->options & WT_OPT_MULTISEL) != 0},
        {WT_CMD_FOCUS_RECT, (t->options & 0x1000) != 0},
        {WT_CMD_QUICK_FILTERS, (t->options & WT_OPT_QUICKFILTER) != 0},
    };
    for (auto& v : views)
        if (FindItem(t, WT_CMD_VIEW, v.id)) WtSetMenuItemState(t, WT_CMD_VIEW, v.id, v.on ? MF_CHECKED : 0);
    TrackPopupMenu(t->menu, TPM_RIGHTBUTTON, at.x, at.y, 0, t->hwnd, nullptr);
    // DestroyMenu takes the sub-menus with it; the next opening builds the menu again.
    DestroyMenu(t->menu);
    t->menu = nullptr;
    return 0;
}

int WtMenuCommandHit(tdWinTableRec* t, int id) {
    if (!t || id == 0 || !t->menuItems) return 0;
    bool known = false;
    for (int i = 0; i < t->menuCount && !known; ++i) known = t->menuItems[i].command == id;
    if (!known) return 0;
    t->menuCell = t->mouseCell;
    t->eventCell = t->menuCell;
    t->lastMenuCommand = id;
    WtNotifyCommand(t, WTN_MENUCOMMAND);
    return 1;
}

int WtSetFreeze(tdWinTableRec* t, int leave) {
    if (!t) return -1;
    if (leave) {
        if (t->stateFlags & 0x4) {
            t->stateFlags &= ~0x4u;
            t->repaintPending = 1;
            t->relayout = 1;
        }
    } else {
        t->stateFlags |= 0x4;
        t->repaintPending = 1;
        t->relayout = 1;
    }
    return 0;
}

int WtDoCommand(tdWinTableRec* t, int id) {
    if (!t) return -1;
    switch (id) {
    case WT_CMD_DELETE_ROW: if (t->displayed) WtDeleteFocusRow(t, 0); return 0;
    case WT_CMD_DELETE_ROW_ALL: if (t->displayed) WtDeleteFocusRow(t, 1); return 0;
    case WT_CMD_DELETE_PANE: WtDo(t, WT_PANE_DELETE, -2, nullptr); return 0;
    case WT_CMD_INSERT_ROW: WtInsertRow(t, t->focus.pane < 0 ? 0 : t->focus.pane, nullptr, WT_POS_FOCUS); return 0;
    case WT_CMD_INSERT_ROW_ALL: WtInsertRow(t, WT_ALL_PANES, nullptr, WT_POS_FOCUS); return 0;
    case WT_CMD_INSERT_PANE: WtInsertPane(t); return 0;
    case WT_CMD_APPEND_ROW: {
        tdWtPaneRec* p0 = WtPane(t, 0);
        if (p0 && p0->filterCount == 0) {
            const int pane = t->active.pane < 0 ? 0 : t->active.pane;
            if (WtAddRow(t, pane, nullptr, t->active.row < 0 ? WT_POS_END : t->active.row) >= 0 && t->active.row >= 0)
                ++t->active.row;
        } else {
            Warn(t, "You cannot append rows while a filter is applied.", " Warning ");
        }
        tdWtCellPos to = t->active;
        WtMoveFocus(t, &to);
        return 0;
    }
    case WT_CMD_APPEND_PANE: {
        int pane = WtAddPane(t, 1);
        if (pane >= 0) WtShowPane(t, pane);
        t->active.pane = 0;
        t->active.col = 0;
        tdWtCellPos to = t->active;
        WtMoveFocus(t, &to);
        return 0;
    }
    case WT_CMD_PREFERENCES: WtSetPrefsPage(t, -1); WtOpenPreferences(t, t->hwnd); return 0;
    case WT_CMD_AUTOSIZE: WtAutoSizeColumns(t, -1, -1, 2); return 0;
    case WT_CMD_GRIDLINES: ToggleOptions(t, id, 0x40 | 0x80, false); return 0;
    case WT_CMD_IGNORE_LABELS: ToggleOptions(t, id, WT_STYLE_IGNORELABELS, true); return 0;
    case WT_CMD_RUNNING_SORT: ToggleOptions(t, id, WT_OPT_RUNSORT, false); return 0;
    case WT_CMD_COLUMN_LABELS: ToggleOptions(t, id, WT_OPT_LABELS, false); return 0;
    case WT_CMD_HIGHLIGHT_ROW: ToggleOptions(t, id, WT_OPT_HIGHLIGHT, false); return 0;
    case WT_CMD_MULTI_SELECT:
        ToggleOptions(t, id, WT_OPT_MULTISEL, false);
        WtClearSelection(t, 0);
        return 0;
    case WT_CMD_FOCUS_RECT: ToggleOptions(t, id, 0x1000, false); return 0;
    case WT_CMD_QUICK_FILTERS:
        ToggleOptions(t, id, WT_OPT_QUICKFILTER, false);
        if ((t->options & WT_OPT_QUICKFILTER) && t->mouseDisp.pane >= 0) {
            t->focus = t->mouseDisp;
            t->active = t->mouseDisp;
        }
        t->repaintPending = 1;
        return 0;
    case WT_CMD_STATUS_LINE: ToggleOptions(t, id, WT_OPT_STATUS, false); return 0;
    case WT_CMD_HEADER_LONG: case WT_CMD_HEADER_SHORT: case WT_CMD_HEADER_NONE:
        if (FindItem(t, WT_CMD_HEADER_GROUP, id)) DrawMenuBar(t->hwnd);
        return 0;
    case WT_CMD_SORT: WtSetPrefsPage(t, 3); WtOpenPreferences(t, t->hwnd); return 0;
    case WT_CMD_FILTER: WtShowFilterDialog(t, t->hwnd); return 0;
    case WT_CMD_MACROS: WtShowMacrosDialog(t, t->hwnd); return 0;
    case WT_CMD_FIND: WtShowFindDialog(t, t->hwnd); return 0;
    case WT_CMD_COLUMNS: WtSetPrefsPage(t, 0); WtOpenPreferences(t, t->hwnd); return 0;
    case WT_CMD_COPY: WtCopyBlock(t, 0); return 0;
    case WT_CMD_PASTE: WtPasteClipboard(t); return 0;
    case WT_CMD_EXPORT_SETUP:
        if (t->exportSetup) {
            WtSetPrefsPage(t, 4);
            WtOpenPreferences(t, t->hwnd);
        } else {
            Warn(t, "Export Setup is not available for this window.", " Message");
        }
        return 0;
    case WT_CMD_EXPORT: WtExportToFile(t, nullptr, 0); return 0;
    case WT_CMD_COLORS:
        if (t->colorSetup) {
            WtSetPrefsPage(t, 5);
            WtOpenPreferences(t, t->hwnd);
        } else {
            Warn(t, "Color Setup is not available for this window.", " Message");
        }
        return 0;
    default: return -1;
    }
}
