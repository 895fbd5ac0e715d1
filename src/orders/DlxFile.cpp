// DLX layout files: the loader that turns "downloads\<layout>.dlx" into a region
// list and creates the control windows as fields of the window's view, the look-ups and changes
// on that list, and the whole-file look-ups (WINDOW values, the first region's title).
#include "orders/Dlx.h"

#include <windows.h>
#include <commctrl.h>

#include <ctype.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "orders/AlgoTypes.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "viewkit.h"

int g_nDlxLegCount = 0;
int g_nDlxTextHeight = 0;

namespace {

// ---- the line pushed back by DlxReadKeyLines ("that line is then read again") ----
// Text-mode ftell/fseek are unreliable on files with bare LF line ends, so the line that ends the
// key lines is kept here and handed out again by the next DlxReadLine of the same file.
struct PushedLine {
    FILE* pFile = nullptr;
    char sz[DLX_LINE_CHARS + 1] = "";
};
PushedLine s_pushed;

void PushBack(FILE* pFile, const char* psz)
{
    s_pushed.pFile = pFile;
    snprintf(s_pushed.sz, sizeof s_pushed.sz, "%s", psz);
}

void ForgetPushed(FILE* pFile)
{
    if (s_pushed.pFile == pFile)
        s_pushed.pFile = nullptr;
}

// Copies at most cch - 1 characters.
void CopyCut(char* pszOut, size_t cch, const char* psz, size_t n)
{
    if (n > cch - 1)
        n = cch - 1;
    memcpy(pszOut, psz, n);
    pszOut[n] = 0;
}

void TrimBlanks(char* psz)
{
    size_t n = strlen(psz);
    while (n > 0 && psz[n - 1] == ' ')
        psz[--n] = 0;
    size_t i = 0;
    while (psz[i] == ' ')
        ++i;
    if (i)
        memmove(psz, psz + i, n - i + 1);
}

int ReadInt(const char* psz)
{
    long n = strtol(psz, nullptr, 10);
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : (int)n;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The fields of a REGION or CONTROL line, one after another: comma separated, a run of commas is
// one separator (no field is ever empty), a field ends at the line end as well.
class FieldReader {
public:
    explicit FieldReader(const char* p) : m_p(p) {}
    // The next field, cut to cch - 1 characters; false (and an empty text) when none is left.
    bool Next(char* pszOut, size_t cch)
    {
        pszOut[0] = 0;
        SkipSeparators();
        if (!*m_p || IsLineEnd(*m_p))
            return false;
        const char* q = m_p;
        while (*q && *q != ',' && !IsLineEnd(*q))
            ++q;
        CopyCut(pszOut, cch, m_p, (size_t)(q - m_p));
        m_p = q;
        return true;
    }
    int NextInt()
    {
        char sz[64];
        Next(sz, sizeof sz);
        return ReadInt(sz);
    }
    void NextTrimmed(char* pszOut, size_t cch)
    {
        Next(pszOut, cch);
        TrimBlanks(pszOut);
    }
    // The rest of the line up to CR or LF.
    void Rest(char* pszOut, size_t cch)
    {
        SkipSeparators();
        const char* q = m_p;
        while (*q && !IsLineEnd(*q))
            ++q;
        CopyCut(pszOut, cch, m_p, (size_t)(q - m_p));
        m_p = q;
    }

private:
    void SkipSeparators()
    {
        while (*m_p == ',')
            ++m_p;
    }
    const char* m_p;
};

bool StartsWithFolder(const char* psz, size_t* pn)
{
    static const char kFolder[] = "downloads";
    size_t n = sizeof kFolder - 1;
    if (_strnicmp(psz, kFolder, n) == 0 && (psz[n] == '\\' || psz[n] == '/')) {
        *pn = n + 1;
        return true;
    }
    return false;
}

struct ClassRow {
    unsigned nClass;
    const char* pszWindowClass;
    DWORD dwStyle;
};

const ClassRow kClassRows[] = {
    {DLX_CLASS_STATIC, "Static", 0x40000000},
    {DLX_CLASS_EDIT, "Edit", 0x40810080},
    {DLX_CLASS_GROUP, "Button", 0x40000007},
    {DLX_CLASS_PUSH, "Button", 0x40010020},
    {DLX_CLASS_CHECK, "Button", 0x40010003},
    {DLX_CLASS_COMBO_EDIT, "ComboBox", 0x40A00042},
    {DLX_CLASS_COMBO_LIST, "ComboBox", 0x40A00003},
    {DLX_CLASS_TRACKBAR, "msctls_trackbar32", 0x40000000},
    {DLX_CLASS_UPDOWN, "msctls_updown32", 0x40800000},
    {DLX_CLASS_RADIO, "Button", 0x40010009},
    {DLX_CLASS_LINE, "pvLine32", 0x40000000},
    {DLX_CLASS_DATE, "VOVODateEdit", 0x4000100C},
};

const ClassRow* FindClassRow(unsigned nClass)
{
    for (const ClassRow& r : kClassRows)
        if (r.nClass == nClass)
            return &r;
    return nullptr;
}

tdDlxItemRec* NewRecord()
{
    return static_cast<tdDlxItemRec*>(calloc(1, sizeof(tdDlxItemRec)));
}

void FreeControl(tdDlxItemRec* p)
{
    free(p->pszAction);
    free(p);
}

void AppendAction(tdDlxItemRec* pRec, const char* pszValue)
{
    size_t nAdd = strlen(pszValue);
    if (nAdd > DLX_ACTION_PIECE_CHARS)
        nAdd = DLX_ACTION_PIECE_CHARS;
    size_t nHave = pRec->pszAction ? strlen(pRec->pszAction) : 0;
    size_t nCap = pRec->nActionCapacity > 0 ? (size_t)pRec->nActionCapacity : 0;
    if (nHave + nAdd + 1 > nCap) {
        size_t nNew = nCap;
        while (nHave + nAdd + 1 > nNew)
            nNew += DLX_ACTION_STEP;
        char* p = static_cast<char*>(realloc(pRec->pszAction, nNew));
        if (!p)
            return;
        if (!pRec->pszAction)
            p[0] = 0;
        pRec->pszAction = p;
        pRec->nActionCapacity = (int)nNew;
    }
    memcpy(pRec->pszAction + nHave, pszValue, nAdd);
    pRec->pszAction[nHave + nAdd] = 0;
}

// The pieces of a key line between angle brackets: a run of "<" and ">" is one separator, so an
// empty pair of brackets gives no piece and the following piece (the line end) is taken instead.
class PieceReader {
public:
    explicit PieceReader(const char* p) : m_p(p) {}
    bool Next(std::string* pOut, size_t nMax)
    {
        while (*m_p == '<' || *m_p == '>')
            ++m_p;
        if (!*m_p)
            return false;
        const char* q = m_p;
        while (*q && *q != '<' && *q != '>')
            ++q;
        pOut->assign(m_p, std::min((size_t)(q - m_p), nMax));
        m_p = q;
        return true;
    }

private:
    const char* m_p;
};

// The view of a window: the window's own, else the one of its nearest view ancestor.
HVIEW ViewOf(HWND hWnd) { return hWnd ? vwGetView(hWnd) : nullptr; }

// The dialog items of one window by id, as GetDlgItem finds them (the first child in z-order with
// the id), kept while a layout makes its fields so that a look-up walks no list of children.
// When a field made later shares its id with a child already known, which of the two GetDlgItem
// finds depends on where the new one went in z-order: from then on GetDlgItem itself answers.
class DialogItems {
public:
    explicit DialogItems(HWND hWnd) : m_hWnd(hWnd)
    {
        for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            m_items.emplace(GetWindowLongPtrA(h, GWLP_ID), h);
    }
    HWND Find(unsigned nId) const
    {
        if (!m_bExact)
            return GetDlgItem(m_hWnd, (int)nId);
        auto it = m_items.find((LONG_PTR)(int)nId);
        return it == m_items.end() ? nullptr : it->second;
    }
    void Made(HWND h)
    {
        if (h && GetParent(h) == m_hWnd && !m_items.emplace(GetWindowLongPtrA(h, GWLP_ID), h).second)
            m_bExact = false;
    }

private:
    HWND m_hWnd;
    std::unordered_map<LONG_PTR, HWND> m_items;
    bool m_bExact = true;
};

// Puts the children of hWnd in the order the list's tab orders give: the controls with a tab
// order on top, lowest first (equal ones in list order), the others below them in the order they
// had. Only the windows out of that order move, each straight behind the one before it: the
// longest run of children already in order (by the final order) stays where it is.
void ApplyTabOrder(HWND hWnd, tdDlxItemRec* pList, const DialogItems& items)
{
    struct Entry {
        int nTab;
        int nIndex;
        HWND h;
    };
    std::vector<Entry> order;
    int nIndex = 0;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl, ++nIndex) {
            HWND h = items.Find(c->nId);
            if (!h)
                continue;
            LONG s = GetWindowLongA(h, GWL_STYLE);
            LONG t = c->nTabOrder ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP);
            if (t != s)
                SetWindowLongA(h, GWL_STYLE, t);
            if (c->nTabOrder > 0)
                order.push_back({c->nTabOrder, nIndex, h});
        }
    if (order.empty())
        return;
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.nTab != b.nTab ? a.nTab < b.nTab : a.nIndex < b.nIndex;
    });
    // The final order: each tabbed window once, at its lowest place, then the rest as they are.
    std::vector<HWND> now;
    for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        now.push_back(h);
    std::unordered_map<HWND, int> place;   // the place in the final order
    std::vector<HWND> final;
    for (const Entry& e : order)
        if (place.emplace(e.h, (int)final.size()).second)
            final.push_back(e.h);
    for (HWND h : now)
        if (place.emplace(h, (int)final.size()).second)
            final.push_back(h);
    // The longest run of the children as they stand whose final places rise: those stay.
    std::vector<int> seq;
    for (HWND h : now)
        seq.push_back(place[h]);
    std::vector<int> tails, tailAt, prev(seq.size(), -1);
    for (int i = 0; i < (int)seq.size(); ++i) {
        int k = (int)(std::lower_bound(tails.begin(), tails.end(), seq[i]) - tails.begin());
        if (k == (int)tails.size()) {
            tails.push_back(seq[i]);
            tailAt.push_back(i);
        } else {
            tails[k] = seq[i];
            tailAt[k] = i;
        }
        prev[i] = k ? tailAt[k - 1] : -1;
    }
    std::vector<char> stays(final.size(), 0);
    for (int i = tailAt.empty() ? -1 : tailAt.back(); i >= 0; i = prev[i])
        stays[seq[i]] = 1;
    for (size_t i = 0; i < final.size(); ++i)
        if (!stays[i])
            SetWindowPos(final[i], i ? final[i - 1] : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

// ---- files and lines ----

namespace {

// The name is a layout name, alone or after "downloads\" (the dialog's form); either way the file
// is the layout's under the installation's "downloads\" folder, built by AlgoLayoutPath.
bool DlxLayoutFilePath(const char* pszName, std::string* pPath)
{
    if (!pszName)
        return false;
    size_t n = 0;
    const char* pszLayout = StartsWithFolder(pszName, &n) ? pszName + n : pszName;
    return AlgoLayoutPath(pszLayout, pPath);
}

} // namespace

FILE* DlxOpenFile(const char* pszName)
{
    std::string path;
    if (!DlxLayoutFilePath(pszName, &path)) {
        LogEvent("DLX layout name refused: \"%s\"", pszName ? pszName : "");
        return nullptr;
    }
    FILE* f = fopen(path.c_str(), "r");
    if (f)
        ForgetPushed(f);
    return f;
}

char* DlxReadLine(char* psz, int cch, FILE* pFile)
{
    if (!psz || cch <= 0 || !pFile)
        return nullptr;
    if (s_pushed.pFile == pFile) {
        s_pushed.pFile = nullptr;
        snprintf(psz, (size_t)cch, "%s", s_pushed.sz);
        return psz;
    }
    return fgets(psz, cch < DLX_LINE_CHARS + 1 ? cch : DLX_LINE_CHARS + 1, pFile);
}

void DlxCloseFile(FILE* pFile)
{
    if (!pFile)
        return;
    ForgetPushed(pFile);
    fclose(pFile);
}

bool DlxIsComment(const char* psz) { return psz[0] == '/' && psz[1] == '/'; }
bool DlxIsRegionLine(const char* psz) { return !DlxIsComment(psz) && strstr(psz, "REGION") != nullptr; }
bool DlxIsControlLine(const char* psz)
{
    return !DlxIsComment(psz) && !strstr(psz, "REGION") && strstr(psz, "CONTROL") != nullptr;
}
bool DlxIsKeyLine(const char* psz)
{
    return psz[0] == '\t' && !strstr(psz, "CONTROL") && !strstr(psz, "REGION") && !strstr(psz, "//");
}

namespace {

// The fields both kinds of line share: id to anchor, then (a region's kind standing between)
// the shown flag, the percentages and the four lists.
void ReadCommonFields(FieldReader& f, tdDlxItemRec* pRec, bool bRegion)
{
    pRec->nId = (unsigned)f.NextInt();
    f.NextTrimmed(pRec->szName, sizeof pRec->szName);
    f.NextTrimmed(pRec->szCaption, sizeof pRec->szCaption);
    pRec->nClass = (unsigned)f.NextInt();
    pRec->x = f.NextInt();
    pRec->y = f.NextInt();
    pRec->cx = f.NextInt();
    pRec->cy = f.NextInt();
    pRec->nAnchor = (unsigned)f.NextInt();
    if (bRegion)
        pRec->nRegionKind = (unsigned)f.NextInt();
    pRec->bShown = pRec->bEnabled = (unsigned)f.NextInt();
    pRec->nPercentWidth = f.NextInt();
    pRec->nPercentHeight = f.NextInt();
    f.Next(pRec->szLeftList, sizeof pRec->szLeftList);
    f.Next(pRec->szTopList, sizeof pRec->szTopList);
    f.Next(pRec->szWidthList, sizeof pRec->szWidthList);
    f.Next(pRec->szHeightList, sizeof pRec->szHeightList);
}

} // namespace

void DlxParseRegionLine(const char* pszLine, tdDlxItemRec* pRec)
{
    FieldReader f(strlen(pszLine) > 6 ? pszLine + 6 : "");
    pRec->nRegion = f.NextInt();
    ReadCommonFields(f, pRec, true);
    f.Rest(pRec->szText, sizeof pRec->szText);
    pRec->nTabOrder = 0;
}

void DlxParseControlLine(const char* pszLine, tdDlxItemRec* pRec)
{
    FieldReader f(strlen(pszLine) > 12 ? pszLine + 12 : "");
    pRec->nRegion = -1;
    ReadCommonFields(f, pRec, false);
    char sz[DLX_LINE_CHARS + 1];
    f.Rest(sz, sizeof sz);
    pRec->nTabOrder = ReadInt(sz);
}

void DlxParseKeyLine(const char* pszLine, tdDlxItemRec* pRec)
{
    const char* p = strchr(pszLine, '<');
    if (!p)
        return;
    PieceReader r(p);
    std::string key, value;
    while (r.Next(&key, DLX_KEY_CHARS) && r.Next(&value, DLX_VALUE_CHARS)) {
        if (key == "MISC")
            CopyCut(pRec->szMisc, sizeof pRec->szMisc, value.data(), value.size());
        else if (key == "INIT")
            CopyCut(pRec->szInit, sizeof pRec->szInit, value.data(), value.size());
        else if (key == "MOD")
            pRec->nStyleBits = (unsigned)strtoul(value.c_str(), nullptr, 16);
        else if (key == "SAVE")
            pRec->bSave = ReadInt(value.c_str()) != 0;
        else if (key == "INDEX")
            CopyCut(pRec->szIndex, sizeof pRec->szIndex, value.data(), value.size());
        else if (key == "ACT")
            AppendAction(pRec, value.c_str());
    }
}

// ---- loading and freeing ----

namespace {

HWND CreateControl(HWND hWnd, tdDlxItemRec* pRec);

// DlxReadKeyLines with the window's dialog items known (null: GetDlgItem asked); the window made
// joins them.
void ReadKeyLines(HWND hWnd, tdDlxItemRec* pRec, FILE* pFile, DialogItems* pItems)
{
    if (!pRec || !pFile)
        return;
    // The dialog's own control: no key lines, no window; the file stays where it is.
    if (hWnd && (pItems ? pItems->Find(pRec->nId) : GetDlgItem(hWnd, (int)pRec->nId)))
        return;
    char sz[DLX_LINE_CHARS + 1];
    while (DlxReadLine(sz, sizeof sz, pFile)) {
        if (!DlxIsKeyLine(sz)) {
            PushBack(pFile, sz);
            break;
        }
        DlxParseKeyLine(sz, pRec);
    }
    HWND h = CreateControl(hWnd, pRec);
    if (pItems)
        pItems->Made(h);
}

} // namespace

void DlxReadKeyLines(HWND hWnd, tdDlxItemRec* pRec, FILE* pFile) { ReadKeyLines(hWnd, pRec, pFile, nullptr); }

void DlxCreateControl(HWND hWnd, tdDlxItemRec* pRec) { CreateControl(hWnd, pRec); }

namespace {

HWND CreateControl(HWND hWnd, tdDlxItemRec* pRec)
{
    if (!pRec)
        return nullptr;
    const ClassRow* pRow = FindClassRow(pRec->nClass);
    if (!pRow)
        return nullptr;
    DWORD dwStyle = pRow->dwStyle | pRec->nStyleBits;
    if (pRec->bShown)
        dwStyle |= WS_VISIBLE;
    const int nStep = g_nDlxTextHeight - 4;
    if (strstr(pRec->szMisc, "LEG")) {
        char c = pRec->szMisc[0];
        if (c >= '0' && c <= '9' && c - '0' < g_nDlxLegCount)
            pRec->y += (c - '0') * nStep;
        else
            dwStyle &= ~WS_VISIBLE;
    }
    if (strstr(pRec->szMisc, "EXTENDING"))
        pRec->cy += g_nDlxLegCount * nStep;
    if (strstr(pRec->szMisc, "EXTENDED"))
        pRec->y += g_nDlxLegCount * nStep;
    HVIEW view = ViewOf(hWnd);
    if (!view)
        return nullptr;
    return vwCreateField(view, pRow->pszWindowClass, (int)pRec->nId, pRec->szCaption, dwStyle, 0, pRec->x, pRec->y,
                         pRec->cx, pRec->cy, 0, 0);
}

} // namespace

int LoadDlxFile(HWND hWnd, const char* pszName, tdDlxItemRec** ppList)
{
    if (!ppList || *ppList)
        return 0;
    FILE* pFile = DlxOpenFile(pszName);
    if (!pFile)
        return 0;
    tdDlxItemRec* pLastRegion = nullptr;
    tdDlxItemRec* pLastControl = nullptr;
    char sz[DLX_LINE_CHARS + 1];
    int nResult = 1;
    std::unique_ptr<DialogItems> items(hWnd ? new DialogItems(hWnd) : nullptr);
    while (DlxReadLine(sz, sizeof sz, pFile)) {
        if (DlxIsComment(sz))
            continue;
        if (DlxIsRegionLine(sz)) {
            tdDlxItemRec* r = NewRecord();
            if (!r)
                break;
            DlxParseRegionLine(sz, r);
            if (pLastRegion)
                pLastRegion->pNextRegion = r;
            else
                *ppList = r;
            pLastRegion = r;
            pLastControl = nullptr;
        } else if (DlxIsControlLine(sz)) {
            if (!pLastRegion) {
                nResult = 0;
                break;
            }
            tdDlxItemRec* c = NewRecord();
            if (!c)
                break;
            DlxParseControlLine(sz, c);
            ReadKeyLines(hWnd, c, pFile, items.get());
            if (HWND h = items ? items->Find(c->nId) : nullptr) {
                LONG s = GetWindowLongA(h, GWL_STYLE);
                LONG t = c->nClass == DLX_CLASS_EXISTING ? (s | 0x8000) : (s & ~0x8000);
                if (t != s)
                    SetWindowLongA(h, GWL_STYLE, t);
            }
            if (pLastControl)
                pLastControl->pNextControl = c;
            else
                pLastRegion->pNextControl = c;
            pLastControl = c;
        }
    }
    DlxCloseFile(pFile);
    if (!nResult)
        return 0;
    if (hWnd)
        ApplyTabOrder(hWnd, *ppList, *items);
    for (tdDlxItemRec* r = *ppList; r; r = r->pNextRegion)
        if (r->nRegionKind == 2)
            DlxShowRegion(0, r);
    return 1;
}

void DlxFreeRegions(tdDlxItemRec** ppList)
{
    if (!ppList)
        return;
    tdDlxItemRec* r = *ppList;
    while (r) {
        tdDlxItemRec* c = r->pNextControl;
        while (c) {
            tdDlxItemRec* n = c->pNextControl;
            FreeControl(c);
            c = n;
        }
        tdDlxItemRec* n = r->pNextRegion;
        free(r->pRegionData);
        FreeControl(r);
        r = n;
    }
    *ppList = nullptr;
}

// ---- finding records ----

tdDlxItemRec* DlxFindControl(unsigned nId, tdDlxItemRec* pList)
{
    if (!nId)
        return nullptr;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion) {
        if (r->nId == nId)
            return r;
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
            if (c->nId == nId)
                return c;
    }
    return nullptr;
}

