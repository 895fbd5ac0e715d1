// Entry points of the frame's files: the control bar's window button files, read from the
// current directory as the bar reads them at its creation.
#include <string.h>

#include <memory>

#include <windows.h>

#include "frame/ControlBar.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string Records(std::initializer_list<std::pair<int32_t, int32_t>> v)
{
    std::string s;
    for (auto& r : v) {
        tdWindowButtonRec rec = {r.first, r.second};
        s.append(reinterpret_cast<const char*>(&rec), sizeof rec);
    }
    return s;
}

// Reads the two files with the input as one of them, in the harness's throw-away folder.
bool ReadButtons(const char* pszFile, const std::string& in, ToolBarState* p)
{
    char szOld[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof szOld, szOld);
    SetCurrentDirectoryA(TempDir().c_str());
    DeleteFileA("KDToolBarBtn.dat");
    DeleteFileA("KDToolBarBtnDef.dat");
    bool bOk = WriteWholeFile(TempDir() + "\\" + pszFile, in);
    if (bOk)
        ReadWindowButtonFiles(p);
    DeleteFileA(pszFile);
    SetCurrentDirectoryA(szOld);
    return bOk;
}

std::string CheckSlots(const ToolBarState* p)
{
    for (const tdWindowButtonSlot* t : {p->aCurrent, p->aDefault}) {
        for (int i = 0; i < kWindowSlotCount; ++i) {
            int n = t[i].nButtonId;
            if (n != 0 && (n < kFirstWindowButton || n > kLastWindowButton))
                return "slot " + std::to_string(i) + " holds button " + std::to_string(n);
            if (!memchr(t[i].szShortName, 0, sizeof t[i].szShortName) || !memchr(t[i].szLongName, 0, sizeof t[i].szLongName))
                return "slot " + std::to_string(i) + " has an unterminated name";
        }
    }
    return "";
}

std::shared_ptr<ToolBarState> g_pState;

} // namespace

void AddControlBarFileEntries(std::vector<Entry>& v)
{
    g_pState.reset(CreateToolBarState(), DestroyToolBarState);
    Entry e;
    e.shape = SHAPE_BINARY;
    for (const char* pszFile : {"KDToolBarBtn.dat", "KDToolBarBtnDef.dat"}) {
        std::string file = pszFile;
        e.name = file == "KDToolBarBtn.dat" ? "file.windowbuttons" : "file.windowbuttondefs";
        std::string head = file == "KDToolBarBtn.dat" ? Records({{-1, -1}}) : std::string();
        e.seeds = {head + Records({{0, 14450}, {1, 14451}, {9, 14459}, {25, 14467}}), head};
        e.run = [file](const std::string& in) { return ReadButtons(file.c_str(), in, g_pState.get()); };
        e.check = [] { return CheckSlots(g_pState.get()); };
        v.push_back(e);
    }
}

} // namespace robust
