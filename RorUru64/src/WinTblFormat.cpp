// WinTblFormat: numbers and prices as decimals or power-of-two fractions, thousands separators,
// text helpers, and date display formats with their filter rewrites.
#include "WinTblInt.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

// ---- Numbers and prices ----
// Format code: bits 0-3 fraction F (denominator 2^F), bit 4 reduce, bits 8-14 decimals D,
// bit 15 show zero. The precision D + F is clamped to 9 places: the code holds 7 bits of D.
static int WtFormatValue(char* out, double value, int code) {
    // Code 0x200 (D = 2) turns 12.5 into "12.50". Code 0x12 (F = 2 with reduce) prints "12.50",
    // splits off 50, computes 50 / 100 * 4 = 2 quarters, reduces them and gives "12 1/2".
    int f = code & 0xF;
    bool reduce = (code & 0x10) != 0;
    int dec = (code >> 8) & 0x7F;
    char text[64];
    // Decimals and a fraction exclude each other: a code with both gives an empty text and length
    // 0. Below this point a nonzero F therefore means D is 0.
    if (dec && f) {
        out[0] = 0;
        return 0;
    }
    int n = dec + f;
    if (n > 9) n = 9;
    snprintf(text, sizeof text, "%.*f", n, value);
    char fraction[24] = "";
    if (f) {
        size_t len = strlen(text);
        int digits = f < n ? f : n;
        // The last digits of the printed text are the decimal part. At most nine are read, so the
        // number fits an int.
        int m = digits > 0 && len >= (size_t)digits ? atoi(text + len - digits) : 0;
        text[len - digits] = 0;
        if (dec == 0) {
            char* dot = strchr(text, '.');
            if (dot) *dot = 0;
        }
        double scale = 1;
        for (int i = 0; i < digits; ++i) scale *= 10;
        int denom = 1 << f;
        int num = (int)(m / scale * denom + 0.5);
        // The fraction can round up to a whole. With F = 2, 12.99 gives 0.99 * 4 + 0.5 = 4.46, cut
        // to 4 of 4, so the value is printed again without a fraction as "13" and not as "12 4/4".
        if (num == denom) {
            snprintf(text, sizeof text, "%.*f", dec, value);
        } else if (num != 0) {
            // Halving stops at the first odd numerator, so 4/8 becomes 1/2. A numerator of 0 does
            // not get here, otherwise the loop would run the denominator down to 1.
            if (reduce) while (num % 2 == 0 && denom > 1) { num /= 2; denom /= 2; }
            snprintf(fraction, sizeof fraction, "%i/%i", num, denom);
        }
    }
    if (dec == 0) {
        if (!f) {
            // With no decimals and no fraction a plain zero becomes blank. With decimals it stays,
            // for example as "0.00".
            if (strcmp(text, "0") == 0) text[0] = 0;
        } else {
            // A zero whole part is dropped but its sign is kept: -0.25 with F = 2 goes from "-0"
            // to "-" and ends as "-1/4". If the fraction also rounds to 0, a lone "-" would
            // remain, so that is blanked too.
            char* whole = text[0] == '-' ? text + 1 : text;
            if (strcmp(whole, "0") == 0) *whole = 0;
            if (*whole && fraction[0]) strcat(text, " ");
            strcat(text, fraction);
            if (strcmp(text, "-") == 0) text[0] = 0;
        }
    }
    // The result is cut to 31 characters, so the caller's buffer must hold 32 bytes.
    text[31] = 0;
    strcpy(out, text);
    return (int)strlen(out);
}

int WtFormatNumber(char* out, float value, int code) { return out ? WtFormatValue(out, value, code) : 0; }
int WtFormatDouble(char* out, double value, int code) { return out ? WtFormatValue(out, value, code) : 0; }

// Trims trailing zeros but keeps two decimals. The mask leaves the decimals field, and 512 stands
// for D = 2, so codes with up to two decimals are not touched. With D = 4 "12.5000" becomes
// "12.50".
static void WtTrimZeros(char* out, int code) {
    int rest = code & ~0xFF & ~0x8000;
    char* dot = strchr(out, '.');
    if (rest <= 512 || !dot) return;
    size_t len = strlen(out);
    while (len > 0 && out[len - 1] == '0' && (int)(len - 1 - (dot - out)) > 2) out[--len] = 0;
}

