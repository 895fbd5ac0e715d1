// The order tickets' windows and the Level II order types, which the order menus' file reader
// links against (through the tickets it builds) and never reaches: each ends the run with its
// name, as a window call does.
#include "FuzzNotHere.h"
#include "level2/Level2Window.h"
#include "level2/OrderTypes.h"
#include "orders/OtMenus.h"

[[noreturn]] static void NotHere(const char* pszCall) { FuzzNotHere(pszCall, "a window-side part of the orders"); }

HWND OpenLevel2ForWorkOrder(HWND, const tdOrderFormRec*) { NotHere("OpenLevel2ForWorkOrder"); }
int ShowOrderTicketDlg(HWND, int, const tdOrderFormRec*) { NotHere("ShowOrderTicketDlg"); }
bool IsStopOrderType(const char*) { NotHere("IsStopOrderType"); }
bool IsDiscOrderType(const char*) { NotHere("IsDiscOrderType"); }
bool IsPegOrderType(const char*) { NotHere("IsPegOrderType"); }
