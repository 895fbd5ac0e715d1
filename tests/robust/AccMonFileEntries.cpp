// The Account Monitor's "AccSum.cfg" (the window's parameter block and settings record, read when
// it opens): a file that reads gives its first 1,020 bytes; any other leaves both blocks as they
// were.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "monitor/AccountMonitorWindow.h"
#include "robust/RobustEntries.h"
#include "toolkit/ViewRecords.h"

namespace robust {

void AddAccMonFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.accsum_settings";
    std::string seed(sizeof(tdViewParamsRec) + sizeof(tdViewSettingsRec), '\0');
    for (size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<char>(i * 7);
    e.seeds = {seed, seed.substr(0, 800)};
    e.run = [](const std::string& in) {
        WriteWholeFile("AccSum.cfg", in);
        tdViewParamsRec p;
        tdViewSettingsRec s;
        memset(&p, 0x5A, sizeof p);
        memset(&s, 0x5A, sizeof s);
        const tdViewParamsRec p0 = p;
        const tdViewSettingsRec s0 = s;
        const bool bRead = ReadAccSumSettingsFile("AccSum.cfg", &p, &s);
        DeleteFileA("AccSum.cfg");
        if (bRead != (in.size() >= sizeof p + sizeof s))
            throw std::runtime_error("a file of the full size did not read, or a short one did");
        if (!bRead) {
            if (memcmp(&p, &p0, sizeof p) != 0 || memcmp(&s, &s0, sizeof s) != 0)
                throw std::runtime_error("a file that did not read changed the blocks");
            return false;
        }
        if (memcmp(&p, in.data(), sizeof p) != 0 || memcmp(&s, in.data() + sizeof p, sizeof s) != 0)
            throw std::runtime_error("the blocks are not the file's first bytes");
        return true;
    };
    v.push_back(e);
}

} // namespace robust