void WtFormatFloat(char* out, float value, int code) {
    if (!out) return;
    out[0] = 0;
    // The show-zero bit takes effect here: without it a zero value leaves the text empty.
    if (value == 0.0f && !(code & 0x8000)) return;
    WtFormatNumber(out, value, code);
    WtTrimZeros(out, code);
}

void WtFormatPrice(char* out, double value, int code, long whole, long fraction) {
    if (!out) return;
    out[0] = 0;
    // When the price comes in two parts, they are used instead of the double, which avoids its
    // rounding. The fraction counts units of 1/10000000: 12 and 5000000 print "5000000", are
    // trimmed to "50" and give "12.50".
    if (whole || fraction) {
        char digits[16];
        // Adding 1 before the negation keeps the smallest long from overflowing; the missing 1 is
        // added back as unsigned.
        unsigned long af = fraction < 0 ? (unsigned long)(-(fraction + 1)) + 1 : (unsigned long)fraction;
        snprintf(digits, sizeof digits, "%07lu", af);
        size_t n = strlen(digits);
        while (n > 2 && digits[n - 1] == '0') digits[--n] = 0;
        snprintf(out, 32, "%s%ld.%s", fraction < 0 ? "-" : "", whole, digits);
        return;
    }
    // A zero price is shown whatever the show-zero bit says: "0" for fraction formats, "0.00" for
    // the others.
    if (value == 0.0) {
        strcpy(out, (code & 0xF) ? "0" : "0.00");
        return;
    }
    WtFormatDouble(out, value, code & ~0x8000);
    WtTrimZeros(out, code);
}

// Works in place, so the buffer must have room for one more character per full group of three
// digits.
void WtInsertThousands(char* text) {
    if (!text) return;
    char* dot = strchr(text, '.');
    size_t intLen = dot ? (size_t)(dot - text) : strlen(text);
    // 65 digits with 21 commas still fit the 96-byte group buffer. A longer integer part leaves
    // the text unchanged.
    if (intLen > 65) return;
    char tail[256];
    WtCopyText(tail, dot ? dot : "", sizeof tail);
    bool neg = text[0] == '-';
    const char* digits = text + (neg ? 1 : 0);
    size_t nd = intLen - (neg ? 1 : 0);
    char grouped[96];
    size_t g = 0;
    for (size_t i = 0; i < nd; ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three, except before
        // the first: for "1234567" that is at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (nd - i) % 3 == 0) grouped[g++] = ',';
        grouped[g++] = digits[i];
    }
    grouped[g] = 0;
    char result[384];
    snprintf(result, sizeof result, "%s%s%s", neg ? "-" : "", grouped, tail);
    strcpy(text, result);
}

char* WtStrUpper(char* text) {
    if (!text) return nullptr;
    // Only the letters a to z change, independent of the locale; other bytes stay as they are.
    for (char* s = text; *s; ++s) if (*s >= 'a' && *s <= 'z') *s = (char)(*s - 'a' + 'A');
    return text;
}

int WtStrTrim(char* text) {
    if (!text) return 0;
    size_t len = strlen(text);
    size_t a = 0;
    while (a < len && isspace((unsigned char)text[a])) ++a;
    size_t b = len;
    while (b > a && isspace((unsigned char)text[b - 1])) --b;
    // The result tells whether the text changed. A text of blanks only passes this test, becomes
    // empty and returns 1.
    if (a == 0 && b == len) return 0;
    memmove(text, text + a, b - a);
    text[b - a] = 0;
    return 1;
}

// ---- Dates ----
static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Tells how much of the year a format shows: 1 for two digits, 2 for none, 0 for the full year.
// Codes outside the table count as full. WtParseDate and WtCompareDate rely on this split to
// produce numbers that match.
int WtDateKind(int code) {
    switch (code) {
    case 2: case 5: case 7: return 1;
    case 3: case 6: case 8: return 2;
    default: return 0;
    }
}

