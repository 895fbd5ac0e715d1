// The allocation model: the allocation rows of one position in the assignment table, the
// candidate accounts, the user's edits with their share, price and cost rules, the balance
// check and the rows sent back to the server.
#include "PoolpaneInternal.h"

#include "orders/OrderGuard.h"

#include <math.h>
#include <string.h>

// Keeps one position's allocation in two forms: the rows the user sees, and m_records, which holds
// a server-format record for each row under its table row number. Edits are read from the table,
// judged against the record and stored there, and ShowModelRow then redraws the row from the
// record. A table has to be attached first, and the position set before rows are added, because
// blank rows copy its key and order id. CheckAllocationBalance sums the records and leaves the
// unallocated share count for the next account edit. SaveModelRows sends the records, not the
// table's text.
void SetUpAllocTable(tdWinTableRec* t)
{
    t->commitOnClickAway = 1;
    LOGFONTA lf = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, GetSysColor(COLOR_HIGHLIGHTTEXT), (int)GetSysColor(COLOR_HIGHLIGHT));
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(200, 200, 200), 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, RGB(0, 0, 0), 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, GetSysColor(COLOR_3DLIGHT), (int)GetSysColor(COLOR_BTNSHADOW));
    WtSet(t, WT_TBL_SETOPTIONS, 0, 0xC4, 0);
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_PREFERENCES, "Setup Table Preferences");
}

AllocationModel::AllocationModel() = default;

// Gives -1 when no table is attached, so a result has to be tested before it serves as a column
// index.
int AllocationModel::Col(int nFieldId) const { return m_pTable ? WtFindColumn(m_pTable, nFieldId, 0) : -1; }

