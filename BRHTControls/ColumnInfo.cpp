// The column layout of a list control: positions, visibility, widths, titles.
#define BRHTCONTROLS_BUILD
#include "BRHTControls.h"

// Keeps the order, width, visibility and title of each column in m_columns and translates between
// three numberings: the column number, the sub-item (visible columns by ascending column number)
// and the display position, which counts hidden columns too. Two caches derived from m_columns
// answer the sub-item and position lookups. They are filled on demand, so a change of order or
// visibility has to drop them. Visible positions are found by walking the display positions and
// skipping hidden columns, which relies on Renumber keeping the orders dense from 0.
void CColumnInfoManager::ClearColumns()
{
    m_columns.clear();
    ClearCaches();
}

void CColumnInfoManager::ClearCaches()
{
    m_subItems.clear();
    m_positions.clear();
}

void CColumnInfoManager::InitDefaultOrder(int n)
{
    ClearColumns();
    for (int c = 0; c < n; ++c)
        AddColumn(c);
}

// A column that already exists keeps its width, title and visibility; only its order goes back to
// c.
void CColumnInfoManager::AddColumn(int c)
{
    CVLCColumnInfo& i = m_columns[c];
    i.m_nOrder = c;
    ClearCaches();
}

bool CColumnInfoManager::SetTitle(int c, const std::string& s)
{
    if (!Has(c))
        return false;
    m_columns[c].m_strName = s;
    return true;
}

bool CColumnInfoManager::SetWidth(int c, int n)
{
    if (!Has(c))
        return false;
    m_columns[c].m_nWidth = n;
    return true;
}

bool CColumnInfoManager::SetVisible(int c, bool b)
{
    if (!Has(c))
        return false;
    m_columns[c].m_bVisible = b;
    ClearCaches();
    return true;
}

bool CColumnInfoManager::SetOrder(int c, int n)
{
    m_columns[c].m_nOrder = n; // creates the column: the order key lists every column
    ClearCaches();
    return true;
}

std::string CColumnInfoManager::GetTitle(int c) const
{
    auto it = m_columns.find(c);
    return it == m_columns.end() ? std::string() : it->second.m_strName;
}

int CColumnInfoManager::GetWidth(int c) const
{
    auto it = m_columns.find(c);
    return it == m_columns.end() ? 0 : it->second.m_nWidth;
}

bool CColumnInfoManager::IsVisible(int c) const
{
    auto it = m_columns.find(c);
    return it != m_columns.end() && it->second.m_bVisible;
}

int CColumnInfoManager::GetOrder(int c) const
{
    auto it = m_columns.find(c);
    return it == m_columns.end() ? 0 : it->second.m_nOrder;
}

// Each cache is filled only while empty, so a stale one survives until it is cleared. Sub-items
// follow the map's key order, not the display order: with columns 0, 1, 2 and 1 hidden, sub-item 1
// is column 2.
void CColumnInfoManager::BuildCaches()
{
    if (m_subItems.empty())
        for (auto& kv : m_columns)
            if (kv.second.m_bVisible)
                m_subItems.push_back(kv.first);
    if (m_positions.empty())
        for (auto& kv : m_columns)
            m_positions[kv.second.m_nOrder] = kv.first;
}

int CColumnInfoManager::ColumnOfSubItem(int k)
{
    if (k < 0)
        return -1;
    BuildCaches();
    return k < (int)m_subItems.size() ? m_subItems[(size_t)k] : -1;
}

int CColumnInfoManager::SubItemOfColumn(int c)
{
    BuildCaches();
    for (size_t k = 0; k < m_subItems.size(); ++k)
        if (m_subItems[k] == c)
            return (int)k;
    return -1;
}

int CColumnInfoManager::ColumnAtPosition(int p)
{
    BuildCaches();
    auto it = m_positions.find(p);
    return it == m_positions.end() ? -1 : it->second;
}