tdDlxItemRec* DlxFindRegion(int nRegion, tdDlxItemRec* pList)
{
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        if (r->nRegion == nRegion)
            return r;
    return nullptr;
}

namespace {
unsigned s_nLastFoundId = 0;
}

unsigned DlxFindControlByName(const char* pszName, tdDlxItemRec* pList)
{
    if (!pszName)
        return 0;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
            if (c->nId && strcmp(c->szName, pszName) == 0)
                return s_nLastFoundId = c->nId;
    return 0;
}

unsigned DlxFindNextByName(const char* pszName, tdDlxItemRec* pList, int nCount)
{
    if (pszName) {
        int n = 0;
        for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
            for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl) {
                if (strcmp(c->szName, pszName) != 0)
                    continue;
                ++n;
                if (c->nId && c->nId != s_nLastFoundId && n > nCount)
                    return s_nLastFoundId = c->nId;
            }
    }
    return s_nLastFoundId = 0;
}

unsigned DlxFindFollowingByName(const char* pszName, tdDlxItemRec* pList, unsigned nId)
{
    if (!pszName || !nId)
        return 0;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl) {
            if (c->nId != nId)
                continue;
            for (tdDlxItemRec* d = c->pNextControl; d; d = d->pNextControl)
                if (d->nId && strcmp(d->szName, pszName) == 0)
                    return d->nId;
            return 0;
        }
    return 0;
}

