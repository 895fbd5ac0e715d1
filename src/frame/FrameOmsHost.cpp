// The frame's side of the OMS link (slot 8 in OMS mode 2): the session is made and the link's
// logon sent when the link opens; after the link's message 95 the session is told its handle and
// the OMS windows attach; every slot-8 message goes to the session, and the session goes when
// the link closes, after the windows let go of it.
#include "frame/FrameOmsHost.h"

#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "links/LinkHost.h"
#include "links/LinkSettings.h"
#include "links/LoginSequence.h"
#include "oms/OActiveLinks.h"
#include "oms/OActiveWnd.h"
#include "oms/OStageWnd.h"
#include "oms/OmsBook.h"
#include "oms/OmsRequests.h"
#include "oms/OmsWindows.h"
#include "viewkit.h"

namespace {
void ForEachOmsWindow(void (*pfn)(HWND)) {
    static const ViewType kKinds[] = {VT_OMSSTAGING, VT_OMSACTIVE};
    for (ViewType nKind : kKinds) {
        HWND ah[64];
        int n = GetViewsOfType(ah, nKind, 64);
        for (int i = 0; i < n; ++i) pfn(ah[i]);
    }
}
} // namespace

void OnOmsLinkEvent(int nEvent, int nSlot) {
    // The book is kept in files only when the link settings ask ("omsbook=1").
    SetOmsBookPersistence(g_LinkSettings.bOmsBook);
    switch (nEvent) {
    case LE_OMS_SESSION_OPEN:
        CreateOmsSession();
        SendOmsLogin();
        break;
    case LE_OMS_STAGING_REFRESH:
        // The link may have opened before the login reply named OMS mode 2: the session is
        // made here then, so the server's book has somewhere to go.
        CreateOmsSession();
        SendOmsSessionHandle(nSlot);
        ForEachOmsWindow(AttachOmsTableData);
        break;
    case LE_OMS_SESSION_CLOSE:
        ClearOmsWindows();
        DestroyOmsSession();
        break;
    default: break;
    }
}

void OnOmsServerMessage(const void* pFrame, int nSlot) { DispatchOmsMsg(pFrame, nSlot); }

void InstallOmsWindowOpeners() {
    SetViewOpener(VT_OMSACTIVE, OpenOActiveWnd);
    SetViewOpener(VT_OMSSTAGING, OpenOStageWnd);
}

void OnOmsLoginReply() {
    ClearLinkSummary();
    if (HWND h = FindOActiveWnd()) InvalidateRect(h, nullptr, FALSE);
    RefreshStagingAccounts();
}

void OnOmsRoutesChanged() {
    FillStagingRouteLists(FindOStageWnd(), nullptr);
    RefreshStagingAccounts();
}