bool AllocationModel::AttachModelTable(HWND hTable)
{
    // Dropped first, so a window of another class leaves the model detached; the other methods
    // test m_pTable before they touch the table.
    m_hTable = nullptr;
    m_pTable = nullptr;
    char szClass[20] = "";
    GetClassNameA(hTable, szClass, sizeof szClass);
    tdWinTableRec* t = _stricmp(szClass, "WinTbl") == 0 ? WtFromWindow(hTable) : nullptr;
    if (!t)
        return false;
    m_hTable = hTable;
    m_pTable = t;
    // The saved settings are loaded before the set-up below, so the colours, decimals and options
    // set here are applied after them.
    LoadAllocToolSettings();
    SetUpAllocTable(t);
    // ShowModelRow refers to these colours by index: 0 for an ordinary row, 1 for a row whose
    // status is still 8, 2 for the account and name cells in defaults-only mode, 3 for the first
    // column, whose text has the same colour as its background.
    WtSetColorIndexColors(t, 0, RGB(0, 127, 0), RGB(255, 255, 255));
    WtSetColorIndexColors(t, 1, RGB(0, 0, 255), RGB(255, 255, 255));
    WtSetColorIndexColors(t, 2, GetSysColor(COLOR_GRAYTEXT), RGB(255, 255, 255));
    WtSetColorIndexColors(t, 3, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
    for (int id : {AF_PRICE, AF_COST, AF_COMMS})
        WtSetColumnDecimals(t, id, 4);
    WtSet(t, WT_TBL_SETOPTIONS, 0, 0x1204, 0);
    if (g_pool.bDefaultsOnly)
        for (int id : {AF_ACCOUNT, AF_NAME})
            if (Col(id) >= 0)
                WtSetColumnAttr(t, WT_COL_FLAGS, Col(id), 0x400);
    if (IsPoolpaneFeature(0x800000) && Col(AF_NAME) >= 0)
        WtSetColumnAttr(t, WT_COL_HEADER, Col(AF_NAME), reinterpret_cast<INT_PTR>("Custodian"));
    return true;
}

void AllocationModel::LoadAllocToolSettings()
{
    // The name has no path, so the file is looked for in the process's current directory; when it
    // is absent the table keeps its present layout.
    if (m_pTable && GetFileAttributesA("AllocTool.def") != INVALID_FILE_ATTRIBUTES)
        WtLoadSettings(m_pTable, "AllocTool.def", 2);
}

void AllocationModel::SaveAllocToolSettings()
{
    if (m_pTable)
        WtSaveSettings(m_pTable, "AllocTool.def", 2);
}

// Rows and records go together because the records are keyed by row number. Zeroing the product
// mask makes the next AddModelRecord rebuild the name choices. The position and the candidate
// accounts stay.
void AllocationModel::ClearModel()
{
    if (m_pTable) {
        m_bChanged = false;
        WtClearRows(m_pTable, 1);
    }
    m_nProductMask = 0;
    m_records.clear();
}

void AllocationModel::SetModelPosition(const AllocPositionRec* p)
{
    // Null zeroes only the figures; domain, account, key and order id keep their last values.
    if (!p) {
        m_dTotalCost = m_dAvgPrice = 0;
        m_nTotalShares = m_nSide = m_nRemaining = 0;
        return;
    }
    m_domain = Field(p->szDomain, sizeof p->szDomain);
    m_account = Field(p->szAccount, sizeof p->szAccount);
    m_key = p->key;
    m_nSide = p->nSide;
    m_nTotalShares = p->nQuantity;
    m_dAvgPrice = p->dAvgPrice;
    // The cost is derived, not received: 300 shares at 12.50 give 3750. CheckAllocationBalance and
    // the cost limit in ApplyModelCellEdit measure against it.
    m_dTotalCost = m_nTotalShares * m_dAvgPrice;
    m_order = Field(p->szOrderId, sizeof p->szOrderId);
    m_nRemaining = m_nTotalShares;
}

void AllocationModel::GetModelTotals(int& nShares, double& dAvgPrice, double& dCost) const
{
    nShares = m_nTotalShares;
    dAvgPrice = m_dAvgPrice;
    dCost = m_dTotalCost;
}

// Returns the new row's number, or -1 without a table or when the row can't be added. The caller
// must then store a record under that number, since ShowModelRow and ApplyModelCellEdit refuse a
// row that has none.
int AllocationModel::AppendModelRow()
{
    if (!m_pTable)
        return -1;
    AssignRow row = {};
    int n = WtAddRow(m_pTable, 0, &row, WT_POS_END);
    if (n < 0)
        return -1;
    WtSetRowState(m_pTable, n, 0);
    PutText(row.szSymbol, sizeof row.szSymbol, Field(m_key.szSymbol, sizeof m_key.szSymbol), 31);
    WtWriteRow(m_pTable, 0, n, &row);
    return n;
}

// Replaces whatever record the row had. With null it builds a blank one that carries the
// position's key and order id, with status 8 until an edit changes its figures.
void AllocationModel::StoreModelRecord(int nRow, const AllocRowRec* p)
{
    AllocRowRec r = {};
    if (p) {
        r = *p;
    } else {
        r.nStatus = 8;
        r.key = m_key;
        PutText(r.szOrderId, sizeof r.szOrderId, m_order);
    }
    r.szOrderId[23] = 0;
    m_records[nRow] = r;
}

// The text is both input and output: an unknown type code leaves the caller's text as it was. The
// amount always comes from the record, but becomes 0 for a type that takes no amount.
void AllocationModel::CommTypeText(const AllocRowRec& r, std::string& text, double& dAmount) const
{
    dAmount = r.dCommission;
    if (const CommissionType* c = FindCommissionType(r.nCommType)) {
        text = c->pszName;
        if (!c->bAmount)
            dAmount = 0.0;
    }
}

// The name is set in every case, so a caller may ignore the result: it falls back to the account
// itself when the account isn't listed or is listed without a name. Only the first case returns
// false.
bool AllocationModel::LookupAccountName(const std::string& account, std::string& name) const
{
    name = account;
    for (const AllocAccountRec& a : m_accounts)
        if (_stricmp(Field(a.szAccount, sizeof a.szAccount).c_str(), account.c_str()) == 0) {
            std::string n = Field(a.szName, sizeof a.szName);
            if (!n.empty())
                name = n;
            return true;
        }
    return false;
}

namespace {
// An account A100 named Growth reads "Growth (A100)"; without a name it reads just "A100".
std::string DisplayText(const AllocAccountRec& a)
{
    std::string name = Field(a.szName, sizeof a.szName), account = Field(a.szAccount, sizeof a.szAccount);
    return name.empty() ? account : name + " (" + account + ")";
}
} // namespace

// Reverses DisplayText by building the text of each account and comparing without regard to case.
// The first match wins. No match gives an empty string, which ApplyModelCellEdit takes as no
// change of account.
std::string AllocationModel::ResolveAccountDisplay(const std::string& display) const
{
    for (const AllocAccountRec& a : m_accounts)
        if (_stricmp(DisplayText(a).c_str(), display.c_str()) == 0)
            return Field(a.szAccount, sizeof a.szAccount);
    return "";
}

bool AllocationModel::ShowModelRow(int nRow, bool bAddBlank)
{
    auto it = m_records.find(nRow);
    if (!m_pTable || it == m_records.end())
        return false;
    const AllocRowRec& r = it->second;
    AssignRow row = {};
    // The present row is read first so that cells not set below, such as the name of an unlisted
    // account, survive the write.
    WtReadRow(m_pTable, 0, nRow, &row);
    row.nQuantity = r.nShares;
    char sz[96];
    // A price of 0 stands for the position's average and shows as AVG; 12.5 shows as 12.5000.
    // Reading AVG back in ApplyModelCellEdit yields 0 again, so the two forms agree.
    if (r.dPrice == 0)
        snprintf(sz, sizeof sz, "AVG");
    else
        snprintf(sz, sizeof sz, "%.4f", r.dPrice);
    PutText(row.szPrice, sizeof row.szPrice, sz, 79);
    row.dCost = r.dCost;
    std::string account = Field(r.szAllocAccount, sizeof r.szAllocAccount);
    PutText(row.szAccount, sizeof row.szAccount, account, 15);
    PutText(row.szCmta, sizeof row.szCmta, Field(r.szCmta, sizeof r.szCmta), 15);
    std::string name;
    if (LookupAccountName(account, name))
        PutText(row.szName, sizeof row.szName, name, 31);
    PutText(row.szSymbol, sizeof row.szSymbol, Field(r.key.szSymbol, sizeof r.key.szSymbol), 31);
    PutText(row.szSide, sizeof row.szSide, AllocSideText(r.nSide), 23);
    std::string type = Field(row.szCommsType, sizeof row.szCommsType);
    double dAmount = row.dComms;
    CommTypeText(r, type, dAmount);
    PutText(row.szCommsType, sizeof row.szCommsType, type);
    row.dComms = dAmount;
    WtWriteRow(m_pTable, 0, nRow, &row);

    int nColumns = WtGet(m_pTable, WT_COL_COUNT, 0, nullptr);
    if (nColumns > 0) {
        std::vector<unsigned char> colors((size_t)nColumns, r.nStatus == 8 ? 1 : 0);
        colors[0] = 3;
        if (g_pool.bDefaultsOnly)
            for (int id : {AF_ACCOUNT, AF_NAME})
                if (Col(id) >= 0 && Col(id) < nColumns)
                    colors[(size_t)Col(id)] = 2;
        WtSetRowCellColors(m_pTable, 0, nRow, colors.data(), nColumns);
    }
    // A fresh blank row is added only when the last row has shares. The new row has none, so
    // redrawing it doesn't add yet another.
    if (bAddBlank && nRow == WtGet(m_pTable, WT_ROW_COUNT, 0, nullptr) - 1 && r.nShares > 0) {
        int n = AppendModelRow();
        if (n >= 0)
            StoreModelRecord(n, nullptr);
    }
    return true;
}

void AllocationModel::AddModelAccount(const AllocAccountRec& r)
{
    // Mark 1 starts a new list, so the old accounts and their choices go first; the marked record
    // itself is then kept as the first entry.
    if (r.nListMark == 1) {
        m_accounts.clear();
        if (m_pTable && Col(AF_NAME) >= 0)
            WtSetColumnChoices(m_pTable, 0, Col(AF_NAME), "");
    }
    if (r.nListMark != 0)
        m_accounts.push_back(r);
    // Forces AddModelRecord to rebuild the choices, even if the next record has the same product
    // as the last.
    m_nProductMask = 0;
}

void AllocationModel::BuildNameChoices(uint32_t nMask)
{
    std::vector<SetupTab> tabs = SetupTabs();
    SetupTab tab = tabs[0];
    // Tabs are tried from the last down to index 1, and index 0 is the fallback when none shares a
    // bit with the mask. SetupTabs must therefore return at least one tab.
    for (size_t i = tabs.size(); i-- > 1;)
        if (tabs[i].nMask & nMask) {
            tab = tabs[i];
            break;
        }
    std::string list;
    for (const AllocAccountRec& a : m_accounts) {
        // An account has to fit both the product and the tab. One with mask 0 fits every product,
        // yet is listed only under a tab whose own mask is 0.
        bool bProduct = a.nProductMask == 0 || (a.nProductMask & nMask);
        bool bTab = (a.nProductMask & tab.nMask) || (a.nProductMask == 0 && tab.nMask == 0);
        if (!bProduct || !bTab)
            continue;
        std::string text = DisplayText(a).substr(0, 63);
        // The 2 covers the tab separator and the terminating zero, keeping the list under 2048
        // bytes. A list of 1985 with an entry of 61 reaches 2048 and stops there; later accounts
        // are left out.
        if (list.size() + text.size() + 2 >= 2048)
            break;
        if (!list.empty())
            list += '\t';
        list += text;
    }
    int c = Col(AF_NAME);
    if (c < 0)
        return;
    WtSetColumnChoices(m_pTable, 0, c, list.c_str());
    WtSetColumnAttr(m_pTable, g_pool.bDefaultsOnly ? WT_COL_SETFLAGS : WT_COL_CLEARFLAGS, c, 0x400);
}

void AllocationModel::AddModelRecord(const AllocRowRec& r)
{
    if (!m_pTable)
        return;
    std::string account = Field(r.szAllocAccount, sizeof r.szAllocAccount);
    std::string symbol = Field(r.key.szSymbol, sizeof r.key.szSymbol);
    // A record with no account, symbol or shares is a request for an empty entry row, not data to
    // show.
    if (account.empty() && symbol.empty() && r.nShares == 0) {
        int n = AppendModelRow();
        if (n >= 0)
            StoreModelRecord(n, nullptr);
        m_bChanged = false;
        return;
    }
    // A product without a mask can't be matched to accounts, so its record is dropped.
    uint32_t nMask = ProductCodeMask(r.key);
    if (nMask == 0)
        return;
    if (nMask != m_nProductMask) {
        m_nProductMask = nMask;
        BuildNameChoices(nMask);
    }
    int nRow = -1;
    // A record without a positive sequence number updates the row that already shows the same
    // account, symbol and side, if there is one. A numbered record always gets a row of its own.
    if (r.nSequence <= 0) {
        int nCount = WtGet(m_pTable, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < nCount && nRow < 0; ++i) {
            AssignRow row = {};
            if (WtReadRowAt(m_pTable, 0, i, &row) < 0)
                continue;
            // The loop counts positions, while records are keyed by row number, hence the
            // conversion through WtGetRowAt on a match.
            if (Field(row.szAccount, sizeof row.szAccount) == account &&
                Field(row.szSymbol, sizeof row.szSymbol) == symbol &&
                _stricmp(Field(row.szSide, sizeof row.szSide).c_str(), AllocSideText(r.nSide).c_str()) == 0)
                nRow = WtGetRowAt(m_pTable, 0, i);
        }
    }
    if (nRow < 0)
        nRow = AppendModelRow();
    if (nRow < 0)
        return;
    StoreModelRecord(nRow, &r);
    ShowModelRow(nRow, false);
}

// Starts with the record's own values, replaces the one for the edited column, then compares each
// with the record, so an unchanged cell stores nothing. Returns false when the row has no record
// or the quantity is refused.
bool AllocationModel::ApplyModelCellEdit(int nRow, int nColumn)
{
    auto it = m_records.find(nRow);
    if (!m_pTable || it == m_records.end())
        return false;
    AllocRowRec& r = it->second;
    int nShares = r.nShares, nType = r.nCommType;
    double dPrice = r.dPrice, dCost = r.dCost, dAmount = r.dCommission;
    std::string account = Field(r.szAllocAccount, sizeof r.szAllocAccount), cmta;
    AssignRow row = {};
    WtReadRow(m_pTable, 0, nRow, &row);
    if (nColumn == Col(AF_NAME)) {
        account = ResolveAccountDisplay(Field(row.szName, sizeof row.szName));
        m_bChanged = true;
    } else if (nColumn == Col(AF_ACCOUNT)) {
        // An account typed here needn't be in the list. Its name cell is written now because
        // ShowModelRow leaves that cell alone for an unlisted account.
        account = Field(row.szAccount, sizeof row.szAccount);
        std::string name;
        LookupAccountName(account, name);
        PutText(row.szName, sizeof row.szName, name, 31);
        WtWriteRow(m_pTable, 0, nRow, &row);
    } else if (nColumn == Col(AF_QUANTITY)) {
        // An account's share count is a whole number above 0: another is refused with its reason
        // and the row shows the record's own count again.
        int nReason = CheckOrderQuantity(row.nQuantity);
        if (nReason != ORDER_QTY_OK) {
            char sz[96];
            OrderQuantityRefusal(nReason, "Quantity", sz, sizeof sz);
            m_refusal = std::string(sz) + "\n" + ORDER_REFUSAL_LINE2;
            ShowModelRow(nRow, true);
            return false;
        }
        nShares = row.nQuantity;
    } else if (nColumn == Col(AF_PRICE)) {
        std::string s = Field(row.szPrice, sizeof row.szPrice);
        // atof stops at a comma, so "1,250.5" would otherwise be read as 1.
        s.erase(std::remove(s.begin(), s.end(), ','), s.end());
        dPrice = atof(s.c_str());
    } else if (nColumn == Col(AF_COST)) {
        dCost = row.dCost;
    } else if (nColumn == Col(AF_COMMS_TYPE)) {
        const CommissionType* c = FindCommissionTypeByName(Field(row.szCommsType, sizeof row.szCommsType));
        nType = c ? c->nCode : 0;
    } else if (nColumn == Col(AF_COMMS)) {
        const CommissionType* c = FindCommissionTypeByName(Field(row.szCommsType, sizeof row.szCommsType));
        dAmount = c && !c->bAmount ? 0.0 : row.dComms;
    } else if (nColumn == Col(AF_CMTA)) {
        cmta = Field(row.szCmta, sizeof row.szCmta);
    }
    if (!account.empty() && account != Field(r.szAllocAccount, sizeof r.szAllocAccount)) {
        PutText(r.szAllocAccount, sizeof r.szAllocAccount, account, 15);
        // Giving an empty row an account offers it all the shares still free: with 600 of 1000
        // allocated it gets 400. The figure is as of the last CheckAllocationBalance, or the whole
        // position if none has run since it was set.
        if (nShares == 0)
            nShares = m_nRemaining;
        m_bChanged = true;
    }
    r.key = m_key;
    PutText(r.szOrderId, sizeof r.szOrderId, m_order);
    r.szOrderId[23] = 0;
    // A count above the position's total isn't stored, and the redraw at the end shows the old one
    // again.
    if (nShares != r.nShares && nShares <= m_nTotalShares) {
        r.nShares = nShares;
        r.dCost = PriceOrAverage(dPrice) * nShares;
        r.nStatus = 0;
        m_bChanged = true;
    }
    double dCandidate = dCost != 0 ? dCost : PriceOrAverage(dPrice) * nShares;
    if (dCandidate != r.dCost && r.nShares != 0) {
        if (!(dCandidate > m_dTotalCost))
            r.dCost = dCandidate;
        r.nStatus = 0;
        m_bChanged = true;
        if (r.dPrice != 0)
            r.dPrice = r.dCost / r.nShares;
    }
    if (dPrice != r.dPrice) {
        r.dPrice = dPrice;
        // With a price of 0 the average applies: 100 shares at an average of 12.50 cost 1250.
        r.dCost = r.nShares * (dPrice != 0 ? dPrice : m_dAvgPrice);
        r.nStatus = 0;
        m_bChanged = true;
    }
    if (nType != r.nCommType) {
        r.nCommType = (uint8_t)nType;
        r.nStatus = 0;
        m_bChanged = true;
    }
    if (dAmount != r.dCommission) {
        r.dCommission = dAmount;
        r.nStatus = 0;
        m_bChanged = true;
    }
    // Clearing the cell keeps the stored value. At most 5 characters are kept, so "123456" becomes
    // "12345"; the field is zeroed first so that a shorter value leaves no remains of a longer
    // one.
    if (!cmta.empty() && cmta != Field(r.szCmta, sizeof r.szCmta)) {
        memset(r.szCmta, 0, sizeof r.szCmta);
        memcpy(r.szCmta, cmta.data(), cmta.size() < 5 ? cmta.size() : 5);
        m_bChanged = true;
    }
    ShowModelRow(nRow, true);
    return true;
}

// Returns true only when each row with shares has an account, the shares add up to the position
// exactly, and the cost either matches or can be absorbed by rows without a price. The new average
// is what those unpriced shares would have to cost.
bool AllocationModel::CheckAllocationBalance(std::string& message, int& nAllocated, int& nRemaining,
                                             double& dNewAverage)
{
    message.clear();
    nAllocated = nRemaining = 0;
    dNewAverage = 0.0;
    if (!m_pTable)
        return false;
    long nAll = 0, nPriced = 0, nUnpriced = 0;
    double dPricedCost = 0;
    bool bIncomplete = false;
    for (const auto& e : m_records) {
        const AllocRowRec& r = e.second;
        nAll += r.nShares;
        if (r.dPrice != 0) {
            nPriced += r.nShares;
            dPricedCost += r.nShares * r.dPrice;
        } else {
            nUnpriced += r.nShares;
        }
        if (r.nShares != 0 && !r.szAllocAccount[0])
            bIncomplete = true;
    }
    // Leaves before the divisions below, which need a position with shares.
    if (m_nTotalShares == 0)
        return false;
    nAllocated = (int)nAll;
    nRemaining = m_nTotalShares - (int)nAll;
    bool bComputed = false;
    char sz[256];
    // With every share priced nothing is left to absorb a difference, so the priced cost must
    // match the total to within a millionth.
    if (nPriced == m_nTotalShares) {
        if (fabs(dPricedCost - m_dTotalCost) >= 0.000001) {
            snprintf(sz, sizeof sz, " Total COST mismatch : $%.4lf should be %.4lf", dPricedCost, m_dTotalCost);
            message = sz;
            dNewAverage = 0.0;
        } else {
            dNewAverage = m_dTotalCost / m_nTotalShares;
            bComputed = true;
        }
    } else {
        // For 1000 shares costing 10000, with 400 priced at 11, the other 600 must average (10000
        // - 4400) / 600, about 9.3333. The divisor can't be 0 here, as the branch above takes that
        // case.
        dNewAverage = (m_dTotalCost - dPricedCost) / (m_nTotalShares - nPriced);
        bComputed = true;
    }
    if (bComputed && dNewAverage < 0)
        message = " New Average price will be NEGATIVE to balance the total cost. ";
    // Tested last so that an excess of shares replaces any message about cost: 1050 against 1000
    // reports 50 too many.
    if (nAll > m_nTotalShares) {
        snprintf(sz, sizeof sz, " Total Shares Exceeded by %ld.  Total Should be : %ld", nAll - m_nTotalShares,
                 (long)m_nTotalShares);
        message = sz;
    }
    // Kept for ApplyModelCellEdit, which gives this count to an empty row when it receives an
    // account.
    m_nRemaining = m_nTotalShares - (int)nAll;
    return !bIncomplete && nAll == m_nTotalShares && (fabs(dPricedCost - m_dTotalCost) < 0.000001 || nUnpriced > 0);
}

void AllocationModel::SaveModelRows(const std::string& domain, const std::string& account, const std::string& order,
                                    const AllocPositionKey& key, int nSide, int nAccountType)
{
    int nCounter = 1;
    for (const auto& e : m_records) {
        // A copy is stamped with the caller's identity and sent, so the model's own records stay
        // as they were.
        AllocRowRec r = e.second;
        PutText(r.szDomain, sizeof r.szDomain, domain, 15);
        PutText(r.szAccount, sizeof r.szAccount, account, 15);
        PutText(r.szOrderId, sizeof r.szOrderId, order);
        r.szOrderId[23] = 0;
        r.nSide = nSide;
        // Numbers start at 1 and are also used up by rows without an account, which aren't sent:
        // an account, a blank and another account go out as 1 and 3.
        r.nSequence = nCounter++;
        r.nAccountType = (int8_t)nAccountType;
        r.b162 = 0;
        r.nProductMask = ProductCodeMask(key);
        if (r.szAllocAccount[0])
            SendAlloc(MSG_ALLOC_ROW, &r, sizeof r);
    }
    m_bChanged = false;
}

// Sends a single record of kind -2 with no allocation account or shares. The table and m_records
// aren't touched; only the changed mark is cleared.
void AllocationModel::SendAllocReset(const std::string& domain, const std::string& account, const std::string& order,
                                     const AllocPositionKey& key, int nSide, int nAccountType)
{
    AllocRowRec r = {};
    r.nKind = -2;
    r.nSequence = 1;
    PutText(r.szDomain, sizeof r.szDomain, domain, 15);
    PutText(r.szAccount, sizeof r.szAccount, account, 15);
    r.key = key;
    r.nSide = nSide;
    PutText(r.szOrderId, sizeof r.szOrderId, order);
    r.szOrderId[23] = 0;
    r.nAccountType = (int8_t)nAccountType;
    SendAlloc(MSG_ALLOC_ROW, &r, sizeof r);
    m_bChanged = false;
}