unsigned DlxFindSpinnerOfBuddy(HWND hWnd, unsigned nId, tdDlxItemRec* pList)
{
    if (!hWnd || !nId)
        return 0;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl) {
            if (c->nClass != DLX_CLASS_UPDOWN || !c->bEnabled || !c->nId)
                continue;
            HWND hSpin = GetDlgItem(hWnd, (int)c->nId);
            HWND hBuddy = hSpin ? (HWND)SendMessageA(hSpin, UDM_GETBUDDY, 0, 0) : nullptr;
            if (hBuddy && (unsigned)GetDlgCtrlID(hBuddy) == nId)
                return c->nId;
        }
    return 0;
}

int DlxControlHeight(unsigned nId, tdDlxItemRec* pList)
{
    tdDlxItemRec* p = DlxFindControl(nId, pList);
    return p ? p->cyCur : 0;
}

// ---- changing records ----

int DlxShowControl(unsigned bShown, unsigned nId, tdDlxItemRec* pList)
{
    tdDlxItemRec* p = DlxFindControl(nId, pList);
    if (!p)
        return 0;
    if (p->bEnabled)
        p->bShown = bShown;
    return 1;
}

int DlxSetControlState(unsigned nState, unsigned nId, tdDlxItemRec* pList)
{
    tdDlxItemRec* p = DlxFindControl(nId, pList);
    if (!p)
        return 0;
    p->bEnabled = p->bShown = nState;
    return 1;
}

