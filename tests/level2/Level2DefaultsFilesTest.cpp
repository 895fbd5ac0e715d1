// The defaults files of the Level II window modes as files of a throw-away installation: both
// forms written and read back byte for byte, the file each mode and skin uses, a fundamental
// field list whose count is past three, and a file cut short.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "Level2CommandsFixture.h"
#include "defaults/TdFile.h"
#include "level2/Level2DefaultsFiles.h"
#include "level2/Level2Fundamentals.h"
#include "level2/Level2.h"
#include "feed/FeedHost.h"
#include "feed/Sis.h"
#include "level2/Level2Menu.h"
#include "level2/Level2Utils.h"
#include "level2/Montage.h"
#include "defaults/ProfileSetup.h"
#include "orders/OrderConfirm.h"
#include "level2/Level2Data.h"
#include "level2/Level2Window.h"
#include "defaults/WindowPrefs.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "WinTbl.h"
#include "toolkit/VfmFile.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

// Two fundamental fields: "P/E" (id 41 of section 2) and "Yield" (57 of 3).
void TwoFields(tdDataFieldList* pList) {
    memset(pList, 0, sizeof *pList);
    pList->nCount = 2;
    const struct {
        const char* pszLabel;
        int nId, nSection;
    } kFields[] = {{"P/E", 41, 2}, {"Yield", 57, 3}};
    for (int i = 0; i < 2; ++i) {
        DataFieldItem e;
        memset(&e, 0, sizeof e);
        lstrcpynA(e.szCaption, kFields[i].pszLabel, sizeof e.szCaption);
        e.nFieldId = kFields[i].nId;
        e.nSection = kFields[i].nSection;
        memcpy(pList->aEntry[i], &e, sizeof e);
    }
}

// A record whose every part is told apart by its bytes.
void Fill(Level2DefaultsRecord* r) {
    for (size_t i = 0; i < sizeof r->abParams; ++i) r->abParams[i] = static_cast<BYTE>(i * 7 + 1);
    for (size_t i = 0; i < sizeof r->abSettings; ++i) r->abSettings[i] = static_cast<BYTE>(i + 3);
    for (size_t i = 0; i < sizeof r->abViewData; ++i) r->abViewData[i] = static_cast<BYTE>(0x0A + i);  // line feeds too
    BYTE* pOptions = reinterpret_cast<BYTE*>(&r->Options);
    for (size_t i = 0; i < sizeof r->Options; ++i) pOptions[i] = static_cast<BYTE>(i * 13);
    TdSetProfileName(&r->Defaults, "Desk");
    r->Defaults.Flat.nEqSizeDef = 300;
    r->rcWindow = RECT{10, 20, 460, 260};
    TwoFields(&r->Fields);
}

TEST(Level2DefaultsFiles, EachModeAndSkinHasItsFile) {
    struct Case {
        int nMode, nSkin;
        const char* pszFile;
    } kCases[] = {{0, 0, "lvlii.def"}, {0, 4, "lvlii.def"}, {0, 5, "Openbook.def"}, {1, 0, "oentry.def"},
                  {1, 5, "oentry.def"}, {2, 5, "Openbook.def"}, {3, 0, "optl.def"}};
    for (const Case& c : kCases) EXPECT_STREQ(Level2DefaultsFileName(c.nMode, c.nSkin), c.pszFile) << c.nMode << "/" << c.nSkin;
    EXPECT_TRUE(Level2DefaultsFormB(3));
    EXPECT_FALSE(Level2DefaultsFormB(0));
}

class Level2DefaultsFile : public Level2Commands {
protected:
    // The installation's profile "Desk": the window's trade defaults with the equities default
    // size, and the display options given (the built-in ones without).
    static void SaveDeskProfile(const tdLevel2Data* d, uint32_t nSize, const tdLevel2Options* pOptions) {
        char szDir[MAX_PATH];
        GetCurrentDirectoryA(sizeof szDir, szDir);
        SetProfileFolders(szDir);
        CreateDirectoryA("Profiles", nullptr);
        CreateDirectoryA("Profiles\\.Desk", nullptr);
        TradeDefaults desk;
        TradeDefaultsCopy(&desk, &d->Defaults);
        desk.Flat.nEqSizeDef = nSize;
        ASSERT_TRUE(SaveProfileFile("Desk", PT_LEVEL2, &desk, reinterpret_cast<const BYTE*>(pOptions), nullptr));
    }
};

TEST_F(Level2DefaultsFile, BothFormsReadBackByteForByte) {
    for (bool bFormB : {false, true}) {
        SCOPED_TRACE(bFormB ? "form B" : "form A");
        const char* pszFile = bFormB ? "optl.def" : "lvlii.def";
        Level2DefaultsRecord r;
        Fill(&r);
        ASSERT_TRUE(WriteLevel2DefaultsFile(pszFile, bFormB, r));
        std::string first = ReadWholeFile(pszFile);
        size_t nExpected = 792 + (bFormB ? 228 + 132 : 0) + 1060 + TradeDefaultsSize(&r.Defaults) + 16 + 8 + 3 * 120;
        EXPECT_EQ(first.size(), nExpected) << "raw bytes, no line ends added";
        Level2DefaultsRecord back;
        ASSERT_EQ(ReadLevel2DefaultsFile(pszFile, bFormB, &back), bFormB ? 7 : 5);
        EXPECT_EQ(memcmp(back.abParams, r.abParams, sizeof r.abParams), 0);
        if (bFormB) {
            EXPECT_EQ(memcmp(back.abViewData, r.abViewData, sizeof r.abViewData), 0);
        }
        EXPECT_EQ(memcmp(&back.Options, &r.Options, sizeof r.Options), 0);
        EXPECT_STREQ(TdProfileName(&back.Defaults), "Desk");
        EXPECT_EQ(back.Defaults.Flat.nEqSizeDef, 300u);
        EXPECT_EQ(back.rcWindow.right, 460);
        ASSERT_EQ(back.Fields.nCount, 2);
        DataFieldItem e;
        memcpy(&e, back.Fields.aEntry[1], sizeof e);
        EXPECT_STREQ(e.szCaption, "Yield") << "the label from the sixth byte";
        EXPECT_EQ(e.nFieldId, 57);
        EXPECT_EQ(e.nSection, 3);
        // What was read writes the same bytes again.
        ASSERT_TRUE(WriteLevel2DefaultsFile(pszFile, bFormB, back));
        EXPECT_TRUE(ReadWholeFile(pszFile) == first);
        // The count is "%d" in its 8 bytes.
        size_t nList = nExpected - 8 - 3 * 120;
        EXPECT_EQ(first.substr(nList, 8), std::string("2\0\0\0\0\0\0\0", 8));
    }
}

