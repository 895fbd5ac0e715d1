// Resource ids of the order path's views (resources/orders.rc).
#ifndef KD_RESOURCES_ORDERS_IDS_H
#define KD_RESOURCES_ORDERS_IDS_H

// ---- Order confirmation window
#define IDV_CONFIRM 14230
#define IDC_CONFIRM_ORDERTBL 14231
#define IDC_CONFIRM_ALGOTBL 14232
#define IDC_CONFIRM_SIZEBAR 14233
#define IDC_CONFIRM_RFQCOMBO 14492
#define IDC_CONFIRM_CHECK 6969
#define IDC_CONFIRM_WARNING 14240
// The tables' menu commands.
#define IDM_CONFIRM_SHOWFRAME 14234
#define IDM_CONFIRM_RESET 14235
#define IDM_CONFIRM_SAVE 14236
#define IDM_CONFIRM_AUTOSIZE 14237
#define IDM_CONFIRM_DEFAUTOSIZE 14238
#define IDM_CONFIRM_SAVEONCLOSE 14239



// ---- Short sale notice and scale order dialog
#define IDD_SHORT_SELL_NOTICE 9650
#define IDC_SSN_BANNER 100
#define IDC_SSN_WARNING 101
#define IDC_SSN_TYPE_NEW 102        // radio: type the values in
#define IDC_SSN_FROM_LIST 103       // radio: choose from the firm list
#define IDC_SSN_FIRM_LABEL 104
#define IDC_SSN_POC_LABEL 105
#define IDC_SSN_PHONE_LABEL 106
#define IDC_SSN_FIRM 107
#define IDC_SSN_POC 108
#define IDC_SSN_PHONE 109
#define IDC_SSN_FIRM_LIST 110
#define IDC_SSN_ADD_TO_LIST 111     // always hidden

#define IDD_SCALE_ORDER 8545
#define IDC_SCALE_SYMBOL 8540
#define IDC_SCALE_TOTAL 8541
#define IDC_SCALE_INCREMENT 8542
#define IDC_SCALE_BEGIN_PRICE 8543
#define IDC_SCALE_PRICE_STEP 8544
#define IDC_SCALE_ACTION 8546
#define IDC_SCALE_BID 8547
#define IDC_SCALE_ASK 8548


// ---- Test order ticket
#define IDM_TEST_ORDER_TICKET   (KD_IDS_ORDERS_FIRST + 900)   // Trading > "Test Order Ticket"


// ---- Execution confirmation (view 6540)
#define IDV_EXEC_CONFIRM 6540
#define IDC_EXEC_LINE1 6965
#define IDC_EXEC_LINE2 6967
#define IDC_EXEC_LINE3 6968
#define IDC_EXEC_NO_CONFIRM 6969

// ---- Batch Order Preferences (view 8401)
#define IDV_BATCH_PREFS 8401
#define IDC_BPREF_ACTION 8403
#define IDC_BPREF_ROUTE 8404
#define IDC_BPREF_TYPE 8405
#define IDC_BPREF_FILL 8406
#define IDC_BPREF_TIF 8407
#define IDC_BPREF_ACCOUNT 8408
#define IDC_BPREF_OFFSET_LABEL 8409
#define IDC_BPREF_OFFSET 8410
#define IDC_BPREF_NO_CONFIRM 8423
#define IDC_BPREF_NO_COLUMNS 8424
#define IDC_BPREF_ALL 8425
#define IDC_BPREF_ORDERS 8426
#define IDC_BPREF_ORDERS_COUNT 8427
#define IDC_BPREF_BASKET 8428
#define IDM_BATCH_ORDER_PREFS   (KD_IDS_ORDERS_FIRST + 901)   // Trading > "Batch Order Preferences..."

#endif
