// Resource ids of the chart's dialogs: the Chart Property page, Status Bar Settings and the
// temporary Chart Options host of the colours page.
#ifndef KD_RESOURCES_CHARTDIALOGS_IDS_H
#define KD_RESOURCES_CHARTDIALOGS_IDS_H

#define IDD_CHART_PROPERTY_VIEW 4100
#define IDD_CHART_STATUS_VIEW 700
#define IDD_CHART_OPTIONS_HOST 4102

#define IDC_CP_ELEMENTS_LIST 101
#define IDC_CP_PALETTE_GRID 102
#define IDC_CP_BOLD_CHECK 108
#define IDC_CP_ITALIC_CHECK 110
#define IDC_CP_WIDTH_EDIT 125
#define IDC_CP_PREVIEW_FRAME 130
#define IDC_CP_FONT_CONTROL 154
#define IDC_CP_STYLE_LIST 200
#define IDC_CP_LABEL1 5487
#define IDC_CP_LABEL2 117

#define IDC_SB_DATE 127
#define IDC_SB_OPEN 118
#define IDC_SB_HIGH 108
#define IDC_SB_LOW 109
#define IDC_SB_CLOSE 110
#define IDC_SB_CHANGE 111
#define IDC_SB_VOLUME 112
#define IDC_SB_OI 114
#define IDC_SB_BID 115
#define IDC_SB_ASK 116
#define IDC_SB_INDICATORS 121

#define IDC_CO_OK 5915
#define IDC_CO_CANCEL 8111
#define IDC_CO_STATUSBAR 5916

#endif