int WtFormatDate(char* buf, int value, int code) {
    if (!buf) return 0;
    buf[0] = 0;
    // Dates are packed as YYYYMMDD: 20240315 gives month 3, day 15 and year 2024. A value such as
    // 315 has year 0 and means a month and day alone.
    int month = value % 10000 / 100, day = value % 100, year = value / 10000;
    if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
    const char* mn = kMonths[month - 1];
    // Without a year each format falls back to its form without one, so codes 1 to 4 all show 315
    // as "03/15".
    if (year == 0) {
        switch (code) {
        case 1: case 2: case 3: case 4: snprintf(buf, 32, "%02d/%02d", month, day); break;
        case 5: case 6: snprintf(buf, 32, "%s-%d", mn, day); break;
        case 7: case 8: snprintf(buf, 32, "%d-%s", day, mn); break;
        case 9: snprintf(buf, 32, "%s %d", mn, day); break;
        default: snprintf(buf, 32, "%d/%d", month, day); break;
        }
        return (int)strlen(buf);
    }
    switch (code) {
    case 1: snprintf(buf, 32, "%02d/%02d/%d", month, day, year); break;
    case 2: snprintf(buf, 32, "%02d/%02d/%02d", month, day, year % 100); break;
    case 3: snprintf(buf, 32, "%02d/%02d", month, day); break;
    case 4: snprintf(buf, 32, "%d/%02d/%02d", year, month, day); break;
    case 5: snprintf(buf, 32, "%s-%d-%02d", mn, day, year % 100); break;
    case 6: snprintf(buf, 32, "%s-%d", mn, day); break;
    case 7: snprintf(buf, 32, "%d-%s-%02d", day, mn, year % 100); break;
    case 8: snprintf(buf, 32, "%d-%s", day, mn); break;
    case 9: snprintf(buf, 32, "%s %d, %d", mn, day, year); break;
    default: snprintf(buf, 32, "%d/%d/%d", month, day, year); break;
    }
    return (int)strlen(buf);
}

// Matches the English three-letter names with exact case, starting at the given position. Returns
// 1 to 12, or 0 when nothing matches or fewer than three characters remain there.
int WtMonthFromName(const char* text, int position) {
    if (!text || position < 0 || strlen(text) < (size_t)position + 3) return 0;
    for (int i = 0; i < 12; ++i) if (strncmp(text + position, kMonths[i], 3) == 0) return i + 1;
    return 0;
}

// Stops at the first character that is no digit, and the terminator is one, so a short text is not
// read past its end.
static bool Digits(const char* s, int n) {
    for (int i = 0; i < n; ++i) if (!isdigit((unsigned char)s[i])) return false;
    return true;
}

