// The cancel/replace confirmation of a single order: the order now on the server (the earlier
// Pending Orders row) beside the order as it will be (the replacing row, and the new order form
// when the caller has one), and the changes between them. Its check box turns off the
// cancel/replace confirmations (CxlRepConfirmEnabled), not the order confirmations.
// Dependency rule: orders/ConfirmKinds.h and the portfolio's row records.
#ifndef KD_ORDERS_CXLREPCONFIRMDLG_H
#define KD_ORDERS_CXLREPCONFIRMDLG_H

#include "orders/ConfirmKinds.h"
#include "portfolio/PortfolioRows.h"

class CCxlRepConfirmDlg : public CConfirmKindDlg {
public:
    // The rows are copied; pForm (the caller's, may be null) is the base's order form; the tag
    // text (or null) is copied.
    CCxlRepConfirmDlg(HWND hParent, const PENDINGREC1* pNew, const PENDINGREC1* pOld, tdOrderFormRec* pForm,
                      const char* pszTagText);
    ~CCxlRepConfirmDlg() override;
    void CreateListItems() override;
    virtual void AddAlgoRows();
    void SetIcon() override;

    // "Org Price: " / "New Price: " rows: "MKT" unchanged, else the number in the symbol's price
    // format, "$%s" for an equity, "(Debit)" / "(Credit)" for an option. Returns the number.
    double FormatOptPrice(const char* pszCaption, const char* pszPriceText, int nAction);
    // "Quantity Change: " and "Display Qty Change: ": "Unchanged", or the signed change
    // ("+" colour 1, "-" colour 2).
    void FormatQuantityChange(long long nChange);
    void FormatDisplayQtyChange(long long nChange);

    char m_szExpiration[128];   // the caller's expiration text, set after construction

protected:
    PENDINGREC1 m_new;
    PENDINGREC1 m_old;
    char* m_pszTagText;         // heap copy, or null

private:
    // The price number as the symbol's display format writes it ("%.04f" off the quote table).
    void FormatPriceNumber(double dValue, char* pszOut);
    int EffectiveAction(const PENDINGREC1& r) const;
    // The legs of a multi-leg symbol of the feed: name, side and ratio of the first eight.
    void AddLegRows();
};

#endif
