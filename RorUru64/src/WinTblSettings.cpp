// WinTblSettings: the settings block of a table ("[RorUru64]" .. "[End Of WinTable]"): its
// writer, its reader, the colour-only reading and the file calls around them.
// Rules a reader of this code relies on:
// - The block is written line by line with "\n"; a caller's text-mode stream turns that into
//   CR LF, and the files opened here are binary and get CR LF written, so lines never end in
//   CR CR LF. The reader takes CR, LF and tab as separators and lines of any length.
// - An on/off preference key turns its setting on whatever its value; "Export Header" alone
//   reads "Off" as off (older readers take it as on, as before).
// - The lines of a pane that cannot exist (64 or more, or past the pane limit) are skipped up to
//   the next line that begins with "[", so they never fall into the previous pane.
// - Saving writes a temporary file beside the target and replaces the target only when every
//   write and the close succeeded; the last good file stays otherwise.
#include "WinTblInt.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// WtReadSettings returns kEmpty when not even one line can be read, kNoHeader when lines come but
// no block start, and kNoPane when the table has no pane 0. All three leave the table untouched.
// kNoStream also stands for a failed open, write or replace.
const int kNoStream = -29, kEmpty = -33, kNoHeader = -31, kNoPane = -28;

bool StartsNoCase(const char* s, const char* prefix) {
    // When s is shorter than prefix, its terminating zero differs from the prefix character, so
    // the loop stops there and never reads past the end of s.
    for (; *prefix; ++s, ++prefix)
        if (tolower((unsigned char)*s) != tolower((unsigned char)*prefix)) return false;
    return true;
}

bool SameNoCase(const std::string& a, const char* b) { return _stricmp(a.c_str(), b) == 0; }

// One line without its end: false at the end of the stream with nothing read.
bool ReadLine(FILE* f, std::string& line) {
    line.clear();
    // An int, not a char, so that a byte 0xFF in the file stays different from EOF.
    int ch;
    bool any = false;
    while ((ch = fgetc(f)) != EOF) {
        // Set before the newline test, so a blank line returns true with an empty text and only
        // the real end of the stream returns false. A last line without a newline is still
        // delivered.
        any = true;
        if (ch == '\n') break;
        line.push_back((char)ch);
    }
    return any;
}

// ---- Writer ----
struct Out {
    // The whole block is gathered here in memory before anything reaches a stream or file.
    std::string text;
    void Blank() { text += '\n'; }
    // In a member function the hidden this counts as argument 1, so the format is argument 2 and
    // its values start at 3.
    void Line(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        char buf[2048];
        va_list ap;
        va_start(ap, fmt);
        int n = vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        if (n < 0) return;
        // vsnprintf returns the length it needed without the terminator, so 2048 or more means the
        // text was cut. The second pass needs a fresh va_start because the first call has used up
        // ap; the extra byte for the terminator is dropped again by resize.
        if ((size_t)n >= sizeof buf) {
            std::string big((size_t)n + 1, '\0');
            va_start(ap, fmt);
            vsnprintf(&big[0], big.size(), fmt, ap);
            va_end(ap);
            big.resize((size_t)n);
            text += big;
        } else text.append(buf, (size_t)n);
        text += '\n';
    }
    void Raw(const std::string& s) { text += s; }
};

