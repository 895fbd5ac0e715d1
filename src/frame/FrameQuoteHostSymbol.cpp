// The frame's services to the Symbol Input dialog: its search request goes out as the feed
// request packet, the search's answer lines (message 43) go to the running dialog, and the
// login's permission word decides "Spread Search".
#include <string.h>

#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/FrameUpload.h"
#include "links/ConPort.h"
#include "toolkit/ToolkitHost.h"

void InstallFrameQuoteHostSymbol() {
    g_Host.pfnSendFeedRequest = [](const void* pPacket) {
        memcpy(&g_RequestPacket, pPacket, sizeof g_RequestPacket);
        return SendRequestPacket(CON_FEED);
    };
    g_Host.pfnSetSymbolSearchReceiver = [](HWND hDlg) { g_hSymbolInputList = hDlg; };
    g_Host.pfnMaySpreadSearch = [] { return g_AccountFeatures.b400000; };
}
