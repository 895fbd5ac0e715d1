// Report data sources: the abstract report and the report over a record base.
#define BRHTCONTROLS_BUILD
#include "BRHTControls.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

// Feeds list views with rows, texts, colours and tree lines, pulled one row or cell at a time. A
// request picks the active index from the active column, fetches the record with GetRowPtr, then
// formats the value from its column descriptor or hands it to a callback. Changes travel the other
// way: the base calls Notify, which adjusts the items of the registered views if the changed index
// is the active one. SetDatabase starts these notifications and the destructor ends them.
// CReportBase holds the view list and plain defaults for reports that do not override them.
HINSTANCE BrhtControlsModule()
{
    // The function's own address lies in this library, so it identifies this module and not the
    // program that loaded it. The lookup runs once, on the first call.
    static HINSTANCE h = MfcModuleOf(reinterpret_cast<const void*>(&BrhtControlsModule));
    return h;
}

// ---- CReportBase ----

CReportBase::CReportBase() : m_views(new CViewList) {}
// A copy starts with no views. Sharing the pointer would make both destructors delete the same
// list.
CReportBase::CReportBase(const CReportBase&) : m_views(new CViewList) {}
CReportBase& CReportBase::operator=(const CReportBase&) { return *this; } // views stay our own
// Frees the list alone; the views belong to others.
CReportBase::~CReportBase() { delete m_views; }

CViewList* CReportBase::GetViews() { return m_views; }

// Duplicates are not filtered: a view added twice is refreshed twice and has to be removed twice,
// since RemoveView erases only the first match.
bool CReportBase::AddView(CVirtualListControl* pView)
{
    m_views->push_back(pView);
    return true;
}

bool CReportBase::RemoveView(CVirtualListControl* pView)
{
    auto it = std::find(m_views->begin(), m_views->end(), pView);
    if (it == m_views->end())
        return false;
    m_views->erase(it);
    return true;
}

int CReportBase::GetFieldFormat(int) const { return 0; }
int CReportBase::GetFieldWidth(int) const { return 100; }

// Level 0 and an empty mask mean no tree lines.
bool CReportBase::GetIndentInfo(int, int, int& nLevel, uint64_t& nMask) const
{
    nLevel = 0;
    nMask = 0;
    return true;
}

bool CReportBase::GetBackgroundColor(COLORREF& color) const
{
    color = GetSysColor(COLOR_WINDOW);
    return true;
}

bool CReportBase::GetFieldColors(int, int, COLORREF& text, COLORREF& back) const
{
    text = GetSysColor(COLOR_WINDOWTEXT);
    back = GetSysColor(COLOR_WINDOW);
    return true;
}

bool CReportBase::GetRowColors(int, COLORREF& text, COLORREF& back) const
{
    text = GetSysColor(COLOR_WINDOWTEXT);
    back = GetSysColor(COLOR_WINDOW);
    return true;
}

bool CReportBase::SetSortColumns(const std::list<int>&) { return false; }

bool CReportBase::RefreshViews()
{
    // Walks a copy, so a refresh that adds or removes a view cannot invalidate the iterator.
    CViewList views = *m_views;
    for (CVirtualListControl* v : views)
        v->RefreshView();
    return true;
}

// ---- CDBRecReport ----

CDBRecReport::CDBRecReport()
    : m_pDatabase(nullptr), m_nActiveColumn(-1), m_pfnFieldFormat(nullptr), m_pfnReserved(nullptr),
      m_pfnFieldName(nullptr), m_pfnFieldText(nullptr), m_pfnFieldWidth(nullptr),
      m_pfnIndentInfo(nullptr), m_pfnFieldCount(nullptr), m_pfnRowCount(nullptr),
      m_pfnRowPtr(nullptr), m_pfnFieldColors(nullptr), m_pfnRowColors(nullptr)
{
}

// The view list is left out on purpose: each report keeps its own.
void CDBRecReport::CopyFrom(const CDBRecReport& o)
{
    m_pDatabase = o.m_pDatabase;
    m_nActiveColumn = o.m_nActiveColumn;
    m_header = o.m_header;
    m_pfnFieldFormat = o.m_pfnFieldFormat;
    m_pfnReserved = o.m_pfnReserved;
    m_pfnFieldName = o.m_pfnFieldName;
    m_pfnFieldText = o.m_pfnFieldText;
    m_pfnFieldWidth = o.m_pfnFieldWidth;
    m_pfnIndentInfo = o.m_pfnIndentInfo;
    m_pfnFieldCount = o.m_pfnFieldCount;
    m_pfnRowCount = o.m_pfnRowCount;
    m_pfnRowPtr = o.m_pfnRowPtr;
    m_pfnFieldColors = o.m_pfnFieldColors;
    m_pfnRowColors = o.m_pfnRowColors;
}