TEST_F(Level2DefaultsFile, ACountPastThreeLoadsNoFieldsAndAShortFileKeepsWhatItLacks) {
    Level2DefaultsRecord r;
    Fill(&r);
    ASSERT_TRUE(WriteLevel2DefaultsFile("lvlii.def", false, r));
    std::string bytes = ReadWholeFile("lvlii.def");
    size_t nList = bytes.size() - 8 - 3 * 120;
    std::string four = bytes;
    four.replace(nList, 8, std::string("4\0\0\0\0\0\0\0", 8));
    ASSERT_TRUE(WriteWholeFile("lvlii.def", four));
    Level2DefaultsRecord back;
    EXPECT_EQ(ReadLevel2DefaultsFile("lvlii.def", false, &back), 5);
    EXPECT_EQ(back.Fields.nCount, 0);
    // Cut inside the trade defaults: the parameter block and options are taken, the rest kept.
    ASSERT_TRUE(WriteWholeFile("lvlii.def", bytes.substr(0, 792 + 1060 + 100)));
    Level2DefaultsRecord part;
    TdSetProfileName(&part.Defaults, "Kept");
    part.rcWindow = RECT{1, 2, 3, 4};
    EXPECT_EQ(ReadLevel2DefaultsFile("lvlii.def", false, &part), 2);
    EXPECT_EQ(memcmp(part.abParams, r.abParams, sizeof r.abParams), 0);
    EXPECT_STREQ(TdProfileName(&part.Defaults), "Kept");
    EXPECT_EQ(part.rcWindow.right, 3);
    EXPECT_EQ(ReadLevel2DefaultsFile("missing.def", false, &part), 0);
}

// Whatever the save asks (the profile name dialog first), cancelled; its caption kept.
std::vector<std::string> s_asked;
BOOL CALLBACK CancelNameDialog(HWND hWnd, LPARAM) {
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd)) return TRUE;
    for (int nId : {IDCANCEL, IDNO, IDOK}) {
        HWND hButton = GetDlgItem(hWnd, nId);
        if (!hButton) continue;
        char sz[128] = "";
        GetWindowTextA(hWnd, sz, sizeof sz);
        s_asked.push_back(sz);
        PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
        break;
    }
    return TRUE;
}
VOID CALLBACK CancelNameDialogs(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), CancelNameDialog, 0); }

TEST_F(Level2DefaultsFile, ASaveWhoseOpeningProfileDoesNotLoadWritesNothing) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    UINT_PTR uTimer = SetTimer(nullptr, 0, 40, CancelNameDialogs);
    for (int nCommand : {7777, 7774, 6793}) {
        LogLines().clear();
        SendMessageA(h, WM_COMMAND, nCommand, 0);
        EXPECT_TRUE(Logged("Save as default: the opening profile did not load")) << nCommand;
    }
    KillTimer(nullptr, uTimer);
    for (const char* pszFile : {"lvlii.def", "Openbook.def", "oentry.def", "optl.def"})
        EXPECT_EQ(GetFileAttributesA(pszFile), INVALID_FILE_ATTRIBUTES) << pszFile;
}

TEST_F(Level2DefaultsFile, AProfileChangeAppliesItsTradeDefaultsAndLogsEitherWay) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    SaveDeskProfile(d, 700, nullptr);
    LogLines().clear();
    ChangeLevel2Profile(h, "NoSuch");
    EXPECT_TRUE(Logged("MMID,("));
    EXPECT_TRUE(Logged("Failed to change profile to: NoSuch"));
    EXPECT_STRNE(TdProfileName(&d->Defaults), "NoSuch");
    ChangeLevel2Profile(h, "Desk");
    EXPECT_TRUE(Logged("user changed profile to: Desk"));
    EXPECT_STREQ(TdProfileName(&d->Defaults), "Desk");
    EXPECT_EQ(d->Defaults.Flat.nEqSizeDef, 700u);
    // The current profile again does nothing and logs nothing.
    LogLines().clear();
    d->Defaults.Flat.nEqSizeDef = 5;
    ChangeLevel2Profile(h, "Desk");
    EXPECT_FALSE(Logged("profile to"));
    EXPECT_EQ(d->Defaults.Flat.nEqSizeDef, 5u);
}

