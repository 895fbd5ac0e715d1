// The test side of the server peer: its ports, its control channel, and a slot dialled to it
// through the real socket layer, driven tick by tick.
#ifndef KD_TESTS_LINKS_PEERLINK_H
#define KD_TESTS_LINKS_PEERLINK_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "links/ConPort.h"
#include "support/FreePort.h"

namespace kdtest {

// The peer's state folder as a Windows path: KD_PEER_DIR, else "Z:" + <build>/peer.
std::string PeerDir();
// The port of a named listener ("plain", "zlib", "des3", "tls", "tlszlib", "tlsother",
// "control"); 0 when the peer is not running.
int PeerPort(const std::string& name);
// A client socket to 127.0.0.1:nPort that connects without blocking, from the loopback address
// pszFrom when one is given.
SOCKET DialLoopback(int nPort, const char* pszFrom = nullptr);

// One line command, one line answer ("OK ..." / "ERR ...").
class PeerControl {
public:
    PeerControl();
    ~PeerControl();
    std::string Do(const std::string& line);
    // The number after "OK " of an answer.
    int Number(const std::string& line);
    bool Ok(const std::string& line) { return Do(line).rfind("OK", 0) == 0; }
    // The "name=value" items of an answer "OK a=b;c=d"; another answer as the item "answer".
    std::map<std::string, std::string> Items(const std::string& line);

private:
    SOCKET m_s = INVALID_SOCKET;
    std::string m_pending;
};

// Every listener of the peer answers again: the peer serves every test program in turn, and an
// earlier one may have silenced some. False when the peer refused.
bool PeerAnswersEverywhere(PeerControl& control);

// Runs poll ticks until pred() holds or the time runs out; pred is checked after every tick.
bool PollUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs = 30000);

// Starts the layer once for the test run (no timers: tests drive the ticks).
void StartLinkLayer();
// Configures a slot towards 127.0.0.1:port (or the given hosts) and lets it connect.
void ConfigureSlot(int nSlot, int nPort, bool bCompressed, int nSecurity,
                   const std::vector<std::string>& hosts = {"127.0.0.1"});
// Dials the slot to the peer's "plain" listener unless it is connected already (one connection
// serves a whole run: the first connect is slow under emulation) and waits until the peer has
// the client. Empty when connected, else what did not happen.
std::string ConnectPlainSlotOnce(PeerControl& control, int nSlot);
// Holds the slot and closes it.
void StopSlot(int nSlot);
// The order link to the peer on the slot (the layer started), logged in with "USER ACCOUNT
// DOMAIN MASK" once the peer answers everywhere; beforeLogin runs between the connect and the
// login (the hosts the login reply needs). *ppPeer is the peer's control (null when the peer is
// not running: the answer is then kNoPeer). Empty when logged in, else what did not happen.
extern const char kNoPeer[];
std::string LoginPeerOrderLink(PeerControl** ppPeer, int nSlot, const std::string& login,
                               const std::function<void()>& beforeLogin);

// Everything on the quote queue, as {type, body} pairs.
struct Frame {
    int nType;
    std::string body;
};
std::vector<Frame> DrainQuoteQueue();
std::string Hex(const std::string& bytes);

// Texts reported through the layer's diagnostics hook since the last Clear.
std::vector<std::string>& Reports();

} // namespace kdtest

#endif
