// The table's dialogs: Find with its history, the filter condition and macros dialogs, the
// preferences sheet and its Format and Table pages, driven from a timer while they are modal.
#include "MouseFixture.h"

#include <commctrl.h>

#include "WinTblDialogs.h"

namespace {

// Types a search text and presses a Find button.
void Search(HWND dlg, const char* text, int button) {
    SetDlgItemTextA(dlg, WT_ID_FINDWHAT, text);
    Press(dlg, button);
}

// The sheet's page windows (its dialog children), in creation order.
std::vector<HWND> Pages(HWND sheet) {
    std::vector<HWND> v;
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = "";
        GetClassNameA(c, cls, sizeof cls);
        if (strcmp(cls, "#32770") == 0) v.push_back(c);
    }
    return v;
}
HWND PageWith(HWND sheet, int controlId) {
    for (HWND p : Pages(sheet))
        if (GetDlgItem(p, controlId)) return p;
    return nullptr;
}

std::vector<int> g_closes;
std::vector<HWND> g_closed;
std::vector<WNDPROC> g_pageProcs;
LRESULT CALLBACK CountCloses(HWND h, UINT m, WPARAM w, LPARAM l) {
    size_t i = 0;
    while (i < g_closed.size() && g_closed[i] != h) ++i;
    if (m == WM_COMMAND && LOWORD(w) == WT_PAGE_CLOSE && i < g_closes.size()) ++g_closes[i];
    return CallWindowProcA(g_pageProcs[i], h, m, w, l);
}

}  // namespace

class DialogTest : public MouseTest {};

TEST_F(DialogTest, FindNextWithOneMatchThenNoMore) {
    tdWinTableRec* t = Make(6, WT_OPT_LABELS | WT_OPT_HIGHLIGHT);
    SetText(t, 4, M_NOTE, "unique");
    Click(t, ColLeft(t, M_NOTE) + 10, RowMid(t, 1));
    kdtest::ModalScript s;
    s.Add(With("Find", [](HWND d) {
        kdtest::ShotIfAsked(d, "find");
        Search(d, "uniq", WT_ID_FINDNEXT);
    }));
    s.Add([&] { return FocusCell(t).row == 4; });
    s.Add(With("Find", [](HWND d) { Press(d, WT_ID_FINDNEXT); }));
    s.Add(Answer(s, "Not Found", IDNO));
    EXPECT_EQ(0, WtShowFindDialog(t, t->hwnd));
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ("Not Found|No more items found. Try another search?", s.Notes.at(0));
    EXPECT_EQ(4, FocusCell(t).row);
    EXPECT_EQ(nullptr, WtOpenTableDialog());
}

TEST_F(DialogTest, FindMatchesContainedTextsOrPrefixesWithMatchCase) {
    struct Case {
        bool matchCase;
        const char* cell;
        bool found;
    } cases[] = {{false, "XABCX", true}, {true, "abcd", true}, {true, "xabc", false}, {true, "ABCD", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cell);
        tdWinTableRec* t = Make(3, WT_OPT_LABELS | WT_OPT_HIGHLIGHT);
        SetText(t, 2, M_NOTE, k.cell);
        Click(t, ColLeft(t, M_NOTE) + 10, RowMid(t, 0));
        t->findMatchCase = k.matchCase;
        kdtest::ModalScript s;
        s.Add(With("Find", [](HWND d) { Search(d, "abc", WT_ID_FINDNEXT); }));
        if (!k.found) s.Add(Answer(s, "Not Found", IDNO));
        else s.Add(With("Find", [](HWND d) { Press(d, IDCANCEL); }));
        WtShowFindDialog(t, t->hwnd);
        ASSERT_TRUE(s.Finished());
        EXPECT_EQ(k.found ? 2 : 0, FocusCell(t).row);
        if (!k.found) { EXPECT_EQ("Not Found|Item not found. Try another search?", s.Notes.at(0)); }
        Destroy(t);
    }
}