int CColumnInfoManager::ColumnAtVisiblePosition(int p)
{
    if (p < 0)
        return -1;
    for (int pos = 0; pos < GetCount(); ++pos) {
        int c = ColumnAtPosition(pos);
        // p counts down on visible columns only. With column 1 of 0, 1, 2 hidden and p = 1,
        // position 0 lowers p to 0, position 1 is skipped and position 2 matches.
        if (c >= 0 && IsVisible(c) && p-- == 0)
            return c;
    }
    return -1;
}

// For a hidden column this is the place it would take if shown.
int CColumnInfoManager::VisiblePositionOf(int c) const
{
    if (c < 0)
        return -1;
    int nOrder = GetOrder(c), n = 0;
    for (auto& kv : m_columns)
        if (kv.second.m_bVisible && kv.second.m_nOrder < nOrder)
            ++n;
    return n;
}

void CColumnInfoManager::Renumber()
{
    std::multimap<int, int> byOrder;
    // Columns with a negative order are left out, which lets MoveToVisiblePosition park one.
    // Orders 0, 2, 5 become 0, 1, 2.
    for (auto& kv : m_columns)
        if (kv.second.m_nOrder >= 0)
            byOrder.insert({kv.second.m_nOrder, kv.first});
    int n = 0;
    for (auto& kv : byOrder)
        m_columns[kv.second].m_nOrder = n++;
    ClearCaches();
}

bool CColumnInfoManager::MoveToVisiblePosition(int c, int p)
{
    if (!Has(c) || p < 0)
        return false;
    int t = ColumnAtVisiblePosition(p);
    if (t < 0) {
        // Past the last visible column: an order equal to the count sorts behind all dense orders.
        m_columns[c].m_nOrder = GetCount();
        Renumber();
        return true;
    }
    int q = m_columns[t].m_nOrder;
    if (m_columns[c].m_nOrder == q)
        return true;
    // Parking the column closes its gap before room is made at q. Moving column 0 of 0, 1, 2 to
    // position 2 gives q = 2; the others become 0 and 1, none shifts, and the result is 1, 2, 0.
    m_columns[c].m_nOrder = -1;
    Renumber();
    for (auto& kv : m_columns)
        if (kv.second.m_nOrder >= q)
            ++kv.second.m_nOrder;
    m_columns[c].m_nOrder = q;
    Renumber();
    return true;
}

bool CColumnInfoManager::MoveUp(int c)
{
    if (!Has(c) || m_columns[c].m_nOrder <= 0)
        return false;
    int nOrder = m_columns[c].m_nOrder;
    int o = ColumnAtPosition(nOrder - 1);
    if (o >= 0)
        m_columns[o].m_nOrder = nOrder;
    m_columns[c].m_nOrder = nOrder - 1;
    // Swapping two orders changes neither visibility nor column numbers, so the sub-item cache
    // stays valid.
    m_positions.clear();
    return true;
}

bool CColumnInfoManager::MoveDown(int c)
{
    if (!Has(c) || m_columns[c].m_nOrder >= GetCount() - 1)
        return false;
    int nOrder = m_columns[c].m_nOrder;
    int o = ColumnAtPosition(nOrder + 1);
    if (o >= 0)
        m_columns[o].m_nOrder = nOrder;
    m_columns[c].m_nOrder = nOrder + 1;
    m_positions.clear();
    return true;
}

void CColumnInfoManager::ResetOrder()
{
    ClearCaches();
    for (auto& kv : m_columns)
        kv.second.m_nOrder = kv.first;
}

void CColumnInfoManager::ApplyOrderArray(const int* pArray, int n)
{
    // The old positions are read from this snapshot because each move below changes the live ones.
    // pArray[j] is the new visible position of the column formerly at j: {2, 0, 1} turns columns
    // 0, 1, 2 into 1, 2, 0.
    CColumnInfoManager copy = *this;
    if (m_columns.empty())
        InitDefaultOrder(n);
    for (int i = 0; i < n; ++i) {
        int j = 0;
        while (j < n && pArray[j] != i)
            ++j;
        int c = copy.ColumnAtVisiblePosition(j);
        if (c < 0)
            c = i;
        MoveToVisiblePosition(c, i);
    }
}