// Pads each part to three places, so 255,128,0 becomes "RGB(255,128,  0)". WtParseRgb skips the
// blanks inside the brackets.
std::string Rgb(COLORREF c) {
    char buf[32];
    snprintf(buf, sizeof buf, "RGB(%3i,%3i,%3i)", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// Both ends count. Columns with these ids are saved even while hidden, and they are the only
// COLDATA columns whose header text is taken back from the file.
bool IsLabelField(uint32_t id) { return id >= 1259 && id <= 1268; }

// The order of the values is the contract with StoreColumnValues: after the key, v[0] is the field
// id, v[1] the width, v[2] the header, v[3] the flags, v[4] the decimals, v[5] the scale, v[6]
// userData2, v[7] the date format and v[8] the filter text. A new value can only go at the end.
void ColumnLine(Out& o, const char* keyword, const tdWtColumnRec& c, bool withFilter) {
    // decimals holds a digit character, not a number; anything else is written as 0.
    char dec = (c.decimals >= '0' && c.decimals <= '9') ? c.decimals : '0';
    char head[64];
    snprintf(head, sizeof head, "%s", c.header);
    if (withFilter && c.filterText)
        o.Line("%s, %i,%4i, %s,%i,%c,%f,%i,%i,%s", keyword, (int)c.fieldId, (int)c.width, head, (int)c.flags, dec, c.scale,
               (int)c.userData2, c.dateFormat, c.filterText);
    else
        o.Line("%s, %i,%4i, %s,%i,%c,%f,%i,%i", keyword, (int)c.fieldId, (int)c.width, head, (int)c.flags, dec, c.scale,
               (int)c.userData2, c.dateFormat);
}

// A cell's display text for a ROWDATA value: numbers without thousands separators, and no comma
// or tab left in the text, so that each value reads back as one value.
std::string RowValue(tdWinTableRec* t, tdWtPaneRec* p, int pane, int row, int col) {
    char text[1100] = "";
    tdWtColumnRec& c = p->cols[col];
    // The column's own flags are changed only while the text is fetched and must be put back right
    // after, because other code reads the same record.
    const uint32_t saved = c.flags;
    c.flags &= ~0x8u;
    tdWtCellPos pos = {pane, row, col};
    WtGetCellText(t, &pos, text);
    c.flags = saved;
    std::string v;
    for (const char* s = text; *s; ++s)
        if (*s != ',' && *s != '\t' && *s != '\r' && *s != '\n') v.push_back(*s);
    // The single blank comes back as an empty text, since RowData trims leading blanks from each
    // value.
    if (v.empty()) v = " ";
    return v;
}

// Mode 7 exactly writes a ROWDATAIDF line with field ids and then one value per listed column. Any
// other mode with the rows bit writes just the text at the start of each row buffer. RowData tells
// the two apart by whether an id line was read.
void WriteRows(Out& o, tdWinTableRec* t, int pane, int mode) {
    tdWtPaneRec* p = t->panes[pane];
    if (p->rowCount <= 0) return;
    if (mode == 7) {
        std::vector<int> cols;
        for (int j = 0; j < p->colCount; ++j) {
            // order maps a display position to a column index: cols[j].order is the column shown
            // at position j, not a property of column j.
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount) continue;
            if ((p->cols[ci].flags & WT_CF_EDIT) || p->cols[ci].fieldId == 16052) cols.push_back(ci);
        }
        std::string head = "ROWDATAIDF, ";
        // Each id is followed by a comma, the last one too, so the reader gets one empty value at
        // the end, which RowDataIdf skips. The ROWDATA lines below use the same cols list, which
        // keeps ids and values in step.
        for (int ci : cols) head += std::to_string((int)p->cols[ci].fieldId) + ",";
        o.Line("%s", head.c_str());
        for (int r = 0; r < p->rowCount; ++r) {
            int row = p->natural[r];
            std::string line = "ROWDATA, ";
            for (int ci : cols) line += RowValue(t, p, pane, row, ci) + ",";
            o.Line("%s", line.c_str());
        }
        o.Blank();
    } else if (mode & WT_SETTINGS_ROWS) {
        for (int r = 0; r < p->rowCount; ++r) {
            const uint8_t* buf = WtRowBuf(p, p->natural[r]);
            // The row buffer need not contain a zero byte, so the search for the end of the text
            // is limited to rowLength.
            std::string first(reinterpret_cast<const char*>(buf), strnlen(reinterpret_cast<const char*>(buf), (size_t)p->rowLength));
            o.Line("ROWDATA, %s", first.c_str());
        }
        o.Blank();
    }
}

// The order of the sections matters to the reader. Preferences come first because "Save Filters"
// decides whether filter texts are accepted and the header mode decides which header a COLDATA
// line fills. The pane sections must precede the export lists, since StartPane clears the list of
// its pane and ExportPaneLine ignores panes that do not exist yet.
void WriteBlock(Out& o, tdWinTableRec* t, int mode) {
    o.Line("[RorUru64]");
    // The reader takes this through atoi as 2, which RowData needs before it matches values to the
    // ids of a ROWDATAIDF line.
    o.Line("Version Number  = %s", "2.0");
    o.Line("Number of Panes = %i", t->paneCount);
    o.Blank();

    o.Line("[Preferences]");
    // A setting that is off leaves no line at all. For the option and style bits this works
    // because WtReadSettings clears them before it reads.
    auto on = [&](bool set, const char* key) { if (set) o.Line("%s = On", key); };
    const uint32_t opt = t->options, st = t->style;
    on(opt & 0x40, "Horz Grid Lines");
    on(opt & 0x80, "Vert Grid Lines");
    if (opt & 0x10) {
        o.Line("Running Sort = On");
        // Without this line a reader keeps whatever interval its table already has.
        o.Line("Running Sort Interval in (ms) = %d", t->sortInterval);
    }
    on(opt & 0x8000, "Show Summary Line");
    on(opt & 0x10, "Running Sort");
    if (opt & 0x4) {
        o.Line("Show Column Labels = On");
        // A headerMode other than 1 or 2 is written as "No Column Header", which reads back as 0.
        o.Line("%s = On", t->headerMode == 1 ? "Long Column Header" : t->headerMode == 2 ? "Short Column Header" : "No Column Header");
    }
    on(opt & 0x4000, "Show Quick Filters");
    on(st & 0x4000000, "Show Filtered Parents");
    on(st & 0x8000000, "Show Filtered Children");
    on(opt & 0x2000, "Show Status Line");
    on(st & 0x40000000, "Show Private Columns");
    on(st & 0x1000000, "Ignore Labels");
    on(st & 0x40000, "Sort Parent Rows");
    on(st & 0x80000, "Sort Child Rows");
    on(st & 0x8000, "Ignore Linked Tbl Cols");
    on(st & 0x400000, "Ignore Linked Tbl Summaries");
    on(opt & 0x1000, "Show Focus Rectangle");
    on(opt & 0x100, "Highlight Row");
    on(opt & 0x200, "Multiple Row Selections");
    on(t->copyAsDisplayed, "Copy As Displayed");
    on(t->colorPageOption1, "Color Tab CheckBox 1");
    on(t->colorPageOption2, "Color Tab CheckBox 2");
    on(st & 0x4000, "Transparent HiLite");
    on(st & 0x100000, "Horizontal Column Headers");
    on(t->saveFilters, "Save Filters");
    o.Blank();

    o.Line("[Fonts]");
    // The constant 0 holds the fourth place, which the reader passes over; the face name must stay
    // fifth, because WtParseFontValues takes it from v[4].
    o.Line("Default Font    = %i, %i, %i, %i, %s", (int)t->logFont.lfHeight, (int)t->logFont.lfWeight,
           t->logFont.lfItalic ? 1 : 0, 0, t->logFont.lfFaceName);
    o.Blank();

    // Colour codes count from WT_COLOR_ALTROWS, so the subtraction gives the slot in pairs. The
    // default text and background colours are not there but in colorIndex[0].
    auto pair = [&](int code) { return t->pairs[code - WT_COLOR_ALTROWS]; };
    o.Line("[Colors]");
    o.Line("Default Text Color = %s", Rgb(t->colorIndex[0].text).c_str());
    o.Line("Default Background = %s", Rgb(t->colorIndex[0].back).c_str());
    o.Line("Focus Rectangle    = %s", Rgb(pair(WT_COLOR_FOCUSRECT)[0]).c_str());
    o.Line("Grid Lines         = %s", Rgb(pair(WT_COLOR_GRID)[0]).c_str());
    o.Line("Pane Separators    = %s", Rgb(pair(WT_COLOR_PANESEP)[0]).c_str());
    o.Line("Summary Text       = %s", Rgb(pair(WT_COLOR_SUMMARY)[0]).c_str());
    o.Line("Summary BkGnd      = %s", Rgb(pair(WT_COLOR_SUMMARY)[1]).c_str());
    o.Line("HighLight Text     = %s", Rgb(pair(WT_COLOR_HIGHLIGHT)[0]).c_str());
    o.Line("HighLight BkGnd    = %s", Rgb(pair(WT_COLOR_HIGHLIGHT)[1]).c_str());
    o.Line("Header Text        = %s", Rgb(pair(WT_COLOR_HEADERTEXT)[0]).c_str());
    o.Line("Header Gradient Top = %s", Rgb(pair(WT_COLOR_HEADERGRAD)[0]).c_str());
    o.Line("Header Gradient Bot = %s", Rgb(pair(WT_COLOR_HEADERGRAD)[1]).c_str());
    if (t->altRows) {
        o.Line("Altern Row Even    = %s", Rgb(pair(WT_COLOR_ALTROWS)[0]).c_str());
        o.Line("Altern Row Odd     = %s", Rgb(pair(WT_COLOR_ALTROWS)[1]).c_str());
    }
    o.Blank();

    o.Line("[Color Indexes]");
    for (int i = 0; i < 64; ++i) {
        const tdWtColorIndexRec& e = t->colorIndex[i];
        // An entry with no flags counts as unset and gets no line, so a reader leaves its own
        // entry at that index as it is.
        if (!e.flags) continue;
        char name[49];
        snprintf(name, sizeof name, "%s", e.name);
        o.Line("COLORINDEX, %2i, %s, %s, %i, %s, %d", i, Rgb(e.text).c_str(), Rgb(e.back).c_str(), (int)e.flags, name, e.value);
    }
    o.Blank();

    for (int pane = 0; pane < t->paneCount; ++pane) {
        tdWtPaneRec* p = t->panes[pane];
        o.Line("[Pane %i]", pane);
        // Hidden columns are normally left out. With saveFilters on they are written too, and
        // their flags value carries the hidden bit back to the reader.
        auto saved = [&](const tdWtColumnRec& c) {
            return !(c.flags & WT_CF_HIDDEN) || IsLabelField(c.fieldId) || t->saveFilters;
        };
        // Columns go out in display order, because ColData gives each accepted line the next free
        // position.
        for (int j = 0; j < p->colCount; ++j) {
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount) continue;
            if (saved(p->cols[ci])) ColumnLine(o, "COLDATA", p->cols[ci], false);
        }
        if (p->colCount > 0) o.Blank();
        for (int k = 0; k < p->summaryColCount; ++k)
            if (saved(p->summaryCols[k])) ColumnLine(o, "VCOLDATA", p->summaryCols[k], t->saveFilters != 0);
        if (p->summaryColCount > 0) o.Blank();
        for (int k = 0; k < p->sortCount && k < 3; ++k) {
            int ci = p->sortKeys[k];
            if (ci < 0 || ci >= p->colCount) continue;
            const tdWtColumnRec& c = p->cols[ci];
            // The blank before REV or FWD belongs to the value: "SORTKEY, 12, REV, Name" splits
            // into " 12", " REV" and " Name", and SortKey compares with " REV".
            o.Line("SORTKEY, %i, %s, %s", (int)c.fieldId, (c.flags & WT_CF_DESC) ? "REV" : "FWD", c.header);
        }
        if (p->sortCount > 0) o.Blank();
        WriteRows(o, t, pane, mode);
    }

    o.Line("[Export]");
    o.Line("Export Header = %s", t->exportHeader ? "On" : "Off");
    if (t->useWindow) o.Line("Export Use Window = %s", "On");
    // Written as a number, so that a comma (44) or tab (9) cannot be taken for a separator when
    // the line is split. The cast keeps characters above 127 from being written as negative
    // numbers.
    if (t->delimiter) o.Line("Export Delimiter = %d", (int)(unsigned char)t->delimiter);
    for (int pane = 0; pane < t->paneCount; ++pane) {
        tdWtPaneRec* p = t->panes[pane];
        o.Line("[ExportPane %i]", pane);
        // A column that stands twice in the export list is written once, at its first place.
        std::vector<bool> seen((size_t)p->colCount, false);
        for (int j = 0; j < p->colCount; ++j) {
            int ci = p->cols[j].exportOrder;
            // The list has no gaps: unused slots hold -1, so the first invalid entry is the end.
            if (ci < 0 || ci >= p->colCount) break;
            if (seen[(size_t)ci]) continue;
            seen[(size_t)ci] = true;
            o.Line("EXPDATA, %i", (int)p->cols[ci].fieldId);
        }
        if (p->colCount > 0) o.Blank();
    }

    if (t->sumCount > 0 && t->sums) {
        int kept = 0;
        // A first pass, because the count line comes before the entries and the reader sizes its
        // array by it. Entries whose column is gone get flag 0x2, are not counted and are skipped
        // below; the flag stays set in the table after writing.
        for (int k = 0; k < t->sumCount; ++k) {
            tdWtSummaryRec& s = t->sums[k];
            if (WtFindColumn(t, s.fieldId, 0) < 0) s.flags |= 0x2;
            if (!(s.flags & 0x2)) ++kept;
        }
        o.Line("[Summary]");
        o.Line("Summary Count = %d", kept);
        for (int k = 0; k < t->sumCount; ++k) {
            const tdWtSummaryRec& s = t->sums[k];
            if (s.flags & 0x2) continue;
            char name[33];
            snprintf(name, sizeof name, "%s", s.name);
            // decimals is a digit character here as well: '2' is written as 2, and SumData stores
            // the character '2' again.
            o.Line("SUMDATA, id=%i,name=\"%s\",cx=%d,DecEnable=%d,DecPlace=%d,Calc=%d", s.fieldId, name, (int)s.width,
                   (s.flags & 0x1) ? 1 : 0, (s.decimals >= '0' && s.decimals <= '9') ? s.decimals - '0' : 0, (int)s.calculation);
        }
        o.Blank();
    }

    // Only pane 0 has its filters written. They go out in column order, and the reader numbers
    // them anew in the order of the lines.
    if (t->saveFilters && t->paneCount > 0) {
        tdWtPaneRec* p = t->panes[0];
        o.Line("[Filters]");
        o.Line("FILTERNAME,DEFAULT");
        for (int i = 0; i < p->colCount; ++i) {
            const tdWtColumnRec& c = p->cols[i];
            if (c.filterOrder > 0 && c.filterText && *c.filterText) o.Line("FILTER,%i,%s", (int)c.fieldId, c.filterText);
        }
        o.Blank();
    }
    o.Line("[End Of WinTable]");
}

