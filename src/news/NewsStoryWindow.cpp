// A detached story's own window (view type 270): a "Story" strip over the story control, with
// save, print, copy, find and links as in the News window's story pane.
#include "news/NewsWindow.h"

#include <richedit.h>
#include <string.h>

#include "news/NewsStoryPane.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "news/NewsIntake.h"

namespace {

// Gives each detached story window a CNewsStoryWnd record, attached under this property at
// WM_CREATE and freed at WM_DESTROY. The News window opens one with OpenNewsStory, then passes it
// font and text; menu commands and keys are handed to the shared story pane functions. The window
// learns its owner through s_hOpeningOwner during creation and reports back to that owner when it
// is destroyed. The rich edit control exists from WM_INITDIALOG on, so text and font can be set
// once OpenNewsStory has returned.
const char kStoryProp[] = "KdNewsStoryWnd";

struct CNewsStoryWnd {
    HWND hWnd = nullptr;
    HWND hOwner = nullptr;
    HWND hStory = nullptr;
    CCaptionBar bar;
    CCaptionButton strip;
    NewsFindState find;
    // One-shot flag: the next WM_SETFOCUS clears it and leaves the selection as it is.
    bool bIgnoreFocus = false;
    HFONT hFont = nullptr;
    COLORREF crBack = 0xA0A0A0;
    // The face used for printing; SetNewsStoryFont replaces it together with the control's font.
    // It holds 19 characters and a terminator.
    char szFace[20] = "MS Sans Serif";
};

// The News window opening a story window, for the new window to take as its owner.
HWND s_hOpeningOwner = nullptr;

// Gives null before WM_CREATE has set the property, after WM_DESTROY has removed it, and for a
// window of another kind.
CNewsStoryWnd* StoryOf(HWND hWnd) { return static_cast<CNewsStoryWnd*>(GetPropA(hWnd, kStoryProp)); }

// Keeps a margin of 5 pixels around strip and story. With a client area of 400 x 300 the strip
// takes 390 x 20 at (5, 5) and the story 390 x 270 at (5, 25), ending at y = 295.
void Layout(CNewsStoryWnd* w)
{
    RECT rc;
    GetClientRect(w->hWnd, &rc);
    if (w->hStory) MoveWindow(w->hStory, 5, 25, rc.right - 10, rc.bottom - 30, TRUE);
    w->strip.SetPos(nullptr, 5, 5, rc.right - 10, 20, 0);
}

// Each run of the dialog searches from the top of the story to its end, while F3 goes on from
// where the last search left w->find.
void RunFind(CNewsStoryWnd* w)
{
    w->find.nPos = 0;
    w->find.nEnd = -1;
    const INT_PTR r = RunStoryFindDialog(w->hOwner ? w->hOwner : w->hWnd, &w->find);
    // Without this, a WM_SETFOCUS that follows would collapse the selection and so unmark the text
    // just found.
    w->bIgnoreFocus = true;
    if (r == IDOK) FindNextInStory(w->hWnd, w->hStory, &w->find);
    else CollapseStorySelection(w->hStory);
}

void OnCommand(CNewsStoryWnd* w, int nCommand)
{
    switch (nCommand) {
    case 1205: SaveStoryAsTextFile(w->hWnd, w->hStory, nullptr); break;
    case 1206: RunFind(w); break;
    case 1209: CopyStorySelectionToClipboard(w->hWnd, w->hStory); break;
    case 5303: PrintStoryControl(w->hWnd, w->hStory, w->szFace); break;
    case 1213: OpenNewsHelpFile("NEWS.HEL"); break;
    case 1214: OpenNewsHelpFile("Richeditshortcuts.HEL"); break;
    default: break;
    }
}

void ShowMenu(CNewsStoryWnd* w, LPARAM lParam)
{
    HMENU h = CreatePopupMenu();
    AppendMenuA(h, MF_STRING, 1205, "&Save");
    AppendMenuA(h, MF_STRING, 5303, "&Print");
    AppendMenuA(h, MF_STRING, 1209, "&Copy");
    AppendMenuA(h, MF_STRING, 1206, "&Find");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    HMENU hHelp = CreatePopupMenu();
    AppendMenuA(hHelp, MF_STRING, 1213, "Keyword List");
    AppendMenuA(hHelp, MF_STRING, 1214, "Story Window Shortcuts");
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), "&Help");
    BringWindowToTop(w->hWnd);
    // The screen coordinates are cast to short because they can be negative on a monitor left of
    // or above the primary one.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), 0, w->hWnd, nullptr);
    DestroyMenu(h);
}

// Keys arrive here by two ways: as WM_KEYUP when the window itself has the focus, and through
// EN_MSGFILTER when the story control has it.
void OnKeyUp(CNewsStoryWnd* w, WPARAM wKey)
{
    if (wKey == 'F' && GetKeyState(VK_CONTROL) < 0) RunFind(w);
    else if (wKey == VK_F3) FindNextInStory(w->hWnd, w->hStory, &w->find);
}

} // namespace

