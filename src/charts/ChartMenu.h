// The chart's commands beside the entry points the window calls (ChartWindow.h): the popup
// menu's items, the drawing modes and the link group choice.
// Dependency rule: <windows.h> only.
#ifndef KD_CHARTS_CHARTMENU_H
#define KD_CHARTS_CHARTMENU_H

#include <windows.h>

// The popup menu of a chart (its owner destroys it); a Chart window's adds its link group.
HMENU BuildChartPopupMenu(HWND hControl);
// 1 when the command was a drawing mode (110, 5411-5413, 5477, 5479-5481), which it sets.
int SetChartDrawMode(int nCommand);
void ToggleKeepDrawMode();
// The link setup's group becomes the chart's; a cancelled setup changes nothing.
int ChooseChartLinkGroup(HWND hControl);
int ShowDataGroupSelection();
// True while a chart's popup menu is tracked: the keys then choose its items, not the chart's.
extern bool g_bChartMenuUp;

#endif