TEST_F(DialogTest, FindOnADateColumnAnswersNotFound) {
    tdWinTableRec* t = Make(3, WT_OPT_LABELS | WT_OPT_HIGHLIGHT);
    Click(t, ColLeft(t, M_DATE) + 10, RowMid(t, 1));
    kdtest::ModalScript s;
    s.Add(With("Find", [](HWND d) { Search(d, "20110316", WT_ID_FINDNEXT); }));
    s.Add(Answer(s, "Not Found", IDNO));
    WtShowFindDialog(t, t->hwnd);
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ("Not Found|Item not found. Try another search?", s.Notes.at(0));
    EXPECT_EQ(1, FocusCell(t).row);
}

TEST_F(DialogTest, FindAllSelectsEveryMatchAndFocusesTheLast) {
    tdWinTableRec* t = Make(8, WT_OPT_LABELS | WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL);
    for (int i : {1, 4, 6}) SetText(t, i, M_SYMBOL, "HIT");
    Click(t, ColLeft(t, M_SYMBOL) + 10, RowMid(t, 0));
    kdtest::ModalScript s;
    s.Add(With("Find", [](HWND d) { Search(d, "hit", WT_ID_FINDALL); }));
    s.Add([&] { return FocusCell(t).row == 6; });
    s.Add(With("Find", [](HWND d) { Press(d, WT_ID_FINDCLOSE); }));
    WtShowFindDialog(t, t->hwnd);
    ASSERT_TRUE(s.Finished());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(i == 1 || i == 4 || i == 6, Selected(t, i)) << i;
}

TEST_F(DialogTest, FindAsksForHighlightRowAndCloseCanSwitchItOff) {
    tdWinTableRec* t = Make(4);
    Click(t, ColLeft(t, M_SYMBOL) + 10, RowMid(t, 0));
    kdtest::ModalScript s;
    s.Add(With("Find", [](HWND d) { Search(d, "S2", WT_ID_FINDNEXT); }));
    s.Add(Answer(s, "Warning", IDYES));
    s.Add([&] { return FocusCell(t).row == 2; });
    s.Add(With("Find", [](HWND d) {
        CheckDlgButton(d, WT_ID_DEACTIVATE, BST_CHECKED);
        Press(d, WT_ID_FINDCLOSE);
    }));
    WtShowFindDialog(t, t->hwnd);
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ("Warning|You must activate Highlight Row to use this feature.\r\n Would you like to activate Highlight Row?",
              s.Notes.at(0));
    EXPECT_EQ(0u, t->options & WT_OPT_HIGHLIGHT);
    // Switched on by the user, the box still switches it off.
    WtSetOptions(t, (int)(t->options | WT_OPT_HIGHLIGHT));
    kdtest::ModalScript s2;
    s2.Add(With("Find", [](HWND d) {
        CheckDlgButton(d, WT_ID_DEACTIVATE, BST_CHECKED);
        Press(d, WT_ID_FINDCLOSE);
    }));
    WtShowFindDialog(t, t->hwnd);
    EXPECT_EQ(0u, t->options & WT_OPT_HIGHLIGHT);
}

TEST_F(DialogTest, SearchHistoryMovesRepeatsUpAndDropsTheOldest) {
    tdWinTableRec* t = Make(2);
    WtStoreFindText(t, nullptr, "alpha");
    WtStoreFindText(t, nullptr, "beta");
    WtStoreFindText(t, nullptr, "ALPHA");
    ASSERT_NE(nullptr, t->findHistory);
    EXPECT_EQ(std::string("beta\0ALPHA\0", 11), std::string(t->findHistory, t->findHistoryLength));
    // 255-character texts take 256 bytes: 15 fit the 4095 usable bytes, so the oldest go first.
    for (int i = 0; i < 17; ++i) {
        std::string text(255, (char)('a' + i));
        WtStoreFindText(t, nullptr, text.c_str());
        EXPECT_LE(t->findHistoryLength, 4095);
    }
    EXPECT_EQ(15 * 256, t->findHistoryLength);
    EXPECT_EQ('c', t->findHistory[0]) << "beta, ALPHA and the first two long texts went";
    // The combo box lists the history newest first when the dialog opens.
    kdtest::ModalScript s;
    s.Add(With("Find", [&s](HWND d) {
        char first[300] = "";
        SendDlgItemMessageA(d, WT_ID_FINDWHAT, CB_GETLBTEXT, 0, (LPARAM)first);
        s.Notes.push_back(first);
        s.Notes.push_back(std::to_string(SendDlgItemMessageA(d, WT_ID_FINDWHAT, CB_GETCOUNT, 0, 0)));
        s.Notes.push_back(std::to_string(IsWindowVisible(GetDlgItem(d, WT_ID_SCOPE_ALL))));
        Press(d, IDCANCEL);
    }));
    WtShowFindDialog(t, t->hwnd);
    ASSERT_EQ(3u, s.Notes.size());
    EXPECT_EQ(std::string(255, 'q'), s.Notes[0]);
    EXPECT_EQ("15", s.Notes[1]);
    EXPECT_EQ("0", s.Notes[2]) << "All columns shows only when the owner allows it";
}

