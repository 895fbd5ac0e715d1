// The window classes the News window's dialog holds and the view kit, registered for a test
// program as start-up registers them.
#ifndef KD_TESTS_NEWS_NEWSWINDOWCLASSES_H
#define KD_TESTS_NEWS_NEWSWINDOWCLASSES_H

#include <windows.h>

#include "WinTbl.h"
#include "frame/SizeBar.h"
#include "toolkit/HistoryCombo.h"
#include "viewkit.h"

inline void RegisterNewsWindowClasses()
{
    HINSTANCE h = GetModuleHandleA(nullptr);
    WtRegisterClasses(h);
    vwInitViews(h);
    RegisterHistoryComboBox(h);
    RegisterSizeBarClass(h);
}

#endif
