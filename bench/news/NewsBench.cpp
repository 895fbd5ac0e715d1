// The News window's headline path: 10,000 headlines (message 74, each naming the window's
// keyword) handed to a News window whose list is full at 500 rows, so that each one is inserted
// on top and the bottom row deleted; beside WtInsertRow on top and WtDeleteRowAt of the same
// prebuilt rows in the same table. And a 64 KB story composed and stored in the story store,
// beside writing its bytes to a file. One run, each figure a ratio to its baseline.
//
// Run: tools/bench news_bench
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "frame/ViewRegistry.h"
#include "news/NewsHeadlines.h"
#include "news/NewsIntake.h"
#include "news/NewsWindow.h"
#include "news/NewsWindowClasses.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/ToolkitHost.h"

namespace {

const int kHeadlines = 10000;

std::vector<char> HeadlineMessage(int i)
{
    tdNewsHeader h = {};
    h.nDay = 740344;
    h.nHour = 10;
    snprintf(h.szKey, sizeof h.szKey, "B%d", i);
    strcpy(h.szSymbol, "IBM");
    h.nSource = 0x2000;
    std::string text = "Headline number " + std::to_string(i) + " about IBM and its results";
    text += '\0';
    std::string list = "TECH,IBM,EARNINGS,";
    list += '\0';
    h.nLength1 = static_cast<int>(text.size());
    h.nLength2 = static_cast<int>(list.size());
    std::string body(reinterpret_cast<const char*>(&h), 64);
    body += text + list;
    std::vector<char> m(4 + body.size() + 1);
    uint16_t w[2] = {74, static_cast<uint16_t>(body.size())};
    memcpy(m.data(), w, 4);
    memcpy(m.data() + 4, body.data(), body.size());
    return m;
}

} // namespace

int main()
{
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    SetCurrentDirectoryA(szDir);
    RegisterNewsWindowClasses();
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    g_Host.pfnInitViewRecords = [](HWND hw, void* v, int nType, const tdViewSettingsRec* p) { return InitViewRecords(hw, v, nType, p); };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    g_NewsHost.pfnSendRequest = [](const tdRequestRec*) { return 1; };
    HWND hNews = OpenNewsFrame(nullptr);
    if (!hNews) {
        printf("no News window\n");
        return 1;
    }
    HWND hCombo = GetDlgItem(hNews, IDC_NEWS_COMBO);
    HistoryCombo c(hCombo);
    c.AddString("IBM");
    c.SetCurSel(c.FindStringExact(-1, "IBM"));
    SendMessageA(hNews, WM_COMMAND, MAKEWPARAM(IDC_NEWS_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(hCombo));
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hNews, IDC_NEWS_HEADLINES));
    std::vector<std::vector<char>> msgs;
    for (int i = 0; i < kHeadlines + 500; ++i) msgs.push_back(HeadlineMessage(i));
    for (int i = 0; i < 500; ++i) SendMessageA(hNews, UM_NEWS_ADDLINE, 74, reinterpret_cast<LPARAM>(msgs[static_cast<size_t>(i)].data()));
    if (WtGet(t, WT_ROW_COUNT, 0, nullptr) != 500) {
        printf("the list did not fill\n");
        return 1;
    }
    double t0 = BenchNow();
    for (int i = 0; i < kHeadlines; ++i)
        SendMessageA(hNews, UM_NEWS_ADDLINE, 74, reinterpret_cast<LPARAM>(msgs[static_cast<size_t>(500 + i)].data()));
    const double dWindow = BenchNow() - t0;
    std::vector<NewsHeadlineRow> rows(kHeadlines);
    NewsMessageParts parts;
    for (int i = 0; i < kHeadlines; ++i) {
        ParseNewsMessage(msgs[static_cast<size_t>(500 + i)].data(), 74, &parts);
        BuildHeadlineRow(parts.hdr, NewsText(parts.pHeadline, parts.nHeadline).c_str(), &rows[static_cast<size_t>(i)]);
    }
    t0 = BenchNow();
    for (int i = 0; i < kHeadlines; ++i) {
        WtInsertRow(t, 0, &rows[static_cast<size_t>(i)], WT_POS_TOP);
        WtDeleteRowAt(t, 0, WtGet(t, WT_ROW_COUNT, 0, nullptr) - 1);
    }
    const double dPlain = BenchNow() - t0;
    printf("headlines into a full list: %.1f us each; insert and delete of the rows: %.1f us; ratio %.2f\n",
           dWindow / kHeadlines * 1e6, dPlain / kHeadlines * 1e6, dPlain > 0 ? dWindow / dPlain : 0.0);

    // A 64 KB story.
    std::string story = "\r\n\r\nHEADLINE of the story\r\n";
    while (story.size() < 65536) story += "Words of the story, a line of it.  Another\r\nline follows \xE2\x80\x94 and more.\r\n";
    tdNewsHeader h = {};
    h.nDay = 740344;
    strcpy(h.szKey, "BIG");
    const int nRounds = 20;
    CreateDirectoryA("NewsStory", nullptr);
    t0 = BenchNow();
    for (int r = 0; r < nRounds; ++r) {
        DeleteFileA("newsstory\\BIG.txt");
        int nBold = 0;
        std::string stored = ComposeStoredStory(h, 21, story, &nBold);
        StoreNewsStory("BIG", 9, nBold, "IBM,TECH", stored);
    }
    const double dStory = (BenchNow() - t0) / nRounds;
    t0 = BenchNow();
    for (int r = 0; r < nRounds; ++r) {
        FILE* f = fopen("newsstory\\RAW.txt", "wb");
        if (f) {
            fwrite(story.data(), 1, story.size(), f);
            fclose(f);
        }
    }
    const double dRaw = (BenchNow() - t0) / nRounds;
    printf("a 64 KB story composed and stored: %.2f ms; its bytes written: %.2f ms; ratio %.2f\n", dStory * 1e3,
           dRaw * 1e3, dRaw > 0 ? dStory / dRaw : 0.0);
    DeleteFileA("newsstory\\BIG.txt");
    DeleteFileA("newsstory\\RAW.txt");
    DestroyWindow(hNews);
    return 0;
}