LRESULT CALLBACK NewsStoryProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    CNewsStoryWnd* w = StoryOf(hWnd);
    if (uMsg == WM_CREATE && !w) {
        w = new CNewsStoryWnd();
        w->hWnd = hWnd;
        // Valid here because OpenNewsStory sets the variable just before the window is created and
        // clears it afterwards.
        w->hOwner = s_hOpeningOwner;
        SetPropA(hWnd, kStoryProp, w);
        if (g_Host.pfnInitViewRecords) g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), NEWS_STORY_VIEW_TYPE, nullptr);
        SetWindowLongA(hWnd, GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) | WS_CLIPCHILDREN);
    }
    if (!w) return DefViewProc(hWnd, uMsg, wParam, lParam);
    if (uMsg != WM_CREATE && w->hStory && w->bar.PreTranslate(hWnd, uMsg, wParam, lParam)) return 0;
    switch (uMsg) {
    case WM_INITDIALOG: {
        w->bar.Attach(hWnd, g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr), false);
        w->bar.AddItem(&w->strip, 0xFFFFFF, 0x191919, hWnd, 0, "Story", CBK_TAB, 5, 5, 200, 20);
        w->hStory = GetDlgItem(hWnd, IDC_NEWS_STORY);
        SetUpStoryControl(w->hStory);
        {
            ViewRecords v(hWnd);
            if (tdViewSettingsRec* s = v.settings())
                if (!s->szName[0]) lstrcpyA(s->szName, "News Story");
        }
        Layout(w);
        if (g_Host.hFrame) DrawMenuBar(g_Host.hFrame);
        return TRUE;
    }
    case WM_DESTROY:
        // The owner is told first, while this window still exists, because it reads the window's
        // rectangle to place the next story window. An owner that is already gone is skipped.
        if (w->hOwner && IsWindow(w->hOwner)) NewsStoryWindowClosed(w->hOwner, hWnd);
        if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
        if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
        if (w->hFont) DeleteObject(w->hFont);
        RemovePropA(hWnd, kStoryProp);
        delete w;
        // The record is deleted by now, so the case must return at once and not fall to code that
        // uses w.
        return DefViewProc(hWnd, uMsg, wParam, lParam);
    case WM_SIZE: Layout(w); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
        OnNewsViewActivate(hWnd, uMsg, wParam, lParam, NEWS_STORY_VIEW_TYPE, nullptr, 0);
        break;
    case WM_SETFOCUS:
        if (w->bIgnoreFocus) {
            w->bIgnoreFocus = false;
            break;
        }
        CollapseStorySelection(w->hStory);
        return 0;
    case WM_ERASEBKGND:
        FillNewsBackground(hWnd, reinterpret_cast<HDC>(wParam), w->crBack);
        return 1;
    case WM_NOTIFY: {
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
        if (n->idFrom == IDC_NEWS_STORY && n->code == EN_LINK) return OnStoryLink(w->hStory, n, g_NewsHost.pfnIsWebAddress);
        if (n->idFrom == IDC_NEWS_STORY && n->code == EN_MSGFILTER) {
            const MSGFILTER* m = reinterpret_cast<const MSGFILTER*>(n);
            if (m->msg == WM_KEYUP) OnKeyUp(w, m->wParam);
        }
        return 0;
    }
    case WM_KEYUP: OnKeyUp(w, wParam); return 0;
    case WM_CONTEXTMENU: ShowMenu(w, lParam); return 0;
    case WM_COMMAND:
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        OnCommand(w, LOWORD(wParam));
        return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// The owner travels in a static because OpenDocumentView takes no argument for it. It is cleared
// after the call so that a story window created any other way gets no owner.
HWND OpenNewsStory(HWND hParent, HWND hOwner)
{
    s_hOpeningOwner = hOwner;
    HWND h = OpenDocumentView(hParent, NEWS_STORY_VIEW, reinterpret_cast<WNDPROC>(NewsStoryProc));
    s_hOpeningOwner = nullptr;
    return h;
}

void SetNewsStoryText(HWND hStoryWnd, const std::string& text, int nBold)
{
    if (CNewsStoryWnd* w = hStoryWnd ? StoryOf(hStoryWnd) : nullptr) SetStoryControlText(w->hStory, text, nBold);
}

// The new font is created before the old one is touched, so a failed creation leaves the control's
// font in place. The old one is deleted after the control has been given the new one.
void SetNewsStoryFont(HWND hStoryWnd, int nHeight, const char* pszFace)
{
    CNewsStoryWnd* w = hStoryWnd ? StoryOf(hStoryWnd) : nullptr;
    if (!w || !w->hStory) return;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    // A negative height asks Windows for the character height instead of the cell height, so 14
    // becomes -14.
    lf.lfHeight = -nHeight;
    lf.lfWeight = FW_NORMAL;
    lstrcpynA(lf.lfFaceName, pszFace, sizeof lf.lfFaceName);
    lstrcpynA(w->szFace, pszFace, sizeof w->szFace);
    HFONT hNew = CreateFontIndirectA(&lf);
    if (!hNew) return;
    SendMessageA(w->hStory, WM_SETFONT, reinterpret_cast<WPARAM>(hNew), TRUE);
    if (w->hFont) DeleteObject(w->hFont);
    w->hFont = hNew;
}

std::string NewsStoryWindowText(HWND hStoryWnd)
{
    CNewsStoryWnd* w = hStoryWnd ? StoryOf(hStoryWnd) : nullptr;
    return w ? StoryControlText(w->hStory) : std::string();
}