TEST_F(DialogTest, FilterConditionListsValuesAndAppliesNothing) {
    tdWinTableRec* t = Make(5);
    SetText(t, 3, M_NOTE, "NOTE");
    tdWtCellPos c = {0, 0, M_NOTE};
    WtMoveFocus(t, &c);
    kdtest::ModalScript s;
    s.Add(With("Select Filter Condition", [&](HWND d) {
        s.Notes.push_back(std::to_string(SendDlgItemMessageA(d, WT_ID_OPERATORS, LB_GETCOUNT, 0, 0)));
        s.Notes.push_back(std::to_string(SendDlgItemMessageA(d, WT_ID_VALUES, LB_GETCOUNT, 0, 0)));
        s.Notes.push_back(std::to_string((t->options & WT_OPT_QUICKFILTER) != 0));
        SetDlgItemTextA(d, WT_ID_CONDITION, "> 3");
        Press(d, IDOK);
    }));
    WtShowFilterDialog(t, t->hwnd);
    ASSERT_EQ(3u, s.Notes.size());
    EXPECT_EQ("13", s.Notes[0]);
    EXPECT_EQ("4", s.Notes[1]) << "\"note 0\" begins with \"NOTE\": it is not listed again";
    EXPECT_EQ("1", s.Notes[2]) << "the quick-filter row shows while the dialog is open";
    EXPECT_EQ(0u, t->options & WT_OPT_QUICKFILTER);
    EXPECT_EQ(5, t->displayed);
    for (int i = 0; i < M_COUNT; ++i) EXPECT_EQ(nullptr, t->panes[0]->cols[i].filterText);
}

TEST_F(DialogTest, MacrosIsAShell) {
    tdWinTableRec* t = Make(2);
    kdtest::ModalScript s;
    s.Add(With("Macros", [&](HWND d) {
        s.Notes.push_back(std::to_string(IsWindowEnabled(GetDlgItem(d, WT_ID_MACRORUN))));
        s.Notes.push_back(std::to_string(SendDlgItemMessageA(d, WT_ID_MACROSIN, CB_GETCOUNT, 0, 0)));
        Press(d, IDCANCEL);
    }));
    EXPECT_EQ(IDCANCEL, WtShowMacrosDialog(t, t->hwnd));
    EXPECT_EQ((std::vector<std::string>{"0", "0"}), s.Notes);
}

TEST_F(DialogTest, PrefsPagesAndSwitches) {
    tdWinTableRec* t = Make(2);
    EXPECT_EQ(0, WtSetPrefsPage(t, 9));
    EXPECT_EQ(0, t->prefsPage);
    WtSetPrefsPage(t, 5);
    EXPECT_EQ(0, WtSetPrefsPage(t, -1));
    EXPECT_EQ(5, t->prefsPage);
    EXPECT_EQ(0, WtSetPrefsPage(t, -3));
    EXPECT_EQ(0, t->prefsPage);
    EXPECT_EQ(0, WtSet(t, WT_PREF_SET, 0, 0x011, 0));
    EXPECT_EQ(0x011u, (uint32_t)WtGet(t, WT_PREF_SWITCHES, 0, nullptr) & 0x011u);
    EXPECT_EQ(-1, WtSet(t, WT_PREF_TEXT, 3, (INT_PTR) "x", 0));
    EXPECT_EQ(0, WtSet(t, WT_PREF_CLEAR, 0, 0x001, 0));
    EXPECT_EQ(-1, WtSet(t, WT_PREF_SET, 1, 0x001, 0));
    EXPECT_EQ(0u, (uint32_t)WtGet(t, WT_PREF_SWITCHES, 0, nullptr) & 0x001u);
    EXPECT_EQ(t->behaviour, WtGetOptionBlock(t));
    EXPECT_EQ(WT_ERR_NOPARAM, WtOpenPreferences(t, nullptr));
}

