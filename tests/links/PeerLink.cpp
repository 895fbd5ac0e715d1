/*
 * Connects the link tests to a separate peer process over loopback and drives the program's own
 * socket layer against it. The peer publishes its ports in a file, PeerControl sends line commands
 * to the port named "control", and the slot helpers dial the other ports by editing the shared
 * g_ConPort table. StartLinkLayer() has to run before a slot is used. It turns the layer's timers
 * off, so the helpers here move a connection along by calling PollUntil(), which runs the ticks.
 * LoginPeerOrderLink() chains these steps for the tests that need an order link.
 */
#include "links/PeerLink.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>

#include "links/Kdf.h"
#include "links/LinkSettings.h"
#include "links/Listen.h"
#include "links/LinkTls.h"

namespace kdtest {

std::string PeerDir()
{
    // KD_PEER_DIR is taken as it stands, while the folder derived from KD_BIN_DIR gets the drive
    // "Z:" put in front.
    if (const char* pDir = getenv("KD_PEER_DIR"))
        return pDir;
    const char* p = getenv("KD_BIN_DIR");
    std::string s = p ? p : ".";
    return "Z:" + s + "/../peer";
}

SOCKET DialLoopback(int nPort, const char* pszFrom)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (pszFrom) {
        // The port stays 0, so the system picks one and only the source address is fixed. The bind
        // must come before the connect to have that effect.
        sockaddr_in from = {};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = inet_addr(pszFrom);
        bind(s, reinterpret_cast<sockaddr*>(&from), sizeof(from));
    }
    u_long nb = 1;
    // Made non-blocking before the connect, which then returns at once, usually with
    // WSAEWOULDBLOCK. Its result is therefore not looked at, and callers poll instead.
    ioctlsocket(s, FIONBIO, &nb);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = inet_addr("127.0.0.1");
    to.sin_port = htons(static_cast<u_short>(nPort));
    connect(s, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    return s;
}

int PeerPort(const std::string& name)
{
    std::ifstream f(PeerDir() + "/peer.ports");
    std::string line;
    while (std::getline(f, line)) {
        size_t eq = line.find('=');
        // The whole name before the '=' must match, so "tls" does not pick up the line of
        // "tlszlib". The file is read again on each call.
        if (eq != std::string::npos && line.substr(0, eq) == name)
            return atoi(line.c_str() + eq + 1);
    }
    return 0;
}

PeerControl::PeerControl()
{
    m_s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    a.sin_port = htons(static_cast<u_short>(PeerPort("control")));
    // Without a running peer PeerPort() gives 0 and the connect fails. The socket is then marked
    // invalid, and Do() answers "ERR no peer" instead of sending.
    if (connect(m_s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
        closesocket(m_s);
        m_s = INVALID_SOCKET;
        return;
    }
    // A peer that stops answering fails the command after ten minutes (far beyond any wait a
    // command asks for, even on the emulated machine) instead of holding the test program to its
    // entry's limit.
    DWORD dwTimeoutMs = 600000;
    setsockopt(m_s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&dwTimeoutMs), sizeof dwTimeoutMs);
}

PeerControl::~PeerControl()
{
    if (m_s != INVALID_SOCKET)
        closesocket(m_s);
}

std::string PeerControl::Do(const std::string& line)
{
    if (m_s == INVALID_SOCKET)
        return "ERR no peer";
    std::string out = line + "\n";
    send(m_s, out.data(), static_cast<int>(out.size()), 0);
    for (;;) {
        // An answer may arrive in pieces or together with the start of another. If "OK 3\nOK" is
        // pending, "OK 3" is returned and "OK" stays in m_pending for the next call.
        size_t nl = m_pending.find('\n');
        if (nl != std::string::npos) {
            std::string r = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            return r;
        }
        char buf[4096];
        int n = recv(m_s, buf, sizeof(buf), 0);
        if (n < 0 && WSAGetLastError() == WSAETIMEDOUT)
            return "ERR peer did not answer \"" + line + "\"";
        if (n <= 0)
            return "ERR peer gone";
        m_pending.append(buf, static_cast<size_t>(n));
    }
}

int PeerControl::Number(const std::string& line)
{
    std::string r = Do(line);
    // "OK 12" gives 12. An error, or an "OK" without a following space, gives -1, which cannot be
    // mistaken for a count.
    return r.rfind("OK ", 0) == 0 ? atoi(r.c_str() + 3) : -1;
}

std::map<std::string, std::string> PeerControl::Items(const std::string& line)
{
    const std::string answer = Do(line);
    std::map<std::string, std::string> out;
    if (answer.rfind("OK ", 0) != 0) {
        out["answer"] = answer;
        return out;
    }
    size_t at = 3;
    // For "OK a=b;c=d" the first item runs from 3 to 6 and the second from 7 to the end at 10.
    // Then at becomes 11 and the loop stops. An item without '=' becomes a name with an empty
    // value, and a repeated name keeps its last value.
    while (at <= answer.size()) {
        size_t end = answer.find(';', at);
        if (end == std::string::npos) end = answer.size();
        const std::string item = answer.substr(at, end - at);
        const size_t eq = item.find('=');
        out[item.substr(0, eq)] = eq == std::string::npos ? "" : item.substr(eq + 1);
        at = end + 1;
    }
    return out;
}

bool PollUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs)
{
    DWORD dwStart = GetTickCount();
    while (!pred()) {
        // The unsigned difference stays right when the tick count wraps round to 0. The condition
        // is tested before the time, so one that already holds succeeds without a tick.
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        WsPollTick();
        Sleep(1);
    }
    return true;
}