// The window's menu as a trader uses it: the "Trade Defaults" popup lists the profiles with the
// window's own checked and its items switch the profile (display options too); the confirmation
// and trade-default warning items toggle and log; "Change Book Names", "Extended Option Data"
// and the per-market option invert their settings.
TEST_F(Level2DefaultsFile, TheMenuSwitchesProfilesAndTogglesItsSettings) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    tdLevel2Options o = d->Options;
    o.nEquityWithOption = !d->Options.nEquityWithOption;
    SaveDeskProfile(d, 800, &o);

    HMENU hMenu = BuildLevel2ProfileMenu(h);
    ASSERT_TRUE(hMenu);
    std::vector<std::string> items;
    int nDesk = -1;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char sz[64] = "";
        GetMenuStringA(hMenu, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
        items.push_back(sz);
        if (strcmp(sz, "Desk") == 0) nDesk = static_cast<int>(GetMenuItemID(hMenu, i));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"<setup...>", "<standard>", "Desk"}));
    DestroyMenu(hMenu);
    ASSERT_GE(nDesk, kProfileMenuFirstId);
    int nEquityWithOption = d->Options.nEquityWithOption;
    SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(nDesk), 0);
    EXPECT_STREQ(TdProfileName(&d->Defaults), "Desk");
    EXPECT_EQ(d->Defaults.Flat.nEqSizeDef, 800u);
    EXPECT_NE(d->Options.nEquityWithOption, nEquityWithOption) << "the profile's display options";
    hMenu = BuildLevel2ProfileMenu(h);
    EXPECT_EQ(GetMenuState(hMenu, static_cast<UINT>(nDesk), MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    DestroyMenu(hMenu);

    // The toggles, each twice.
    int nConfirm = OrderConfirmMode;
    OrderConfirmMode = kOrderConfirmOff;
    SendMessageA(h, WM_COMMAND, 6970, 0);
    EXPECT_EQ(OrderConfirmMode, 0);
    EXPECT_TRUE(Logged("Enable Confirmation "));
    SendMessageA(h, WM_COMMAND, 6970, 0);
    EXPECT_EQ(OrderConfirmMode, kOrderConfirmOff);
    EXPECT_TRUE(Logged("Disable Confirmation "));
    OrderConfirmMode = nConfirm;
    d->Defaults.Flat.wDuplicateWarning = 0;
    SendMessageA(h, WM_COMMAND, 7020, 0);
    EXPECT_EQ(d->Defaults.Flat.wDuplicateWarning, 1);
    EXPECT_TRUE(Logged("Enable Trade Default Warning"));
    SendMessageA(h, WM_COMMAND, 7020, 0);
    EXPECT_EQ(d->Defaults.Flat.wDuplicateWarning, 0);
    EXPECT_TRUE(Logged("Disable Trade Default Warning"));
    nEquityWithOption = d->Options.nEquityWithOption;
    SendMessageA(h, WM_COMMAND, 6536, 0);
    EXPECT_NE(d->Options.nEquityWithOption, nEquityWithOption);
    int nHide = d->Options.nHideOptionData;
    SendMessageA(h, WM_COMMAND, 6790, 0);
    EXPECT_NE(d->Options.nHideOptionData, nHide);
    SendMessageA(h, WM_COMMAND, 6790, 0);
    EXPECT_EQ(d->Options.nHideOptionData, nHide);
    int nMarket = d->bMarketCode;
    ASSERT_GE(nMarket, 1);
    bool bBefore = (g_abPerMarketMontageOption[nMarket] & 1) != 0;
    SendMessageA(h, WM_COMMAND, 6110, 0);
    EXPECT_NE((g_abPerMarketMontageOption[nMarket] & 1) != 0, bBefore);
    EXPECT_NE((MontageGetOptionBytes(d->pMontage).mode & 0x04) != 0, bBefore) << "the window on that market follows";
    SendMessageA(h, WM_COMMAND, 6110, 0);
    EXPECT_EQ((g_abPerMarketMontageOption[nMarket] & 1) != 0, bBefore);
    // "View ...": the frame is asked for the window with the window's symbol as its command symbol.
    char szCommand[32] = "";
    char* pszSaved = g_Host.pszCommandSymbol;
    g_Host.pszCommandSymbol = szCommand;
    {
        FakeFrame frame([&] { return std::string(szCommand); });
        for (WORD w : {5639, 5640, 5641, 5643}) SendMessageA(h, WM_COMMAND, w, 0);
        ASSERT_EQ(frame.asks.size(), 4u);
        EXPECT_EQ(frame.asks[0].uMsg, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(LOWORD(frame.asks[0].wParam), 5639);
        EXPECT_EQ(LOWORD(frame.asks[3].wParam), 5643);
        EXPECT_EQ(frame.asks[0].shared, "IBM");
    }
    g_Host.pszCommandSymbol = pszSaved;
}

// A new window takes its mode's defaults file: its size, the colours (white pairs made readable),
// the display options (its skin kept), the trade defaults, which become the process's as well,
// and the fundamental fields.
TEST_F(Level2DefaultsFile, ANewWindowTakesItsModesDefaultsFile) {
    TradeDefaults process;
    TradeDefaultsAssign(&process, &Level2TradeDefaults);
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    const tdLevel2Data* d = Level2DataOf(h);
    const tdViewDataRec* v = Level2ViewDataOf(h);
    ASSERT_TRUE(v && v->pParams);
    Level2DefaultsRecord r;
    memcpy(r.abParams, v->pParams, sizeof r.abParams);
    r.abParams[40] = static_cast<BYTE>(r.abParams[40] ^ 0x5A);
    tdViewParamsRec* p = reinterpret_cast<tdViewParamsRec*>(r.abParams);
    for (int i : {8, 9, 21, 22, 23, 24, 25, 26}) p->aText[i] = RGB(255, 255, 255);
    r.Options = d->Options;
    r.Options.nEquityWithOption = !d->Options.nEquityWithOption;
    r.Options.wStyle = static_cast<uint16_t>(d->Options.wStyle + 1);
    TradeDefaultsAssign(&r.Defaults, &d->Defaults);
    TdSetProfileName(&r.Defaults, "Desk");
    r.Defaults.Flat.nEqSizeDef = 900;
    r.rcWindow = RECT{10, 20, 510, 320};
    TwoFields(&r.Fields);
    ASSERT_TRUE(WriteLevel2DefaultsFile("lvlii.def", false, r));
    HWND h2 = Open();
    ASSERT_NE(h2, nullptr);
    const tdLevel2Data* d2 = Level2DataOf(h2);
    const tdViewDataRec* v2 = Level2ViewDataOf(h2);
    ASSERT_TRUE(d2 && v2 && v2->pParams);
    RECT rc;
    GetWindowRect(h2, &rc);
    EXPECT_EQ(rc.right - rc.left, 500);
    EXPECT_EQ(rc.bottom - rc.top, 300);
    // 21/22 and 23/24 blue and red, 25/26 black; the tick pair 8/9 stays as the file has it.
    const tdViewParamsRec* p2 = static_cast<const tdViewParamsRec*>(v2->pParams);
    struct Want {
        int i;
        COLORREF clr;
    } kWant[] = {{21, RGB(0, 0, 255)}, {22, RGB(255, 0, 0)}, {23, RGB(0, 0, 255)}, {24, RGB(255, 0, 0)},
                 {25, RGB(0, 0, 0)},   {26, RGB(0, 0, 0)},   {8, RGB(255, 255, 255)}};
    for (const Want& w : kWant) EXPECT_EQ(p2->aText[w.i], w.clr) << w.i;
    FixUpLevel2Colors(r.abParams, false);
    EXPECT_EQ(memcmp(v2->pParams, r.abParams, sizeof r.abParams), 0);
    EXPECT_EQ(d2->Fields.nCount, 2);
    EXPECT_EQ(Field(h2, IDC_L2_FUND_LABEL1), "P/E");
    EXPECT_EQ(d2->Options.nEquityWithOption, r.Options.nEquityWithOption);
    EXPECT_EQ(d2->Options.wStyle, d->Options.wStyle) << "the current skin stays";
    EXPECT_STREQ(TdProfileName(&d2->Defaults), "Desk");
    EXPECT_EQ(d2->Defaults.Flat.nEqSizeDef, 900u);
    EXPECT_EQ(Level2TradeDefaults.Flat.nEqSizeDef, 900u) << "the process default too";
    DeleteFileA("lvlii.def");
    TradeDefaultsAssign(&Level2TradeDefaults, &process);
}

const char* TestLayoutName() { return "Desk1.lay"; }

// The window's record in the layout's ".VFS" store, written at a layout save and read when the
// window is made again: its colours, trade defaults and options; a record whose parameter block
// says it is older (second word below 1,852) keeps the process trade defaults and options.
TEST_F(Level2DefaultsFile, TheLayoutRecordKeepsTheWindowsBlocks) {
    auto saved = g_Host.pfnCurrentLayoutName;
    g_Host.pfnCurrentLayoutName = TestLayoutName;
    TradeDefaults process;
    TradeDefaultsAssign(&process, &Level2TradeDefaults);
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    tdViewDataRec* v = Level2ViewDataOf(h);
    ASSERT_TRUE(d && v && v->pParams);
    d->Defaults.Flat.nEqSizeDef = 4321;
    d->Options.nEquityWithOption = 7;
    ASSERT_TRUE(SaveLevel2Vfs("IBM", h));
    long nNumber = v->nLevel2Link;
    EXPECT_EQ(nNumber, static_cast<long>(reinterpret_cast<intptr_t>(h))) << "the handle is the layout number";
    char szKey[64];
    snprintf(szKey, sizeof szKey, "IBM%ld.mm", nNumber);
    // The record as stored.
    std::string bytes;
    {
        VfmFile* f = VfmOpen("Desk1.VFS");
        ASSERT_TRUE(f);
        ASSERT_NE(VfmOpenRecord(f, szKey, VFM_OPEN_EXISTS), VFM_NO_RECORD) << szKey;
        VfmRecord* r = VfmOpenRecord(f, szKey, VFM_OPEN_READ);
        bytes.resize(VfmRecordLength(r));
        EXPECT_EQ(VfmRead(r, &bytes[0], static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
        VfmCloseRecord(r);
        VfmClose(f);
    }
    int nTd = TradeDefaultsSize(&d->Defaults);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(792 + nTd + 1060 + 8 + 360));
    uint16_t w;
    memcpy(&w, &bytes[2], 2);
    EXPECT_EQ(w, nTd + 2208);
    int32_t nEquity;
    memcpy(&nEquity, &bytes[792 + nTd + 36], 4);
    EXPECT_EQ(nEquity, 7);
    EXPECT_EQ(bytes.substr(792 + nTd + 1060, 8), std::string("0\0\0\0\0\0\0\0", 8));

    // A second window of the same layout number reads it back.
    HWND h2 = Open();
    ASSERT_NE(h2, nullptr);
    tdLevel2Data* d2 = Level2DataOf(h2);
    tdViewDataRec* v2 = Level2ViewDataOf(h2);
    v2->nLevel2Link = static_cast<int>(nNumber);
    LoadLevel2Settings("IBM", h2);
    EXPECT_EQ(d2->Defaults.Flat.nEqSizeDef, 4321u);
    EXPECT_EQ(d2->Options.nEquityWithOption, 7);
    // An older record: the process trade defaults and the options as they were.
    {
        VfmFile* f = VfmOpen("Desk1.VFS");
        VfmRecord* r = VfmOpenRecord(f, szKey, VFM_OPEN_READ);
        uint16_t wOld = 1851;
        memcpy(&bytes[2], &wOld, 2);
        EXPECT_EQ(VfmWrite(r, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
        VfmCloseRecord(r);
        VfmClose(f);
    }
    // The process options, completed from the window's older fields: "Order Entry" from the
    // settings record's 31st int, "Exclude NASDAQ BOOK" its 32nd, "Exclude MM's" its second (5
    // reads 0), "Time and Sales" its 30th, "Extended Option Data" the view data's byte 32.
    tdLevel2Options older = d2->Options;
    older.nEquityWithOption = 3;
    older.nLevel1Quote = 0;
    SetLevel2ProcessOptions(older);
    tdViewSettingsRec* s2 = v2->pSettings;
    ASSERT_TRUE(s2);
    tdViewSettingsRec keep = *s2;
    auto setInt = [&](int nIndex, int n) { memcpy(reinterpret_cast<BYTE*>(s2) + 4 * nIndex, &n, 4); };
    setInt(30, 1);
    setInt(31, 1);
    setInt(1, 5);
    setInt(29, 3);
    reinterpret_cast<BYTE*>(v2)[32] = 0xFF;
    // White tick colours become green and red.
    tdViewParamsRec* p2 = static_cast<tdViewParamsRec*>(v2->pParams);
    memcpy(&bytes[4 + 4 * 8], "\xFF\xFF\xFF\x00\xFF\xFF\xFF\x00", 8);
    {
        VfmFile* f = VfmOpen("Desk1.VFS");
        VfmRecord* r = VfmOpenRecord(f, szKey, VFM_OPEN_READ);
        EXPECT_EQ(VfmWrite(r, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
        VfmCloseRecord(r);
        VfmClose(f);
    }
    d2->Options.nEquityWithOption = 0;
    LoadLevel2Settings("IBM", h2);
    EXPECT_EQ(d2->Defaults.Flat.nEqSizeDef, Level2TradeDefaults.Flat.nEqSizeDef);
    EXPECT_NE(d2->Defaults.Flat.nEqSizeDef, 4321u);
    EXPECT_EQ(d2->Options.nEquityWithOption, 3) << "the process options";
    EXPECT_EQ(d2->Options.nHideOrderEntry, 1);
    EXPECT_EQ(d2->Options.nExcludeNasdaqBook, 1);
    EXPECT_EQ(d2->Options.nExcludeMMs, 0);
    EXPECT_EQ(d2->Options.nTimeAndSales, 3);
    EXPECT_EQ(d2->Options.nHideOptionData, -1);
    EXPECT_EQ(d2->Options.nLevel1Quote, 1);
    EXPECT_EQ(p2->aText[8], RGB(0, 128, 0));
    EXPECT_EQ(p2->aText[9], RGB(255, 0, 0));
    *s2 = keep;
    ForgetLevel2ProcessOptions();
    v2->nLevel2Link = 0;
    g_Host.pfnCurrentLayoutName = saved;
    TradeDefaultsAssign(&Level2TradeDefaults, &process);
}

// The fundamental fields go with the window's layout record: the count and the entries after
// the options, read back into a window made again with the same number and shown under its quote
// line; a count of four loads none.
TEST_F(Level2DefaultsFile, TheLayoutRecordKeepsTheFundamentalFields) {
    auto saved = g_Host.pfnCurrentLayoutName;
    g_Host.pfnCurrentLayoutName = TestLayoutName;
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    tdViewDataRec* v = Level2ViewDataOf(h);
    ASSERT_TRUE(d && v);
    TwoFields(&d->Fields);
    ASSERT_TRUE(SaveLevel2Vfs("IBM", h));
    char szKey[64];
    snprintf(szKey, sizeof szKey, "IBM%ld.mm", static_cast<long>(v->nLevel2Link));
    std::string bytes;
    auto readRecord = [&] {
        VfmFile* f = VfmOpen("Desk1.VFS");
        ASSERT_TRUE(f);
        VfmRecord* r = VfmOpenRecord(f, szKey, VFM_OPEN_READ);
        bytes.resize(VfmRecordLength(r));
        VfmRead(r, &bytes[0], static_cast<int>(bytes.size()));
        VfmCloseRecord(r);
        VfmClose(f);
    };
    readRecord();
    size_t nList = 792 + TradeDefaultsSize(&d->Defaults) + 1060;
    ASSERT_EQ(bytes.size(), nList + 8 + 360);
    EXPECT_EQ(bytes.substr(nList, 8), std::string("2\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(bytes.substr(nList + 8 + 120 + 5, 5), std::string("Yield"));

    HWND h2 = Open();
    ASSERT_NE(h2, nullptr);
    tdLevel2Data* d2 = Level2DataOf(h2);
    tdViewDataRec* v2 = Level2ViewDataOf(h2);
    v2->nLevel2Link = v->nLevel2Link;
    LoadLevel2Settings("IBM", h2);
    ASSERT_EQ(d2->Fields.nCount, 2);
    SendMessageA(h2, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_EQ(Field(h2, IDC_L2_FUND_LABEL1), "P/E");
    EXPECT_EQ(Field(h2, IDC_L2_FUND_LABEL2), "Yield");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h2, IDC_L2_FUND_LABEL2)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h2, IDC_L2_FUND_LABEL3)));
    // The row lies under the quote line, above the montage.
    RECT rcField, rcMontage;
    GetWindowRect(GetDlgItem(h2, IDC_L2_FUND_LABEL1), &rcField);
    GetWindowRect(GetDlgItem(h2, IDC_L2_MONTAGE), &rcMontage);
    EXPECT_LE(rcField.bottom, rcMontage.top);

    bytes.replace(nList, 8, std::string("4\0\0\0\0\0\0\0", 8));
    {
        VfmFile* f = VfmOpen("Desk1.VFS");
        VfmRecord* r = VfmOpenRecord(f, szKey, VFM_OPEN_READ);
        VfmWrite(r, bytes.data(), static_cast<int>(bytes.size()));
        VfmCloseRecord(r);
        VfmClose(f);
    }
    LoadLevel2Settings("IBM", h2);
    EXPECT_EQ(d2->Fields.nCount, 0);
    SendMessageA(h2, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h2, IDC_L2_FUND_LABEL1)));
    v2->nLevel2Link = 0;
    g_Host.pfnCurrentLayoutName = saved;
}

// The mode's "<default>" profile has the last word over its defaults file: its trade defaults,
// display options (the window's skin kept) and fundamental fields.
TEST_F(Level2DefaultsFile, ANewWindowTakesItsModesDefaultProfile) {
    TradeDefaults process;
    TradeDefaultsAssign(&process, &Level2TradeDefaults);
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    const tdLevel2Data* d = Level2DataOf(h);
    char szDir[MAX_PATH];
    GetCurrentDirectoryA(sizeof szDir, szDir);
    SetProfileFolders(szDir);
    CreateDirectoryA("Profiles", nullptr);
    CreateDirectoryA(DefaultProfileFolder, nullptr);
    TradeDefaults t;
    TradeDefaultsCopy(&t, &d->Defaults);
    t.Flat.nEqSizeDef = 1234;
    tdLevel2Options o = d->Options;
    o.nEquityWithOption = 5;
    o.wStyle = static_cast<uint16_t>(d->Options.wStyle + 3);
    tdDataFieldList list;
    TwoFields(&list);
    list.nCount = 1;
    ASSERT_TRUE(SaveProfileFile("<default>", PT_LEVEL2, &t, reinterpret_cast<const BYTE*>(&o), &list));
    HWND h2 = Open();
    ASSERT_NE(h2, nullptr);
    const tdLevel2Data* d2 = Level2DataOf(h2);
    EXPECT_EQ(d2->Defaults.Flat.nEqSizeDef, 1234u);
    EXPECT_EQ(d2->Options.nEquityWithOption, 5);
    EXPECT_EQ(d2->Options.wStyle, d->Options.wStyle) << "the current skin stays";
    EXPECT_EQ(d2->Fields.nCount, 1);
    char szPath[MAX_PATH];
    ASSERT_TRUE(DefaultProfilePath(PT_LEVEL2, szPath, sizeof szPath));
    DeleteFileA(szPath);
    TradeDefaultsAssign(&Level2TradeDefaults, &process);
}

// Trade defaults applied to a window: without a kept preferred market maker the montage's heat
// map spans the entire montage, with one it keeps to the top tiers.
TEST_F(Level2DefaultsFile, AppliedTradeDefaultsSetTheEntireMontageByThePreferredMakerWord) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    struct Case {
        int16_t wPref;
        bool bEntire;
    } kCases[] = {{0, true}, {1, false}, {0, true}};
    for (const Case& c : kCases) {
        TradeDefaults t;
        TradeDefaultsAssign(&t, &d->Defaults);
        t.Flat.wPrefMmid = c.wPref;
        ApplyLevel2TradeDefaults(h, &t, false);
        EXPECT_EQ((MontageGetOptionBytes(d->pMontage).mode & MMD_ENTIRE) != 0, c.bEntire) << c.wPref;
    }
}

// A profile switch lays the window out with the profile's options (they become the process's)
// and shows its fundamental fields.
TEST_F(Level2DefaultsFile, AProfileChangeLaysTheWindowOutAndShowsItsFields) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    char szDir[MAX_PATH];
    GetCurrentDirectoryA(sizeof szDir, szDir);
    SetProfileFolders(szDir);
    CreateDirectoryA("Profiles", nullptr);
    CreateDirectoryA("Profiles\\.Lean", nullptr);
    TradeDefaults t;
    TradeDefaultsCopy(&t, &d->Defaults);
    tdLevel2Options o = d->Options;
    o.nHideOrderEntry = 1;
    tdDataFieldList list;
    TwoFields(&list);
    ASSERT_TRUE(SaveProfileFile("Lean", PT_LEVEL2, &t, reinterpret_cast<const BYTE*>(&o), &list));
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_L2_BUY)));
    ChangeLevel2Profile(h, "Lean");
    EXPECT_EQ(d->Options.nHideOrderEntry, 1);
    ASSERT_TRUE(Level2ProcessOptions());
    EXPECT_EQ(Level2ProcessOptions()->nHideOrderEntry, 1);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_L2_BUY)));
    EXPECT_EQ(Field(h, IDC_L2_FUND_LABEL2), "Yield");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_L2_FUND_LABEL2)));
    ForgetLevel2ProcessOptions();
}

