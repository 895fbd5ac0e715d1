// Export All (one CSV of every account's allocation rows), Print (the loaded account's rows from
// a hidden assignment table) and the account file of the server's notice.
#include "PoolpaneInternal.h"

#include <shellapi.h>
#include <string.h>

namespace {

std::string CurrentFolder()
{
    // The API ends the path with a separator only for a root such as C:\, so one is added
    // elsewhere and a caller can append a bare file name directly.
    char sz[MAX_PATH + 1] = "";
    GetCurrentDirectoryA(MAX_PATH, sz);
    std::string s = sz;
    if (s.empty() || (s.back() != '\\' && s.back() != '/'))
        s += '\\';
    return s;
}

// The pieces form a single heading line: every piece but the last ends in a comma and only the
// last has the line end. A new piece must keep its trailing comma, or two column names run
// together.
const char* const kAccountFileHeader[] = {
    "Account,Domain,TradingHalted,Entity,AccountName,FirstName,MiddleName,SSNId,Fund,Address1,Address2,Address3,"
    "Address4,City,State,",
    "Zip,HomePhone,OfficePhone,Cell,Fax,BirthDate,IRA,DVP,",
    "BprBuyStocksYn,BprBuyStocksAmt,BprBuyOptionsYn,BprBuyOptionsAmt,CanTradeOtcBB,CanTradeFutures,",
    "BprShortStocksYn,BprShortStocksAmt,BprSellNoYn,BprSellNoAmt,",
    "BprSellCoYn,CanShortOtcBB,CanShortFutures,",
    "Group1,Group2,Group3,Group4,TrdEntity,",
    "DoNotReport2Clearing,IgnoreTradeRules,IgnoreTrdRulesAfterHours,IgnoreShrtlst,IgnoreShrtLstAftHrs,"
    "OverrideOpenClose,DelPosNightly,",
    "IgnoreBpLim,BprAlwaysAllowToClosePositionYn,SmartOrders,AwayOrders,ShrtUnkOpt,UseOVRReclmdBp,DisableAutoDiv,",
    "IgnoreShortLstOtcBB,IgnoreShrtlistFutures,IgnoreExchThrsLst,IgnoreSellPosChk,AllowSecCover,AcceptOMSOrders,"
    "DoNotLoadPos,",
    "EstAnnlInc,EstNetWrth,EstLiqNetWrth,InitDep,RepCode,RR#,ClrAcct,ReplId,",
    "CMTA Rte1,CMTA Rte2,CMTA Rte3,CMTA Rte4,CMTA Rte5,CMTA Rte6,CMTA Rte7,CMTA Code1,CMTA Code2,CMTA Code3,"
    "CMTA Code4,CMTA Code5,CMTA Code6,CMTA Code7,",
    "YtoDPl,MtoDPl,Notes,BprDivider,BprMultiplier,FixedBpAmt,TotalExpLim,",
    "AccountDropPortId,SagePort,AdpPort,CommStruct,UseRouteLst,",
    "PosiStartDate,Balance1,Balance2,Balance3,Balance4,Position1,Position2,Position3,Position4,MaintRequired1,"
    "MaintReqd2,MaintReqd3,MaintReqd4,",
    "MoneyMarket,SMA,OutstandingRegT,MarginEquity,TotalEquity,MarginMarketValue,TotalMarketValue,MaintExcess,"
    "DayTradeBp,",
    "RegTBp,OverNightBp,PersEquity,CreditIntBal,BprOverRide,ComsPar0,ComsPar1,ComsPar2,",
    "Equity$,EquityShares,Option$,OptionShares,BB$,BBShares\n"};

} // namespace

// Writes the heading and one fixed line, with no account rows. The name is relative, so the file
// lands in the current folder and replaces an earlier one; a refused name or a failed open returns
// without a message.
void WriteAccountFile()
{
    // The library domain comes from the server: it names a file only when it is a bare name.
    std::string name = g_pool.domain + ".acc.csv";
    if (!PoolpaneIsBareFileName(name.c_str()))
        return;
    FILE* f = fopen(name.c_str(), "w");
    if (!f)
        return;
    for (const char* psz : kAccountFileHeader)
        fputs(psz, f);
    fputs("3\n", f);
    fclose(f);
}

