// Order-event subscriptions and the data-exchange failure record.
#include "monitor/OrderTasks.h"

#include "links/Kdf.h"

// Order subscriptions go to the shared record store g_Kdf as tasks of kind 1, and a deletion
// repeats the values given at insertion, all but bReplay. InitFieldBinding stands apart and fills
// a caller-owned record in place.
int InsertOrdersTask(int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2, bool bReplay)
{
    return g_Kdf.InsertTask(1, nKey, pfn, hWnd, nUser1, nUser2, bReplay);
}

int DeleteOrdersTask(int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2)
{
    return g_Kdf.DeleteTask(1, nKey, pfn, hWnd, nUser1, nUser2);
}

FieldBinding* InitFieldBinding(FieldBinding* p, int nKind, int nDirection, int nControlKind, HWND hDialog,
                               int nControlId, void* pText, int nValue, double dValue, int nLength,
                               int nMaxLength, double dLow, double dHigh)
{
    if (!p)
        return nullptr;
    p->nKind = nKind;
    p->nControlKind = nControlKind;
    p->nDirection = nDirection;
    p->hDialog = hDialog;
    p->nControlId = nControlId;
    p->pPointer = pText;
    p->nValue = nValue;
    p->dFirst = dValue;
    // The numbered slots take the lengths and limits: nFirst and nSecond the two lengths, dSecond
    // and dThird the low and high bounds.
    p->nFirst = nLength;
    p->nSecond = nMaxLength;
    p->dSecond = dLow;
    p->dThird = dHigh;
    return p;
}
