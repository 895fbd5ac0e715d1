// Resource ids of the control bar (resources/controlbar.rc): the program's own numbers for the
// bar's view 10863 and its controls and for the "Window Button Selection" dialog 14469.
#ifndef KD_RESOURCES_CONTROLBAR_IDS_H
#define KD_RESOURCES_CONTROLBAR_IDS_H

#define IDD_CONTROL_BAR 10863

// Tool area: the chart buttons.
#define IDC_TB_REPLACECHART 101
#define IDC_TB_NEXTCHART 102
#define IDC_TB_PREVCHART 103
#define IDC_TB_LINE 104
#define IDC_TB_BAR 105
#define IDC_TB_CANDLE 106
#define IDC_TB_ZOOMIN 109
#define IDC_TB_CROSSHAIR 110
#define IDC_TB_INDICATOR 113
#define IDC_TB_SCALING 114
#define IDC_TB_CHARTCOLORS 127
#define IDC_TB_POINTER 5098
#define IDC_TB_SHORTER 5553
#define IDC_TB_LONGER 6862
// The row group, "Setup Colors", the combos and the font pair.
#define IDC_TB_INSERTROW 5495
#define IDC_TB_DELETEROW 5496
#define IDC_TB_APPENDROW 5497
#define IDC_TB_SETUPCOLORS 5498
#define IDC_TB_ACCOUNT 5494
#define IDC_TB_QUOTEPAGE 5492
#define IDC_TB_ALERTS 5493
#define IDC_TB_SORTFIELD 200
#define IDC_TB_SORTORDER 150
#define IDC_TB_FONT 155
#define IDC_TB_STYLE 6128
#define IDC_TB_FRAME 5222
#define IDC_TB_BANNER 5599

// The window buttons 14450 .. 14467 are made at run time.
#define IDC_WB_FIRST 14450
#define IDC_WB_LAST 14467

#define IDD_BUTTON_SELECTION 14469
#define IDC_BS_AVAILABLE 14468
#define IDC_BS_TOP 14470
#define IDC_BS_BOTTOM 14471
#define IDC_BS_TOP_ADD 1086
#define IDC_BS_TOP_REMOVE 1088
#define IDC_BS_TOP_REMOVEALL 1089
#define IDC_BS_TOP_UP 1090
#define IDC_BS_TOP_DOWN 1091
#define IDC_BS_TOP_UPALL 1092
#define IDC_BS_TOP_DOWNALL 1093
#define IDC_BS_BOTTOM_ADD 14472
#define IDC_BS_BOTTOM_REMOVE 14474
#define IDC_BS_BOTTOM_REMOVEALL 14475
#define IDC_BS_BOTTOM_UP 14476
#define IDC_BS_BOTTOM_DOWN 14477
#define IDC_BS_BOTTOM_UPALL 14478
#define IDC_BS_BOTTOM_DOWNALL 14479
#define IDC_BS_DEFAULTS 1094
#define IDC_BS_APPLY 5629

#endif
