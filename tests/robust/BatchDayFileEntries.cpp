// The batch day file "BatOrder.dat" as the send path, the Batch Monitor and the start-up purge
// read it: its date check, a label and a price snapshot looked up, and the purge. Its code needs
// no window: the native fuzz build runs it too.
#include <stdio.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "batch/BatchDayFile.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddBatchDayFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.batorder";
    e.seeds = {"Date=20200101\nBatch:65537 93000 B1 N ACC1 NEW\nSlip:65537 ACC1 IBM BUY 1.000 2.000 3.000\n",
               "Batch:1 2 3 4 5 6\nDate=\nSlip:\nDate=20991231\nBatch:65537 1 X A ACC1"};
    e.run = [](const std::string& in) {
        FILE* f = fopen("BatOrder.dat", "wb");
        if (!f) return false;
        fwrite(in.data(), 1, in.size(), f);
        fclose(f);
        g_nBatchFileDay = 0;
        char label[128] = "";
        LookupBatchLabel(65537, label, "20200101");
        if (strnlen(label, sizeof label) >= sizeof label) throw std::runtime_error("label without end");
        float b = 0, a = 0, l = 0;
        LookupSlipSnapshot("IBM", "BUY", "20200101-1", 65537, &b, &a, &l);
        FreeBatchLabelCache();
        bool ok = PurgeBatchFile(20200102, "ACC1");
        g_nBatchFileDay = 0;
        return ok;
    };
    v.push_back(e);
}

} // namespace robust