int DlxShowRegion(unsigned bShown, tdDlxItemRec* pRegion)
{
    if (!pRegion)
        return 0;
    pRegion->bShown = bShown;
    for (tdDlxItemRec* c = pRegion->pNextControl; c; c = c->pNextControl)
        if (c->bEnabled)
            c->bShown = bShown;
    return 1;
}

tdDlxItemRec* DlxSetControlData(unsigned nId, int nValue, tdDlxItemRec* pList)
{
    tdDlxItemRec* p = DlxFindControl(nId, pList);
    if (p)
        p->nPercentHeight = nValue;
    return p;
}

bool DlxIsControlShown(unsigned nId, tdDlxItemRec* pList)
{
    tdDlxItemRec* p = DlxFindControl(nId, pList);
    if (!p)
        return false;
    if (p->nRegion >= 0)
        return p->bShown && p->cyCur != 0;
    return p->bShown != 0;
}

void DlxSetCaptions(HWND hWnd, tdDlxItemRec* pList)
{
    if (!hWnd)
        return;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
            if ((c->nClass == DLX_CLASS_STATIC || c->nClass == DLX_CLASS_PUSH) && c->szCaption[0])
                if (HWND h = GetDlgItem(hWnd, (int)c->nId))
                    SetWindowTextA(h, c->szCaption);
}

