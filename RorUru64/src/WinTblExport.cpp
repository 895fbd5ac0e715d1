// WinTblExport: a table's contents as a delimited text file: the export-list and window forms
// of WtExportToFile, and the plain comma-and-blank dump of WtExportText.
// Rules a reader of this code relies on:
// - Files opened here are binary and get CR LF; into a caller's stream lines end in "\n".
// - Delimiters are removed from values, never quoted: what spreadsheets were given before.
// - The generated file name has a resolution of one second: a second export in the same second
//   replaces the first.
#include "WinTblInt.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

void (*g_clock)(SYSTEMTIME* now) = nullptr;

bool ExportListEmpty(tdWinTableRec* t) {
    tdWtPaneRec* p = WtPane(t, 0);
    return !p || p->colCount <= 0 || p->cols[0].exportOrder < 0 || p->cols[0].exportOrder >= p->colCount;
}

// A cell's display text; with the ',' delimiter numbers lose their thousands separators.
std::string CellText(tdWinTableRec* t, int pane, int row, int col, char delimiter) {
    tdWtPaneRec* p = t->panes[pane];
    tdWtColumnRec& c = p->cols[col];
    const uint32_t saved = c.flags;
    if (delimiter == ',') c.flags &= ~0x8u;
    char text[1100] = "";
    tdWtCellPos pos = {pane, row, col};
    WtGetCellText(t, &pos, text);
    c.flags = saved;
    WtStripDelimiter(text, delimiter);
    return text;
}

void Rows(std::string& out, tdWinTableRec* t, int pane, const std::vector<int>& cols, const int* rows, int count) {
    tdWtPaneRec* p = t->panes[pane];
    for (int r = 0; r < count; ++r) {
        int row = rows[r];
        if (row < 0 || row >= p->capacity) continue;
        for (size_t k = 0; k < cols.size(); ++k) {
            if (k) out += t->delimiter;
            out += CellText(t, pane, row, cols[k], t->delimiter);
        }
        out += '\n';
    }
}

void Header(std::string& out, tdWinTableRec* t, tdWtPaneRec* p, const std::vector<int>& cols) {
    if (!t->exportHeader) return;
    for (size_t k = 0; k < cols.size(); ++k) {
        if (k) out += t->delimiter;
        char head[40];
        WtCopyText(head, p->cols[cols[k]].header, sizeof head);
        WtStripDelimiter(head, t->delimiter);
        out += head;
    }
    out += '\n';
}

void ListForm(std::string& out, tdWinTableRec* t) {
    for (int pane = 0; pane < t->paneCount; ++pane) {
        tdWtPaneRec* p = t->panes[pane];
        std::vector<int> cols;
        for (int j = 0; j < p->colCount; ++j) {
            int ci = p->cols[j].exportOrder;
            if (ci < 0 || ci >= p->colCount) break;
            if (!(p->cols[ci].flags & WT_CF_PRIVATE)) cols.push_back(ci);
        }
        Header(out, t, p, cols);
        Rows(out, t, pane, cols, p->natural, p->rowCount);
        out += "\n\n";
    }
}

void WindowForm(std::string& out, tdWinTableRec* t) {
    for (int pane = 0; pane < t->paneCount; ++pane) {
        tdWtPaneRec* p = t->panes[pane];
        std::vector<int> cols;
        for (int j = 0; j < p->colCount; ++j) {
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount) continue;
            if (!(p->cols[ci].flags & (WT_CF_HIDDEN | WT_CF_PRIVATE))) cols.push_back(ci);
        }
        Header(out, t, p, cols);
        if ((t->style & WT_STYLE_ROWBLOCK) || t->rowBlockMode) {
            int n = t->displayed < p->displayCount ? t->displayed : p->displayCount;
            Rows(out, t, pane, cols, p->display, n);
        } else Rows(out, t, pane, cols, p->natural, p->rowCount);
        out += "\n\n";
    }
}

// Writes text with CR LF line ends into a file opened in binary mode; false on any failure.
bool WriteFile(const char* path, const char* mode, const std::string& text) {
    FILE* f = fopen(path, mode);
    if (!f) return false;
    std::string disk;
    disk.reserve(text.size() + text.size() / 16);
    for (char ch : text) {
        if (ch == '\n') disk += '\r';
        disk += ch;
    }
    bool ok = fwrite(disk.data(), 1, disk.size(), f) == disk.size();
    return fclose(f) == 0 && ok;
}

