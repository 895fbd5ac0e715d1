// WSSSL: TLS per socket over OpenSSL for the slots (client) and the listeners (server).
// Dependency rule: as ConPort.h; OpenSSL headers stay inside LinkTls.cpp.
#ifndef KD_LINKS_LINKTLS_H
#define KD_LINKS_LINKTLS_H

#include <winsock2.h>

struct TlsSocket;
TlsSocket* GetTlsSocket();
// Stores the key password and sets up the client context with the CA file (null: the one named
// by the TLS CA setting, else the default verify paths) and certificate/key file.
bool SetupTls(const char* pszPassword, const char* pszCaFile, const char* pszKeyFile);
bool InitSslContext(const char* pszCaFile, const char* pszKeyFile, bool bServer);
// A client checks that the server's certificate is for pszHost (the address or name the link
// was given) and sends the name for name-based hosting; a mismatch fails the handshake.
bool AttachSslSocket(SOCKET s, bool bServer, const char* pszHost = nullptr);
inline bool AttachSslClient(SOCKET s, const char* pszHost) { return AttachSslSocket(s, false, pszHost); }
inline bool AttachSslServer(SOCKET s) { return AttachSslSocket(s, true); }
bool SslConnect(SOCKET s);
bool SslAccept(SOCKET s);
bool SslHandshakeDone(SOCKET s);
int SslWrite(SOCKET s, const void* pBytes, int nLength); // <0 retry, 0 failure
int SslRead(SOCKET s, void* pBuffer, int nLength);       // <0 retry, 0 failure or closed
bool SslDetach(SOCKET s);
int SslPending(SOCKET s);   // decrypted bytes held inside the TLS object
int SslCompression(SOCKET s); // 1 zlib, 2 run-length, 0 none, -1 no TLS on this socket
bool TlsServerReady();
// The reason the last client handshake's server certificate was refused ("" when none was since
// the last call); taking it clears it.
bool TakeTlsRefusal(char* pszReason, int cchReason);
void ShutdownTls();

#endif
