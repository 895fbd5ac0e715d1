// Resource ids of the trade defaults dialog: its two templates, its pages and their controls.
// Dependency rule: plain #defines only (see resource_ids.h).
#ifndef KD_TDDIALOG_IDS_H
#define KD_TDDIALOG_IDS_H

// The dialog has two templates: 7870 stands alone and carries its own buttons, 7869 is embedded.
// The page numbers are 7871 to 7874 and 7876 to 7878. There is no page 7875 here, so the range
// cannot be walked by adding one.
#define IDD_TRADEDEFAULTS           7870   // modal: OK, Cancel, Apply, "Reset Globals", "Select Setting"
#define IDD_TRADEDEFAULTS_EMBEDDED  7869   // a child of the profile settings page, no buttons
#define IDD_TD_ORDER                7871   // "Order Settings"
#define IDD_TD_PRICE                7872   // "Price Settings"
#define IDD_TD_SHARE                7873   // "Share Settings"
#define IDD_TD_CANCEL               7874   // "Cancel Settings"
#define IDD_TD_EXCHANGES            7876   // "Exchange Defaults"
#define IDD_TD_MARKET               7877   // one market's page
#define IDD_TD_DISPLAY              7878   // "Display"

// OK has a number of its own and not the Windows IDOK (1), so a test for IDOK does not match a
// click on this button. Apply is 3, the value Windows also gives IDABORT.
#define IDC_TD_OK                   5915
#define IDC_TD_APPLY                3
#define IDC_TD_PAGE_TABS            1200
#define IDC_TD_MARKET_TABS          1201
#define IDC_TD_MARKETS_LABEL        1401
#define IDC_TD_RESET_GLOBALS        1402
#define IDC_TD_SELECT_SETTING       1403
#define IDC_TD_EXCHANGE_LIST        1300
#define IDC_TD_MARKET_LIST          1301
// The profile settings page's cancel command to its sub-pages.
#define IDC_TD_PAGE_CANCEL          8111

// "Order Settings"
#define IDC_TD_RESERVE              1438
// The Order Settings controls run from 1438 to 1447 without a gap. The numbers on either side,
// 1437 and 1448, are already taken by frames of the market page.
#define IDC_TD_PREF_MMID            1439
#define IDC_TD_PREPOST_DAY          1440
#define IDC_TD_SHORT                1441
#define IDC_TD_BID_OFFER            1442
#define IDC_TD_NO_SMART_SHORT       1443
#define IDC_TD_NO_TRADE_AGAINST     1444
#define IDC_TD_DUP_WARNING          1445
#define IDC_TD_NDIRECT              1446
#define IDC_TD_NO_CHG_LMT           1447
// "Price Settings"
#define IDC_TD_TRAIL_STOP           1416
// The Price Settings numbers lie between 1416 and 1428, but 1420 and 1427 are not defined, so code
// must name the controls and not count through them.
#define IDC_TD_TRAIL_STOP_LABEL     1417
#define IDC_TD_USE_DISC_PRICE       1418
#define IDC_TD_DISC_DEFAULT         1419
#define IDC_TD_LMT_RANGE_WARN       1421
#define IDC_TD_LMT_RANGE            1422
#define IDC_TD_LMT_DOLLARS          1423
#define IDC_TD_LMT_PERCENT          1424
#define IDC_TD_FOLLOW_MM            1425
#define IDC_TD_FOLLOW_MM_TEXT       1426
#define IDC_TD_JOIN_BIDASK          1428
// "Share Settings"
#define IDC_TD_ADJ_LESS_PENDING     1404
#define IDC_TD_DEF_TO_POSITION      1405
#define IDC_TD_SHOW_PENDING         1406
#define IDC_TD_ADJ_TO_PENDING       1407
#define IDC_TD_RESET_AFTER_EXEC     1408
#define IDC_TD_RESET_ON_SYMBOL      1409
#define IDC_TD_ROUND_VOLUME         1410
#define IDC_TD_ODD_LOT              1411
// "Cancel Settings"
#define IDC_TD_CXL_ALL              1430
#define IDC_TD_CXL_SAME_SYMBOL      1431
#define IDC_TD_CXL_LAST_PLACED      1432
#define IDC_TD_CXL_LAST_THIS        1433
#define IDC_TD_CXL_LAST_CUR_SYMBOL  1434
#define IDC_TD_CXL_REPETITIVE       1435
// "Display"
#define IDC_TD_DRAG_AMOUNT          1462
// In the two drag pairs the label's number is the field's plus one: 1462 and 1463, 1464 and 1465.
// The Display page continues in a second range from 7880 to 7888, where 7887 is left out.
#define IDC_TD_DRAG_AMOUNT_LABEL    1463
#define IDC_TD_DRAG_SIDE            1464
#define IDC_TD_DRAG_SIDE_LABEL      1465
#define IDC_TD_NET_PRICE            1467
#define IDC_TD_SIGN                 1468
#define IDC_TD_QTY_MODE             1469
#define IDC_TD_SHOW_TAB_DATA        1471
#define IDC_TD_INDIVIDUAL           1472
#define IDC_TD_INV_TOB              7880
#define IDC_TD_SPREAD_ID            7881
#define IDC_TD_NO_BIDASK            7882
#define IDC_TD_ZERO_NO_BIDASK       7883
#define IDC_TD_REALTIME_NET         7884
#define IDC_TD_NBBO                 7885
#define IDC_TD_ROUTE_BASED          7886
#define IDC_TD_SPINNER_SIGN         7888
// A market page
#define IDC_TD_SIZE_FRAME           1437
#define IDC_TD_EXCH_FRAME           1448
#define IDC_TD_PRICE_FRAME          1449
// Each of the six labels from 1450 to 1455 has its field six numbers higher: the label 1450
// belongs to the field 1456, and 1455 to 1461. Renumbering one side alone breaks that pairing.
#define IDC_TD_SIZE_INC_LABEL       1450
#define IDC_TD_SIZE_DEF_LABEL       1451
#define IDC_TD_SIZE_MAX_LABEL       1452
#define IDC_TD_SIZE_SHOW_LABEL      1453
#define IDC_TD_PRICE_FRAC_LABEL     1454
#define IDC_TD_PRICE_DEC_LABEL      1455
#define IDC_TD_SIZE_INC             1456
#define IDC_TD_SIZE_DEF             1457
#define IDC_TD_SIZE_MAX             1458
#define IDC_TD_SIZE_SHOW            1459
#define IDC_TD_PRICE_FRAC           1460
#define IDC_TD_PRICE_DEC            1461
// 7892 is missing from this run because IDC_PS_SAVE_AS of the profile setup view has that number.
#define IDC_TD_PRICE_EDIT1          7890
#define IDC_TD_PRICE_EDIT2          7891
#define IDC_TD_USE_MIN_INC          7893

#endif
