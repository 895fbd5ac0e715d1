// The socket calls the link layer's sources name, for the native fuzz build: no socket opens
// here (the links are fed from the harness). socket() and accept() answer INVALID_SOCKET, the
// calls on a socket SOCKET_ERROR with WSAENOTSOCK, as Windows answers them for a socket that is
// not one; the byte-order and address conversions are the real ones (SocketCompat.cpp).
#ifndef KD_FUZZ_COMPAT_WINSOCK2_H
#define KD_FUZZ_COMPAT_WINSOCK2_H
#include <windows.h>
#include <sys/types.h> // u_char, u_short, u_int, u_long as Windows has them
typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)
#define AF_INET 2
#define SOCK_STREAM 1
#define IPPROTO_TCP 6
#define SOL_SOCKET 0xffff
#define SO_REUSEADDR 4
#define SO_LINGER 0x80
#define SO_SNDBUF 0x1001
#define SO_RCVBUF 0x1002
#define SO_ERROR 0x1007
#define TCP_NODELAY 1
#define FIONBIO ((long)0x8004667e)
#define FIONREAD 0x4004667f
#define INADDR_ANY ((u_long)0)
#define INADDR_NONE 0xffffffff
#define INADDR_LOOPBACK 0x7f000001
#define SD_SEND 1
#define SD_BOTH 2
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAENOTSOCK 10038
#define WSAENOBUFS 10055
#define WSAECONNRESET 10054
#define WSAECONNABORTED 10053
#define WSAECONNREFUSED 10061
#define WSAETIMEDOUT 10060
#define WSAEADDRINUSE 10048
#define MAKEWORD(a, b) ((WORD)(((BYTE)(a)) | ((WORD)((BYTE)(b))) << 8))
struct in_addr {
    union {
        struct { u_char s_b1, s_b2, s_b3, s_b4; } S_un_b;
        struct { u_short s_w1, s_w2; } S_un_w;
        u_long S_addr;
    } S_un;
};
#define s_addr S_un.S_addr
struct sockaddr { u_short sa_family; char sa_data[14]; };
struct sockaddr_in { short sin_family; u_short sin_port; struct in_addr sin_addr; char sin_zero[8]; };
typedef struct sockaddr_in SOCKADDR_IN;
typedef struct sockaddr SOCKADDR;
struct linger { u_short l_onoff, l_linger; };
typedef struct linger LINGER;
struct hostent { char* h_name; char** h_aliases; short h_addrtype, h_length; char** h_addr_list; };
#define h_addr h_addr_list[0]
typedef struct WSAData {
    WORD wVersion, wHighVersion;
    char szDescription[257], szSystemStatus[129];
    unsigned short iMaxSockets, iMaxUdpDg;
    char* lpVendorInfo;
} WSADATA;
int WSAStartup(WORD wVersion, WSADATA* pData);
int WSACleanup(void);
int WSAGetLastError(void);
void WSASetLastError(int nError);
SOCKET socket(int nFamily, int nType, int nProtocol);
int closesocket(SOCKET s);
int bind(SOCKET s, const struct sockaddr* pAddr, int nLen);
int listen(SOCKET s, int nBacklog);
SOCKET accept(SOCKET s, struct sockaddr* pAddr, int* pnLen);
int connect(SOCKET s, const struct sockaddr* pAddr, int nLen);
int recv(SOCKET s, char* p, int n, int nFlags);
int send(SOCKET s, const char* p, int n, int nFlags);
int shutdown(SOCKET s, int nHow);
int setsockopt(SOCKET s, int nLevel, int nName, const char* p, int n);
int getsockopt(SOCKET s, int nLevel, int nName, char* p, int* pn);
int ioctlsocket(SOCKET s, long nCmd, u_long* p);
int getpeername(SOCKET s, struct sockaddr* pAddr, int* pnLen);
int getsockname(SOCKET s, struct sockaddr* pAddr, int* pnLen);
struct hostent* gethostbyname(const char* pszName);
u_short htons(u_short n);
u_short ntohs(u_short n);
u_long htonl(u_long n);
u_long ntohl(u_long n);
unsigned long inet_addr(const char* psz);
char* inet_ntoa(struct in_addr a);
#endif