// ---- Reader ----
// The values of a line after its key, split at comma, tab, CR and LF, kept as written.
std::vector<std::string> Values(const char* rest) {
    // The result is never empty: an empty text gives one empty value, and "a,,b" gives "a", "" and
    // "b". A line from a CR LF file still ends in CR, so it gives one extra empty value at the
    // end.
    std::vector<std::string> v;
    std::string cur;
    for (const char* s = rest;; ++s) {
        if (!*s || *s == ',' || *s == '\t' || *s == '\r' || *s == '\n') {
            v.push_back(cur);
            cur.clear();
            if (!*s) break;
        } else cur.push_back(*s);
    }
    return v;
}

// Removes blanks only, at the front only; blanks at the end stay part of the text.
std::string LTrim(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ')) ++i;
    return s.substr(i);
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && isspace((unsigned char)s[a])) ++a;
    while (b > a && isspace((unsigned char)s[b - 1])) --b;
    return s.substr(a, b - a);
}

// The number after " = " (after the first '='), as atoi reads it.
int NumberAfterEquals(const std::string& line) {
    // atoi stops at the first character that is no digit, so "Version Number  = 2.0" gives 2. A
    // line without '=' gives 0.
    size_t eq = line.find('=');
    return eq == std::string::npos ? 0 : atoi(line.c_str() + eq + 1);
}

// natural holds row numbers in their current order; sorting them undoes an earlier row sort, so
// that position k is again the k-th lowest row number.
void NaturalRowOrder(tdWtPaneRec* p) {
    if (p->natural && p->rowCount > 1) std::sort(p->natural, p->natural + p->rowCount);
}

void ClearExportList(tdWtPaneRec* p) {
    // -1 marks an unused slot, the mark at which WriteBlock stops.
    for (int j = 0; j < p->colCount; ++j) p->cols[j].exportOrder = -1;
}

// Moves the column shown at display position from to position to (the ones between shift).
void PlaceColumn(tdWtPaneRec* p, int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= p->colCount || to >= p->colCount) return;
    // With orders 3,1,0,2 and a move from 2 to 0, column 0 is kept aside, 1 and 3 shift one place
    // right, and 0 goes to the front: 0,3,1,2.
    int moved = p->cols[from].order;
    if (from < to) for (int j = from; j < to; ++j) p->cols[j].order = p->cols[j + 1].order;
    else for (int j = from; j > to; --j) p->cols[j].order = p->cols[j - 1].order;
    p->cols[to].order = moved;
    // displayPos is the inverse of order and is rebuilt in full after a move. Each order value is
    // used as an index here without a check, so the orders must be a permutation of the column
    // indexes.
    for (int j = 0; j < p->colCount; ++j) p->cols[p->cols[j].order].displayPos = j;
}

// Lines for these ids are dropped before they take a display position or a VCOLDATA number.
bool IgnoredField(int id) { return id == 16841 || id == 1116 || id == 1109; }

