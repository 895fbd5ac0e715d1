/*
 * Turns a hot key's kind, key code and application into the text under which its definition is
 * stored. The kind number indexes one constant table, read by three bounds-checked getters, so the
 * table rows must stay in the order of the HotKeyKind enum. A key press passes through
 * HotKeyVirtualKeyName for its name, then ComposeHotKeyText joins prefix, name and application.
 */
#include "defaults/HotKeyText.h"

#include <stdio.h>
#include <string.h>

namespace {

struct KindRec {
    const char* pszPrefix;
    const char* pszTable;
    const char* pszEditor;
};
const KindRec kKinds[kHotKeyKinds] = {
    {"CTL-", "ctrl.tab", "Ctrl"},
    {"+ALT", "ctrlalt.tab", "Ctrl + Alt"},
    {"+SFT", "ctrlsft.tab", "Ctrl + Shft"},
    {"+000", "keys.tab", "Keys"},
    {"SFT+", "shift.tab", "Shft"},
    {"BUT+", nullptr, "Buttons"},
};

} // namespace

const char kAltKeyPrefix[] = "ALT+";

const char* HotKeyKindPrefix(int nKind) { return nKind >= 0 && nKind < kHotKeyKinds ? kKinds[nKind].pszPrefix : ""; }
const char* HotKeyKindTable(int nKind) { return nKind >= 0 && nKind < kHotKeyKinds ? kKinds[nKind].pszTable : nullptr; }
const char* HotKeyKindEditorText(int nKind) { return nKind >= 0 && nKind < kHotKeyKinds ? kKinds[nKind].pszEditor : ""; }

void HotKeyVirtualKeyName(UINT uVk, char* pszOut, int cchOut) {
    if (!pszOut || cchOut <= 0) return;
    static const struct { UINT uVk; const char* pszName; } kNames[] = {
        {VK_ESCAPE, "ESC"}, {VK_LEFT, "LARROW"}, {VK_UP, "UARROW"}, {VK_RIGHT, "RARROW"}, {VK_DOWN, "DARROW"},
    };
    for (const auto& n : kNames) {
        if (n.uVk == uVk) {
            lstrcpynA(pszOut, n.pszName, cchOut);
            return;
        }
    }
    // VK_F3 gives "F3". Letter and digit keys have virtual key codes equal to their ASCII codes,
    // so the cast gives "A" for the A key.
    if (uVk >= VK_F1 && uVk <= VK_F12) snprintf(pszOut, static_cast<size_t>(cchOut), "F%u", uVk - VK_F1 + 1);
    else snprintf(pszOut, static_cast<size_t>(cchOut), "%c", static_cast<char>(uVk));
}

bool ComposeHotKeyText(const char* pszPrefix, const char* pszName, const char* pszApp, char* pszOut, int cchOut) {
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    if (!pszName || !*pszName) return false;
    // "CTL-", "A" and "OTC" give "CTL-AOTC"; "Global", "Local" or a null application gives
    // "CTL-A".
    const char* pszSuffix = pszApp && strcmp(pszApp, "Global") != 0 && strcmp(pszApp, "Local") != 0 ? pszApp : "";
    snprintf(pszOut, static_cast<size_t>(cchOut), "%s%.31s%s", pszPrefix ? pszPrefix : "", pszName, pszSuffix);
    return true;
}
