// The link layer's settings file and the directory link's triple-DES key file.
#include "links/LinkSettings.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/ConPort.h"
#include "toolkit/EventLog.h"

LinkSettings g_LinkSettings;

static void TrimLine(char* psz)
{
    size_t n = strlen(psz);
    while (n > 0 && (psz[n - 1] == '\n' || psz[n - 1] == '\r' || psz[n - 1] == ' '))
        psz[--n] = 0;
}

// Calls pfn(name, value) for every "name=value" line of a text file; false when it is missing.
template <typename F> static bool ReadNameValues(const char* pszPath, F pfn)
{
    FILE* f = fopen(pszPath, "r");
    if (!f)
        return false;
    char sz[512];
    while (fgets(sz, sizeof(sz), f)) {
        TrimLine(sz);
        if (sz[0] == '#' || sz[0] == 0)
            continue;
        char* pEq = strchr(sz, '=');
        if (!pEq)
            continue;
        *pEq = 0;
        pfn(sz, pEq + 1);
    }
    fclose(f);
    return true;
}

bool LoadLinkSettings(const char* pszPath)
{
    memset(&g_LinkSettings, 0, sizeof(g_LinkSettings));
    g_LinkSettings.bLoaded = true;
    return ReadNameValues(pszPath ? pszPath : "links.cfg", [](const char* n, const char* v) {
        if (strcmp(n, "des3keyfile") == 0)
            snprintf(g_LinkSettings.szDes3KeyFile, sizeof(g_LinkSettings.szDes3KeyFile), "%s", v);
        else if (strcmp(n, "tlscafile") == 0)
            snprintf(g_LinkSettings.szTlsCaFile, sizeof(g_LinkSettings.szTlsCaFile), "%s", v);
        else if (strcmp(n, "tlsserverfile") == 0)
            snprintf(g_LinkSettings.szTlsServerFile, sizeof(g_LinkSettings.szTlsServerFile), "%s", v);
        else if (strcmp(n, "listenaddr") == 0)
            snprintf(g_LinkSettings.szListenAddr, sizeof(g_LinkSettings.szListenAddr), "%s", v);
        else if (strcmp(n, "listenacl") == 0)
            snprintf(g_LinkSettings.szListenAcl, sizeof(g_LinkSettings.szListenAcl), "%s", v);
        else if (strcmp(n, "omsbook") == 0)
            g_LinkSettings.bOmsBook = atoi(v) == 1;
        else if (strcmp(n, "listenport") == 0) {
            char* pEnd = nullptr;
            long nPort = strtol(v, &pEnd, 10);
            if (pEnd != v && *pEnd == 0 && nPort >= 1 && nPort <= 65535)
                g_LinkSettings.wListenPort = static_cast<unsigned short>(nPort);
            else
                LogEvent("links.cfg: listenport=%.16s is not a port: the command link keeps its own", v);
        }
    });
}

// Exactly nBytes bytes of hex text; false otherwise.
static bool ParseHex(const char* psz, unsigned char* pOut, int nBytes)
{
    if (static_cast<int>(strlen(psz)) != 2 * nBytes)
        return false;
    for (int i = 0; i < nBytes; ++i) {
        unsigned int v;
        if (sscanf(psz + 2 * i, "%2x", &v) != 1)
            return false;
        pOut[i] = static_cast<unsigned char>(v);
    }
    return true;
}

bool LoadDes3Settings(unsigned char abKey[24], unsigned char abSendFeedback[8],
                      unsigned char abRecvFeedback[8])
{
    if (!g_LinkSettings.szDes3KeyFile[0])
        return false;
    int nFound = 0;
    bool bBad = false;
    bool bRead = ReadNameValues(g_LinkSettings.szDes3KeyFile, [&](const char* n, const char* v) {
        bool bOk = true;
        if (strcmp(n, "key") == 0)
            bOk = ParseHex(v, abKey, 24), nFound |= 1;
        else if (strcmp(n, "sendiv") == 0)
            bOk = ParseHex(v, abSendFeedback, 8), nFound |= 2;
        else if (strcmp(n, "recviv") == 0)
            bOk = ParseHex(v, abRecvFeedback, 8), nFound |= 4;
        bBad = bBad || !bOk;
    });
    if (!bRead || bBad || nFound != 7) {
        LogEvent("Triple-DES key file (%s) missing or incomplete", g_LinkSettings.szDes3KeyFile);
        return false;
    }
    return true;
}

unsigned WindowsMajorVersion()
{
    OSVERSIONINFOA vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&vi);
#pragma GCC diagnostic pop
    return vi.dwMajorVersion;
}