// The fields of a COLDATA or VCOLDATA line that both store alike.
void StoreColumnValues(tdWinTableRec* t, tdWtColumnRec& c, const std::vector<std::string>& v, bool bothHeaders) {
    int width = v.size() > 1 ? atoi(v[1].c_str()) : 0;
    // A missing, zero or negative width keeps the current one; a given width also switches off
    // fitColumns.
    if (width >= 1) {
        c.width = (uint32_t)width;
        t->fitColumns = 0;
    }
    // A VCOLDATA line sets both headers. A COLDATA line sets one, and only for a label field: the
    // long header in mode 1, otherwise the short one. The header mode must therefore have been
    // read already.
    if (v.size() > 2 && (bothHeaders || IsLabelField(c.fieldId))) {
        std::string head = LTrim(v[2]).substr(0, 31);
        if (bothHeaders) {
            WtCopyText(c.header, head.c_str(), sizeof c.header);
            WtCopyText(c.shortHeader, head.c_str(), sizeof c.shortHeader);
        } else if (t->headerMode == 1) WtCopyText(c.header, head.c_str(), sizeof c.header);
        else WtCopyText(c.shortHeader, head.c_str(), sizeof c.shortHeader);
    }
    if (v.size() > 3) {
        // Only the bits in this mask can be switched off by a file; the others can only be added.
        // With flags 0x408 and a file value of 1, 0x8 goes, 0x400 stays, and the result is 0x401.
        c.flags &= ~(0x40u | 0x80u | 0x1u | 0x2u | 0x4u | 0x8u | 0x10u | 0x20u | 0x100u | 0x100000u);
        c.flags |= (uint32_t)strtoul(Trim(v[3]).c_str(), nullptr, 10);
    }
    // Only the first character after the blanks counts. For an empty value it is the terminator,
    // which gives -48 and so falls back to 0 below.
    int dec = v.size() > 4 ? LTrim(v[4]).c_str()[0] - '0' : 0;
    if (dec < 0 || dec > 9) dec = 0;
    c.decimals = (char)('0' + dec);
    WtSetupNumberFormat(t, &c, dec);
    // A missing scale keeps the column's own, while a missing date format resets it to 0.
    if (v.size() > 5) c.scale = strtod(v[5].c_str(), nullptr);
    c.dateFormat = v.size() > 7 ? atoi(v[7].c_str()) : 0;
}

// Carries the position in the block from line to line. Reading starts in pane 0, so lines before
// any "[Pane" line belong to it. hasPlace must be sized to the current pane's columns before
// ColData runs, which WtReadSettings and StartPane both do.
struct Reader {
    tdWinTableRec* t;
    FILE* f;
    int mode;
    // Stays 1 for a block without a version line, and RowData then takes only the first value of
    // each row.
    int version = 1;
    int pane = 0;
    // placed is the next free display position, rows the next row position to fill, and sortKeys
    // the number of keys accepted, all for the current pane.
    int placed = 0, rows = 0, sortKeys = 0;
    std::vector<bool> hasPlace;
    int exportPane = 0, exportCount = 0;
    bool exportIgnored = false;
    // Runs on across panes and is not reset by StartPane, because VColData stores into pane 0
    // whichever pane is being read.
    int vcols = 0;
    std::vector<int> idf;
    bool idfRead = false;
    int sumTarget = 0, sumFilled = 0;
    bool sumReady = false;
    int filterNames = 0, filterSeq = 0;
    bool skipPane = false;

    // Looked up afresh at each call, so a pane pointer is not kept across calls that add panes or
    // rows.
    tdWtPaneRec* P() { return t->panes[pane]; }

    // Brings an existing pane to a known start before its lines arrive: rows in natural order, no
    // sort keys or sort flags, an empty export list and all counters at zero. Values left from the
    // earlier layout would otherwise mix with those of the file.
    void StartPane(int n) {
        pane = n;
        tdWtPaneRec* p = P();
        NaturalRowOrder(p);
        for (int j = 0; j < p->colCount; ++j) p->cols[j].flags &= ~(WT_CF_ASC | WT_CF_DESC);
        ClearExportList(p);
        p->sortCount = 0;
        placed = rows = sortKeys = 0;
        exportCount = 0;
        hasPlace.assign((size_t)p->colCount, false);
        if (mode & WT_SETTINGS_COLUMNS) WtCollapseColumns(t, pane);
    }

    void PaneLine(const char* num) {
        int n = atoi(num);
        // Set first, so that each early return below leaves the pane's lines skipped; it is
        // cleared only once the pane is known to exist.
        skipPane = true;
        if (n < 0 || n >= WT_MAX_PANES) return;
        // A pane past the add limit exists only when the table already has it.
        if (n >= t->paneCount && n >= WT_MAX_ADD_PANES) return;
        // Missing panes in between are added too: with one pane in the table, "[Pane 2]" adds two.
        while (t->paneCount <= n)
            if (WtAddPane(t, 0) < 0) return;
        skipPane = false;
        StartPane(n);
    }

    void ColData(const std::vector<std::string>& v) {
        tdWtPaneRec* p = P();
        if (!(mode & WT_SETTINGS_COLUMNS) || placed >= p->colCount || v.empty()) return;
        int id = atoi(v[0].c_str());
        if (IgnoredField(id)) return;
        // The seventh value is the writer's userData2. It goes only to the hook's search, which
        // can use it besides the field id; the plain search goes by id alone.
        int userKey = v.size() > 6 ? atoi(v[6].c_str()) : 0;
        tdWtColumnHook* hook = WtActiveColumnHook(t);
        int ci = hook && hook->findColumn ? hook->findColumn(hook, t, 0, id, userKey) : WtFindColumn(t, id, 1);
        // A second line for a column that already has its place is ignored, so no column takes two
        // positions.
        if (ci < 0 || ci >= p->colCount || hasPlace[(size_t)ci]) return;
        tdWtColumnRec& c = p->cols[ci];
        // A private column, or column 0 of a table with the label style, stays hidden whatever the
        // file says and uses up no position.
        if ((c.flags & WT_CF_PRIVATE) || ((t->style & WT_STYLE_LABELBMP) && ci == 0)) {
            c.flags |= WT_CF_HIDDEN;
            return;
        }
        hasPlace[(size_t)ci] = true;
        if (!((t->style & WT_STYLE_LABELBMP) && id == 0)) {
            // Positions below placed are already settled. A column not yet placed stands at placed
            // or later, so moving it here shifts only unsettled columns.
            PlaceColumn(p, c.displayPos, placed);
            ++placed;
        }
        // Cleared before the values are stored, because the flags from the file may set it again;
        // only after that does the test below tell the hook about a hidden column.
        c.flags &= ~WT_CF_HIDDEN;
        StoreColumnValues(t, c, v, false);
        if (hook && (c.flags & WT_CF_HIDDEN) && hook->columnHidden) hook->columnHidden(hook, t, id);
    }

