// The new-order kinds of the order confirmation window: the rows each kind shows (equity and
// option orders, pairs, strategy ticket orders, spreads of the older spread ticket, requests for
// quote) and the texts they share with the cancel and replace kinds.
// Dependency rule: orders/ConfirmDlg.h, the order records and the records of the tickets that
// build confirmations (forward-declared here); the .cpp files read the feed, links and
// algorithm layout headers.
#ifndef KD_ORDERS_CONFIRMKINDS_H
#define KD_ORDERS_CONFIRMKINDS_H

#include <windows.h>

#include <stdint.h>

#include <string>

#include "links/Routes.h"
#include "orders/ConfirmDlg.h"

struct KDF_ORDER_REC;

struct tdOrderFormRec;
struct tdOrderExtRec;
struct PairsOrderRec;
struct StrategyRec;
struct ZedadiDivirData;

// Every shared text writes into a caller's buffer of this size.
enum { CONFIRM_TEXT = 128 };

// ---- Shared texts ----
// The clock the date and time rows read, in universal time; tests replace it (null: the
// system clock).
typedef void (*ConfirmClockFn)(SYSTEMTIME* pUtc);
void SetConfirmClock(ConfirmClockFn pfn);
// Today's universal date "%02d/%02d/%4d" (month, day, year).
void FormatConfirmDate(char* pszOut);
// The time of day five hours behind universal time (no daylight saving), "%02d:%02d:%02d".
// The date row stays the universal date, so near midnight the two can name different days.
void FormatConfirmTime(char* pszOut);
// "FOK", "Day", "Day+", "IOC", "Now", "GTC %ld "; "Unknown" for any other time in force.
void FormatTifText(const tdOrderFormRec* pForm, char* pszOut);
// The order type text of a form ("MKT", "LMT", "Peg-Prime", "Disc-Lmt", "Stop-Lmt" ...).
void FormatOrderTypeTextEx(const tdOrderFormRec* pForm, char* pszOut);
// The caption of the stop price row for a type text ("Stop Price: ", "Trail Amt: " ...).
const char* FormatAuxPriceCaption(const char* pszTypeText);
// Side text of an action code ("Buy", option "Buy to Open" ...; empty for other codes) and its
// colour (1 buy side, 2 sell side, -1 none).
int ConfirmSideText(int nAction, bool bOption, char* pszSide);
// The value of the order line: side text, a blank (option: ": "), the quantity with thousands
// separators, " " and the symbol (for an option known in the quote table its description).
// Returns the side colour.
int FormatSideValue(const char* pszSymbol, bool bOption, int nAction, long long nQuantity, char* pszValue,
                    char* pszSide);
// Month names, index month - 1; "" outside 1 to 12.
const char* ConfirmMonthName(int nMonth);
// A strike as the confirmations write it: "%d" when whole, else "%0.2f".
void FormatStrikeText(double dStrike, char* pszOut);

// What the confirmations read of an option's quote record.
struct ConfirmOptionFacts {
    char szRoot[32];            // the underlying root symbol
    int32_t nExpiration;        // yyyymmdd, 0 when none
    double dStrike;
    char cPutCall;              // 'C' or 'P'
    char szDescription[40];     // the option description ("" when none)
};
typedef bool (*ConfirmOptionFactsFn)(int nIndex, ConfirmOptionFacts* pOut);
// False when the index has no quote record.
bool ReadConfirmOptionFacts(int nIndex, ConfirmOptionFacts* pOut);
// An option as the order texts name it: the underlying, " Mon d, yyyy", " $strike" (whole or
// with cents), " Call" or " Put", and " (description)" when it has one.
std::string OptionDescriptionText(const ConfirmOptionFacts& facts);
// Replaces the reader (null: the quote record's own fields).
void SetConfirmOptionFactsSource(ConfirmOptionFactsFn pfn);
// The company name of a symbol index ("" when none).
const char* ConfirmCompanyName(int nIndex);

// The spread leg row's value; the caption is the leg's action ("Buy to Open: " ...). The
// quantity is the leg's ratio times the spread quantity, computed in 64 bits; *pbTooLarge is set
// when it does not fit an int.
void FormatSpreadLegValue(const ZedadiDivirData* pOrder, int nLeg, char* pszCaption, char* pszValue,
                          bool* pbTooLarge);

// ---- The kinds ----
// The rows shared by every kind: the side line, the algorithm strategy rows and the leg rows.
class CConfirmKindDlg : public CConfirmDlg {
public:
    explicit CConfirmKindDlg(HWND hParent);
    // Adds the order line to the order table; its colour, the side text into pszSide.
    int FormatSideText(const char* pszSymbol, const char* pszCaption, int nAction, long long nQuantity,
                       char* pszSide);
    // The algorithm parameter rows of a text (key=value|...): 0 done, 2 a parameter is missing
    // from the algorithm layout (the rows shown so far stay; *pnStop, when given, receives the
    // offset of the item that stopped the walk).
    int AddAlgoStrategyRows(const char* pszText, size_t* pnStop = nullptr);
    // One leg of a strategy as an order-table row: nLeg from 0; the row number goes into the new
    // leg rows (bNewSide) or the previous leg rows; nEarlierQty > 0 shows the earlier order's
    // quantity times the leg's ratio. The row, or -1 when the leg's symbol is not in the quote
    // table.
    // The captions: pszSingle for a single-leg strategy, else pszLegWord and the leg's number
    // ("%s %d: ").
    int FormatLegRow(const StrategyRec* pStrategy, int nLeg, bool bSingleLeg, bool bAutoHedge, bool bNewSide,
                     long long nEarlierQty, const char* pszSingle = "Order: ", const char* pszLegWord = "Leg");
    // A change row: "Unchanged" (colour 0) for 0, else the signed change with thousands separators
    // and the suffix ("+" colour 1, "-" colour 2).
    void AddChangeRow(const char* pszCaption, long long nChange, const char* pszSuffix);
    // The spread leg row (the message box "Data Error" when the quantity overflows an int).
    int FormatSpreadLegRow(const ZedadiDivirData* pOrder, int nLeg);
    // The current algorithm version of a text in tenths (3.6 is 36): its "_VERSION", else the one
    // last read by the algorithm layout code.
    static int AlgoVersionTenths(const char* pszText);

protected:
    // "Date: " and "Time: " rows.
    void AddDateTimeRows();
};