// The saved ticket texts go into the ticket: the texts, the two checks, Short and Bid/Offer,
// and the symbol box unless it is kept.
TEST_F(Level2DefaultsFile, TheSavedTicketTextsFillTheTicket) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    tdLevel2TicketTexts& t = d->Saved;
    memset(&t, 0, sizeof t);
    t.nCount = 1;
    strcpy(t.szVolume, "300");
    strcpy(t.szReserve, "100");
    strcpy(t.szPrefMmid, "ARCA");
    strcpy(t.szStopPrice, "9.50");
    strcpy(t.szPrice, "10.01");
    strcpy(t.szRoute, "NSDQ");
    t.anCheck[0] = 1;
    t.anCheck[1] = 1;
    t.anCheck[2] = 1;
    t.anCheck[3] = 0;
    SetDlgItemTextA(h, IDC_L2_SYMBOL, "TYPED");
    FillTicketTexts(h, d, true);
    struct Want {
        int nId;
        const char* psz;
    } kWant[] = {{IDC_L2_VOLUME, "300"},    {IDC_L2_RESERVE, "100"}, {IDC_L2_PREF_MMID, "ARCA"},
                 {IDC_L2_STOP_PRICE, "9.50"}, {IDC_L2_PRICE, "10.01"}, {IDC_L2_SYMBOL, "TYPED"}};
    for (const Want& w : kWant) EXPECT_EQ(Field(h, w.nId), w.psz) << w.nId;
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_L2_RESERVE_CHECK), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_L2_PREF_CHECK), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(d->nShort, 1);
    EXPECT_EQ(d->nBidOffer, 0);
    FillTicketTexts(h, d, false);
    EXPECT_EQ(Field(h, IDC_L2_SYMBOL), "IBM");
    // Without saved texts the ticket stays as it is.
    t.nCount = 0;
    SetDlgItemTextA(h, IDC_L2_VOLUME, "700");
    FillTicketTexts(h, d, false);
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "700");
    PumpPending();
}

