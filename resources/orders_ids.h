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



#endif
