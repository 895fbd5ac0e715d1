// The socket types the link headers name: this build opens no socket (the links are fed from
// the harness).
#ifndef KD_FUZZ_COMPAT_WINSOCK2_H
#define KD_FUZZ_COMPAT_WINSOCK2_H
#include <windows.h>
typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)
#endif
