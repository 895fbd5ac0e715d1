// The stored form of a trade defaults record, its readers and writers, and the upgrade of the
// older layouts (versions up to 9) to version 10.
#include "defaults/TradeDefaults.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "defaults/TdFile.h"
#include "toolkit/VfmFile.h"

namespace {

// Name used by SaveLevel2Defaults and LoadLevel2Defaults when their caller passes a null file
// name.
const char kLevel2File[] = "lvliidef.def";

// strnlen stops at cchIn, so a stored field that fills its array without a terminator is still
// read within bounds. The output is cut to cchOut - 1 characters and zero-filled first, which
// terminates it and leaves no stale bytes in the tail. cchOut must be at least 1, because 0 would
// wrap the subtraction.
void CutText(char* pszOut, size_t cchOut, const char* pszIn, size_t cchIn) {
    size_t n = strnlen(pszIn, cchIn);
    if (n > cchOut - 1) n = cchOut - 1;
    memset(pszOut, 0, cchOut);
    memcpy(pszOut, pszIn, n);
}
template <size_t N, size_t M>
void CutText(char (&out)[N], const char (&in)[M]) { CutText(out, N, in, M); }

// The exchanges that versions up to 6 kept in the flat block.
struct LegacyBlock {
    // Each row ties an exchange key to the flat members that hold its settings, so
    // UpgradeTradeDefaults and TdToFlatFields walk the same table in opposite directions. A row
    // changed here changes both.
    uint32_t uKey;
    const char* pszName;
    int nMarket;
    tdFlatRoute tdTradeDefaultsFlat::*pRoute;
    uint8_t tdTradeDefaultsFlat::*pVolType;
    char (tdTradeDefaultsFlat::*pAfterHours)[16];
    // These rows do not follow the order of the table: NYSE is the third entry here but its
    // account is in row 3, and OPRA, the second entry, uses row 0.
    int nAccount;                     // row of aszType
};
const LegacyBlock kLegacy[5] = {
    {11, "OTCBB", 0, &tdTradeDefaultsFlat::Otcbb, &tdTradeDefaultsFlat::bVolTypeOtcbb, &tdTradeDefaultsFlat::szAfterHoursOtcbb, 2},
    {12, "OPRA", 1, &tdTradeDefaultsFlat::Opra, &tdTradeDefaultsFlat::bVolTypeOpra, &tdTradeDefaultsFlat::szAfterHoursOpra, 0},
    {13, "NYSE", 0, &tdTradeDefaultsFlat::Nyse, &tdTradeDefaultsFlat::bVolTypeNyse, &tdTradeDefaultsFlat::szAfterHoursNyse, 3},
    {14, "AMEX", 0, &tdTradeDefaultsFlat::Amex, &tdTradeDefaultsFlat::bVolTypeAmex, &tdTradeDefaultsFlat::szAfterHoursAmex, 1},
    {15, "NASDAQ", 0, &tdTradeDefaultsFlat::Nasdaq, &tdTradeDefaultsFlat::bVolTypeNasdaq, &tdTradeDefaultsFlat::szAfterHoursNasdaq, 4},
};

// The byte counts are what the readers later divide to get the entry counts. With 2 markets and 5
// exchanges they become 160 and 1360. This must run before the flat block is copied out, and it
// changes the caller's record, not only the stored image.
void StampStoredForm(TradeDefaults* p) {
    p->Flat.cbMarkets = 80 * p->nMarkets;
    p->Flat.cbExchanges = 272 * p->nExchanges;
    p->Flat.uTag = kTradeDefaultsTag;
    p->Flat.nVersion = kTradeDefaultsVersion;
}

// The 1,064 bytes as stored: the pointer fields are 0.
void StoredFlat(const TradeDefaults* p, BYTE (&ab)[kTdFlatBytes]) {
    memcpy(ab, p, kTdFlatBytes);
    // Addresses mean nothing to a later reader, which takes its entry counts from cbMarkets and
    // cbExchanges instead.
    memset(ab + offsetof(TradeDefaults, pMarkets), 0, 8);
}

// Where the arrays come from: a file through the file layer, or a keyed-store record.
struct Source {
    // One of the two is set and the other null; pFile wins if both are. A failed keyed-store read
    // comes back as 0, so callers need one test: anything other than the full size asked for is a
    // failure.
    TdFile* pFile;
    VfmRecord* pRecord;
    int Read(void* pOut, int cb) {
        if (pFile) return pFile->Read(pOut, cb);
        int n = VfmRead(pRecord, pOut, cb);
        return n < 0 ? 0 : n;
    }
};

// The stored block is longer than Flat, so n is clamped to keep the stored counts and pointer
// fields out of the live record. The counts and pointers are reset without freeing anything, so
// the callers run TradeDefaultsFree first. After a short read, only the first n bytes of Flat are
// replaced.
void TakeFlat(TradeDefaults* p, const BYTE* ab, int n) {
    if (n > static_cast<int>(sizeof p->Flat)) n = sizeof p->Flat;
    if (n > 0) memcpy(&p->Flat, ab, static_cast<size_t>(n));
    // The profile name is read as a string wherever the record goes: it ends inside its field.
    p->Flat.szProfileName[sizeof p->Flat.szProfileName - 1] = '\0';
    p->nMarkets = p->nExchanges = 0;
    p->pMarkets = nullptr;
    p->pExchanges = nullptr;
}

// Key, marker, market index and exchange name are left alone, so an entry keeps the identity it
// had in the tables while its routing choices come from storage.
void CopyStoredRouteFields(tdExchangeDefaultsRec* e, const tdExchangeDefaultsRec* s) {
    e->EnableRoute = s->EnableRoute;
    e->VolTypeCode = s->VolTypeCode;
    memcpy(e->Route, s->Route, sizeof e->Route);
    memcpy(e->SubRoute, s->SubRoute, sizeof e->SubRoute);
    memcpy(e->Type, s->Type, sizeof e->Type);
    memcpy(e->AfterHours, s->AfterHours, sizeof e->AfterHours);
    memcpy(e->AHrsSubRoute, s->AHrsSubRoute, sizeof e->AHrsSubRoute);
    memcpy(e->Account, s->Account, sizeof e->Account);
    memcpy(e->Expiration, s->Expiration, sizeof e->Expiration);
    memcpy(e->SelectiveRoute, s->SelectiveRoute, sizeof e->SelectiveRoute);
}

// The stored exchanges of one read, each onto the record's entry of its key. Several entries
// under one key (the definition file may list a key twice, and the blank entries grown for a
// longer stored array all have key 0) are matched in order: the n-th stored entry of a key goes
// to the n-th entry of that key, so what was written reads back where it was and a read then
// write gives the same file. Entries past the record's of that key fall back to the first one.
struct StoredExchangeTargets {
    // One flag per entry of the record, sized at construction, so the exchange array must be grown
    // before this object is made. With record keys 12, 0, 0, two stored entries of key 0 land on
    // indexes 1 and 2. A third finds both taken and goes through ApplyStoredExchange.
    std::vector<bool> taken;
    explicit StoredExchangeTargets(const TradeDefaults* p) : taken(p->nExchanges > 0 ? p->nExchanges : 0, false) {}
    void Apply(TradeDefaults* p, const tdExchangeDefaultsRec* s) {
        uint32_t uKey = TdExchangeKey(s);
        for (int i = 0; i < p->nExchanges && i < static_cast<int>(taken.size()); ++i) {
            if (taken[i] || TdExchangeKey(&p->pExchanges[i]) != uKey) continue;
            taken[i] = true;
            CopyStoredRouteFields(&p->pExchanges[i], s);
            return;
        }
        // The result is ignored on purpose of the flow: a stored exchange with no entry to take it
        // is dropped and the rest of the read goes on.
        ApplyStoredExchange(p, s);
    }
};

// Steps 6 and 7 of both readers: the stored markets and exchanges applied to the tables of the
// definition file.
bool ReadStoredArrays(TradeDefaults* p, Source& src, bool bKeyedStore) {
    // Before this call the tables must hold the definition file's entries, while Flat still holds
    // the stored byte counts. A false return can leave some entries already applied, so the record
    // should not be used as if it had been read whole.
    if (p->Flat.uTag != kTradeDefaultsTag) return false;
    int b = p->Flat.cbMarkets;
    if (b < 0 || b % 80) return false;
    int nMarkets = b / 80;
    // The tables grow but do not shrink: with 3 markets defined and 2 stored, the third keeps its
    // definition values. Markets are matched by position, unlike exchanges, which are matched by
    // key.
    if (p->nMarkets < nMarkets && !TdSetMarketCount(p, nMarkets)) return false;
    for (int i = 0; i < nMarkets; ++i) {
        tdMarketDefaultsRec m;
        if (src.Read(&m, sizeof m) != static_cast<int>(sizeof m)) return false;
        TdSetMarketNumbers(p, i, &m);
    }
    int c = p->Flat.cbExchanges;
    // The version has to choose the entry size, because the byte count cannot: 2720 bytes is 10
    // entries of 272 or 17 entries of 160.
    if (p->Flat.nVersion == 10) {
        if (c < 0 || c % 272) return false;
        int n = c / 272;
        if (p->nExchanges < n && !TdSetExchangeCount(p, n)) return false;
        StoredExchangeTargets targets(p);
        for (int i = 0; i < n; ++i) {
            tdExchangeDefaultsRec e;
            if (src.Read(&e, sizeof e) != static_cast<int>(sizeof e)) return false;
            targets.Apply(p, &e);
        }
        return true;
    }
    // Versions 7 and 8 also arrive here, since UpgradeTradeDefaults has already raised them to 9.
    // Their arrays have the same 160-byte entries.
    if (p->Flat.nVersion == 9) {
        if (c < 0 || c % 160) return false;
        int n = c / 160;
        if (p->nExchanges < n && !TdSetExchangeCount(p, n)) return false;
        StoredExchangeTargets targets(p);
        for (int i = 0; i < n; ++i) {
            tdLegacyExchangeRec l;
            if (src.Read(&l, sizeof l) != static_cast<int>(sizeof l)) return false;
            // Zeroed because the older entry gives no value for SubRoute, AHrsSubRoute or
            // SelectiveRoute here. CopyStoredRouteFields then copies those blanks over the
            // definition's values.
            tdExchangeDefaultsRec e = {};
            TdSetExchangeKey(&e, l.uKey);
            e.bMarker = 10;
            e.EnableRoute = l.EnableRoute;
            // The keyed store's reader has always left the volume type out.
            if (!bKeyedStore) e.VolTypeCode = l.VolTypeCode;
            CutText(e.Route, l.Route);
            CutText(e.Type, l.Type);
            CutText(e.AfterHours, l.AfterHours);
            CutText(e.Account, l.Account);
            CutText(e.Expiration, l.Expiration);
            targets.Apply(p, &e);
        }
        // Set only after the last entry was converted; the record in memory now has the 272-byte
        // form.
        p->Flat.nVersion = 10;
        return true;
    }
    return false; // a layout newer than this program knows
}

} // namespace

