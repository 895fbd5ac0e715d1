// The DDE server's readers of outside texts and bytes: QQ item texts, field topics' items (the
// symbol a LAST!IBM link subscribes), KDXL item names with their ranges, Excel's selection answers, and XLTABLE blocks as the DDE peer reads the
// program's pokes (the builder's output and arbitrary bytes alike).
#include <ctype.h>
#include <string.h>

#include <stdexcept>

#include "XlGrid.h"
#include "feed/Feed.h"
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

// A field item's symbol is upper case, within its characters, and a symbol the table takes.
bool RunFieldItem(const std::string& in) {
    const std::string item = AsItem(in);
    char sz[DDE_FIELD_ITEM_CHARS + 1];
    memset(sz, 0x7F, sizeof sz);
    if (!ReadFieldItemSymbol(item.c_str(), sz, sizeof sz)) {
        if (!item.empty()) throw std::runtime_error("a named item refused");
        return false;
    }
    const size_t n = strnlen(sz, sizeof sz);
    if (n >= sizeof sz) throw std::runtime_error("symbol not ended");
    if (n != (item.size() < (size_t)DDE_FIELD_ITEM_CHARS ? item.size() : (size_t)DDE_FIELD_ITEM_CHARS))
        throw std::runtime_error("symbol cut at the wrong length");
    for (size_t i = 0; i < n; ++i)
        if (sz[i] != (char)toupper((unsigned char)item[i])) throw std::runtime_error("symbol not the item upper-cased");
    if (!QBuf && InitSymbolTable() != 0) throw std::runtime_error("no symbol table");
    return SubscribeSymbol(sz) > 0;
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
    v.push_back(Make("dde.field_item", SHAPE_TEXT, {"IBM", "msft", std::string(60, 'q'), "BRK.B"}, RunFieldItem));
    v.push_back(Make("dde.kdxl_item", SHAPE_TEXT, {"EQPAGE (A1:C10)", "DQUOTE,MSFT", "ORDERS (AB12:AC300)"}, RunKdxl));
    v.push_back(Make("dde.excel_selection", SHAPE_TEXT, {"Sheet1!R3C2", "[Book1]Sheet1!R10C4:R12C9"}, RunSelection));
    v.push_back(Make("dde.xltable_poke", SHAPE_BINARY, {BuiltBlock()}, RunXlTable));
}

} // namespace robust
