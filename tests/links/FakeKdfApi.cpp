// A record store that refuses the handshake. With KD_FAKE_KDF_VERSION set it writes that text
// back as its own version, as a library of another version does; otherwise it leaves the
// caller's buffer alone.
#include <stdlib.h>
#include <string.h>

#include "KdfApi.h"

extern "C" int __cdecl KdfCmd(int type, unsigned int, long arg) {
    if (type != KDFC_HANDSHAKE) return KDF_ERR_NOT_INIT;
    const char* pszVersion = getenv("KD_FAKE_KDF_VERSION");
    if (pszVersion && arg) {
        char* pBuffer = reinterpret_cast<char*>(arg);
        memset(pBuffer, 0, KDF_VERSION_BYTES);
        strncpy(pBuffer, pszVersion, KDF_VERSION_BYTES - 1);
    }
    return 1;
}