    void VColData(const std::vector<std::string>& v) {
        if (!(mode & WT_SETTINGS_COLUMNS) || v.empty()) return;
        int id = atoi(v[0].c_str());
        if (IgnoredField(id)) return;
        tdWtPaneRec* p0 = t->panes[0];
        // Summary columns are matched by the order of the lines, not by field id: the first line
        // fills column 0, the second column 1.
        int k = vcols++;
        // More lines than pane 0 has summary columns add new ones. The new record starts zeroed
        // with an export order of -1, and k then points at the last column.
        if (k >= p0->summaryColCount) {
            tdWtColumnRec zero = {};
            zero.fieldId = (uint32_t)id;
            zero.exportOrder = -1;
            if (WtAddSummaryColumn(t, 0, &zero) != 0) return;
            k = p0->summaryColCount - 1;
        }
        tdWtColumnRec& c = p0->summaryCols[k];
        if ((c.flags & WT_CF_PRIVATE) || ((t->style & WT_STYLE_LABELBMP) && k == 0)) {
            c.flags |= WT_CF_HIDDEN;
            return;
        }
        c.flags &= ~WT_CF_HIDDEN;
        StoreColumnValues(t, c, v, true);
        // In a CR LF file a line without a filter still has a ninth value, the empty one after the
        // CR, so the size alone is not enough. "(null)" is what some C libraries print for a null
        // string.
        if (t->saveFilters && v.size() > 8 && v[8] != "(null)" && !v[8].empty()) {
            char* d = WtDupText(v[8].c_str());
            // The old text is freed only once the copy exists, so a failed allocation keeps the
            // previous filter.
            if (d) { free(c.filterText); c.filterText = d; }
        }
    }

    void RowDataIdf(const std::vector<std::string>& v) {
        idf.clear();
        idfRead = true;
        for (const std::string& s : v) {
            if (Trim(s).empty()) continue;
            if (idf.size() >= 99) break;
            int id = atoi(s.c_str());
            // An unknown field is kept as 0 instead of being left out, so the ids stay aligned
            // with the values: ids 1,999,7 with 999 unknown give 1,0,7, and the third value still
            // goes to field 7.
            idf.push_back(WtFindColumn(t, id, 1) >= 0 ? id : 0);
        }
    }

    void RowData(const std::vector<std::string>& v) {
        if (!(mode & WT_SETTINGS_ROWS)) return;
        tdWtPaneRec* p = P();
        // Existing rows are overwritten from the top first, and rows are added only when the file
        // has more of them.
        if (rows >= p->rowCount && WtAddRow(t, pane, nullptr, WT_POS_END) < 0) return;
        p = P();
        if (rows >= p->rowCount) return;
        int row = p->natural[rows];
        if (idfRead && version >= 2) {
            for (size_t k = 0; k < idf.size() && k < v.size(); ++k) {
                if (!idf[k]) continue;
                int ci = WtFindColumnIn(t, pane, idf[k]);
                if (ci >= 0) WtStoreCellText(t, pane, row, ci, LTrim(v[k]).c_str());
            }
        } else if (p->colCount > 0 && !v.empty()) {
            const tdWtColumnRec& c = p->cols[0];
            uint8_t* cell = WtCell(p, row, &c);
            // Clearing the cell first leaves nothing of a longer old text behind. At most
            // dataLength - 1 bytes are copied, so the last byte stays zero: a cell of 8 takes 7
            // characters.
            memset(cell, 0, c.dataLength);
            std::string text = LTrim(v[0]);
            if (c.dataLength > 0) memcpy(cell, text.data(), std::min(text.size(), (size_t)c.dataLength - 1));
            WtMarkCellChanged(t, p, row, 0);
        }
        // Counted only after a row was stored, so a line that returned early leaves its row
        // position to the next one.
        ++rows;
    }

    void SortKey(const std::vector<std::string>& v) {
        tdWtPaneRec* p = P();
        if (sortKeys >= 3 || v.empty()) return;
        // A key whose column is not found uses up none of the three places; the next valid key
        // moves up.
        int ci = WtFindColumn(t, atoi(v[0].c_str()), 1);
        if (ci < 0 || ci >= p->colCount) return;
        // Only " REV", blank included, sorts backwards: what the writer puts there.
        bool rev = v.size() > 1 && _stricmp(v[1].c_str(), " REV") == 0;
        // Both direction bits go first, so that a column never carries ascending and descending
        // together.
        p->cols[ci].flags &= ~(WT_CF_ASC | WT_CF_DESC);
        p->cols[ci].flags |= rev ? WT_CF_DESC : WT_CF_ASC;
        p->sortKeys[sortKeys++] = ci;
        p->sortCount = sortKeys;
    }

    void ColorIndex(const char* rest) {
        const char* cur = rest;
        tdWtColorIndexRec e;
        int index = WtParseColorIndexHead(&cur, &e);
        if (index < 0) return;
        // The cursor stands on the comma after the background colour. The rest ", 1, Name, 7"
        // gives "", " 1", " Name" and " 7", so the flags are v[1], the name v[2] and the value
        // v[3].
        std::vector<std::string> v = Values(cur);
        // v[0] is what stood between the background colour and its comma.
        if (v.size() > 1) {
            int flags = atoi(v[1].c_str());
            e.flags = flags < 0 ? 0 : (uint32_t)flags;
        }
        if (v.size() > 2) WtCopyText(e.name, Trim(v[2]).substr(0, 47).c_str(), sizeof e.name);
        if (v.size() > 3) e.value = atoi(v[3].c_str());
        WtSetColorIndex(t, index, &e);
    }

    void Font(const char* rest) {
        const char* cur = rest;
        LOGFONTA lf;
        // Font values that cannot be parsed leave the table's font unchanged.
        if (WtParseFontValues(&cur, &lf) == 0) WtSetFont(t, &lf);
    }

    bool Color(const std::string& key, const char* rest) {
        // side picks the half of a pair: 0 for the text, top, even or only colour, 1 for the
        // background, bottom or odd one.
        struct K { const char* key; int code; int side; } keys[] = {
            {"Default Text Color", WT_COLOR_DEFAULT, 0}, {"Default Background", WT_COLOR_DEFAULT, 1},
            {"Focus Rectangle", WT_COLOR_FOCUSRECT, 0}, {"Grid Lines", WT_COLOR_GRID, 0},
            {"Pane Separators", WT_COLOR_PANESEP, 0}, {"Summary Text", WT_COLOR_SUMMARY, 0},
            {"Summary BkGnd", WT_COLOR_SUMMARY, 1}, {"HighLight Text", WT_COLOR_HIGHLIGHT, 0},
            {"HighLight BkGnd", WT_COLOR_HIGHLIGHT, 1}, {"Header Text", WT_COLOR_HEADERTEXT, 0},
            {"Header Gradient Top", WT_COLOR_HEADERGRAD, 0}, {"Header Gradient Bot", WT_COLOR_HEADERGRAD, 1},
            {"Altern Row Even", WT_COLOR_ALTROWS, 0}, {"Altern Row Odd", WT_COLOR_ALTROWS, 1},
        };
        for (const K& k : keys) {
            if (!SameNoCase(key, k.key)) continue;
            const char* cur = rest;
            COLORREF c;
            // True means that the key was a colour key, not that a colour was stored. An
            // unreadable value keeps the old colour, and the line is not tried as a preference.
            if (WtParseRgb(&cur, &c) != 0) return true;
            if (k.code == WT_COLOR_FOCUSRECT || k.code == WT_COLOR_GRID || k.code == WT_COLOR_PANESEP)
                WtSetColorPair(t, k.code, 1, (INT_PTR)c, 0);
            else if (k.code == WT_COLOR_DEFAULT) (k.side ? t->colorIndex[0].back : t->colorIndex[0].text) = c;
            else t->pairs[k.code - WT_COLOR_ALTROWS][k.side] = c;
            t->repaintPending = 1;
            return true;
        }
        return false;
    }