class COrderConfirmDlg : public CConfirmKindDlg {
public:
    COrderConfirmDlg(HWND hParent, tdOrderFormRec* pForm, tdOrderExtRec* pExt, int nSymbolIndex);
    void CreateListItems() override;
    virtual void AddAlgoRows();
    void SetIcon() override;
    // A caller's price text: the Price row shows it unchanged.
    void SetPriceOverride(const char* pszText);

private:
    void AddOlderStrategyRows();
    // The plain key=value rows of the text's items from offset nFrom on.
    void AddPlainAlgoRows(const char* pszText, size_t nFrom);
    void FormatPriceText(int nColor, const char* pszType, char* pszOut);
};

class CPairConfirmDlg : public CConfirmKindDlg {
public:
    CPairConfirmDlg(HWND hParent, PairsOrderRec* pPair);
    void CreateListItems() override;
    virtual void AddAlgoRows() {}
    void SetIcon() override;

private:
    PairsOrderRec* m_pPair;
};

enum { OPT_CONFIRM_NEW = 0, OPT_CONFIRM_CANCEL = 99, OPT_CONFIRM_CXLREP = 490 };

class COptConfirmDlg : public CConfirmKindDlg {
public:
    // pszOrderText: complex-order text or algorithm parameter text (copied), or null.
    COptConfirmDlg(HWND hTicket, StrategyRec* pStrategy, int nMode, const char* pszOrderText,
                   const char* pszOrderNo);
    ~COptConfirmDlg() override;
    void CreateListItems() override;
    virtual void AddAlgoRows();
    void SetIcon() override;
    // The saved row order with the strategy's leg rows regrouped: the earlier and the new legs of
    // a cancel/replace, the new legs otherwise.
    int ApplyRowOrder() override;

    // Filled by the ticket after construction.
    char m_szPrice[128];        // the ticket's price text
    bool m_bAutoHedge;          // the ticket's auto-hedge option

protected:
    int m_nMode;
    StrategyRec* m_pStrategy;
    char* m_pszOrderText;       // heap copy, or null
    HWND m_hTicket;
    bool m_bSingleLeg;
    char m_szOrderNo[24];
    tdRouteEntry m_route;       // the route entry of the strategy's route
    bool m_bRouteFound;

private:
    // Mode 99: the cancel question and the stored order's rows.
    void CreateCancelItems();
    // Mode 490: the order now on the server read from the record store (false when its number is
    // not found: logged, and the rows end), its "Org" rows, and the change rows after the new ones.
    bool ReadEarlierOrder(KDF_ORDER_REC* pOrder);
    void AddEarlierRows(const KDF_ORDER_REC& o);
    void AddChangeRows(const KDF_ORDER_REC& o);
    // The earlier order's price as the rows show it ("" for a market order) and its type text.
    std::string EarlierPriceText(const KDF_ORDER_REC& o) const;
    static const char* EarlierTypeText(const KDF_ORDER_REC& o);
    void AddComplexOrderRows(const char* pszText);
    void FormatPriceText(int* pnColor, char* pszOut);
};

class CSpreadCxlConfirmDlg : public CConfirmKindDlg {
public:
    // nAccountIndex -1: the object's own account.
    CSpreadCxlConfirmDlg(HWND hParent, ZedadiDivirData* pOrder, double dPrice, int nAccountIndex);
    void CreateListItems() override;
    void SetIcon() override;

protected:
    ZedadiDivirData* m_pOrder;
    double m_dPrice;
    int m_nAccountIndex;
};

enum {
    IDC_RFQ_COMMENT = 1001,
    IDC_RFQ_COMMENT_LABEL = 1002,
    IDC_RFQ_TITLE = 14493,
    IDC_RFQ_TYPE_LABEL = 14494,
};

class CRfqConfirmDlg : public CConfirmKindDlg {
public:
    CRfqConfirmDlg(HWND hTicket, StrategyRec* pStrategy);
    ~CRfqConfirmDlg() override;
    void CreateListItems() override;
    bool OnSize(int nId, int nWidth, int nHeight) override;
    void OnOK() override;
    void AutoSizeWindow() override;
    void SetIcon() override;

    // Copied out by OnOK.
    char m_szSubmissionType[32];
    char m_szComment[128];

protected:
    HWND m_hTicket;
    StrategyRec* m_pStrategy;
    HWND m_hComment;
    CDrawLabel m_aLabels[3];    // the submission label, the type label, the comment label
    char m_szExtra[32];
};

#endif
