/*
 * Gives each test a fresh OMS session in a temporary installation folder, with slot CON_OMS
 * connected to a test peer. The helpers fill a message struct and hand it straight to the
 * session's dispatcher through Apply. What the session sends in answer reaches Notify, which
 * stores it in SentFrames, and the creating helpers read the new object's handle from there. The
 * hosts, the frame list and the log pointer outlive a single test, so SetUp sets them anew before
 * use.
 */
#include "oms/OmsFixture.h"

#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "oms/OmsRequests.h"

namespace omstest {

namespace {

std::vector<std::string>* s_pLog = nullptr;

void Notify(int nEvent, int nSlot, const void* pData) {
    if (nEvent == LE_TAP_OUTBOUND && nSlot == CON_OMS && pData) {
        // The frame opens with two 16-bit words, the second being the length of the body behind
        // them. The body is copied, so a test can read it after the call has returned.
        uint16_t w[2];
        memcpy(w, pData, 4);
        SentFrames().push_back({w[0], std::string(static_cast<const char*>(pData) + 4, w[1])});
    } else if (nEvent == LE_OMS_STAGING_REFRESH) {
        SendOmsSessionHandle(nSlot);
    }
}
const LinkHost kHost = {Notify, nullptr};

void OrderEvent(int nEvent, const char*, const void* pRecord, int) {
    if (nEvent == OE_OMS_MESSAGE) DispatchOmsMsg(pRecord, CON_OMS);
}
const OrderHost kOrderHost = {OrderEvent, nullptr, nullptr};

void CatchLog(const char* psz) {
    // Lines that arrive while no test log is attached are dropped.
    if (s_pLog) s_pLog->push_back(psz);
}

} // namespace

std::vector<Sent>& SentFrames() {
    static std::vector<Sent> s;
    return s;
}

void OmsTest::SetUp() {
    m_pDir.reset(new kdtest::InstallDir());
    kdtest::StartLinkLayer();
    ASSERT_NE(kdtest::PeerPort("plain"), 0) << kdtest::kNoPeer;
    m_pPeer = new kdtest::PeerControl();
    ASSERT_TRUE(kdtest::PeerAnswersEverywhere(*m_pPeer));
    std::string failed = kdtest::ConnectPlainSlotOnce(*m_pPeer, CON_OMS);
    ASSERT_EQ(failed, "");
    // The hosts go in after the connection is up, so frames sent while connecting don't reach
    // SentFrames.
    SetLinkHost(&kHost);
    SetOrderHost(&kOrderHost);
    g_nOmsMode = 2;
    SentFrames().clear();
    SetOmsBookPersistence(false);
    SetOmsBookFolder(nullptr);
    SetOmsDateNumber(0);
    // Clears away a session left from before; the new one then starts with the mode, folder and
    // date set above.
    DestroyOmsSession();
    CreateOmsSession();
    s_pLog = &m_log;
    S()->pfnLog = CatchLog;
}

void OmsTest::TearDown() {
    // Must come first: closing the session can still log and work on its files, which need m_log
    // and the folder.
    DestroyOmsSession();
    s_pLog = nullptr;
    SetOmsBookPersistence(false);
    SetOmsDateNumber(0);
    SetLinkHost(nullptr);
    SetOrderHost(nullptr);
    g_nOmsMode = 0;
    delete m_pPeer;
    m_pPeer = nullptr;
    m_pDir.reset();
}

int OmsTest::Apply(int nType, const void* pBody, int nLength) {
    return DispatchOmsSessionMsg(S(), nType, pBody, nLength, CON_OMS);
}

namespace {
// Takes the first frame sent since nBefore, not the newest: with 3 frames before the request it
// reads f[3]. Returns 0 when the request brought no frame.
uint32_t LastHandle(size_t nBefore) {
    auto& f = SentFrames();
    return f.size() > nBefore ? f[nBefore].U32(4) : 0;
}
} // namespace

uint32_t OmsTest::Book(const char* pszName, uint32_t nServerId) {
    OmsMsgName m = {};
    m.nServerId = nServerId;
    m.nContext = 77;
    snprintf(m.Name.szName, sizeof m.Name.szName, "%s", pszName);
    // Counted before Apply, because the answer is stored during that call.
    size_t n = SentFrames().size();
    Apply(2222, m);
    return LastHandle(n);
}

uint32_t OmsTest::Section(uint32_t hBook, const char* pszName, uint32_t nServerId) {
    OmsMsgName m = {};
    m.hParent = hBook;
    m.nServerId = nServerId;
    m.nContext = 78;
    snprintf(m.Name.szName, sizeof m.Name.szName, "%s", pszName);
    size_t n = SentFrames().size();
    Apply(2223, m);
    return LastHandle(n);
}

uint32_t OmsTest::Order(uint32_t hSection, uint32_t nOrderNo, uint32_t nParentNo, int nQty, char cSide,
                        const char* pszLimit, char cHeld) {
    OmsMsgOrder m = {};
    m.hSection = hSection;
    m.nServerId = 1000 + nOrderNo;
    m.nContext = 79;
    strcpy(m.R.Names.szDomain, "DOM1");
    strcpy(m.R.Names.szAccount, "ACC1");
    snprintf(m.R.Names.szClOrdId, sizeof m.R.Names.szClOrdId, "CL%u", nOrderNo);
    m.R.Id.nOrderNo = nOrderNo;
    m.R.Id.nParentOrderNo = nParentNo;
    m.R.Terms.nQuantity = nQty;
    m.R.Terms.cSide = cSide;
    m.R.Terms.cOrderType = '2';
    m.R.Terms.cHeld = cHeld;
    snprintf(m.R.Terms.szPrice, sizeof m.R.Terms.szPrice, "%s", pszLimit);
    m.R.Executed.cStatus = '0';
    m.R.Executed.nOrderQty = nQty;
    m.R.Executed.RemainingQty = nQty;
    m.R.Executed.nLeaves = nQty;
    // Copied only once Executed is complete, so both start with the full quantity open and nothing
    // filled.
    m.R.Reported = m.R.Executed;
    snprintf(m.R.Handling.szTrader, sizeof m.R.Handling.szTrader, "%s", m_trader.c_str());
    size_t n = SentFrames().size();
    Apply(2224, m);
    return LastHandle(n);
}

uint32_t OmsTest::Detail(uint32_t hOrder, uint32_t nOrderNo, uint16_t wSeq, char cExecType, char cKind, int nFillQty,
                         const char* pszPrice, char cSide, uint32_t dwFlags, int nOrderQty) {
    OmsMsgDetail m = {};
    m.hOrder = hOrder;
    // Depends on wSeq alone: sequence 1 gives 5001 whichever order the detail belongs to.
    m.nServerId = 5000 + wSeq;
    m.nContext = 80;
    m.R.Id.nOrderNo = nOrderNo;
    m.R.Msg.wSeq = wSeq;
    m.R.Msg.cKind = cKind;
    m.R.Msg.cExecType = cExecType;
    m.R.Msg.nFillQty = nFillQty;
    m.R.Msg.nOrderQty = nOrderQty;
    m.R.Msg.cSide = cSide;
    m.R.Msg.dwFlags = dwFlags;
    snprintf(m.R.Msg.szFillPrice, sizeof m.R.Msg.szFillPrice, "%s", pszPrice);
    size_t n = SentFrames().size();
    Apply(2225, m);
    return LastHandle(n);
}

} // namespace omstest
