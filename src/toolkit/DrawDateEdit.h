// The drawn date field and the two entry-box painters it shares with the flat combo box.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DRAWDATEEDIT_H
#define KD_TOOLKIT_DRAWDATEEDIT_H

#include <windows.h>

#include "toolkit/DrawCtrl.h"

// The sunken edge of an entry box, with the DC's own pen (its colour restored afterwards).
void DrawSunkenEdge(HDC hdc, const RECT* prc);
// The drop button over the area's width and height, relative to the DC origin.
void DrawDropButton(HDC hdc, const RECT* prcArea, BOOL bPressed, BOOL bDisabled);

// How the system's windows create their date fields.
const DWORD kDateEditFlags = DCF_VISIBLE | DCF_TABSTOP;
const COLORREF kDateEditFace = 0xFFFFFF;
const COLORREF kDateEditText = 0x323232;

// Days in month 1..12 of the year (February 29 in leap years).
int DaysInMonth(int nMonth, int nYear);
// Clamps the month to 1..12, then the day to the days of that month; the year is left alone.
void NormaliseDate(SYSTEMTIME* pDate);

// A calendar date shown as month/day/year in a sunken white box with a drop button. A press on
// the text opens a real edit window over it that takes digits into a fixed mask; a press on the
// button opens a month calendar pop-up. The field sends no change notification: hosts read it
// with GetDate when they need the value.
class CDrawDateEdit : public CDrawCtrl {
public:
    enum { kTextLength = 10, kButtonWidth = 16 };

    CDrawDateEdit();
    ~CDrawDateEdit() override;

    // The kind's initialiser (CDrawPanel::AddDateEdit calls it); pInitial null takes the local
    // time, otherwise it is normalised in place.
    void InitDateEdit(HWND hHost, int nId, SYSTEMTIME* pInitial, int x, int y, int w, int h, DWORD dwFlags,
                      COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    // Null takes the local date and time; otherwise the caller's structure is normalised in
    // place and its year, month and day become the value. Formats the text; neither drops the
    // image nor repaints.
    void SetDate(SYSTEMTIME* pDate);
    void GetDate(SYSTEMTIME* pDate) const;

    void Paint(HDC hdc) override;
    int OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) override;
    void OnChange(int nCode) override;
    int SetFocus() override;
    void Draw(HDC hdc) override;

    // The kind's record, in order.
    HWND m_hEditor;
    HWND m_hCalendar;
    WNDPROC m_pfnEditorPrev;
    WNDPROC m_pfnCalendarPrev;
    HBRUSH m_hBrush;
    SYSTEMTIME m_date;
    SYSTEMTIME m_savedDate;

private:
    void FormatText();
    void Refresh();  // drops the image and invalidates the item (no erase)
    void StartEditing(UINT uMsg, WPARAM wKeys, int x, int y);
    void Commit();
    void CloseEditor();
    void ToggleCalendar();
    void CloseCalendar();
    void CalendarResult(SYSTEMTIME* pDate, UINT vk);

    LRESULT OnEditorMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnEditorKey(HWND hwnd, UINT vk, WPARAM wParam, LPARAM lParam);
    void OnEditorChar(HWND hwnd, UINT ch);
    void OnEditorCut(HWND hwnd);
    LRESULT OnCalendarMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK EditorProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CalendarProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
};

#endif
