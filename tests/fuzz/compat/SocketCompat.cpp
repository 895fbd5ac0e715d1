// The socket calls of the native fuzz build (winsock2.h here): no socket ever opens.
#include <winsock2.h>
#include <rpc.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Answers the Winsock calls without a network: startup succeeds, and the calls that create or use
// a socket fail at once. Those failures leave their reason in this one variable, which
// WSAGetLastError reads back and WSASetLastError can overwrite. The byte order, address text and
// identifier functions do real work, since they need no socket.
static int s_nWsaError;

int WSAStartup(WORD wVersion, WSADATA* p)
{
    memset(p, 0, sizeof *p);
    // Whatever version is asked for is reported as granted, so a caller's version check passes.
    p->wVersion = p->wHighVersion = wVersion;
    return 0;
}
int WSACleanup() { return 0; }
int WSAGetLastError() { return s_nWsaError; }
void WSASetLastError(int n) { s_nWsaError = n; }

static int NotSocket()
{
    // Set before returning, because callers look up the reason only after they see SOCKET_ERROR.
    s_nWsaError = WSAENOTSOCK;
    return SOCKET_ERROR;
}

SOCKET socket(int, int, int)
{
    s_nWsaError = WSAENOBUFS;
    return INVALID_SOCKET;
}
SOCKET accept(SOCKET, sockaddr*, int*)
{
    s_nWsaError = WSAENOTSOCK;
    return INVALID_SOCKET;
}
int closesocket(SOCKET) { return NotSocket(); }
int bind(SOCKET, const sockaddr*, int) { return NotSocket(); }
int listen(SOCKET, int) { return NotSocket(); }
int connect(SOCKET, const sockaddr*, int) { return NotSocket(); }
int recv(SOCKET, char*, int, int) { return NotSocket(); }
int send(SOCKET, const char*, int, int) { return NotSocket(); }
int shutdown(SOCKET, int) { return NotSocket(); }
int setsockopt(SOCKET, int, int, const char*, int) { return NotSocket(); }
int getsockopt(SOCKET, int, int, char*, int*) { return NotSocket(); }
int ioctlsocket(SOCKET, long, u_long*) { return NotSocket(); }
int getpeername(SOCKET, sockaddr*, int*) { return NotSocket(); }
int getsockname(SOCKET, sockaddr*, int*) { return NotSocket(); }
hostent* gethostbyname(const char*) { return nullptr; }

// Swaps the two bytes, 0x1234 to 0x3412. The swap is its own inverse, so ntohs can reuse it.
u_short htons(u_short n) { return static_cast<u_short>((n >> 8) | (n << 8)); }
u_short ntohs(u_short n) { return htons(n); }
u_long htonl(u_long n)
{
    // The swap is unconditional, which gives network order on a little-endian host: 0x01020304
    // becomes 0x04030201.
    return (n >> 24) | ((n >> 8) & 0xff00u) | ((n << 8) & 0xff0000u) | (n << 24);
}
u_long ntohl(u_long n) { return htonl(n); }

// "a.b.c.d", "a.b.c", "a.b" or "a", each part decimal, octal (0) or hex (0x); the last part
// fills the bytes left. INADDR_NONE for anything else.
unsigned long inet_addr(const char* psz)
{
    if (!psz)
        return INADDR_NONE;
    unsigned long parts[4];
    int n = 0;
    const char* p = psz;
    for (;;) {
        // The digit test comes before strtoul, which would otherwise accept leading blanks or a
        // sign. The count test stops a fifth part from being written past parts.
        if (n == 4 || !(*p >= '0' && *p <= '9'))
            return INADDR_NONE;
        char* end;
        unsigned long v = strtoul(p, &end, 0);
        if (end == p)
            return INADDR_NONE;
        parts[n++] = v;
        p = end;
        if (*p == '.') {
            ++p;
            continue;
        }
        // A blank ends the address, and what follows it is not looked at.
        if (*p && *p != ' ')
            return INADDR_NONE;
        break;
    }
    // Indexed by the number of parts less one: a lone part may fill 32 bits, the last of four only
    // 8.
    static const unsigned long kMax[4] = {0xffffffffu, 0xffffffu, 0xffffu, 0xffu};
    for (int i = 0; i < n - 1; ++i)
        if (parts[i] > 0xff)
            return INADDR_NONE;
    if (parts[n - 1] > kMax[n - 1])
        return INADDR_NONE;
    unsigned long a = parts[n - 1];
    // With "10.1.300" the last part fills the low 16 bits: 10 << 24 | 1 << 16 | 300 is 0x0A01012C,
    // which is 10.1.1.44.
    for (int i = 0; i < n - 1; ++i)
        a |= parts[i] << (24 - 8 * i);
    return htonl(static_cast<u_long>(a));
}

char* inet_ntoa(in_addr a)
{
    static char s_sz[16];
    const u_char* b = &a.S_un.S_un_b.s_b1;
    snprintf(s_sz, sizeof s_sz, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return s_sz;
}

RPC_STATUS UuidCreate(UUID* p)
{
    unsigned char b[16];
    // The bytes follow rand(), so the same seed and the same sequence of calls give the same
    // identifiers.
    for (unsigned char& c : b)
        c = static_cast<unsigned char>(rand());
    memcpy(p, b, sizeof b);
    return RPC_S_OK;
}