// A copy reads the same base but is not registered with it: only SetDatabase registers, and
// the destructor unregisters the pair (notify, this) alone, so the original keeps its note.
CDBRecReport::CDBRecReport(const CDBRecReport& o) : CReportBase() { CopyFrom(o); }

CDBRecReport& CDBRecReport::operator=(const CDBRecReport& o)
{
    if (this != &o)
        CopyFrom(o);
    return *this;
}

CDBRecReport::~CDBRecReport()
{
    // Notify sets the pointer to null when the base closes, so a closed base is not called here.
    if (m_pDatabase)
        DbRemoveNotifyFunc(m_pDatabase, Notify, this);
}

bool CDBRecReport::SetDatabase(tdDbase* pDatabase)
{
    m_pDatabase = pDatabase;
    // The base is given this object's address, so a registered report must stay where it is in
    // memory until its destructor has run.
    DbAddNotifyFunc(pDatabase, Notify, this);
    return true;
}

bool CDBRecReport::SetHeaderInfo(const tdFieldData* pHeader)
{
    // Cleared even for a null header; the report then relies on its callbacks for the columns.
    m_header.clear();
    if (!pHeader)
        return false;
    static const char kZero[4] = {0, 0, 0, 0};
    // All four bytes must be zero to end the array, so a short title such as "No" does not stop
    // it. The entries are copied, and the caller's array is not needed afterwards.
    for (const tdFieldData* p = pHeader; memcmp(p->szName, kZero, 4) != 0; ++p)
        m_header.push_back(*p);
    return true;
}

bool CDBRecReport::SetIndexKey(int nBaseIndex, int nViewIndex, const std::string& key)
{
    DbAddView(m_pDatabase, nBaseIndex, nViewIndex, key);
    // Views show the active index only, so a new key on another one needs no refresh.
    if (nViewIndex == GetActiveIndex())
        RefreshViews();
    return true;
}

int CDBRecReport::GetIndexByColumn(int nColumn) const
{
    if (nColumn < 0 || nColumn >= (int)m_header.size())
        return -1;
    return m_header[(size_t)nColumn].nIndex;
}

int CDBRecReport::GetActiveIndex() const
{
    if (m_nActiveColumn < 0)
        return 0;
    int n = GetIndexByColumn(m_nActiveColumn);
    // SetActiveColumn accepts only columns with an index, but a later SetHeaderInfo can change the
    // descriptors under the active column. Index 0 is then the fallback.
    return n < 0 ? 0 : n;
}

void* CDBRecReport::GetRowPtr(int nIndex, int nRow) const
{
    // A base takes precedence; the row callback serves only reports without one and therefore gets
    // a null base.
    if (m_pDatabase)
        return DbGetEntryByIndex(m_pDatabase, nIndex, nRow);
    if (m_pfnRowPtr)
        return m_pfnRowPtr(nullptr, nIndex, nRow);
    return nullptr;
}

bool CDBRecReport::GetFieldText(const void* pRecord, int nIndex, int nColumn, char* pszBuffer, int nSize) const
{
    if (!pszBuffer || nSize <= 0)
        return false;
    // From here on a failure leaves an empty string in the buffer.
    pszBuffer[0] = 0;
    if (nColumn < 0 || nColumn >= GetNumberOfFields() || nColumn >= (int)m_header.size()) {
        // Columns beyond the header are the callback's.
        if (nColumn >= 0 && nColumn < GetNumberOfFields() && m_pfnFieldText)
            return m_pfnFieldText(m_pDatabase, nIndex, pRecord, nColumn, pszBuffer, nSize);
        return false;
    }
    const tdFieldData& f = m_header[(size_t)nColumn];
    if (f.nOffset < 0 || f.nType == 0)
        return m_pfnFieldText ? m_pfnFieldText(m_pDatabase, nIndex, pRecord, nColumn, pszBuffer, nSize) : false;
    if (!pRecord)
        return false;
    // A format may fill all 80 bytes without a terminator; the extra byte supplies one.
    char szFormat[81];
    memcpy(szFormat, f.szFormat, 80);
    szFormat[80] = 0;
    static const char* const kDefaults[9] = {"", "%s", "%d", "%ld", "%0.4f", "%0.4lf", "%s", "%s", ""};
    if (f.nType < 1 || f.nType > 8)
        return false;
    // A custom format must fit the argument its type passes: a string for types 1, 6 and 7, a long
    // for 2 and 3, a double for 4 and 5. Type 8 ignores it.
    const char* pszFormat = szFormat[0] ? szFormat : kDefaults[f.nType];
    const char* p = static_cast<const char*>(pRecord) + f.nOffset;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    switch (f.nType) {
    // The text in the record must be zero-terminated unless the format limits its length; snprintf
    // cuts the output to the buffer.
    case 1: snprintf(pszBuffer, (size_t)nSize, pszFormat, p); break;
    case 2:
    case 3: {
        int32_t v;
        // The offset need not be aligned for the type, so the value is copied out instead of being
        // read through a cast pointer.
        memcpy(&v, p, 4);
        // On Windows int and long are both 32 bits wide, so %d and %ld both read this argument.
        snprintf(pszBuffer, (size_t)nSize, pszFormat, (long)v);
        break;
    }
    case 4: {
        float v;
        memcpy(&v, p, 4);
        snprintf(pszBuffer, (size_t)nSize, pszFormat, (double)v);
        break;
    }
    case 5: {
        double v;
        memcpy(&v, p, 8);
        snprintf(pszBuffer, (size_t)nSize, pszFormat, v);
        break;
    }
    case 6: snprintf(pszBuffer, (size_t)nSize, pszFormat, *p ? "True" : "False"); break;
    case 7: {
        // A bit spec of 515 (2 * 256 + 3) tests bit 3 of the byte two past nOffset.
        uint8_t b = (uint8_t)p[f.nBitSpec >> 8];
        snprintf(pszBuffer, (size_t)nSize, pszFormat, (b >> (f.nBitSpec & 7)) & 1 ? "True" : "False");
        break;
    }
    case 8: {
        int32_t v;
        memcpy(&v, p, 4);
        // The time is packed as decimal digits: 93005 gives 9, 30 and 5, shown as 09:30:05.
        snprintf(pszBuffer, (size_t)nSize, "%02d:%02d:%02d", (int)(v / 10000), (int)((v % 10000) / 100),
                 (int)(v % 100));
        break;
    }
    }
#pragma GCC diagnostic pop
    return true;
}

