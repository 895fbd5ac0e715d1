// The font dialog inside its own modal loop: the style it starts on, the owner's UM_FONTCHOSEN
// after each change (face through the font control's own list, style through the list) and
// none for OK, Cancel or the close box, and the chooser's own font.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "../../resources/fontselect_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/FontSelect.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "vovo.h"

using namespace kdtest;

namespace {

// Dialog() finds the window by this text and Run() gives the dialog the same text, so both must
// use the one constant; with a mismatch no step would find its window.
const char kCaption[] = "Test Font Selection";
// ADD_FAILURE does not leave the test, so a view kit error marks it failed while the modal loop
// can still run on to its close.
void CALLBACK KitError(LPCSTR pszText, LPCSTR pszCaption) { ADD_FAILURE() << "view kit: " << pszCaption << ": " << pszText; }
// One copy per UM_FONTCHOSEN in order of arrival, so index 0 is the first change a step made.
// SetUp empties it.
std::vector<LOGFONTA> g_chosen;

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_FONTCHOSEN) {
        EXPECT_EQ(0u, w);
        // The LOGFONTA is copied while the message is handled, because the tests read g_chosen
        // after Run() has deleted the dialog.
        g_chosen.push_back(*reinterpret_cast<const LOGFONTA*>(l));
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND Dialog() { return FindThreadWindow("pvView32", kCaption); }
// An empty answer means that no style is selected. CB_GETLBTEXT is given no buffer size, so sz
// must hold the longest style text; "Normal & Italic" takes 16 bytes with its terminator.
std::string StyleText(HWND hDlg) {
    HWND h = GetDlgItem(hDlg, IDC_FONT_STYLE);
    LRESULT i = SendMessageA(h, CB_GETCURSEL, 0, 0);
    char sz[32] = "";
    if (i != CB_ERR) SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
    return sz;
}
// As the user picks a style in the list.
void PickStyle(HWND hDlg, const char* pszText) {
    HWND h = GetDlgItem(hDlg, IDC_FONT_STYLE);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the next line sends it by hand, or the
    // dialog would not hear of the change. The -1 makes the search begin at the top of the list.
    SendMessageA(h, CB_SETCURSEL, SendMessageA(h, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(pszText)), 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_FONT_STYLE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}
// As the user picks another face in the font control's face list: its own list tells the
// control, which tells the dialog. Answers the face picked.
std::string PickOtherFace(HWND hDlg) {
    HWND hCtl = GetDlgItem(hDlg, IDC_FONT_CONTROL);
    HWND hFace = GetDlgItem(hCtl, 1);
    LRESULT n = SendMessageA(hFace, CB_GETCOUNT, 0, 0), cur = SendMessageA(hFace, CB_GETCURSEL, 0, 0);
    if (n < 2) return "";
    // Any index but the current one will do: 0 gives 1, 5 gives 0, and no selection (-1) gives 0
    // too.
    LRESULT pick = cur == 0 ? 1 : 0;
    SendMessageA(hFace, CB_SETCURSEL, pick, 0);
    char sz[64] = "";
    SendMessageA(hFace, CB_GETLBTEXT, pick, reinterpret_cast<LPARAM>(sz));
    // The notification goes to the font control, the list's parent, and not to the dialog, so the
    // way from control to dialog is tested as well.
    SendMessageA(hCtl, WM_COMMAND, MAKEWPARAM(1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hFace));
    return sz;
}
std::function<bool()> OnDialog(std::function<void(HWND)> fn) { return WhenShown(Dialog, fn); }

LOGFONTA Font(LONG nWeight, BYTE bItalic) {
    LOGFONTA lf = {};
    lf.lfHeight = 14;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lstrcpynA(lf.lfFaceName, "Arial", sizeof lf.lfFaceName);
    return lf;
}

class FontSelect : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        VOVOInit(hInst);
        pvInitFields(hInst);
        vwInitViews(hInst);
        vwSetErrorProc(KitError);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = hInst;
        wc.lpszClassName = "FontSelectOwner";
        RegisterClassA(&wc);
    }
    static void TearDownTestSuite() { vwSetErrorProc(nullptr); }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        m_hOwner = CreateWindowA("FontSelectOwner", "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        g_chosen.clear();
    }
    void TearDown() override {
        DestroyWindow(m_hOwner);
        // Puts the host record back to its defaults, so that the instance handle from SetUp does
        // not carry over into other tests.
        g_Host = ToolkitHost();
    }
    // DoModal returns when the dialog has closed, so the steps are queued before it and a step has
    // to cause the close itself.
    int Run(const LOGFONTA& lf, std::vector<std::function<bool()>> steps) {
        ModalScript script;
        for (auto& s : steps) script.Add(s);
        auto* p = new CFontSelectDlg(m_hOwner, kCaption, &lf);
        int r = p->DoModal();
        delete p;
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
        return r;
    }
    InstallDir m_dir;
    HWND m_hOwner = nullptr;
};

} // namespace

