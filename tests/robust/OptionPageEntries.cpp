// The Option Analysis window's outside inputs that need a window: its colour-key file
// ("optcolor.tab", as the colours dialog reads it), the command link's window commands 2, 28 and
// 29, a layout's table settings file of a window ("OAWWT...", read into its tables) and the
// window's record in the layout's keyed store (".op").
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "WinTbl.h"
#include "options/OptionAnalysis.h"
#include "options/OptionLayoutFiles.h"
#include "options/OptionPageFile.h"
#include "robust/RobustEntries.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/VfmFile.h"

namespace robust {

namespace {

// The four tables of a window's table settings file (any table takes a settings block).
tdWinTableRec* SettingsTable(int i)
{
    static tdWinTableRec* s_ap[OPTION_TABLE_SECTIONS];
    if (s_ap[i]) return s_ap[i];
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    HWND h = CreateWindowExA(0, "WinTbl", "CQDataTable", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, hInst, nullptr);
    tdWinTableRec* t = h ? WtFromWindow(h) : nullptr;
    if (t && WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0) WtLoadConfigResource(t, "CQDataTable");
    return s_ap[i] = t;
}

std::string TableSettingsSeed()
{
    tdWinTableRec* ap[OPTION_TABLE_SECTIONS];
    for (int i = 0; i < OPTION_TABLE_SECTIONS; i++) ap[i] = SettingsTable(i);
    std::string path = TempDir() + "\\seed-oawwt.def";
    if (!WriteOptionTableSettings(path.c_str(), ap)) return std::string();
    std::string bytes = ReadWholeFile(path);
    DeleteFileA(path.c_str());
    return bytes;
}

// The bytes of one record of a store, or of a store made to hold them as one record.
std::string StoreRecordBytes(const std::string& store, const char* pszName)
{
    std::string bytes;
    VfmFile* f = VfmOpen(store.c_str());
    if (!f) return bytes;
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_READ);
    if (r && r != VFM_NO_RECORD) {
        bytes.resize(VfmRecordLength(r));
        if (!bytes.empty() && VfmRead(r, &bytes[0], (int)bytes.size()) != (int)bytes.size()) bytes.clear();
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return bytes;
}

bool PutStoreRecord(const std::string& store, const char* pszName, const std::string& bytes)
{
    DeleteFileA(store.c_str());
    VfmFile* f = VfmOpen(store.c_str());
    if (!f) return false;
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_CREATE);
    bool bOk = r && r != VFM_NO_RECORD;
    if (bOk) {
        bOk = bytes.empty() || VfmWrite(r, bytes.data(), (int)bytes.size()) == (int)bytes.size();
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return bOk;
}

} // namespace

void AddOptionPageEntries(std::vector<Entry>& v)
{
    Entry keys;
    keys.shape = SHAPE_TEXT;
    keys.name = "file.optcolor";
    {
        WriteOptionColorFile(TempDir().c_str());
        std::string path = TempDir() + "\\" + kOptionColorFile;
        keys.seeds = {ReadWholeFile(path)};
        DeleteFileA(path.c_str());
    }
    keys.run = [](const std::string& in) {
        SetColorItemDirectory(TempDir().c_str());
        WriteWholeFile(TempDir() + "\\" + kOptionColorFile, in);
        tdColorItemList list;
        bool bOk = ReadColorItemFile(kOptionColorFile, &list);
        SetColorItemDirectory(nullptr);
        if (!bOk) return false;
        if (list.nElements > kColorMaxElements || list.nItems > list.nElements)
            throw std::runtime_error("more slots than the colour set holds");
        for (int i = 0; i < list.nItems; ++i)
            if (list.aItems[i].nElement < 0 || list.aItems[i].nElement >= kColorMaxElements)
                throw std::runtime_error("a slot out of the colour set");
        return list.nItems > 0;
    };
    v.push_back(keys);

    Entry link;
    link.shape = SHAPE_TEXT;
    link.name = "link.optioncommand";
    link.seeds = {" 2:IBM", "28:", "29:", " 2:" + std::string(80, 'X'), " 2:MS\tFT"};
    link.run = [](const std::string& in) {
        char sz[32];
        memset(sz, 0x55, sizeof sz);
        int n = ParseOptionLinkCommand(in.c_str(), sz, sizeof sz);
        if (n != 0 && n != 2 && n != 28 && n != 29) throw std::runtime_error("a command the window does not know");
        size_t cch = strnlen(sz, sizeof sz);
        if (cch >= sizeof sz) throw std::runtime_error("the symbol is not terminated");
        for (size_t i = 0; i < cch; ++i)
            if ((unsigned char)sz[i] < ' ') throw std::runtime_error("a control character in the symbol");
        if ((n == 2) != (cch > 0)) throw std::runtime_error("a symbol without command 2, or 2 without one");
        return n != 0;
    };
    v.push_back(link);

    Entry tables;
    tables.shape = SHAPE_TEXT;
    tables.name = "file.optiontables";
    {
        std::string seed = TableSettingsSeed();
        tables.seeds = {seed, seed.substr(0, seed.size() / 2), "[PUT_TABLE]\r\r\n[call_table]\n[RorUru64]\n"};
    }
    tables.run = [](const std::string& in) {
        std::string path = TempDir() + "\\OAWWTDay00000001.def";
        WriteWholeFile(path, in);
        tdWinTableRec* ap[OPTION_TABLE_SECTIONS];
        for (int i = 0; i < OPTION_TABLE_SECTIONS; i++) ap[i] = SettingsTable(i);
        bool bOk = ReadOptionTableSettings(path.c_str(), ap);
        DeleteFileA(path.c_str());
        if (!bOk) throw std::runtime_error("a written file did not open");
        for (tdWinTableRec* t : ap)
            if (WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0) throw std::runtime_error("a table lost its columns");
        return true;
    };
    v.push_back(tables);

    Entry record;
    record.shape = SHAPE_BINARY;
    record.name = "file.optionstorerecord";
    {
        std::string store = TempDir() + "\\seed-op.VFS";
        DeleteFileA(store.c_str());
        tdViewParamsRec p;
        memset(&p, 0, sizeof p);
        TradeDefaults td;
        TradeDefaultsInit(&td);
        WriteOptionStoreRecord(store.c_str(), "IBM1.op", p, &td);
        std::string seed = StoreRecordBytes(store, "IBM1.op");
        DeleteFileA(store.c_str());
        record.seeds = {seed, seed.substr(0, sizeof(tdViewParamsRec)), seed.substr(0, 100)};
    }
    record.run = [](const std::string& in) {
        std::string store = TempDir() + "\\Day.VFS";
        if (!PutStoreRecord(store, "IBM1.op", in)) throw std::runtime_error("the store did not take the record");
        tdViewParamsRec p;
        memset(&p, 0x55, sizeof p);
        TradeDefaults td;
        TradeDefaultsInit(&td);
        int n = ReadOptionStoreRecord(store.c_str(), "IBM1.op", &p, &td);
        DeleteFileA(store.c_str());
        if (n < 0 || n > 2) throw std::runtime_error("an answer the reader does not give");
        if (n == 0 && in.size() >= sizeof p) throw std::runtime_error("a whole block not read");
        if (n > 0 && p.wVersion != kPageColorsVersion) throw std::runtime_error("the block's word not its own");
        return n > 0;
    };
    v.push_back(record);
}

} // namespace robust
