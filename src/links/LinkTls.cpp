// WSSSL: one TLS connection object per socket, over OpenSSL.
#include "links/LinkTls.h"

#include <stdio.h>
#include <string.h>

#include <map>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "links/ConPort.h"
#include "links/LinkSettings.h"
#include "toolkit/EventLog.h"

// Runs TLS for many sockets from one shared state object, created on first use, which holds a
// client context, a server context and a map from socket handle to connection. A context must be
// set up before AttachSslSocket can make a connection from it. The handshake is then stepped
// repeatedly until SslHandshakeDone says it is over, and SslRead and SslWrite carry the data.
// JudgeResult sorts the outcome of those steps into "try again" and "failed". A refused
// certificate leaves its reason in a static buffer that outlives the connection, and ShutdownTls
// frees connections, contexts and state together.
struct TlsConn {
    SSL* pSsl;
    bool bHandshakeDone;
};

// The ready flags are kept apart from the context pointers because InitSslContext stores a pointer
// before its set-up is complete. A std::map does not move its elements, so the pointer FindConn
// hands out stays good until that socket's entry is erased.
struct TlsSocket {
    char szPassword[128];
    bool bServerReady, bClientReady;
    SSL_CTX* pServerCtx;
    SSL_CTX* pClientCtx;
    std::map<SOCKET, TlsConn> Conns;
};

static TlsSocket* s_pTls;

// Takes the oldest entry off OpenSSL's error queue, so a second call reports a different error.
// The text sits in a static buffer that the next call overwrites.
static const char* ErrText()
{
    static char sz[256];
    ERR_error_string_n(ERR_get_error(), sz, sizeof(sz));
    return sz;
}

TlsSocket* GetTlsSocket()
{
    if (!s_pTls) {
        // The empty parentheses matter: they zero the password, the flags and both context
        // pointers, which InitSslContext and ShutdownTls test for null.
        s_pTls = new TlsSocket();
        OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    }
    return s_pTls;
}

static int PasswordCallback(char* pBuf, int nSize, int, void*)
{
    // Clearing the buffer and copying at most nSize - 1 characters guarantees a terminator, so
    // strlen gives the length that OpenSSL expects back.
    memset(pBuf, 0, static_cast<size_t>(nSize));
    strncpy(pBuf, GetTlsSocket()->szPassword, static_cast<size_t>(nSize - 1));
    return static_cast<int>(strlen(pBuf));
}

// The reason of the last refusal, for the slot that dialled to tell the trader.
static char s_szRefusal[160];

bool TakeTlsRefusal(char* pszReason, int cchReason)
{
    // The answer is taken before the text is cleared. A caller may pass no buffer and still learn
    // whether there was a refusal, but the reason is then gone.
    bool bRefused = s_szRefusal[0] != 0;
    if (pszReason && cchReason > 0)
        snprintf(pszReason, static_cast<size_t>(cchReason), "%s", s_szRefusal);
    s_szRefusal[0] = 0;
    return bRefused;
}

// A certificate that fails is reported, logged in the event log, and refuses the handshake.
static int VerifyCallback(int bOk, X509_STORE_CTX* pCtx)
{
    // OpenSSL also calls this for certificates that passed, with bOk set to 1. Returning bOk
    // unchanged means the callback records a failure but never overrules the library's verdict.
    if (!bOk) {
        X509* pCert = X509_STORE_CTX_get_current_cert(pCtx);
        int nErr = X509_STORE_CTX_get_error(pCtx);
        char szIssuer[256] = "", szSubject[256] = "";
        // Some verification errors belong to no particular certificate; the issuer and subject
        // then stay empty strings.
        if (pCert) {
            X509_NAME_oneline(X509_get_issuer_name(pCert), szIssuer, sizeof(szIssuer));
            X509_NAME_oneline(X509_get_subject_name(pCert), szSubject, sizeof(szSubject));
        }
        WsReport("WSSL -Error with certificate at depth: %i\n", X509_STORE_CTX_get_error_depth(pCtx));
        WsReport("issuer = %s\n", szIssuer);
        WsReport(" subject = %s\n", szSubject);
        WsReport(" err %i:%s\n", nErr, X509_verify_cert_error_string(nErr));
        LogEvent("TLS certificate refused: %s (issuer %s): %s", szSubject, szIssuer,
                 X509_verify_cert_error_string(nErr));
        // One buffer serves all sockets, so a later refusal replaces an earlier one that has not
        // been taken.
        snprintf(s_szRefusal, sizeof(s_szRefusal), "%s", X509_verify_cert_error_string(nErr));
    }
    return bOk;
}