static std::vector<std::string> s_reports;
std::vector<std::string>& Reports() { return s_reports; }
static void RecordReport(const char* psz) { s_reports.push_back(psz); }

void StartLinkLayer()
{
    static bool s_bStarted;
    if (s_bStarted)
        return;
    s_bStarted = true;
    // The hook is set and the timers are off before the settings load and the ports open, so
    // reports from those steps are caught and no timer tick interferes.
    SetWsReportHook(RecordReport);
    SetWsTimersEnabled(false);
    // The tests' own settings: the peer's test CA and the shipped triple-DES test key.
    const char* pSrc = getenv("KD_SOURCE_DIR");
    std::string src = std::string("Z:") + (pSrc ? pSrc : ".");
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof(szTemp), szTemp);
    std::string cfg = std::string(szTemp) + "links_test.cfg";
    FILE* f = fopen(cfg.c_str(), "w");
    if (f) {
        fprintf(f, "des3keyfile=%s/tests/peers/des3test.key\ntlscafile=%s/test-ca.pem\n"
                   "tlsserverfile=%s/test-server.pem\n",
                src.c_str(), PeerDir().c_str(), PeerDir().c_str());
        fclose(f);
    } else {
        fprintf(stderr, "cannot write %s\n", cfg.c_str());
    }
    LoadLinkSettings(cfg.c_str());
    OpenConPorts();
    // The command-link listener's fixed port belongs to a running program, not to the tests;
    // listener tests give it a free port of their own.
    for (UscSocket& u : g_UscSocket)
        u.bEnabled = 0;
}

