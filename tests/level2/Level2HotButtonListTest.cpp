// The Level II window's multi-key hot buttons: a button's definition that runs its key list runs
// each listed key's stored definition in order, skips keys without one, reads the list within its
// bounds and does not follow a list inside a list. And the scan indicator parameters dialog as a
// real modal view.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "DesktopSession.h"
#include "Level2Session.h"
#include "defaults/HotButtons.h"
#include "feed/Feed.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "level2/ScanIndicators.h"
#include "orders/OrdersFixture.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

class Level2HotButtonList : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        InstallLevel2Desktop();
        SetDebugLogSink(RecordLogLine);
        LogLines().clear();
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        m_saved = HotButtons;
        char sz[8] = "IBM";
        ASSERT_GT(SubscribeSymbol(sz), 0);
    }
    void TearDown() override {
        HotButtons = m_saved;
        Desktop::TearDown();
        SetViewOpener(VT_LEVEL2, nullptr);
        SetDebugLogSink(nullptr);
    }
    HWND Open() { return OpenLevel2For("IBM"); }
    // A stored definition: action n set to 1, with a price text for action 61.
    static void Store(const char* pszKey, int nAction, const char* pszPrice = "") {
        tdWindowStateRec r;
        memset(&r, 0, sizeof r);
        r.awWord[nAction] = 1;
        lstrcpynA(r.HotKey.szLmtPrice, pszPrice, sizeof r.HotKey.szLmtPrice);
        ASSERT_EQ(SaveWindowState(&r, 0, pszKey), kWindowStateSize);
    }
    static void SetList(int nButton, uint32_t nKeys, std::vector<const char*> keys) {
        tdHotButtonRec& rec = HotButtons.aButton[nButton - 1];
        memset(&rec, 0, sizeof rec);
        rec.nKeys = nKeys;
        for (size_t i = 0; i < keys.size() && i < 10; ++i)
            memcpy(rec.aszKey[i], keys[i], strnlen(keys[i], sizeof rec.aszKey[i]));
    }
    // The keys run, in order, from the log.
    static std::vector<std::string> Executed() {
        std::vector<std::string> out;
        for (const std::string& l : LogLines()) {
            size_t n = l.find("Executing Hot Key CTL-");
            if (n == std::string::npos) continue;
            std::string k = l.substr(n + 22);
            out.push_back(k.substr(0, k.find(' ')));
        }
        return out;
    }
    static std::string Field(HWND h, int nId) { return Text(GetDlgItem(h, nId)); }
    tdHotButtonTable m_saved;
};

TEST_F(Level2HotButtonList, PressingTheButtonRunsItsListedKeysInOrder) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    Store("BUT+3", 78);
    Store("CTL-F1", 61, "11.11");
    Store("CTL-F3", 61, "12.34");
    Store("CTL-F4", 0);  // stored without an action
    SetList(3, 4, {"CTL-F1", "CTL-F2", "CTL-F4", "CTL-F3"});
    LogLines().clear();
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(HotButtonControl(3), BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return Field(h, IDC_L2_PRICE) == "12.34"; }, 5000)) << Field(h, IDC_L2_PRICE);
    EXPECT_EQ(Executed(), (std::vector<std::string>{"BUT+3", "CTL-F1", "CTL-F3"}));
    // The list button's own definition fills nothing: it only runs the list.
    EXPECT_EQ(RunHotButtonCommands(h, 3), 2);
}

TEST_F(Level2HotButtonList, TheListIsReadWithinItsBounds) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    // A full 16-character name without its zero, and a count past ten.
    Store("ABCDEFGHIJKLMNOP", 61, "9.99");
    SetList(5, 1000, {"ABCDEFGHIJKLMNOP"});
    tdHotButtonRec& rec = HotButtons.aButton[4];
    for (int i = 1; i < 10; ++i) memcpy(rec.aszKey[i], "ABCDEFGHIJKLMNOP", 16);
    LogLines().clear();
    EXPECT_EQ(RunHotButtonCommands(h, 5), 10);
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "9.99");
    // Buttons outside 1-16 and windows that are no Level II window run nothing.
    for (int n : {0, 17, -1}) EXPECT_EQ(RunHotButtonCommands(h, n), 0) << n;
    EXPECT_EQ(RunHotButtonCommands(g_hMDIClient, 5), 0);
}

TEST_F(Level2HotButtonList, AListInsideAListIsNotFollowed) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    // Button 1's list names button 2's key, whose list names button 1's again.
    Store("BUT+1", 78);
    Store("BUT+2", 78);
    Store("CTL-F7", 61, "7.77");
    SetList(1, 2, {"BUT+2", "CTL-F7"});
    SetList(2, 1, {"BUT+1"});
    LogLines().clear();
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(HotButtonControl(1), BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return Field(h, IDC_L2_PRICE) == "7.77"; }, 5000));
    EXPECT_EQ(Executed(), (std::vector<std::string>{"BUT+1", "BUT+2", "CTL-F7"}));
    EXPECT_TRUE(Logged("Hot Button List Inside A List Skipped 2"));
}

