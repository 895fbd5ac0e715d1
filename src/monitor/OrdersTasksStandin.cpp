// Temporary: the least per-order subscriptions until the account monitor's order tasks are
// built; they subscribe plainly, without the monitor's bookkeeping.
#include "monitor/OrdersTasks.h"

#include "links/Kdf.h"

int InsertOrdersTask(int nOrderId, KDF_CALLBACK pfn, HWND hWnd, int nTable, int nRow, int)
{
    if (nOrderId <= 0) return KDF_ERR_FAIL;
    return g_Kdf.InsertTask(1, nOrderId, pfn, hWnd, nTable, nRow, false);
}

int DeleteOrdersTask(int nOrderId, KDF_CALLBACK pfn, HWND hWnd, int nTable, int nRow, int)
{
    if (nOrderId <= 0) return KDF_ERR_FAIL;
    return g_Kdf.DeleteTask(1, nOrderId, pfn, hWnd, nTable, nRow);
}
