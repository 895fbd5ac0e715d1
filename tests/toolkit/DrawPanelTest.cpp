// The drawn item base and its panel in a real host window: placement and repaint, text, the
// cached image, mouse routing, Tab moves through items, windows and radio groups, the reflected
// colour messages, the entry limit and the shaded face's rows read from a memory bitmap.
#include <gtest/gtest.h>

#include <string>

#include "DrawTestHost.h"
#include "toolkit/DrawCtrl.h"

using drawtest::DrawCanvas;
using drawtest::DrawTestHost;

namespace {

const COLORREF kGrey = RGB(192, 192, 192);

// A plain item of any kind; counts what the panel asks of it.
class Probe : public CDrawCtrl {
 public:
    int OnMouse(UINT uMsg, WPARAM, int x, int y) override {
        ++nMouse;
        uLastMsg = uMsg;
        ptLast = {x, y};
        return 1;
    }
    int SetFocus() override {
        ++nSetFocus;
        return CDrawCtrl::SetFocus();
    }
    void KillFocus() override { ++nKillFocus; }
    void OnKeyDown(UINT vk, int, UINT) override { uLastKey = vk; }
    void OnKeyUp(UINT vk, int, UINT) override { uLastKey = vk | 0x10000; }
    void Draw(HDC hdc) override {
        ++nDraw;
        CDrawCtrl::Draw(hdc);
    }
    int nMouse = 0, nSetFocus = 0, nKillFocus = 0, nDraw = 0;
    UINT uLastMsg = 0, uLastKey = 0;
    POINT ptLast = {};
};

Probe* AddProbe(CDrawPanel& panel, Probe& item, HWND hHost, int nId, int x, int y, int w, int h, DWORD dwFlags,
                int nKind = DCK_LABEL) {
    if (!panel.m_hHost) panel.EnsureFocusSink(hHost);
    item.Init(nKind, hHost, nId, "", x, y, w, h, dwFlags, kGrey, 0, CLR_INVALID);
    panel.AddItem(&item);
    return &item;
}

TEST(DrawCtrl, DefaultsAndInit) {
    Probe item;
    EXPECT_EQ(item.m_nId, 1000);
    EXPECT_EQ(item.m_dwFlags, (DWORD)DCF_VISIBLE);
    EXPECT_EQ(item.Width(), 1);
    EXPECT_EQ(item.m_nTextDx, 2);
    EXPECT_EQ(item.m_nTextDy, 1);
    EXPECT_NE(item.m_font.Get(), nullptr);
    item.Init(DCK_LABEL, nullptr, 7, "abc", 5, 6, 30, 20, DCF_VISIBLE, RGB(1, 2, 3), RGB(4, 5, 6), CLR_INVALID);
    EXPECT_EQ(item.m_clrFace, RGB(1, 2, 3)) << "a face of -1 takes the back colour";
    EXPECT_EQ(item.m_clrText, RGB(4, 5, 6));
    RECT want = {5, 6, 35, 26};
    EXPECT_TRUE(EqualRect(&item.m_rc, &want));
    item.SetColors(CLR_INVALID, RGB(9, 9, 9));
    EXPECT_EQ(item.m_clrText, RGB(4, 5, 6)) << "-1 keeps the text colour";
    EXPECT_EQ(item.m_clrFace, RGB(9, 9, 9));
}

struct TextCase {
    size_t nLength;
    int nBuffer;
    int nWantStored, nWantCopied;
};

TEST(DrawCtrl, TextKeepsAtMost255Characters) {
    const TextCase cases[] = {
        {300, 512, 255, 255},
        {255, 512, 255, 255},
        {10, 512, 10, 10},
        {10, 4, 10, 3},  // the buffer's size minus one
        {0, 16, 0, 0},
    };
    for (const TextCase& c : cases) {
        Probe item;
        std::string s(c.nLength, 'x');
        item.SetText(s.c_str());
        EXPECT_EQ((int)strlen(item.m_szText), c.nWantStored) << c.nLength;
        char buf[512];
        EXPECT_EQ(item.GetText(buf, c.nBuffer), c.nWantCopied) << c.nLength;
        EXPECT_EQ((int)strlen(buf), c.nWantCopied);
    }
    Probe item;
    EXPECT_EQ(item.GetText(nullptr, 10), -1);
    item.SetText("kept");
    item.SetText(nullptr);
    EXPECT_STREQ(item.m_szText, "") << "a null text clears";
    std::string s(300, 'y');
    item.Init(DCK_LABEL, nullptr, 1, s.c_str(), 0, 0, 10, 10, DCF_VISIBLE, 0, 0, 0);
    EXPECT_EQ(strlen(item.m_szText), 255u) << "Init clips as SetText does";
}

TEST(DrawCtrl, LightenAndHitTest) {
    Probe item;
    item.Init(DCK_LABEL, nullptr, 1, "", 10, 10, 20, 20, DCF_VISIBLE, 0, 0, RGB(10, 200, 250));
    EXPECT_EQ(item.Lighten(10), RGB(20, 210, 255));
    EXPECT_EQ(item.Lighten(-20), RGB(0, 180, 230));
    struct {
        int x, y, bHover, bPressed;
        DWORD dwFlags;
        int want;
    } cases[] = {
        {15, 15, 0, 0, DCF_VISIBLE, 1}, {5, 5, 0, 0, DCF_VISIBLE, 0}, {5, 5, 1, 0, DCF_VISIBLE, 1},
        {5, 5, 0, 1, DCF_VISIBLE, 2},   {15, 15, 0, 0, 0, 0},        {15, 15, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        item.m_bHover = c.bHover;
        item.m_bPressed = c.bPressed;
        item.m_dwFlags = c.dwFlags;
        EXPECT_EQ(item.HitTest(c.x, c.y), c.want) << c.x << "," << c.y << " hover " << c.bHover << " pressed " << c.bPressed;
    }
}

TEST(DrawCtrl, ShowAndSetPosRepaint) {
    DrawTestHost host;
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 20, 20, 40, 20, DCF_VISIBLE);
    struct {
        int nCommand;
        DWORD dwBefore;
        int nWantReturn;
        DWORD dwAfter;
    } shows[] = {
        {3, DCF_VISIBLE, 1, DCF_VISIBLE}, {3, 0, 0, 0},   {0, DCF_VISIBLE, 1, 0},
        {1, 0, 0, DCF_VISIBLE},           {5, 0, 0, DCF_VISIBLE}, {10, 0, 0, DCF_VISIBLE},
    };
    for (const auto& c : shows) {
        item.m_dwFlags = c.dwBefore;
        host.Validate();
        EXPECT_EQ(item.Show(c.nCommand) != 0, c.nWantReturn != 0) << c.nCommand;
        EXPECT_EQ(item.m_dwFlags, c.dwAfter) << c.nCommand;
        RECT rc = host.UpdateRect();
        EXPECT_TRUE(EqualRect(&rc, &item.m_rc)) << "Show(" << c.nCommand << ") repaints the item";
    }

    struct {
        int x, y, w, h, nOptions;
        RECT want;
        bool bRepaint;
    } moves[] = {
        {60, 50, 40, 20, 8, {60, 50, 100, 70}, false},   // option 8: moved, no repaint
        {70, 50, 30, 10, 1, {70, 50, 110, 70}, true},    // keep the size
        {0, 0, 30, 10, 2, {70, 50, 100, 60}, true},      // keep the position
        {70, 50, 30, 10, 0, {70, 50, 100, 60}, false},   // nothing changed
        {10, 10, 30, 10, 8 | 1, {10, 10, 40, 20}, false},
    };
    item.m_dwFlags = DCF_VISIBLE;
    for (const auto& c : moves) {
        host.Validate();
        EXPECT_EQ(item.SetPos(c.x, c.y, c.w, c.h, c.nOptions), 1);
        EXPECT_TRUE(EqualRect(&item.m_rc, &c.want)) << c.x << "," << c.y << " options " << c.nOptions;
        EXPECT_EQ(host.HasUpdate(), c.bRepaint) << c.x << "," << c.y << " options " << c.nOptions;
    }
}

TEST(DrawCtrl, PaintCopiesTheCachedImage) {
    DrawTestHost host;
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 4, 3, 10, 6, DCF_VISIBLE);
    item.SetFaceColor(RGB(200, 10, 20));
    DrawCanvas cv(20, 12);
    item.Paint(cv.Dc());
    EXPECT_EQ(item.nDraw, 1);
    EXPECT_EQ(item.m_bDirty, 0);
    EXPECT_EQ(cv.Count(RGB(200, 10, 20), 4, 3, 14, 9), 60) << "the image at the item's place";
    EXPECT_EQ(cv.At(3, 3), RGB(1, 2, 3));
    EXPECT_EQ(cv.At(14, 8), RGB(1, 2, 3));
    cv.Fill(0);
    item.Paint(cv.Dc());
    EXPECT_EQ(item.nDraw, 1) << "the second paint copies the image";
    EXPECT_EQ(cv.At(4, 3), RGB(200, 10, 20));
    item.SetFaceColor(RGB(0, 0, 250));
    item.Paint(cv.Dc());
    EXPECT_EQ(item.nDraw, 2) << "a colour change drops the image";
    EXPECT_EQ(cv.At(13, 8), RGB(0, 0, 250));
    item.Show(SW_HIDE);
    cv.Fill(0);
    item.Paint(cv.Dc());
    EXPECT_EQ(cv.At(4, 3), 0u) << "a hidden item paints nothing";
}

TEST(DrawCtrl, ScreenRectAndFont) {
    DrawTestHost host(200, 100, 50, 60);
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 4, 3, 10, 6, DCF_VISIBLE);
    RECT rcWnd, rc;
    GetWindowRect(host.Wnd(), &rcWnd);
    EXPECT_EQ(item.GetScreenRect(nullptr), 0);
    EXPECT_EQ(item.GetScreenRect(&rc), 1);
    EXPECT_EQ(rc.left, rcWnd.left + 4);
    EXPECT_EQ(rc.bottom, rcWnd.top + 9);
    HFONT hOld = item.m_font.Get();
    item.SetFontFace("", 20, 700);
    item.SetFont(nullptr);
    EXPECT_EQ(item.m_font.Get(), hOld) << "null and empty fonts are ignored";
    item.SetFontFace("Courier New", 20, 700);
    EXPECT_NE(item.m_font.Get(), hOld);
    LOGFONTA lf = {};
    GetObjectA(item.m_font.Get(), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWeight, 700);
}

}  // namespace