// Returns the bytes written, so kTdFlatBytes means success. A null argument gives 0, which
// TradeDefaultsWrite also treats as a failed flat block and stops.
int TradeDefaultsWriteFlat(TradeDefaults* p, TdFile* f) {
    if (!p || !f) return 0;
    StampStoredForm(p);
    BYTE ab[kTdFlatBytes];
    StoredFlat(p, ab);
    return f->Write(ab, sizeof ab);
}

// Markets go before exchanges because ReadStoredArrays consumes them in that order with nothing in
// between to mark the boundary. The flat block must already be in the file.
int TradeDefaultsWriteArrays(TradeDefaults* p, TdFile* f) {
    if (!p || !f) return 0;
    StampStoredForm(p);
    int n = 0;
    if (p->nMarkets > 0) n += f->Write(p->pMarkets, 80 * p->nMarkets);
    if (p->nExchanges > 0) n += f->Write(p->pExchanges, 272 * p->nExchanges);
    return n;
}

int TradeDefaultsWrite(TradeDefaults* p, TdFile* f) {
    int n = TradeDefaultsWriteFlat(p, f);
    if (n != static_cast<int>(kTdFlatBytes)) return n;
    return n + TradeDefaultsWriteArrays(p, f);
}

// Writes the same sequence as the file writers: flat block, markets, exchanges. The total returned
// is the only sign of a partial write.
int TradeDefaultsWriteVfm(TradeDefaults* p, VfmRecord* r) {
    if (!p || !r) return 0;
    StampStoredForm(p);
    BYTE ab[kTdFlatBytes];
    StoredFlat(p, ab);
    struct Part {
        const void* pData;
        int cb;
    } parts[3] = {{ab, static_cast<int>(sizeof ab)}, {p->pMarkets, 80 * p->nMarkets}, {p->pExchanges, 272 * p->nExchanges}};
    int nTotal = 0;
    for (const Part& part : parts) {
        // An empty table adds no bytes, and its stored byte count is already 0.
        if (part.cb <= 0 || !part.pData) continue;
        int n = VfmWrite(r, part.pData, part.cb);
        if (n > 0) nTotal += n;
        if (n != part.cb) break; // a full disk: the caller sees fewer bytes than the record's size
    }
    return nTotal;
}