// The fields' values come from the master list: asked for the window's symbol, shown when the
// server's answer arrives (the master list's own no-data mark read as "---").
std::string Le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(int v) { return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF); }
std::string Counted(const std::string& t) { return Le16(static_cast<int>(t.size())) + t; }
int SisReply(const std::string& body) {
    std::string m = Le16(MSG_SIS_REPLY) + Le16(static_cast<int>(body.size())) + body;
    return HandleSisReply(m.data());
}

// The program's feed host hands the master list's events to windows as messages.
struct WindowFeedHost : IFeedHost {
    intptr_t SendWindowMessage(uintptr_t hWnd, int nMsg, int wParam, int lParam) override {
        return static_cast<intptr_t>(SendMessageA(reinterpret_cast<HWND>(hWnd), static_cast<UINT>(nMsg),
                                                  static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)));
    }
    bool WindowExists(uintptr_t hWnd) override { return hWnd && IsWindow(reinterpret_cast<HWND>(hWnd)); }
};

TEST_F(Level2DefaultsFile, TheFieldsShowTheSymbolsValuesWhenTheyArrive) {
    WindowFeedHost host;
    IFeedHost* pSaved = SetFeedHost(&host);
    FreeSisAll();
    OnSisFeedSlot(true);
    // One section "Valuation" (service number 10) with "P/E" (101) and "Yield" (103).
    std::string list = std::string(8, '\0') + Le16(1) + Le16(SIS_ST_LAST) + Le16(3) + std::string(6, '\0');
    list += Le16(1) + Le16(0) + Le16(0) + Le16(1) + Le16(10) + Counted("Valuation");
    list += Le16(101) + Le16(0) + Le16(0) + Le16(2) + Le16(10) + Counted("P/E") + Counted("PERatio") + Counted("P/E");
    list += Le16(103) + Le16(0) + Le16(0) + Le16(2) + Le16(10) + Counted("Yield") + Counted("DivYield") + Counted("Y");
    SisReply(list);
    ASSERT_GT(SisEntryCount(), 0);
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdDataFieldList fields;
    memset(&fields, 0, sizeof fields);
    fields.nCount = 2;
    for (int i = 0; i < 2; ++i) {
        DataFieldItem e;
        memset(&e, 0, sizeof e);
        lstrcpynA(e.szCaption, i ? "DivYield" : "PERatio", sizeof e.szCaption);
        e.nFieldId = i ? 103 : 101;
        e.nSection = 0;
        memcpy(fields.aEntry[i], &e, sizeof e);
    }
    SetLevel2Fundamentals(h, fields);
    EXPECT_EQ(Field(h, IDC_L2_FUND_LABEL1), "P/E") << "the master list's label";
    EXPECT_EQ(Field(h, IDC_L2_FUND_VALUE1), "---");
    std::string data = std::string(8, '\0') + Le16(3) + Le16(SIS_ST_LAST) + Le16(1) + std::string(6, '\0') + Le32(0) +
                       Le32(2) + Le32(1);
    data += Le16(4) + std::string(1, '\1') + "IBM" + Counted("17.25") + Counted("1.80");
    SisReply(data);
    PumpPending();
    EXPECT_EQ(Field(h, IDC_L2_FUND_VALUE1), "17.25");
    EXPECT_EQ(Field(h, IDC_L2_FUND_VALUE2), "1.80");
    FreeSisAll();
    SetFeedHost(pSaved);
}