    bool Preference(const std::string& key, const std::string& line) {
        // kind selects the word that gets the bit: 0 for options, 1 for style. The bits must match
        // those in WriteBlock and those cleared in WtReadSettings, or a setting would not survive
        // a save and load.
        struct K { const char* key; int kind; uint32_t bit; } keys[] = {
            {"Horz Grid Lines", 0, 0x40}, {"Vert Grid Lines", 0, 0x80}, {"Running Sort", 0, 0x10},
            {"Show Summary Line", 0, 0x8000}, {"Show Column Labels", 0, 0x4}, {"Show Quick Filters", 0, 0x4000},
            {"Show Filtered Parents", 1, 0x4000000}, {"Show Filtered Children", 1, 0x8000000},
            {"Show Status Line", 0, 0x2000}, {"Ignore Labels", 1, 0x1000000}, {"Sort Parent Rows", 1, 0x40000},
            {"Sort Child Rows", 1, 0x80000}, {"Ignore Linked Tbl Cols", 1, 0x8000},
            {"Ignore Linked Tbl Summaries", 1, 0x400000}, {"Show Focus Rectangle", 0, 0x1000},
            {"Highlight Row", 0, 0x100}, {"Multiple Row Selections", 0, 0x200}, {"Transparent HiLite", 1, 0x4000},
            {"Horizontal Column Headers", 1, 0x100000},
        };
        for (const K& k : keys) {
            if (!SameNoCase(key, k.key)) continue;
            if (k.kind == 0) t->options |= k.bit;
            else t->style |= k.bit;
            return true;
        }
        if (SameNoCase(key, "Show Private Columns")) return true;   // always comes back off
        if (SameNoCase(key, "Copy As Displayed")) { t->copyAsDisplayed = 1; return true; }
        if (SameNoCase(key, "Color Tab CheckBox 1")) { t->colorPageOption1 = 1; return true; }
        if (SameNoCase(key, "Color Tab CheckBox 2")) { t->colorPageOption2 = 1; return true; }
        if (SameNoCase(key, "Save Filters")) { t->saveFilters = 1; return true; }
        if (SameNoCase(key, "Running Sort Interval in (ms)")) { t->sortInterval = NumberAfterEquals(line); return true; }
        if (SameNoCase(key, "Long Column Header")) { t->headerMode = 1; return true; }
        if (SameNoCase(key, "Short Column Header")) { t->headerMode = 2; return true; }
        if (SameNoCase(key, "No Column Header")) { t->headerMode = 0; return true; }
        if (SameNoCase(key, "Export Delimiter")) { t->delimiter = (char)(NumberAfterEquals(line) & 0xFF); return true; }
        if (SameNoCase(key, "Export Header")) {
            size_t eq = line.find('=');
            // Trim is needed for the match: in a CR LF file the text after '=' is " Off" followed
            // by a CR.
            std::string value = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
            t->exportHeader = SameNoCase(value, "Off") ? 0 : 1;
            return true;
        }
        if (SameNoCase(key, "Export Use Window")) { t->useWindow = 1; return true; }
        return false;
    }

    void ExportPaneLine(const char* num) {
        int n = atoi(num);
        // Unlike PaneLine this adds no pane. The EXPDATA lines of a pane the table does not have
        // are ignored until the next valid "[ExportPane" line.
        exportIgnored = !(n >= 0 && n < WT_MAX_PANES && n < t->paneCount);
        if (exportIgnored) return;
        exportPane = n;
        exportCount = 0;
    }

    void ExpData(const std::vector<std::string>& v) {
        if (exportIgnored || exportPane >= t->paneCount || v.empty()) return;
        tdWtPaneRec* p = t->panes[exportPane];
        int ci = WtFindColumn(t, atoi(v[0].c_str()), 1);
        if (ci < 0 || ci >= p->colCount || exportCount >= p->colCount) return;
        // Slot k holds the index of the k-th exported column, whichever column record the slot
        // sits in. Unknown fields take no slot, which keeps the list free of the gaps that would
        // end it early for the writer.
        p->cols[exportCount++].exportOrder = ci;
    }

    void SummaryCount(const std::string& line) {
        // Only the low byte counts, read as a signed number: 200 becomes -56 and is refused, 300
        // becomes 44.
        int n = (int8_t)(NumberAfterEquals(line) & 0xFF);
        sumReady = false;
        if (n < 1 || n > P()->colCount) return;
        // Allocated before the old array is freed, so the earlier summaries survive a failed
        // allocation. sumReady stays false then, and the SUMDATA lines that follow are ignored.
        auto* items = static_cast<tdWtSummaryRec*>(WtHeapAlloc(t, (size_t)n, sizeof(tdWtSummaryRec)));
        if (!items) return;
        free(t->sums);
        t->sums = items;
        t->sumCount = n;
        sumTarget = n;
        sumFilled = 0;
        sumReady = true;
    }

    // Entries fill in turn; a line whose column is gone lowers the count and fills nothing, so
    // the counted entries are always the filled ones.
    void SumData(const char* rest) {
        if (!sumReady || sumFilled >= t->sumCount) return;
        tdWtSummaryRec e = {};
        bool found = false;
        const char* s = rest;
        // The name runs from the first quote to the last one in the line, so it may itself contain
        // quotes and commas.
        const char* lastQuote = strrchr(rest, '"');
        while (*s) {
            while (*s == ' ') ++s;
            if (StartsNoCase(s, "id=")) {
                e.fieldId = atoi(s + 3);
                e.column = WtFindColumn(t, e.fieldId, 0);
                found = e.column >= 0;
            } else if (StartsNoCase(s, "name=")) {
                const char* open = strchr(s, '"');
                if (open && lastQuote && lastQuote > open) {
                    std::string name(open + 1, lastQuote);
                    WtCopyText(e.name, name.substr(0, 31).c_str(), sizeof e.name);
                    // Moves past the whole name before the next comma is searched. In
                    // name="A,B",cx=40 the comma inside the name is passed over and the next field
                    // read is cx.
                    s = lastQuote;
                }
            } else if (StartsNoCase(s, "cx=")) e.width = (int16_t)atoi(s + 3);
            else if (StartsNoCase(s, "DecEnable=")) {
                // "DecEnable=" is 10 characters long, so s[10] is the character right after it, at
                // worst the terminator. The 9 below does the same for "DecPlace=".
                if (s[10] == '1') e.flags |= 0x1;
                else e.flags &= ~0x1u;
            } else if (StartsNoCase(s, "DecPlace=")) {
                char ch = s[9];
                e.decimals = ch < '0' ? 0 : ch;
            }
            const char* comma = strchr(s, ',');
            if (!comma) break;
            s = comma + 1;
        }
        if (!found) {
            // With a count of 3 and the second column gone, the count drops to 2, and the first
            // and third lines fill entries 0 and 1.
            --t->sumCount;
            return;
        }
        t->sums[sumFilled++] = e;
    }

