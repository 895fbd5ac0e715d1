// What the parameter text builders, the defaults files and the validation share: reading and
// setting the layout controls' windows, and the walk over a region list.
// Dependency rule: as orders/AlgoParams.h.
#ifndef KD_ORDERS_ALGOPARAMSPRIV_H
#define KD_ORDERS_ALGOPARAMSPRIV_H

#include <windows.h>

#include <string>

#include "orders/AlgoParams.h"

namespace algoparams {

// Ids with a fixed role in the layouts.
enum {
    kIdStrategyList = 1013,
    kIdTimeTriple = 1021,
    kIdShares = 1078,
    kIdAlgoType = 1042,
    kIdVersion = 1043,
    kIdApplyToAll = 9416
};

// Calls fn(region, control) for every control of every region, in list order.
template <typename Fn> void ForEachControl(tdDlxItemRec* pList, Fn fn)
{
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
            fn(r, c);
}

inline HWND Ctl(HWND hWnd, const tdDlxItemRec* p) { return hWnd && p && p->nId ? GetDlgItem(hWnd, (int)p->nId) : nullptr; }
inline bool Has(const char* psz, const char* pszWord) { return psz && strstr(psz, pszWord) != nullptr; }

std::string WindowText(HWND h, int cchMax = 127);
void SetWindowTextOf(HWND h, const std::string& text);
bool IsChecked(HWND h);
void SetChecked(HWND h, bool bOn);
int ListSelection(HWND h);                       // -1 none
int ListItemValue(HWND h, int nItem);            // item data, or the index when the data is -1
std::string ListItemText(HWND h, int nItem);
int ListFindExact(HWND h, const char* pszText);  // -1 none
void ListSelect(HWND h, int nItem);
int TrackPos(HWND h);
void SetTrackPos(HWND h, int nPos);
// A list's item for a value: the value's position in the INDEX list (DlxListIndex).
int ListItemOfValue(const tdDlxItemRec* p, int nValue);
// Runs the control's event as a change of its state (lists: a selection change).
void RunEvent(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* p, int nDetail = 0);
// The owner of the dialog's message boxes: the dialog's parent in a batch load.
HWND BoxOwner(HWND hWnd);
bool IsDigits(const std::string& s);
// The failed field's report: green, the "Data Error" box with the class's text and the detail
// (may be null), and the timer that puts the colours back.
void ReportFailedField(HWND hWnd, tdDlxItemRec* p, const char* pszDetail);
// A control's value as the hot-key family writes it (edit text, "0" or "1", a list's item data
// or index or "-1", a trackbar's position); "" for other classes.
std::string HotKeyValueText(HWND hWnd, tdDlxItemRec* p);

} // namespace algoparams

// The hot-key setup's save into a section of the hot-key algorithm file.
bool SaveHotKeySectionValues(HWND hWnd, tdDlxItemRec* pList, const char* pszSection);

#endif
