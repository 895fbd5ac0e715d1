// The fundamental master list (messages 46, 117, 118 and 119 on the feed slot), its values per
// symbol and section, its subscribers and the file "refml.sis".
#include "feed/Sis.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <vector>

#include "feed/Feed.h"
#include "feed/FeedWire.h"
#include "quotes/CountedText.h"

// Keeps a directory of data fields grouped into sections, fetches each symbol's texts for them
// from the feed, and tells subscribers when either changes. An opening feed slot sends the list
// request; HandleSisReply gathers list parts in a second list and CompleteList swaps it in, after
// which data replies fill the per-symbol values. SisFieldText serves those values and itself sends
// a request when one is absent, so a drawing caller can show the placeholder and wait for
// SIS_EV_DATA. Everything shares the one service object s. Values are stored by position in the
// current list, so replacing that list means dropping them.
const char SisNoDataText[] = "---  ";
const char SisFileName[] = "refml.sis";

namespace {

// The values vector runs parallel to the list's entries, headers included. An empty string means
// nothing has arrived for that field yet; a value that arrived empty is stored as SisNoDataText,
// which is how SisFieldText tells the two apart.
struct SymbolData {
    bool bValid = false;
    std::vector<std::string> values; // one per master entry
};

// With pfn set, nUser is handed back to the callback; without it, nUser is a window handle. An
// nSection of -1 accepts data events of every section, and an nOverride other than -1 replaces the
// event's own number on delivery.
struct Subscriber {
    intptr_t nUser;
    int nSection;
    uint32_t uMask;
    std::string symbol;
    int nOverride;
    SisCallback pfn;
};

// One list with its section starts and field-id blocks: the current list, and the one being
// received.
struct MasterList {
    // Each section is one header entry followed directly by its fields, and starts holds the
    // header positions in ascending order. FieldCount and FieldPosition depend on this layout.
    std::vector<SisEntry> entries;
    std::vector<int> starts;
    std::vector<tdSisFieldIds> blocks; // one per section start, by section index
    void Clear()
    {
        entries.clear();
        starts.clear();
        blocks.clear();
    }
};

struct SisService {
    bool bEnabled = true;
    // Cleared whenever the link closes, whereas bHaveList survives it, so that a list completed
    // earlier can still be written and compared with the next one.
    bool bLoaded = false;
    bool bHaveList = false;    // a list completed since the lists were last freed
    bool bReplyMissing = true;
    // Means the list request went out. bRequestDone is set instead when the attempt could not be
    // sent.
    bool bRequested = false;
    bool bRequestDone = false;
    // Covers a single data request. A request for another section overwrites nInFlightSection.
    bool bInFlight = false;
    int nInFlightSection = -1;
    MasterList list;
    MasterList receiving;
    std::vector<std::string> previous; // names of the previous saved list
    // Separates a saved list that was read from having no usable file; without it, a first run
    // would mark the whole list as new.
    bool bHavePrevious = false;
    std::map<std::string, SymbolData> symbols;
    std::vector<Subscriber> subscribers;
    // A symbol asked for before its exchange was known, and the section it asked for.
    std::string pendingSymbol;
    int nPendingSection = -1;
};

SisService s;

void FreeSymbols() { s.symbols.clear(); }

// The host's positive result becomes 0 and anything else -1. After the feed has reported the
// service unavailable nothing is sent until SaveSisMasterList enables it again.
int SendRequest(tdSisRequest* pReq)
{
    if (!s.bEnabled) return -1;
    return FeedHost()->SendMsg(FEED_SLOT, MSG_SIS_REQUEST, pReq, (int)sizeof(*pReq)) > 0 ? 0 : -1;
}

bool SendListRequest()
{
    tdSisRequest r;
    memset(&r, 0, sizeof(r));
    r.nKind = SIS_REQ_LIST;
    return SendRequest(&r) == 0;
}

// Tells the feed which field ids each section holds, one request per section. The block is longer
// than abBlock, so its tail is copied into nLast, which carries the rest of it.
void SendFieldLists()
{
    for (const tdSisFieldIds& b : s.list.blocks) {
        tdSisRequest r;
        memset(&r, 0, sizeof(r));
        r.nKind = SIS_REQ_FIELDS;
        memcpy(r.abBlock, &b, sizeof(r.abBlock));
        memcpy(&r.nLast, (const uint8_t*)&b + sizeof(r.abBlock), sizeof(r.nLast));
        SendRequest(&r);
    }
}

// A section is addressed by its index in starts, not by the nSection number its entries carry from
// the feed.
bool ValidSection(const MasterList& l, int n) { return n >= 0 && n < (int)l.starts.size(); }

// The header is not counted, hence the minus one. With starts {0, 4} and 9 entries, section 0 has
// 4 - 0 - 1 = 3 fields and section 1, which ends at the end of the list, has 9 - 4 - 1 = 4.
int FieldCount(const MasterList& l, int nSection)
{
    if (!ValidSection(l, nSection)) return 0;
    int nStart = l.starts[nSection];
    int nEnd = nSection + 1 < (int)l.starts.size() ? l.starts[nSection + 1] : (int)l.entries.size();
    return nEnd - nStart - 1;
}

// Turns a section-relative field number into a position in entries and values, stepping over the
// header. With starts {0, 4}, field 2 of section 1 is at 4 + 1 + 2 = 7. Returns -1 when either
// number is out of range.
int FieldPosition(const MasterList& l, int nSection, int nField)
{
    if (nField < 0 || nField >= FieldCount(l, nSection)) return -1;
    return l.starts[nSection] + 1 + nField;
}

SymbolData* FindData(const char* pszSymbol)
{
    auto it = s.symbols.find(pszSymbol);
    return it == s.symbols.end() ? nullptr : &it->second;
}

// Creates the entry or finds the existing one, and sizes its values to the current list. It sends
// nothing.
SymbolData* AddData(const char* pszSymbol)
{
    SymbolData& d = s.symbols[pszSymbol];
    d.values.resize(s.list.entries.size());
    return &d;
}

// Returns 0 both for a symbol without an index and for one whose exchange is not filled in yet;
// callers treat the two alike.
int ExchangeOf(const char* pszSymbol)
{
    int n = LookupSymbolIndex(pszSymbol, 0);
    return n > 0 ? (uint8_t)QBuf[n].cExchange : 0;
}

// A bounded reader over the bytes of a reply that arrived; a read past them sets the error.
struct Reader {
    const char* p;
    int nLen;
    int nAt;
    bool bFailed = false;
    // Once a read has failed this stays false, so later reads return 0 or empty text and do not
    // move. A caller can therefore read a whole entry and test bFailed once at the end.
    bool Has(int n) const { return !bFailed && n >= 0 && nAt + n <= nLen; }
    int U16()
    {
        if (!Has(2)) return Fail();
        int v = WireGet16(p + nAt);
        nAt += 2;
        return v;
    }
    int S16() { return (int16_t)U16(); }
    int U8()
    {
        if (!Has(1)) return Fail();
        return (uint8_t)p[nAt++];
    }
    std::string Text(int n)
    {
        if (!Has(n)) {
            Fail();
            return std::string();
        }
        std::string t(p + nAt, (size_t)n);
        nAt += n;
        // The position moves by the full counted length even when the text is cut at an inner
        // zero, so the next read still starts at the right byte.
        size_t z = t.find('\0');
        if (z != std::string::npos) t.resize(z);
        return t;
    }
    int Fail()
    {
        bFailed = true;
        return 0;
    }
};

int Refuse(const char* pszWhy)
{
    WireRefuse(MSG_SIS_REPLY, 0, pszWhy);
    return SIS_ERR_REFUSED;
}

// Compares ids in order, headers included. The same ids in a different order count as a change,
// because stored values are tied to positions.
bool SameIds(const MasterList& a, const MasterList& b)
{
    if (a.entries.size() != b.entries.size()) return false;
    for (size_t i = 0; i < a.entries.size(); i++)
        if (a.entries[i].nFieldId != b.entries[i].nFieldId) return false;
    return true;
}

// Runs when the last list part has arrived. If the ids match the current list, that list and the
// symbols' values stay, and the closing data event is the only one sent.
void CompleteList()
{
    s.bLoaded = true;
    s.bHaveList = true;
    if (!SameIds(s.receiving, s.list)) {
        for (SisEntry& e : s.receiving.entries) {
            bool bKnown = false;
            for (const std::string& n : s.previous)
                if (n == e.name) {
                    bKnown = true;
                    break;
                }
            // A name is new only against a saved list that was read. If the file held A and B and
            // the feed now sends A, B and C, only C gets 1; with no file, none do.
            e.bNew = s.bHavePrevious && !bKnown ? 1 : 0;
        }
        s.list = s.receiving;
        SendFieldLists();
        NotifySisSubscribers(SIS_EV_FIELDS, 0, nullptr);
        // The old values are indexed by positions of the replaced list and would show up under the
        // wrong fields.
        FreeSymbols();
        NotifySisSubscribers(SIS_EV_LIST, 0, nullptr);
    }
    s.receiving.Clear();
    // Section -1 with an empty symbol passes both filters, so every subscriber to data events is
    // prompted to read again.
    NotifySisSubscribers(SIS_EV_DATA, -1, "");
}

// Kind 1: the part's entries are read whole before any is kept, so a part that does not fit
// the bytes received changes nothing.
int ReadListPart(const char* pBody, int nLen, int nCount, int* pnResult)
{
    Reader r{pBody, nLen, SIS_LIST_PART_AT};
    // Work happens on a copy that is assigned back only at the end; the refusals inside the loop
    // return before that and leave the gathered list as it was.
    MasterList l = s.receiving;
    *pnResult = 0;
    for (int i = 0; i < nCount; i++) {
        SisEntry e;
        e.nFieldId = r.S16();
        e.nFormat = r.S16();
        e.nExtra = r.S16();
        e.nKind = r.S16();
        e.nSection = r.S16();
        e.bNew = 0;
        std::string first = r.Text(r.U16());
        // A header carries one text, the section's name. A field carries three: label, name and
        // description. Reading three for a header would take bytes of the next entry.
        if (e.nKind == SIS_KIND_HEADER) {
            e.section = first;
        } else {
            e.label = first;
            e.name = r.Text(r.U16());
            e.description = r.Text(r.U16());
        }
        if (r.bFailed) return Refuse("master list part longer than the bytes received");
        if (e.nKind == SIS_KIND_HEADER) {
            // The start is recorded before the entry is appended, so it is the header's own
            // position.
            l.starts.push_back((int)l.entries.size());
            tdSisFieldIds b;
            memset(&b, 0, sizeof(b));
            b.nSection = (uint16_t)e.nSection;
            l.blocks.push_back(b);
            l.entries.push_back(e);
            continue;
        }
        // The field belongs to the newest section of its number.
        int nSection = -1;
        for (int k = (int)l.blocks.size() - 1; k >= 0; k--)
            if (l.blocks[k].nSection == (uint16_t)e.nSection) {
                nSection = k;
                break;
            }
        // A field must directly follow its own section's entries. If its section is not the last
        // one announced, appending it would put it inside another section's range. Reading then
        // stops, but entries read so far are kept and the caller gets SIS_ERR_NO_SECTION.
        if (nSection < 0 || nSection != (int)l.blocks.size() - 1) {
            CspFeedLog(MSG_SIS_REPLY, 0, "master list field of a section not announced", true);
            *pnResult = SIS_ERR_NO_SECTION;
            break;
        }
        tdSisFieldIds& b = l.blocks[nSection];
        if (b.nCount >= SIS_MAX_FIELD_IDS) return Refuse("master list section with more than 2,040 fields");
        b.anIds[b.nCount++] = (uint16_t)e.nFieldId;
        l.entries.push_back(e);
    }
    s.receiving = l;
    return 0;
}

// A record's texts as spans of the reply: nothing is copied until every record has been read.
struct Span {
    int nAt;
    int nLen;
};
struct ParsedRecord {
    Span symbol;
    std::vector<Span> values;
};

std::string TextOf(const char* pBody, Span t)
{
    std::string s(pBody + t.nAt, (size_t)t.nLen);
    size_t z = s.find('\0');
    if (z != std::string::npos) s.resize(z);
    return s;
}

// Kind 3: every record is read before any value is stored.
int ReadDataRecords(const char* pBody, int nLen, int nStatus, std::vector<ParsedRecord>* pOut)
{
    // The body lies where the queue put it, at any alignment: the head is copied out.
    tdSisReplyHead h;
    memcpy(&h, pBody, sizeof(h));
    int nSection = h.nSection;
    int nValues = h.nValues;
    int nRecords = h.nRecords;
    if (!ValidSection(s.list, nSection)) return Refuse("section data for a section outside the list");
    int nFields = FieldCount(s.list, nSection);
    // Fewer values than fields is accepted: the values belong to the section's first fields and
    // the rest keep what they had.
    if (nValues < 0 || nValues > nFields) return Refuse("section data with more values than the section has fields");
    // Each record takes at least its length word: a count beyond the bytes is refused at once.
    if (nRecords < 0 || nRecords > (nLen - SIS_DATA_AT) / 2) return Refuse("section data counting more records than arrived");
    Reader r{pBody, nLen, SIS_DATA_AT};
    // On failure the span is still returned, but bFailed is set and the whole reply is refused
    // before the span is used.
    auto Take = [&](int n) {
        Span t{r.nAt, n};
        if (!r.Has(n)) r.Fail();
        else r.nAt += n;
        return t;
    };
    pOut->reserve((size_t)nRecords);
    for (int i = 0; i < nRecords; i++) {
        int n = r.U16();
        if (r.bFailed) break;
        // A zero length word ends the records early, whatever the count says.
        if (n == 0) break;
        pOut->emplace_back();
        ParsedRecord& rec = pOut->back();
        r.U8();
        // The length word covers the exchange byte and the symbol: 5 means one exchange byte, just
        // skipped, and 4 symbol bytes.
        rec.symbol = Take(n - 1);
        if (nStatus != SIS_ST_BAD_SYMBOL) {
            rec.values.reserve((size_t)nValues);
            for (int k = 0; k < nValues && !r.bFailed; k++) rec.values.push_back(Take(r.U16()));
        }
        if (r.bFailed) return Refuse("section data record longer than the bytes received");
        // A bad-symbol reply names one symbol and carries no values, so nothing after the first
        // record is read.
        if (nStatus == SIS_ST_BAD_SYMBOL) break;
    }
    if (r.bFailed) return Refuse("section data record longer than the bytes received");
    return 0;
}

// Expects records that ReadDataRecords accepted, since the spans are used here without another
// bounds check.
void StoreRecords(const char* pBody, int nSection, int nStatus, const std::vector<ParsedRecord>& recs)
{
    for (const ParsedRecord& rec : recs) {
        std::string symbol = TextOf(pBody, rec.symbol);
        SymbolData* d = FindData(symbol.c_str());
        if (!d) d = AddData(symbol.c_str());
        if (nStatus == SIS_ST_BAD_SYMBOL) {
            d->bValid = false;
            break;
        }
        d->bValid = true;
        // The entry may have been made while the list had another length; the positions written
        // below need the current one.
        d->values.resize(s.list.entries.size());
        for (size_t k = 0; k < rec.values.size(); k++) {
            int nPos = FieldPosition(s.list, nSection, (int)k);
            if (nPos < 0) break;
            std::string v = TextOf(pBody, rec.values[k]);
            const std::string& name = s.list.entries[nPos].name;
            // An empty value becomes the placeholder, so SisFieldText does not take it for one
            // still missing and request it again.
            if (v.empty())
                v = SisNoDataText;
            else if (v.compare(0, 9, "-99999.99") == 0 && (name == "DeclaredDiv" || name == "DivYield"))
                v = "N/A";
            // For the two names tested above, a text whose first nine characters are -99999.99 is
            // stored as N/A; under other names the number is kept as sent.
            d->values[nPos].swap(v);
        }
    }
}

} // namespace

