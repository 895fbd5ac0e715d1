// A TCP port on 127.0.0.1 that no program holds at the moment of asking (the system's choice),
// for a listener of a test's own or an installation's command link.
// Dependency rule: Windows Sockets only; the caller has started them (WSAStartup).
#ifndef KD_TESTS_FREEPORT_H
#define KD_TESTS_FREEPORT_H

#include <winsock2.h>

namespace kdtest {

inline int FreeLoopbackPort() {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    int n = sizeof(a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    closesocket(s);
    return ntohs(a.sin_port);
}

} // namespace kdtest

#endif
