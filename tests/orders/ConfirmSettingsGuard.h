// The two order confirmation settings, as they were when the guard was made, put back when it goes.
// A fixture that turns them off or on holds one as a member, so a check that stops a test early
// cannot leave the next test confirming (or not) what it did not choose.
// Dependency rule: the order confirmation settings only.
#ifndef KD_TESTS_ORDERS_CONFIRMSETTINGSGUARD_H
#define KD_TESTS_ORDERS_CONFIRMSETTINGSGUARD_H

#include "orders/OrderConfirm.h"

class ConfirmSettingsGuard {
public:
    ConfirmSettingsGuard() = default;
    ~ConfirmSettingsGuard()
    {
        OrderConfirmMode = m_nOrderConfirm;
        CxlRepConfirmEnabled = m_nCxlRepConfirm;
    }
    ConfirmSettingsGuard(const ConfirmSettingsGuard&) = delete;
    ConfirmSettingsGuard& operator=(const ConfirmSettingsGuard&) = delete;

private:
    int m_nOrderConfirm = OrderConfirmMode;
    int m_nCxlRepConfirm = CxlRepConfirmEnabled;
};

#endif