// ---- master list ----

bool LoadSisMasterList()
{
    FreeSymbols();
    bool bSent = false;
    if (s.bEnabled) {
        FeedHost()->ShowWaitCursor(true);
        bSent = SendListRequest();
    }
    // The saved file is read only for its names, which CompleteList uses to mark new fields. The
    // list itself comes from the feed.
    if (bSent) ReadSisFile();
    NotifySisSubscribers(SIS_EV_SENT, 0, nullptr);
    return bSent;
}

// Does nothing once a request has gone out. With bFlag true it starts only after an earlier
// attempt has failed; with false it also makes the first attempt.
void StartSisMasterList(bool bFlag)
{
    if (s.bRequested || (bFlag && !s.bRequestDone)) return;
    if (LoadSisMasterList()) {
        s.bRequested = true;
        NotifySisSubscribers(SIS_EV_REQUESTED, 0, nullptr);
    } else {
        s.bRequestDone = true;
    }
}

int ReadSisFile()
{
    s.previous.clear();
    s.bHavePrevious = false;
    FILE* f = fopen(SisFileName, "rb");
    if (!f) {
        // The writer removes the old file before it renames the new one, which it has closed
        // whole: a run ended between the two leaves only the new one, under its temporary name.
        char szTemp[32];
        snprintf(szTemp, sizeof(szTemp), "%s.tmp", SisFileName);
        if (rename(szTemp, SisFileName) == 0) f = fopen(SisFileName, "rb");
    }
    if (!f) return SIS_FILE_MISSING;
    bool bOk = true;
    uint8_t ab[4];
    int32_t nCount = 0;
    std::vector<std::string> names;
    if (fread(ab, 1, 4, f) != 4) {
        bOk = false;
    } else {
        // The count is stored low byte first and assembled by hand, so the file reads the same on
        // any machine. Bytes 2C 01 00 00 give 300.
        nCount = (int32_t)(ab[0] | (ab[1] << 8) | (ab[2] << 16) | ((uint32_t)ab[3] << 24));
        if (nCount < 0) bOk = false;
    }
    for (int32_t i = 0; bOk && i < nCount; i++) {
        uint8_t abNumbers[20];
        if (fread(abNumbers, 1, sizeof(abNumbers), f) != sizeof(abNumbers)) {
            bOk = false;
            break;
        }
        std::string texts[4];
        for (std::string& t : texts)
            if (ReadCountedString(&t, f) < 0) {
                bOk = false;
                break;
            }
        // An entry is five 32-bit numbers, 20 bytes, then four counted texts: section, label,
        // name, description. Index 2 is the name, matching the order in WriteSisFile.
        if (bOk) names.push_back(texts[2]);
    }
    fclose(f);
    if (!bOk) {
        // A damaged file is deleted so the next run does not stumble over it. The names collected
        // so far are dropped, as if there had been no file.
        remove(SisFileName);
        CspFeedLog(MSG_SIS_LOAD, 0, "refml.sis falls short: deleted", true);
        return SIS_FILE_SHORT;
    }
    s.previous = names;
    s.bHavePrevious = true;
    return 0;
}

