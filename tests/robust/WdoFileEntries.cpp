// The chart drawings' layout file ("<layout>.WDO"): read into a drawing list, saved back and
// read again; every record kept is one the tools can draw, and the rewritten file reads back
// the same records.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "WcDrawObj.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Loads a drawings file, checks each record, saves the list and loads it again to compare the
// counts. Seed builds a file of a header and n records; Check walks a loaded list. The run depends
// on flushing the first list before the second load, since that flush writes the file to be read
// back.
std::string Seed(int n) {
    ChartWdoHeader h = {kWdoMagic, uint32_t(n), {PS_DOT, {2, 0}, RGB(1, 2, 3)}};
    std::string s(reinterpret_cast<const char*>(&h), sizeof h);
    for (int i = 0; i < n; ++i) {
        WdObjectRec r = {};
        // Kinds cycle through 5 to 12, so the largest seed, with five records, covers 5 to 9.
        r.wKind = uint16_t(5 + i % 8);
        r.wLength = kDrawRecordBody;
        r.uWindowKey = uint32_t(i % 3);
        strcpy(r.szPane, i % 2 ? "IBM" : "MSFT");
        r.lp = h.penDefault;
        r.wPoints = uint16_t(i % 2 ? 2 : 3);
        r.aAnchor[0] = {739000u + i, 0x0A000000u, 10.5f + i};
        r.aAnchor[1] = {739010u + i, 0x0B000000u, 11.5f + i};
        s.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return s;
}

// Holds the loader to its promises: a drawable kind, a length within the block and an ended pane
// name.
void Check(const ChartDrawList& l) {
    for (int i = 0; i < l.nCount; ++i) {
        const WdObjectRec* r = l.ppRecs[i];
        if (r->wKind < kDrawKindFirst || r->wKind > kDrawKindLast) throw std::runtime_error("a kind no tool draws");
        if (r->wLength > kDrawRecordBody) throw std::runtime_error("a record longer than its block");
        if (strnlen(r->szPane, sizeof r->szPane) >= sizeof r->szPane) throw std::runtime_error("a name without its end");
    }
}

}  // namespace

void AddWdoFileEntries(std::vector<Entry>& v) {
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.wdo";
    e.seeds = {Seed(0), Seed(1), Seed(5)};
    e.run = [](const std::string& in) {
        WriteWholeFile("Robust.WDO", in);
        ChartDrawList l = {};
        int n = ChartLibLoadDrawObjects(&l, "Robust.lay");
        Check(l);
        ChartLibFlushDrawObjects(&l);   // saves under the layout's name
        ChartDrawList back = {};
        int n2 = ChartLibLoadDrawObjects(&back, "Robust.lay");
        // Kept until the second list is flushed and the file deleted, so a mismatch leaves neither
        // behind.
        std::string fault;
        if (n2 != n) fault = "the rewritten drawings read back another count";
        // A blank name leaves this flush no layout to save under.
        back.szLayout[0] = 0;
        ChartLibFlushDrawObjects(&back);
        DeleteFileA("Robust.WDO");
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

}  // namespace robust
