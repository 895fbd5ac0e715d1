// The confirmation window's layout: the rows it shows and their order, and the file
// "Confirm.dat" that keeps them per confirmation kind ("DefaultConfirm.dat" is read only).
// Rules the file relies on:
// - Lines of this program's own sections end CR CR LF on disk (each line's text and CR LF go
//   through a text-mode stream); the table blocks end CR LF. Every line outside this kind's
//   section is kept as raw bytes, line end included, and written back byte for byte, whatever
//   its length or its line end.
// - Control lines are compared without their line end, so a file edited by hand with plain LF
//   line ends still reads.
// - A save writes a temporary file beside "Confirm.dat" and replaces the file only when every
//   write and the close succeeded; the old file stays otherwise.
// - A section that lacks its "[END]" ends at the next kind's header, so a damaged section never
//   swallows the sections after it.
#include "orders/ConfirmDlg.h"
#include "toolkit/FileReplace.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../RorUru64/src/WinTbl.h"

namespace {

const char kLayoutFile[] = "Confirm.dat";
const char kDefaultLayoutFile[] = "DefaultConfirm.dat";
const int kSettingsMode = 3;

// Every kind's section header, without its line end.
const char* const kSectionHeaders[] = {"[ORDERS_EQUITY]", "[ORDERS_OPTION]", "[PAIRS]", "[SPINDREL]",
                                       "[SPINDREL_SINGLE]", "[ORDER_CXLONLY]", "[ORDERS_CXL]", "[SPREAD_CXL]",
                                       "[SPREAD]", "[RFQ]"};
// The control lines of a section.
const char* const kSectionTags[] = {"[ORDERS_TABLE]", "[ALGO_TABLE]", "[MISC]", "[FILTERED_ORDERS]",
                                    "[STRAT_ORDERS]", "[FILTERED_ALGO]", "[END]"};

enum : unsigned {
    MARK_SECTION = 0x01, MARK_MISC = 0x04, MARK_HIDDEN_ALGO = 0x08, MARK_ROW_ORDER = 0x10,
    MARK_ORDER_TABLE = 0x20, MARK_ALGO_TABLE = 0x40,
    MARK_COMPLETE = 0x7D,
};

// The line without the CR and LF characters at its end.
std::string Bare(const std::string& line) {
    size_t n = line.size();
    while (n > 0 && (line[n - 1] == '\r' || line[n - 1] == '\n')) --n;
    return line.substr(0, n);
}

std::string CutAtLineEnd(const std::string& line) { return line.substr(0, line.find_first_of("\r\n")); }

std::string TrimTabsAndEnds(const std::string& s) {
    const char* const kSet = "\t\r\n";
    size_t b = s.find_first_not_of(kSet);
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(kSet);
    return s.substr(b, e - b + 1);
}

bool IsOneOf(const std::string& s, const char* const* list, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s == list[i]) return true;
    return false;
}
bool IsSectionHeader(const std::string& s) { return IsOneOf(s, kSectionHeaders, sizeof kSectionHeaders / sizeof *kSectionHeaders); }
bool IsSectionTag(const std::string& s) { return IsOneOf(s, kSectionTags, sizeof kSectionTags / sizeof *kSectionTags); }

// Lines that close a block of a section: another control line, or another kind's header.
bool EndsBlock(const std::string& bare) { return IsSectionTag(bare) || IsSectionHeader(bare); }

// The number after the line's first colon, blanks, tabs, CR and LF around it.
bool NumberAfterColon(const std::string& line, int* pnValue) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    *pnValue = atoi(line.c_str() + colon + 1);   // atoi skips the leading blanks and tabs
    return true;
}

// A caption read from the file that can go back into its block: one that would read back as a
// control line (a damaged file's "[END]" taken into a list) is left out.
bool Writable(const std::string& caption, const char* pszBlockEnd) {
    return !EndsBlock(caption) && caption != pszBlockEnd;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, strlen(prefix), prefix) == 0; }