int SisPreviousCount() { return s.bHavePrevious ? (int)s.previous.size() : -1; }

// Written under a temporary name and renamed over the old file: a link that closes before a
// list completes leaves the last one in place.
static int WriteSisFile()
{
    if (!s.bHaveList) return SIS_FILE_NO_LIST;
    if (s.list.entries.empty()) return SIS_FILE_EMPTY_LIST;
    char szTemp[32];
    snprintf(szTemp, sizeof(szTemp), "%s.tmp", SisFileName);
    FILE* f = fopen(szTemp, "wb");
    if (!f) return SIS_FILE_MISSING;
    bool bOk = true;
    auto Put32 = [&](int32_t v) {
        uint8_t ab[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)((uint32_t)v >> 24)};
        // After one failed write the rest are skipped, and bOk stays false to the end.
        bOk = bOk && fwrite(ab, 1, 4, f) == 4;
    };
    Put32((int32_t)s.list.entries.size());
    for (const SisEntry& e : s.list.entries) {
        Put32(e.nFieldId);
        Put32(e.nFormat);
        Put32(e.nExtra);
        Put32(e.nKind);
        Put32(e.nSection);
        for (const std::string* t : {&e.section, &e.label, &e.name, &e.description})
            bOk = bOk && WriteCountedString(t->c_str(), f) == 0;
    }
    // fclose stands first so that it runs even after a failed write. Its result counts too,
    // because buffered bytes may reach the disk only here.
    bOk = fclose(f) == 0 && bOk;
    if (bOk) {
        // On Windows, rename fails when the target exists, so the old file has to go first.
        remove(SisFileName);
        bOk = rename(szTemp, SisFileName) == 0;
    }
    if (!bOk) {
        remove(szTemp);
        CspFeedLog(MSG_SIS_SAVE, 0, "refml.sis could not be written", true);
        return SIS_FILE_MISSING;
    }
    return 0;
}