int CDBRecReport::GetNumberOfRows() const
{
    // The count is that of the active index, so changing the active column can change the number
    // of rows.
    if (m_pDatabase)
        return DbNoEntriesByIndex(m_pDatabase, GetActiveIndex());
    return m_pfnRowCount ? m_pfnRowCount(nullptr, 0) : 0;
}

int CDBRecReport::GetNumberOfFields() const
{
    if (!m_header.empty())
        return (int)m_header.size();
    return m_pfnFieldCount ? m_pfnFieldCount(m_pDatabase) : 0;
}

bool CDBRecReport::GetFieldName(int nColumn, std::string& text) const
{
    if (nColumn >= 0 && nColumn < (int)m_header.size()) {
        const char* p = m_header[(size_t)nColumn].szName;
        // A title that fills all 80 bytes has no terminator, so the length is bounded by the
        // field.
        text.assign(p, strnlen(p, sizeof m_header[0].szName));
        return true;
    }
    if (m_pfnFieldName) {
        std::vector<char> buf(4096, '\0');
        bool b = m_pfnFieldName(m_pDatabase, nColumn, buf.data(), (int)buf.size());
        // Ends the text even if the callback filled the whole buffer.
        buf.back() = 0;
        text = buf.data();
        return b;
    }
    text.clear();
    return false;
}

bool CDBRecReport::GetFieldData(int nRow, int nColumn, std::string& text) const
{
    text.clear();
    int nIndex = GetActiveIndex();
    const void* pRecord = GetRowPtr(nIndex, nRow);
    if (!pRecord)
        return false;
    std::vector<char> buf(4096, '\0');
    bool b = GetFieldText(pRecord, nIndex, nColumn, buf.data(), (int)buf.size());
    // The callback is also the last resort for cells the descriptor could not format. A type 0
    // cell whose callback failed asks it a second time, so it must bear being called twice. The
    // buffer is emptied first to drop any partial text.
    if (!b && m_pfnFieldText) {
        buf[0] = 0;
        b = m_pfnFieldText(m_pDatabase, nIndex, pRecord, nColumn, buf.data(), (int)buf.size());
    }
    buf.back() = 0;
    if (b)
        text = buf.data();
    return b;
}

int CDBRecReport::GetFieldFormat(int nColumn) const
{
    if (nColumn >= 0 && nColumn < (int)m_header.size())
        return m_header[(size_t)nColumn].nFormat;
    return m_pfnFieldFormat ? m_pfnFieldFormat(m_pDatabase, nColumn) : 0;
}

int CDBRecReport::GetFieldWidth(int nColumn) const
{
    if (nColumn >= 0 && nColumn < (int)m_header.size())
        return m_header[(size_t)nColumn].nWidth;
    return m_pfnFieldWidth ? m_pfnFieldWidth(m_pDatabase, nColumn) : 100;
}