bool InitSslContext(const char* pszCaFile, const char* pszKeyFile, bool bServer)
{
    TlsSocket* t = GetTlsSocket();
    // A reference to the shared pointer: a new context is stored at once and stays there if a
    // later step fails, so the next call continues with it instead of creating another.
    SSL_CTX*& pCtx = bServer ? t->pServerCtx : t->pClientCtx;
    if (!pCtx)
        pCtx = SSL_CTX_new(bServer ? TLS_server_method() : TLS_client_method());
    if (!pCtx)
        return false;
    // Partial writes let SSL_write return after sending part of the data, and the moving-buffer
    // mode lets a retry pass the same bytes from another address.
    SSL_CTX_set_mode(pCtx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (pszCaFile && pszCaFile[0] && !SSL_CTX_load_verify_locations(pCtx, pszCaFile, nullptr)) {
        WsReport("WSSSL: Error loading CA file and/or directory: %s\n", ErrText());
        return false;
    }
    if (!SSL_CTX_set_default_verify_paths(pCtx)) {
        WsReport("WSSSL: Error when calling SSL_CTX_set_default_verify_paths: %s\n", ErrText());
        return false;
    }
    if (pszKeyFile && pszKeyFile[0]) {
        // One PEM file supplies both the certificate chain and the private key.
        if (!SSL_CTX_use_certificate_chain_file(pCtx, pszKeyFile))
            return false;
        // Must come before the key is loaded, because an encrypted key asks for its password
        // during that load.
        SSL_CTX_set_default_passwd_cb(pCtx, PasswordCallback);
        if (!SSL_CTX_use_PrivateKey_file(pCtx, pszKeyFile, SSL_FILETYPE_PEM)) {
            WsReport("WSSSL: Error loading private key from file: %s\n", ErrText());
            return false;
        }
    }
    // The client checks the server's chain (slots dial dotted addresses, so no host name).
    SSL_CTX_set_verify(pCtx, bServer ? SSL_VERIFY_NONE : SSL_VERIFY_PEER, VerifyCallback);
    SSL_CTX_set_verify_depth(pCtx, 4);
    // The old option word 0x81100FFF: every work-around, no SSL 2, single DH use.
    SSL_CTX_set_options(pCtx, SSL_OP_ALL | SSL_OP_NO_SSLv2 | SSL_OP_SINGLE_DH_USE);
    if (bServer && !SSL_CTX_set_dh_auto(pCtx, 1)) {
        WsReport("WSSSL: Error setting DH: %s\n", ErrText());
        return false;
    }
    // This list governs TLS 1.2 and below; OpenSSL configures the TLS 1.3 suites separately.
    if (!SSL_CTX_set_cipher_list(pCtx, "ALL:!ADH:!LOW:!EXP:!MD5:@STRENGTH")) {
        WsReport("WSSSL: Error setting cipher list (no valid ciphers): %s\n", ErrText());
        return false;
    }
    (bServer ? t->bServerReady : t->bClientReady) = true;
    return true;
}

bool SetupTls(const char* pszPassword, const char* pszCaFile, const char* pszKeyFile)
{
    TlsSocket* t = GetTlsSocket();
    // Clearing first and copying one character less than the array keeps the password terminated;
    // at most 127 characters are kept. It stays stored, so a later InitSslContext call for the
    // server uses it too.
    memset(t->szPassword, 0, sizeof(t->szPassword));
    strncpy(t->szPassword, pszPassword ? pszPassword : "", sizeof(t->szPassword) - 1);
    if (!pszCaFile || !pszCaFile[0])
        pszCaFile = g_LinkSettings.szTlsCaFile;
    return InitSslContext(pszCaFile, pszKeyFile, false);
}

// SSL_free also releases the socket wrapper made by SSL_set_fd, but does not close the socket,
// which remains the caller's to close.
static void FreeConn(TlsConn& c)
{
    if (c.pSsl)
        SSL_free(c.pSsl);
    c.pSsl = nullptr;
}

bool AttachSslSocket(SOCKET s, bool bServer, const char* pszHost)
{
    TlsSocket* t = GetTlsSocket();
    // Windows can hand out a closed socket's handle again, so an entry already under this handle
    // is dropped before the new connection is made.
    auto it = t->Conns.find(s);
    if (it != t->Conns.end()) {
        FreeConn(it->second);
        t->Conns.erase(it);
    }
    // A context whose set-up failed part way (a CA file that did not load) would not verify
    // the peer: no connection is made from it.
    SSL_CTX* pCtx = (bServer ? t->bServerReady : t->bClientReady)
                        ? (bServer ? t->pServerCtx : t->pClientCtx) : nullptr;
    SSL* pSsl = pCtx ? SSL_new(pCtx) : nullptr;
    if (!pSsl) {
        WsReport("WSSSL: Error creating SSL context: %s\n", ErrText());
        return false;
    }
    if (!SSL_set_fd(pSsl, static_cast<int>(s))) {
        WsReport("WSSSL: Error setting client fd to ssl: %s\n", ErrText());
        SSL_free(pSsl);
        return false;
    }
    if (!bServer && !pszHost) {
        // A chain the authority signed proves nothing about which server sent it.
        WsReport("WSSSL: no server name to check the certificate against\n");
        SSL_free(pSsl);
        return false;
    }
    if (!bServer) {
        // A numeric host is checked against the certificate's addresses, a name against its
        // names (and sent for name-based hosting).
        bool bNumeric = inet_addr(pszHost) != INADDR_NONE || strcmp(pszHost, "255.255.255.255") == 0;
        bool bSet = bNumeric ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(pSsl), pszHost) == 1
                             : SSL_set1_host(pSsl, pszHost) == 1 && SSL_set_tlsext_host_name(pSsl, pszHost) == 1;
        if (!bSet) {
            WsReport("WSSSL: cannot check the certificate against %s: %s\n", pszHost, ErrText());
            SSL_free(pSsl);
            return false;
        }
    }
    if (bServer)
        SSL_set_accept_state(pSsl);
    else
        SSL_set_connect_state(pSsl);
    // From here the map owns the object; each failure path above had to free it itself.
    t->Conns[s] = TlsConn{pSsl, false};
    return true;
}

