// The frame's small views: the commission dialog of away orders, the Utilities view, the
// Internet Browser view, and the research service page.
#ifndef KD_FRAME_UTILITIES_H
#define KD_FRAME_UTILITIES_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

// The away-order record that the commission dialog fills for the order path (120 bytes,
// cleared when the dialog opens).
struct tdAwayOrderRec {
    uint8_t ab0[8];
    double dCommission;          // 8
    uint8_t bFlags;              // 16: bit 0, the trade is not reported to clearing
    char szBrokerDealer[8];      // 17: at most 7 characters
    uint8_t ab25[95];
};
static_assert(sizeof(tdAwayOrderRec) == 120, "tdAwayOrderRec");
static_assert(offsetof(tdAwayOrderRec, dCommission) == 8, "tdAwayOrderRec.dCommission");
static_assert(offsetof(tdAwayOrderRec, bFlags) == 16, "tdAwayOrderRec.bFlags");
static_assert(offsetof(tdAwayOrderRec, szBrokerDealer) == 17, "tdAwayOrderRec.szBrokerDealer");
enum { AWAY_NOT_TO_CLEARING = 0x01 };

// Runs "Away / Adjust Order": 0 without a record, else the end code (1 for "Send").
int ShowCommissionDialog(HWND hParent, long nQuantity, tdAwayOrderRec* pRec);
// Runs "Utilities": the end code, 0 when it could not be shown.
int ShowUtilitiesView(HWND hParent);
// Runs "Internet Browser": the end code, 0 when it could not be shown.
int ShowBrowserView(HWND hParent);
// Opens the research service page of "downloads\FenlowURL.txt" in the default browser.
void OpenResearchUrl();

// The temporary "Away / Adjust Order" entry of the "&Help" popups: the dialog for a quantity of
// 500 on a scratch record, whose contents are logged after "Send". The end code.
int RunAwayOrderSample(HWND hParent);

// Starts the program registered for ".html" with the address as its one quoted argument, only
// for an http or https address without blanks or quotes; a refused address is logged. True
// when the browser was started.
bool OpenAddressInBrowser(const char* pszAddress);

// The browser view keeps at most this many addresses of "banner1.bat".
const int kBrowserAddresses = 24;
struct BrowserEntry {
    char szAddress[257];
    char szDescription[127];
};
// Reads the address and description pairs of a "banner1.bat"; the number read.
int ReadBrowserList(const char* pszFile, BrowserEntry* pOut, int nMax);

// How the views start a program: its path (or name) and command line; the process handle, or
// null. Tests replace it.
typedef HANDLE (*StartProgramFn)(const char* pszProgram, char* pszCommandLine);
extern StartProgramFn g_pfnStartProgram;

#endif
