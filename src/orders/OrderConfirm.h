// The order confirmation settings: program-wide, kept in the layout header (the frame binds
// these to its fields, so a layout replay sets them and a save writes them).
// Dependency rule: no includes; read by the order tickets and the frame.
#ifndef KD_ORDERS_ORDERCONFIRM_H
#define KD_ORDERS_ORDERCONFIRM_H

// 5: order confirmations are off; any other value: they are shown.
extern int& OrderConfirmMode;
// Cancel/replace confirmations are asked when nonzero (the check box "Do not ask for Cxl/Rep
// Confirmations" shows it inverted).
extern int& CxlRepConfirmEnabled;
const int kOrderConfirmOff = 5;

#endif