// Good: none, want-read, want-write. Anything else is reported and bad.
static bool JudgeResult(SSL* pSsl, int nRet)
{
    // SSL_get_error also looks at the thread's error queue. That is why callers clear the queue
    // before the operation and call this straight after it: a stale entry could make a plain
    // want-read look like a failure.
    int nErr = SSL_get_error(pSsl, nRet);
    switch (nErr) {
    case SSL_ERROR_NONE:
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE:
        return true;
    case SSL_ERROR_SYSCALL:
        WsReport("SSL_ERROR_SYSCALL: %d", WSAGetLastError());
        return false;
    // The peer closed the TLS session in an orderly way, so the connection is over but there is
    // nothing to report.
    case SSL_ERROR_ZERO_RETURN:
        return false;
    default:
        WsReport("Error=%d, %s", nErr, ErrText());
        return false;
    }
}

// Unlike GetTlsSocket this does not create the state, so asking about a socket before set-up or
// after shutdown simply finds nothing.
static TlsConn* FindConn(SOCKET s)
{
    if (!s_pTls)
        return nullptr;
    auto it = s_pTls->Conns.find(s);
    return it == s_pTls->Conns.end() ? nullptr : &it->second;
}

// True means finished or still under way, so the caller repeats the call as the socket becomes
// ready and asks SslHandshakeDone for the end. Once done, further calls return true without
// touching the connection.
static bool HandshakeStep(SOCKET s, bool bServer)
{
    TlsConn* c = FindConn(s);
    if (!c)
        return false;
    if (c->bHandshakeDone)
        return true;
    ERR_clear_error();
    int r = bServer ? SSL_accept(c->pSsl) : SSL_connect(c->pSsl);
    bool bGood = JudgeResult(c->pSsl, r);
    if (SSL_is_init_finished(c->pSsl))
        c->bHandshakeDone = true;
    return bGood;
}

