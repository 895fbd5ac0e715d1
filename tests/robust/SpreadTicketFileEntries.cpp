// The older spread ticket's files, no window needed: a complex order template read, turned into
// the spread-trade text and written back; the day's spread key file "SpreadOrder.dat".
#include <stdio.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "feed/Feed.h"
#include "options/SpreadOrderTemplate.h"
#include "options/SpreadTemplates.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Registers two entries whose run functions write the input to a fixed file name, call the spread
// ticket's readers on it, and throw std::runtime_error when a result breaks a rule. In the first,
// data goes from the file into a SpreadOrderTemplate, from there into spread-trade text and into a
// second file, which is read again and compared. In the second, one prepared order is looked up in
// the key file before the sequence and clean-up calls use that same file. Ended and CheckTmlParts
// throw by themselves, so callers have no result to test.
const char kTemplate[] =
    "<Order Info>\nComplexID: ~IBM_CB_0001_2\nRoot: IBM\nNumLegs: 2\nQuantity: 10\nOrderType: LMT\n"
    "NetPrice: -2.60\nRoute: OPTS\nExpiration: DAY\nChamCodes: 7 0 0 0\nUser: U\nAccount: A\nDomain: D\n"
    "<Leg Data>\nLeg: 1\nSymbol: IBMAE#\nAction: Buy to Open\nRatio: 2\nExpiration: 20270115\nStrike: 160\n"
    "OptionType: CALL\n<Leg Data>\nLeg: 2\nSymbol: IBMAF#\nAction: Sell to Open\nRatio: 1\nExpiration: 20270115\n"
    "Strike: 165\nOptionType: CALL\n";

// N is deduced from the array, so a plain pointer does not compile here. The search stops at N
// bytes: a 64-byte field passes with up to 63 characters, and one with no NUL is reported without
// reading beyond it.
template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N)
        throw std::runtime_error(std::string(pszName) + " without its end");
}

// Every part of a spread-trade text: "BeginString=TML.4.2" SOH "BodyLength=n" SOH, the body of
// n bytes, an SOH when the body does not end with one, "CheckSum=ddd" SOH over the bytes before.
void CheckTmlParts(const std::string& text)
{
    // The SOH is added as a character of its own because "\x01" directly followed by the B of
    // BodyLength would be read as one longer hex escape.
    static const std::string kBegin = std::string("BeginString=TML.4.2") + '\x01' + "BodyLength=";
    size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, kBegin.size(), kBegin) != 0)
            throw std::runtime_error("a part without its begin string");
        size_t p = at + kBegin.size(), n = 0;
        if (p >= text.size() || text[p] < '0' || text[p] > '9')
            throw std::runtime_error("a part without its body length");
        while (p < text.size() && text[p] >= '0' && text[p] <= '9')
            n = n * 10 + (size_t)(text[p++] - '0');
        // The SOH after the digits is not counted in n, hence the extra 1: the body takes the n
        // bytes from p + 1 on.
        if (p >= text.size() || text[p] != '\x01' || p + 1 + n > text.size())
            throw std::runtime_error("a body longer than the text");
        p += 1 + n;
        // With n == 0, text[p - 1] is the SOH that closes the length field, not the end of a body,
        // so an empty body has to bring a separator of its own.
        if (n == 0 || text[p - 1] != '\x01') {
            if (p >= text.size() || text[p] != '\x01')
                throw std::runtime_error("a body without its separator");
            ++p;
        }
        // The sum takes in the begin string, the length field and the separators, from at up to
        // but not including p. Bytes above 127 count as positive through the cast. A sum of 1290
        // leaves 10 and is expected as "CheckSum=010".
        unsigned sum = 0;
        for (size_t i = at; i < p; ++i)
            sum += (unsigned char)text[i];
        char sz[16];
        snprintf(sz, sizeof sz, "CheckSum=%03u", sum % 256);
        // p is at most text.size() here, so compare does not throw, and a text cut off inside the
        // checksum just compares unequal.
        if (text.compare(p, strlen(sz), sz) != 0 || p + strlen(sz) >= text.size() || text[p + strlen(sz)] != '\x01')
            throw std::runtime_error("a part whose checksum does not add up");
        at = p + strlen(sz) + 1;
    }
}

} // namespace

void AddSpreadTicketFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    // A template read (its legs within their count, every text ended), its spread-trade text
    // framed part by part, and the template written and read back the same.
    e.name = "file.spreadordertemplate";
    // Besides the good template: a leg count of 9 with a leg numbered 6 outside any leg section,
    // an 80-character symbol, and a 300-character key.
    e.seeds = {kTemplate, "<Order Info>\nNumLegs: 9\nLeg: 6\nSymbol: X\nAction: Cover\n",
               "<Order Info>\nNumLegs: 1\n<Leg Data>\nLeg: 1\nSymbol: " + std::string(80, 'S') + "\nAction: Buy to Open\n",
               std::string(300, 'k') + ":v\n"};
    e.run = [](const std::string& in) {
        if (!QBuf && InitSymbolTable() != 0)
            throw std::runtime_error("no symbol table");
        WriteWholeFile("~RBST-DOM.dat", in);
        SpreadOrderTemplate o;
        // rc is judged only after the checks below, so a refused file must also leave a leg count
        // in range and ended texts.
        const int rc = ReadSpreadOrderTemplate(&o, "~RBST-DOM.dat");
        if (o.NumLegs < 0 || o.NumLegs > SPREAD_MAX_LEGS)
            throw std::runtime_error("legs outside their array");
        // Goes over all the slots, not just NumLegs of them, so the unused legs must hold ended
        // texts as well.
        for (int i = 0; i < SPREAD_MAX_LEGS; ++i) {
            Ended(o.legs[i].Symbol, "leg symbol");
            Ended(o.legs[i].Expiration, "leg expiration");
        }
        Ended(o.ComplexID, "complex id");
        Ended(o.Root, "root");
        Ended(o.Route, "route");
        Ended(o.Expiration, "time in force");
        Ended(o.Domain, "domain");
        if (rc != 1)
            return false;
        static char s_text[8192];
        // Only a return of 0 promises a text to check; another result is not treated as a fault.
        if (SendZedadiDivirTml(&o, s_text, sizeof s_text, "RBST", -1) == 0)
            CheckTmlParts(s_text);
        if (!WriteSpreadOrderTemplate(&o, "~RBST-OUT.dat"))
            return true;
        SpreadOrderTemplate r;
        // The fields of r are compared only once the read has returned 1. Equal leg counts are
        // settled here too, so the loop below can use o.NumLegs for both.
        if (ReadSpreadOrderTemplate(&r, "~RBST-OUT.dat") != 1 || r.NumLegs != o.NumLegs || r.Quantity != o.Quantity ||
            strcmp(r.ComplexID, o.ComplexID) != 0)
            throw std::runtime_error("a template written does not read back the same");
        for (int i = 0; i < o.NumLegs; ++i)
            if (strcmp(r.legs[i].Symbol, o.legs[i].Symbol) != 0 || r.legs[i].Ratio != o.legs[i].Ratio)
                throw std::runtime_error("leg " + std::to_string(i + 1) + " written as " + o.legs[i].Symbol + " " +
                                         std::to_string(o.legs[i].Ratio) + " reads back as " + r.legs[i].Symbol + " " +
                                         std::to_string(r.legs[i].Ratio));
        return true;
    };
    // The vector keeps a copy, so e is refilled for the second entry; its shape stays SHAPE_TEXT.
    v.push_back(e);

    // The day's spread key file: the identifier look-up, the sequence numbers and the daily
    // clean-up read it; an identifier stays inside its 63 characters.
    e.name = "file.spreadorderdat";
    e.seeds = {"123120260001~IBM_CB_0001_2,IBM,Symbol: IBM AA;Side: Buy to Open;Ratio: 1\n"
               "010120200042~OLD_CB_0042_1,OLD,Symbol: X;Side: Cover;Ratio: 100\nshort\n",
               "12312026" + std::string(700, '9') + ",IBM,\n", std::string(900, ',') + "\n"};
    e.run = [](const std::string& in) {
        WriteWholeFile("SpreadOrder.dat", in);
        ZedadiDivirData d;
        // Zeroed first, so a look-up that writes nothing leaves both key texts empty and they pass
        // the checks below. The order then repeats the root, leg, action and ratio of the first
        // seed line.
        memset(&d, 0, sizeof d);
        strcpy(d.Order.Root, "IBM");
        d.Order.NumLegs = 1;
        strcpy(d.Order.legs[0].Symbol, "IBM AA");
        d.Order.legs[0].Action = SPREAD_ACT_BUY_OPEN;
        d.Order.legs[0].Ratio = 1;
        char szId[64];
        LookupSpreadOrderId(nullptr, &d, szId, sizeof szId);
        Ended(d.szComplexId, "complex id");
        Ended(d.szSpreadKey, "spread key");
        if (NextSpreadOrderSeq() < 1)
            throw std::runtime_error("a sequence number below 1");
        // The process handles many inputs in turn, so the reset precedes the clean-up in every
        // run.
        ResetSpreadOrderCleanup();
        CleanSpreadOrderFile();
        return true;
    };
    v.push_back(e);
}

} // namespace robust
