// The P&L Summary's "aggagg.cfg" (written at window close and before the colour set-up): a file
// that reads gives a block of the current version and a link group of 0 or a letter, and writes
// back to the same bytes; any other file leaves the block and the group as they were.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "monitor/PnLSummarySettings.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string SeedFile(int32_t nGroup)
{
    tdViewParamsRec p = PnLBuiltInColors();
    tdViewSettingsRec s;
    memset(&s, 0, sizeof s);
    s.nLinkGroup = nGroup;
    s.nViewType = 105;
    WritePnLSettingsFile("seed.cfg", p, s);
    std::string b = ReadWholeFile("seed.cfg");
    DeleteFileA("seed.cfg");
    return b;
}

} // namespace

void AddPnLSettingsFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.pnl_settings";
    e.seeds = {SeedFile('C'), SeedFile(0).substr(0, 794)};
    e.run = [](const std::string& in) {
        WriteWholeFile("aggagg.cfg", in);
        tdViewParamsRec p;
        memset(&p, 0x5A, sizeof p);
        const tdViewParamsRec before = p;
        int32_t nGroup = 77;
        const PnLSettingsRead r = ReadPnLSettingsFile("aggagg.cfg", &p, &nGroup);
        if (r != PNLCFG_READ) {
            if (memcmp(&p, &before, sizeof p) != 0 || nGroup != 77)
                throw std::runtime_error("a file that did not read changed the block");
        } else {
            if (p.wVersion != PNL_SETTINGS_VERSION)
                throw std::runtime_error("a block of another version was taken");
            if (nGroup != 77 && nGroup != 0 && (nGroup < 'A' || nGroup > 'Z'))
                throw std::runtime_error("the link group is neither 0 nor a letter");
            tdViewSettingsRec s;
            memset(&s, 0, sizeof s);
            s.nLinkGroup = nGroup == 77 ? 0 : nGroup;
            if (!WritePnLSettingsFile("aggagg.cfg", p, s))
                throw std::runtime_error("the block read does not write back");
            tdViewParamsRec q;
            int32_t nAgain = -1;
            if (ReadPnLSettingsFile("aggagg.cfg", &q, &nAgain) != PNLCFG_READ || memcmp(&p, &q, sizeof p) != 0 ||
                nAgain != s.nLinkGroup)
                throw std::runtime_error("the rewritten file reads back otherwise");
        }
        DeleteFileA("aggagg.cfg");
        return true;
    };
    v.push_back(e);
}

} // namespace robust
