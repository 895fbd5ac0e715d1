// The native benchmark tree's report line of the socket layer: printed on the error stream.
#include <stdarg.h>
#include <stdio.h>

#include "links/ConPort.h"

void WsReport(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    vfprintf(stderr, pszFormat, args);
    va_end(args);
    fputc('\n', stderr);
}
