// WinTblCellText: the text a cell shows, by column type. The painter, copy, export, editing and
// cell-text calls all go through WtFormatCell, so what a user copies is what the table shows.
#include "WinTblInt.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>

namespace {

// Every number text is bounded: a value whose text does not fit shows as "#", never past the
// caller's buffer (a large double printed with "%f" runs to over 300 characters).
const int kNumberRoom = 64;

// Formats into out (kNumberRoom) and returns the length; a text that does not fit becomes "#".
int Bounded(char* out, const char* fmt, ...) {
    char text[kNumberRoom];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    if (n < 0 || n >= kNumberRoom || n > 31) {
        strcpy(out, "#");
        return 1;
    }
    memcpy(out, text, (size_t)n + 1);
    return n;
}

// A column's own format text is used only when it holds exactly one conversion of the kind
// the value is (flags, width and precision allowed; "%%" allowed): the text comes from
// settings files and resources, and a "%s" or a second conversion would read what the call
// never passed.
bool FormatFits(const char* fmt, bool floating) {
    if (!fmt || fmt[0] != '%') return false;
    int conversions = 0;
    for (const char* s = fmt; *s; ++s) {
        if (*s != '%') continue;
        ++s;
        if (*s == '%') continue;
        while (*s && strchr("-+ #0", *s)) ++s;
        while (*s >= '0' && *s <= '9') ++s;
        if (*s == '.') {
            ++s;
            while (*s >= '0' && *s <= '9') ++s;
        }
        if (floating && *s == 'l') ++s;
        if (!*s) return false;
        if (floating ? !strchr("fFeEgG", *s) : !strchr("diuxXoc", *s)) return false;
        ++conversions;
    }
    return conversions == 1;
}

// Thousands separators between groups of three digits of the integer part. A leading "-" or
// "(" and a closing ")" are not counted; the fractional part is left alone.
int Commas(char* text) {
    char copy[32];
    WtCopyText(copy, text, sizeof copy);
    const char* s = copy;
    char lead[3] = "";
    int li = 0;
    while ((*s == '-' || *s == '(') && li < 2) lead[li++] = *s++;
    lead[li] = 0;
    const char* digitsEnd = s;
    while (*digitsEnd >= '0' && *digitsEnd <= '9') ++digitsEnd;
    int nd = (int)(digitsEnd - s);
    char out[kNumberRoom];
    int o = 0;
    for (int i = 0; lead[i]; ++i) out[o++] = lead[i];
    for (int i = 0; i < nd; ++i) {
        if (i > 0 && (nd - i) % 3 == 0) out[o++] = ',';
        out[o++] = s[i];
    }
    size_t rest = strlen(digitsEnd);
    if (o + rest + 1 > sizeof out) return (int)strlen(text);
    memcpy(out + o, digitsEnd, rest + 1);
    strcpy(text, out);
    return (int)strlen(text);
}

int Blank(char* out) {
    strcpy(out, " ");
    return 1;
}

// Special texts of the float, double and price codes at the top of the float range: the
// largest float shows special text 0 (or the column's second name), the next seven patterns
// below it special texts 1 to 7.
bool FloatSpecial(tdWinTableRec* t, char* out, float f, const tdWtColumnRec* c, int* length) {
    if (!(f >= 3.402822e38f)) return false;
    uint32_t bits;
    memcpy(&bits, &f, 4);
    const char* text = "";
    if (bits == 0x7F7FFFFF) text = (t && t->userTexts[0][0]) ? t->userTexts[0] : c->name2;
    else if (bits >= 0x7F7FFFF8 && bits <= 0x7F7FFFFE && t) text = t->userTexts[0x7F7FFFFF - bits];
    WtCopyText(out, text, 32);
    *length = (int)strlen(out);
    return true;
}

int AfterNumber(char* out, int n) {
    // An infinite or undefined value printed by the C runtime ("1.#INF") shows nothing.
    if (strchr(out, '#') && strcmp(out, "#") != 0) {
        out[0] = 0;
        return 0;
    }
    return n;
}

int FormatReal(char* out, double v, const tdWtColumnRec* c) {
    if (c->flags & WT_CF_OWNDEC) {
        char fmt[8] = "%.2f";
        if (c->decimals >= '0' && c->decimals <= '9') fmt[2] = c->decimals;
        return Bounded(out, fmt, v);
    }
    if (FormatFits(c->format, true)) return Bounded(out, c->format, v);
    return Bounded(out, "%3.3f", v);
}

void Upper(char* s) {
    for (; *s; ++s)
        if (*s >= 'a' && *s <= 'z') *s = (char)(*s - 'a' + 'A');
}

int TextCell(char* out, const char* src, size_t room, const tdWtColumnRec* c) {
    WtCopyText(out, src, room);
    if (!out[0]) return Blank(out);
    if (strcmp(out, "0") == 0 && !(c->flags & 0x4)) return Blank(out);
    if (c->flags & WT_CF_UPPER) Upper(out);
    return (int)strlen(out);
}

}  // namespace

