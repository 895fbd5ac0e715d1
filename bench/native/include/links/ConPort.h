// The host-native build's stand-in for the socket layer's header, for the C-runtime cores that
// include it: the stream buffer reports a failure through WsReport and ends the program with
// ExitProcess; the wire codec needs the buffer and the cipher's types. Found before src/ only by
// the native benchmark tree (bench/native).
#ifndef KD_NATIVE_LINKS_CONPORT_H
#define KD_NATIVE_LINKS_CONPORT_H

#include <stdlib.h>

#include "des3.h"
#include "links/MsgQueue.h"
#include "links/SockBuf.h"

void WsReport(const char* pszFormat, ...);
inline void ExitProcess(unsigned nCode) { exit((int)nCode); }

#endif