TEST_F(DialogTest, OneSheetAtATimeAndFindWaitsForIt) {
    tdWinTableRec* t = Make(2);
    tdWinTableRec* u = Make(2);
    owner.doMenuCommands = true;
    WtAddMenuItem(u, 0, 0, WT_CMD_PREFERENCES, "Preferences ...");
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&](HWND) {
        s.Notes.push_back(std::to_string(WtShowFindDialog(t, t->hwnd)));
        PostMessageA(u->hwnd, WM_COMMAND, WT_CMD_PREFERENCES, 0);
    }));
    s.Add(Answer(s, "Warning", IDOK));
    s.Add([&] { return !owner.doneCommands.empty(); });
    s.Add(With("Preferences: Test Mouse", [](HWND d) { Press(d, IDCANCEL); }));
    EXPECT_EQ(IDCANCEL, WtOpenPreferences(t, t->hwnd));
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ("0", s.Notes.at(0)) << "Find does nothing while the sheet is open";
    EXPECT_EQ("Warning|You cannot open multiple Preferences windows.", s.Notes.at(1));
    EXPECT_EQ(nullptr, FindWindowA("#32770", "Find"));
    EXPECT_EQ(nullptr, WtPrefsTableWindow());
    EXPECT_EQ(nullptr, WtOpenTableDialog());
}

TEST_F(DialogTest, QuickTablesOfferOnlyTheColumnsTab) {
    tdWinTableRec* t = Make(2);
    SetWindowTextA(t->hwnd, "Quick Mouse");
    tdWinTableRec* u = Make(2);
    for (tdWinTableRec* x : {t, u}) {
        char caption[64];
        GetWindowTextA(x->hwnd, caption, sizeof caption);
        std::string want = std::string("Preferences: ") + caption;
        kdtest::ModalScript s;
        s.Add([&s, want] {
            HWND d = Shown(want.c_str());
            if (!d) return false;
            s.Notes.push_back(std::to_string(SendDlgItemMessageA(d, WT_ID_TABS, TCM_GETITEMCOUNT, 0, 0)));
            Press(d, IDCANCEL);
            return true;
        });
        WtOpenPreferences(x, x->hwnd);
        ASSERT_EQ(1u, s.Notes.size());
        EXPECT_EQ(x == t ? "1" : "5", s.Notes[0]) << "Columns, Format, Table, Sort and Summary";
    }
}

TEST_F(DialogTest, CancelAppliesNothingAndClosesEachPageOnce) {
    for (int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        tdWinTableRec* t = Make(3, WT_OPT_LABELS | WT_OPT_HIGHLIGHT);
        g_closes.clear();
        g_closed.clear();
        g_pageProcs.clear();
        kdtest::ModalScript s;
        s.Add(With("Preferences: Test Mouse", [&](HWND d) {
            for (HWND p : Pages(d)) {
                g_closed.push_back(p);
                g_closes.push_back(0);
                g_pageProcs.push_back(reinterpret_cast<WNDPROC>(SetWindowLongPtrA(p, GWLP_WNDPROC, (LONG_PTR)CountCloses)));
            }
            CheckDlgButton(PageWith(d, WT_ID_HIGHLIGHT), WT_ID_HIGHLIGHT, BST_UNCHECKED);
            Press(d, button);
        }));
        WtOpenPreferences(t, t->hwnd);
        ASSERT_TRUE(s.Finished());
        ASSERT_EQ(8u, g_closes.size());
        for (int n : g_closes) EXPECT_EQ(1, n);
        EXPECT_EQ(button == IDOK ? 0u : (uint32_t)WT_OPT_HIGHLIGHT, t->options & WT_OPT_HIGHLIGHT);
        Destroy(t);
    }
}

