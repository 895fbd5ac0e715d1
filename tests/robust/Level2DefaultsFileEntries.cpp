// The Level II window modes' defaults files ("lvlii.def" of form A, "optl.def" of form B, as the
// installation holds them): read, written from what was read and read again to the same bytes.
#include <stdio.h>
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "level2/Level2DefaultsFiles.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string Seed(bool bFormB)
{
    Level2DefaultsRecord r;
    memset(r.abParams, 0x11, sizeof r.abParams);
    memset(r.abSettings, 0x0A, sizeof r.abSettings);
    memset(r.abViewData, 0x1A, sizeof r.abViewData);
    memset(&r.Options, 0x22, sizeof r.Options);
    r.rcWindow = RECT{0, 0, 450, 240};
    memset(&r.Fields, 0, sizeof r.Fields);
    r.Fields.nCount = 1;
    memcpy(r.Fields.aEntry[0] + 5, "P/E", 4);
    const char* pszFile = bFormB ? "seed-optl.def" : "seed-lvlii.def";
    if (!WriteLevel2DefaultsFile(pszFile, bFormB, r))
        return std::string();
    std::string s = ReadWholeFile(pszFile);
    DeleteFileA(pszFile);
    return s;
}

} // namespace

void AddLevel2DefaultsFileEntries(std::vector<Entry>& v)
{
    for (bool bFormB : {false, true}) {
        Entry e;
        e.shape = SHAPE_BINARY;
        e.name = bFormB ? "file.optldef" : "file.lvliidef";
        std::string seed = Seed(bFormB);
        e.seeds = {seed, seed.substr(0, seed.size() / 2), std::string()};
        e.run = [bFormB](const std::string& in) {
            const char* pszFile = bFormB ? "optl.def" : "lvlii.def";
            WriteWholeFile(pszFile, in);
            Level2DefaultsRecord r;
            memset(&r.Fields, 0, sizeof r.Fields);
            int nParts = ReadLevel2DefaultsFile(pszFile, bFormB, &r);
            std::string fault;
            if (r.Fields.nCount < 0 || r.Fields.nCount > kProfileListEntries)
                fault = "a field count outside 0-3";
            if (fault.empty() && nParts == (bFormB ? 7 : 5)) {
                // A whole file writes and reads back the same.
                if (!WriteLevel2DefaultsFile(pszFile, bFormB, r))
                    fault = "a file that read whole did not write";
                std::string once = ReadWholeFile(pszFile);
                Level2DefaultsRecord again;
                if (fault.empty() && ReadLevel2DefaultsFile(pszFile, bFormB, &again) != nParts)
                    fault = "what was written does not read whole";
                if (fault.empty() && !WriteLevel2DefaultsFile(pszFile, bFormB, again))
                    fault = "a second write failed";
                // The blocks this file keeps read back the same; the trade defaults record is
                // its own reader's (its size must hold).
                std::string twice = ReadWholeFile(pszFile);
                size_t nHead = kViewParamsSize + (bFormB ? 228 + kViewDataFileBytes : 0) + sizeof(tdLevel2Options);
                size_t nTail = 16 + kProfileCountBytes + kProfileListEntries * kProfileListEntryBytes;
                if (fault.empty() && (twice.size() != once.size() || once.size() < nHead + nTail ||
                                      once.compare(0, nHead, twice, 0, nHead) != 0 ||
                                      once.compare(once.size() - nTail, nTail, twice, twice.size() - nTail, nTail) != 0))
                    fault = "a second write differs";
            }
            DeleteFileA(pszFile);
            if (!fault.empty())
                throw std::runtime_error(fault);
            return true;
        };
        v.push_back(e);
    }
}

} // namespace robust