// The old contents are released before the read, so a false return does not leave the previous
// record in place. Versions up to 6 are accepted without the tag; later ones must carry it.
bool TradeDefaultsReadFlat(TradeDefaults* p, TdFile* f) {
    if (!p || !f) return false;
    TradeDefaultsFree(p);
    BYTE ab[kTdFlatBytes];
    int n = f->Read(ab, sizeof ab);
    TakeFlat(p, ab, n);
    if (n != static_cast<int>(kTdFlatBytes)) return false;
    return p->Flat.nVersion <= 6 || p->Flat.uTag == kTradeDefaultsTag;
}

bool TradeDefaultsReadArrays(TradeDefaults* p, TdFile* f) {
    if (!p || !f) return false;
    // The definition tables come first: the upgrade from version 7 writes into the markets, and
    // ReadStoredArrays lays the stored entries over them.
    ReadTradeDefaultsDef(p);
    // These versions take their exchanges and markets from the flat block, so nothing further is
    // read from the file.
    if (p->Flat.nVersion <= 6) return UpgradeTradeDefaults(p);
    if (f->AtEnd()) {
        // A record whose sizes announce entries must carry them.
        if (p->Flat.cbMarkets != 0 || p->Flat.cbExchanges != 0) return false;
        return UpgradeTradeDefaults(p);
    }
    // A version above 10 passes this line and is then refused by ReadStoredArrays.
    if (p->Flat.nVersion >= 7 && p->Flat.nVersion <= 9 && !UpgradeTradeDefaults(p)) return false;
    Source src = {f, nullptr};
    return ReadStoredArrays(p, src, false);
}