// Replaces the displayed date in buf by digits ordered year, month, day, ready for atoi:
// "03/15/2024" in format 1 becomes "20240315", "03/15/24" in format 2 "240315" and "03/15" in
// format 3 "0315". A text that is refused leaves buf empty and returns 0, which is why the input
// is copied before buf is cleared.
int WtParseDate(char* buf, int size, int code) {
    if (!buf || size <= 0) return 0;
    char in[64];
    WtCopyText(in, buf, sizeof in);
    memset(buf, 0, size);
    int len = (int)strlen(in);
    char out[16] = "";
    auto two = [](char* d, int v) { d[0] = (char)('0' + v / 10 % 10); d[1] = (char)('0' + v % 10); };
    switch (code) {
    case 1:
        if (len != 10 || !Digits(in, 2) || !Digits(in + 3, 2) || !Digits(in + 6, 4)) return 0;
        memcpy(out, in + 6, 4); memcpy(out + 4, in, 2); memcpy(out + 6, in + 3, 2); out[8] = 0;
        break;
    case 4:
        if (len != 10 || !Digits(in, 4) || !Digits(in + 5, 2) || !Digits(in + 8, 2)) return 0;
        memcpy(out, in, 4); memcpy(out + 4, in + 5, 2); memcpy(out + 6, in + 8, 2); out[8] = 0;
        break;
    case 2:
        if (len != 8 || !Digits(in, 2) || !Digits(in + 3, 2) || !Digits(in + 6, 2)) return 0;
        memcpy(out, in + 6, 2); memcpy(out + 2, in, 2); memcpy(out + 4, in + 3, 2); out[6] = 0;
        break;
    case 3:
        if (len != 5 || !Digits(in, 2) || !Digits(in + 3, 2)) return 0;
        memcpy(out, in, 2); memcpy(out + 2, in + 3, 2); out[4] = 0;
        break;
    case 5: case 6: case 7: case 8: case 9: {
        int month, day, year = -1, at;
        bool longDay;
        // The length tells a one-digit day from a two-digit one: "Mar-5-24" has 8 characters,
        // "Mar-15-24" has 9. In the day-first formats it also moves the month name from position 2
        // to 3.
        if (code == 5) { if (len != 9 && len != 8) return 0; at = 0; longDay = len == 9; }
        else if (code == 6) { if (len != 6 && len != 5) return 0; at = 0; longDay = len == 6; }
        else if (code == 7) { if (len != 9 && len != 8) return 0; longDay = len == 9; at = longDay ? 3 : 2; }
        else if (code == 8) { if (len != 6 && len != 5) return 0; longDay = len == 6; at = longDay ? 3 : 2; }
        else { if (len != 12 && len != 11) return 0; at = 0; longDay = len == 12; }
        month = WtMonthFromName(in, at);
        if (!month) return 0;
        const char* d = (code == 7 || code == 8) ? in : in + 4;
        day = longDay ? (d[0] - '0') * 10 + (d[1] - '0') : d[0] - '0';
        // The year's position shifts with the day's width: in "Mar-15-24" it starts at 7, in
        // "Mar-5-24" at 6, and in "Mar 15, 2024" at 8.
        if (code == 5) year = atoi(in + (longDay ? 7 : 6));
        else if (code == 7) year = atoi(in + at + 4);
        else if (code == 9) year = atoi(in + (longDay ? 8 : 7));
        char* o = out;
        // The size of 5 leaves room for exactly four year digits and the terminator, which the
        // month then overwrites.
        if (code == 9) { snprintf(o, 5, "%04d", year); o += 4; }
        else if (year >= 0) { two(o, year); o += 2; }
        two(o, month); two(o + 2, day); o[4] = 0;
        break;
    }
    default: {   // M/D/YYYY
        const char* s1 = strchr(in, '/');
        if (!s1) return 0;
        const char* s2 = strchr(s1 + 1, '/');
        int month = atoi(in), day = atoi(s1 + 1);
        if (!s2) {
            two(out, month); two(out + 2, day); out[4] = 0;
            WtCopyText(buf, out, size);
            return 6;
        }
        if (strlen(s2 + 1) != 4 || !Digits(s2 + 1, 4)) return 0;
        // atoi stops at the slashes, so parts of one or two digits both work: "3/5/2024" gives
        // "20240305".
        memcpy(out, s2 + 1, 4); two(out + 4, month); two(out + 6, day); out[8] = 0;
        break;
    }
    }
    WtCopyText(buf, out, size);
    return (int)strlen(out);
}

// Asks for at least 9 bytes, which hold the eight digits of a full date and the terminator.
int WtParseDateText(char* buf, int size, int code) { return size <= 8 ? 0 : WtParseDate(buf, size, code); }

// Returns a positive number when the cell is later than the filter value, 0 when equal and a
// negative one when earlier. It also returns -1 for an unknown code or, in the shortened formats,
// for a cell that does not have eight digits.
int WtCompareDate(int code, int filterValue, int cellValue) {
    if (code < 0 || code > 9) return -1;
    int kind = WtDateKind(code);
    if (kind == 0) return cellValue - filterValue;
    char text[16];
    snprintf(text, sizeof text, "%d", cellValue);
    if (strlen(text) != 8) return -1;
    // Skips the digits that the format does not show: 20240315 compares as 240315 with a two-digit
    // year and as 315 without a year, the same numbers that WtParseDate and atoi make from the
    // filter text.
    return atoi(text + (kind == 2 ? 4 : 2)) - filterValue;
}

int WtFormatDateCell(tdWinTableRec*, char* buf, const void* rowBuf, const tdWtColumnRec* c) {
    if (!buf || !rowBuf || !c || c->type != WT_TYPE_DATE) return 0;
    int32_t v;
    // Copying the bytes works for any alignment of the column's offset in the row.
    memcpy(&v, static_cast<const uint8_t*>(rowBuf) + c->offset, 4);
    return WtFormatDate(buf, v, c->dateFormat);
}

