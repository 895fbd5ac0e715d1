// The Dynamic Quote window's files: a ".dyq" layout (colour block, field names, rows, cell
// width) and "DYNDefault.dyq" (the default fields of new windows), each read, written back and
// read again: what was read reads back the same.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "quotes/DynQuoteFiles.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Checks that layout and default-list files survive being read, written and read again. U32, Name
// and Block build the seeds byte by byte, and the two callbacks load the input, save it over the
// same file, load that and compare. A fault is kept as text and thrown only after the file is
// deleted, so no input leaves its file to the next.
std::string U32(uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }
// The count leaves out the closing zero: "  Bid" is stored as 5, five characters and a zero, 10
// bytes in all.
std::string Name(const std::string& s) { return U32(static_cast<uint32_t>(s.size())) + s + std::string(1, '\0'); }

// The record is zeroed first so that bytes the colour filler leaves alone are the same in each
// seed.
std::string Block()
{
    tdViewParamsRec r;
    memset(&r, 0, sizeof r);
    FillDynQuoteDefaultColors(&r);
    r.wVersion = kPageColorsVersion;
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

} // namespace

void AddDynQuoteFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.dyq";
    // The first seed is a colour block, 3 names, 7 rows and cell width 25; the second stops after
    // the colours.
    e.seeds = {Block() + U32(3) + Name("  Last") + Name("  Bid") + Name("--Dividend--") + U32(7) + U32(25), Block()};
    e.run = [](const std::string& in) {
        const char kFile[] = "0000002A.dyq";
        WriteWholeFile(kFile, in);
        tdViewParamsRec defaults;
        memset(&defaults, 0, sizeof defaults);
        FillDynQuoteDefaultColors(&defaults);
        DynQuoteFileLayout first;
        LoadDynQuoteFile(kFile, &first, &defaults);
        std::string fault;
        if (!SaveDynQuoteFile(kFile, &first)) fault = "the layout could not be written back";
        DynQuoteFileLayout back;
        if (fault.empty()) LoadDynQuoteFile(kFile, &back, &defaults);
        // The reread block is expected to carry the current version whatever the input held, so
        // the version is levelled before the bytes are compared.
        first.colours.wVersion = kPageColorsVersion;
        // Rows and cell width count only when there are fields; a layout of colours alone may
        // differ in them.
        if (fault.empty() && (memcmp(&first.colours, &back.colours, sizeof back.colours) != 0 ||
                              first.fields != back.fields ||
                              (!first.fields.empty() && (first.nRows != back.nRows || first.nCellWidth != back.nCellWidth))))
            fault = "the rewritten layout reads back otherwise";
        DeleteFileA(kFile);
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);

    Entry d;
    d.shape = SHAPE_BINARY;
    d.name = "file.dyndefault";
    d.seeds = {U32(2) + Name("  Bid") + Name("  Ask") + U32(6) + U32(15), U32(0) + U32(4) + U32(30)};
    d.run = [](const std::string& in) {
        const char kFile[] = "DYNDefault.dyq";
        WriteWholeFile(kFile, in);
        LoadDynDefaults(kFile);
        // This must be a copy: the second load refills the shared list, and a reference would
        // compare it with itself.
        DynQuoteDefaults first = DynQuoteDefaultItems();
        std::string fault;
        if (!SaveDynDefaults(kFile)) fault = "the default list could not be written back";
        if (fault.empty()) {
            LoadDynDefaults(kFile);
            const DynQuoteDefaults& back = DynQuoteDefaultItems();
            if (back.fields != first.fields || back.nRows != first.nRows || back.nCellWidth != first.nCellWidth)
                fault = "the rewritten default list reads back otherwise";
        }
        // Empties the shared list so that the next input does not start from this one's fields.
        DynQuoteDefaultItems() = DynQuoteDefaults();
        DeleteFileA(kFile);
        if (!fault.empty()) throw std::runtime_error(fault);
        return true;
    };
    v.push_back(d);
}

} // namespace robust