int WtFormatCell(tdWinTableRec* t, char* out, const void* cellBytes, const tdWtColumnRec* c, int extra) {
    if (!out) return -1;
    out[0] = 0;
    if (!cellBytes || !c) return Blank(out);
    const uint8_t* cell = static_cast<const uint8_t*>(cellBytes);
    const bool showZero = (c->flags & 0x4) != 0;
    const bool commas = (c->flags & 0x8) != 0;
    int32_t i;
    float f;
    double d;
    int n = 0;
    switch (c->type) {
    case WT_TYPE_INT: case WT_TYPE_CHECK:
        memcpy(&i, cell, 4);
        if (i >= INT32_MIN && i <= INT32_MIN + 7) {
            WtCopyText(out, t ? t->intTexts[i - INT32_MIN] : "", 32);
            return (int)strlen(out);
        }
        if (i == 0 && !showZero) return Blank(out);
        if (c->format[0] == '%' && FormatFits(c->format, false)) n = Bounded(out, c->format, i);
        else if (c->format[0] == '(' && i < 0) n = Bounded(out, "(%u)", 0u - (uint32_t)i);
        else if (c->format[0] == '(') n = Bounded(out, "%i", i);
        else {
            int v = i;
            if (c->flags & WT_CF_FACTOR) {
                double scaled = trunc((double)i * c->scale);
                v = scaled >= 2147483647.0 ? INT32_MAX : scaled <= -2147483648.0 ? INT32_MIN : (int)scaled;
            }
            n = Bounded(out, "%i", v);
        }
        if (commas && n >= 4 && out[0] != '#') n = Commas(out);
        return n;
    case WT_TYPE_FLOAT:
        memcpy(&f, cell, 4);
        if (FloatSpecial(t, out, f, c, &n)) return n;
        if (c->flags & WT_CF_FACTOR) f = (float)(f * c->scale);
        if (f == 0.0f && !showZero) return Blank(out);
        n = AfterNumber(out, FormatReal(out, f, c));
        if (commas && n > 1 && fabsf(f) >= 1000.0f) n = Commas(out);
        return n;
    case WT_TYPE_DOUBLE:
        memcpy(&d, cell, 8);
        if (c->flags & WT_CF_FACTOR) d *= c->scale;
        if (fabs(d) < 0.0001 && !showZero) return Blank(out);
        n = AfterNumber(out, FormatReal(out, d, c));
        if (commas && n > 1 && fabs(d) >= 1000.0) n = Commas(out);
        return n;
    case WT_TYPE_PRICE: {
        memcpy(&f, cell, 4);
        if (FloatSpecial(t, out, f, c, &n)) return n;
        if (c->flags & WT_CF_FACTOR) f = (float)(f * c->scale);
        if (f == 0.0f && !showZero) return Blank(out);
        if (c->flags & WT_CF_OWNDEC) n = FormatReal(out, f, c);
        else if (extra == 0) n = Bounded(out, "%.2f", f);
        else {
            char text[kNumberRoom] = "";
            WtFormatFloat(text, f, (f == 0.0f && showZero) ? (extra | 0x8000) : extra);
            text[31] = 0;
            strcpy(out, text);
            n = (int)strlen(out);
        }
        n = AfterNumber(out, n);
        if (commas && n > 1 && fabsf(f) >= 1000.0f) n = Commas(out);
        return n;
    }
    case WT_TYPE_TIME:
        memcpy(&i, cell, 4);
        if (i == 0 && !showZero) return Blank(out);
        if (extra) return Bounded(out, "%i", i);
        if (i == 0) return Bounded(out, "00:00");
        return Bounded(out, "%02i:%02i", i / 100, i % 100);
    case WT_TYPE_CHARS: case WT_TYPE_CHARS2: {
        size_t room = c->dataLength + 1 < 1024 ? c->dataLength + 1 : 1024;
        return TextCell(out, reinterpret_cast<const char*>(cell), room, c);
    }
    case WT_TYPE_STRPTR: {
        const char* s;
        memcpy(&s, cell, sizeof s);
        if (!s || !*s) return Blank(out);
        return TextCell(out, s, 1024, c);
    }
    case WT_TYPE_DATETIME: {
        uint32_t v;
        memcpy(&v, cell, 4);
        unsigned month = (v >> 22) & 0xF;
        if (month == 0) return Blank(out);
        return Bounded(out, "%04u/%02u/%02u %02u:%02u:%02u", 1970 + (v >> 26), month, (v >> 17) & 0x1F,
                       (v >> 12) & 0x1F, (v >> 6) & 0x3F, v & 0x3F);
    }
    case WT_TYPE_DATE:
        memcpy(&i, cell, 4);
        return WtFormatDate(out, i, c->dateFormat);
    case WT_TYPE_PAIR: {
        int32_t a, b;
        memcpy(&a, cell, 4);
        memcpy(&b, cell + 4, 4);
        if (c->flags & WT_CF_PAIRWHOLE) return Bounded(out, "%d-%04d", b, a);
        return Bounded(out, "%04d-%04d", (int)((uint32_t)b % 10000), a);
    }
    case WT_TYPE_HEX:
        memcpy(&i, cell, 4);
        if (i == 0 && !showZero) return Blank(out);
        return Bounded(out, "0x%08X", (unsigned)i);
    default:
        return Blank(out);
    }
}
