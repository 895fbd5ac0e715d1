// A page's account change: the Portfolio window's caption ("Portfolio Window <account>"), each
// table page's text ("<caption>-<account>") on its standalone window, the Order Details
// windows' titles with their filter, then the quote pages, page colours and summary refreshed.
// Dependency rule: includes <windows.h> and the C++ library; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOACCOUNT_H
#define KD_PORTFOLIO_PORTFOLIOACCOUNT_H

#include <windows.h>

#include <string>

// The page's text for an account: its caption without the padding blanks, "-" and the account.
std::string PageAccountText(const char* pszCaption, const char* pszAccount);
// Every open Order Details window's caption: the text, then " (FILL FILTER ON)" or
// " (CANCEL FILTER ON)" by its detail filter.
void SetOrderDetailsTitles(const char* pszText);
// The window's (the login) account applied to its captions and pages; lParam goes with the
// window's UM_VIEWREFRESH (5007).
void ApplyPortfolioAccount(HWND hWnd, LPARAM lParam);
// The window reloaded: UM_VIEWSAVESTATE (5096), UM_VIEWFREE (5011), 5009 with the parameters,
// UM_VIEWLOADSETTINGS (5010) and WM_SETFOCUS, in this order, each with wParam 0.
void ReloadPortfolioView(HWND hWnd, LPARAM lParams);

#endif
