// The short sale notice's firm list ("SSFirms.txt", written by the notice and by whoever edits
// the installation): read into a real combo box, written back and read again.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "orders/ShortSaleWarning.h"
#include "robust/RobustEntries.h"
#include "toolkit/MsgBox.h"

namespace robust {

namespace {

std::vector<std::string> Items(HWND hCombo)
{
    std::vector<std::string> v;
    int n = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        int nLen = static_cast<int>(SendMessageA(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
        if (nLen < 0)
            throw std::runtime_error("an item without its text");
        std::string s(static_cast<size_t>(nLen) + 1, '\0');
        SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&s[0]));
        s.resize(strlen(s.c_str()));
        v.push_back(s);
    }
    return v;
}

} // namespace

void AddShortSellFirmsEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.ssfirms";
    e.seeds = {"Firm A|Con A|2125550100\r\nFirm B|Contact B\r\nFirm C|Con C|(646) 555-0199|ext 4",
               "Lender Co|Pat Doe|(212) 555-0142\n\n|||\n", "one firm only"};
    e.run = [](const std::string& in) {
        HWND hOwner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        HWND hCombo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, hOwner,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        bool bStress = g_bStressMode;
        g_bStressMode = true;   // a box is logged, not waited for
        std::string fault;
        WriteWholeFile(kShortSellFirmsFile, in);
        ReadShortSellFirms(hCombo);
        std::vector<std::string> first = Items(hCombo);
        WriteShortSellFirms(hCombo);
        FreeShortSellFirms(hCombo);
        if (!first.empty()) {
            // What was written reads back as the same firms.
            ReadShortSellFirms(hCombo);
            if (Items(hCombo) != first)
                fault = "the rewritten list reads back otherwise";
            FreeShortSellFirms(hCombo);
        }
        g_bStressMode = bStress;
        DestroyWindow(hOwner);
        DeleteFileA(kShortSellFirmsFile);
        if (!fault.empty())
            throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
