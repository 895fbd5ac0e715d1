// The DDE server's readers of outside texts and bytes: QQ item texts, KDXL item names with
// their ranges, Excel's selection answers, and XLTABLE blocks as the DDE peer reads the
// program's pokes (the builder's output and arbitrary bytes alike).
#include <string.h>

#include "XlGrid.h"
#include "feed/QuoteKeys.h"
#include "links/DdeServer.h"
#include "links/XlTable.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Item texts arrive from DDEML as zero-ended strings: cut at the first NUL.
std::string AsItem(const std::string& in) { return in.substr(0, in.find('\0')); }

bool RunQq(const std::string& in) {
    DdeQqFields f;
    if (!ParseQqItem(AsItem(in).c_str(), &f)) return false;
    if (f.nFields < 0 || f.nFields > DDE_QQ_MAX_FIELDS || strnlen(f.szSymbol, sizeof f.szSymbol) >= sizeof f.szSymbol)
        return false;
    return true;
}

bool RunKdxl(const std::string& in) {
    KdxlItemRef r;
    ParseKdxlItem(AsItem(in).c_str(), &r);
    if (strnlen(r.szName, sizeof r.szName) >= sizeof r.szName) return false;
    if (r.pszAfterComma && (r.pszAfterComma < r.szName || r.pszAfterComma > r.szName + sizeof r.szName)) return false;
    return FindKdxlEntry(r.szName) >= 0;
}

bool RunSelection(const std::string& in) {
    char topic[128];
    int row = 0, col = 0;
    return ParseExcelSelection(AsItem(in).c_str(), topic, sizeof topic, &row, &col) &&
           strnlen(topic, sizeof topic) < sizeof topic;
}

bool RunXlTable(const std::string& in) {
    kdtest::XlGrid g;
    bool ok = kdtest::ReadXlTable(reinterpret_cast<const uint8_t*>(in.data()), in.size(), &g);
    return ok && g.cells.size() == (size_t)g.rows * g.columns;
}

std::string BuiltBlock() {
    XlTableBuilder* b = XlTableNew(2, 3);
    XlTableAppendText(b, "MSFT");
    XlTableAppend(b, XLT_FLOAT, 25.5);
    XlTableAppend(b, XLT_BLANK, 1);
    XlTableAppendText(b, "IBM");
    XlTableAppend(b, XLT_INT, 7);
    XlTableAppend(b, XLT_FLOAT, -1);
    std::string s(reinterpret_cast<const char*>(b->data), XlTableLength(b));
    XlTableFree(b);
    return s;
}

Entry Make(const char* name, InputShape shape, std::vector<std::string> seeds, bool (*run)(const std::string&)) {
    Entry e;
    e.name = name;
    e.shape = shape;
    e.seeds = std::move(seeds);
    e.run = run;
    return e;
}

} // namespace

void AddDdeEntries(std::vector<Entry>& v) {
    SetQuoteKeyRecordOffsets();
    v.push_back(Make("dde.qq_item", SHAPE_TEXT, {"MSFT,LAST,BID", "ibm,KDTIME,VWAP,PERATIO,NAME,VOL,EPS,BETA,ASK"},
                     RunQq));
    v.push_back(Make("dde.kdxl_item", SHAPE_TEXT, {"EQPAGE (A1:C10)", "DQUOTE,MSFT", "ORDERS (AB12:AC300)"}, RunKdxl));
    v.push_back(Make("dde.excel_selection", SHAPE_TEXT, {"Sheet1!R3C2", "[Book1]Sheet1!R10C4:R12C9"}, RunSelection));
    v.push_back(Make("dde.xltable_poke", SHAPE_BINARY, {BuiltBlock()}, RunXlTable));
}

} // namespace robust