// Saves and returns to the state before a connection, so the next StartSisMasterList sends again.
// The current list and bHaveList are kept, which lets CompleteList recognise an unchanged list
// after a reconnect.
int SaveSisMasterList()
{
    int nResult = WriteSisFile();
    s.bEnabled = true;
    s.bLoaded = false;
    s.bReplyMissing = true;
    s.bRequested = false;
    s.bRequestDone = false;
    s.bInFlight = false;
    s.receiving.Clear();
    FreeSymbols();
    NotifySisSubscribers(SIS_EV_SAVED, 0, nullptr);
    return nResult;
}

void OnSisFeedSlot(bool bOpen)
{
    if (bOpen) {
        // Every connection asks for the list again: the flag does not wait for an earlier
        // request to be done.
        StartSisMasterList(false);
    } else {
        SaveSisMasterList();
        NotifySisSubscribers(SIS_EV_CLOSED, 0, nullptr);
    }
}

int HandleSisReply(const char* pMsg)
{
    if (!pMsg) return SIS_ERR_REFUSED;
    WireMsg m = WireView(pMsg);
    // The length used for bounds is the smaller of what arrived and the largest reply.
    int nLen = m.nLen < SIS_REPLY_BYTES ? m.nLen : SIS_REPLY_BYTES;
    if (nLen < SIS_LIST_PART_AT) return Refuse("master list reply shorter than its head");
    s.bReplyMissing = false;
    int nKind = WireGet16(m.pBody + 8);
    int nStatus = WireGet16(m.pBody + 10);
    int nResult = 0;
    if (nKind == 1 && nStatus != SIS_ST_UNAVAILABLE) {
        int nPart = 0;
        // A refused part returns here, before the status is looked at, so it does not complete the
        // list. A part cut short by an unannounced section goes on and its error is returned at
        // the end.
        if (ReadListPart(m.pBody, nLen, WireGet16(m.pBody + 12), &nPart) != 0) return SIS_ERR_REFUSED;
        nResult = nPart;
    } else if (nKind == 3 && (nStatus == SIS_ST_MORE || nStatus == SIS_ST_BAD_SYMBOL || nStatus == SIS_ST_LAST)) {
        if (nLen < SIS_DATA_AT) return Refuse("section data shorter than its head");
        tdSisReplyHead h;
        memcpy(&h, m.pBody, sizeof(h));
        std::vector<ParsedRecord> recs;
        if (ReadDataRecords(m.pBody, nLen, nStatus, &recs) != 0) return SIS_ERR_REFUSED;
        StoreRecords(m.pBody, h.nSection, nStatus, recs);
    } else if (nKind == 3 && nStatus == SIS_ST_NO_LISTS) {
        // The feed answered that it lacks the field lists: they are sent again, and the in-flight
        // mark is cleared so that the next SisFieldText can repeat its request.
        SendFieldLists();
        s.bInFlight = false;
    }
    if (nStatus == SIS_ST_LAST) {
        if (nKind == 1) {
            CompleteList();
        } else if (nKind == 3) {
            s.bInFlight = false;
            char szSymbol[128] = "";
            if (nLen > SIS_DATA_AT + 3) {
                // The first record's symbol: after its length word and exchange byte.
                int nText = nLen - (SIS_DATA_AT + 3);
                int nWord = WireGet16(m.pBody + SIS_DATA_AT) - 1;
                // The text is limited by the record's own length, by the bytes that arrived and by
                // the buffer less its zero. A length word of 6 leaves 5 symbol bytes. If nothing
                // remains, the empty symbol addresses subscribers of every symbol.
                if (nWord < nText) nText = nWord;
                if (nText > 127) nText = 127;
                if (nText > 0) WireText(szSymbol, m.pBody, nLen, SIS_DATA_AT + 3, nText);
            }
            NotifySisSubscribers(SIS_EV_DATA, WireGet32(m.pBody + 20), szSymbol);
        }
    }
    // Both lists go, and bEnabled stops further requests until the link closes and
    // SaveSisMasterList sets it again. Subscribers get the list event so they can redraw without
    // fields.
    if (nStatus == SIS_ST_UNAVAILABLE) {
        s.bEnabled = false;
        s.list.Clear();
        s.receiving.Clear();
        FreeSymbols();
        s.bInFlight = false;
        NotifySisSubscribers(SIS_EV_LIST, 0, nullptr);
    }
    // Parts marked as having more to follow keep the wait cursor that was shown when the request
    // was sent.
    if (nStatus != SIS_ST_MORE) FeedHost()->ShowWaitCursor(false);
    return nResult;
}

