// Temporary: the least hot-button bar of the Portfolio window until the portfolio hot buttons
// land: the nine default buttons written where none is saved, and the buttons labelled from
// their saved states (undefined ones emptied and hidden). Colours are left to the real bar.
#include "portfolio/PortfolioCommands.h"

#include <stdio.h>
#include <string.h>

#include "level2/Level2.h"
#include "level2/WindowState.h"

namespace {

struct DefaultButton {
    const char* caption;
    int word;
    float offset;
    // COLORREF holds blue, green and red from the high byte down, so 0x3232C8 is red 200, green
    // 50, blue 50: a red face. By the same reading 0xBE3232 is blue and 0x329632 is green.
    COLORREF face;
};
// Row n - 1 belongs to the saved key "BUT+n", so reordering the rows changes which button gets
// which default.
const DefaultButton kDefaults[9] = {
    {"-.03", HOTBTN_WORD_OFFSET_DOWN, -0.03f, 0x3232C8}, {"-.02", HOTBTN_WORD_OFFSET_DOWN, -0.02f, 0x3232C8},
    {"-.01", HOTBTN_WORD_OFFSET_DOWN, -0.01f, 0x3232C8}, {"BID", HOTBTN_WORD_BID, 0.0f, 0xBE3232},
    {"MKT", HOTBTN_WORD_MARKET, 0.0f, 0xBE3232},         {"ASK", HOTBTN_WORD_ASK, 0.0f, 0xBE3232},
    {"+.01", HOTBTN_WORD_OFFSET_UP, 0.01f, 0x329632},    {"+.02", HOTBTN_WORD_OFFSET_UP, 0.02f, 0x329632},
    {"+.03", HOTBTN_WORD_OFFSET_UP, 0.03f, 0x329632},
};

void Key(char* psz, size_t cb, int n) { snprintf(psz, cb, "BUT+%d", n); }

// Words 0 to 2 don't count: a record with nothing set in words 3 to 95 is undefined, even if its
// label is filled in.
bool Defined(const tdWindowStateRec& rec)
{
    for (int w = 3; w <= 95; ++w)
        if (rec.awWord[w]) return true;
    return false;
}

} // namespace

void WriteDefaultHotButtons()
{
    for (int n = 1; n <= 9; ++n) {
        char szKey[16];
        Key(szKey, sizeof szKey, n);
        tdWindowStateRec rec;
        memset(&rec, 0, sizeof rec);
        // A full-size record is left as it is, even one with no word set, so a button saved as
        // empty does not get its default back.
        if (LoadWindowState(&rec, 0, szKey) == kWindowStateSize)
            continue;
        const DefaultButton& b = kDefaults[n - 1];
        tdHotKeyDefinition d;
        memset(&d, 0, sizeof d);
        // rec and d are two views of the same bytes: the flag is set through the word array, the
        // rest through named fields. The copies back and forth rely on both types having the same
        // size.
        memcpy(&rec, &d, sizeof rec);
        rec.awWord[b.word] = 1;
        memcpy(&d, &rec, sizeof d);
        d.fBump = b.offset;
        snprintf(d.szTierSize, sizeof d.szTierSize, "1");
        snprintf(d.szBump, sizeof d.szBump, "%s", b.caption);
        snprintf(d.szLabel, sizeof d.szLabel, "%s", b.caption);
        d.uFaceColour = b.face;
        d.uTextColour = 0xFFFFFF;
        memcpy(&rec, &d, sizeof rec);
        SaveWindowState(&rec, 0, szKey);
    }
}

void LoadPortfolioHotButtons(HWND hWnd)
{
    // Has to come before the loop, so that a first run already finds the defaults it labels the
    // buttons from.
    WriteDefaultHotButtons();
    for (int id = IDC_HOT_BUTTON_FIRST; id <= IDC_HOT_BUTTON_LAST; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        if (!h) continue;
        char szKey[16];
        Key(szKey, sizeof szKey, id - IDC_HOT_BUTTON_FIRST + 1);
        tdWindowStateRec rec;
        memset(&rec, 0, sizeof rec);
        bool bDefined = LoadWindowState(&rec, 0, szKey) == kWindowStateSize && Defined(rec);
        tdHotKeyDefinition d;
        memcpy(&d, &rec, sizeof d);
        // The saved label may fill its field with no terminator, so the precision bounds the read
        // and the buffer has one byte more.
        char szLabel[sizeof d.szLabel + 1];
        snprintf(szLabel, sizeof szLabel, "%.*s", (int)sizeof d.szLabel, d.szLabel);
        SetWindowTextA(h, bDefined ? szLabel : "");
        if (!bDefined) ShowWindow(h, SW_HIDE);
        SetPropA(h, "KdHotButtonDefined", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(bDefined ? 1 : 0)));
    }
}
