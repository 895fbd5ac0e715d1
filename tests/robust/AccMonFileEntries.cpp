// The Account Monitor's "AccSum.cfg" (the window's parameter block and settings record, read when
// it opens): a file that reads gives its first 1,020 bytes; any other leaves both blocks as they
// were. The Order Details colour record of "AccMonDet.dat": a whole record of version 788 is
// taken as stored, any other gives the built-in colours; a damaged file reads or is refused
// without harm.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "monitor/AccountMonitorWindow.h"
#include "robust/RobustEntries.h"
#include "toolkit/VfmFile.h"
#include "toolkit/ViewRecords.h"

namespace robust {

// Registers three entries that write damaged input to disk, load it through the monitor's own
// readers and compare the result byte by byte. The targets are filled with 0x5A first, so a block
// that was left alone can be told from one that was written. The settings file must read exactly
// when it holds both blocks, and otherwise change neither. The colour record is put into a sound
// store, so loading must succeed and give either the record or the defaults. The last entry
// damages the store itself, where a refusal is allowed.
void AddAccMonFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.accsum_settings";
    std::string seed(sizeof(tdViewParamsRec) + sizeof(tdViewSettingsRec), '\0');
    // Multiplying by 7 gives 256 different bytes before the pattern repeats, so a block read from
    // a slightly wrong offset would not compare equal.
    for (size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<char>(i * 7);
    e.seeds = {seed, seed.substr(0, 800)};
    e.run = [](const std::string& in) {
        WriteWholeFile("AccSum.cfg", in);
        tdViewParamsRec p;
        tdViewSettingsRec s;
        memset(&p, 0x5A, sizeof p);
        memset(&s, 0x5A, sizeof s);
        const tdViewParamsRec p0 = p;
        const tdViewSettingsRec s0 = s;
        const bool bRead = ReadAccSumSettingsFile("AccSum.cfg", &p, &s);
        DeleteFileA("AccSum.cfg");
        // Extra bytes after the two blocks are allowed; only a file shorter than both must be
        // refused.
        if (bRead != (in.size() >= sizeof p + sizeof s))
            throw std::runtime_error("a file of the full size did not read, or a short one did");
        if (!bRead) {
            if (memcmp(&p, &p0, sizeof p) != 0 || memcmp(&s, &s0, sizeof s) != 0)
                throw std::runtime_error("a file that did not read changed the blocks");
            return false;
        }
        if (memcmp(&p, in.data(), sizeof p) != 0 || memcmp(&s, in.data() + sizeof p, sizeof s) != 0)
            throw std::runtime_error("the blocks are not the file's first bytes");
        return true;
    };
    v.push_back(e);

    Entry d;
    d.shape = SHAPE_BINARY;
    d.name = "file.accmondet_colors";
    std::string record(sizeof(tdViewParamsRec), '\0');
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<char>(i * 13);
    // The pattern has overwritten the version field, so it is set again, low byte first: 788 is
    // 0x0314, stored as 0x14 at offset 2 and 0x03 at offset 3. Without this the first seed would
    // only reach the default colours.
    record[2] = static_cast<char>(kPageColorsVersion & 0xFF);
    record[3] = static_cast<char>(kPageColorsVersion >> 8);
    d.seeds = {record, record.substr(0, 100)};
    d.run = [](const std::string& in) {
        DeleteFileA("AccMonDet.dat");
        VfmFile* f = VfmOpen("AccMonDet.dat");
        if (!f)
            throw std::runtime_error("a new store file could not be made");
        VfmRecord* r = VfmOpenRecord(f, "AccMonDet", VFM_OPEN_CREATE);
        // Opening a record can fail in two ways, with null or with VFM_NO_RECORD, and neither may
        // be written to or closed.
        if (r != VFM_NO_RECORD && r) {
            if (!in.empty())
                VfmWrite(r, in.data(), static_cast<int>(in.size()));
            VfmCloseRecord(r);
        }
        VfmClose(f);
        tdViewParamsRec p, def;
        memset(&p, 0x5A, sizeof p);
        DefaultOrderDetailColors(&def);
        const bool bRead = LoadOrderDetailColors("AccMonDet", &p);
        DeleteFileA("AccMonDet.dat");
        // Here the store is sound and only its record is in doubt, so even an empty or wrong
        // record must load, as the built-in colours.
        if (!bRead)
            throw std::runtime_error("the store file it was given did not open");
        uint16_t wVersion = 0;
        // The version takes bytes 2 and 3, so input under four bytes keeps version 0 and counts as
        // not whole.
        if (in.size() >= 4)
            memcpy(&wVersion, in.data() + 2, sizeof wVersion);
        const bool bWhole = in.size() >= sizeof p && wVersion == kPageColorsVersion;
        if (bWhole ? memcmp(&p, in.data(), sizeof p) != 0 : memcmp(&p, &def, sizeof p) != 0)
            throw std::runtime_error("the colours are neither the stored record nor the built-in ones");
        return bWhole;
    };
    v.push_back(d);

    // The whole file damaged: it opens and reads, or is refused, and the colours are whole.
    Entry w;
    w.shape = SHAPE_BINARY;
    w.name = "file.accmondet_store";
    {
        // The seed comes from the program's own save. Any old store is deleted first so that the
        // seed holds only this record.
        DeleteFileA("AccMonDet.dat");
        tdViewParamsRec p;
        DefaultOrderDetailColors(&p);
        SaveOrderDetailColors("AccMonDet", &p);
        w.seeds = {ReadWholeFile("AccMonDet.dat")};
        DeleteFileA("AccMonDet.dat");
    }
    w.run = [](const std::string& in) {
        WriteWholeFile("AccMonDet.dat", in);
        tdViewParamsRec p, before;
        memset(&p, 0x5A, sizeof p);
        before = p;
        const bool bRead = LoadOrderDetailColors("AccMonDet", &p);
        DeleteFileA("AccMonDet.dat");
        if (!bRead && memcmp(&p, &before, sizeof p) != 0)
            throw std::runtime_error("a refused file changed the colours");
        // Stored colours and built-in ones both carry the current version, so this holds whichever
        // of them a successful load gave.
        if (bRead && p.wVersion != kPageColorsVersion)
            throw std::runtime_error("the colours read are of another version");
        return bRead;
    };
    v.push_back(w);
}

} // namespace robust
