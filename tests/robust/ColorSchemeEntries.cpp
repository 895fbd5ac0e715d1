// Entry point of the colour scheme file "OAWColorScheme.cfg": each input is read as the option
// windows read it (a reload of the "OAW" section) and pushed onto a hidden table whose columns
// carry some of the fields.
#include <stdio.h>
#include <string.h>

#include <string>

#include <windows.h>

#include "robust/RobustEntries.h"
#include "toolkit/PaletteScheme.h"
#include "toolkit/SchemeTestTable.h"

namespace robust {

namespace {

OawColorScheme g_scheme;

tdWinTableRec* SchemeTable()
{
    static tdWinTableRec* s_pTable = nullptr;
    if (s_pTable) return s_pTable;
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    HWND hOwner = CreateWindowExA(0, "Static", "scheme owner", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, hInst, nullptr);
    tdWinTableRec* t = MakeSchemeTestTable(hOwner);
    if (!t) return nullptr;
    s_pTable = t;
    return t;
}

} // namespace

void AddColorSchemeEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.oawcolorscheme";
    e.seeds = {"[CQUOTE]\nBid,101,0,0,0,255,255,255\n[OAW]\n-- the option analysis table\n\n"
               "Bid,101,0,0,255,255,255,255\nAsk,102,255,0,0,255,255,255\nLast,103,0,0,0,255,255,0\n"
               "Volume,104,1,2,3,4,5,6\nSame,102,255,0,0,255,255,255\n[NEXT]\nLate,101,1,1,1,1,1,1\n",
               "[OAW]\r\n,,Bid,,101, -1,+300,12a,0,0,0\r\n-Ask,102,1,2,3\r\nZero,0,1,1,1,1,1,1\r\n"};
    e.run = [](const std::string& in) {
        std::string path = TempDir() + "\\OAWColorScheme.cfg";
        if (!WriteWholeFile(path, in)) return false;
        tdWinTableRec* t = SchemeTable();
        if (t) g_scheme.RemoveColorIndexes(t);
        g_scheme.Init();
        snprintf(g_scheme.szFileName, sizeof g_scheme.szFileName, "%s", path.c_str());
        g_scheme.Reload(t, "OAW");
        g_scheme.Refresh(t);
        return g_scheme.bLoaded;
    };
    e.check = [] {
        int n = g_scheme.EntryCount();
        if (n > OawColorScheme::kMaxStored) return std::string("no terminator after the entries");
        for (int i = 0; i < n; ++i) {
            const tdOawColorEntry& x = g_scheme.aEntries[i];
            if (!memchr(x.szName, 0, sizeof x.szName)) return std::string("an unterminated entry name");
            if (x.nColorIndex < -1 || x.nColorIndex > 63) return std::string("a colour index out of range");
        }
        return std::string();
    };
    v.push_back(e);
}

} // namespace robust
