// The Level II skins file.
#include "toolkit/SkinSet.h"

#include <stdlib.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

SkinSet g_SkinSet;
const char kSkinsFile[] = "skins.ini";

namespace {

void ShowSkinError() {
    ShowMessageBox(nullptr, "Skin configuration file may be corrupt.  Please contact Support.", "Skin Error",
                   MB_ICONERROR);
}

bool IsSkipped(const char* psz) {
    // A comment line starts with two dashes. A line of spaces is not skipped, because the test
    // below passes over line-end characters alone.
    if (strncmp(psz, "--", 2) == 0) return true;
    return psz[strspn(psz, "\r\n")] == 0;
}

// The next line that is not empty and no comment; false at the end of the file.
bool NextLine(FILE* f, char* psz, int cch) {
    while (fgets(psz, cch, f)) {
        if (!IsSkipped(psz)) return true;
    }
    return false;
}

// Copies one comma-separated field without its leading spaces and trailing blanks, cut to fit.
void CopyField(char* pszOut, int cch, const char* pBegin, const char* pEnd) {
    while (pBegin < pEnd && *pBegin == ' ') ++pBegin;
    while (pEnd > pBegin && (pEnd[-1] == ' ' || pEnd[-1] == '\t' || pEnd[-1] == '\r' || pEnd[-1] == '\n')) --pEnd;
    int n = static_cast<int>(pEnd - pBegin);
    if (n > cch - 1) n = cch - 1;
    memcpy(pszOut, pBegin, n);
    pszOut[n] = 0;
}

// Needs three commas: "Blue, blue.bmp, MMID, 3" gives the three texts and the value 3. A line with
// fewer leaves the entry untouched, and a value that is no number reads as 0.
bool ParseEntry(const char* psz, tdSkinEntry* e) {
    const char* c1 = strchr(psz, ',');
    const char* c2 = c1 ? strchr(c1 + 1, ',') : nullptr;
    const char* c3 = c2 ? strchr(c2 + 1, ',') : nullptr;
    if (!c3) return false;
    CopyField(e->szName, sizeof e->szName, psz, c1);
    CopyField(e->szBitmap, sizeof e->szBitmap, c1 + 1, c2);
    CopyField(e->szLayout, sizeof e->szLayout, c2 + 1, c3);
    e->nValue = atoi(c3 + 1);
    return true;
}

int LoadDlx(HWND hWnd, const char* pszLayout, void* pList) {
    // Without a host hook nothing is loaded and the answer is 0.
    return g_Host.pfnLoadDlxFile ? g_Host.pfnLoadDlxFile(hWnd, pszLayout, pList) : 0;
}

} // namespace

SkinSet::SkinSet() = default;

SkinSet::~SkinSet() { Free(); }

void SkinSet::Free() {
    free(m_pEntries);
    m_pEntries = nullptr;
    m_nEntries = 0;
}

int SkinSet::Select(int n) {
    m_nSet = n;
    return Load();
}

int SkinSet::Reload(int n) {
    // Load reads entries only while none are held, so the old ones must go first for the new set's
    // lines to be read.
    Free();
    m_nSet = n;
    return Load();
}

int SkinSet::Load() {
    if (m_nSet < 0 || GetFileAttributesA(kSkinsFile) == INVALID_FILE_ATTRIBUTES) {
        LogEvent("LVLII Skins: %s Does not exist", kSkinsFile);
        ShowSkinError();
        return -1;
    }
    FILE* f = fopen(kSkinsFile, "rt");
    if (!f) {
        LogEvent("LVLII Skins: %s could not opened", kSkinsFile);
        ShowSkinError();
        return -1;
    }
    // A negative count cannot be held; a count past the entries one set may have is held as
    // that many, and every index below is bounded by what is held.
    bool bOk = FindSection(f) && m_nCount >= 0;
    if (bOk && m_nCount != 0 && !m_pEntries) {
        // A count line of 80 gets 50 slots. The memory has to be zeroed: slots that no line fills
        // keep an empty name, which is where FillCombo stops.
        int nAlloc = m_nCount < kMaxEntries ? m_nCount : kMaxEntries;
        m_pEntries = static_cast<tdSkinEntry*>(calloc(nAlloc, sizeof(tdSkinEntry)));
        if (m_pEntries) {
            m_nEntries = nAlloc;
            ReadEntries(f);
        } else {
            bOk = false;
        }
    }
    // Closed before the result is examined, so the failure path does not leave the file open.
    fclose(f);
    if (!bOk) {
        LogEvent("LVLII Skins: Could not Load Skins. ");
        ShowSkinError();
        return -1;
    }
    return 0;
}

bool SkinSet::FindSection(FILE* f) {
    char szWant[16];
    snprintf(szWant, sizeof szWant, "[%i]", m_nSet);
    char sz[256];
    bool bFound = false;
    while (!bFound && fgets(sz, sizeof sz, f)) {
        if (sz[0] != '[') continue;
        // Cutting after the bracket removes the line end, so the comparison can be exact.
        if (char* p = strchr(sz, ']')) p[1] = 0;
        // The first match in file order wins: a "[0]" placed ahead of "[3]" is taken for set 3.
        bFound = strcmp(sz, szWant) == 0 || strcmp(sz, "[0]") == 0;
    }
    if (!bFound) return false;
    // A new section header where the title or the count should be means that the section is
    // incomplete, and the load fails.
    if (!NextLine(f, sz, sizeof sz) || sz[0] == '[') return false;
    lstrcpynA(m_szTitle, sz, sizeof m_szTitle);
    if (!NextLine(f, sz, sizeof sz) || sz[0] == '[') return false;
    m_nCount = atoi(sz);
    return true;
}

int SkinSet::ReadEntries(FILE* f) {
    int n = 0;
    char sz[256];
    while (n < m_nEntries && n < kMaxEntries && NextLine(f, sz, sizeof sz) && sz[0] != '[') {
        // A line that does not parse uses up no slot; the next one is read into the same entry.
        if (ParseEntry(sz, &m_pEntries[n])) ++n;
    }
    return n;
}

int SkinSet::FillCombo(HWND hCombo) {
    if (!m_pEntries) return 0;
    // Entry 0 is not offered. In an empty, unsorted box entry 1 lands at position 0, which is why
    // SetViewBitmap adds 1 to the position.
    int i = 1;
    for (; i < m_nEntries && m_pEntries[i].szName[0]; ++i) {
        SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_pEntries[i].szName));
    }
    return i;
}

void SkinSet::SetViewBitmap(int nIndex, void* hView, int nField) {
    int nEntry = nIndex + 1;
    if (!m_pEntries || nEntry < 0 || nEntry >= m_nEntries || !m_pEntries[nEntry].szBitmap[0]) return;
    char sz[300];
    snprintf(sz, sizeof sz, "@BITMAP(%s)", m_pEntries[nEntry].szBitmap);
    vwSetFieldString(static_cast<HVIEW>(hView), nField, sz);
}

int SkinSet::LoadLayout(int nIndex, HWND hWnd, void* pList) {
    if (nIndex < 0) return -1;
    if (m_pEntries && nIndex < m_nEntries) {
        const tdSkinEntry& e = m_pEntries[nIndex];
        // An entry without a layout name loads "MMID" too, but still answers its own value.
        LoadDlx(hWnd, e.szLayout[0] ? e.szLayout : "MMID", pList);
        return e.nValue;
    }
    LoadDlx(hWnd, "MMID", pList);
    return 0;
}
