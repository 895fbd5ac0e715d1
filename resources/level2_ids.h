// Resource ids of the Level II window and its montage (resources/level2.rc).
#ifndef KD_RESOURCES_LEVEL2_IDS_H
#define KD_RESOURCES_LEVEL2_IDS_H

// ---- Level II window
#define IDD_LEVEL2                 5168  // "NASD Level II"
#define IDC_L2_SYMBOL              5157
#define IDC_L2_LAST                5158
#define IDC_L2_CHANGE              5956
#define IDC_L2_BID                 5171
#define IDC_L2_ASK                 5193
#define IDC_L2_HIGH                5160
#define IDC_L2_LOW                 5161
#define IDC_L2_VOLUME_TEXT         5207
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
#define IDC_L2_SHORT_LABEL         103
#define IDC_L2_WORK_LABEL          107
#define IDC_L2_FIELD_COMMAND       5994  // WM_COMMAND: lParam "%2ld:%s" (field code, value)
#define IDM_L2_CONTEXT             5169  // the window's right-click menu
#define IDM_L2_PREFERENCES         6807  // "Setup Display Preferences"
#define IDM_L2_TIER_LEVELS         6760  // "Tier Levels..."



// ---- Montage tables



// ---- Display preferences and tier levels



#endif
