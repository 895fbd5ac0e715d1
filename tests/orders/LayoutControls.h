// The controls a layout file creates, started once per test program: common controls, the
// kit's fields and views and the VOVO controls; a non-null proc then takes the kit's error texts.
#ifndef KD_TESTS_ORDERS_LAYOUTCONTROLS_H
#define KD_TESTS_ORDERS_LAYOUTCONTROLS_H

#include <windows.h>
#include <commctrl.h>

#include "viewkit.h"
#include "vovo.h"

namespace kdtest {

inline void InitLayoutControls(VWERRORPROC proc = nullptr)
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
    pvInitFields(hInst);
    vwInitViews(hInst);
    VOVOInit(hInst);
    if (proc)
        vwSetErrorProc(proc);
}

} // namespace kdtest

#endif