TEST_F(DialogTest, ApplyKeepsTheSheetOpenAndRefilters) {
    tdWinTableRec* t = Make(5, WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    // A filter compiled but not yet applied to the rows.
    t->panes[0]->cols[M_QTY].filterText = _strdup("3");
    WtBuildFilters(t, 0);
    ASSERT_GT(t->panes[0]->filterCount, 0);
    ASSERT_EQ(5, t->displayed);
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [](HWND d) { Press(d, WT_ID_APPLY); }));
    s.Add([&] { return Shown("Preferences: Test Mouse") && t->panes[0]->displayCount == 1; });
    s.Add(With("Preferences: Test Mouse", [](HWND d) { Press(d, IDCANCEL); }));
    WtOpenPreferences(t, t->hwnd);
    ASSERT_TRUE(s.Finished());
    WtPaintTable(t, 1);
    EXPECT_EQ(1, t->displayed);
}

TEST_F(DialogTest, TablePageSetUpAndQuickFilterHook) {
    tdWinTableRec* t = Make(3, WT_OPT_LABELS | WT_OPT_QUICKFILTER | 0x40);
    t->saveFilters = 1;
    t->tablePageDisabled = 0x8000 | 0x2;
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&](HWND d) {
        WtSetPrefsPage(t, 2);
        HWND p = PageWith(d, WT_ID_HIGHLIGHT);
        auto note = [&](int id) {
            s.Notes.push_back(std::to_string(IsDlgButtonChecked(p, id)) + std::to_string(IsWindowEnabled(GetDlgItem(p, id)) != 0));
        };
        note(WT_ID_HORIZONTAL);   // on, enabled
        note(WT_ID_VERTICAL);     // off, disabled by the owner
        note(WT_ID_HIGHLIGHT);    // off, disabled by the owner
        note(WT_ID_SAVEFILTERS);  // on, enabled
        note(WT_ID_LONG);
        s.Notes.push_back(std::to_string(IsWindowVisible(GetDlgItem(p, WT_ID_SHORT)) != 0));
        SendDlgItemMessageA(p, WT_ID_QUICKFILTERS, BM_CLICK, 0, 0);
        note(WT_ID_SAVEFILTERS);  // off, disabled at once
        note(WT_ID_FILTERPARENTS);
        Press(d, IDCANCEL);
    }));
    WtOpenPreferences(t, t->hwnd);
    EXPECT_EQ((std::vector<std::string>{"11", "00", "00", "11", "11", "0", "00", "00"}), s.Notes);
}

TEST_F(DialogTest, FormatPageShowsAndAppliesTheClickedColumn) {
    tdWinTableRec* t = Make(3);
    tdWtColumnRec& qty = t->panes[0]->cols[M_QTY];
    qty.flags |= 0x4;   // right aligned (0x2) and show zero values
    qty.flags |= 0x2000 | WT_CF_FACTOR;
    qty.scale = 2.0;
    Click(t, ColLeft(t, M_QTY) + 10, RowMid(t, 1));
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&](HWND d) {
        HWND p = PageWith(d, WT_ID_COLUMNLIST);
        kdtest::ShotIfAsked(d, "prefs-format");
        s.Notes.push_back(std::to_string(IsDlgButtonChecked(p, WT_ID_RIGHT)));
        s.Notes.push_back(std::to_string(IsDlgButtonChecked(p, WT_ID_ZERO)));
        s.Notes.push_back(std::to_string(IsWindowEnabled(GetDlgItem(p, WT_ID_FACTOR)) != 0));
        SetDlgItemTextA(p, WT_ID_FACTOREDIT, "9");
        SendDlgItemMessageA(p, WT_ID_COMMAS, BM_CLICK, 0, 0);
        Press(d, IDOK);
    }));
    WtSetPrefsPage(t, 1);
    WtOpenPreferences(t, t->hwnd);
    EXPECT_EQ((std::vector<std::string>{"1", "1", "0"}), s.Notes);
    EXPECT_EQ(2.0, qty.scale) << "a fixed factor stays";
    EXPECT_NE(0u, qty.flags & 0x8) << "Show Commas was checked";
    EXPECT_EQ(2u, qty.flags & WT_CF_ALIGN);
    EXPECT_EQ(0u, t->panes[0]->cols[M_NOTE].flags & 0x8) << "other columns stay";
}