int RequestSisSymbol(const char* pszSymbol)
{
    if (!pszSymbol || !pszSymbol[0]) return SIS_ERR_EMPTY_SYMBOL;
    if (!FindData(pszSymbol)) AddData(pszSymbol);
    return 0;
}

// True means the symbol already has an entry, not that values have arrived. Asking adds the entry,
// so a second call for the same symbol returns true.
bool SisSymbolDataReady(const char* pszSymbol)
{
    if (!pszSymbol || !pszSymbol[0]) return false;
    if (FindData(pszSymbol)) return true;
    AddData(pszSymbol);
    return false;
}

// Returns 1 if the symbol is empty or gets no index even after subscribing, and then sends
// nothing. A return of 0 means the request was handed to SendRequest, whose own result is not
// passed on.
int SendSisDataRequest(int nSection, const char* pszSymbol)
{
    if (!pszSymbol || !pszSymbol[0]) return 1;
    int nIndex = LookupSymbolIndex(pszSymbol, 0);
    if (nIndex <= 0) {
        char szSymbol[SYMBOL_NAME_CHARS + 1];
        snprintf(szSymbol, sizeof(szSymbol), "%s", pszSymbol);
        nIndex = SubscribeSymbol(szSymbol);
    }
    if (nIndex <= 0) return 1;
    size_t nText = strlen(pszSymbol);
    tdSisRequest r;
    memset(&r, 0, sizeof(r));
    r.nKind = SIS_REQ_DATA;
    uint8_t* b = r.abBlock;
    // Three 16-bit words fill bytes 0 to 5, the exchange is byte 6 and the symbol starts at byte
    // 7. For ABCD the third word is 5, and byte 11 is the zero left by memset.
    int16_t v[3] = {(int16_t)nSection, 1, (int16_t)(nText + 1)};
    memcpy(b, v, sizeof(v));
    b[6] = (uint8_t)QBuf[nIndex].cExchange;
    // The symbol and its zero; the block's room bounds a symbol the feed would refuse anyway.
    size_t nRoom = sizeof(r.abBlock) - 8;
    memcpy(b + 7, pszSymbol, nText < nRoom ? nText : nRoom);
    s.bInFlight = true;
    s.nInFlightSection = nSection;
    FeedHost()->ShowWaitCursor(true);
    SendRequest(&r);
    return 0;
}

