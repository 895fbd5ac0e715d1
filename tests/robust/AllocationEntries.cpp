// The allocation library's readers of outside bytes: the allocation server's messages (662, 672,
// 840 .. 845, handed over by the frame as it receives them) into an open Account Allocations
// window, and the files it reads: the grid's column settings "AllocTool.def" and the setup
// dialog's "setup\setup.ini".
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Poolpane.h"
#include "frame/FrameAllocations.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string Body(size_t n, int32_t nId, size_t at = 0, const char* psz = "")
{
    std::string b(n, '\0');
    memcpy(&b[4], &nId, 4);
    if (*psz)
        memcpy(&b[at], psz, strlen(psz));
    return b;
}

// The window opened in the run's folder, so that its files are the run's.
HWND OpenWindow()
{
    SetCurrentDirectoryA(TempDir().c_str());
    AccountAllocations(nullptr, "DOM1", "ACC1", nullptr, nullptr, nullptr);
    HWND h = FindWindowA(nullptr, "Allocation : DOM1 : ACC1");
    if (!h)
        throw std::runtime_error("the allocation window does not open");
    ShowWindow(h, SW_HIDE);
    return h;
}

void Close()
{
    if (UnloadAccAllocSetup() != 0 || UnloadPoolpane() != 0)
        throw std::runtime_error("the allocation library does not unload");
}

} // namespace

void AddAllocationEntries(std::vector<Entry>& v)
{
    Entry msg;
    msg.name = "orders.allocations";
    msg.seeds = {MakeFrame(840, Body(208, -2121, 70, "IBM")) + MakeFrame(845, Body(144, -2121, 48, "ALLOC1")) +
                     MakeFrame(844, Body(104, 0, 8, "IBM")) + MakeFrame(840, Body(208, -2121)) +
                     MakeFrame(841, Body(208, 1, 104, "ALLOC1")) + MakeFrame(672, Body(12, 1, 8, "ACC1")) +
                     MakeFrame(662, Body(124, 0)),
                 MakeFrame(841, Body(30, -2123)) + MakeFrame(843, Body(9, 0)) + MakeFrame(845, Body(3, -2121)) +
                     MakeFrame(672, Body(8, 1))};
    msg.run = [](const std::string& in) {
        OpenWindow();
        bool bTaken = false;
        for (const auto& f : SplitFrames(in)) {
            uint16_t w[2];
            memcpy(w, in.data() + f.first, 4);
            OnAllocationMessage(in.data() + f.first, w[0] & 0x7FFF);
            // The 672 as the host hands it to the library: its body with a NUL after it.
            if ((w[0] & 0x7FFF) == 672) {
                std::string body = in.substr(f.first + 4, w[1]) + '\0';
                if (body.size() >= 9)
                    ProcessMsg672Rec(body.data(), 1);
            }
            bTaken = true;
        }
        return bTaken;
    };
    msg.check = [] {
        Close();
        return std::string();
    };
    v.push_back(msg);

    Entry def;
    def.shape = SHAPE_TEXT;
    def.name = "file.alloctooldef";
    def.nHangSeconds = 60;
    def.seeds = {"[WinTable]\r\nColumns=11\r\nColumn1=Account,100\r\nColumn2=Name,75\r\n"};
    def.run = [](const std::string& in) {
        WriteWholeFile(TempDir() + "\\AllocTool.def", in);
        HWND h = OpenWindow();
        bool bOpen = IsWindow(h) != FALSE;
        Close();
        return bOpen;
    };
    v.push_back(def);

    Entry ini;
    ini.shape = SHAPE_TEXT;
    ini.name = "file.allocsetupini";
    ini.nHangSeconds = 60;
    ini.seeds = {"[AccAllocSetup]\r\nwidth=700\r\nheight=500\r\n", "[AccAllocSetup]\r\nwidth=-5\r\nheight=999999\r\n"};
    ini.run = [](const std::string& in) {
        CreateDirectoryA((TempDir() + "\\setup").c_str(), nullptr);
        WriteWholeFile(TempDir() + "\\setup\\setup.ini", in);
        HWND h = OpenWindow();
        SendMessageA(h, WM_COMMAND, 1255, 0); // Setup Defaults
        HWND hSetup = FindWindowA("#32770", "Allocation : DOM1 : ACC1");
        bool bSetup = hSetup && hSetup != h;
        Close();
        return bSetup;
    };
    v.push_back(ini);
}

} // namespace robust
