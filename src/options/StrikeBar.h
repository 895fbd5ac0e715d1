// The StrikeBar: an owner-drawn row of push items above an option table ("All", one item per
// expiration with a bold one-letter kind, and optionally an "ST OFF"/"ST ON" toggle at the right
// end), with two scroll arrows for the items that do not fit. A click sends the item's id to
// the parent as WM_COMMAND. The bar's StrikeBarData is its window word 0.
// Dependency rule: <windows.h> and toolkit headers only.
#ifndef KD_OPTIONS_STRIKEBAR_H
#define KD_OPTIONS_STRIKEBAR_H

#include <windows.h>

#include <vector>

enum { IDB_STRIKEBAR_ARROW = 14101, STRIKEBAR_CMD_LEFT = 3, STRIKEBAR_CMD_RIGHT = 4 };
extern const char kStrikeBarClass[];   // "StrikeBar"

struct StrikeBarItem {
    char szText[8];
    char szLabel[8];
    char szKey[12];
    short nYear, nMonth, nDay;
    BYTE bHover, bPressed, bVisible, bSelected, bAll, bToggle;
    SIZE sizeText, sizeLabel;
    HWND hWnd;
    int nId;
    int nIndex;
    int nValue;
    COLORREF clrBack, clrText;
    LOGFONTA lfText, lfLabel;
    BYTE bToggleOn;
    RECT rc;
};

struct StrikeBarArrows {
    RECT rc;
    BYTE bHoverLeft, bHoverRight, bPressedLeft, bPressedRight;
    BYTE bShortStrip;
    HWND hWnd;
    COLORREF clrBack;
    int nSize;   // 16
};

struct StrikeBarData {
    HWND hWnd;
    HWND hParent;
    int nId;
    COLORREF clrBack;
    StrikeBarArrows arrows;
    std::vector<StrikeBarItem*> items;
    bool bRightReserve;
};

BOOL RegisterStrikeBarClass(HINSTANCE hInst);
inline StrikeBarData* StrikeBarOf(HWND hBar) { return hBar ? (StrikeBarData*)GetWindowLongPtrA(hBar, 0) : nullptr; }
void SetStrikeBarColor(StrikeBarData* d, COLORREF clr);
StrikeBarItem* AddStrikeBarItem(StrikeBarData* d, const char* pszText, int nId, COLORREF clrText, COLORREF clrBack,
                                const char* pszLabel);
void ClearStrikeBar(StrikeBarData* d);
StrikeBarItem* FindStrikeBarItem(StrikeBarData* d, int nId);
StrikeBarItem* FindStrikeBarItemByValue(StrikeBarData* d, int nValue);
int SelectStrikeBarItem(StrikeBarData* d, int nId);
const char* StrikeBarSelectedText(StrikeBarData* d);
int ToggleStrikeBarItem(StrikeBarItem* item);
void PaintStrikeBarItem(StrikeBarItem* item);
int StrikeBarCapacity(StrikeBarData* d);
// An expiration date's day count from the picked date and now (the date rows of the option
// windows): the difference of the upper 32 bits of the two times divided by 200, 0 when the
// picked time is not ahead.
int ExpiryUnitsAhead(FILETIME ftPicked, FILETIME ftNow);
// An expiration's month label of a yyyymmdd date: "JAN" to "DEC" and the last digit of the year
// ("MAR5" for 20150320); false, and nothing written, for a month outside 1 to 12.
bool ExpiryMonthText(int nYmd, char* psz, size_t cch);
// A two-point line in the selected pen, the last point not drawn.
BOOL DrawLine(HDC hdc, int x1, int y1, int x2, int y2);

#endif
