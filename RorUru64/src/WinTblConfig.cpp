// WinTblConfig: the DATATBLCFG resource named after the table, parsed into pane 0's columns.
// The resource is read through a bounded reader: a count or a text that runs past its end
// rejects the whole set and leaves the previous columns in place.
#include "WinTblInt.h"

#include <stdlib.h>

namespace {
struct CfgReader {
    const uint8_t* p;
    size_t left;
    bool bad = false;
    bool take(void* out, size_t n) {
        if (bad || left < n) { bad = true; return false; }
        memcpy(out, p, n);
        p += n;
        left -= n;
        return true;
    }
    // A NUL-terminated text; returns its start (inside the resource) and its length.
    const char* text(size_t* len) {
        if (bad) return "";
        const void* z = memchr(p, 0, left);
        if (!z) { bad = true; return ""; }
        const char* s = reinterpret_cast<const char*>(p);
        *len = static_cast<const uint8_t*>(z) - p;
        p += *len + 1;
        left -= *len + 1;
        return s;
    }
};

char* HeapText(tdWinTableRec* t, const char* s, size_t n) {
    char* d = static_cast<char*>(WtHeapAllocRaw(t, n + 1));
    if (d) {
        memcpy(d, s, n);
        d[n] = 0;
    }
    return d;
}
}

int WtParseConfig(tdWinTableRec* t, const void* bytes, size_t size) {
    if (!t || !bytes) return -1;
    CfgReader rd{static_cast<const uint8_t*>(bytes), size};
    tdTblCfgHeader h;
    if (!rd.take(&h, sizeof h)) return WT_REPORT(t, "Invalid Column Configuration!");
    auto applyHeader = [&] {
        if (h.options) t->options = (t->options & 0xFFFF0000u) | h.options;
        t->style = h.style;
    };
    int count = h.columnCount;
    if (count <= 0) {   // a negative count byte gives no columns
        applyHeader();
        return 0;
    }
    auto* cols = static_cast<tdWtColumnRec*>(WtHeapAlloc(t, count, sizeof(tdWtColumnRec)));
    if (!cols) return -1;
    for (int i = 0; i < count && !rd.bad; ++i) {
        tdTblCfgColumn fc;
        if (!rd.take(&fc, sizeof fc)) break;
        tdWtColumnRec& c = cols[i];
        c.flags = fc.flags;
        c.type = fc.type;
        c.dataLength = fc.dataLength;
        c.width = fc.width;
        c.userData = fc.userData;
        c.fieldId = fc.fieldId;
        c.flags2 = fc.flags2;
        size_t n = 0;
        const char* s = rd.text(&n);
        WtCopyText(c.format, s, sizeof c.format);
        s = rd.text(&n);
        WtCopyText(c.header, s, sizeof c.header);
        s = rd.text(&n);
        WtCopyText(c.shortHeader, s, sizeof c.shortHeader);
        s = rd.text(&n);
        if (!rd.bad && n) {
            c.choices = HeapText(t, s, n);
            c.choicesLength = c.choicesCapacity = c.choices ? (uint32_t)n + 1 : 0;
        }
        s = rd.text(&n);
        if (!rd.bad && n) c.defaultText = HeapText(t, s, n);
        c.order = i;
        c.exportOrder = i;
    }
    int r;
    if (rd.bad) r = WT_REPORT(t, "Invalid Column Configuration!");   // a cut resource changes nothing
    else {
        applyHeader();
        r = WtSetColumns(t, 0, count, cols, 1) == 0 ? 0 : -1;
    }
    // On success the texts were taken over (and freed here by WtSetColumns); on failure ours go.
    if (r != 0) WtFreeColumnTexts(cols, count);
    free(cols);
    return r;
}

int WtLoadConfigResource(tdWinTableRec* t, const char* name) {
    if (!t || !name || !*name) return WT_ERR_NOPARAM;
    HRSRC res = FindResourceA(t->resInstance, name, "DATATBLCFG");
    if (!res) return WT_ERR_NORESOURCE;
    HGLOBAL g = LoadResource(t->resInstance, res);
    if (!g) return WT_ERR_NORESOURCE;
    const void* bytes = LockResource(g);
    if (!bytes) return WT_ERR_NOLOCK;
    return WtParseConfig(t, bytes, SizeofResource(t->resInstance, res));
}