// ---- Filter rewrites after a date format change (bounded by the rewrite buffer) ----
namespace {
const size_t kRewriteRoom = 833;   // 64 values of up to 12 characters and their separators

// Collects the new filter as values that each end in a semicolon. A refused add leaves the text as
// it was, so the list stays well formed when it is full.
struct Rewrite {
    char text[kRewriteRoom];
    size_t len = 0;
    int values = 0;
    bool add(const char* v) {
        size_t n = strlen(v);
        // The strict limit keeps a byte for the terminator: 64 values of 12 characters take 64 *
        // 13 = 832 bytes, which just fits.
        if (values >= 64 || len + n + 1 >= sizeof text) return false;
        memcpy(text + len, v, n);
        text[len + n] = ';';
        len += n + 1;
        text[len] = 0;
        ++values;
        return true;
    }
    Rewrite() { text[0] = 0; }
};

bool HasYear(int code) { return code != 3 && code != 6 && code != 8; }
}

// Rewrites a filter's dates from the old format to the new one. A text with the full year is
// parsed and formatted again. A shortened one does not determine the date, so the rows of the pane
// are searched for dates that were displayed that way: "03/15" can turn into both 2023 and 2024.
static void WtConvertDateFilter(tdWinTableRec* t, tdWtPaneRec* p, const tdWtColumnRec& c, Rewrite& out, const char* old, int newCode, int oldCode) {
    // strtok writes into its input, so the loop works on a copy and the column's filter text stays
    // intact.
    char copy[1024];
    WtCopyText(copy, old, sizeof copy);
    int written[64], writtenCount = 0;
    for (char* v = strtok(copy, ";"); v; v = strtok(nullptr, ";")) {
        while (*v == ' ') ++v;
        char digits[32];
        WtCopyText(digits, v, sizeof digits);
        // A text that does not parse becomes 0, which WtFormatDate refuses, so the value drops out
        // of a full-year filter.
        WtParseDate(digits, sizeof digits, oldCode);
        int value = atoi(digits);
        char text[32];
        if (WtDateKind(oldCode) == 0) {
            if (WtFormatDate(text, value, newCode) && out.add(text) && writtenCount < 64) written[writtenCount++] = value;
            continue;
        }
        int lastYear = -1;
        for (int r = 0; r < p->rowCount && out.values < 64; ++r) {
            int32_t d;
            memcpy(&d, WtCell(p, r, &c), 4);
            char shown[32];
            // Rows are compared by their text in the old format, so a date matches just when it
            // looked like the filter value.
            if (!WtFormatDate(shown, d, oldCode) || strcmp(shown, v) != 0) continue;
            // Skips rows with the year that was last added for this value, so a run of equal dates
            // gives one entry.
            if (d / 10000 == lastYear) continue;
            if (WtFormatDate(text, d, newCode) && out.add(text)) {
                lastYear = d / 10000;
                if (writtenCount < 64) written[writtenCount++] = d;
            }
        }
    }
    // Going from no year to a year, the entries are grouped by month and day, for example
    // 20230315, 20240315, 20230401. They are sorted by the packed date and the text is built anew,
    // so that the filter lists them in date order.
    if (writtenCount > 1 && !HasYear(oldCode) && HasYear(newCode)) {
        for (int i = 1; i < writtenCount; ++i)
            for (int j = i; j > 0 && written[j - 1] > written[j]; --j) { int x = written[j]; written[j] = written[j - 1]; written[j - 1] = x; }
        out = Rewrite();
        char text[32];
        for (int i = 0; i < writtenCount; ++i) if (WtFormatDate(text, written[i], newCode)) out.add(text);
    }
    (void)t;
}