// The result says whether the list has been requested, not whether this data request was sent.
bool RequestSisData(int nSection, const char* pszSymbol)
{
    SendSisDataRequest(nSection, pszSymbol);
    return s.bRequested;
}

// Returns a stored text or the placeholder. The first call for a symbol only adds it and marks it
// pending; a request goes out on a later call, once its exchange is known or a reply has made it
// valid. The returned pointer refers to the stored string, so copy it if it must outlast the next
// reply or list change.
const char* SisFieldText(const char* pszSymbol, int nSection, int nField)
{
    if (!pszSymbol || !pszSymbol[0]) return SisNoDataText;
    SymbolData* d = FindData(pszSymbol);
    if (!d) {
        AddData(pszSymbol);
        s.pendingSymbol = pszSymbol;
        s.nPendingSection = nSection;
        return SisNoDataText;
    }
    if (ExchangeOf(pszSymbol)) {
        d->bValid = true;
    } else if (!d->bValid) {
        s.pendingSymbol = pszSymbol;
        s.nPendingSection = nSection;
        return SisNoDataText;
    }
    int nPos = FieldPosition(s.list, nSection, nField);
    if (nPos >= 0 && nPos < (int)d->values.size() && !d->values[nPos].empty()) return d->values[nPos].c_str();
    // Repeated drawing while this section's request is outstanding must not send another one each
    // time.
    if (s.bInFlight && s.nInFlightSection == nSection) return SisNoDataText;
    s.bInFlight = false;
    SendSisDataRequest(nSection, pszSymbol);
    return SisNoDataText;
}

// More than a query: it drops symbol entries while no reply has been seen on this connection, and
// it requests the list again if the completed one is empty.
int SisState()
{
    if (!s.bEnabled) return SIS_STATE_DISABLED;
    if (s.bReplyMissing) FreeSymbols();
    if (!s.bLoaded) return SIS_STATE_INCOMPLETE;
    if (!s.list.entries.empty()) return SIS_STATE_LOADED;
    // A list completed without entries: forgotten and asked for again.
    FreeSisData();
    return SIS_STATE_EMPTY;
}

bool SisEnabled() { return s.bEnabled; }
bool SisListFlag() { return s.bLoaded; }
bool SisReplySeen() { return !s.bReplyMissing; }
bool SisRequestInFlight(int* pnSection)
{
    if (pnSection) *pnSection = s.bInFlight ? s.nInFlightSection : -1;
    return s.bInFlight;
}

// Sets the flag only on an entry that exists and only when the symbol's exchange is known. An
// nIndex of zero or less makes it look the symbol up itself.
void MarkSisSymbolValid(const char* pszSymbol, int nIndex)
{
    if (!pszSymbol || !pszSymbol[0]) return;
    if (nIndex <= 0) nIndex = LookupSymbolIndex(pszSymbol, 0);
    if (nIndex <= 0 || !IsSymbolIndex(nIndex) || !QBuf[nIndex].cExchange) return;
    SymbolData* d = FindData(pszSymbol);
    if (d) d->bValid = true;
}