// First step of the export: it clears what the last run collected and asks for the account list.
// AddExportAccount then gathers entries, SendExportQueries asks for their rows, and
// ExportAllocationsCsv writes them and ends the run.
void AllocationWindow::StartExportAll()
{
    m_bExporting = true;
    m_exportAccounts.clear();
    m_nExportEnds = 0;
    AccountListReq q = {};
    q.nRequestId = NextAllocRequestId();
    PutText(q.szDomain, sizeof q.szDomain, g_pool.domain);
    q.nKind = 4;
    // Stored before the request goes out, so the id is already in place when the answer comes.
    g_pool.nExportListId = q.nRequestId;
    SendAlloc(MSG_ACCOUNT_LIST_REQ, &q, sizeof q);
}

// The number of entries is also the number of end rows ExportAllocationsCsv waits for, so entries
// must be in before the queries are sent and stay unchanged until the export ends.
void AllocationWindow::AddExportAccount(const std::string& entry) { m_exportAccounts.insert(entry); }

void AllocationWindow::SendExportQueries()
{
    if (m_exportAccounts.empty()) {
        // Nothing to query: the export ends here rather than waiting for rows that never come.
        m_bExporting = false;
        AllocMessageBox(m_hWnd, "Nothing Saved " + m_exportPath, MB_OK);
        return;
    }
    for (const std::string& entry : m_exportAccounts) {
        // An entry is split at its first colon: "ABC:1234" asks for account 1234 in domain ABC,
        // while a plain "1234" takes the domain of g_pool.
        size_t colon = entry.find(':');
        std::string domain = colon == std::string::npos ? g_pool.domain : entry.substr(0, colon);
        std::string account = colon == std::string::npos ? entry : entry.substr(colon + 1);
        AllocPositionRec q = {};
        // Every query carries the same id, so the ends of the answers are counted rather than
        // matched to accounts.
        q.nRequestId = ALLOC_ID_EXPORT;
        q.nQueryKind = 1;
        q.bFlags = 4;
        PutText(q.szDomain, sizeof q.szDomain, domain);
        PutText(q.szAccount, sizeof q.szAccount, account);
        SendAlloc(MSG_ALLOC_POSITION, &q, sizeof q);
    }
}

std::string AllocationWindow::OptionSymbolText(const std::string& symbol) const
{
    // The lookup uses an upper-case copy, so the keys of m_options have to be upper case; the
    // returned text keeps the spelling it was given. A symbol not in the map comes back unchanged.
    std::string key = symbol;
    for (char& c : key)
        c = (char)toupper((unsigned char)c);
    auto it = m_options.find(key);
    if (it == m_options.end())
        return symbol;
    const OptionInfoRec& o = it->second;
    static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    int nMonth = (o.nExpiry / 100) % 100;
    const char* pszMonth = nMonth >= 1 && nMonth <= 12 ? kMonths + (nMonth - 1) * 3 : "???";
    char sz[160];
    snprintf(sz, sizeof sz, "%s (%s %.3s%02u %.2lf %s)", symbol.c_str(),
             Field(o.szUnderlying, sizeof o.szUnderlying).c_str(), pszMonth, (unsigned)((o.nExpiry / 10000) % 100),
             o.dStrike, o.chPutCall == 'P' ? "PUT" : "CALL");
    return sz;
}

