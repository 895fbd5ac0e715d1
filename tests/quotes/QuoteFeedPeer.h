// The quote window tests' desktop with its feed slot on the server peer: the link layer and the
// program's feed client started, the slot connected in plain mode before each test, stopped and
// the feed's tables freed after it. A window test opens its window and has the peer play.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "QuoteTestHost.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/Listen.h"
#include "links/PeerLink.h"

namespace kdtest {

class QuoteFeedPeerDesktop : public QuoteDesktop {
protected:
    void SetUp() override
    {
        QuoteDesktop::SetUp();
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        StartLinkLayer();
        peer_.reset(new PeerControl());
        DrainQuoteQueue();
        StartFeedClient();
        g_dwPumpCapMs = 500;
        ASSERT_EQ("", ConnectPlainSlotOnce(*peer_, CON_FEED));
    }
    void TearDown() override
    {
        if (g_ConPort[CON_FEED].bSocketOpen) StopSlot(CON_FEED);
        DrainQuoteQueue();
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        QuoteDesktop::TearDown();
    }
    std::unique_ptr<PeerControl> peer_;
};

} // namespace kdtest
