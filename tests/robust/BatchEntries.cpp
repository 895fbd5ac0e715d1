// The Batch Entry screen's readers: the keyed store "BatOrd.oet" (its view block, trade defaults
// and preferences, as the window and the Batch Monitor read it) and the algorithm parameter texts
// of batch rows (read back into a summary, looked up by key, and extended pair by pair).
#include <string.h>

#include <stdexcept>
#include <string>

#include "WinTbl.h"
#include "batch/BatchAlgo.h"
#include "batch/BatchDayFile.h"
#include "batch/BatchFiles.h"
#include "batch/BatchEntry.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "orders/TradeRecords.h"
#include "robust/RobustEntries.h"
#include "toolkit/MsgBox.h"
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

// A hidden batch order table the batch files are read into.
tdWinTableRec* BatchTable()
{
    static HWND s_hTable = nullptr;
    if (s_hTable && IsWindow(s_hTable)) return WtFromWindow(s_hTable);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    s_hTable = CreateWindowExA(0, "WinTbl", "BatchOrderWinTbl", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (!s_hTable || WtLoadConfigResource(WtFromWindow(s_hTable), "BatchOrderWinTbl") < 0)
        throw std::runtime_error("no batch order table");
    return WtFromWindow(s_hTable);
}

const char kBchHeads[] =
    "COLUMNHEAD,Submit,Action,Symbol,Price,Shares,!!AwayOrder,VASKTargetStrat,VASKExecMode,VASKEffTime,VASKExpTime,"
    "VASKDuration,VASKPartRate,AlgoRouteData,Batch Order ID,!!OATS,Route\n"
    "COLUMNTYPE,131,135,135,135,131,131,131,131,131,131,131,131,131,131,131,135\n"
    "COLUMNWIDTH,36,45,40,32,80,40,16,16,16,16,16,16,2048,64,40,32\n"
    "COLUMNSTYLE,4100,4100,4100,4100,4100,4100,4096,4096,4096,4096,4096,4096,4096,4096,4100,4100\n";

// The profile folders under the run's folder for the length of one call, the old ones back after.
template <typename Fn> bool WithProfileFolders(Fn fn)
{
    char szProfiles[260], szDefault[260], szStandard[260];
    memcpy(szProfiles, ProfilesFolder, sizeof szProfiles);
    memcpy(szDefault, DefaultProfileFolder, sizeof szDefault);
    memcpy(szStandard, StandardProfileFolder, sizeof szStandard);
    SetProfileFolders(TempDir().c_str());
    CreateDirectoryA(ProfilesFolder, nullptr);
    bool b = false;
    try {
        b = fn();
    } catch (...) {
        memcpy(ProfilesFolder, szProfiles, sizeof szProfiles);
        memcpy(DefaultProfileFolder, szDefault, sizeof szDefault);
        memcpy(StandardProfileFolder, szStandard, sizeof szStandard);
        throw;
    }
    memcpy(ProfilesFolder, szProfiles, sizeof szProfiles);
    memcpy(DefaultProfileFolder, szDefault, sizeof szDefault);
    memcpy(StandardProfileFolder, szStandard, sizeof szStandard);
    return b;
}

// The file of the batch profile NAME, its folder made.
std::string BatchProfileFile(const char* pszName)
{
    char sz[MAX_PATH];
    if (!ProfilePath(pszName, PT_BATCH_ORDER, sz, sizeof sz)) throw std::runtime_error("no profile path");
    CreateDirectoryA((std::string(ProfilesFolder) + "." + pszName).c_str(), nullptr);
    return sz;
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

    // A batch file NAME.bch read into the batch order table; the rows must read back whole.
    e.name = "file.bch";
    e.seeds = {std::string(kBchHeads) + "ROWDATA,1,Buy,IBM,10.5,100,0,VWAP,Passive,Now,Close,N,20,STRATEGY=VWAP|,B1,0,ARCA\n"
                                        "ROWDATA,2,Sell,,,5,0,1000,,,,,,,,0,ISLD\n",
               "COLUMNHEAD,Submit,Symbol\nCOLUMNTYPE,131,135\nROWDATA,1,MSFT\nROWDATA,2,A,B\n"};
    e.run = [](const std::string& in) {
        FILE* f = fopen("robust.bch", "wb");
        if (!f) return false;
        fwrite(in.data(), 1, in.size(), f);
        fclose(f);
        tdWinTableRec* t = BatchTable();
        int rc = LoadBatchTable(t, nullptr, "robust.bch", true, true);
        BatchRow r;
        for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
            if (WtReadRow(t, 0, i, &r) < 0) throw std::runtime_error("a row does not read back");
            if (strnlen(r.szSymbol, sizeof r.szSymbol) >= sizeof r.szSymbol) throw std::runtime_error("symbol without end");
            if (r.OATS) throw std::runtime_error("a manual ticket pointer from the file");
            if (r.AwayOrder && r.AwayOrder->pszAlgoText && strlen(r.AwayOrder->pszAlgoText) > 1024)
                throw std::runtime_error("algorithm text too long");
        }
        std::string text = BuildBatchFileText(t);
        FreeBatchRowAttachments(t);
        WtClearRows(t, 0);
        return rc == 0 && !text.empty();
    };
    v.push_back(e);

    // A batch profile ("Batch_Profile.def" of a profile folder), read by the profile loader as the
    // Batch Entry screen reads the one chosen; its refusal box is logged, not shown. A profile
    // that reads saves and reads back to the same record.
    e.shape = SHAPE_BINARY;
    e.name = "file.batchprofile";
    e.seeds.clear();
    WithProfileFolders([&] {
        TradeDefaults t;
        TdSetProfileName(&t, "Desk");
        t.Flat.bWindowType = PT_BATCH_ORDER;
        t.Flat.wLimitRangeWarning = 1;
        t.Flat.fLimitRange = 0.25f;
        TdSetMarketCount(&t, 2);
        TdSetExchangeCount(&t, 1);
        const std::string path = BatchProfileFile("Seed");
        if (SaveProfileFile("Seed", PT_BATCH_ORDER, &t, nullptr, nullptr)) {
            std::string seed = ReadWholeFile(path);
            e.seeds = {seed, seed.substr(0, seed.size() - 7), seed.substr(0, 1048), std::string()};
        }
        if (e.seeds.empty()) throw std::runtime_error("no batch profile seed");
        return true;
    });
    e.run = [](const std::string& in) {
        return WithProfileFolders([&] {
            WriteWholeFile(BatchProfileFile("Robust"), in);
            bool bStress = g_bStressMode;
            g_bStressMode = true;
            TradeDefaults t;
            bool bRead = LoadProfile("Robust", PT_BATCH_ORDER, &t);
            std::string fault;
            if (!memchr(t.Flat.szProfileName, 0, sizeof t.Flat.szProfileName)) fault = "a profile name without its end";
            if (t.nMarkets < 0 || t.nMarkets > kTdMaxMarkets || t.nExchanges < 0 || t.nExchanges > kTdMaxExchanges)
                fault = "array counts outside their limits";
            if (fault.empty() && bRead) {
                TradeDefaults again;
                BatchProfileFile("Again");
                if (!SaveProfileFile("Again", PT_BATCH_ORDER, &t, nullptr, nullptr) ||
                    !LoadProfile("Again", PT_BATCH_ORDER, &again))
                    fault = "a profile that read does not save and read back";
                else if (TradeDefaultsSize(&again) != TradeDefaultsSize(&t) ||
                         memcmp(&again.Flat, &t.Flat, sizeof t.Flat) != 0)
                    fault = "a profile read back differs";
            }
            g_bStressMode = bStress;
            if (!fault.empty()) throw std::runtime_error(fault);
            return bRead;
        });
    };
    v.push_back(e);
}

} // namespace robust
