// Entry points of files the program reads: each input is written to a file in a throw-away
// folder and read back through the reader the program calls.
#include <stdio.h>
#include <string.h>

#include <windows.h>

#include "links/ConPort.h"
#include "links/ConnMgr.h"
#include "links/Kdf.h"
#include "links/LinkSettings.h"
#include "links/LoginDigest.h"
#include "links/LoginRecord.h"
#include "links/Listen.h"
#include "links/Routes.h"
#include "feed/Feed.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::vector<std::string> Texts(std::initializer_list<const char*> texts)
{
    std::vector<std::string> v;
    for (const char* p : texts)
        v.push_back(p);
    return v;
}

} // namespace

void AddFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;

    // The link settings ("links.cfg") and the triple-DES key file they name; the program's own
    // settings are put back after each input, so the wire entries keep their key.
    e.name = "file.linksettings";
    e.seeds = Texts({"des3keyfile=C:/kd/des3.key\ntlscafile=C:/kd/ca.pem\ntlsserverfile=C:/kd/srv.pem\n"
                     "listenaddr=127.0.0.1\n",
                     "# comment\r\ntlscafile = x.pem\r\n\r\nunknown=1\r\n"});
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

    // The directory lists the program keeps ("DNSNEW.CFG" as its writer writes it, the
    // defaults list of plain addresses).
    e.name = "file.dnslist";
    e.seeds = Texts({"2,0,:0;10.1.1.1:3551\n2,0,:0;10.1.1.2:3551\n2,0,:0;0.0.0.0:3551\n10.1.1.3\n",
                     "1,1,10.0.0.1:4000;10.0.0.2:4001\n", "10.2.0.1\n10.2.0.2\n"});
    e.run = [](const std::string& in) {
        int n = ReadDnsFile(InputFile("DNSNEW.CFG", in).c_str(), 0);
        return n >= 0 && n <= CON_MAX_HOSTS;
    };
    e.check = [] {
        const ConPort& p = g_ConPort[CON_DNS];
        for (int i = 0; i < CON_MAX_HOSTS; ++i)
            if (!memchr(p.aszHosts[i], 0, sizeof(p.aszHosts[i])))
                return std::string("a directory host without its terminator");
        return std::string();
    };
    v.push_back(e);

    e.name = "file.dnsdefaults";
    e.seeds = Texts({"0.0.0.0\n10.2.0.0\n10.3.0.1\n", "10.9.9.9\r\n"});
    e.run = [](const std::string& in) {
        int n = ReadDnsDefaults(InputFile("DNSDEF.CFG", in).c_str(), 0);
        return n >= 0 && n <= CON_MAX_HOSTS;
    };
    v.push_back(e);
    e.check = nullptr;

    // The command link's allow list.
    e.name = "file.ipacl";
    e.seeds = Texts({"127.0.0.1\n10.0.0.0/8\n# note\n192.168.1.0/24 allow\n", "0.0.0.0/0\n"});
    e.run = [](const std::string& in) {
        AclEntry* pList = nullptr;
        int n = LoadIpAclFile(InputFile("ipacl.txt", in).c_str(), &pList);
        FreeAllowList(&pList);
        return n > 0;
    };
    v.push_back(e);

    // The routes file the order server sends and the program keeps.
    e.name = "file.routes";
    e.seeds = {ReadWholeFile(SourceDir() + "\\tests\\peers\\files\\routes_download.txt")};
    e.run = [](const std::string& in) {
        return ParseRoutesFile(InputFile("routes.txt", in).c_str(), -1, false) > 0;
    };
    v.push_back(e);

    e.name = "file.accountroutes";
    e.seeds = {ReadWholeFile(SourceDir() + "\\tests\\peers\\files\\ACC1.lst")};
    e.run = [](const std::string& in) {
        // A fresh store each time: an account takes its list only while it has no routes.
        static bool s_bStore = g_Kdf.CheckKdfApiVersion() == 0;
        if (!s_bStore)
            return false;
        g_Kdf.ClearKdfAccounts(1);
        return LoadAccountRoutesFile(InputFile("ACC1.lst", in).c_str(), -1, "ACC1", "DOM1") > 0 &&
               CountAccountRoutes("ACC1") > 0;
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