// "Save as Level II Default" writes "Openbook.def" from a skin-5 window and "lvlii.def" from
// any other, with the window's blocks and fundamental fields.
TEST_F(Level2DefaultsFile, SaveAsLevel2DefaultWritesTheFileOfTheWindowsSkin) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    SaveDeskProfile(d, 600, nullptr);
    CreateDirectoryA(DefaultProfileFolder, nullptr);
    struct Case {
        uint16_t wSkin;
        const char* pszFile;
        const char* pszNot;
    } kCases[] = {{5, "Openbook.def", "lvlii.def"}, {0, "lvlii.def", "Openbook.def"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszFile);
        DeleteFileA("lvlii.def");
        DeleteFileA("Openbook.def");
        TdSetProfileName(&d->Defaults, "Desk");
        d->Options.wStyle = c.wSkin;
        TwoFields(&d->Fields);
        SendMessageA(h, WM_COMMAND, 7777, 0);
        EXPECT_EQ(GetFileAttributesA(c.pszNot), INVALID_FILE_ATTRIBUTES);
        Level2DefaultsRecord r;
        ASSERT_EQ(ReadLevel2DefaultsFile(c.pszFile, false, &r), 5);
        EXPECT_EQ(r.Options.wStyle, c.wSkin);
        EXPECT_EQ(r.Fields.nCount, 2);
    }
    d->Options.wStyle = 0;
    char szPath[MAX_PATH];
    if (DefaultProfilePath(PT_LEVEL2, szPath, sizeof szPath)) DeleteFileA(szPath);
    DeleteFileA("lvlii.def");
    DeleteFileA("Openbook.def");
}