void AllocationWindow::ExportAllocationsCsv(const AllocRowRec& r)
{
    // Sequence 0 marks the end of one account's rows and carries no data to write.
    if (r.nSequence == 0) {
        // With three accounts, the first two ends raise the count to 1 and 2 and return; at the
        // third, 2 + 1 is no longer below 3 and the export finishes.
        if (m_nExportEnds + 1 < (int)m_exportAccounts.size()) {
            ++m_nExportEnds;
            return;
        }
        m_bExporting = false;
        if (m_pExportFile) {
            fclose(m_pExportFile);
            // The null pointer makes the next export open a new file with its own heading.
            m_pExportFile = nullptr;
            if (AllocMessageBox(m_hWnd, "Saved export file into \"" + m_exportPath + "\".\nDo you wish to view it?",
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
                ShellExecuteA(m_hWnd, "open", m_exportPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        } else {
            AllocMessageBox(m_hWnd, "Nothing Saved " + m_exportPath, MB_OK);
        }
        return;
    }
    std::string domain = Field(r.szDomain, sizeof r.szDomain);
    // The file is made at the first data row, so an export without rows leaves none behind. That
    // row's domain names the file, even when later rows belong to other domains.
    if (!m_pExportFile) {
        char szDate[16] = "";
        GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "yyyyMMdd", szDate, sizeof szDate);
        std::string name = domain + "-" + std::to_string(atol(szDate)) + "-allocations.csv";
        m_exportPath = (CurrentFolder() + name).substr(0, 260);
        // The domain comes from the server: only a bare name makes a file in the folder.
        if (PoolpaneIsBareFileName(name.c_str()))
            m_pExportFile = fopen(m_exportPath.c_str(), "w");
        if (!m_pExportFile) {
            AllocMessageBox(m_hWnd, "Failed to open [" + m_exportPath + "]", MB_OK);
            m_bExporting = false;
            return;
        }
        fputs("Domain,Account,AllocAccount,Symbol,Side,Shares,Price,Commission,CommType,CMTA\n", m_pExportFile);
    }
    // An unknown commission type leaves the type column empty but keeps the amount; a known type
    // that has no amount writes 0.
    std::string type;
    double dAmount = r.dCommission;
    if (const CommissionType* c = FindCommissionType(r.nCommType)) {
        type = c->pszName;
        if (!c->bAmount)
            dAmount = 0;
    }
    // The symbol stays in its quotes; the other texts are quoted only where a reader would
    // take them for more than a text (a separator, a quote, a line end, a formula).
    std::string symbol = OptionSymbolText(Field(r.key.szSymbol, sizeof r.key.szSymbol));
    std::string quotedSymbol = CsvField(symbol);
    // An unchanged result means CsvField added no quotes, so they are added here; doing it always
    // would quote some symbols twice.
    if (quotedSymbol == symbol)
        quotedSymbol = "\"" + symbol + "\"";
    fprintf(m_pExportFile, "%s,%s,%s,%s,%s,%d,%.4f,%lf,%s,%s\n", CsvField(domain).c_str(),
            CsvField(Field(r.szAccount, sizeof r.szAccount)).c_str(),
            CsvField(Field(r.szAllocAccount, sizeof r.szAllocAccount)).c_str(), quotedSymbol.c_str(),
            AllocSideName(r.nSide), r.nShares, r.dPrice, dAmount, type.c_str(),
            CsvField(Field(r.szCmta, sizeof r.szCmta)).c_str());
}

// The table window goes before the model it is attached to is deleted. The null checks and resets
// allow a call when nothing has been printed yet, or twice in a row.
void AllocationWindow::DiscardPrint()
{
    if (m_pPrintModel)
        m_pPrintModel->ClearModel();
    if (m_hPrintTable)
        ::DestroyWindow(m_hPrintTable);
    m_hPrintTable = nullptr;
    delete m_pPrintModel;
    m_pPrintModel = nullptr;
}

void AllocationWindow::PrintAllocations()
{
    DiscardPrint();
    m_model.SaveAllocToolSettings();
    m_pPrintModel = new AllocationModel;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Without WS_VISIBLE the child table stays hidden; it takes the size of the client area.
    m_hPrintTable = CreateWindowExA(0, "WinTbl", "ASSIGNGRID", WS_CHILD | WS_BORDER | WS_TABSTOP, 0, 0, rc.right,
                                    rc.bottom, m_hWnd, reinterpret_cast<HMENU>((INT_PTR)IDC_AL_PRINT_TABLE),
                                    PoolpaneModule(), nullptr);
    m_pPrintModel->AttachModelTable(m_hPrintTable);
    m_pPrintModel->SetModelPosition(&m_position);
    AllocPositionRec q = {};
    q.nRequestId = NextAllocRequestId();
    q.nQueryKind = 1;
    PutText(q.szDomain, sizeof q.szDomain, m_domain);
    PutText(q.szAccount, sizeof q.szAccount, m_account);
    // The rows arrive after this method returns, so the id, table and model are kept as members;
    // the next print discards the table and model first.
    m_nPrintId = q.nRequestId;
    SendAlloc(MSG_ALLOC_POSITION, &q, sizeof q);
}