bool SslConnect(SOCKET s) { return HandshakeStep(s, false); }
bool SslAccept(SOCKET s) { return HandshakeStep(s, true); }

bool SslHandshakeDone(SOCKET s)
{
    TlsConn* c = FindConn(s);
    return c && c->bHandshakeDone;
}

int SslWrite(SOCKET s, const void* pBytes, int nLength)
{
    TlsConn* c = FindConn(s);
    if (!c)
        return 0;
    ERR_clear_error();
    // May send less than asked: if 400 of 1000 bytes go out, 400 is returned and the caller sends
    // the other 600. After -1 the same data has to be offered again.
    int r = SSL_write(c->pSsl, pBytes, nLength);
    if (r > 0)
        return r;
    return JudgeResult(c->pSsl, r) ? -1 : 0;
}

int SslRead(SOCKET s, void* pBuffer, int nLength)
{
    TlsConn* c = FindConn(s);
    if (!c)
        return 0;
    ERR_clear_error();
    int r = SSL_read(c->pSsl, pBuffer, nLength);
    if (r > 0)
        return r;
    // Zero covers a missing connection, an orderly close and an error alike; -1 means no data
    // could be delivered yet.
    return JudgeResult(c->pSsl, r) ? -1 : 0;
}

bool SslDetach(SOCKET s)
{
    if (!s_pTls)
        return false;
    auto it = s_pTls->Conns.find(s);
    if (it == s_pTls->Conns.end())
        return false;
    FreeConn(it->second);
    s_pTls->Conns.erase(it);
    return true;
}

// These bytes have already left the socket, so select will not announce them. A reader that waits
// on the socket has to drain them first.
int SslPending(SOCKET s)
{
    TlsConn* c = FindConn(s);
    return c ? SSL_pending(c->pSsl) : 0;
}

int SslCompression(SOCKET s)
{
    TlsConn* c = FindConn(s);
    if (!c)
        return -1;
    // TLS compression does not exist in current libraries: always none.
    return 0;
}

bool TlsServerReady() { return s_pTls && s_pTls->bServerReady; }

void ShutdownTls()
{
    if (!s_pTls)
        return;
    for (auto& e : s_pTls->Conns) {
        // Sends the close notice without waiting for the peer's answer, so the sockets should
        // still be open at this point.
        SSL_shutdown(e.second.pSsl);
        FreeConn(e.second);
    }
    s_pTls->Conns.clear();
    if (s_pTls->pClientCtx)
        SSL_CTX_free(s_pTls->pClientCtx);
    if (s_pTls->pServerCtx)
        SSL_CTX_free(s_pTls->pServerCtx);
    delete s_pTls;
    // With the pointer cleared, later lookups find nothing and GetTlsSocket would start afresh
    // with empty contexts.
    s_pTls = nullptr;
}