// "Option Page Link" as the default: "optl.def" in form B with the window's place and size in
// its settings record; the next window is made with the size but not the place; the option
// analysis window is told to reload its trade defaults.
std::vector<std::pair<int, LPARAM>> s_notes;
void NoteFirstWindow(int nCode, LPARAM lData) { s_notes.push_back({nCode, lData}); }

TEST_F(Level2DefaultsFile, TheOptionPageLinkDefaultKeepsThePlaceAndTellsTheOptionWindow) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    SaveDeskProfile(d, 600, nullptr);
    {
        TradeDefaults desk;
        TradeDefaultsCopy(&desk, &d->Defaults);
        ASSERT_TRUE(SaveProfileFile("Desk", PT_OPTION_PAGE_LINK, &desk, nullptr, nullptr));
    }
    CreateDirectoryA(DefaultProfileFolder, nullptr);
    TdSetProfileName(&d->Defaults, "Desk");
    SetWindowPos(h, nullptr, 30, 40, 480, 260, SWP_NOZORDER | SWP_NOACTIVATE);
    auto saved = g_Host.pfnNotifyFirstWindow;
    g_Host.pfnNotifyFirstWindow = NoteFirstWindow;
    s_notes.clear();
    DeleteFileA("optl.def");
    SendMessageA(h, WM_COMMAND, 6793, 0);
    g_Host.pfnNotifyFirstWindow = saved;
    Level2DefaultsRecord r;
    ASSERT_EQ(ReadLevel2DefaultsFile("optl.def", true, &r), 7);
    const tdViewSettingsRec* s = reinterpret_cast<const tdViewSettingsRec*>(r.abSettings);
    EXPECT_EQ(s->nLeft, 30);
    EXPECT_EQ(s->nTop, 40);
    EXPECT_EQ(s->nWidth, 480);
    EXPECT_EQ(s->nHeight, 260);
    const tdViewSettingsRec* t = Level2TemplateSettings();
    EXPECT_EQ(t->nLeft, 0);
    EXPECT_EQ(t->nTop, 0);
    EXPECT_EQ(t->nShowCmd, 0);
    EXPECT_EQ(t->nWidth, 480);
    EXPECT_EQ(t->nHeight, 260);
    ASSERT_EQ(s_notes.size(), 1u);
    EXPECT_EQ(s_notes[0].first, 3);
    EXPECT_EQ(s_notes[0].second, reinterpret_cast<LPARAM>(&d->Defaults));
    // The Level II default tells nobody.
    g_Host.pfnNotifyFirstWindow = NoteFirstWindow;
    SendMessageA(h, WM_COMMAND, 7777, 0);
    g_Host.pfnNotifyFirstWindow = saved;
    EXPECT_EQ(s_notes.size(), 1u);
    char szPath[MAX_PATH];
    for (int nType : {PT_LEVEL2, PT_OPTION_PAGE_LINK})
        if (DefaultProfilePath(nType, szPath, sizeof szPath)) DeleteFileA(szPath);
    DeleteFileA("optl.def");
    DeleteFileA("lvlii.def");
    DeleteFileA("LVL2Montage.L2");
}