bool DlxIsInRegion5(unsigned nId, tdDlxItemRec* pList)
{
    if (!nId)
        return false;
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion) {
        if (strcmp(r->szName, "IDC_Region5") != 0)
            continue;
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
            if (c->nId == nId)
                return true;
    }
    return false;
}

bool DlxIsVisible(HWND hWnd, unsigned nId, tdDlxItemRec* pList, bool bFlag)
{
    if (DlxIsInRegion5(nId, pList))
        return bFlag;
    HWND h = hWnd ? GetDlgItem(hWnd, (int)nId) : nullptr;
    return h && IsWindowVisible(h);
}

// ---- list texts and whole-file look-ups ----

int DlxListItem(const char* pszList, int n, char* pszOut)
{
    if (!pszList || n < 0)
        return -1;
    const char* p = pszList;
    for (int i = 0; i < n; ++i) {
        p = strchr(p, ',');
        if (!p)
            return -1;
        ++p;
    }
    const char* q = strchr(p, ',');
    size_t len = q ? (size_t)(q - p) : strlen(p);
    while (len > 0 && IsLineEnd(p[len - 1]))
        --len;
    if (pszOut)
        CopyCut(pszOut, 256, p, len);
    return n;
}

int DlxListIndex(const char* pszList, int nValue)
{
    if (!pszList)
        return nValue;
    char sz[256];
    for (int i = 0; DlxListItem(pszList, i, sz) == i; ++i)
        if (ReadInt(sz) == nValue)
            return i;
    return nValue;
}