void RecheckSisSymbol(bool bFlag)
{
    // The periodic step looks on the 64th tick only: the symbol's exchange arrives with its
    // first snapshot, which is rarely quicker than that.
    if (!bFlag || s.pendingSymbol.empty()) return;
    if (!ExchangeOf(s.pendingSymbol.c_str())) return;
    // The copy is needed because the pending name is cleared before the event goes out; a callback
    // may call SisFieldText, which can set a new pending symbol that must not be wiped afterwards.
    std::string symbol = s.pendingSymbol;
    s.pendingSymbol.clear();
    MarkSisSymbolValid(symbol.c_str());
    NotifySisSubscribers(SIS_EV_DATA, -1, symbol.c_str());
}

// Leaves bEnabled, bRequested and the previous names alone, so the FreeSisData that follows can
// request a fresh list on the same connection.
static void FreeLists()
{
    s.list.Clear();
    s.receiving.Clear();
    FreeSymbols();
    s.bLoaded = false;
    s.bHaveList = false;
    s.bInFlight = false;
    s.pendingSymbol.clear();
}

void FreeSisData()
{
    FreeLists();
    SendListRequest();
}

void FreeSisAll()
{
    // At exit the list is saved and freed; nothing is asked of a feed that is going away.
    SaveSisMasterList();
    FreeLists();
    s.previous.clear();
    s.bHavePrevious = false;
    s.subscribers.clear();
}

// ---- accessors ----

int SisEntryCount() { return (int)s.list.entries.size(); }
int SisSectionCount() { return (int)s.list.starts.size(); }

// The position counts headers as well as fields. As with the other accessors that return an entry,
// the pointer refers into the current list and must not be kept across a list change.
const SisEntry* SisFieldAt(int nPosition)
{
    if (nPosition < 0 || nPosition >= (int)s.list.entries.size()) return nullptr;
    return &s.list.entries[nPosition];
}

const SisEntry* SisSectionAt(int nSection)
{
    return ValidSection(s.list, nSection) ? &s.list.entries[s.list.starts[nSection]] : nullptr;
}

const char* SisSectionName(int nSection)
{
    const SisEntry* e = SisSectionAt(nSection);
    return e ? e->section.c_str() : "";
}

int SisSectionFieldCount(int nSection) { return FieldCount(s.list, nSection); }
int SisSectionStart(int nSection) { return ValidSection(s.list, nSection) ? s.list.starts[nSection] : -1; }

const tdSisFieldIds* SisSectionFieldIds(int nSection)
{
    return ValidSection(s.list, nSection) ? &s.list.blocks[nSection] : nullptr;
}

// Returns null until a list has completed on this connection, unlike the Sis accessors further
// down, which still read the list kept from the previous one.
const SisEntry* SisSectionFieldAt(int nSection, int nField)
{
    if (!s.bLoaded) return nullptr;
    int nPos = FieldPosition(s.list, nSection, nField);
    return nPos < 0 ? nullptr : &s.list.entries[nPos];
}

int FindSisFieldInSection(int nSection, int nFieldId)
{
    for (int i = 0; i < FieldCount(s.list, nSection); i++)
        if (s.list.entries[FieldPosition(s.list, nSection, i)].nFieldId == nFieldId) return i;
    return -1;
}

int FindSisFieldByName(int nSection, const char* pszName)
{
    if (!pszName) return -1;
    for (int i = 0; i < FieldCount(s.list, nSection); i++)
        if (s.list.entries[FieldPosition(s.list, nSection, i)].name == pszName) return i;
    return -1;
}

// Headers have an empty name, so an empty argument is turned away rather than matching the first
// header. With duplicate names the first entry wins.
const SisEntry* FindSisEntryByName(const char* pszName)
{
    if (!pszName || !pszName[0]) return nullptr;
    for (const SisEntry& e : s.list.entries)
        if (e.name == pszName) return &e;
    return nullptr;
}

int FindSisSectionByName(const char* pszName)
{
    if (!pszName) return -1;
    for (int i = 0; i < (int)s.list.starts.size(); i++)
        if (s.list.entries[s.list.starts[i]].section == pszName) return i;
    return -1;
}

static const SisEntry* Field(int nSection, int nField)
{
    int nPos = FieldPosition(s.list, nSection, nField);
    return nPos < 0 ? nullptr : &s.list.entries[nPos];
}

// A missing field gives 0 here and in SisFieldExtra, which a real field may also hold.
// SisFieldKind gives -1 instead.
int SisFieldFormat(int nSection, int nField)
{
    const SisEntry* e = Field(nSection, nField);
    return e ? e->nFormat : 0;
}
int SisFieldKind(int nSection, int nField)
{
    const SisEntry* e = Field(nSection, nField);
    return e ? e->nKind : -1;
}
int SisFieldExtra(int nSection, int nField)
{
    const SisEntry* e = Field(nSection, nField);
    return e ? e->nExtra : 0;
}
const char* SisFieldLabel(int nSection, int nField)
{
    const SisEntry* e = Field(nSection, nField);
    return e ? e->label.c_str() : "";
}
const char* SisFieldName(int nSection, int nField)
{
    const SisEntry* e = Field(nSection, nField);
    return e ? e->name.c_str() : "";
}
const char* SisFieldDescription(int nSection, int nField)
{
    const SisEntry* e = Field(nSection, nField);
    return e ? e->description.c_str() : "";
}