// A window without montage settings of its own gives the montage its twelve colour pairs:
// entries 1 to 12, "First Level" to "Between Bid/Ask"; the entries around them keep the scheme's.
TEST_F(Level2DefaultsFile, AMontageWithoutItsSettingsTakesTheWindowsColours) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    const tdViewDataRec* v = Level2ViewDataOf(h);
    ASSERT_TRUE(v && v->pParams);
    tdWinTableRec* pBid0 = GetMontagePaneTable(Level2DataOf(h)->pMontage, 0);
    ASSERT_TRUE(pBid0);
    COLORREF clrBefore0 = static_cast<COLORREF>(WtGetColorIndexColor(pBid0, 0, 1));
    COLORREF clrBefore13 = static_cast<COLORREF>(WtGetColorIndexColor(pBid0, 13, 1));
    Level2DefaultsRecord r;
    memcpy(r.abParams, v->pParams, sizeof r.abParams);
    tdViewParamsRec* p = reinterpret_cast<tdViewParamsRec*>(r.abParams);
    for (int i = 0; i < 40; ++i) {
        p->aText[i] = RGB(i, 1, 2);
        p->aBack[i] = RGB(i, 3, 4);
    }
    const tdLevel2Data* d = Level2DataOf(h);
    r.Options = d->Options;
    TradeDefaultsAssign(&r.Defaults, &d->Defaults);
    r.rcWindow = RECT{10, 20, 510, 320};
    memset(&r.Fields, 0, sizeof r.Fields);
    DeleteFileA("LVL2Montage.L2");
    ASSERT_TRUE(WriteLevel2DefaultsFile("lvlii.def", false, r));
    HWND h2 = Open();
    ASSERT_NE(h2, nullptr);
    tdWinTableRec* pBid = GetMontagePaneTable(Level2DataOf(h2)->pMontage, 0);
    tdWinTableRec* pAsk = GetMontagePaneTable(Level2DataOf(h2)->pMontage, 1);
    ASSERT_TRUE(pBid && pAsk);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        for (tdWinTableRec* t : {pBid, pAsk}) {
            EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, i, 0)), RGB(i, 1, 2));
            EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, i, 1)), RGB(i, 3, 4));
        }
    }
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(pBid, 0, 1)), clrBefore0);
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(pBid, 13, 1)), clrBefore13);
    DeleteFileA("lvlii.def");
}

// The settings view of each mode's window: the Open Book asks for its own section, which the
// view refuses with its box; the layout rebuild drops the symbol copy the layout keeps.
TEST_F(Level2DefaultsFile, TheOpenBookAsksForItsOwnSettingsSection) {
    struct Case {
        int nMode, nTab;
    } kCases[] = {{0, 0}, {1, 3}, {2, 6}, {3, 2}};
    for (const Case& c : kCases) EXPECT_EQ(Level2SettingsTab(c.nMode), c.nTab) << c.nMode;
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    EXPECT_EQ(Level2SettingsMode(h), 0);
    d->Options.wStyle = 5;
    EXPECT_EQ(Level2SettingsMode(h), 2);
    bool bStress = g_bStressMode;
    g_bStressMode = true;
    SendMessageA(h, WM_COMMAND, 6966, 0);
    g_bStressMode = bStress;
    EXPECT_TRUE(Logged("Message Box(Errror):Unsupported!"));
    d->Options.wStyle = 0;

    tdViewSettingsRec* s = Level2ViewDataOf(h)->pSettings;
    ASSERT_TRUE(s);
    lstrcpynA(s->szCaption, "OLDSYM", sizeof s->szCaption);
    RebuildLevel2Layout(h);
    EXPECT_STRNE(s->szCaption, "OLDSYM");
}

} // namespace

// The Level II default trade settings: the "<default>" Level II profile when there is one, else
// the trade defaults of "lvlii.def" behind its parameter block and options; neither leaves the
// record as it was.
TEST_F(Level2DefaultsFile, TheLevelTwoDefaultsComeFromTheDefaultProfileElseTheDefaultsFile) {
    char szDir[MAX_PATH];
    GetCurrentDirectoryA(sizeof szDir, szDir);
    SetProfileFolders(szDir);
    char szPath[MAX_PATH];
    ASSERT_TRUE(DefaultProfilePath(PT_LEVEL2, szPath, sizeof szPath));
    DeleteFileA(szPath);
    TradeDefaults got;
    TradeDefaultsCopy(&got, &DefaultTradeDefaults);
    got.Flat.nEqSizeDef = 77;
    DeleteFileA("lvlii.def");
    EXPECT_FALSE(LoadLvliiDef(&got));
    EXPECT_EQ(got.Flat.nEqSizeDef, 77u);
    EXPECT_FALSE(LoadLvliiDef(nullptr));
    Level2DefaultsRecord r;
    Fill(&r);
    ASSERT_TRUE(WriteLevel2DefaultsFile("lvlii.def", false, r));
    ASSERT_TRUE(LoadLvliiDef(&got));
    EXPECT_EQ(got.Flat.nEqSizeDef, 300u);
    EXPECT_STREQ(TdProfileName(&got), "Desk");
    CreateDirectoryA("Profiles", nullptr);
    CreateDirectoryA(DefaultProfileFolder, nullptr);
    TradeDefaults prof;
    TradeDefaultsCopy(&prof, &r.Defaults);
    prof.Flat.nEqSizeDef = 1234;
    ASSERT_TRUE(SaveProfileFile("<default>", PT_LEVEL2, &prof, reinterpret_cast<const BYTE*>(&r.Options), nullptr));
    ASSERT_TRUE(LoadLvliiDef(&got));
    EXPECT_EQ(got.Flat.nEqSizeDef, 1234u);
    DeleteFileA(szPath);
    DeleteFileA("lvlii.def");
}
