// The frame's services for the quote pages' settings, colours and table events: the control
// bar's font, the layout-saving flag, the letter timers, Level II for a row, the news story
// request and the Portfolio window's open positions (whose changes go to every page's section).
#include <string.h>

#include "frame/Frame.h"
#include "frame/FrameUpload.h"
#include "frame/Layouts.h"
#include "frame/ViewRegistry.h"
#include "frame/WorkTimer.h"
#include "portfolio/Portfolio.h"
#include "quotes/QuotePage.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Request 13: the 64-byte story id in the request's data block.
int RequestNewsStory(const char* pStoryId)
{
    memset(&g_RequestPacket, 0, sizeof g_RequestPacket);
    g_RequestPacket.nType = 13;
    memcpy(g_RequestPacket.szSymbol, pStoryId, 64);
    return SendRequestPacket(FEED_SLOT);
}

// A double click on a row opens a Level II window for its symbol, as the symbol commands do.
void OpenLevel2ForSymbol(const char* pszSymbol)
{
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, sz);
}

} // namespace

void InstallFrameQuoteHostEvents()
{
    g_Host.pfnSendFontToToolBar = [](const void* pFont) { SendFontToToolBar(static_cast<const LOGFONTA*>(pFont)); };
    g_Host.pfnSavingLayout = [] { return g_bSavingLayout; };
    g_Host.pfnSetLetterTimer = SetLetterTimer;
    g_Host.pfnOpenLevel2ForSymbol = OpenLevel2ForSymbol;
    g_Host.pfnRequestNewsStory = RequestNewsStory;
    g_Host.pfnOpenPositionCount = PortfolioOpenPositionCount;
    g_Host.pfnOpenPositionSymbol = PortfolioOpenPositionSymbol;
}
