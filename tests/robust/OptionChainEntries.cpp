// The option chain's table files ("OptionCall.cfg", "OptionStrike.cfg", "OptionPut.cfg" in
// "Save", and the Option Analysis window's older "OPTIONS.OC1" ...), read as the chain view
// reads them into its call and strike tables, then its colour names set over what they left.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "OptionChainPane.h"
#include "WinTbl.h"
#include "options/OptionRows.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// A hidden chain table with two rows, made afresh every few inputs.
struct ChainTable {
    // Null when the window could not be made, and t is then null too. The destructor destroys the
    // window and frees nothing through t, so t must not be used after that. A copy of this struct
    // would destroy the same window twice.
    HWND h = nullptr;
    tdWinTableRec* t = nullptr;
    explicit ChainTable(bool bStrike)
    {
        // One hidden owner serves all tables and stays for the process. The classes are registered
        // with it, before the first "WinTbl" window is asked for.
        static HWND s_hOwner;
        if (!s_hOwner) {
            WtRegisterClasses(GetModuleHandleA(nullptr));
            s_hOwner = CreateWindowExA(0, "STATIC", "robust chain", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
        }
        h = CreateWindowExA(0, "WinTbl", bStrike ? "coptionStrikeTbl" : "coptionCallPutTbl", WS_CHILD, 0, 0, 500, 300,
                            s_hOwner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(bStrike ? 1020 : 1018)),
                            GetModuleHandleA(nullptr), nullptr);
        t = h ? WtFromWindow(h) : nullptr;
        // The built-in column set is loaded only if the new window came up without columns.
        if (t && WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0)
            WtLoadConfigResource(t, bStrike ? "COPTIONSTRIKETBL" : "COPTIONCALLPUTTBL");
        // Adds "IBMAC#" at strike 150 and "IBMAD#" at 160, the rows the run later expects to read
        // back.
        for (int i = 0; t && i < 2; ++i) {
            tdOptionRow r = {};
            snprintf(r.szSymbol, sizeof r.szSymbol, "IBMA%c#", 'C' + i);
            r.Strike = 150.0f + 10 * i;
            r.nSide = OPTION_ROW_CALL;
            WtDo(t, WT_ROW_ADD, -1, &r);
        }
    }
    ~ChainTable()
    {
        if (h)
            DestroyWindow(h);
    }
};

// Keeps one table of each kind between inputs, so settings of one input are still there for the
// next. The counter is common to both kinds and does not count a first creation: every 32nd
// counted call remakes the kind it asks for. A reference from an earlier call for that kind is
// then dead.
ChainTable& Shared(bool bStrike)
{
    static ChainTable* s_ap[2];
    static int s_n;
    ChainTable*& p = s_ap[bStrike ? 1 : 0];
    if (!p || ++s_n % 32 == 0) {
        delete p;
        p = new ChainTable(bStrike);
    }
    return *p;
}

// Saves a fresh table's settings in the given mode and returns the file's bytes, or an empty
// string if the table or the save failed. The moved column and the set colour give the file a
// change to carry.
std::string Seed(bool bStrike, int nMode)
{
    ChainTable c(bStrike);
    if (!c.t)
        return "";
    WtMoveColumn(c.t, 0, 2, 0);
    WtSetColorIndexColors(c.t, 23, RGB(0, 0, 0), RGB(146, 189, 201));
    std::string path = TempDir() + "\\seed.cfg";
    if (WtSaveSettings(c.t, path.c_str(), nMode) != 0)
        return "";
    return ReadWholeFile(path);
}

} // namespace

void AddOptionChainEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.optionchaintables";
    e.seeds = {Seed(false, 0), Seed(true, 0), Seed(false, 3)};
    e.run = [](const std::string& in) {
        // The length's parity picks the table, so no input byte is spent on the choice and the
        // same input goes to the same kind: 101 bytes to the strike table, 100 to the call table.
        const bool bStrike = (in.size() & 1) != 0;
        ChainTable& c = Shared(bStrike);
        if (!c.t)
            return false;
        CreateDirectoryA("Save", nullptr);
        WriteWholeFile("Save\\~RBST-OptionCall.cfg", in);
        // The result only decides the return value at the end; the checks below must hold even
        // when the file was refused.
        int r = WtLoadSettingsIn(c.t, "~RBST-OptionCall.cfg", WT_SETTINGS_COLUMNS, "Save");
        WtLoadSettingsIn(c.t, "~RBST-OptionCall.cfg", WT_SETTINGS_COLORS_ONLY, "Save");
        if (COptionChainView::SetChainColorNames(c.t) != 38)
            throw std::runtime_error("the colour names not set");
        const int nCols = WtGet(c.t, WT_COL_COUNT, 0, nullptr);
        // The display places must be a permutation of 0 to nCols - 1. With three columns at 2, 0,
        // 2 the third finds its place already counted. The range is tested before the place is
        // used as an index.
        std::vector<int> seen((size_t)(nCols > 0 ? nCols : 0), 0);
        for (int k = 0; k < nCols; ++k) {
            int nPos = WtGet(c.t, WT_COL_DISPLAYPOS, k, nullptr);
            if (nPos < 0 || nPos >= nCols || seen[(size_t)nPos]++)
                throw std::runtime_error("a column without a place of its own");
        }
        tdWtColorIndexRec x;
        // The 38 names fill entries 0 to 37, so any entry from 38 on would be a leftover of the
        // loaded file; a negative answer means there is none.
        for (int k = 38; k < 64; ++k)
            if (WtGetColorIndex(c.t, k, &x) >= 0)
                throw std::runtime_error("a colour entry past 37 kept");
        // The rows are the chain's: still there and readable whole.
        unsigned char row[sizeof(tdOptionRow) > sizeof(tdStrikeRow) ? sizeof(tdOptionRow) : sizeof(tdStrikeRow)];
        // The buffer has the size of the larger row type, because either kind of table may be read
        // into it.
        for (int i = 0, n = WtGet(c.t, WT_ROW_COUNT, 0, nullptr); i < n; ++i)
            if (WtDo(c.t, WT_ROW_READAT, i, row) < 0)
                throw std::runtime_error("a chain row no longer readable");
        // Painting comes last, so the loaded columns and colours also go through the drawing code.
        WtPaintTable(c.t, 1);
        return r == 0;
    };
    v.push_back(e);
}

} // namespace robust
