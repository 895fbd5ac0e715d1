// Hot keys: the key texts of the modifier table and the window switches of a record.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "frame/HotKeys.h"

namespace {

// One row of the table: a virtual key with its modifiers, and the text expected for it.
struct KeyCase {
    UINT uVk;
    bool bShift, bCtrl, bAlt;
    const char* pszText; // null: not a hot key
};

class HotKeyText : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HotKeyText, ModifierTable) {
    const KeyCase& c = GetParam();
    char sz[32];
    bool b = BuildHotKeyText(c.uVk, c.bShift, c.bCtrl, c.bAlt, sz, sizeof sz);
    // A refused key must also leave an empty string in the buffer, not just answer false.
    if (!c.pszText) {
        EXPECT_FALSE(b) << sz;
        EXPECT_STREQ(sz, "");
    } else {
        EXPECT_TRUE(b);
        EXPECT_STREQ(sz, c.pszText);
    }
}

// The texts are not simply a prefix per modifier plus a key name: Escape with Shift gives "ESC"
// while Escape alone gives "+000ESC", and Ctrl+F5 is joined with "-" but Shift+F12 with "+".
INSTANTIATE_TEST_SUITE_P(
    Table, HotKeyText,
    ::testing::Values(KeyCase{'A', false, false, false, nullptr},
                      KeyCase{'A', true, true, false, "+SFTA"},
                      KeyCase{VK_F5, false, true, false, "CTL-F5"},
                      KeyCase{VK_RIGHT, false, false, false, "+000RARROW"},
                      KeyCase{VK_ESCAPE, true, false, false, "ESC"},
                      KeyCase{VK_ESCAPE, false, false, false, "+000ESC"},
                      KeyCase{VK_F5, false, false, true, nullptr},
                      KeyCase{VK_LEFT, false, false, true, "ALT+LARROW"},
                      KeyCase{VK_LEFT, false, true, true, "+ALTLARROW"},
                      KeyCase{VK_F3, true, true, true, "F3"},
                      KeyCase{VK_F3, false, false, false, "+000F3"},
                      KeyCase{VK_F12, true, false, false, "SFT+F12"},
                      KeyCase{VK_UP, true, false, true, "UARROW"},
                      KeyCase{'7', false, true, false, "CTL-7"},
                      KeyCase{'B', false, true, true, "+ALTB"},
                      KeyCase{VK_RETURN, false, true, false, nullptr},
                      KeyCase{VK_HOME, true, false, false, nullptr}));

// Records by key text, for the loader the hot keys read through.
BYTE g_abRecord[1492];
std::string g_key;
// Returns the same record for every key and notes what was asked for: key "CTL-F5" with number 0
// is kept as "CTL-F50". The result is the record's size in bytes.
int Loader(void* pRec, int nNumber, const char* pszKey) {
    g_key = std::string(pszKey) + std::to_string(nNumber);
    memcpy(pRec, g_abRecord, sizeof g_abRecord);
    return 1492;
}

// The offset counts bytes, not words.
void SetWord(int nOffset, WORD w) { memcpy(g_abRecord + nOffset, &w, 2); }

TEST(HotKeyRecord, AnyOfTheNinetyThreeWordsDefinesTheKey) {
    SetHotKeyLoader(Loader);
    memset(g_abRecord, 0, sizeof g_abRecord);
    BYTE ab[1492];
    EXPECT_EQ(HasHotKeyAction(ab, 0, "CTL-F5"), 0);
    EXPECT_EQ(g_key, "CTL-F50");
    SetWord(190, 1);
    EXPECT_EQ(HasHotKeyAction(ab, 0, "CTL-F5"), 1);
    EXPECT_EQ(HotKeyWindowAction(nullptr, g_abRecord), 0) << "byte 190 is past the 67 words";
    // Word 190 is still set here, so the change from 0 to 1 comes from word 100 alone.
    SetWord(100, 1);
    EXPECT_EQ(HotKeyWindowAction(nullptr, g_abRecord), 1) << "the view carries the action out";
    // The loader is shared by the whole program, so it is taken out again before other tests run.
    SetHotKeyLoader(nullptr);
}

TEST(HotKeyRecord, OrdersWordWithoutAnOrdersWindowAnswersZero) {
    // The record is a global that may still hold another test's words, so it is cleared before the
    // one word under test is set.
    memset(g_abRecord, 0, sizeof g_abRecord);
    SetWord(134, 1);
    EXPECT_EQ(HotKeyWindowAction(nullptr, g_abRecord), 0);
}

} // namespace
