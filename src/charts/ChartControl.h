// The chart control window (class "WinChart"): the child in which the chart library draws a
// chart. Paint, mouse, scroll and position messages go to the library, and each of them is
// reported to the parent as a WM_COMMAND notification first. In a quote page the control also
// owns the pane's chart records: its text is the pane's symbol, and the page passes it its menu
// commands and its own notifications back.
// Dependency rule: <windows.h> and charts headers only.
#ifndef KD_CHARTS_CHARTCONTROL_H
#define KD_CHARTS_CHARTCONTROL_H

#include <windows.h>

// One per control window, its address in window word 0.
class CChartControl {
 public:
    HWND m_hParent;        // notifications go here
    int m_nId;             // the control's id (GWL_ID)
    UINT m_uLastMsg;       // the last message notified to the parent, with its parameters
    int m_nLastWParam;
    int m_nLastLParam;
    HWND m_hWnd;
    void* m_pPane;         // a quote page's pane: its ChartWindow, freed with the control

    CChartControl* Init(HWND hWnd, const CREATESTRUCTA* pCs);
    // Stores the message, then sends WM_COMMAND (message << 16 | id, own window) to the parent.
    LRESULT NotifyParent(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The message last notified, for the parent while it handles the notification.
    int GetLastEvent(UINT* puMsg, WPARAM* pwParam, LPARAM* plParam) const;
    // The record of a control window (null for another window).
    static CChartControl* FromWindow(HWND hWnd);
};

LRESULT CALLBACK ChartControlWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Declared in charts/Charts.h: ATOM-valued registration of "WinChart" (0 on failure).

#endif
