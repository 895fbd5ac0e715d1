// Resource ids of the older spread ticket (views 10807 and 10809): its icons and controls.
#ifndef KD_RESOURCES_SPREADTKTOLD_IDS_H
#define KD_RESOURCES_SPREADTKTOLD_IDS_H

#define IDD_SPREADTKT 10807
#define IDD_SPREADTKT_CXLREP 10809
#define IDI_SPREADTKT_BIG 540
#define IDI_SPREADTKT_SMALL 541

#define IDC_ST_SYMBOL 5157
#define IDC_ST_LAST 5158
#define IDC_ST_CHANGE 5956
#define IDC_ST_PCTCHANGE 9047
#define IDC_ST_LASTSIZE 5316
#define IDC_ST_VOLUME 8108
#define IDC_ST_VWAP 9029
#define IDC_ST_OPEN 6300
#define IDC_ST_HIGH 5193
#define IDC_ST_LOW 5161
#define IDC_ST_CLOSE 107
#define IDC_ST_EXCHANGE 5873
#define IDC_ST_BID 5205
#define IDC_ST_TICK 7606
#define IDC_ST_ASK 5206
#define IDC_ST_QUANTITY 7310
#define IDC_ST_QTYSPIN 7311
#define IDC_ST_TYPE 7309
#define IDC_ST_NETPRICE 7303
#define IDC_ST_PRICESPIN 7308
#define IDC_ST_DEBIT 7306
#define IDC_ST_CREDIT 7307
#define IDC_ST_ROUTE 7300
#define IDC_ST_TIF 7301
#define IDC_ST_CHAMLABEL0 7550
#define IDC_ST_CHAM0 7555
#define IDC_ST_EXECUTE 7305
#define IDC_ST_FLIP 7575
#define IDC_ST_LEG3 7603
#define IDC_ST_LEG4 7604
#define IDC_ST_LEG5 7605
#define IDC_ST_UNUSED1 5241
#define IDC_ST_UNUSED2 5248
#define IDC_ST_UNUSED3 5247
// The labels and the separator, placed by the fixed layout: quote labels Last, Chg, %, Size,
// Vol, VWAP, Open, Hi, Low, Close, Bid, Ask (7620-7631), the separator (7632), the leg headers
// Action, Ratio, Type, Expiration, Strike, Comp. Bid, Comp. Ask (7633-7639), the order labels
// Quantity, Type, Net Price, Destination, Expiration (7640-7644).
#define IDC_ST_LBL_FIRST 7620
#define IDC_ST_SEPARATOR 7632
#define IDC_ST_HEAD_FIRST 7633
#define IDC_ST_ORDLBL_FIRST 7640
// Leg n (1 to 5) from 7312 + 8 x (n - 1): action, ratio spin, ratio, expiration, strike, type,
// composite bid, composite ask.
#define IDC_ST_LEG_FIRST 7312

#endif