bool CDBRecReport::GetIndentInfo(int nRow, int nColumn, int& nLevel, uint64_t& nMask) const
{
    int nIndex = GetActiveIndex();
    const void* pRecord = GetRowPtr(nIndex, nRow);
    // Without a callback the outputs stay untouched and the result is false, unlike the base
    // class, which reports level 0 and true.
    if (!pRecord || !m_pfnIndentInfo)
        return false;
    return m_pfnIndentInfo(m_pDatabase, nIndex, pRecord, nColumn, nLevel, nMask);
}

bool CDBRecReport::GetRowColors(int nRow, COLORREF& text, COLORREF& back) const
{
    int nIndex = GetActiveIndex();
    const void* pRecord = GetRowPtr(nIndex, nRow);
    // False means the row has no colours of its own; GetFieldColors then goes on to the cell.
    if (!pRecord || !m_pfnRowColors)
        return false;
    return m_pfnRowColors(m_pDatabase, nIndex, pRecord, text, back);
}

bool CDBRecReport::GetFieldColors(int nRow, int nColumn, COLORREF& text, COLORREF& back) const
{
    // Row colours win over cell colours, and the system colours come last. A row callback that
    // returns true therefore hides the cell callback for that row.
    if (GetRowColors(nRow, text, back))
        return true;
    int nIndex = GetActiveIndex();
    const void* pRecord = GetRowPtr(nIndex, nRow);
    if (!pRecord)
        return false;
    if (m_pfnFieldColors && m_pfnFieldColors(m_pDatabase, nIndex, pRecord, nColumn, text, back))
        return true;
    return CReportBase::GetFieldColors(nRow, nColumn, text, back);
}

bool CDBRecReport::SetActiveColumn(int nColumn, bool bRebuild)
{
    // A column without an index leaves the active one in place; the views are refreshed and the
    // result is true all the same.
    if (GetIndexByColumn(nColumn) >= 0) {
        m_nActiveColumn = nColumn;
        if (bRebuild) {
            int nIndex = GetActiveIndex();
            CViewList views = *m_views;
            for (CVirtualListControl* v : views) {
                v->DeleteAllItems();
                for (int i = 0; i < GetNumberOfRows(); ++i)
                    InsertRow(nIndex, i);
            }
        }
    }
    RefreshViews();
    return true;
}

bool CDBRecReport::InsertRow(int nIndex, int nRow)
{
    // The base reports changes for its other indexes too; their row numbers mean nothing in a view
    // ordered by the active one.
    if (nIndex != GetActiveIndex())
        return true;
    for (CVirtualListControl* v : *m_views) {
        int nSel = v->GetFirstSelected();
        if (nSel < 0)
            nSel = 0;
        // The item carries no text: the list holds only a count, and the contents are asked for by
        // row number when drawn.
        v->InsertItem(nSel, nullptr);
        if (nRow == nSel)
            v->SetItemState(nSel, LVIS_SELECTED, LVIS_SELECTED);
        // The item goes in at the selection, not at the row: every row below may have changed.
        v->Invalidate(false);
    }
    return true;
}

bool CDBRecReport::DeleteRow(int nIndex, int nRow)
{
    if (nIndex != GetActiveIndex())
        return true;
    for (CVirtualListControl* v : *m_views) {
        // Read before the deletion, which takes the selected item and its state away.
        int nSel = v->GetFirstSelected();
        v->DeleteItem(nRow);
        if (nRow == nSel) {
            // Deleting the selected last row moves the selection up: with five rows and row 4
            // selected, four remain and 4 becomes 3. Otherwise the number stays and the following
            // row takes the selection.
            if (nSel > 0 && nSel >= v->GetItemCount())
                --nSel;
            v->SetItemState(nSel, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    return true;
}

bool CDBRecReport::UpdateRow(int nIndex, int nRow)
{
    if (nIndex != GetActiveIndex())
        return true;
    for (CVirtualListControl* v : *m_views) {
        int nSel = v->GetFirstSelected();
        // Redrawing is enough, because the view keeps no copy of the text and asks the report
        // again.
        v->RedrawItems(nRow, nRow);
        if (nRow == nSel)
            v->SetItemState(nSel, LVIS_SELECTED, LVIS_SELECTED);
    }
    return true;
}

int CDBRecReport::Notify(int nCode, int nIndex, int nRow, void* pUser)
{
    // pUser is the pointer SetDatabase registered; a static function has no other way to reach its
    // report.
    CDBRecReport* p = static_cast<CDBRecReport*>(pUser);
    switch (nCode) {
    case DB_NOTIFY_INSERT: p->InsertRow(nIndex, nRow); break;
    case DB_NOTIFY_DELETE: p->DeleteRow(nIndex, nRow); break;
    case DB_NOTIFY_UPDATE: p->UpdateRow(nIndex, nRow); break;
    // From now on rows and counts come from the callbacks, if set, and the destructor skips the
    // unregistering.
    case DB_NOTIFY_CLOSED: p->m_pDatabase = nullptr; break;
    default: break;
    }
    return 0;
}
