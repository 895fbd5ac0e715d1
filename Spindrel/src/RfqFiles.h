// The request-for-quote desk's two files in the working folder: "RFQ.cfg" (host, port, path)
// and "RFQtemp.bin" (the desk password, kept scrambled as "<length>:<scrambled bytes>").
// The password is only ever unscrambled into the caller's buffer; nothing here writes it
// anywhere else, and every buffer that held its bytes is wiped before returning.
// Dependency rule: the C runtime, <windows.h> (SecureZeroMemory) and links/LoginDigest.h.
#ifndef KD_SPINDREL_RFQFILES_H
#define KD_SPINDREL_RFQFILES_H

enum {
    RFQ_LINE_CHARS = 1023,      // each line of "RFQ.cfg"
    RFQ_PASSWORD_BUFFER = 1024, // the one buffer the password is unscrambled into
};

struct RfqDesk {
    char szHost[RFQ_LINE_CHARS + 1];
    int nPort;
    char szPath[RFQ_LINE_CHARS + 1];
};

// "RFQ.cfg": line 1 the host, line 2 the port (decimal), line 3 the request path; line ends
// removed. False (out cleared) when the file cannot be opened, or a host, a port from 1 to
// 65535 or a path is missing.
bool ReadRfqDesk(const char* pszPath, RfqDesk* pOut);

// "RFQtemp.bin": the first line's decimal length, a colon, then that many scrambled bytes,
// unscrambled into pOut (RFQ_PASSWORD_BUFFER bytes, ended by a zero). The length, or -1 (pOut
// all zeros) when the file cannot be opened, the first line has no colon, the length is not a
// number below RFQ_PASSWORD_BUFFER or the file holds fewer bytes than it names.
int LoadRfqPassword(const char* pszPath, char* pOut);

#endif