bool TradeDefaultsRead(TradeDefaults* p, TdFile* f) {
    return TradeDefaultsReadFlat(p, f) && TradeDefaultsReadArrays(p, f);
}

// Follows the same steps as the file readers, but there is no end-of-data test: byte counts of 0
// make the array loops run zero times, and announced entries that are absent fail as short reads.
bool TradeDefaultsReadVfm(TradeDefaults* p, VfmRecord* r) {
    if (!p || !r) return false;
    TradeDefaultsFree(p);
    BYTE ab[kTdFlatBytes];
    int n = VfmRead(r, ab, sizeof ab);
    TakeFlat(p, ab, n);
    if (n != static_cast<int>(kTdFlatBytes)) return false;
    ReadTradeDefaultsDef(p);
    if (p->Flat.nVersion <= 6) return UpgradeTradeDefaults(p);
    if (p->Flat.nVersion <= 9 && !UpgradeTradeDefaults(p)) return false;
    Source src = {nullptr, r};
    return ReadStoredArrays(p, src, true);
}

bool SaveLevel2Defaults(TradeDefaults* p, const char* pszFile) {
    if (!p) return false;
    TdFile f;
    if (!f.OpenWrite(pszFile ? pszFile : kLevel2File)) return false;
    // The flat fields are refreshed from the tables before they are written, so both halves of the
    // stored record agree.
    TdToFlatFields(p);
    int n = TradeDefaultsWriteFlat(p, &f);
    if (n == static_cast<int>(kTdFlatBytes)) n += TradeDefaultsWriteArrays(p, &f);
    // Commit is reached only when the byte total matches the whole record, which covers a short
    // flat block as well as short arrays.
    if (n != TradeDefaultsSize(p)) return false; // the old file stays
    return f.Commit();
}

