// Resource ids of the Spindrel window (view 14401) and its pane templates. The dialog, pane and
// tab strip numbers are the ones the layout files and the ticket events know; ids of this
// module's own are in the block 55000 to 55099.
// Dependency rule: plain #defines only.
#ifndef KD_SPINDREL_IDS_H
#define KD_SPINDREL_IDS_H

#define IDD_SPINDREL 14401
#define IDD_PANE_TRADE_SETTINGS 14404
#define IDD_PANE_OPTION_CHAIN 14406
#define IDD_PANE_UNDERLYING_SYMBOL 14413
#define IDD_PANE_UNDERLYING_QUOTE 14414
#define IDD_PANE_ORDER_DETAILS 14417
#define IDD_PANE_PRICE 14419
#define IDD_PANE_BOOK 14422
#define IDD_PANE_BOOK_VIEW 14421
#define IDD_OPTION_MONTAGE 14423
#define IDD_LEG_MONTAGE 14424
#define IDD_PANE_CHAIN_VIEW 14407

#define IDC_SPINDREL_TABS 1041
#define IDC_SPLITTER_LEFT 1046
#define IDC_SPLITTER_SETTINGS 1047
#define IDC_SPLITTER_BOOK 1048

// The spread ticket (view 14415) and the pane templates of its legs, trade settings and the
// Spindrel window's trade details.
#define IDD_SPREAD_TICKET 14415
#define IDD_PANE_TRADE_STRATEGY 14405
#define IDD_PANE_TRADE_DETAILS 14418
#define IDD_PANE_TRADE_SETTINGS_INNER 14420
#define IDI_TICKET_SAVE 3001
#define IDI_TICKET_JOIN 3002
#define IDI_SPREAD_TICKET_SMALL 3005
#define IDI_SPREAD_TICKET_BIG 3006
#define IDI_BUMP_UP 3009
#define IDI_BUMP_DOWN 3010
#define IDI_CANCEL_ORDER 3011

// The trade settings pane's controls (IDD_PANE_TRADE_SETTINGS_INNER); each spin follows its edit.
#define IDC_TS_ORDERTYPE 1081
#define IDC_TS_EXPIRATION 1082        // the time in force (Day, GTC, ...)
#define IDC_TS_ROUTE 1083
#define IDC_TS_EQUITY_PRICE 1084
#define IDC_TS_OPTION_PRICE 1085
#define IDC_TS_EQUITY_PRICE_SPIN 1086
#define IDC_TS_OPTION_PRICE_SPIN 1087
#define IDC_TS_NET_PRICE 1090
#define IDC_TS_DELTA 1091
#define IDC_TS_DELTA_SHARES 1092
#define IDC_TS_NET_PRICE_SPIN 1093
#define IDC_TS_DELTA_SPIN 1094
#define IDC_TS_CHAMCODE_FIRST 1097     // the six chamber code boxes, 1097 to 1102
#define IDC_TS_CHAMHDR_FIRST 1103      // their drawn headers, 1103 to 1108
#define IDC_TS_ACCOUNT 1110
#define IDC_TS_SUBROUTE 1111
#define IDC_TS_TRIGGER 1113
#define IDC_TS_QUANTITY 1114
#define IDC_TS_QUANTITY_SPIN 1115
#define IDC_TS_DISPLAY 1116           // the display quantity
#define IDC_TS_DISPLAY_SPIN 1134

#endif
