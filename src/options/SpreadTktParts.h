// What the older spread ticket's window and its send path share (SpreadTktWnd.cpp and
// SpreadTktSend.cpp): the error caption, a leg's control ids and the reading of the window's
// texts, choices and legs.
// Dependency rule: <windows.h> and the ticket's resource ids.
#ifndef KD_OPTIONS_SPREADTKTPARTS_H
#define KD_OPTIONS_SPREADTKTPARTS_H

#include <windows.h>

#include <string>

#include "../../resources/spreadtktold_ids.h"

namespace spreadtkt {

const char kError[] = "Spread Trade Error";

// A leg's controls: eight ids a leg from IDC_ST_LEG_FIRST, in this order.
enum { LEG_ACTION = 0, LEG_SPIN = 1, LEG_RATIO = 2, LEG_EXP = 3, LEG_STRIKE = 4, LEG_TYPE = 5, LEG_BID = 6, LEG_ASK = 7 };
inline int LegId(int nLeg, int nOffset) { return IDC_ST_LEG_FIRST + 8 * nLeg + nOffset; }

// A control's text, and a combo box's selected text ("" without a selection).
std::string ItemText(HWND hWnd, int nId);
std::string ComboSel(HWND hWnd, int nId);
// The leg is in use (its action box enabled); its option type (SPREAD_LEG_*).
bool LegOn(HWND hWnd, int nLeg);
int LegOptionType(HWND hWnd, int nLeg);
inline bool Checked(HWND hWnd, int nId) { return IsDlgButtonChecked(hWnd, nId) == BST_CHECKED; }
// The quantity box's text rewritten as its plain number, kept and logged (a text the checks
// refuse is left as it is).
void NormalizeQuantityText(HWND hWnd);
// The spin buttons' commands (the spin's id in the command's code): the net price, the quantity
// or a leg's ratio one step on (SpreadTktSpins.cpp).
enum { SPIN_UP_COMMAND = 1024, SPIN_DOWN_COMMAND = 1025 };
void OnSpinCommand(HWND hWnd, bool bUp, int nSpin);
bool IsTicketSpin(int nId);
// A leg's bid and ask shown (from its quote record with bFromRecord, else the ones kept)
// (SpreadTktQuotes.cpp).
void ShowLegQuote(HWND hWnd, int nLeg, bool bFromRecord);
// The order's net price shown unsigned, with Debit or Credit chosen by its sign.
void ShowNetPriceSide(HWND hWnd);

} // namespace spreadtkt

#endif