bool LoadLevel2Defaults(TradeDefaults* p, const char* pszFile) {
    if (!p) return false;
    TdFile f;
    if (!f.OpenRead(pszFile ? pszFile : kLevel2File)) return false;
    // Read into a record of its own: a file that does not read whole changes nothing.
    TradeDefaults t;
    bool bOk = TradeDefaultsRead(&t, &f);
    f.Close();
    if (!bOk) return false;
    // Derived flat fields and their texts are rebuilt on the temporary, so p receives a finished
    // record in one step.
    TdToFlatFields(&t);
    TradeDefaultsMove(p, &t);
    return true;
}

// Versions 7 and 8 stop at 9, not 10, because their stored exchanges are still to be read in the
// 160-byte layout; ReadStoredArrays sets 10 after converting them. Versions up to 6 go straight to
// 10, since the flat block supplies everything. Versions 9 and 10 are left unchanged.
bool UpgradeTradeDefaults(TradeDefaults* p) {
    if (!p) return false;
    tdTradeDefaultsFlat& r = p->Flat;
    switch (r.nVersion) {
    case 10:
    case 9:
        return true;
    case 7:
        for (int i = 0; i < p->nMarkets; ++i) p->pMarkets[i].SizeShowNum = static_cast<int32_t>(r.nSizeShow);
        r.uTag = kTradeDefaultsTag;
        r.nVersion = 8;
        [[fallthrough]];
    case 8:
        r.nDragAmount = 10;
        r.nDragSide = 1;
        r.uTag = kTradeDefaultsTag;
        r.nVersion = 9;
        return true;
    default:
        if (r.nVersion > 10) return false;
        break;
    }
    // Version 6 or less: the exchanges and markets from the legacy flat fields.
    if (p->nExchanges < 5 && !TdSetExchangeCount(p, 5)) return false;
    memset(p->pExchanges, 0, sizeof(tdExchangeDefaultsRec) * 5);
    for (int i = 0; i < 5; ++i) {
        const LegacyBlock& b = kLegacy[i];
        tdExchangeDefaultsRec& e = p->pExchanges[i];
        const tdFlatRoute& route = r.*b.pRoute;
        e.bMarker = 10;
        TdSetExchangeKey(&e, b.uKey);
        e.MarketIndex = b.nMarket;
        strcpy(e.ExchangeName, b.pszName);
        e.EnableRoute = route.wEnableRoute != 0;
        e.VolTypeCode = r.*b.pVolType;
        CutText(e.Route, route.szRoute);
        CutText(e.AfterHours, r.*b.pAfterHours);
        CutText(e.Account, r.aszType[b.nAccount]);
        // Without the flag, Type stays empty from the memset. TdToFlatFields does the reverse and
        // sets the flag when Type is not empty.
        if (route.wSubRouteUsed) CutText(e.Type, route.szSubRoute);
    }
    if (p->nMarkets < 2 && !TdSetMarketCount(p, 2)) return false;
    memset(p->pMarkets, 0, sizeof(tdMarketDefaultsRec) * 2);
    // Default, maximum and increment sizes differ per market, but the flat block has one show size
    // and one pair of price values, so both markets receive the same ones.
    auto market = [&r](tdMarketDefaultsRec& m, const char* pszName, int nOrder, uint32_t nDef, uint32_t nMax,
                       uint16_t wInc) {
        m.bMarker = 10;
        strcpy(m.MarketName, pszName);
        m.TabOrder = nOrder;
        m.SizeDefNum = static_cast<int32_t>(nDef);
        m.SizeMaxNum = static_cast<int32_t>(nMax);
        m.SizeIncNum = wInc;
        m.SizeShowNum = static_cast<int32_t>(r.nSizeShow);
        m.PriceFracNum = r.fPriceFrac;
        m.PriceDecNum = r.fPriceDec;
    };
    market(p->pMarkets[0], "Equities", 0, r.nEqSizeDef, r.nEqSizeMax, r.wEqSizeInc);
    market(p->pMarkets[1], "Options", 1, r.nOptSizeDef, r.nOptSizeMax, r.wOptSizeInc);
    r.uTag = kTradeDefaultsTag;
    r.nVersion = 10;
    return true;
}

