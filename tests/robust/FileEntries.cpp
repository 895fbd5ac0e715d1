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

}

} // namespace robust
