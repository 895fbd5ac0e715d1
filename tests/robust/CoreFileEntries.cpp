// Entry points of files whose readers need only the C runtime (both harness builds register
// them): the keyed record file store and the feed's installation files. Each input is written
// to a file in a throw-away folder and read back through the reader the program calls.
#include <stdio.h>
#include <string.h>

#include <stdexcept>

#include <windows.h>

#include "feed/Feed.h"
#include "feed/Sis.h"
#include "robust/RobustEntries.h"
#include "toolkit/VfmFile.h"

namespace robust {

void AddCoreFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;

    // The keyed record file store: a file of three records, opened, listed and read whole.
    e.name = "file.vfm";
    e.seeds.clear();
    {
        std::string path = TempDir() + "\\seed.vfm";
        DeleteFileA(path.c_str());
        if (VfmFile* f = VfmOpen(path.c_str())) {
            for (const char* pszName : {"ALPHA", "A_LONGER_RECORD_NAME", "C"}) {
                VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_CREATE);
                if (r != VFM_NO_RECORD && r) {
                    std::string data(strlen(pszName) * 300, pszName[0]);
                    VfmWrite(r, data.data(), static_cast<int>(data.size()));
                    VfmCloseRecord(r);
                }
            }
            VfmClose(f);
            e.seeds.push_back(ReadWholeFile(path));
        }
    }
    e.run = [](const std::string& in) {
        VfmFile* f = VfmOpen(InputFile("input.vfm", in).c_str());
        if (!f)
            return false;
        VfmEnum en = {};
        int nRecords = 0;
        static char s_ab[1 << 16];
        for (int rc = VfmFirstRecord(f, &en); rc == 0 && nRecords < 1000; rc = VfmNextRecord(&en), ++nRecords) {
            std::string name = en.szName;
            VfmRecord* r = VfmOpenRecord(f, name.c_str(), VFM_OPEN_READ);
            if (r == VFM_NO_RECORD || !r)
                continue;
            uint32_t n = VfmRecordLength(r);
            if (n > VfmFileBytes(f))
                throw std::runtime_error("record longer than its file");
            while (VfmRead(r, s_ab, sizeof(s_ab)) > 0) {
            }
            VfmCloseRecord(r);
        }
        VfmClose(f);
        return true;
    };
    v.push_back(e);

    // Files the feed reads from the installation folder (the working folder of the run).
    e.name = "file.feedtab";
    e.shape = SHAPE_TEXT;
    e.seeds = {"[STOCK EXCHANGES]\r\nNYSE\r\nAMEX\r\n[NYSE REGIONS]\r\nR0\r\nR1\r\n"
               "[BOOK EXCHANGES]\r\nARCA\r\n[UNKNOWN]\r\nX\r\n"};
    e.run = [](const std::string& in) {
        WriteWholeFile("feed.tab", in);
        ResetFeedTab();
        return LoadFeedTab() == 0;
    };
    v.push_back(e);

    e.name = "file.sis";
    e.shape = SHAPE_BINARY;
    e.seeds.clear();
    {
        // The counted layout the feed writes: a count, then per entry five numbers and four
        // counted texts.
        std::string s;
        auto Put32 = [&](int32_t x) { s.append(reinterpret_cast<const char*>(&x), 4); };
        auto Text = [&](const std::string& t) { Put32(static_cast<int32_t>(t.size())); s += t; };
        Put32(2);
        for (int i = 0; i < 2; ++i) {
            Put32(100 + i); Put32(1); Put32(0); Put32(2); Put32(i);
            Text("Fundamentals"); Text("EPS"); Text("eps"); Text("Earnings per share");
        }
        e.seeds.push_back(s);
    }
    e.run = [](const std::string& in) {
        WriteWholeFile("refml.sis", in);
        return ReadSisFile() == 0;
    };
    v.push_back(e);
}

} // namespace robust