TEST_F(DialogTest, FormatPageAllColumnsKeepsIndeterminateBoxes) {
    tdWinTableRec* t = Make(3);
    t->panes[0]->cols[M_SYMBOL].flags |= 0x8;
    t->panes[0]->cols[M_NOTE].flags |= WT_CF_ALIGN & 1;   // centred
    Click(t, ColLeft(t, M_QTY) + 10, RowMid(t, 1));
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&](HWND d) {
        HWND p = PageWith(d, WT_ID_COLUMNLIST);
        SendDlgItemMessageA(p, WT_ID_ALLCOLUMNS, BM_CLICK, 0, 0);
        s.Notes.push_back(std::to_string(IsDlgButtonChecked(p, WT_ID_COMMAS)));
        // Uppercase: indeterminate since the mode began, checked after a press.
        SendDlgItemMessageA(p, WT_ID_UPPER, BM_CLICK, 0, 0);
        s.Notes.push_back(std::to_string(IsDlgButtonChecked(p, WT_ID_UPPER)));
        Press(d, IDOK);
    }));
    WtSetPrefsPage(t, 1);
    WtOpenPreferences(t, t->hwnd);
    EXPECT_EQ((std::vector<std::string>{"2", "1"}), s.Notes);
    for (int i = 0; i < M_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(0u, t->panes[0]->cols[i].flags & WT_CF_UPPER);
        EXPECT_EQ(i == M_SYMBOL ? 0x8u : 0u, t->panes[0]->cols[i].flags & 0x8) << "commas left as they were";
    }
    EXPECT_EQ(1u, t->panes[0]->cols[M_NOTE].flags & WT_CF_ALIGN) << "alignment is not chosen in this mode";
}

TEST_F(DialogTest, FormatPageRewritesADateFilterInTheNewFormat) {
    tdWinTableRec* t = Make(3, WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    WtSetColumnDateFormat(t, 0, M_DATE, 3);
    WtSetColumnFilter(t, 0, M_DATE, "03/16", 0);
    Click(t, ColLeft(t, M_DATE) + 10, RowMid(t, 1));
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&](HWND d) {
        HWND p = PageWith(d, WT_ID_COLUMNLIST);
        HWND list = GetDlgItem(p, WT_ID_DATEFORMATS);
        char text[32] = "";
        SendMessageA(list, CB_GETLBTEXT, SendMessageA(list, CB_GETCURSEL, 0, 0), (LPARAM)text);
        s.Notes.push_back(text);
        SendMessageA(list, CB_SETCURSEL, 1, 0);
        Press(d, IDOK);
    }));
    WtSetPrefsPage(t, 1);
    WtOpenPreferences(t, t->hwnd);
    EXPECT_EQ("MM/DD", s.Notes.at(0));
    EXPECT_EQ(1, t->panes[0]->cols[M_DATE].dateFormat);
    ASSERT_NE(nullptr, t->panes[0]->cols[M_DATE].filterText);
    EXPECT_EQ(0, strncmp("03/16/", t->panes[0]->cols[M_DATE].filterText, 6)) << t->panes[0]->cols[M_DATE].filterText;
}

TEST_F(DialogTest, FormatPageWithNoClickedPaneIsDisabledAndChangesNothing) {
    tdWinTableRec* t = Make(3);
    const uint32_t before = t->panes[0]->cols[M_QTY].flags;
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&](HWND d) {
        HWND p = PageWith(d, WT_ID_COLUMNLIST);
        s.Notes.push_back(std::to_string(IsWindowEnabled(GetDlgItem(p, WT_ID_COLUMNLIST)) != 0));
        s.Notes.push_back(std::to_string(IsWindowEnabled(GetDlgItem(p, WT_ID_RIGHT)) != 0));
        Press(d, IDOK);
    }));
    WtOpenPreferences(t, t->hwnd);
    EXPECT_EQ((std::vector<std::string>{"0", "0"}), s.Notes);
    EXPECT_EQ(before, t->panes[0]->cols[M_QTY].flags);
}
