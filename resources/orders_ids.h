// Resource ids of the order path's views (resources/orders.rc).
#ifndef KD_RESOURCES_ORDERS_IDS_H
#define KD_RESOURCES_ORDERS_IDS_H

// ---- Order confirmation window



// ---- Short sale notice and scale order dialog



// ---- Test order ticket
#define IDM_TEST_ORDER_TICKET   (KD_IDS_ORDERS_FIRST + 900)   // Trading > "Test Order Ticket"


#endif
