// The Symbol Input dialog (template 9672): asks for a symbol and a market, or widens into a
// lookup that sends a symbol search to the quote server and lists its answers. Every window that
// asks for a symbol runs it the same way: construct with the owner, DoModal, read EnteredSymbol.
// Dependency rule: includes <windows.h>, toolkit and feed headers; never frame headers (the feed
// request, the search receiver and the login permission come through ToolkitHost).
#ifndef KD_QUOTES_SYMBOLINPUTDLG_H
#define KD_QUOTES_SYMBOLINPUTDLG_H

#include <windows.h>

#include <string>
#include <vector>

enum {
    IDD_SYMBOLINPUT = 9672,
    IDC_SI_SYMBOL = 1000,        // symbol edit, at most 31 characters
    IDC_SI_MARKET = 1001,        // market combo, the entries of "wsym1.tab"
    IDC_SI_BYNAME = 1002,        // "Search Company Name"
    IDC_SI_BYSYMBOL = 1003,      // "Search by Symbol"
    IDC_SI_SEARCHTEXT = 1004,
    IDC_SI_SEARCHMARKET = 1005,  // "Search Exchange: %s"
    IDC_SI_SEARCHLABEL = 1006,   // "Enter Partial Company Name" / "Enter Partial Symbol"
    IDC_SI_RESULTS = 1007,       // owner-drawn result list
    IDC_SI_SEARCH = 1008,
    IDC_SI_LOOKUP = 1010,        // "Search  >>" / "Search  <<"
    IDC_SI_DEFAULT = 1011,       // "Default Exc."
    IDC_SI_SPREAD = 1012,        // "Spread Search"
    kSymbolInputCollapsedHeight = 158,
    kSymbolInputLookupHeight = 346,
    kSymbolSearchRequest = 14,
    kSymbolInputAddLine = 5006,  // UM_ADDLINE; lparam: a text record, a 4-byte header, the line
};

// The last accepted symbol (at most 31 characters), followed by the market suffix unless it is
// ".US1"; the chosen suffix; and the last chosen one that was neither ".BB0" nor ".PP0".
extern char EnteredSymbol[32];
extern char CurrentMarketSuffix[5];
extern char LastMarketSuffix[5];
// Set to 5 when the dialog accepts a symbol; the layout restore and the chart opening read and
// reset it.
extern int SymbolSourceWord;

// The market entries of "wsym1.tab": one a line, ended by a line feed (a last line without one is
// not taken), longer ones cut to 79 characters. False when the file does not open.
bool ReadSymbolInputMarkets(const char* pszFile, std::vector<std::string>* pEntries);

class CSymbolInputDlg {
public:
    explicit CSymbolInputDlg(HWND hOwner);
    // 1 OK (EnteredSymbol, m_szSymbol and m_szMarketCode hold the choice); 2 Cancel, or
    // "Spread Search" with m_nSpreadSearch 1 and the typed symbol in m_szSymbol; -1 when a modal
    // window holds the input or the dialog cannot be made.
    virtual int DoModal();
    virtual HWND GetDlgWindow() const { return m_hDlg; }
    virtual HWND GetOwner() const { return m_hOwner; }
    virtual void SetDlgWindow(HWND hDlg) { m_hDlg = hDlg; }
    virtual void SetOwner(HWND hOwner) { m_hOwner = hOwner; }
    virtual void SymbolInputInit();   // WM_INITDIALOG: markets, search kind, Spread Search, height
    virtual ~CSymbolInputDlg() {}     // after the operations: they keep their slot order

    char m_szSymbol[32];       // upper case, without market suffix
    char m_szMarketCode[20];   // the chosen entry's code
    int m_nSpreadSearch;       // in: the caller offers "Spread Search"; out: 1 when chosen
    int m_nReserved;
    HWND m_hDlg;
    HWND m_hOwner;
    int m_bLookupShown;
    char m_szLastResult[128];  // the last search result line received

private:
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
    INT_PTR OnCommand(int nId, int nCode);
    void LoadSymbolInputMarkets();
    void ShowSearchMarket();
    void GetMarketCode(char* pszCode, int cch) const;
    void ToggleLookup();
    void SendSymbolSearch();
    void TakeSelectedResult();
    void SymbolInputAccept();
    void SaveDefaultMarket();
    void AddResultLine(const char* pszRecord);
    void DrawResult(const DRAWITEMSTRUCT* pDraw) const;
    int m_nCollapsedHeight = 0;
};

#endif
