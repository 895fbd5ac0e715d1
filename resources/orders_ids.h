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



// ---- Test order ticket
#define IDM_TEST_ORDER_TICKET   (KD_IDS_ORDERS_FIRST + 900)   // Trading > "Test Order Ticket"


#endif
