// The News window (view type 120): the headline list with its keyword box, the story pane with
// its history and the story's keyword table.
// Dependency rule: <windows.h> and news/, toolkit/ headers; no frame header.
#ifndef KD_NEWS_NEWSWINDOW_H
#define KD_NEWS_NEWSWINDOW_H

#include <windows.h>

#include <string>

enum {
    NEWS_VIEW = 10852,
    NEWS_STORY_VIEW = 10859,
    NEWS_STORY_VIEW_TYPE = 270,
    NEWS_FIND_VIEW = 10870,
    IDC_NEWS_FIND_TEXT = 10871,
    IDC_NEWS_HEADLINES = 1000,
    IDC_NEWS_KEYWORDS = 1001,
    IDC_NEWS_VBAR = 10854,
    IDC_NEWS_HBAR = 10855,
    IDC_NEWS_STORY = 10856,
    IDC_NEWS_COMBO = 10857,
    IDC_NEWS_BACK = 1300,
    IDC_NEWS_FORWARD = 1301,
    IDC_NEWS_CLOSE_KEYWORDS = 10853,
    IDC_NEWS_CLOSE_STORY = 10858,
};

// Opens a News window under the parent (the frame's client); null when refused. The parent is
// kept as the parent of detached story windows.
HWND OpenNewsFrame(HWND hParent);
LRESULT CALLBACK NewsFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// A detached story's window (view type 270) under the parent, owned by a News window; the
// owner gives it its text (the first nBold characters bold) and font, and hears when it closes.
HWND OpenNewsStory(HWND hParent, HWND hOwner);
LRESULT CALLBACK NewsStoryProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void SetNewsStoryText(HWND hStoryWnd, const std::string& text, int nBold);
void SetNewsStoryFont(HWND hStoryWnd, int nHeight, const char* pszFace);
std::string NewsStoryWindowText(HWND hStoryWnd);
void NewsStoryWindowClosed(HWND hOwner, HWND hStoryWnd);

// What a News window shows, read back (tests, the frame).
struct NewsWindowState {
    char szKeyword[32];
    bool bKeywordsHidden, bStoryHidden, bDetached;
    bool bFocusFollows;
    int nHistory;          // stories in the history
    int nCurrent;          // the current story's place from 1, 0 without one
    char szCurrentKey[20];
    char szPendingKey[20];
    char szStoryCaption[64];
    char szStatus[128];       // the headline table's status text: "No Filter Selected" ...
    bool bFilterActive;
    char szFilterList[256];
    DWORD dwSourceMask;
    HWND hStoryWindow;        // the current story's own window while detached
    bool bBackEnabled, bForwardEnabled, bCloseEnabled;
};
bool GetNewsWindowState(HWND hWnd, NewsWindowState* pOut);

// The run's first keyword request goes out even when the keyword has not changed; tests start
// each window afresh with this.
void ResetNewsFirstRequest();

// The colour entries of a News window: the initial ones, "Basic Colors" and "Extended Colors"
// (entry i: text colour in *pText, background in *pBack); and the row shading colour of a
// background (each channel 60 towards the middle).
enum { NEWS_COLORS_INITIAL = 0, NEWS_COLORS_BASIC = 1, NEWS_COLORS_EXTENDED = 2 };
void NewsColorSet(int nWhich, COLORREF* pText8, COLORREF* pBack8);
COLORREF NewsShadeColor(COLORREF crBack);

#endif
