// The pairs window's inputs: its default file ("PairsOrderDefault.def", 36 bytes), a PairOrder
// text (message 2012's form) read back with its legs' order records, and a working pair's
// algorithm text, as cancel/replace and display read them.
#include <string.h>

#include <stdexcept>
#include <string>

#include "batch/PairsCalc.h"
#include "orders/OrderMsg.h"
#include "orders/TradeRecords.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string DefaultSeed()
{
    PairsDefaultFile f;
    MakePairsDefault(&f, 2, true, "09:45:00", "Close", true, false);
    return std::string(reinterpret_cast<const char*>(&f), sizeof f);
}

// Follows the sending path: the input fills a trade record for each leg, and both records go into
// the message whose text is the seed. bTimes adds the start and finish times.
std::string PairSeed(bool bTimes)
{
    PairOrderInput in;
    in.user = "robust";
    in.domain = "DEMO1";
    in.route = "PAIRS";
    in.modelText = "SPREAD";
    in.offset = "0";
    in.limit = "0";
    in.rebalance = "500";
    in.coef1 = in.coef2 = "1";
    if (bTimes) {
        in.bStartChecked = in.bFinishChecked = true;
        in.start = "09:45:00";
        in.finish = "15:30:00";
    }
    strcpy(in.legs[0].row.szSide, "BUY");
    strcpy(in.legs[1].row.szSide, "SELL");
    strcpy(in.legs[0].row.szSymbol, "IBM");
    strcpy(in.legs[1].row.szSymbol, "MSFT");
    // The second leg alone gets a clip quantity, so one seed covers a leg with it and a leg
    // without.
    strcpy(in.legs[1].row.iClipQuantity, "100");
    in.legs[0].row.iQuantity = in.legs[1].row.iQuantity = 1000;
    tdBigTradeRec r1, r2;
    FillPairLegRecord(in, 0, &r1);
    FillPairLegRecord(in, 1, &r2);
    CLegOrderMsg m(ORDERMSG_PAIR);
    BuildPairOrderMessage(in, &r1, &r2, &m);
    return std::string(m.TextChars(), m.TextLength());
}

// A model of -1 passes here as "none found". The length limits leave out the ending zero: a start
// time of 15 characters passes and one of 16 fails.
void CheckSettings(const PairAlgoSettings& a)
{
    if (a.nModel < -1 || a.nModel >= PAIR_MODEL_COUNT)
        throw std::runtime_error("a model outside the list");
    if (a.start.size() > 15 || a.end.size() > 15 || a.rebalance.size() > 9 || a.offset.size() > 9 ||
        a.limit.size() > 9 || a.clip.size() > 15 || a.coefficient.size() > 15)
        throw std::runtime_error("a value ran past its field");
}

} // namespace

void AddPairsEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.pairsdefault";
    e.seeds = {DefaultSeed()};
    e.run = [](const std::string& in) {
        PairsDefaultFile f;
        if (!ReadPairsDefault(in.data(), in.size(), &f))
            return false;
        // Both ends are proved before the time functions below, which take the fields as plain
        // zero-ended strings and are given no length.
        if (strnlen(f.szStart, sizeof f.szStart) >= sizeof f.szStart ||
            strnlen(f.szFinish, sizeof f.szFinish) >= sizeof f.szFinish)
            throw std::runtime_error("a time text is not ended inside its field");
        // Unlike CheckSettings this does not let -1 through: a default file that was accepted has
        // to name a model from the list.
        if (f.nModel < 0 || f.nModel >= PAIR_MODEL_COUNT)
            throw std::runtime_error("a model outside the list");
        // The loaded times pass the spinner and the check like typed ones.
        StepPairTime(f.szStart, true);
        IsValidPairTime(f.szFinish);
        return true;
    };
    v.push_back(e);

    e.shape = SHAPE_TEXT;
    e.name = "wire.pairorder";
    e.seeds = {PairSeed(false), PairSeed(true)};
    e.run = [](const std::string& in) {
        CLegOrderMsg m(ORDERMSG_PAIR, in.data(), in.size());
        if (!m.Parsed())
            return false;
        // The settings are read first from the whole message and then from each leg's own text, as
        // the two can differ.
        CheckSettings(ReadPairAlgoText(m.ToKeyValueText().c_str()));
        for (uint16_t nLeg : {1, 2}) {
            const unsigned char* p = COrderMsg::GetTradeRec(m.LegGroup(nLeg));
            // A leg without a trade record is passed over. Otherwise the copy reads a full
            // tdBigTradeRec from the address, so GetTradeRec may give one only when that many
            // bytes are there.
            if (p) {
                tdBigTradeRec r;
                memcpy(&r, p, sizeof r);
                CheckSettings(ReadPairAlgoText(m.GetLegKeyValueText(nLeg).c_str()));
            }
        }
        return true;
    };
    v.push_back(e);

    e.name = "text.pairalgo";
    // The start time has six digits and the end time four, so both lengths reach ExpandPairTime.
    e.seeds = {"Strategy=4|Direction=1|StartTime=094500|EndTime=1530|RebalThresh=250|ClipQty=100|MinQty=50|"
               "PercentOfVol=30|LimitPrice=12.5|FormulaOffset=0|Limit=0.75|Coefficient=1.5"};
    e.run = [](const std::string& in) {
        std::string text(in.c_str());   // the record store's texts end at their first zero
        PairAlgoSettings a = ReadPairAlgoText(text.c_str());
        CheckSettings(a);
        // The times are expanded after CheckSettings, so at most 15 characters reach this call,
        // and possibly none.
        ExpandPairTime(a.start.c_str());
        ExpandPairTime(a.end.c_str());
        // A text that names no model leaves -1 and is reported as not read, though its other
        // values have been checked.
        return a.nModel >= 0;
    };
    v.push_back(e);
}

} // namespace robust