// Does the same for pair columns, whose filter values read "date-number" with the date as MMDD or
// YYYYMMDD. Leaving the long form just drops the year; going to it needs the rows to supply the
// years.
static void WtConvertPairFilter(tdWinTableRec*, tdWtPaneRec* p, const tdWtColumnRec& c, Rewrite& out, const char* old, int newCode, int oldCode) {
    char copy[1024];
    WtCopyText(copy, old, sizeof copy);
    for (char* v = strtok(copy, ";"); v; v = strtok(nullptr, ";")) {
        while (*v == ' ') ++v;
        const char* dash = strchr(v, '-');
        int lead = atoi(v);
        char text[48], date[32];
        if (oldCode == 1) {
            // The date is made with slashes, as "2024/03/15" or "03/15", and the loop below
            // squeezes them out in place to get "20240315" or "0315".
            WtFormatDate(date, lead, newCode == 1 ? 4 : 3);
            {
                char* d = date;
                for (char* s = date; *s; ++s) if (*s != '/') *d++ = *s;
                *d = 0;
            }
            if (dash) snprintf(text, sizeof text, "%s-%s", date, dash + 1);
            else snprintf(text, sizeof text, "%s", date);
            out.add(text);
            continue;
        }
        int trail = dash ? atoi(dash + 1) : 0;
        int lastYear = -1;
        for (int r = 0; r < p->rowCount && out.values < 64; ++r) {
            uint64_t pv;
            memcpy(&pv, WtCell(p, r, &c), 8);
            // The upper 32 bits of a pair hold the date and the lower 32 the number after the
            // dash.
            int rowLead = (int)(uint32_t)(pv >> 32), rowTrail = (int)(uint32_t)pv;
            // A row matches when month, day and number agree; the year that was last written for
            // this value is passed over.
            if (rowLead % 10000 != lead % 10000 || rowTrail != trail || rowLead / 10000 == lastYear) continue;
            WtFormatDate(date, rowLead, newCode == 1 ? 4 : 3);
            char* d = date;
            for (char* s = date; *s; ++s) if (*s != '/') *d++ = *s;
            *d = 0;
            if (dash) snprintf(text, sizeof text, "%s-%s", date, dash + 1);
            else snprintf(text, sizeof text, "%s", date);
            if (out.add(text)) lastYear = rowLead / 10000;
        }
    }
}

// Sets the format and returns the previous code, so a caller can restore it. Codes run from 0 to
// 9, for pair columns just 0 and 1.
int WtSetColumnDateFormat(tdWinTableRec* t, int pane, int col, int code) {
    tdWtColumnRec* c = WtGetColumnRec(t, pane, col);
    if (!c || code < 0 || code > 9 || (c->type == WT_TYPE_PAIR && code > 1)) return WT_REPORT(t, "Invalid Input Parameter!");
    int old = c->dateFormat;
    c->dateFormat = code;
    // For pair columns the flag repeats code 1, and the Format page reads the flag, so both must
    // change together.
    if (c->type == WT_TYPE_PAIR) c->flags = code == 1 ? (c->flags | WT_CF_PAIRWHOLE) : (c->flags & ~WT_CF_PAIRWHOLE);
    if (c->filterText && *c->filterText && old != code && (c->type == WT_TYPE_DATE || c->type == WT_TYPE_PAIR)) {
        Rewrite out;
        if (c->type == WT_TYPE_DATE) WtConvertDateFilter(t, t->panes[pane], *c, out, c->filterText, code, old);
        else WtConvertPairFilter(t, t->panes[pane], *c, out, c->filterText, code, old);
        // The new text is allocated before the old one is freed, so a failed allocation leaves the
        // column with a valid filter text.
        char* d = WtDupText(out.text);
        if (d) {
            free(c->filterText);
            c->filterText = d;
        }
        t->filterRebuild = 1;
    }
    t->repaintPending = 1;
    return old;
}

// ---- Cell text by type (the painter's full rules arrive with painting) ----
// ---- Date-ordered quick-filter lists: the first entry stays first, dates follow in order ----
static int WtDateValue(const char* text, int code) {
    char digits[64];
    WtCopyText(digits, text, sizeof digits);
    // Text that the format refuses is emptied here and so gets the value 0.
    WtParseDate(digits, sizeof digits, code);
    return atoi(digits);
}

int WtDateComboInsert(HWND combo, const char* text, int code) {
    if (!combo || !text) return -1;
    int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (count < 0) return -1;
    // An empty text goes right behind the first entry. With fewer than two entries there are no
    // dates to compare, so the text goes to index 0 of an empty list or to index 1.
    if (!*text || count < 2)
        return (int)SendMessageA(combo, CB_INSERTSTRING, count > 0 ? 1 : 0, reinterpret_cast<LPARAM>(text));
    int value = WtDateValue(text, code);
    char item[256];
    for (int i = 1; i < count; ++i) {
        int len = (int)SendMessageA(combo, CB_GETLBTEXTLEN, i, 0);
        // An entry that would not fit the buffer with its terminator is passed over in the search.
        if (len < 0 || len >= (int)sizeof item) continue;
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        // The test is strict, so a date equal to one in the list goes behind it.
        if (WtDateValue(item, code) > value) return (int)SendMessageA(combo, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text));
    }
    return (int)SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}