void ConfigureSlot(int nSlot, int nPort, bool bCompressed, int nSecurity,
                   const std::vector<std::string>& hosts)
{
    ConPort* p = &g_ConPort[nSlot];
    // The old connection is closed before the fields it uses are rewritten. All the host entries
    // are then cleared, since an earlier setup may have named more hosts than this one.
    CloseConPort(nSlot);
    for (int i = 0; i < CON_MAX_HOSTS; ++i) {
        p->aszHosts[i][0] = 0;
        p->abHostUsable[i] = 0;
    }
    // The list must not hold more than CON_MAX_HOSTS names, the size of the arrays filled here.
    for (size_t i = 0; i < hosts.size(); ++i) {
        snprintf(p->aszHosts[i], sizeof(p->aszHosts[i]), "%s", hosts[i].c_str());
        p->abHostUsable[i] = 1;
    }
    p->nHostCount = static_cast<int>(hosts.size());
    // No host is current yet: -1 lies before the first index.
    p->nCurrentHost = -1;
    p->wServerPort = static_cast<unsigned short>(nPort);
    p->bCompressed = bCompressed;
    p->nSecurity = nSecurity;
    p->bUseProxy = 0;
    p->bInUse = 1;
    p->bHold = 0;
}

void StopSlot(int nSlot)
{
    // The hold is set before the close, so a tick does not find a closed slot that is free to dial
    // again. ConfigureSlot() lifts it.
    g_ConPort[nSlot].bHold = 1;
    CloseConPort(nSlot);
}

std::vector<Frame> DrainQuoteQueue()
{
    std::vector<Frame> out;
    while (char* m = MsgQueueGet(&g_QuoteQueue)) {
        // A message starts with two 16-bit words, the type and the body length, and the body
        // follows at byte 4. Building the string by length keeps zero bytes inside the body.
        unsigned short w[2];
        memcpy(w, m, 4);
        out.push_back({w[0], std::string(m + 4, w[1])});
    }
    return out;
}

std::string Hex(const std::string& bytes)
{
    static const char* d = "0123456789abcdef";
    std::string s;
    // The bytes are read as unsigned, because a negative char would index outside the digit table.
    // 0x4A becomes "4a".
    for (unsigned char c : bytes) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

bool PeerAnswersEverywhere(PeerControl& control)
{
    bool ok = true;
    for (const char* name : {"plain", "zlib", "des3", "tls", "tlszlib", "tlsother", "tlsname"})
        ok = control.Ok(std::string("answer ") + name + " on") && ok;
    return ok;
}

std::string ConnectPlainSlotOnce(PeerControl& control, int nSlot)
{
    if (g_ConPort[nSlot].bConnected)
        return "";
    // The peer's count is a running total, so it is read before the dial and compared afterwards.
    int nBefore = control.Number("accepted plain");
    ConfigureSlot(nSlot, PeerPort("plain"), false, CON_SEC_NONE);
    if (!PollUntil([&] { return g_ConPort[nSlot].bConnected != 0; }, 120000))
        return "the slot did not connect";
    // This side can see the connection as made before the peer has accepted it, so a command to
    // the peer about its client has to wait for both.
    if (!PollUntil([&] { return control.Number("accepted plain") > nBefore; }, 60000))
        return "the peer did not accept the slot";
    if (!control.Ok("wait plain"))
        return "the peer has no current client";
    return "";
}

const char kNoPeer[] = "the server peer is not running";

std::string LoginPeerOrderLink(PeerControl** ppPeer, int nSlot, const std::string& login,
                               const std::function<void()>& beforeLogin)
{
    *ppPeer = nullptr;
    StartLinkLayer();
    if (PeerPort("plain") == 0) return kNoPeer;
    *ppPeer = new PeerControl();
    if (!PeerAnswersEverywhere(**ppPeer)) return "the peer's listeners do not answer";
    std::string failed = ConnectPlainSlotOnce(**ppPeer, nSlot);
    if (!failed.empty()) return failed;
    if (beforeLogin) beforeLogin();
    if (!(*ppPeer)->Ok("order plain login " + login)) return "the peer refused the login";
    // The account is the second word: "USER ACCT DOM 1" becomes "ACCT DOM 1" and then "ACCT".
    std::string account = login.substr(login.find(' ') + 1);
    account = account.substr(0, account.find(' '));
    if (!PollUntil([&] { return g_Kdf.FindAccountId(account.c_str()) > 0; })) return "no account " + account;
    return "";
}

} // namespace kdtest