    void Filter(const std::string& key, const char* rest) {
        if (StartsNoCase(key.c_str(), "FILTERNAME")) { ++filterNames; return; }
        // Only the filters under the first FILTERNAME line are read. "Save Filters" must have been
        // on already, in the table or from an earlier line.
        if (filterNames > 1 || !t->saveFilters) return;
        int id = atoi(rest);
        int ci = WtFindColumn(t, id, 1);
        if (ci < 0) return;
        tdWtColumnRec& c = t->panes[0]->cols[ci];
        // A column that already has a place in the filter order keeps its filter, which also means
        // that the first of two lines for one column wins.
        if (c.filterOrder > 0) return;
        const char* comma = strchr(rest, ',');
        std::string text;
        // Not split with Values, because a filter may contain commas: "12,>5,<9" is field 12 with
        // the text ">5,<9".
        if (comma)
            for (const char* s = comma + 1; *s && *s != '\r' && *s != '\n' && *s != '\t'; ++s) text.push_back(*s);
        c.filterOrder = ++filterSeq;
        char* d = WtDupText(text.c_str());
        if (d) { free(c.filterText); c.filterText = d; }
        c.quickFilterActive = !text.empty();
        // Only noted here; WtReadSettings applies the filter once, after the last line.
        t->filterRebuild = 1;
        t->filtersChanged = 1;
    }

    // One line of the block: false at its end line.
    bool Line(const std::string& line) {
        const char* s = line.c_str();
        if (skipPane) {
            if (*s != '[') return true;
            // The line that ends the skipping is then handled like any other, so if it names
            // another impossible pane, PaneLine turns skipping on again.
            skipPane = false;
        }
        if (line.find("Version Number") != std::string::npos && line.find('=') != std::string::npos) {
            version = NumberAfterEquals(line);
            return true;
        }
        if (StartsNoCase(s, "[Pane ")) { PaneLine(s + 6); return true; }
        if (StartsNoCase(s, "[ExportPane ")) { ExportPaneLine(s + 12); return true; }
        if (StartsNoCase(s, "[End Of WinTable")) return false;
        // The key ends at the first comma, '=' or tab, which covers both "COLDATA, 5" and "Grid
        // Lines         = RGB(". rest starts just after that character and keeps its leading
        // blank, which WtParseRgb requires.
        size_t cut = strcspn(s, ",=\t");
        std::string key = Trim(std::string(s, cut));
        const char* rest = s[cut] ? s + cut + 1 : s + cut;
        // Section lines such as "[Colors]" match no key in this chain and have no effect; the keys
        // alone decide what a line means.
        if (SameNoCase(key, "ColData")) ColData(Values(rest));
        else if (SameNoCase(key, "VColData")) VColData(Values(rest));
        else if (SameNoCase(key, "RowDataIDF")) RowDataIdf(Values(rest));
        else if (SameNoCase(key, "RowData")) RowData(Values(rest));
        else if (SameNoCase(key, "SortKey")) SortKey(Values(rest));
        else if (SameNoCase(key, "ColorIndex")) ColorIndex(rest);
        else if (SameNoCase(key, "Default Font")) Font(rest);
        else if (SameNoCase(key, "ExpData")) ExpData(Values(rest));
        else if (SameNoCase(key, "Summary Count")) SummaryCount(line);
        else if (SameNoCase(key, "SUMDATA")) SumData(rest);
        else if (StartsNoCase(key.c_str(), "FILTER")) Filter(key, rest);
        else if (!Color(key, rest)) Preference(key, line);
        return true;
    }
};

// The colour keys, the colour indexes and the font of the lines up to the end line.
int ReadColorLines(tdWinTableRec* t, FILE* f) {
    // Only ColorIndex, Font and Color are called on this reader. They use none of its pane state,
    // so hasPlace can stay empty, and the other lines of the block are passed over.
    Reader r{t, f, WT_SETTINGS_COLORS_ONLY};
    std::string line;
    while (ReadLine(f, line)) {
        const char* s = line.c_str();
        if (StartsNoCase(s, "[End Of WinTable")) break;
        size_t cut = strcspn(s, ",=\t");
        std::string key = Trim(std::string(s, cut));
        const char* rest = s[cut] ? s + cut + 1 : s + cut;
        if (SameNoCase(key, "ColorIndex")) r.ColorIndex(rest);
        else if (SameNoCase(key, "Default Font")) r.Font(rest);
        else r.Color(key, rest);
    }
    t->repaintPending = 1;
    return 0;
}

std::string CurrentDir() {
    char buf[MAX_PATH] = "";
    // When the buffer is too small the call returns the size it needs, so a result not below the
    // buffer size means failure, as 0 does. The empty string then tells DirGuard to restore
    // nothing.
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    return n > 0 && n < sizeof buf ? std::string(buf) : std::string();
}

// Creates a folder and the folders above it that are missing ("Save\\Old" makes both).
void MakeFolders(const char* path) {
    std::string p = path;
    // Stops at each separator and once more at the end: "Save\\Old" makes "Save" at i = 4 and the
    // full path at i = 8. Starting at 1 avoids an empty name for a leading separator.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '\\' && p[i] != '/') continue;
        // A drive such as "C:" is not a folder to create.
        if (p[i - 1] == ':') continue;
        // The result is not checked, because the call also fails for a folder that already exists;
        // callers learn the outcome from SetCurrentDirectoryA.
        CreateDirectoryA(p.substr(0, i).c_str(), nullptr);
    }
}

// Makes the remembered directory current again when it goes out of scope.
struct DirGuard {
    // Taken when the guard is constructed, so the guard must be declared before the directory is
    // changed. The current directory belongs to the whole process, not to one thread.
    std::string saved = CurrentDir();
    ~DirGuard() { if (!saved.empty()) SetCurrentDirectoryA(saved.c_str()); }
};

}  // namespace

// ---- Line parsers ----
int WtParseRgb(const char** cursor, COLORREF* out) {
    // Moves the cursor and sets the colour only on success; a failure leaves both as they were.
    // From " RGB( 12,  0,255), x" the cursor ends up at ", x".
    if (!cursor || !*cursor || !out) return -1;
    const char* s = *cursor;
    if (s[0] != ' ' || !StartsNoCase(s + 1, "RGB(")) return -1;
    s += 5;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        while (*s == ' ') ++s;
        // strtol would also take a sign, so the first character has to be a digit.
        if (!isdigit((unsigned char)*s)) return -1;
        char* end;
        long n = strtol(s, &end, 10);
        if (n < 0 || n > 255) return -1;
        v[i] = (int)n;
        s = end;
        while (*s == ' ') ++s;
        // A comma must follow the first two numbers and the closing bracket the third.
        if (*s != (i < 2 ? ',' : ')')) return -1;
        ++s;
    }
    *out = RGB(v[0], v[1], v[2]);
    *cursor = s;
    return 0;
}

int WtParseColorIndexHead(const char** cursor, tdWtColorIndexRec* out) {
    if (!cursor || !*cursor || !out) return -1;
    // out is cleared even when the parse fails afterwards, whereas the cursor moves only on
    // success, to just after the second closing bracket.
    memset(out, 0, sizeof *out);
    const char* s = *cursor;
    char* end;
    long index = strtol(s, &end, 10);
    // end == s means there were no digits. The range 0 to 63 is that of the colorIndex array the
    // writer walks.
    if (end == s || index < 0 || index > 63 || *end != ',') return -1;
    s = end + 1;
    if (WtParseRgb(&s, &out->text) != 0 || *s != ',') return -1;
    ++s;
    if (WtParseRgb(&s, &out->back) != 0) return -1;
    *cursor = s;
    return (int)index;
}

