// Resource ids of the Level II window and its montage (resources/level2.rc).
#ifndef KD_RESOURCES_LEVEL2_IDS_H
#define KD_RESOURCES_LEVEL2_IDS_H

// ---- Level II window
#define IDD_LEVEL2                 5168  // "NASD Level II"
#define IDC_L2_SYMBOL              5157
#define IDC_L2_LAST                5158
#define IDC_L2_CHANGE              5956
#define IDC_L2_BID                 5205
#define IDC_L2_ASK                 5206
#define IDC_L2_HIGH                5193
#define IDC_L2_LOW                 5161
#define IDC_L2_VOLUME_TEXT         104
#define IDC_L2_MONTAGE             5271
#define IDC_L2_PRICE               6275
#define IDC_L2_ORDER_TYPE          6276
#define IDC_L2_PREF_LABEL          6280
#define IDC_L2_VOLUME              6281
#define IDC_L2_VOLUME_TYPE         6282
#define IDC_L2_ROUTE               6283
#define IDC_L2_TIF                 6284
#define IDC_L2_BUY                 6286
#define IDC_L2_SELL                6287
#define IDC_L2_CXL                 6288
#define IDC_L2_SHORT_BUTTON        6289
#define IDC_L2_SHORT               6290
#define IDC_L2_PREF_MMID           6292
#define IDC_L2_BIDOFFER_LABEL      6294
#define IDC_L2_BIDOFFER            6296
#define IDC_L2_RESERVE_CHECK       6562
#define IDC_L2_RESERVE             6564
#define IDC_L2_STOP_PRICE          6565
#define IDC_L2_ACCOUNT_TYPE        6567
#define IDC_L2_PREF_CHECK          6571
#define IDC_L2_ACCOUNT_LABEL       6693
#define IDC_L2_ACCOUNT             6694
#define IDC_L2_COVER               9018
#define IDC_L2_SHORT_EDIT          9027
#define IDC_L2_MORE                9034  // ">>": opens region 5
// Region 5, the extended region behind ">>": the route option lists and their labels.
#define IDC_L2_OPTION_LABEL1       9050
#define IDC_L2_OPTION_LABEL2       9051
#define IDC_L2_OPTION_LABEL3       9052
#define IDC_L2_OPTION_LABEL4       9053
#define IDC_L2_OPTION_LIST1        9054
#define IDC_L2_OPTION_LIST2        9055
#define IDC_L2_OPTION_LIST3        9056
#define IDC_L2_OPTION_LIST4        9057
#define IDC_L2_OPTION_LABEL5       9150
#define IDC_L2_OPTION_LABEL6       9151
#define IDC_L2_OPTION_LIST5        9154
#define IDC_L2_OPTION_LIST6        9155
#define IDC_L2_SHORT_LABEL         103
#define IDC_L2_WORK_LABEL          107
#define IDC_L2_VOLUME_LABEL        6278
#define IDC_L2_PRICE_LABEL         6277
#define IDC_L2_STOP_LABEL          6566
// The rest of the quote line: bid and ask volume, last trade size, percent change, VWAP,
// easy-to-borrow count and its label, close, open, exchange, the alternate-quote marks and the
// bid and ask labels the marks sit on.
#define IDC_L2_BIDVOL              5268
#define IDC_L2_ASKVOL              5269
#define IDC_L2_LASTSIZE            5316
#define IDC_L2_PERCENT             9047
#define IDC_L2_VWAP                9029
#define IDC_L2_ETB                 6766
#define IDC_L2_ETB_LABEL           6765
#define IDC_L2_CLOSE_PRICE         5207
#define IDC_L2_OPEN_PRICE          6300
#define IDC_L2_EXCHANGE            5873
#define IDC_L2_ASK_LABEL           161
#define IDC_L2_BID_LABEL           105
#define IDC_L2_ASK_MARK            6118
#define IDC_L2_BID_MARK            6117
#define IDC_L2_CAVEAT              6767  // caveat emptor button
// The fundamental fields under the quote line: label and value of each of the three.
#define IDC_L2_FUND_LABEL1         9100
#define IDC_L2_FUND_VALUE1         9101
#define IDC_L2_FUND_LABEL2         9102
#define IDC_L2_FUND_VALUE2         9103
#define IDC_L2_FUND_LABEL3         9104
#define IDC_L2_FUND_VALUE3         9105
#define IDC_L2_FIELD_COMMAND       5994  // WM_COMMAND: lParam "%2ld:%s" (field code, value)
#define IDM_L2_CONTEXT             5169  // the window's right-click menu
#define IDM_L2_PREFERENCES         6807  // "Setup Display Preferences"
#define IDM_L2_TIER_LEVELS         6760  // "Tier Levels..."


