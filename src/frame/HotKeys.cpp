/*
 * Turns a key press into a key text, loads the record stored under that text and carries out the
 * window switch the record asks for. HandleHotKey runs the whole path: modifier state and key code
 * give the text, the loader fills a 1492-byte record, and 16-bit words at fixed offsets in it act
 * as switches, nonzero meaning set. The loader is a replaceable function pointer shared by the
 * lookups here.
 */
#include "frame/HotKeys.h"

#include <stdio.h>
#include <string.h>

#include "defaults/HotKeyText.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "level2/Level2.h"
#include "toolkit/KeyModifiers.h"

namespace {

HotKeyLoaderFn g_pfnLoader = LoadWindowState;

const int kRecordSize = 1492;

// Copies the two bytes out, so the offset needs no alignment within the byte buffer.
WORD Word(const BYTE* p, int nOffset) {
    WORD w;
    memcpy(&w, p + nOffset, 2);
    return w;
}

// Both ends are included: 6 to 190 tests 93 words.
bool AnyWord(const BYTE* p, int nFrom, int nTo) {
    for (int o = nFrom; o <= nTo; o += 2) {
        if (Word(p, o)) return true;
    }
    return false;
}

enum KeyClass { KC_ESC, KC_ARROW, KC_FKEY, KC_OTHER, KC_NONE };

// The order matters: F1-F12 also lie above 0x29, so they must be tested before the catch-all.
// Codes below the arrows other than Escape, such as Tab, Space and Home, give KC_NONE.
KeyClass Classify(UINT uVk) {
    if (uVk == VK_ESCAPE) return KC_ESC;
    if (uVk >= VK_LEFT && uVk <= VK_DOWN) return KC_ARROW;
    if (uVk >= VK_F1 && uVk <= VK_F12) return KC_FKEY;
    if (uVk >= 0x29) return KC_OTHER;
    return KC_NONE;
}

} // namespace

// Null restores LoadWindowState, so the pointer is never null when called.
void SetHotKeyLoader(HotKeyLoaderFn pfn) { g_pfnLoader = pfn ? pfn : LoadWindowState; }

bool BuildHotKeyText(UINT uVk, bool bShift, bool bCtrl, bool bAlt, char* pszOut, int cchOut, bool bLevel2) {
    pszOut[0] = 0;
    // The Level II window reads the keypad digits as digits and takes "~" as the arrows are taken.
    if (bLevel2 && uVk >= VK_NUMPAD0 && uVk <= VK_NUMPAD9) uVk = '0' + (uVk - VK_NUMPAD0);
    bool bTilde = bLevel2 && uVk == VK_OEM_3;
    KeyClass kc = bTilde ? KC_ARROW : Classify(uVk);
    if (kc == KC_NONE) return false;
    char szName[8];
    if (bTilde) lstrcpynA(szName, "~", sizeof szName);
    else HotKeyVirtualKeyName(uVk, szName, sizeof szName);
    // The prefix table: rows by the modifiers held, columns by the key's class; null = no text.
    // The prefixes are the editors' kinds, so an editor's text of a key is the key press's.
    const char* const kCtrl = HotKeyKindPrefix(HK_CTRL);
    const char* const kCtrlAlt = HotKeyKindPrefix(HK_CTRL_ALT);
    const char* const kCtrlShift = HotKeyKindPrefix(HK_CTRL_SHIFT);
    const char* const kKeys = HotKeyKindPrefix(HK_KEYS);
    const char* const kShift = HotKeyKindPrefix(HK_SHIFT);
    const char* pszPrefix = nullptr;
    // The bits form the row index: Ctrl+Shift+F5 gives 4|2 = 6 and column 1, hence the kCtrlShift
    // prefix. An empty prefix still yields a text; only null refuses the key.
    int nMods = (bCtrl ? 4 : 0) | (bShift ? 2 : 0) | (bAlt ? 1 : 0);
    if (kc == KC_ESC) {
        pszPrefix = nMods == 0 ? kKeys : "";
    } else {
        const char* const kTable[8][3] = {
            // arrows    F1-F12   other keys
            {kKeys, kKeys, nullptr},                  // none
            {kAltKeyPrefix, nullptr, nullptr},        // A
            {kShift, kShift, kShift},                 // S
            {"", nullptr, nullptr},                   // S, A
            {kCtrl, kCtrl, kCtrl},                    // C
            {kCtrlAlt, kCtrlAlt, kCtrlAlt},           // C, A
            {kCtrlShift, kCtrlShift, kCtrlShift},     // C, S
            {"", "", ""},                             // C, S, A
        };
        pszPrefix = kTable[nMods][kc == KC_ARROW ? 0 : kc == KC_FKEY ? 1 : 2];
    }
    if (!pszPrefix) return false;
    return ComposeHotKeyText(pszPrefix, szName, nullptr, pszOut, cchOut < 32 ? cchOut : 32);
}

// The buffer must hold a full record; any loader result but 1492 counts as no hot key.
int KeyDownToHotKeyText(UINT uVk, BYTE* pRecord) {
    char szKey[32];
    KeyModifiers m = ReadKeyModifiers();
    if (!BuildHotKeyText(uVk, m.bShift, m.bCtrl, m.bAlt, szKey, sizeof szKey)) return 0;
    return g_pfnLoader(pRecord, 0, szKey) == kRecordSize ? 1 : 0;
}

int HasHotKeyAction(BYTE* pRecord, int nNumber, const char* pszKeyText) {
    if (g_pfnLoader(pRecord, nNumber, pszKeyText) != kRecordSize) return 0;
    return AnyWord(pRecord, 6, 190) ? 1 : 0;
}

// The first switch word set decides, and next (60) wins over previous (62). If no view of the
// wanted kind turns up the result is 0, without trying later words.
int HotKeyWindowAction(HWND hWnd, const BYTE* pRecord) {
    if (Word(pRecord, 60) || Word(pRecord, 62)) {
        HWND w = Word(pRecord, 60) ? FindNextViewOfKind(hWnd, VT_LEVEL2) : FindPrevViewOfKind(hWnd, VT_LEVEL2);
        if (!w) return 0;
        ActivateWindow(w);
        return 1;
    }
    static const struct { int nOffset; ViewType nType; } kSwitch[] = {
        {64, VT_PORTFOLIO}, {132, VT_PENDING}, {134, VT_ORDERS}, {136, VT_CHART},
    };
    for (const auto& s : kSwitch) {
        if (!Word(pRecord, s.nOffset)) continue;
        for (int i = 1; i <= RegisteredViewCount(); ++i) {
            const tdViewRegRec* e = RegistryEntry(i);
            if (!e->hView) return 0;
            tdViewSettingsRec* p = ViewSettingsOf(e->hWnd);
            bool bMatch = p && p->nViewType == s.nType;
            // The match is computed before this unlock because it reads through the settings
            // pointer.
            UnlockViewData(e->hWnd);
            if (bMatch) {
                ActivateWindow(e->hWnd);
                return 1;
            }
        }
        return 0;
    }
    // No switch word is set here, so 1 only reports that some word from 6 to 138 is; words 140 to
    // 190 count in HasHotKeyAction alone.
    return AnyWord(pRecord, 6, 138) ? 1 : 0;
}

int HandleHotKey(HWND hWnd, UINT uVk) {
    BYTE abRecord[kRecordSize];
    memset(abRecord, 0, sizeof abRecord);
    if (!KeyDownToHotKeyText(uVk, abRecord)) return 0;
    return HotKeyWindowAction(hWnd, abRecord);
}