// The shown indicator dialog (its caption may be empty).
BOOL CALLBACK IsIndicatorDialog(HWND h, LPARAM l) {
    if (IsWindowVisible(h) && GetDlgItem(h, IDC_SCANIND_1) && GetDlgItem(h, IDC_SCANIND_3)) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}
HWND FindIndicatorDialog() {
    HWND hFound = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), IsIndicatorDialog, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

class ScanIndicatorDialog : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        memcpy(m_saved, ScanIndicatorTable, sizeof m_saved);
    }
    void TearDown() override {
        memcpy(ScanIndicatorTable, m_saved, sizeof m_saved);
        Desktop::TearDown();
    }
    tdScanIndicatorEntry m_saved[kScanIndicators];
};

TEST_F(ScanIndicatorDialog, ShowsTheParametersAndOkStoresThemTruncatedKeepingTheFourth) {
    struct Case {
        int nIndicator;
        const char* pszCaption;
        std::vector<std::string> shown;
        std::vector<std::string> typed;  // empty: Cancel
        std::vector<int> after;
    } kCases[] = {
        {2, "Bollinger Band Buy", {"30", "1", "1"}, {"20.9", "2", "-3.7"}, {20, 2, -3}},
        {3, "Bollinger Band Sell", {"30", "1", "1"}, {}, {30, 1, 1}},
        {4, "MACD Buy", {"26", "12", "9"}, {"12", "26", "9"}, {12, 26, 9}},
        {5, "MACD Sell", {"26", "12", "9"}, {}, {26, 12, 9}},
        {10, "Moving Average Envelope Buy", {"18", "10", "10"}, {" 5 ", "0.99", "1e2"}, {5, 0, 100}},
        {11, "Moving Average Envelope Sell", {"18", "10", "10"}, {}, {18, 10, 10}},
        {7, "", {"0", "0", "0"}, {"1", "2", "3"}, {1, 2, 3}},
    };
    const int kFields[3] = {IDC_SCANIND_1, IDC_SCANIND_2, IDC_SCANIND_3};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nIndicator);
        ScanIndicatorTable[c.nIndicator].nValue = 4242;
        kdtest::ModalScript s;
        s.Add(kdtest::WhenShown(FindIndicatorDialog, [&](HWND h) {
            EXPECT_EQ(Text(h), c.pszCaption);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(Text(GetDlgItem(h, kFields[i])), c.shown[i]) << i;
                if (!c.typed.empty()) SetDlgItemTextA(h, kFields[i], c.typed[i].c_str());
            }
            PostMessageA(h, WM_COMMAND, c.typed.empty() ? IDCANCEL : IDOK, 0);
        }));
        EXPECT_EQ(ShowScanIndicatorDialog(g_hFrameWnd, c.nIndicator), c.typed.empty() ? 0 : 1);
        EXPECT_TRUE(s.Finished());
        EXPECT_FALSE(s.GaveUp());
        const tdScanIndicatorEntry& e = ScanIndicatorTable[c.nIndicator];
        EXPECT_EQ((std::vector<int>{e.anParam[0], e.anParam[1], e.anParam[2]}), c.after);
        EXPECT_EQ(e.nValue, 4242);
    }
    EXPECT_EQ(ShowScanIndicatorDialog(g_hFrameWnd, -1), -1);
    EXPECT_EQ(ShowScanIndicatorDialog(g_hFrameWnd, kScanIndicators), -1);
}

TEST_F(ScanIndicatorDialog, AFieldThatIsNoNumberIsRefusedAndNothingStored) {
    for (const char* pszBad : {"abc", "", "12x", "1e12", "nan"}) {
        SCOPED_TRACE(pszBad);
        kdtest::ModalScript s;
        bool bStayed = false;
        s.Add(kdtest::WhenShown(FindIndicatorDialog, [&](HWND h) {
            SetDlgItemTextA(h, IDC_SCANIND_1, "7");
            SetDlgItemTextA(h, IDC_SCANIND_2, pszBad);
            SendMessageA(h, WM_COMMAND, IDOK, 0);
            bStayed = IsWindow(h) && IsWindowVisible(h);
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(ShowScanIndicatorDialog(g_hFrameWnd, 4), 0);
        EXPECT_TRUE(s.Finished());
        EXPECT_FALSE(s.GaveUp());
        EXPECT_TRUE(bStayed) << "the dialog stays open";
        EXPECT_EQ(ScanIndicatorTable[4].anParam[0], 26);
        EXPECT_EQ(ScanIndicatorTable[4].anParam[1], 12);
    }
}

} // namespace