// The ticket's fields by route, sub-route and order type.
#define IDC_L2_ROUTE_LABEL         6279
#define IDC_L2_SUBROUTE_LABEL      6308
#define IDC_L2_SUBROUTE            6699
#define IDC_L2_VOLTYPE_LABEL       6569
#define IDC_L2_TIF_LABEL           6570
#define IDC_L2_RESERVE_LABEL       6561
#define IDC_L2_ACCTYPE_LABEL       6563
#define IDC_L2_SHORT_CHECK_LABEL   6291
#define IDC_L2_RANDOM_RESERVE      9048
#define IDC_L2_DISP_LABEL          124
#define IDC_L2_DISP_FIELD          9035
#define IDC_L2_DISP_LIST           9036
#define IDC_L2_NO_LIMIT            9037
#define IDC_L2_SELECTIVE1          9141  // to 9149
#define IDC_L2_TRIGGER             7008
#define IDC_L2_TRIGGER_LABEL       7009
#define IDC_L2_OPTION_EXCHANGE     9005
#define IDC_L2_OPEN                9025
#define IDC_L2_CLOSE               9026
#define IDC_L2_HIDDEN_VALUES       8000  // the remembered selections text
// The manual (OATS) ticket: the "Manual Ticket" check and the fields it opens, disabled until
// it is ticked. The time of 9089 is the order's manual time.
#define IDC_L2_OATS_MANUAL         9084  // "Manual Ticket"
#define IDC_L2_OATS_LABEL          9085  // "OATS"
#define IDC_L2_OATS_DIRECTED       9086  // "Directed Order"
#define IDC_L2_OATS_DATE_LABEL     9087  // "Date"
#define IDC_L2_OATS_DATE           9088  // date picker
#define IDC_L2_OATS_TIME           9089  // time picker
#define IDC_L2_OATS_TIME_LABEL     9090  // "Time"
#define IDC_L2_OATS_RECEIVED       9091  // "Received" (the pickers give when the order was received)
// The spinners' notifications (UDN_DELTAPOS) come from these ids.
#define IDC_L2_VOLUME_SPIN         8001
#define IDC_L2_PRICE_SPIN          8002
#define IDC_L2_STOP_SPIN           8003
#define IDC_L2_RESERVE_SPIN        8004
#define IDC_L2_DISP_SPIN           9038
#define IDC_L2_RANDOM_SPIN         9049


// ---- Montage tables



// ---- Display preferences and tier levels
// "Select Level II Preferences": a page of the settings profile dialog.
#define IDD_L2_PREFS 6806
#define IDC_L2P_TIMESALES 6798
#define IDC_L2P_ORDERENTRY 6799
#define IDC_L2P_OPTIONDATA 6800
#define IDC_L2P_ROOTQUOTE 6801
#define IDC_L2P_LEVEL1 6802
#define IDC_L2P_EXCLUDEMMS 6803
#define IDC_L2P_EXCLUDENASDAQ 6804
#define IDC_L2P_SYMBOLINPUT 6805
#define IDC_L2P_EQUITYOPTION 6811
#define IDC_L2P_MONTAGE 6812
#define IDC_L2P_INCLUDEUSE 6828
#define IDC_L2P_INCLUDELIST 6829
#define IDC_L2P_EXCLUDEUSE 6830
#define IDC_L2P_EXCLUDELIST 6831
#define IDC_L2P_EXCLUDEARCA 6876
#define IDC_L2P_MM2DEC 111
#define IDC_L2P_ECN2DEC 6933
#define IDC_L2P_HEATINDEX 7030
#define IDC_L2P_ECN100 7802
#define IDC_L2P_ACCOUNTS 7804
#define IDC_L2P_ALTNAMES 7805
#define IDC_L2P_PRIMARYONLY 7810
#define IDC_L2P_REGION100 7814
#define IDC_L2P_MYORDER100 7815
#define IDC_L2P_FOCUSSYMBOL 7822
#define IDC_L2P_FOCUSTABLE 7823
#define IDC_L2P_VOLCOMMA 7824
#define IDC_L2P_BOOKSPRE 7826
#define IDC_L2P_BOOKSPOST 7827
#define IDC_L2P_EXCLUDEBTRD 7841
#define IDC_L2P_TICKARROW 7842
#define IDC_L2P_EXCLUDENYSERT 7849
#define IDC_L2P_COMPOSITE 6781
#define IDC_L2P_ALWAYSMINE 7852
#define IDC_L2P_SMALLBUTTONS 7896
#define IDC_L2P_ARIAL 7897
#define IDC_L2P_EXCLUDEPINK 6119
#define IDC_L2P_APPLY2 5915
// "Level II Order Entry Preferences": the ticket style page.
#define IDD_L2_STYLE 10993
#define IDC_L2S_CAPTION 108
#define IDC_L2S_PREVIEWLABEL 6302
#define IDC_L2S_STYLE1 6868
#define IDC_L2S_STYLE2 6869
#define IDC_L2S_STYLE3 6924
#define IDC_L2S_STYLE4 6931
#define IDC_L2S_STYLE5 6947
#define IDC_L2S_PREVIEW 6871
#define IDC_L2S_LIST 7825
// "Tier Levels".
#define IDD_L2_TIERS 6760
#define IDC_L2T_LABEL 102
#define IDC_L2T_LIST 101

// The scan indicator parameters dialog.
#define IDD_SCAN_INDICATOR 5127
#define IDC_SCANIND_1 125
#define IDC_SCANIND_2 126
#define IDC_SCANIND_3 116

// ---- Highlight MMaker Setup (view 9250) ----
#define IDD_HIGHLIGHT_SETUP 9250
#define IDM_HIGHLIGHT_SETUP 9251
#define IDC_HL_LIST 9252
#define IDC_HL_EDIT 9253
#define IDC_HL_ADD 9254
#define IDC_HL_DELETE 9255
#define IDC_HL_DELALL 9256
#define IDC_HL_TEXT_TIER 9258
#define IDC_HL_BACK_TIER 9259
#define IDC_HL_LOAD_PORTFOLIO 9260
#define IDC_HL_SOURCES 9261
#define IDC_HL_OK 5915

#endif