// A table block of the section: "[RorUru64]" .. "[End Of WinTable]". Read into the table (null:
// skipped) only when the whole block is there, so that the table's reader never runs past it.
// The stream is left after the block, or where it was when the block is broken.
bool ReadTableBlock(FILE* f, tdWinTableRec* t) {
    const long nStart = ftell(f);
    if (nStart < 0) return false;
    std::string line;
    bool bHead = false, bEnd = false;
    while (ReadRawLine(f, line)) {
        std::string s = Bare(line);
        if (!bHead) {
            if (StartsWith(s, "[RorUru64]")) bHead = true;
            else if (EndsBlock(s)) break;
            continue;
        }
        if (StartsWith(s, "[End Of WinTable")) {
            bEnd = true;
            break;
        }
        if (EndsBlock(s)) break;
    }
    if (!bEnd) {
        fseek(f, nStart, SEEK_SET);
        return false;
    }
    if (!t) return false;   // skipped: the stream is already past the block
    fseek(f, nStart, SEEK_SET);
    return WtReadSettings(t, f, kSettingsMode) >= 0;
}

bool WriteRaw(FILE* f, const std::string& s) { return fwrite(s.data(), 1, s.size(), f) == s.size(); }

// The rows of pane 0 in table order (the order rows were added and inserted in).
std::vector<int> RowsInOrder(tdWinTableRec* t) {
    std::vector<int> rows;
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    for (int i = 0; p && i < p->rowCount; ++i) rows.push_back(p->natural[i]);
    return rows;
}

std::vector<int> DisplayedRowList(tdWinTableRec* t) {
    std::vector<int> rows;
    for (int i = 0, r; t && (r = WtGetRowAt(t, 0, i)) >= 0; ++i) rows.push_back(r);
    return rows;
}

ConfirmRowRec ReadConfirmRow(tdWinTableRec* t, int nRow) {
    ConfirmRowRec row = {};
    if (WtReadRow(t, 0, nRow, &row) < 0) memset(&row, 0, sizeof row);
    row.szCaption[sizeof row.szCaption - 1] = row.szValue[sizeof row.szValue - 1] = '\0';
    return row;
}

// The display list of pane 0 becomes the sequence (at most one entry per row of the table).
void SetDisplayList(tdWinTableRec* t, const std::vector<int>& seq) {
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    if (!p) return;
    const int n = std::min((int)seq.size(), p->rowCount);
    if (n == 0) {
        p->displayCount = 0;
        t->displayed = 0;
        t->displayList = 1;
        t->repaintPending = 1;
        return;
    }
    for (int i = 0; i < n; ++i) WtSetRowBlock(t, 0, seq[i], i);
}

// "Blank 3" and the like: the name a spacer row has only in the file.
bool IsBlankName(const char* psz) {
    if (strncmp(psz, "Blank ", 6) != 0 || !psz[6]) return false;
    for (const char* q = psz + 6; *q; ++q)
        if (*q < '0' || *q > '9') return false;
    return true;
}

} // namespace

// ---- Rows shown ----

