// The montage settings files (".L2"): four panes' table settings sections and the splitter
// values, read into four hidden tables the way a Level II window loads its montage.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "WinTbl.h"
#include "level2/Level2Files.h"
#include "robust/RobustEntries.h"
#include "toolkit/GwTable.h"

namespace robust {

namespace {

// Four hidden "Layout Quotes" tables standing for the panes.
struct RobustMontage final : Level2MontageFiles {
    HWND hOwner = nullptr;
    tdWinTableRec* apTable[L2_SECTIONS] = {};
    int nHorizontal = -1, nVertical = 100;
    std::string sName;

    RobustMontage() {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        hOwner = CreateWindowExA(0, "STATIC", "robust montage", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        for (int i = 0; i < L2_SECTIONS; ++i) {
            HWND h = CreateWindowExA(0, "WinTbl", "Layout Quotes", WS_CHILD, 0, 0, 500, 300, hOwner,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(65 + i)), GetModuleHandleA(nullptr),
                                     nullptr);
            apTable[i] = h ? WtFromWindow(h) : nullptr;
        }
    }
    ~RobustMontage() {
        if (hOwner) DestroyWindow(hOwner);
    }
    tdWinTableRec* SectionTable(int n) override { return n >= 0 && n < L2_SECTIONS ? apTable[n] : nullptr; }
    void GetSplitters(int* pH, int* pV) override { *pH = nHorizontal; *pV = nVertical; }
    void SetSplitters(int h, int v) override { nHorizontal = h; nVertical = v; }
    void ClearFirstLayout() override {}
    void SetSettingsName(const char* psz) override { sName = psz; }
    uint32_t DisplayFlags() override { return 0x90; }
    void ReapplyFixedOptions(int) override {}

    // Every pane whole: each column has one place; painting reads what the settings set.
    std::string Whole() {
        if (sName.size() > 63) return "settings name of " + std::to_string(sName.size());
        for (int i = 0; i < L2_SECTIONS; ++i) {
            tdWinTableRec* t = apTable[i];
            if (!t) return "no table";
            int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
            if (nCols <= 0 || nCols > 64) return "column count " + std::to_string(nCols);
            std::string seen(static_cast<size_t>(nCols), '\0');
            for (int c = 0; c < nCols; ++c) {
                int nPos = WtGet(t, WT_COL_DISPLAYPOS, c, nullptr);
                if (nPos < 0 || nPos >= nCols || seen[static_cast<size_t>(nPos)]++)
                    return "pane " + std::to_string(i) + " column " + std::to_string(c) + " at " + std::to_string(nPos);
            }
            WtPaintTable(t, 1);
        }
        return "";
    }
};

std::string s_fault;

// The montages the inputs are read into: one reads input after input, as a window loads
// profile after profile, and both are made afresh every few inputs and after a fault.
RobustMontage& Shared(int nWhich) {
    static RobustMontage* s_ap[2];
    static int s_n;
    if (nWhich == 0 && (++s_n % 32 == 0 || !s_fault.empty())) {
        for (RobustMontage*& p : s_ap) {
            delete p;
            p = nullptr;
        }
    }
    if (!s_ap[nWhich]) s_ap[nWhich] = new RobustMontage;
    return *s_ap[nWhich];
}

// A file as a save writes it, with a moved column and set splitters.
std::string SavedSeed() {
    RobustMontage m;
    if (m.apTable[L2_SECTION_BID]) WtMoveColumn(m.apTable[L2_SECTION_BID], 0, 1, 0);
    m.nHorizontal = 44;
    m.nVertical = 120;
    if (!SaveMontageSettings(&m, "RBSTSEED")) return "";
    HANDLE f = CreateFileA("RBSTSEED.L2", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string s;
    if (f != INVALID_HANDLE_VALUE) {
        char ab[4096];
        DWORD n = 0;
        while (ReadFile(f, ab, sizeof ab, &n, nullptr) && n) s.append(ab, n);
        CloseHandle(f);
    }
    DeleteFileA("RBSTSEED.L2");
    return s;
}

} // namespace

void AddMontageFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "file.l2montage";
    e.shape = SHAPE_TEXT;
    e.seeds = {SavedSeed(),
               "[MISC]\r\r\nHorzSplitter: 12\r\r\nVertSplitter:\t300\r\r\n[MISC_END]\r\r\n",
               "[TAS_TABLE]\r\r\n[RorUru64]\r\nNumber of Panes = 1\r\n[Pane 0]\r\nCOLDATA, 16016,  70, Bid,0,0,0.0,0,0\r\n"
               "[End Of WinTable]\r\n[MISC]\r\r\nVertSplitter:-5\r\r\n"};
    e.run = [](const std::string& in) {
        RobustMontage& m = Shared(0);
        s_fault.clear();
        m.nHorizontal = -1;
        m.nVertical = 100;
        HANDLE f = CreateFileA("RBST.L2", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write the input file");
        DWORD n = 0;
        WriteFile(f, in.data(), static_cast<DWORD>(in.size()), &n, nullptr);
        CloseHandle(f);
        bool bRead = LoadMontageSettings(&m, "RBST");
        s_fault = m.Whole();
        // What was read saves again and reads back to the same splitters.
        if (s_fault.empty() && SaveMontageSettings(&m, nullptr)) {
            RobustMontage& again = Shared(1);
            again.nHorizontal = again.nVertical = 12345;
            if (!LoadMontageSettings(&again, "none such"))
                s_fault = "the saved default file did not read";
            else if (again.nHorizontal != m.nHorizontal || again.nVertical != m.nVertical)
                s_fault = "splitters " + std::to_string(again.nHorizontal) + "/" + std::to_string(again.nVertical) +
                          " read back for " + std::to_string(m.nHorizontal) + "/" + std::to_string(m.nVertical);
            DeleteFileA("LVL2Montage.L2");
        }
        DeleteFileA("RBST.L2");
        return bRead;
    };
    e.check = [] { return s_fault; };
    v.push_back(e);
}

} // namespace robust
