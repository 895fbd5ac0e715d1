// The status-item files of the P&L status bars ("AggSB.cfg" and "AS_AggSB.cfg", written at window
// close): a file that reads gives a list whose texts end within their fields, with the P&L
// Summary's ten item types each present once, and writes back to the same list.
#include <string.h>

#include <windows.h>

#include <set>
#include <stdexcept>
#include <string>

#include "monitor/PnLStatusBar.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Checks the two status-item files by reading each input into an array of tdDataFieldRec and
// looking at the texts that come out. The seeds are made by the program's own writers through a
// short-lived "seed.cfg", so they follow whatever layout those writers use. The P&L Summary entry
// goes further: it counts the item types, writes the list back and compares a second read. The
// other entry stops after the text check.
std::string DefaultFile(bool bSummary)
{
    tdDataFieldRec a[ACCMON_STATUS_ITEMS];
    if (bSummary) {
        FillDefaultPnLStatusItems(a);
        a[2].bInVisibleList = 0;
        WritePnLStatusItems("seed.cfg", a);
    } else {
        FillDefaultAccMonStatusItems(a);
        WriteAccMonStatusItems("seed.cfg", a);
    }
    std::string s = ReadWholeFile("seed.cfg");
    DeleteFileA("seed.cfg");
    return s;
}

// A length of 32 means no NUL was found in the first 32 bytes; 31 characters is the longest text
// that passes.
void CheckTexts(const tdDataFieldRec* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (strnlen(p[i].szCaption, 32) > 31 || strnlen(p[i].szMatchText, 32) > 31 || strnlen(p[i].szSample, 32) > 31)
            throw std::runtime_error("an item's text runs past its field");
}

} // namespace

void AddStatusItemFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.pnl_status_items";
    // The second seed keeps the first 8 + 8 * 120 = 968 bytes and adds 240 zero bytes, 1208 in
    // all; its fifth byte is then set to 8.
    e.seeds = {DefaultFile(true), DefaultFile(true).substr(0, 8 + 8 * 120) + std::string(240, '\0')};
    e.seeds[1][4] = 8;
    e.run = [](const std::string& in) {
        WriteWholeFile("AggSB.cfg", in);
        tdDataFieldRec a[PNL_STATUS_ITEMS];
        // Filled before the read, so an item the reader does not touch holds a default and not
        // leftover stack bytes.
        FillDefaultPnLStatusItems(a);
        if (ReadPnLStatusItems("AggSB.cfg", a)) {
            CheckTexts(a, PNL_STATUS_ITEMS);
            // A set counts a repeated type once: a list with 1 to 9 and a second 9 gives 9 and
            // fails. Values outside 1 to 10 are passed over, not refused.
            std::set<DWORD> types;
            for (const tdDataFieldRec& r : a)
                if (r.dwCallerWord >= 1 && r.dwCallerWord <= 10)
                    types.insert(r.dwCallerWord);
            if (types.size() != 10)
                throw std::runtime_error("a built-in item is missing from the list read");
            tdDataFieldRec b[PNL_STATUS_ITEMS];
            if (!WritePnLStatusItems("AggSB.cfg", a) || !ReadPnLStatusItems("AggSB.cfg", b))
                throw std::runtime_error("the list read does not write back");
            // Only the type word and the caption are compared; the other fields are not held to be
            // equal.
            for (int i = 0; i < PNL_STATUS_ITEMS; ++i)
                if (a[i].dwCallerWord != b[i].dwCallerWord || strcmp(a[i].szCaption, b[i].szCaption) != 0)
                    throw std::runtime_error("the rewritten file reads back otherwise");
        }
        DeleteFileA("AggSB.cfg");
        // A file the reader refuses also ends here with true; only a throw reports a fault.
        return true;
    };
    v.push_back(e);

    Entry m;
    m.shape = SHAPE_BINARY;
    m.name = "file.accmon_status_items";
    m.seeds = {DefaultFile(false)};
    m.run = [](const std::string& in) {
        WriteWholeFile("AS_AggSB.cfg", in);
        tdDataFieldRec a[ACCMON_STATUS_ITEMS];
        if (ReadAccMonStatusItems("AS_AggSB.cfg", a))
            CheckTexts(a, ACCMON_STATUS_ITEMS);
        DeleteFileA("AS_AggSB.cfg");
        return true;
    };
    v.push_back(m);
}

} // namespace robust
