// The Level II layout window file ("<layout><number>.L2"): a parameter block, the display
// options, a trade defaults record and the fundamental field list, read the way a window
// restored from a layout reads it; and the window's record of the layout's ".VFS" store (the
// parameter block, whose second word tells what follows, the trade defaults, the options and the
// field list), read from the store as the window reads it.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "defaults/TdFile.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "level2/Level2Data.h"
#include "level2/Level2Window.h"
#include "robust/RobustEntries.h"
#include "toolkit/VfmFile.h"
#include "toolkit/ViewRecords.h"

namespace robust {

namespace {

std::string s_fault;

std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// The blocks a reader fills, with guards on both sides: a reader that writes past one shows.
struct Guarded {
    BYTE abBefore[16];
    BYTE abParams[kViewParamsSize];
    tdLevel2Options Options;
    BYTE abAfter[16];
    Guarded() { memset(this, 0xEE, sizeof *this); }
    // What is wrong after a read of nBlocks blocks (at most 3) whose trade defaults are block nTd.
    std::string Fault(int nBlocks, int nTd, const TradeDefaults& t) const {
        for (BYTE b : abBefore)
            if (b != 0xEE) return "written before the parameter block";
        for (BYTE b : abAfter)
            if (b != 0xEE) return "written past the options";
        if (nBlocks < 0 || nBlocks > 3) return "blocks " + std::to_string(nBlocks);
        if (nBlocks >= nTd && !TdProfileName(&t)[0]) return "trade defaults read without a profile name";
        if (nBlocks >= nTd && TradeDefaultsSize(&t) <= 0) return "trade defaults of no size";
        return "";
    }
};

// The fundamental field list a reader fills, guarded the same way; its count never past three.
struct GuardedList {
    BYTE abBefore[16];
    tdDataFieldList List;
    BYTE abAfter[16];
    GuardedList() {
        memset(this, 0xEE, sizeof *this);
        List.nCount = 0;
    }
    std::string Fault() const {
        for (BYTE b : abBefore)
            if (b != 0xEE) return "written before the field list";
        for (BYTE b : abAfter)
            if (b != 0xEE) return "written past the field list";
        if (List.nCount < 0 || List.nCount > 3) return "field count " + std::to_string(List.nCount);
        return "";
    }
};

// A field list of two named fields as the stores keep it.
std::string ListSeed() {
    char ab[8 + 3 * 120] = {'2'};
    memcpy(ab + 8 + 5, "P/E", 3);
    memcpy(ab + 8 + 120 + 5, "Yield", 5);
    return Bytes(ab, sizeof ab);
}

// The program's trade defaults in their stored form, untranslated.
std::string StoredTradeDefaults() {
    TradeDefaults t;
    TdSetProfileName(&t, "Desk");
    {
        TdFile f;
        if (f.OpenWrite("RBSTL2TD.def", false)) {
            TradeDefaultsWrite(&t, &f);
            f.Commit();
        }
    }
    std::string s = ReadWholeFile("RBSTL2TD.def");
    DeleteFileA("RBSTL2TD.def");
    return s;
}

// A layout record as a save writes it: colours whose second word is the trade defaults' size
// plus 2,208, the trade defaults, options with a few fields set and an empty field list.
std::string RecordSeed() {
    std::string td = StoredTradeDefaults();
    BYTE abParams[kViewParamsSize];
    memset(abParams, 0x5A, sizeof abParams);
    uint16_t w = static_cast<uint16_t>(td.size() + 2208);
    memcpy(abParams + 2, &w, sizeof w);
    tdLevel2Options o = {};
    o.nDisplayMontage = 1;
    o.wStyle = 3;
    return Bytes(abParams, sizeof abParams) + td + Bytes(&o, sizeof o) + ListSeed();
}

// A file as a save writes it: a block of colours, options with a few fields set, the program's
// trade defaults and an empty field list.
std::string SavedSeed() {
    BYTE abParams[kViewParamsSize];
    memset(abParams, 0x5A, sizeof abParams);
    tdLevel2Options o = {};
    o.nDisplayMontage = 1;
    o.nExcludeMMs = 1;
    o.wStyle = 3;
    // The trade defaults as the window stores them: untranslated, through the store's writer.
    std::string s = Bytes(abParams, sizeof abParams) + Bytes(&o, sizeof o) + StoredTradeDefaults();
    return s + ListSeed();
}

} // namespace

void AddLevel2LayoutFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "file.l2layout";
    e.shape = SHAPE_BINARY;
    e.seeds = {SavedSeed(), std::string(kViewParamsSize + 1060, '\0')};
    e.run = [](const std::string& in) {
        s_fault.clear();
        HANDLE f = CreateFileA("RBST7.L2", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write the input file");
        DWORD n = 0;
        WriteFile(f, in.data(), static_cast<DWORD>(in.size()), &n, nullptr);
        CloseHandle(f);
        Guarded g;
        GuardedList gl;
        TradeDefaults t;
        int nBlocks = ReadLevel2LayoutWindowFile("RBST7.L2", g.abParams, &g.Options, &t, &gl.List);
        DeleteFileA("RBST7.L2");
        s_fault = g.Fault(nBlocks, 3, t);
        if (s_fault.empty()) s_fault = gl.Fault();
        return nBlocks == 3;
    };
    e.check = [] { return s_fault; };
    v.push_back(e);

    Entry r;
    r.name = "file.l2vfsrecord";
    r.shape = SHAPE_BINARY;
    r.seeds = {RecordSeed(), std::string(kViewParamsSize, '\0')};
    r.run = [](const std::string& in) {
        s_fault.clear();
        DeleteFileA("RBST7.VFS");
        VfmFile* f = VfmOpen("RBST7.VFS");
        if (!f) throw std::runtime_error("cannot make the store");
        VfmRecord* w = VfmOpenRecord(f, "IBM1.mm", VFM_OPEN_CREATE);
        if (w == VFM_NO_RECORD || !w) {
            VfmClose(f);
            throw std::runtime_error("cannot make the record");
        }
        if (!in.empty()) VfmWrite(w, in.data(), static_cast<int>(in.size()));
        VfmCloseRecord(w);
        Guarded g;
        GuardedList gl;
        TradeDefaults t, process;
        TdSetProfileName(&process, "Process");
        // An older record completes the process options from the window's older fields.
        tdLevel2Options options = {};
        options.nDisplayMontage = 1;
        tdViewSettingsRec settings = {};
        tdViewDataRec data = {};
        Level2RecordFallback fb;
        fb.pProcessOptions = &options;
        fb.pSettings = &settings;
        fb.pViewData = &data;
        fb.pFields = &gl.List;
        VfmRecord* rd = VfmOpenRecord(f, "IBM1.mm", VFM_OPEN_READ);
        int nBlocks =
            rd != VFM_NO_RECORD && rd ? ReadLevel2LayoutRecord(rd, g.abParams, &g.Options, &t, &process, &fb) : -1;
        if (rd != VFM_NO_RECORD && rd) VfmCloseRecord(rd);
        VfmClose(f);
        DeleteFileA("RBST7.VFS");
        s_fault = g.Fault(nBlocks, 2, t);
        if (s_fault.empty()) s_fault = gl.Fault();
        if (nBlocks >= 0 && nBlocks < 2 && strcmp(TdProfileName(&t), "Process") != 0)
            s_fault = "the process trade defaults not taken";
        if (s_fault.empty() && nBlocks >= 1 && nBlocks < 3 && g.Options.nDisplayMontage != 1)
            s_fault = "the process options not taken";
        return nBlocks == 3;
    };
    r.check = [] { return s_fault; };
    v.push_back(r);
}

} // namespace robust