// The reverse of the version 6 upgrade: table values go back to the flat fields. An exchange whose
// key is not found leaves its flat fields as they were.
bool TdToFlatFields(TradeDefaults* p) {
    if (!p) return true;
    tdTradeDefaultsFlat& r = p->Flat;
    for (const LegacyBlock& b : kLegacy) {
        const tdExchangeDefaultsRec* e = FindExchangeByKey(p, b.uKey);
        if (!e) continue;
        tdFlatRoute& route = r.*b.pRoute;
        route.wEnableRoute = e->EnableRoute != 0;
        route.wSubRouteUsed = e->Type[0] != 0;
        r.*b.pVolType = e->VolTypeCode;
        CutText(route.szRoute, e->Route);
        CutText(route.szSubRoute, e->Type);
        CutText(r.*b.pAfterHours, e->AfterHours);
        CutText(r.aszType[b.nAccount], e->Account);
    }
    // Records with fewer than two markets refresh from those they have.
    if (p->nMarkets >= 1 && p->pMarkets) {
        // The shared show size and price values are taken from the first market alone; different
        // ones in the second market do not reach the flat block.
        const tdMarketDefaultsRec& m = p->pMarkets[0];
        r.nEqSizeDef = static_cast<uint32_t>(m.SizeDefNum);
        r.nEqSizeMax = static_cast<uint32_t>(m.SizeMaxNum);
        r.wEqSizeInc = m.SizeIncNum;
        r.nSizeShow = static_cast<uint32_t>(m.SizeShowNum);
        r.fPriceFrac = m.PriceFracNum;
        r.fPriceDec = m.PriceDecNum;
        // The cast through int32_t keeps the sign of the table value: -1 is held as 4294967295 in
        // the unsigned field but prints as "-1". The price texts carry six decimals, so 0.25
        // becomes "0.250000".
        snprintf(r.szEqSizeDef, sizeof r.szEqSizeDef, "%ld", static_cast<long>(static_cast<int32_t>(r.nEqSizeDef)));
        snprintf(r.szPriceFrac, sizeof r.szPriceFrac, "%.6lf", static_cast<double>(r.fPriceFrac));
        snprintf(r.szPriceDec, sizeof r.szPriceDec, "%.6lf", static_cast<double>(r.fPriceDec));
        snprintf(r.szSizeShow, sizeof r.szSizeShow, "%ld", static_cast<long>(static_cast<int32_t>(r.nSizeShow)));
    }
    if (p->nMarkets >= 2 && p->pMarkets) {
        const tdMarketDefaultsRec& m = p->pMarkets[1];
        r.nOptSizeDef = static_cast<uint32_t>(m.SizeDefNum);
        r.nOptSizeMax = static_cast<uint32_t>(m.SizeMaxNum);
        r.wOptSizeInc = m.SizeIncNum;
        snprintf(r.szOptSizeDef, sizeof r.szOptSizeDef, "%ld", static_cast<long>(static_cast<int32_t>(r.nOptSizeDef)));
    }
    return true;
}

