// The Message Log and operator message tests' session: a frame (DesktopSession.h), the frame's
// message handlers and link layer against the server peer, the login identity USER1 / DOM1 /
// ACC1 with the frame's order host, and the monitor slot (9) dialled to the peer's compressed
// listener once per run, so that what the order server sends and what the Message Log asks for
// (594 on the login account's slot) travel on one connection that no other test uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DesktopSession.h"
#include "FramePeerSetup.h"
#include "FrameSession.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "frame/MessageLog.h"
#include "links/ConPort.h"
#include "links/OrderHost.h"
#include "links/PeerLink.h"

namespace kdtest {

class MsgLogSession : public Desktop {
protected:
    void SetUp() override { StartSession(false); }
    void StartSession(bool bFree) {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        Start(bFree);
        if (HasFatalFailure()) return;
        static bool s_bClasses = false;
        if (!s_bClasses) s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
        StartFrameLinks(peer);
        ResetAccountStoreForFrameHost();
        InstallMessageLogOpener();
        if (!g_ConPort[CON_MONITOR].bConnected) {
            int nBefore = peer->Number("accepted zlib");
            ConfigureSlot(CON_MONITOR, PeerPort("zlib"), true, CON_SEC_NONE);
            ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_MONITOR].bConnected != 0; }, 120000));
            ASSERT_TRUE(PollUntil([&] { return peer->Number("accepted zlib") > nBefore; }, 60000));
        }
        ASSERT_TRUE(peer->Ok("wait zlib"));
        ASSERT_TRUE(peer->Ok("fclear zlib"));
    }
    void TearDown() override {
        Desktop::TearDown();
        SetViewOpener(VT_MSGLOG, nullptr);
        SetOrderHost(nullptr);
        SetLoginReplyStore(nullptr);
        DrainQuoteQueue();
    }
    // The 594s the peer received since the test began ("domain,account,user,on,flags,zero;...").
    std::string Received594s() {
        std::string r = peer->Do("order zlib m594");
        return r.size() >= 3 ? r.substr(3) : r;
    }
    bool PeerSends(const std::string& orderCommand) { return peer->Ok("order zlib " + orderCommand); }
    static tdWinTableRec* LogTable(HWND hLog) { return WtFromWindow(GetDlgItem(hLog, IDC_MSGLOG_TABLE_ID)); }
    static int Rows(HWND hLog) {
        tdWinTableRec* t = LogTable(hLog);
        return t ? WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) : -1;
    }
    static MessageLogRow RowAt(HWND hLog, int nPos) {
        MessageLogRow r{};
        if (tdWinTableRec* t = LogTable(hLog)) WtReadRowAt(t, 0, nPos, &r);
        return r;
    }
    static int ColorAt(HWND hLog, int nPos) {
        tdWinTableRec* t = LogTable(hLog);
        if (!t) return -100;
        tdWtRowStateRec* rs = WtGetRowState(t, WtGetPane(t, 0), WtGetRowAt(t, 0, nPos));
        return rs ? rs->colorIndex : -100;
    }
    static const int IDC_MSGLOG_TABLE_ID = 9778;
    std::unique_ptr<PeerControl> peer;
};

} // namespace kdtest