bool FolderExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CurrentDir() {
    char buf[MAX_PATH] = "";
    DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
    return n > 0 && n < sizeof buf ? std::string(buf) : std::string(".");
}

}  // namespace

void WtSetExportClock(void (*clock)(SYSTEMTIME* now)) { g_clock = clock; }

void WtStripDelimiter(char* text, char delimiter) {
    if (!text || !delimiter) return;
    char* d = text;
    for (const char* s = text; *s; ++s)
        if (*s != delimiter) *d++ = *s;
    *d = 0;
}

int WtClearExportLists(tdWinTableRec* t) {
    if (!t) return -1;
    for (int pane = 0; pane < t->paneCount; ++pane)
        for (int j = 0; j < t->panes[pane]->colCount; ++j) t->panes[pane]->cols[j].exportOrder = -1;
    return 0;
}

int WtExportToFile(tdWinTableRec* t, const char* fileName, int append) {
    if (!t || t->paneCount < 1) return -1;
    bool window = t->useWindow != 0;
    if (!append && !window && ExportListEmpty(t)) {
        if (WtPrefsTableWindow()) window = true;
        else {
            WtSetPrefsPage(t, 4);
            if (WtOpenPreferences(t, t->hwnd) == IDCANCEL) return 0;
            if (ExportListEmpty(t)) window = true;
        }
        if (t->useWindow) window = true;
    }
    std::string path;
    const char* mode = "wb";
    if (fileName && *fileName) {
        path = fileName;
        if (append) mode = "ab";
    } else {
        char base[128] = "Export";
        if (t->hwnd) {
            GetWindowTextA(t->hwnd, base, sizeof base);
            if (!base[0]) WtCopyText(base, "Export", sizeof base);
        }
        SYSTEMTIME now;
        if (g_clock) g_clock(&now);
        else GetLocalTime(&now);
        char name[200];
        snprintf(name, sizeof name, "%s %i%2.2i%2.2i-%2.2i%2.2i%2.2i.%s", base, now.wYear, now.wMonth, now.wDay, now.wHour,
                 now.wMinute, now.wSecond, t->exportExt[0] ? t->exportExt : "txt");
        std::string folder = (t->exportDir[0] ? std::string(t->exportDir) : CurrentDir()) + "\\Export";
        if (!FolderExists(folder) && !CreateDirectoryA(folder.c_str(), nullptr) && !FolderExists(folder)) {
            folder = CurrentDir() + "\\Export";
            if (!FolderExists(folder)) CreateDirectoryA(folder.c_str(), nullptr);
        }
        path = folder + "\\" + name;
    }
    std::string text;
    WtHookBeginAccess(t);
    if (window) WindowForm(text, t);
    else ListForm(text, t);
    bool ok = WriteFile(path.c_str(), mode, text);
    WtHookEndAccess(t);
    return ok ? 1 : -1;
}

int WtExportText(tdWinTableRec* t, FILE* stream, const char* fileName) {
    if (!t || t->paneCount < 1) return -1;
    if (!stream && (!fileName || !*fileName)) return WT_ERR_NOPARAM;
    WtHookBeginAccess(t);
    std::string out;
    tdWtPaneRec* cur = WtPane(t, t->curPane) ? t->panes[t->curPane] : t->panes[0];
    for (int i = 0; i < cur->colCount; ++i) {
        if (cur->cols[i].flags & WT_CF_PRIVATE) continue;
        out += t->headerMode == 1 ? cur->cols[i].header : cur->cols[i].shortHeader;
        out += ", ";
    }
    out += '\n';
    for (int pane = 0; pane < t->paneCount; ++pane) {
        tdWtPaneRec* p = t->panes[pane];
        for (int r = 0; r < p->rowCount; ++r) {
            for (int i = 0; i < p->colCount; ++i) {
                if (p->cols[i].flags & WT_CF_PRIVATE) continue;
                char text[1100] = "";
                tdWtCellPos pos = {pane, r, i};
                WtGetCellText(t, &pos, text);
                WtStripDelimiter(text, ',');
                out += text;
                out += ", ";
            }
            out += '\n';
        }
    }
    out += "\n\n";
    int result = 0;
    if (stream) {
        if (fwrite(out.data(), 1, out.size(), stream) != out.size()) result = -1;
    } else if (!WriteFile(fileName, "wb", out)) result = -1;
    WtHookEndAccess(t);
    return result;
}
