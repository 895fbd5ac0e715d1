// The order texts the confirmation kinds show as rows: an order's algorithm parameter text and a
// strategy order's complex-order text (both come from tickets, hot keys and the server).
#include <string.h>

#include <stdexcept>
#include <string>

#include "StrategyRec.h"
#include "orders/ConfirmKinds.h"
#include "orders/TradeRecords.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Rows are checked as they are added (the table cuts long texts to its cells itself).
template <class Kind> class Checked : public Kind {
public:
    using Kind::Kind;
    int nRows = 0;
    int AddRow(const char* pszCaption, const char* pszValue, int nFlags, int, int) override
    {
        Check(pszCaption, pszValue, nFlags);
        return nRows++;
    }
    int InsertRowAfter(int, const char* pszCaption, const char* pszValue, int nFlags, int, int) override
    {
        Check(pszCaption, pszValue, nFlags);
        return nRows++;
    }

private:
    static void Check(const char* pszCaption, const char* pszValue, int nFlags)
    {
        if (!(nFlags & CONFIRM_ROW_ORDER) && (!pszCaption || !pszValue))
            throw std::runtime_error("a parameter row without its caption or value");
        if (!(nFlags & (CONFIRM_ROW_ORDER | CONFIRM_ROW_ALGO)))
            throw std::runtime_error("a row for no table");
    }
};

} // namespace

void AddConfirmTextEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "text.confirm";
    e.seeds = {"_TYPE=EXT_ORDER|_VERSION=1|ContraAccount=X7|Price=-1.5|Mkt=1|ContraPositionEffect=C|ContraSide=1|",
               "_TYPE=DELTA_HEDGE|SpreadInfo=a|BRHExchange=12|ContraSide=2|Account=User|",
               "_TYPE=ZZ|_VERSION=3.0|DURATION=1|Efftime=0930|Exptime=45|MODE=0|Strategy=2|LABEL=Delta Adjusted|",
               "_TYPE=ZZ|_VERSION=4.5|TRIGGERQTY=1000|12055=A|LABEL=x|", "A=1|=|B|"};
    e.run = [](const std::string& in) {
        std::string text(in.c_str()); // the text ends at its first zero, as the callers' texts do
        tdOrderFormRec f = {};
        strcpy(f.szSymbol, "IBM");
        strcpy(f.szRoute, "VASK");
        f.bOrderType = 2;
        tdOrderExtRec x = {};
        x.pszAlgoText = text.c_str();
        Checked<COrderConfirmDlg> order(nullptr, &f, &x, 0);
        order.CreateListItems();
        StrategyRec s = {};
        Checked<COptConfirmDlg> opt(nullptr, &s, OPT_CONFIRM_NEW, text.c_str(), "1");
        opt.AddAlgoRows();
        return order.nRows > 0;
    };
    v.push_back(e);
}

} // namespace robust
