// Resource ids of the Chart Options dialog (view 10991) and its tab pages: the indicator list
// (5533) with the Add Indicators dialog (4200), the chart type (4000) and chart format (3900);
// and of the Historic Data window (10201).
#ifndef KD_RESOURCES_CHARTOPTIONS_IDS_H
#define KD_RESOURCES_CHARTOPTIONS_IDS_H

#define IDD_CHART_OPTIONS 10991
#define IDD_INDICATOR_LIST_TAB 5533
#define IDD_ADD_INDICATORS 4200
#define IDD_CHART_FORMAT_TAB 3900
#define IDD_CHART_TYPE_TAB 4000
// The indicator setup dialog (view 8000).
#define IDD_INDICATOR_SETUP 8000
#define IDC_IS_LINES 101
#define IDC_IS_PRICE 104
#define IDC_IS_MATYPE 110
#define IDC_IS_BUY 111
#define IDC_IS_SELL 115
#define IDC_IS_LENGTH 149
#define IDC_IS_WIDTH 109
#define IDC_IS_STYLE 200
#define IDC_IS_COLOR 132
#define IDC_IS_LINE 103
#define IDC_IS_HISTOGRAM 107
#define IDC_IS_OSCILLATOR 102
#define IDC_IS_SOLID 158
// The chart hot keys dialog: the five key lists, the minutes of Intraday, the actions 7048 to
// 7072 (7058 has no box) and the buttons.
#define IDD_CHART_HOTKEYS 7101
#define IDC_HK_CTRL 6963
#define IDC_HK_CTRLALT 6744
#define IDC_HK_CTRLSFT 6745
#define IDC_HK_KEYS 6746
#define IDC_HK_SHIFT 6754
#define IDC_HK_MINUTES 7047
#define IDC_HK_FIRST_ACTION 7048
#define IDC_HK_INTRADAY 7062
#define IDC_HK_PREPOST 7063
#define IDC_HK_LAST_ACTION 7072
#define IDC_HK_SAVE 6750
#define IDC_HK_REMOVE 6962
#define IDC_HK_ACTIVE 6835
// The Historic Data window and its table.
#define IDD_HISTORIC_DATA 10201
#define IDC_HISTORIC_TABLE 10202

// The dialog's tab buttons (tabs 0 to 5) and its Status Bar Settings button.
#define IDC_CO_TAB_INDICATORS 127
#define IDC_CO_TAB_OVERLAYS 118
#define IDC_CO_TAB_COLORS 108
#define IDC_CO_TAB_FORMAT 109
#define IDC_CO_TAB_TYPE 110
#define IDC_CO_TAB_SCALING 111
#define IDC_CO_STATUS_BAR 5916

// The pages' apply and cancel commands and their preview frame.
#define IDC_TAB_APPLY 5915
#define IDC_TAB_CANCEL 8111
#define IDC_TAB_PREVIEW 130
#define IDC_TAB_FRAME 145

// Indicator list (5533) and Add Indicators (4200).
#define IDC_IL_LIST 101
#define IDC_IL_ADD 127
#define IDC_IL_DELETE 118
#define IDC_IL_CUSTOMIZE 108

// Chart type (4000).
#define IDC_CT_LINE 127
#define IDC_CT_ON 124
#define IDC_CT_PRICE 200
#define IDC_CT_OHLC 118
#define IDC_CT_HLC 108
#define IDC_CT_CANDLE 109
#define IDC_CT_PNF 110
#define IDC_CT_PNF1 125
#define IDC_CT_PNF2 126

// Chart format (3900).
#define IDC_CF_TITLEBAR 127
#define IDC_CF_STATUS 118
#define IDC_CF_MAJORDATES 109
#define IDC_CF_MINORDATES 110
#define IDC_CF_PRICELEGEND 111
#define IDC_CF_SCALE 112
#define IDC_CF_GRID 114
#define IDC_CF_INDONLY 115
#define IDC_CF_TWODEC 116
#define IDC_CF_FILL 158
#define IDC_CF_BARS 149
#define IDC_CF_LOADBARS 6689
#define IDC_CF_LEGENDS 146
#define IDC_CF_GRIDSCALE 113
#define IDC_CF_OTHER 117

// Chart scaling (3800): the period buttons in the period codes' order (daily 100 ... time and
// sales 107), the minutes, the price scaling, the percent-change group and the weight.
#define IDD_CHART_SCALING_TAB 3800
#define IDC_CS_PERIOD 146
#define IDC_CS_DAILY 108
#define IDC_CS_WEEKLY 109
#define IDC_CS_MONTHLY 110
#define IDC_CS_QUARTERLY 111
#define IDC_CS_INTRADAY 112
#define IDC_CS_MINUTES 104
#define IDC_CS_PREPOST 6603
#define IDC_CS_TRADES 127
#define IDC_CS_BIDASK 118
#define IDC_CS_TAS 121
#define IDC_CS_SCALING 113
#define IDC_CS_LINEAR 114
#define IDC_CS_LOG 115
#define IDC_CS_PERCENT 116
#define IDC_CS_GROUP 145
#define IDC_CS_AROUND 102
#define IDC_CS_DATELABEL 128
#define IDC_CS_TIMELABEL 105
#define IDC_CS_DATE 155
#define IDC_CS_TIME 101
#define IDC_CS_INDICATORS 117
#define IDC_CS_WEIGHT 119

// Chart overlays (5532): the symbol table (its columns: row 1361, symbol 16052, sub-window
// 1436), the scaling date, the palette grid in the rectangle of field 102 and its swatch.
#define IDD_CHART_OVERLAYS_TAB 5532
#define IDC_OV_SYMBOLS 146
#define IDC_OV_SYMBOLLIST 5147
#define IDC_OV_TABLE 9777
#define IDC_OV_SCALING 145
#define IDC_OV_AROUND 109
#define IDC_OV_DATE 155
#define IDC_OV_COLORFRAME 113
#define IDC_OV_GRID 102
#define IDC_OV_SWATCH 5487

#endif