int DlxWindowValue(const char* pszKey, const char* pszName)
{
    FILE* pFile = DlxOpenFile(pszName);
    if (!pFile)
        return -1;
    char sz[DLX_LINE_CHARS + 1];
    int nResult = 0;
    bool bWindow = false, bFound = false;
    while (!bFound && DlxReadLine(sz, sizeof sz, pFile)) {
        if (!bWindow) {
            bWindow = !DlxIsComment(sz) && strstr(sz, "WINDOW");
            continue;
        }
        if (sz[0] != '\t')
            break;
        const char* p = strchr(sz, '<');
        if (!p)
            continue;
        PieceReader r(p);
        std::string key, value;
        if (!r.Next(&key, DLX_KEY_CHARS) || !r.Next(&value, DLX_VALUE_CHARS))
            continue;   // a key without a value is passed over
        if (pszKey && key == pszKey) {
            nResult = ReadInt(value.c_str());
            bFound = true;
        }
    }
    DlxCloseFile(pFile);
    return nResult;
}

void DlxFirstRegionTitle(char* pszOut, const char* pszName)
{
    if (!pszOut)
        return;
    FILE* pFile = DlxOpenFile(pszName);
    if (!pFile)
        return;
    char sz[DLX_LINE_CHARS + 1];
    while (DlxReadLine(sz, sizeof sz, pFile)) {
        if (!DlxIsRegionLine(sz))
            continue;
        FieldReader f(sz);
        char szField[DLX_LINE_CHARS + 1];
        if (f.Next(szField, sizeof szField) && f.Next(szField, sizeof szField) && f.Next(szField, sizeof szField)) {
            TrimBlanks(szField);
            CopyCut(pszOut, 128, szField, strlen(szField));
        }
        break;
    }
    DlxCloseFile(pFile);
}

void DlxTextHeight(HWND hWnd)
{
    if (!hWnd)
        return;
    HDC hdc = GetDC(hWnd);
    if (!hdc)
        return;
    // A view of the kit does not answer WM_GETFONT; its fields carry its font.
    HFONT hFont = (HFONT)SendMessageA(hWnd, WM_GETFONT, 0, 0);
    for (HWND h = GetWindow(hWnd, GW_CHILD); !hFont && h; h = GetWindow(h, GW_HWNDNEXT))
        hFont = (HFONT)SendMessageA(h, WM_GETFONT, 0, 0);
    HGDIOBJ hOld = hFont ? SelectObject(hdc, hFont) : nullptr;
    TEXTMETRICA tm;
    if (GetTextMetricsA(hdc, &tm))
        g_nDlxTextHeight = tm.tmHeight;
    if (hOld)
        SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);
}
