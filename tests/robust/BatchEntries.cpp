// The Batch Entry screen's readers: the keyed store "BatOrd.oet" (its view block, trade defaults
// and preferences, as the window and the Batch Monitor read it) and the algorithm parameter texts
// of batch rows (read back into a summary, looked up by key, and extended pair by pair).
#include <string.h>

#include <string>

#include "batch/BatchAlgo.h"
#include "batch/BatchEntry.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "orders/TradeRecords.h"
#include "robust/RobustEntries.h"
#include "toolkit/VfmFile.h"

namespace robust {

namespace {

// The record of the store: the 792-byte view block whose word at 2 is the stored size, then what
// follows it.
std::string Record(int nSizeWord, size_t nTail)
{
    std::string s(792, '\0');
    s[2] = (char)(nSizeWord & 0xFF);
    s[3] = (char)(nSizeWord >> 8);
    return s + std::string(nTail, '\x01');
}

} // namespace

void AddBatchEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.batord";
    e.seeds = {Record(1851, 136), Record(1852, 1200), Record(0xFFFF, 40)};
    e.run = [](const std::string& in) {
        DeleteFileA("BatOrd.oet");
        VfmFile* f = VfmOpen("BatOrd.oet");
        if (!f) return false;
        VfmRecord* r = VfmOpenRecord(f, "BatOrd.oet", VFM_OPEN_CREATE);
        if (r && r != VFM_NO_RECORD) {
            if (!in.empty()) VfmWrite(r, in.data(), (int)in.size());
            VfmCloseRecord(r);
        }
        VfmClose(f);
        TradeDefaults t;
        BYTE header[792];
        BatchPrefs p = {};
        bool bHeader = false;
        bool bRead = LoadBatchDefaults(&t, header, reinterpret_cast<BYTE*>(&p), &bHeader);
        LoadBatchProfiles(nullptr, true);
        return bRead;
    };
    v.push_back(e);

    e.shape = SHAPE_TEXT;
    e.name = "text.batchalgo";
    e.seeds = {"STARTTIME=1|ENDTIME=1|DURATION=0|STRATEGY=1|MODE=0|EFFTIME=10:15|EXPTIME=Close|PARTRATE=20|",
               "STARTTIME=1|6168=09:30|STRATEGY=7|_TYPE=KALGO|_VERSION=11.0|", "EFFTIME=NOW|EXPTIME=45|DURATION=1|"};
    e.run = [](const std::string& in) {
        const std::string text = in.substr(0, in.find('\0'));
        tdOrderExtRec rec;
        memset(&rec, 0, sizeof rec);
        rec.pszAlgoText = text.c_str();
        AlgoSummary s;
        int n = ParseAlgoString(&s, &rec);
        const char* value = nullptr;
        int nInt = 0;
        for (const char* key : {"STRATEGY", "MODE", "EFFTIME", "EXPTIME", "PARTRATE", "="})
            GetAlgoParamText(key, text.c_str(), &value);
        GetAlgoParamInt("STRATEGY", text.c_str(), &nInt);
        // The text's first pair as a column of a batch file: its key and value into both forms.
        char sz[ALGO_TEXT_CHARS];
        const size_t eq = text.find('='), bar = text.find('|');
        const std::string key = text.substr(0, eq == std::string::npos ? 0 : eq);
        const std::string val = eq == std::string::npos ? "" : text.substr(eq + 1, bar == std::string::npos ? std::string::npos : bar - eq - 1);
        snprintf(sz, sizeof sz, "%.1000s", text.c_str());
        AddAlgoParamTagged(sz, key.c_str(), val.c_str());
        snprintf(sz, sizeof sz, "%.1000s", text.c_str());
        AddAlgoParamNamed(sz, key.c_str(), val.c_str());
        return n == 0;
    };
    v.push_back(e);
}

} // namespace robust