// An exact key match is preferred. Failing that, a key with bit 0x1000 set, such as 0x100C, goes
// to the entry 0x0073000C, and key 11 goes to 0x006B000B. Another unmatched key, such as 12,
// returns false and changes nothing.
bool ApplyStoredExchange(TradeDefaults* p, const tdExchangeDefaultsRec* s) {
    if (!p || !s) return false;
    uint32_t uKey = TdExchangeKey(s);
    tdExchangeDefaultsRec* e = FindExchangeByKey(p, uKey);
    if (!e) {
        if (uKey & 0x1000) e = FindExchangeByKey(p, 0x0073000C);
        else if (uKey == 11) e = FindExchangeByKey(p, 0x006B000B);
        else return false;
        if (!e) return false;
    }
    CopyStoredRouteFields(e, s);
    return true;
}

// Copies only the numeric settings; the market's name and tab order stay those of the table. An
// index outside the table is refused, so callers grow the array first.
bool TdSetMarketNumbers(TradeDefaults* p, int i, const tdMarketDefaultsRec* s) {
    if (!p || !s || !p->pMarkets || i < 0 || i >= p->nMarkets) return false;
    tdMarketDefaultsRec& m = p->pMarkets[i];
    m.SizeDefNum = s->SizeDefNum;
    m.SizeMaxNum = s->SizeMaxNum;
    m.SizeIncNum = s->SizeIncNum;
    m.SizeShowNum = s->SizeShowNum;
    m.PriceFracNum = s->PriceFracNum;
    m.PriceDecNum = s->PriceDecNum;
    m.PriceFrameEdtFld1 = s->PriceFrameEdtFld1;
    m.PriceFrameEdtFld2 = s->PriceFrameEdtFld2;
    m.UseMinPriceInc = s->UseMinPriceInc;
    return true;
}

namespace {

// The source's entries over the leading entries of the destination, grown to hold them.
template <typename T>
void CopyOverLeading(T* pTo, int nTo, const T* pFrom, int nFrom) {
    // The smaller count bounds the copy, so if the destination could not be grown the surplus
    // source entries are left out instead of written past its end.
    int n = nTo < nFrom ? nTo : nFrom;
    if (pTo && pFrom && n > 0) memcpy(pTo, pFrom, sizeof(T) * static_cast<size_t>(n));
}

} // namespace

// Whole entries are copied by position, names and keys included, unlike the stored readers, which
// keep the definition's identity fields. Destination entries beyond the source's count keep what
// the definition file gave them. A record copied onto itself returns at once, before its tables
// would be reloaded.
void TradeDefaultsCopyOverDef(TradeDefaults* pTo, const TradeDefaults* pFrom) {
    if (!pTo || !pFrom || pTo == pFrom) return;
    memcpy(&pTo->Flat, &pFrom->Flat, sizeof pTo->Flat);
    ReadTradeDefaultsDef(pTo);
    if (pFrom->pMarkets && pFrom->nMarkets > 0) {
        if (pTo->nMarkets < pFrom->nMarkets) TdSetMarketCount(pTo, pFrom->nMarkets);
        CopyOverLeading(pTo->pMarkets, pTo->nMarkets, pFrom->pMarkets, pFrom->nMarkets);
    }
    if (pFrom->pExchanges && pFrom->nExchanges > 0) {
        if (pTo->nExchanges < pFrom->nExchanges) TdSetExchangeCount(pTo, pFrom->nExchanges);
        CopyOverLeading(pTo->pExchanges, pTo->nExchanges, pFrom->pExchanges, pFrom->nExchanges);
    }
}