void CConfirmDlg::ApplyLayout(const char* pszFile, bool bReset) {
    if (!m_hWnd || !m_pOrderTbl || !m_pAlgoTbl) return;
    RECT rcWnd;
    GetWindowRect(m_hWnd, &rcWnd);
    WtClearRows(m_pOrderTbl, 0);
    WtClearRows(m_pAlgoTbl, 0);
    m_fileLines.clear();
    m_hiddenAlgo.clear();
    m_strategyOrder.clear();
    m_plainOrder.clear();
    m_lateRows.clear();
    m_nOrderRows = m_nAlgoRows = 0;
    m_bStrategyRow = false;

    CreateListItems();

    if (m_nAlgoRows > 0) {
        m_nHeight = 475;
        m_nSplitterPos = 269;
        m_bTwoPane = true;
    }
    HWND hBar = GetDlgItem(m_hWnd, IDC_CONFIRM_SIZEBAR);
    HWND hAlgo = reinterpret_cast<HWND>((INT_PTR)WtGet(m_pAlgoTbl, WT_TBL_HWND, 0, nullptr));
    ShowWindow(hBar, m_bTwoPane ? SW_SHOWNA : SW_HIDE);
    ShowWindow(hAlgo, m_bTwoPane ? SW_SHOWNA : SW_HIDE);

    // The builders' rows; the spacer rows appended below are shown only where a saved layout
    // places them.
    const int nBuilt = WtGetPane(m_pOrderTbl, 0) ? WtGetPane(m_pOrderTbl, 0)->rowCount : 0;
    int nEmpty = 0;
    for (int r : RowsInOrder(m_pOrderTbl))
        if (!ReadConfirmRow(m_pOrderTbl, r).szValue[0]) ++nEmpty;
    for (; nEmpty < 10; ++nEmpty)
        if (AddRow(nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1) < 0) break;
    int nBlank = 0;
    for (int r : RowsInOrder(m_pOrderTbl)) {
        ConfirmRowRec row = ReadConfirmRow(m_pOrderTbl, r);
        if (row.szCaption[0]) continue;
        snprintf(row.szCaption, sizeof row.szCaption, "Blank %d", nBlank++);
        WtWriteRow(m_pOrderTbl, 0, r, &row);
    }

    // The builders' rows in table order, spacer rows appended above left out (taken before the
    // tables read their settings, which put the rows back in the order they were made).
    std::vector<int> built;
    for (int r : RowsInOrder(m_pOrderTbl))
        if (r < nBuilt) built.push_back(r);
    const std::vector<int> algoRows = RowsInOrder(m_pAlgoTbl);

    m_bLayoutRead = LoadLayout(pszFile);
    SetTableStyle(m_pOrderTbl, bReset);
    SetTableStyle(m_pAlgoTbl, bReset);

    if (m_bLayoutRead) {
        SetWindowPos(m_hWnd, nullptr, rcWnd.left, rcWnd.top, m_nWidth, m_nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceSplitter(30, false);
        const int nShown = ApplyRowOrder();
        ClearBlankCaptions();
        const int nAlgoShown = ApplyHiddenAlgoRows();
        if (nShown == 0) SetDisplayList(m_pOrderTbl, built);
        if (m_bTwoPane && nAlgoShown == 0) SetDisplayList(m_pAlgoTbl, algoRows);
    } else {
        m_bShowFrame = false;
        m_bAutoSize = true;
        m_bSaveOnClose = false;
        ApplyColors(IDC_CONFIRM_ORDERTBL, kConfirmBackground);
        ResetRowColors(m_pOrderTbl);
        ResetRowColors(m_pAlgoTbl);
        SetWindowPos(m_hWnd, nullptr, rcWnd.left, rcWnd.top, m_nWidth, m_nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceSplitter(10, true);
        SetDisplayList(m_pOrderTbl, built);
        SetDisplayList(m_pAlgoTbl, algoRows);
        WtSetFont(m_pOrderTbl, &m_lfTable);
        WtSetFont(m_pAlgoTbl, &m_lfTable);
        ClearBlankCaptions();
    }

    WtAutoSizeColumns(m_pOrderTbl, 0, 1, 2);
    WtAutoSizeColumns(m_pAlgoTbl, 0, 1, 2);
    if (m_bAutoSize) AutoSizeWindow();
    OnSize(0, 0, 0);
}

void CConfirmDlg::SetTableStyle(tdWinTableRec* t, bool bReset) {
    if (!t) return;
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_LABELS | 0x40 | 0x80 | 0x1000 | WT_OPT_SUMMARY, 0);
    WtModifyStyle(t, WT_STYLE_ROWBLOCK, WT_STYLE_ROWBLOCK, 0);
    t->displayList = 1;
    for (int col = 0; col < 2; ++col) {
        if (tdWtColumnRec* c = WtGetColumnRec(t, 0, col)) {
            c->flags = (c->flags & ~(WT_CF_ALIGN | WT_CF_HIDDEN)) | (col == 0 ? 2u : 0u);
        }
    }
    t->geometryChanged = 1;
    if (!bReset) {
        WtSetMarkMode(t);
        for (WtScrollBarRec* s : {WtGetHScrollBar(t), WtGetVScrollBar(t)}) {
            if (!s) continue;
            s->customColor = m_clrBackground;
            s->customColorOn = 1;
        }
    }
    WtAutoSizeColumns(t, 0, 1, 2);
}

void CConfirmDlg::ClearBlankCaptions() {
    if (!m_pOrderTbl) return;
    for (int r : RowsInOrder(m_pOrderTbl)) {
        ConfirmRowRec row = ReadConfirmRow(m_pOrderTbl, r);
        if (!IsBlankName(row.szCaption)) continue;
        row.szCaption[0] = '\0';
        WtWriteRow(m_pOrderTbl, 0, r, &row);
        if (tdWtPaneRec* p = WtGetPane(m_pOrderTbl, 0))
            if (tdWtRowStateRec* rs = WtGetRowState(m_pOrderTbl, p, r)) rs->change = 0;
    }
}

std::vector<int> CConfirmDlg::OrderSequence() {
    std::vector<int> seq;
    if (!m_pOrderTbl) return seq;
    const std::vector<std::string>& list = m_bStrategyRow ? m_strategyOrder : m_plainOrder;
    const std::vector<int> rows = RowsInOrder(m_pOrderTbl);
    for (const std::string& caption : list) {
        // The first row of that caption not placed yet: a caption saved twice places one row once.
        for (int r : rows) {
            if (caption != ReadConfirmRow(m_pOrderTbl, r).szCaption) continue;
            if (std::find(seq.begin(), seq.end(), r) != seq.end()) continue;
            seq.push_back(r);
            break;
        }
    }
    std::vector<int> late;
    for (int r : m_lateRows) {
        auto it = std::find(seq.begin(), seq.end(), r);
        if (it == seq.end()) continue;
        seq.erase(it);
        late.push_back(r);
    }
    seq.insert(seq.end(), late.begin(), late.end());
    return seq;
}

int CConfirmDlg::ApplySequence(const std::vector<int>& seq) {
    if (seq.empty()) return 0;
    SetDisplayList(m_pOrderTbl, seq);
    return (int)DisplayedRowList(m_pOrderTbl).size();
}

int CConfirmDlg::ApplyRowOrder() { return ApplySequence(OrderSequence()); }

int CConfirmDlg::ApplyLegRowOrder() {
    std::vector<int> seq = OrderSequence();
    MoveLegRows(seq, m_aNewLegRows, "Leg");
    return ApplySequence(seq);
}

int CConfirmDlg::ApplyCxlRepLegRowOrder() {
    std::vector<int> seq = OrderSequence();
    MoveLegRows(seq, m_aPrevLegRows, "Org Leg");
    MoveLegRows(seq, m_aNewLegRows, "New Leg");
    return ApplySequence(seq);
}

void CConfirmDlg::MoveLegRows(std::vector<int>& sequence, const int aLegRows[5], const char* pszText) {
    if (!m_pOrderTbl || !pszText) return;
    size_t nFirst = std::string::npos;
    std::vector<int> kept;
    for (int r : sequence) {
        ConfirmRowRec row = ReadConfirmRow(m_pOrderTbl, r);
        if (strstr(row.szCaption, pszText) && row.szValue[0]) {
            if (nFirst == std::string::npos) nFirst = kept.size();
            continue;
        }
        kept.push_back(r);
    }
    std::vector<int> legs;
    for (int i = 0; i < 5; ++i)
        if (aLegRows[i] >= 0 && std::find(kept.begin(), kept.end(), aLegRows[i]) == kept.end() &&
            std::find(legs.begin(), legs.end(), aLegRows[i]) == legs.end())
            legs.push_back(aLegRows[i]);
    if (nFirst == std::string::npos) nFirst = kept.size();
    kept.insert(kept.begin() + (long)nFirst, legs.begin(), legs.end());
    sequence.swap(kept);
}

int CConfirmDlg::ApplyHiddenAlgoRows() {
    if (!m_pAlgoTbl) return 0;
    std::vector<int> shown;
    for (int r : RowsInOrder(m_pAlgoTbl))
        if (std::find(m_hiddenAlgo.begin(), m_hiddenAlgo.end(), ReadConfirmRow(m_pAlgoTbl, r).szCaption) ==
            m_hiddenAlgo.end())
            shown.push_back(r);
    if (shown.empty()) return 0;
    SetDisplayList(m_pAlgoTbl, shown);
    return (int)shown.size();
}

// ---- Reading ----

bool CConfirmDlg::LoadLayout(const char* pszFile) {
    if (!pszFile) return false;
    FILE* f = fopen(pszFile, "rb");
    if (!f && strcmp(pszFile, kLayoutFile) == 0) f = fopen(kDefaultLayoutFile, "rb");
    if (!f) return false;
    const std::string header = Bare(m_szSectionHeader);
    unsigned uMarks = 0;
    std::string raw;
    bool bHave = ReadRawLine(f, raw);
    while (bHave) {
        m_fileLines.push_back(raw);
        if (!header.empty() && Bare(raw) == header && ReadSection(f, &uMarks, raw)) continue;
        bHave = ReadRawLine(f, raw);
    }

    ApplyColors(IDC_CONFIRM_ORDERTBL, 0);
    fclose(f);
    return uMarks == MARK_COMPLETE;
}

// This kind's section after its header, up to its "[END]" (kept in the file lines). True when it
// ended at another kind's header instead: that line is in raw, not read as part of the section.
bool CConfirmDlg::ReadSection(FILE* f, unsigned* puMarks, std::string& raw) {
    bool bHave = ReadRawLine(f, raw);
    while (bHave) {
        const std::string s = Bare(raw);
        if (s == "[END]") {
            m_fileLines.push_back(raw);
            *puMarks |= MARK_SECTION;
            break;
        }
        if (IsSectionHeader(s)) return true;
        // A block's lines up to its end line; a control line or header in their place ends the
        // block and is read as the section's next line.
        auto block = [&](const char* pszEnd, auto take) {
            while ((bHave = ReadRawLine(f, raw))) {
                const std::string b = Bare(raw);
                if (b == pszEnd) return false;
                if (EndsBlock(b)) return true;
                take(raw);
            }
            return false;
        };
        bool bPending = false;
        if (s == "[ORDERS_TABLE]") {
            if (ReadTableBlock(f, m_pOrderTbl)) *puMarks |= MARK_ORDER_TABLE;
        } else if (s == "[ALGO_TABLE]") {
            if (ReadTableBlock(f, m_pAlgoTbl)) *puMarks |= MARK_ALGO_TABLE;
        } else if (s == "[MISC]") {
            int nOrderWidth = 0, nOrderHeight = 0, nAlgoWidth = 0, nAlgoHeight = 0;
            bPending = block("[MISC_END]", [&](const std::string& line) {
                int n = 0;
                if (!NumberAfterColon(line, &n)) return;
                if (line.find("Splitter") != std::string::npos) m_nSplitterPos = n;
                else if (line.find("OrderWidth") != std::string::npos) nOrderWidth = n;
                else if (line.find("OrderHeight") != std::string::npos) nOrderHeight = n;
                else if (line.find("AlgoWidth") != std::string::npos) nAlgoWidth = n;
                else if (line.find("AlgoHeight") != std::string::npos) nAlgoHeight = n;
                else if (line.find("ShowFrame") != std::string::npos) m_bShowFrame = n != 0;
                else if (line.find("AutoSize") != std::string::npos) m_bAutoSize = n != 0;
                else if (line.find("SaveOnClose") != std::string::npos) m_bSaveOnClose = n != 0;
            });
            const int w = m_bTwoPane ? nAlgoWidth : nOrderWidth, h = m_bTwoPane ? nAlgoHeight : nOrderHeight;
            if (w != 0 && h != 0) {
                m_nWidth = w;
                m_nHeight = h;
            }
            *puMarks |= MARK_MISC;
        } else if (s == "[FILTERED_ORDERS]") {
            bPending = block("[FILTERED_ORDERS_END]",
                             [&](const std::string& line) { m_plainOrder.push_back(CutAtLineEnd(line)); });
            *puMarks |= MARK_ROW_ORDER;
        } else if (s == "[STRAT_ORDERS]") {
            bPending = block("[STRAT_ORDERS_END]", [&](const std::string& line) {
                std::string caption = CutAtLineEnd(line);
                if (m_szStrategyCaption[0] && caption == "Strategy: ") caption = m_szStrategyCaption;
                m_strategyOrder.push_back(caption);
            });
            *puMarks |= MARK_ROW_ORDER;
        } else if (s == "[FILTERED_ALGO]") {
            bPending = block("[FILTERED_ALGO_END]",
                             [&](const std::string& line) { m_hiddenAlgo.push_back(TrimTabsAndEnds(line)); });
            *puMarks |= MARK_HIDDEN_ALGO;
        }
        if (!bPending) bHave = ReadRawLine(f, raw);
    }
    return false;
}

// ---- Writing ----

bool CConfirmDlg::SaveLayout() {
    // A kind without a section header keeps no layout: nothing is written for it.
    if (!m_szSectionHeader[0] || !m_pOrderTbl || !m_pAlgoTbl) return false;
    const std::string header = Bare(m_szSectionHeader);
    const std::string kEnd = "[END]\r\r\n";
    bool bAppended = false;
    const bool bOk = WriteFileReplacing(kLayoutFile, "wb", [&](FILE* f) {
        bool bWrote = true, bWritten = false;
        for (size_t i = 0; i < m_fileLines.size(); ++i) {
            const std::string& line = m_fileLines[i];
            if (Bare(line) != header) {
                bWrote = WriteRaw(f, line) && bWrote;
                continue;
            }
            // The section's lines were not kept: its "[END]", when it had one, is the next line. A
            // second copy of the section goes, header and end.
            const bool bHasEnd = i + 1 < m_fileLines.size() && Bare(m_fileLines[i + 1]) == "[END]";
            if (!bWritten) bWrote = WriteLayoutSection(f) && WriteRaw(f, bHasEnd ? m_fileLines[i + 1] : kEnd) && bWrote;
            bWritten = true;
            if (bHasEnd) ++i;
        }
        bAppended = !bWritten;
        if (bAppended) {
            // A last line without its end gets one, so that the header starts a line of its own.
            if (!m_fileLines.empty() && m_fileLines.back().back() != '\n') bWrote = WriteRaw(f, "\r\r\n") && bWrote;
            bWrote = WriteLayoutSection(f) && WriteRaw(f, kEnd) && bWrote;
        }
        return bWrote;
    });
    if (!bOk) return false;
    if (bAppended) {
        // The next save replaces the section it has just written.
        if (!m_fileLines.empty() && m_fileLines.back().back() != '\n') m_fileLines.back() += "\r\r\n";
        m_fileLines.push_back(header + "\r\r\n");
        m_fileLines.push_back(kEnd);
    }
    return true;
}

bool CConfirmDlg::WriteLayoutSection(FILE* f) {
    // The section goes through the stream in text mode, as its readers expect: "\r\n" ends up
    // CR CR LF, the tables' "\n" CR LF.
    if (fflush(f) != 0) return false;
    const int nOldMode = _setmode(_fileno(f), _O_TEXT);
    bool bOk = nOldMode != -1;
    std::string header = Bare(m_szSectionHeader) + "\r\n";
    bOk = bOk && fputs(header.c_str(), f) >= 0;
    bOk = bOk && fputs("[ORDERS_TABLE]\r\n", f) >= 0 && WtWriteSettings(m_pOrderTbl, f, kSettingsMode) == 0;
    bOk = bOk && fputs("[ALGO_TABLE]\r\n", f) >= 0 && WtWriteSettings(m_pAlgoTbl, f, kSettingsMode) == 0;
    bOk = bOk && fputs("[MISC]\r\n", f) >= 0;
    bOk = bOk && fprintf(f, "Splitter:%d\r\n", (int)m_rcSplitter.top) >= 0;
    bOk = bOk && fprintf(f, "OrderWidth:%d\r\n", m_bTwoPane ? 0 : m_nWidth) >= 0;
    bOk = bOk && fprintf(f, "OrderHeight:%d\r\n", m_bTwoPane ? 0 : m_nHeight) >= 0;
    bOk = bOk && fprintf(f, "AlgoWidth:%d\r\n", m_bTwoPane ? m_nWidth : 0) >= 0;
    bOk = bOk && fprintf(f, "AlgoHeight:%d\r\n", m_bTwoPane ? m_nHeight : 0) >= 0;
    bOk = bOk && fprintf(f, "ShowFrame:%d\r\n", m_bShowFrame ? 1 : 0) >= 0;
    bOk = bOk && fprintf(f, "AutoSize:%d\r\n", m_bAutoSize ? 1 : 0) >= 0;
    bOk = bOk && fprintf(f, "SaveOnClose:%d\r\n", m_bSaveOnClose ? 1 : 0) >= 0;
    bOk = bOk && fputs("[MISC_END]\r\n", f) >= 0;
    auto list = [f](const char* pszHead, const std::vector<std::string>& lines, const char* pszEnd) {
        bool b = fprintf(f, "%s\r\n", pszHead) >= 0;
        for (const std::string& line : lines)
            if (Writable(line, pszEnd)) b = b && fprintf(f, "%s\r\n", line.c_str()) >= 0;
        return b && fprintf(f, "%s\r\n", pszEnd) >= 0;
    };
    if (m_bStrategyRow) {
        bOk = bOk && list("[FILTERED_ORDERS]", m_plainOrder, "[FILTERED_ORDERS_END]");
        bOk = bOk && fputs("[STRAT_ORDERS]\r\n", f) >= 0;
        WriteRowCaptions(f);
        bOk = bOk && fputs("[STRAT_ORDERS_END]\r\n", f) >= 0;
    } else {
        bOk = bOk && fputs("[FILTERED_ORDERS]\r\n", f) >= 0;
        WriteRowCaptions(f);
        bOk = bOk && fputs("[FILTERED_ORDERS_END]\r\n", f) >= 0;
        bOk = bOk && list("[STRAT_ORDERS]", m_strategyOrder, "[STRAT_ORDERS_END]");
    }
    WriteHiddenAlgoRows(f);
    bOk = fflush(f) == 0 && bOk && !ferror(f);
    if (nOldMode != -1) _setmode(_fileno(f), nOldMode);
    return bOk;
}

void CConfirmDlg::WriteRowCaptions(FILE* f) {
    int nBlank = 0;
    for (int r : DisplayedRowList(m_pOrderTbl)) {
        ConfirmRowRec row = ReadConfirmRow(m_pOrderTbl, r);
        if (!row.szCaption[0])
            fprintf(f, "Blank %d\r\n", nBlank++);
        else if (m_szStrategyCaption[0] && strcmp(row.szCaption, m_szStrategyCaption) == 0)
            fputs("Strategy: \r\n", f);
        else
            fprintf(f, "%s\r\n", row.szCaption);
    }
}

void CConfirmDlg::WriteHiddenAlgoRows(FILE* f) {
    fputs("[FILTERED_ALGO]\r\n", f);
    const std::vector<int> rows = RowsInOrder(m_pAlgoTbl);
    const std::vector<int> shown = DisplayedRowList(m_pAlgoTbl);
    // Captions hidden for other orders: kept while no row of this order has them.
    for (const std::string& caption : m_hiddenAlgo) {
        bool bMatched = false;
        for (int r : rows) bMatched = bMatched || caption == ReadConfirmRow(m_pAlgoTbl, r).szCaption;
        if (!bMatched && Writable(caption, "[FILTERED_ALGO_END]")) fprintf(f, "%s\r\n", caption.c_str());
    }
    for (int r : rows)
        if (std::find(shown.begin(), shown.end(), r) == shown.end())
            fprintf(f, "%s\r\n", ReadConfirmRow(m_pAlgoTbl, r).szCaption);
    fputs("[FILTERED_ALGO_END]\r\n", f);
}
