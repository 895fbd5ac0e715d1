// The view host of the window tests: the program's view records and parameter blocks, windows
// free of a frame, boxes logged instead of shown.
#ifndef KD_TESTS_SPINDREL_VIEWHOST_H
#define KD_TESTS_SPINDREL_VIEWHOST_H

#include <windows.h>

#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

inline void UseProgramViewHost()
{
    g_bStressMode = true;
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, nType, p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    static const bool s_bBlocks = [] {
        AllocViewParamBlocks();
        BuildViewParamBlocks(false);
        return true;
    }();
    (void)s_bBlocks;
}

#endif