int WtParseFontValues(const char** cursor, LOGFONTA* out) {
    if (!cursor || !*cursor || !out) return -1;
    memset(out, 0, sizeof *out);
    std::vector<std::string> v = Values(*cursor);
    // Needs all five values, height, weight, italic, an unused one and the face name. As out is
    // already cleared, a failed call leaves it zeroed.
    if (v.size() < 5) return -1;
    out->lfHeight = atoi(v[0].c_str());
    out->lfWeight = atoi(v[1].c_str());
    out->lfItalic = (atoi(v[2].c_str()) & 1) ? 1 : 0;
    std::string face = LTrim(v[4]);
    if (face.empty()) return -1;
    WtCopyText(out->lfFaceName, face.substr(0, 31).c_str(), sizeof out->lfFaceName);
    *cursor += strlen(*cursor);
    return 0;
}

// ---- Block calls ----
int WtWriteSettings(tdWinTableRec* t, FILE* stream, int mode) {
    if (!stream) return kNoStream;
    if (!t) return -1;
    Out o;
    WriteBlock(o, t, mode);
    // A short write counts as a stream error. The stream is neither flushed nor closed here; that
    // is left to the caller.
    return fwrite(o.text.data(), 1, o.text.size(), stream) == o.text.size() ? 0 : kNoStream;
}

int WtReadColorSettings(tdWinTableRec* t, FILE* stream) {
    if (!stream) return kNoStream;
    if (!t) return -1;
    // No block start is searched for: reading begins wherever the stream stands and ends at the
    // end line or the end of the stream.
    return ReadColorLines(t, stream);
}

int WtReadSettings(tdWinTableRec* t, FILE* stream, int mode) {
    if (!stream) return kNoStream;
    if (!t) return -1;
    std::string line;
    if (!ReadLine(stream, line)) return kEmpty;
    // Lines before the block are skipped, so it may follow other text in the same stream.
    while (!StartsNoCase(line.c_str(), "[RorUru64]"))
        if (!ReadLine(stream, line)) return kNoHeader;
    if (t->paneCount < 1 || !t->panes[0]) return kNoPane;
    if (mode & WT_SETTINGS_COLUMNS) WtCollapseColumns(t, 0);
    // Returns before the resets below, so a colour-only read keeps the preferences, sort keys,
    // export list and summaries.
    if (mode & WT_SETTINGS_COLORS_ONLY) return ReadColorLines(t, stream);
    // Goes down to one pane first; the "[Pane n]" lines then add the others back.
    if (mode & WT_SETTINGS_ROWS) WtSetPaneCount(t, 1);

    // The writer names only what is on, so these bits must be cleared here, or a setting saved as
    // off would stay on. The list has to cover each option and style bit that Preference can set.
    t->options &= ~(0x4u | 0x10u | 0x40u | 0x80u | 0x100u | 0x200u | 0x1000u | 0x2000u | 0x4000u | 0x8000u);
    t->style &= ~(0x8000u | 0x40000u | 0x80000u | 0x400000u | 0x1000000u | 0x4000000u | 0x8000000u | 0x40000000u);
    t->copyAsDisplayed = 0;
    tdWtPaneRec* p0 = t->panes[0];
    NaturalRowOrder(p0);
    ClearExportList(p0);
    p0->sortCount = 0;
    free(t->sums);
    // Must be null after the free, because SummaryCount frees t->sums again when a count line
    // follows.
    t->sums = nullptr;
    t->sumCount = 0;
    free(p0->sums);
    p0->sums = nullptr;
    p0->sumCount = 0;

    Reader r{t, stream, mode};
    // Gives pane 0 its place list before any line is read, for COLDATA lines that come without a
    // "[Pane 0]" line.
    r.hasPlace.assign((size_t)p0->colCount, false);
    // A block that stops without its end line is still accepted: the end of the stream closes the
    // loop in the same way.
    while (ReadLine(stream, line))
        if (!r.Line(line)) break;

    if (t->filterRebuild && t->paneCount > 0) WtApplyFilter(t, 0);
    WtUpdateDisplaySwitch(t);
    t->geometryChanged = 1;
    t->relayout = 1;
    t->repaintPending = 1;
    return 0;
}

int WtSaveSettings(tdWinTableRec* t, const char* fileName, int mode) {
    if (!fileName || !*fileName) return WT_ERR_NOPARAM;
    if (!t) return -1;
    Out o;
    WriteBlock(o, t, mode);
    std::string disk;
    disk.reserve(o.text.size() + o.text.size() / 16);
    for (char ch : o.text) {
        // The file is opened in binary mode, so nothing else adds the CR.
        if (ch == '\n') disk += '\r';
        disk += ch;
    }
    // A read-only file stays as it is: the replace below would otherwise go through on some
    // systems.
    const DWORD attributes = GetFileAttributesA(fileName);
    // INVALID_FILE_ATTRIBUTES has all bits set and would look like a read-only folder, so it is
    // ruled out first; a target that does not exist yet goes on to be created.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return kNoStream;
    // In the same folder as the target, so the final move is a rename and not a copy between
    // volumes.
    std::string temp = std::string(fileName) + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return kNoStream;
    bool ok = fwrite(disk.data(), 1, disk.size(), f) == disk.size();
    // fclose stands first in the expression, so the file is closed even after a failed write. Its
    // result counts as well, because buffered data may reach the disk only then.
    ok = fclose(f) == 0 && ok;
    if (ok) ok = MoveFileExA(temp.c_str(), fileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) {
        DeleteFileA(temp.c_str());
        return kNoStream;
    }
    return 0;
}

int WtLoadSettings(tdWinTableRec* t, const char* fileName, int mode) {
    if (!fileName || !*fileName) return WT_ERR_NOPARAM;
    if (!t) return -1;
    // Binary mode leaves the CR at the end of each line; Values and Trim deal with it.
    FILE* f = fopen(fileName, "rb");
    if (!f) return kNoStream;
    int r = WtReadSettings(t, f, mode);
    fclose(f);
    return r;
}

int WtLoadSettingsIn(tdWinTableRec* t, const char* fileName, int mode, const char* folder) {
    if (!folder || !*folder || strlen(folder) >= 259) return -1;
    DirGuard back;
    // A missing folder is created even though this call only reads; the load then fails because
    // the file is not there.
    if (GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES) MakeFolders(folder);
    if (!SetCurrentDirectoryA(folder)) return -1;
    // The load finishes before back goes out of scope, so a relative fileName is looked up in
    // folder, and the old directory returns on success and failure alike.
    return WtLoadSettings(t, fileName, mode);
}

int WtSaveSettingsIn(tdWinTableRec* t, const char* fileName, int mode, const char* folder) {
    DirGuard back;
    if (folder && *folder) {
        // folder is joined to the current directory, so that must be known and the joined path
        // must stay below 259 characters. Without a folder the file is saved relative to the
        // current directory.
        if (back.saved.empty() || back.saved.size() + strlen(folder) + 1 >= 259) return -1;
        std::string path = back.saved + "\\" + folder;
        // Folders are created only when entering the path fails, and a second failure gives up
        // before anything is written.
        if (!SetCurrentDirectoryA(path.c_str())) {
            MakeFolders(path.c_str());
            if (!SetCurrentDirectoryA(path.c_str())) return -1;
        }
    }
    return WtSaveSettings(t, fileName, mode);
}