TEST_F(FontSelect, StartsOnTheFontsStyleAndEachChangeTellsTheOwnerOnce) {
    std::string face, startStyle, faceAtStart;
    int r = Run(Font(600, 0), {OnDialog([&](HWND h) {
        startStyle = StyleText(h);
        char sz[32] = "";
        SendMessageA(GetDlgItem(h, IDC_FONT_CONTROL), FSM_GETFACE, sizeof sz, reinterpret_cast<LPARAM>(sz));
        faceAtStart = sz;
        EXPECT_EQ(14, fsGetFontSize(GetDlgItem(h, IDC_FONT_CONTROL))) << "the height as the size";
        EXPECT_EQ(4, SendMessageA(GetDlgItem(h, IDC_FONT_STYLE), CB_GETCOUNT, 0, 0));
        face = PickOtherFace(h);
        PickStyle(h, "Bold & Italic");
        // Posted, not sent, so the step returns before the dialog handles OK and starts to close.
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
    })});
    EXPECT_EQ(1, r);
    EXPECT_EQ("Normal", startStyle) << "weight 600 is no bold";
    EXPECT_EQ("Arial", faceAtStart);
    ASSERT_FALSE(face.empty()) << "the machine has two faces at least";
    ASSERT_EQ(2u, g_chosen.size()) << "one per change, none for OK";
    EXPECT_STREQ(face.c_str(), g_chosen[0].lfFaceName);
    EXPECT_EQ(400, g_chosen[0].lfWeight) << "a face change rewrites the weight from the list";
    EXPECT_EQ(0, g_chosen[0].lfItalic);
    EXPECT_EQ(14, g_chosen[0].lfHeight);
    EXPECT_EQ(700, g_chosen[1].lfWeight);
    EXPECT_EQ(1, g_chosen[1].lfItalic);
}

TEST_F(FontSelect, StylesItStartsOn) {
    // 700 is the one weight here that starts as bold: 800 shows Normal, as 600 does in the test
    // above, so the rule is not "700 or more".
    struct Case {
        LONG nWeight;
        BYTE bItalic;
        const char* pszStyle;
    } k[] = {{700, 0, "Bold"}, {700, 1, "Bold & Italic"}, {400, 1, "Normal & Italic"}, {800, 0, "Normal"}};
    for (const Case& c : k) {
        std::string style;
        int r = Run(Font(c.nWeight, c.bItalic), {OnDialog([&](HWND h) {
            style = StyleText(h);
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
        })});
        EXPECT_EQ(1, r);
        EXPECT_EQ(c.pszStyle, style) << c.nWeight;
    }
    EXPECT_TRUE(g_chosen.empty());
}

TEST_F(FontSelect, CancelAndTheCloseBoxAnswerZero) {
    for (int nWay = 0; nWay < 2; ++nWay) {
        std::string caption;
        int r = Run(Font(400, 0), {OnDialog([&](HWND h) {
            caption = Text(h);
            PickStyle(h, "Bold");
            if (nWay == 0)
                PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDCANCEL)));
            else
                PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        })});
        EXPECT_EQ(0, r) << nWay;
        EXPECT_EQ(kCaption, caption);
    }
    // One PickStyle in each of the two passes makes 2; leaving by Cancel or the close box adds no
    // message, not even to take the change back.
    EXPECT_EQ(2u, g_chosen.size()) << "the style changes only";
}

TEST_F(FontSelect, ControlFontIsTwelvePointTahoma) {
    // The dialog is never run and gets no font, so GetUiFont and GetOwner must work before
    // DoModal.
    CFontSelectDlg dlg(m_hOwner, kCaption, nullptr);
    HDC hdc = GetDC(m_hOwner);
    int nDpi = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(m_hOwner, hdc);
    LOGFONTA lf = {};
    ASSERT_TRUE(GetObjectA(dlg.GetUiFont(), sizeof lf, &lf));
    // 12 points at 96 dpi are 12 * 96 / 72 = 16, at 120 dpi 20. The height is positive, which GDI
    // takes as the cell height.
    EXPECT_EQ(12 * nDpi / 72, lf.lfHeight);
    if (nDpi == 96) {
        EXPECT_EQ(16, lf.lfHeight);
    }
    EXPECT_STREQ("Tahoma", lf.lfFaceName);
    EXPECT_EQ(400, lf.lfWeight);
    EXPECT_EQ(dlg.GetUiFont(), dlg.GetUiFont()) << "made once";
    EXPECT_EQ(m_hOwner, dlg.GetOwner());
}
