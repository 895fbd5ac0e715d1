// The Option Analysis window's page file ("OpPage.def", and a layout's "OAW" file of a window),
// read part by part, and the window's record in a layout's keyed store (".op"); their readers
// need no window.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "options/OptionLayoutFiles.h"
#include "options/OptionPageFile.h"
#include "robust/RobustEntries.h"
#include "toolkit/VfmFile.h"

namespace robust {

namespace {

// Writes a page file with a few values set and returns it whole or without its last 43 bytes. A
// file under 43 bytes comes back whole: at 40 the unsigned 40 - 43 would wrap to a huge length.
std::string PageFileSeed(bool bWhole)
{
    OptionPageFile f;
    f.Colors.aText[0] = RGB(1, 2, 3);
    snprintf(f.Page.szName, sizeof f.Page.szName, "%s", "IBM");
    f.Page.nLinkGroup = 'A';
    f.Model.fCallRate = 0.05f;
    f.Model.fDividend = 0.25f;
    std::string path = TempDir() + "\\seed-oppage.def";
    if (!WriteOptionPage(path.c_str(), &f)) return std::string();
    std::string bytes = ReadWholeFile(path);
    DeleteFileA(path.c_str());
    return bWhole || bytes.size() < 43 ? bytes : bytes.substr(0, bytes.size() - 43);
}

// The bytes of one record of a store.
std::string StoreRecordBytes(const std::string& store, const char* pszName)
{
    // Stays empty on every failure, so a caller cannot tell a missing record from an empty one.
    std::string bytes;
    VfmFile* f = VfmOpen(store.c_str());
    if (!f) return bytes;
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_READ);
    // A failed open shows as null or as VFM_NO_RECORD, and neither may be read or closed.
    if (r && r != VFM_NO_RECORD) {
        bytes.resize(VfmRecordLength(r));
        // A short read clears the buffer, so half a record never passes for a whole one. The empty
        // test comes first because there is nothing to read into.
        if (!bytes.empty() && VfmRead(r, &bytes[0], (int)bytes.size()) != (int)bytes.size()) bytes.clear();
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return bytes;
}

// A new store holding the bytes as its one record.
bool PutStoreRecord(const std::string& store, const char* pszName, const std::string& bytes)
{
    // Deleting the old store first keeps records of an earlier input out of the new one.
    DeleteFileA(store.c_str());
    VfmFile* f = VfmOpen(store.c_str());
    if (!f) return false;
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_CREATE);
    bool bOk = r && r != VFM_NO_RECORD;
    if (bOk) {
        // An empty record counts as stored without a write. The record is closed before the store,
        // as in StoreRecordBytes.
        bOk = bytes.empty() || VfmWrite(r, bytes.data(), (int)bytes.size()) == (int)bytes.size();
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return bOk;
}

} // namespace

void AddOptionPageFileEntries(std::vector<Entry>& v)
{
    Entry page;
    page.shape = SHAPE_BINARY;
    page.name = "file.optionpage";
    page.seeds = {PageFileSeed(true), PageFileSeed(false)};
    page.run = [](const std::string& in) {
        std::string path = TempDir() + "\\OpPage.def";
        WriteWholeFile(path, in);
        OptionPageFile f;
        int n = ReadOptionPage(path.c_str(), &f);
        DeleteFileA(path.c_str());
        // -1 to OPP_FILTER is the reader's whole range of answers. The checks that follow apply
        // even to a refused file, so f must stay usable in every case.
        if (n < -1 || n > OPP_FILTER) throw std::runtime_error("a part count out of range");
        if (strnlen(f.Page.szName, sizeof f.Page.szName) >= sizeof f.Page.szName)
            throw std::runtime_error("the page symbol is not terminated");
        // The limits are cast to int so that the comparison stays signed.
        if (f.Defaults.nMarkets < 0 || f.Defaults.nMarkets > (int)kTdMaxMarkets || f.Defaults.nExchanges < 0 ||
            f.Defaults.nExchanges > (int)kTdMaxExchanges)
            throw std::runtime_error("trade defaults counts out of range");
        int nFilter = ParseExpirationFilter(f.szFilter, sizeof f.szFilter);
        if (nFilter < 0 || nFilter > 7) throw std::runtime_error("a filter out of range");
        // 0 stands for no link group; any other answer must be a capital letter, whatever byte the
        // file held.
        int nLetter = CheckedLinkLetter(f.Page.nLinkGroup);
        if (nLetter != 0 && (nLetter < 'A' || nLetter > 'Z')) throw std::runtime_error("a link letter kept that is none");
        // True for inputs that were read at least as far as the model part.
        return n >= OPP_MODEL;
    };
    v.push_back(page);

    Entry record;
    record.shape = SHAPE_BINARY;
    record.name = "file.optionstorerecord";
    {
        std::string store = TempDir() + "\\seed-op.VFS";
        DeleteFileA(store.c_str());
        tdViewParamsRec p;
        memset(&p, 0, sizeof p);
        TradeDefaults td;
        TradeDefaultsInit(&td);
        WriteOptionStoreRecord(store.c_str(), "IBM1.op", p, &td);
        std::string seed = StoreRecordBytes(store, "IBM1.op");
        DeleteFileA(store.c_str());
        // The seeds are the full record, its first block alone and a piece of 100 bytes. substr
        // shortens its length by itself, so an empty seed is no error.
        record.seeds = {seed, seed.substr(0, sizeof(tdViewParamsRec)), seed.substr(0, 100)};
    }
    record.run = [](const std::string& in) {
        std::string store = TempDir() + "\\Day.VFS";
        // A store that cannot take the bytes is a failure of the set-up, so it throws and does not
        // count as a refused input.
        if (!PutStoreRecord(store, "IBM1.op", in)) throw std::runtime_error("the store did not take the record");
        tdViewParamsRec p;
        // The fill makes the version check below meaningful: the word is right only if the reader
        // really set it.
        memset(&p, 0x55, sizeof p);
        TradeDefaults td;
        TradeDefaultsInit(&td);
        int n = ReadOptionStoreRecord(store.c_str(), "IBM1.op", &p, &td);
        DeleteFileA(store.c_str());
        if (n < 0 || n > 2) throw std::runtime_error("an answer the reader does not give");
        // 0 means no block was read, which is allowed only when the input is shorter than one
        // block.
        if (n == 0 && in.size() >= sizeof p) throw std::runtime_error("a whole block not read");
        if (n > 0 && p.wVersion != kPageColorsVersion) throw std::runtime_error("the block's word not its own");
        // The trade defaults are held to their limits only at answer 2; at 0 and 1 they are not
        // looked at.
        if (n == 2 && (td.nMarkets < 0 || td.nMarkets > (int)kTdMaxMarkets || td.nExchanges < 0 ||
                       td.nExchanges > (int)kTdMaxExchanges))
            throw std::runtime_error("trade defaults counts out of range");
        return n > 0;
    };
    v.push_back(record);
}

} // namespace robust
