// The OMS session on slot 8 dialled to the server peer: messages applied as the link delivers
// them, every frame the session sends caught as it leaves, and a throw-away installation
// folder for the book files.
#ifndef KD_TESTS_OMS_OMSFIXTURE_H
#define KD_TESTS_OMS_OMSFIXTURE_H

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "links/PeerLink.h"
#include "oms/OmsBook.h"
#include "support/WinTest.h"

namespace omstest {

struct Sent {
    int nType;
    std::string body;
    uint32_t U32(size_t at) const {
        uint32_t v = 0;
        if (at + 4 <= body.size()) memcpy(&v, body.data() + at, 4);
        return v;
    }
    std::string Text(size_t at) const { return at < body.size() ? std::string(body.c_str() + at) : std::string(); }
};

std::vector<Sent>& SentFrames();

class OmsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Applies one message as the link hands it over; the result of the dispatch.
    int Apply(int nType, const void* pBody, int nLength);
    template <class T> int Apply(int nType, const T& body) { return Apply(nType, &body, (int)sizeof body); }

    // Builders: the handle the session answered with (0 when none was sent).
    uint32_t Book(const char* pszName, uint32_t nServerId = 1);
    uint32_t Section(uint32_t hBook, const char* pszName, uint32_t nServerId = 2);
    uint32_t Order(uint32_t hSection, uint32_t nOrderNo, uint32_t nParentNo = 0, int nQty = 1000, char cSide = '1',
                   const char* pszLimit = "20.00", char cHeld = 0);
    uint32_t Detail(uint32_t hOrder, uint32_t nOrderNo, uint16_t wSeq, char cExecType = 0, char cKind = 'D',
                    int nFillQty = 0, const char* pszPrice = "", char cSide = '1', uint32_t dwFlags = 0,
                    int nOrderQty = 1000);

    COmsSession* S() { return CurrentOmsSession(); }
    template <class T> T* Node(uint32_t h, int nKind) { return static_cast<T*>(FindOmsNode(h, nKind)); }

    std::string m_trader = "TRADER1"; // the trader of the orders Order builds
    std::unique_ptr<kdtest::InstallDir> m_pDir;
    kdtest::PeerControl* m_pPeer = nullptr;
    std::vector<std::string> m_log;
};

} // namespace omstest

#endif
