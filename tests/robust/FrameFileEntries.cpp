// Entry points of the files the frame and its windows read: the table control's saved settings
// block and the saved table layouts (read into a real, hidden table window), the start-up
// files, the text tables, the directory login file, the trade defaults, the keyed control file
// of the Level II windows and hot keys, the hot key tables, and every file name a server sends.
// The readers of fixed names read them from the working folder of the run (a throw-away one).
#include <stdio.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include <windows.h>

#include "WinTbl.h"
#include "defaults/HotButtons.h"
#include "defaults/HotKeyDefs.h"
#include "defaults/TradeDefaults.h"
#include "frame/AppInit.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/StartupResources.h"
#include "level2/Level2.h"
#include "robust/RobustEntries.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/SkinSet.h"

namespace robust {

namespace {

std::vector<std::string> Texts(std::initializer_list<const char*> texts)
{
    std::vector<std::string> v;
    for (const char* p : texts)
        v.push_back(p);
    return v;
}

// A hidden table window of the "Layout Quotes" table with two rows of data.
class Table {
public:
    Table()
    {
        static HWND s_hOwner;
        if (!s_hOwner) {
            WtRegisterClasses(GetModuleHandleA(nullptr));
            s_hOwner = CreateWindowExA(0, "STATIC", "robust", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
        }
        m_h = CreateWindowExA(0, "WinTbl", "Layout Quotes", WS_CHILD, 0, 0, 500, 300, s_hOwner,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), GetModuleHandleA(nullptr), nullptr);
        m_t = m_h ? reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(m_h, 0)) : nullptr;
        for (const char* psz : {"IBM", "MSFT"}) {
            char ab[52] = {};
            lstrcpynA(ab, psz, 32);
            if (m_t) {
                int r = WtDo(m_t, WT_ROW_ADD, -1, ab);
                if (r >= 0)
                    WtSet(m_t, WT_ROW_STATE, r, 0, 0);
            }
        }
    }
    ~Table()
    {
        if (m_h)
            DestroyWindow(m_h);
    }
    tdWinTableRec* Get() const { return m_t; }

    // What the table reads back is whole: every column has a place, once, and a width the
    // control can draw; the pane's rows are the two added (plus what a layout added).
    std::string Whole() const
    {
        if (!m_t)
            return "no table";
        int nCols = WtGet(m_t, WT_COL_COUNT, 0, nullptr);
        if (nCols <= 0 || nCols > 64)
            return "column count " + std::to_string(nCols);
        std::vector<int> seen(static_cast<size_t>(nCols), 0);
        for (int c = 0; c < nCols; ++c) {
            int nPos = WtGet(m_t, WT_COL_DISPLAYPOS, c, nullptr);
            if (nPos < 0 || nPos >= nCols || seen[static_cast<size_t>(nPos)]++)
                return "column " + std::to_string(c) + " at place " + std::to_string(nPos);
        }
        // Painting reads every field the settings set.
        WtPaintTable(m_t, 1);
        return "";
    }

private:
    HWND m_h = nullptr;
    tdWinTableRec* m_t = nullptr;
};

std::string s_tableFault; // what the last table input left wrong

// The table the inputs are read into: one window reads input after input, as a window reads
// layout after layout, and is made afresh every few inputs (a layout's rows add up) and after
// a fault.
Table& SharedTable()
{
    static Table* s_p;
    static int s_n;
    if (!s_p || ++s_n % 32 == 0 || !s_tableFault.empty()) {
        delete s_p;
        s_p = new Table;
    }
    return *s_p;
}

std::string TableSettingsSeed(int nMode)
{
    Table t;
    if (!t.Get())
        return "";
    tdWinTableRec* p = t.Get();
    WtMoveColumn(p, 0, 1, 0);
    int key = 2;
    WtSetSortKeys(p, 0, 1, &key);
    tdWtSummaryRec item = {1001, 0, "Qty: ", 1, 110, '2', 3};
    WtSetSummaryItems(p, 1, &item);
    std::string path = TempDir() + "\\seed.tblset";
    if (WtSaveSettings(p, path.c_str(), nMode) != 0)
        return "";
    return ReadWholeFile(path);
}

} // namespace

void AddFrameFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;

    // The table control's settings block ("[RorUru64]" and its lines), read as a table window
    // reads it when it opens: the whole block, and the colours alone.
    e.name = "file.tablesettings";
    e.seeds.clear();
    for (int nMode : {1, 3, 7})
        e.seeds.push_back(TableSettingsSeed(nMode));
    e.run = [](const std::string& in) {
        std::string path = TempDir() + "\\in.tblset";
        WriteWholeFile(path, in);
        Table& t = SharedTable();
        int r = WtLoadSettings(t.Get(), path.c_str(), 7);
        WtLoadSettings(t.Get(), path.c_str(), WT_SETTINGS_COLORS_ONLY);
        s_tableFault = t.Whole();
        return r == 0;
    };
    e.check = [] { return s_tableFault; };
    v.push_back(e);

    // A saved table layout of a quote page: captions, widths, flags, then the rows.
    e.name = "file.tablelayout";
    e.seeds = Texts({"Quotes,Symbol,Bid,Nonsense,Last,Volume,Symbol\r\nnot used\r\nw,40,2,99,10,30,90\r\n"
                     "f,0,4,0,32,0,32\r\n1,IBM,junk\r\n2,MSFT\r\n\r\n3,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\r\n5,ORCL",
                     "Quotes,Symbol,Bid,Ask\r\n\r\nw,60,50,50\r\nf,0,0,0\r\n"});
    e.run = [](const std::string& in) {
        std::string path = TempDir() + "\\in.lay";
        WriteWholeFile(path, in);
        Table& t = SharedTable();
        int r = LoadTableLayoutFile(t.Get(), path.c_str(), (in.size() & 1) ? VIEW_MARKET_WATCH : VIEW_QUOTE_PAGE0);
        s_tableFault = t.Whole();
        return r == 1;
    };
    v.push_back(e);
    e.check = nullptr;

    // The start-up files of fixed names, each read as start-up reads it.
    e.name = "file.startup";
    e.seeds = Texts({"1\r\n", "2", "\r\n\r\n\r\n\r\n\r\nY\r\n\r\n250\r\n\r\nY\r\n\r\nN\r\n\r\n5000\r\n",
                     "Kalderon Trader [\r\n", "a\r\nb\r\nc\r\nsmtp.example.com\r\n", "17\n"});
    e.run = [](const std::string& in) {
        for (const char* psz : {"free.cfg", "kalder.cfg", "buildname.tab", "mailto.ini", "logindns.tab"})
            WriteWholeFile(psz, in);
        StartupSettings s;
        ReadFreeCfg(s);
        ReadKalderCfg(s);
        ReadBuildName(s);
        ReadMailTo(s);
        BYTE ab[kLoginRecBytes + 8];
        memset(ab, 0x5A, sizeof ab);
        bool bLogin = ReadDirectoryLogin(ab);
        if (!memchr(s.szTitleBase, 0, sizeof s.szTitleBase) || !memchr(s.szMailServer, 0, sizeof s.szMailServer))
            throw std::runtime_error("a start-up text without its terminator");
        if (ab[kLoginRecBytes] != 0x5A)
            throw std::runtime_error("the directory login read past the record");
        return bLogin;
    };
    v.push_back(e);

    // The text tables start-up loads (names of indicators, scans ...).
    e.name = "file.texttable";
    e.seeds = Texts({"Moving Average\nRSI\nMACD\n\nStochastic\n", "A\r\nB\r\n"});
    e.run = [](const std::string& in) {
        WriteWholeFile("table.tab", in);
        char** pp = LoadTextTable("table.tab", 64, 70);
        if (!pp)
            return false;
        for (int i = 0; i < 64; ++i)
            if (pp[i] && !memchr(pp[i], 0, 70))
                throw std::runtime_error("a table text without its terminator");
        FreeGlobalPtr(pp);
        return true;
    };
    v.push_back(e);

    // The Level II skins file, selected as start-up selects it (its box logged, not shown).
    e.name = "file.skins";
    e.seeds = Texts({"-- skins\n[0]\nStandard\n3\nA, a.bmp, A, 1\n\nB,b.bmp,B,2\n[3]\nT\n1\nC,c,C,3\n",
                     "[2]\nTwo\n60\nX,,MMID,0\n"});
    e.run = [](const std::string& in) {
        WriteWholeFile("skins.ini", in);
        bool bWas = g_bStressMode;
        g_bStressMode = true;
        SkinSet set;
        int r = set.Select(2);
        g_bStressMode = bWas;
        if (set.EntryCount() > SkinSet::kMaxEntries || set.EntryCount() < 0)
            throw std::runtime_error("more skin entries held than a set may have");
        for (int i = 0; i < set.EntryCount(); ++i) {
            const tdSkinEntry* p = set.Entry(i);
            if (!memchr(p->szName, 0, sizeof p->szName) || !memchr(p->szBitmap, 0, sizeof p->szBitmap) ||
                !memchr(p->szLayout, 0, sizeof p->szLayout))
                throw std::runtime_error("a skin field without its terminator");
        }
        if (!memchr(set.Title(), 0, 36))
            throw std::runtime_error("a skin title without its terminator");
        set.LoadLayout(set.Count(), nullptr, nullptr);
        set.LoadLayout(set.EntryCount() + 1, nullptr, nullptr);
        return r == 0;
    };
    v.push_back(e);

    // The hot key tables (one name a line).
    e.name = "file.hotkeytable";
    e.seeds = Texts({"Buy Bid\nSell Ask\n   \nCancel All   \n", "Dump All\r\n"});
    e.run = [](const std::string& in) {
        WriteWholeFile("hotkeys.tab", in);
        std::vector<std::string> names;
        bool b = ReadHotKeyTable("hotkeys.tab", 32, &names);
        for (const std::string& s : names)
            if (s.size() > 32)
                throw std::runtime_error("a hot key name over its limit");
        return b && !names.empty();
    };
    v.push_back(e);

    // The Level II trade defaults file, as start-up reads it.
    e.name = "file.tradedefaults";
    e.shape = SHAPE_BINARY;
    e.seeds.clear();
    {
        TradeDefaults t;
        TradeDefaultsInit(&t);
        std::string path = TempDir() + "\\seed.def";
        UpgradeTradeDefaults(&t);
        if (SaveLevel2Defaults(&t, path.c_str()))
            e.seeds.push_back(ReadWholeFile(path));
        TradeDefaultsFree(&t);
    }
    e.run = [](const std::string& in) {
        WriteWholeFile("in.def", in);
        TradeDefaults t;
        TradeDefaultsInit(&t);
        bool b = LoadLevel2Defaults(&t, "in.def");
        TradeDefaultsFree(&t);
        return b;
    };
    v.push_back(e);

    // The keyed control file of the Level II windows and the hot keys ("oentry.ctl").
    e.name = "file.oentry";
    e.seeds.clear();
    {
        DeleteFileA("oentry.ctl");
        BYTE ab[kWindowStateSize];
        for (int i = 0; i < 3; ++i) {
            memset(ab, 'a' + i, sizeof ab);
            SaveWindowState(ab, i, "Level2");
        }
        e.seeds.push_back(ReadWholeFile("oentry.ctl"));
    }
    e.run = [](const std::string& in) {
        WriteWholeFile("oentry.ctl", in);
        BYTE ab[kWindowStateSize + 8];
        memset(ab, 0x5A, sizeof ab);
        int n = 0;
        for (int i : {static_cast<int>(in.size() % 3), 3})
            n += LoadWindowState(ab, i, "Level2") != 0;
        if (ab[kWindowStateSize] != 0x5A)
            throw std::runtime_error("a window state read past its record");
        return n > 0;
    };
    v.push_back(e);

    // The hot buttons' multi-key lists ("Button.ctl", read at start-up), shown as the setup
    // view shows them.
    e.name = "file.hotbuttons";
    e.shape = SHAPE_BINARY;
    e.seeds.clear();
    {
        memset(&HotButtons, 0, sizeof HotButtons);
        const char* const kKeys[] = {"CTL-F1", "+000F5", "+SFTA", "SFT+F2"};
        for (int b = 0; b < 3; ++b) {
            HotButtons.aButton[b].nKeys = static_cast<uint32_t>(b + 2);
            for (int k = 0; k < b + 2; ++k)
                lstrcpynA(HotButtons.aButton[b].aszKey[k], kKeys[k % 4], kHotButtonKeyChars);
        }
        HotButtons.abFlags[0] = 7;
        if (SaveHotButtons())
            e.seeds.push_back(ReadWholeFile(kHotButtonFile));
    }
    e.run = [](const std::string& in) {
        WriteWholeFile(kHotButtonFile, in);
        bool b = LoadHotButtons();
        for (const tdHotButtonRec& r : HotButtons.aButton) {
            if (r.nKeys > static_cast<uint32_t>(kHotButtonKeys))
                throw std::runtime_error("a hot button with more keys than its list holds");
            for (uint32_t k = 0; k < r.nKeys; ++k) {
                if (!memchr(r.aszKey[k], 0, kHotButtonKeyChars))
                    throw std::runtime_error("a hot button key without its terminator");
                char sz[64];
                MultiKeyDisplayText(r.aszKey[k], sz, sizeof sz);
            }
        }
        return b;
    };
    v.push_back(e);

    // Every file name a server sends: taken only when it is a bare name of the folder (no
    // folder, drive, device or parent), then used as the frame uses it (a download started, a
    // pattern of files deleted, a file uploaded), all inside a folder of its own.
    e.name = "name.server";
    e.shape = SHAPE_TEXT;
    e.seeds = Texts({"routes.txt", "*.RP1", "ACC1.lst", "news.log", "a b.txt", "CON", "..\\x", "c:x",
                     "COM1.txt", "x.", "abc?.t*"});
    e.run = [](const std::string& in) {
        std::string name(in.c_str());
        static std::string s_dir;
        if (s_dir.empty()) {
            s_dir = TempDir() + "\\names";
            CreateDirectoryA(s_dir.c_str(), nullptr);
            CreateDirectoryA((s_dir + "\\in").c_str(), nullptr);
            WriteWholeFile(s_dir + "\\keep.txt", "kept");
        }
        bool bTaken = false;
        for (bool bWild : {false, true}) {
            if (!IsBareFileName(name.c_str(), bWild))
                continue;
            bTaken = true;
            // The name stays in the folder: its full path is the folder and the name.
            std::string in = s_dir + "\\in";
            char szFull[MAX_PATH * 2] = "";
            char* pFile = nullptr;
            DWORD n = GetFullPathNameA((in + "\\" + name).c_str(), sizeof szFull, szFull, &pFile);
            if (n && n < sizeof szFull && (!pFile || _strnicmp(szFull, (in + "\\").c_str(), in.size() + 1) != 0 ||
                                           strchr(szFull + in.size() + 1, '\\')))
                throw std::runtime_error("a bare name leaves its folder: " + std::string(szFull));
        }
        // As the feed's file messages carry it (20 download, 112 delete, 113 upload).
        char szOld[MAX_PATH];
        GetCurrentDirectoryA(sizeof szOld, szOld);
        SetCurrentDirectoryA((s_dir + "\\in").c_str());
        for (int nType : {112, 113}) {
            char abMsg[4 + 28] = {};
            uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(in.size() < 28 ? in.size() + 1 : 28)};
            memcpy(abMsg, w, 4);
            memcpy(abMsg + 4, in.data(), in.size() < 28 ? in.size() : 28);
            HandleFeedFileMessage(reinterpret_cast<const char*>(abMsg));
        }
        SetCurrentDirectoryA(szOld);
        if (ReadWholeFile(s_dir + "\\keep.txt") != "kept")
            throw std::runtime_error("a file outside the folder was touched");
        return bTaken;
    };
    v.push_back(e);
}

} // namespace robust
