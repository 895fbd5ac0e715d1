// The Option Analysis window's outside inputs that need a window: its colour-key file
// ("optcolor.tab", as the colours dialog reads it), the command link's window commands 2, 28 and
// 29, and a layout's table settings file of a window ("OAWWT...", read into its tables).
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

namespace robust {

namespace {

// The four tables of a window's table settings file (any table takes a settings block).
tdWinTableRec* SettingsTable(int i)
{
    // Each table is made on first use and kept for the process, so settings read from one input
    // stay in it for the next. A failed creation stores null and is tried again on the next call.
    // The index must be below OPTION_TABLE_SECTIONS.
    static tdWinTableRec* s_ap[OPTION_TABLE_SECTIONS];
    if (s_ap[i]) return s_ap[i];
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    HWND h = CreateWindowExA(0, "WinTbl", "CQDataTable", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, hInst, nullptr);
    tdWinTableRec* t = h ? WtFromWindow(h) : nullptr;
    if (t && WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0) WtLoadConfigResource(t, "CQDataTable");
    return s_ap[i] = t;
}

// Lets the real writer produce the seed from the tables as they stand and removes the file again;
// an empty string means the write failed.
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

} // namespace

void AddOptionPageEntries(std::vector<Entry>& v)
{
    Entry keys;
    keys.shape = SHAPE_TEXT;
    keys.name = "file.optcolor";
    {
        // The seed comes from the program's own writer, so it follows the format when that
        // changes. The file is deleted because the run writes its own under the same name.
        WriteOptionColorFile(TempDir().c_str());
        std::string path = TempDir() + "\\" + kOptionColorFile;
        keys.seeds = {ReadWholeFile(path)};
        DeleteFileA(path.c_str());
    }
    keys.run = [](const std::string& in) {
        // The directory is a process-wide setting. It is put back to null right after the read,
        // before any throw or return, so other entries never see it.
        SetColorItemDirectory(TempDir().c_str());
        WriteWholeFile(TempDir() + "\\" + kOptionColorFile, in);
        tdColorItemList list;
        bool bOk = ReadColorItemFile(kOptionColorFile, &list);
        SetColorItemDirectory(nullptr);
        if (!bOk) return false;
        // The counts are checked before the slots, since the loop below trusts nItems as its
        // bound.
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
    // The 80 letters are more than the 32-byte buffer holds, and the last seed puts a tab inside
    // the symbol.
    link.seeds = {" 2:IBM", "28:", "29:", " 2:" + std::string(80, 'X'), " 2:MS\tFT"};
    link.run = [](const std::string& in) {
        char sz[32];
        // A fill without zero bytes makes a missing terminator visible: strnlen then returns the
        // full 32.
        memset(sz, 0x55, sizeof sz);
        // Only a pointer is passed, so a null byte inside the input ends the command there.
        int n = ParseOptionLinkCommand(in.c_str(), sz, sizeof sz);
        if (n != 0 && n != 2 && n != 28 && n != 29) throw std::runtime_error("a command the window does not know");
        size_t cch = strnlen(sz, sizeof sz);
        if (cch >= sizeof sz) throw std::runtime_error("the symbol is not terminated");
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass for control characters.
        for (size_t i = 0; i < cch; ++i)
            if ((unsigned char)sz[i] < ' ') throw std::runtime_error("a control character in the symbol");
        // Command 2 and a symbol go together: " 2:IBM" has to give both, "28:" a command with an
        // empty symbol, and a refused text 0 with an empty symbol.
        if ((n == 2) != (cch > 0)) throw std::runtime_error("a symbol without command 2, or 2 without one");
        return n != 0;
    };
    v.push_back(link);

    Entry tables;
    tables.shape = SHAPE_TEXT;
    tables.name = "file.optiontables";
    {
        std::string seed = TableSettingsSeed();
        // Besides the whole file there is one cut in the middle, which may end inside a line or a
        // section, and a short one of bare section lines.
        tables.seeds = {seed, seed.substr(0, seed.size() / 2), "[PUT_TABLE]\r\r\n[call_table]\n[RorUru64]\n"};
    }
    tables.run = [](const std::string& in) {
        std::string path = TempDir() + "\\OAWWTDay00000001.def";
        WriteWholeFile(path, in);
        tdWinTableRec* ap[OPTION_TABLE_SECTIONS];
        for (int i = 0; i < OPTION_TABLE_SECTIONS; i++) ap[i] = SettingsTable(i);
        bool bOk = ReadOptionTableSettings(path.c_str(), ap);
        // Deleted before the checks, so a throw leaves no file for the next input.
        DeleteFileA(path.c_str());
        if (!bOk) throw std::runtime_error("a written file did not open");
        // Whatever the file says, each table must still have at least one column, also because the
        // same tables serve the next input.
        for (tdWinTableRec* t : ap)
            if (WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0) throw std::runtime_error("a table lost its columns");
        return true;
    };
    v.push_back(tables);
}

} // namespace robust
