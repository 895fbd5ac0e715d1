// Entry points of the link layer's own files (both harness builds register them): the link
// settings, the triple-DES key file they name, the login digest settings and the login record.
#include <stdio.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/LinkSettings.h"
#include "links/LoginDigest.h"
#include "links/LoginRecord.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddLinkFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;

    // The link settings ("links.cfg") and the triple-DES key file they name; the program's own
    // settings are put back after each input, so the wire entries keep their key.
    e.name = "file.linksettings";
    e.seeds = {"des3keyfile=C:/kd/des3.key\ntlscafile=C:/kd/ca.pem\ntlsserverfile=C:/kd/srv.pem\n"
               "listenaddr=127.0.0.1\nlistenport=35999\n",
               "listenport=0\nlistenport=65536\nlistenport=12ab\nlistenport=\n",
               "# comment\r\ntlscafile = x.pem\r\n\r\nunknown=1\r\n"};
    e.run = [](const std::string& in) {
        LinkSettings keep = g_LinkSettings;
        bool b = LoadLinkSettings(InputFile("links.cfg", in).c_str());
        g_LinkSettings = keep;
        return b;
    };
    v.push_back(e);

    e.name = "file.des3key";
    e.seeds = {ReadWholeFile(SourceDir() + "\\tests\\peers\\des3test.key")};
    e.run = [](const std::string& in) {
        LinkSettings keep = g_LinkSettings;
        snprintf(g_LinkSettings.szDes3KeyFile, sizeof(g_LinkSettings.szDes3KeyFile), "%s",
                 InputFile("des3.key", in).c_str());
        unsigned char abKey[24], abSend[8], abRecv[8];
        bool b = LoadDes3Settings(abKey, abSend, abRecv);
        g_LinkSettings = keep;
        return b;
    };
    v.push_back(e);

    e.name = "file.logindigest";
    e.seeds = {ReadWholeFile(SourceDir() + "\\tests\\peers\\logindigest.cfg")};
    e.run = [](const std::string& in) {
        LoadDigestSettings(InputFile("digest.cfg", in).c_str());
        LoadDigestSettings((SourceDir() + "\\tests\\peers\\logindigest.cfg").c_str());
        return true;
    };
    v.push_back(e);

    // The login record file (a keyed record of packed text fields).
    e.name = "file.loginrecord";
    e.shape = SHAPE_BINARY;
    e.seeds.clear();
    {
        tdLoginRec r = {};
        snprintf(r.UserName, sizeof(r.UserName), "USER1");
        std::string path = TempDir() + "\\" LOGIN_FILE_NAME;
        if (SaveLoginRecord(path.c_str(), &r))
            e.seeds.push_back(ReadWholeFile(path));
    }
    e.run = [](const std::string& in) {
        tdLoginRec r = {};
        LoadLoginRecord(InputFile("login.tab", in).c_str(), &r);
        return r.UserName[0] != 0;
    };
    e.check = nullptr;
    v.push_back(e);
}

} // namespace robust
