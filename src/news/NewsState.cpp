// The two sections of the News window's state file.
#include "news/NewsState.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Writes and reads two text sections at the end of a state file, one item to a line and in a fixed
// order. The reader finds a section by its heading and then goes by line position, so a line added
// or moved in AppendNewsStateSections needs the same change in ReadNewsStateSections. A section
// that is absent or cut short is not an error: the fields keep their defaults, and nLocationLines
// and bFilters tell how far the reading got.
void WriteRect(FILE* f, const RECT& r) { fprintf(f, "%d,%d,%d,%d\n", static_cast<int>(r.bottom), static_cast<int>(r.left), static_cast<int>(r.right), static_cast<int>(r.top)); }

// A line longer than the buffer comes back in several pieces, each of which counts as a line for
// the callers.
bool ReadLine(FILE* f, char* psz, int cch)
{
    if (!fgets(psz, cch, f)) return false;
    psz[strcspn(psz, "\r\n")] = 0;
    return true;
}

// "bottom,left,right,top"
RECT ParseRect(const char* psz)
{
    // Values that are absent stay 0, so "10,20" gives bottom 10, left 20, right 0 and top 0.
    long v[4] = {0, 0, 0, 0};
    const char* p = psz;
    for (int i = 0; i < 4 && p; ++i) {
        v[i] = strtol(p, nullptr, 10);
        p = strchr(p, ',');
        if (p) ++p;
    }
    RECT r;
    r.bottom = v[0];
    r.left = v[1];
    r.right = v[2];
    r.top = v[3];
    return r;
}

std::string Trim(const char* psz)
{
    std::string s = psz;
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Leaves the file just behind the heading, or at its end when there is none. Only the start of the
// line is compared, without regard to case.
bool SeekSection(FILE* f, const char* pszHead)
{
    char sz[1024];
    const size_t n = strlen(pszHead);
    while (ReadLine(f, sz, sizeof sz))
        if (_strnicmp(sz, pszHead, n) == 0) return true;
    return false;
}

} // namespace

bool AppendNewsStateSections(const char* pszPath, const NewsStateSections& s)
{
    FILE* f = fopen(pszPath, "at");
    if (!f) return false;
    fputs("[News Window Locations]\n", f);
    WriteRect(f, s.rcHeadlineBar);
    WriteRect(f, s.rcKeywordsBar);
    fprintf(f, "%d\n%d\n%d\n", s.bKeywordsHidden ? 1 : 0, s.bStoryHidden ? 1 : 0, s.bDetached ? 1 : 0);
    WriteRect(f, s.rcStoryWindow);
    fputs("[News Filters]\n", f);
    // A list holding a lone comma counts as empty.
    fprintf(f, "HasFilters = %c\n", s.list.size() > 1 ? 'Y' : 'N');
    fprintf(f, "FilterSource = %lu\n", static_cast<unsigned long>(s.dwSourceMask));
    // Every item that follows a comma, on a line of its own.
    for (size_t i = s.list.find(','); i != std::string::npos;) {
        // For ",A,B," this writes A and B; the comma at the end yields an empty item, which is
        // left out. Text in front of the first comma is not written.
        size_t j = s.list.find(',', i + 1);
        std::string item = s.list.substr(i + 1, j == std::string::npos ? std::string::npos : j - i - 1);
        if (!item.empty()) fprintf(f, "%s\n", item.c_str());
        i = j;
    }
    const bool bOk = !ferror(f);
    return fclose(f) == 0 && bOk;
}

bool ReadNewsStateSections(const char* pszPath, NewsStateSections* p)
{
    *p = NewsStateSections();
    FILE* f = fopen(pszPath, "rt");
    if (!f) return false;
    char sz[1024];
    if (SeekSection(f, "[News Window Locations]")) {
        for (int i = 0; i < 6; ++i) {
            if (!ReadLine(f, sz, sizeof sz)) break;
            switch (i) {
            case 0: p->rcHeadlineBar = ParseRect(sz); break;
            case 1: p->rcKeywordsBar = ParseRect(sz); break;
            case 2: p->bKeywordsHidden = atoi(sz) != 0; break;
            case 3: p->bStoryHidden = atoi(sz) != 0; break;
            case 4: p->bDetached = atoi(sz) != 0; break;
            default: p->rcStoryWindow = ParseRect(sz); break;
            }
            p->nLocationLines = i + 1;
        }
        // Only a section that is there but short ends the reading here. A file with no locations
        // section goes on to its filters.
        if (p->nLocationLines < 5) {
            fclose(f);
            return true;
        }
    }
    // The first search may have run to the end of the file, so the filters are looked for from the
    // top again.
    rewind(f);
    if (!SeekSection(f, "[News Filters]") || !ReadLine(f, sz, sizeof sz)) {
        fclose(f);
        return true;
    }
    // The flag is the character behind the 13 of "HasFilters = ".
    const bool bY = _strnicmp(sz, "HasFilters = ", 13) == 0 && sz[13] == 'Y';
    if (!ReadLine(f, sz, sizeof sz) || strncmp(sz, "FilterSource = ", 15) != 0) {
        fclose(f);
        return true;
    }
    p->bFilters = true;
    p->bHasFilters = bY;
    p->dwSourceMask = static_cast<DWORD>(strtoul(Trim(sz + 15).c_str(), nullptr, 10));
    if (bY) {
        // The symbols run to the next heading or the end of the file. Lines A and B are put back
        // together as ",A,B,", the form in which each symbol stands between two commas.
        while (ReadLine(f, sz, sizeof sz) && sz[0] != '[') {
            std::string item = Trim(sz);
            if (!item.empty()) p->list += "," + item;
        }
        if (!p->list.empty()) p->list += ",";
    }
    fclose(f);
    return true;
}
