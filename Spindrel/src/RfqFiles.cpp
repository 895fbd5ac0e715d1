// The request-for-quote desk's files.
#include "RfqFiles.h"

#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/LoginDigest.h"

namespace {

// One line of at most RFQ_LINE_CHARS characters without its line end; false at the end of the
// file. A longer line is cut and its rest skipped.
bool ReadLine(FILE* f, char* psz)
{
    if (!fgets(psz, RFQ_LINE_CHARS + 1, f))
        return false;
    size_t n = strlen(psz);
    const bool bWhole = n > 0 && psz[n - 1] == '\n';
    while (n > 0 && (psz[n - 1] == '\n' || psz[n - 1] == '\r'))
        psz[--n] = 0;
    if (!bWhole) {
        int c;
        while ((c = fgetc(f)) != EOF && c != '\n') {}
    }
    return true;
}

} // namespace

bool ReadRfqDesk(const char* pszPath, RfqDesk* pOut)
{
    memset(pOut, 0, sizeof *pOut);
    FILE* f = fopen(pszPath, "rt");
    if (!f)
        return false;
    char szPort[RFQ_LINE_CHARS + 1] = "";
    const bool bRead = ReadLine(f, pOut->szHost) && ReadLine(f, szPort) && ReadLine(f, pOut->szPath);
    fclose(f);
    char* pEnd = nullptr;
    const long nPort = strtol(szPort, &pEnd, 10);
    const bool bPort = pEnd != szPort && (*pEnd == 0 || *pEnd == ' ') && nPort >= 1 && nPort <= 65535;
    if (!bRead || !pOut->szHost[0] || !pOut->szPath[0] || !bPort) {
        memset(pOut, 0, sizeof *pOut);
        return false;
    }
    pOut->nPort = (int)nPort;
    return true;
}

int LoadRfqPassword(const char* pszPath, char* pOut)
{
    SecureZeroMemory(pOut, RFQ_PASSWORD_BUFFER);
    FILE* f = fopen(pszPath, "rb");
    if (!f)
        return -1;
    // The length (at most four digits), the colon and the scrambled bytes: never more than this.
    uint8_t ab[RFQ_PASSWORD_BUFFER + 8];
    const size_t nRead = fread(ab, 1, sizeof ab, f);
    fclose(f);
    int nLength = -1, n = 0;
    size_t i = 0;
    while (i < nRead && i < 5 && ab[i] >= '0' && ab[i] <= '9')
        n = n * 10 + (ab[i++] - '0');
    if (i > 0 && i < 5 && i < nRead && ab[i] == ':') {
        if (n < RFQ_PASSWORD_BUFFER && nRead - (i + 1) >= (size_t)n) {
            ScrambleBuffer(ab + i + 1, n, reinterpret_cast<uint8_t*>(pOut));
            pOut[n] = 0;
            nLength = n;
        }
    }
    SecureZeroMemory(ab, sizeof ab);
    return nLength;
}
