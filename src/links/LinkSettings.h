// Settings of the link layer that are not in the slot records: where the triple-DES key file and
// the TLS CA file are, and the command-link listener's bind address and port. Read from "links.cfg" in the
// current directory ("name=value" lines); tests and the demo write their own.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_LINKSETTINGS_H
#define KD_LINKS_LINKSETTINGS_H

struct LinkSettings {
    char szDes3KeyFile[260]; // "des3keyfile": file with key=, sendiv=, recviv= (hex)
    char szTlsCaFile[260];   // "tlscafile": CA file the client verifies servers against
    char szTlsServerFile[260]; // "tlsserverfile": certificate chain and key of TLS listeners
    char szListenAddr[20];   // "listenaddr": command-link bind address; empty means 127.0.0.1
    char szListenAcl[256];   // "listenacl": the command link's allow-list (addresses and masks, or
                             // IPACL files); empty lets only this machine's programs in
    bool bOmsBook;           // "omsbook": 1 keeps the OMS session's order book in files under "BOOK"
    unsigned short wListenPort; // "listenport": the command link's port (1-65535); 0 means 3520
    bool bLoaded;            // LoadLinkSettings ran (OpenConPorts reads "links.cfg" otherwise)
};
extern LinkSettings g_LinkSettings;
// Reads the settings file; a missing file leaves every setting empty. Returns true when read.
bool LoadLinkSettings(const char* pszPath);

// The major version of Windows the program runs on (the diagnostics and the status thread use
// system libraries that older versions lack).
unsigned WindowsMajorVersion();

#endif