const char* SisShownName(const SisEntry* e)
{
    if (!e) return "";
    if (e->nKind == SIS_KIND_HEADER) return e->section.c_str();
    return e->name.empty() ? e->label.c_str() : e->name.c_str();
}

// ---- subscriptions ----

int SubscribeSisData(intptr_t nUser, int nSection, uint32_t uMask, const char* pszSymbol, SisCallback pfn,
                     int nOverride)
{
    // Subscribing starts the list request if no attempt has been made yet, even when the symbol is
    // then refused as empty.
    if (!s.bRequested && !s.bRequestDone) StartSisMasterList(false);
    if (!pszSymbol || !pszSymbol[0]) return SIS_ERR_EMPTY_SYMBOL;
    for (const Subscriber& b : s.subscribers)
        if (b.nUser == nUser && b.nSection == nSection && b.uMask == uMask && b.symbol == pszSymbol &&
            b.pfn == pfn && b.nOverride == nOverride)
            return SIS_ERR_DUPLICATE;
    s.subscribers.push_back(Subscriber{nUser, nSection, uMask, pszSymbol, nOverride, pfn});
    // Must be noted before RequestSisSymbol, which adds the entry and would make each symbol look
    // already known.
    bool bHadData = FindData(pszSymbol) != nullptr;
    if (nOverride == -1) RequestSisSymbol(pszSymbol);
    // A subscriber for data without list events is served at once: an unknown symbol is requested,
    // while for a known one the event is sent straight away if the section's first field has a
    // real value.
    if ((uMask & SIS_EV_DATA) && !(uMask & SIS_EV_LIST)) {
        if (!bHadData) {
            RequestSisSymbol(pszSymbol);
            SendSisDataRequest(nSection, pszSymbol);
        } else if (nSection != -1) {
            const char* t = SisFieldText(pszSymbol, nSection, 0);
            if (t[0] && strcmp(t, SisNoDataText) != 0) {
                int nParam = nOverride != -1 ? nOverride : nSection;
                if (pfn)
                    pfn(nUser, SIS_EV_DATA, nParam, pszSymbol);
                else if (FeedHost()->WindowExists((uintptr_t)nUser))
                    FeedHost()->SendWindowMessage((uintptr_t)nUser, UM_SIS_DATA, nParam, (int)(intptr_t)pszSymbol);
            }
        }
    }
    return 0;
}

void UnsubscribeSisData(intptr_t nUser)
{
    // Goes backwards so that an erase shifts only elements already visited. All subscriptions of
    // the user are removed.
    for (size_t i = s.subscribers.size(); i-- > 0;)
        if (s.subscribers[i].nUser == nUser) s.subscribers.erase(s.subscribers.begin() + i);
}

int SisSubscriberCount() { return (int)s.subscribers.size(); }

static int MessageOf(uint32_t uEvent)
{
    switch (uEvent) {
    case SIS_EV_LIST: return UM_SIS_LIST;
    case SIS_EV_FIELDS: return UM_SIS_FIELDS;
    case SIS_EV_DATA: return UM_SIS_DATA;
    case SIS_EV_REQUESTED: return UM_SIS_REQUESTED;
    case SIS_EV_SENT: return UM_SIS_SENT;
    case SIS_EV_CLOSED: return UM_SIS_CLOSED;
    case SIS_EV_SAVED: return UM_SIS_SAVED;
    default: return 0;
    }
}

void NotifySisSubscribers(uint32_t uEvent, int nParam, const char* pszSymbol)
{
    const char* pszEvent = pszSymbol ? pszSymbol : "";
    // A subscriber may unsubscribe from its callback: deliver to a copy, in subscription order.
    std::vector<Subscriber> list = s.subscribers;
    for (const Subscriber& b : list) {
        // Each bit of the event must be in the subscriber's mask.
        if ((uEvent & b.uMask) != uEvent) continue;
        if (uEvent == SIS_EV_DATA) {
            // An empty symbol matches every subscriber. The symbol and section filters apply to
            // data events only; the others go to whoever has the bit set.
            if (pszEvent[0] && b.symbol != pszEvent) continue;
            // A refresh of every symbol (-1) reaches every section filter.
            if (b.nSection != -1 && nParam != -1 && b.nSection != nParam) continue;
        }
        // With an override of 7, an event for section 2 arrives as 7, so one receiver can tell its
        // subscriptions apart.
        int nOwn = b.nOverride != -1 ? b.nOverride : nParam;
        if (b.pfn) {
            // The list-changed event tells callbacks -1, windows 0.
            b.pfn(b.nUser, uEvent, uEvent == SIS_EV_LIST ? -1 : nOwn, pszSymbol);
        } else if (FeedHost()->WindowExists((uintptr_t)b.nUser)) {
            FeedHost()->SendWindowMessage((uintptr_t)b.nUser, MessageOf(uEvent), uEvent == SIS_EV_LIST ? 0 : nOwn,
                                          (int)(intptr_t)pszSymbol);
        }
    }
}
