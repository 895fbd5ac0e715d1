// Window printing and capture: screen pixels captured into DIBs and read back, the bitmap file
// and its header, the formats a DIB may take, the page rectangle of each print choice, the print
// job without a printer, the shared Print dialog driven as a trader would (with its scale
// factors of one byte each), the connection window's "&Printer" and "Save Bitmap File ".
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "charts/PrintDialog.h"
#include "frame/Frame.h"
#include "frame/WindowPrint.h"
#include "links/LinkTools.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

// A window class of this program, made the first time it is asked for.
void RegisterTestClass(const char* pszName, WNDPROC pfnProc) {
    WNDCLASSA wc = {};
    // A second registration of the same name would fail, so a known class is left as it is. The
    // window procedure given first for a name therefore stays in force.
    if (GetClassInfoA(GetModuleHandleA(nullptr), pszName, &wc)) return;
    wc.lpfnWndProc = pfnProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = pszName;
    RegisterClassA(&wc);
}

// ---- a painted test window: red left of column nSplit, blue from it ----
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
// Read when the window paints, so a test sets it before MakePainted; a later change shows only
// after a repaint.
int g_nSplit = 150;

LRESULT CALLBACK PaintedProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        // FillRect leaves out the right and bottom edges, so the two rectangles meet without
        // overlap: with a split of 150, columns 0 to 149 are red and column 150 is the first blue
        // one.
        RECT left = {0, 0, g_nSplit, rc.bottom}, right = {g_nSplit, 0, rc.right, rc.bottom};
        HBRUSH r = CreateSolidBrush(kRed), b = CreateSolidBrush(kBlue);
        FillRect(hdc, &left, r);
        FillRect(hdc, &right, b);
        DeleteObject(r);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    }
    // Claiming the erase as done keeps DefWindowProc from filling in a background before the
    // paint.
    if (m == WM_ERASEBKGND) return 1;
    return DefWindowProcA(h, m, w, l);
}

// The popup has no border or caption, so its client area is the whole window and a pixel's column
// is the same for both capture areas. It is topmost so that ordinary windows do not cover the
// pixels to be captured. The caller destroys it.
HWND MakePainted(int x, int y, int cx, int cy) {
    RegisterTestClass("KdPrintPainted", PaintedProc);
    HWND h = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "KdPrintPainted", "", WS_POPUP | WS_VISIBLE, x, y, cx, cy,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // UpdateWindow has WM_PAINT handled at once, and the 200 ms of pumping give the screen time to
    // show the result before a capture reads it.
    UpdateWindow(h);
    kdtest::PumpFor(200);
    return h;
}

// The pixels of a bitmap as COLORREFs, top row first.
kdtest::Pixels ReadBitmap(HBITMAP hbm) {
    kdtest::Pixels p;
    BITMAP bm;
    // A handle that is no bitmap gives an empty picture with no pixels, so callers check the width
    // before asking for a pixel.
    if (!GetObjectA(hbm, sizeof bm, &bm)) return p;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for the top row first; a positive one would deliver the
    // picture upside down.
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    // At 32 bits a pixel rows need no padding, so width times height DWORDs hold the picture
    // exactly.
    std::vector<DWORD> raw(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC hdc = GetDC(nullptr);
    GetDIBits(hdc, hbm, 0, bm.bmHeight, raw.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    p.width = bm.bmWidth;
    p.height = bm.bmHeight;
    // A 32-bit DIB pixel holds red in bits 16 to 23, while a COLORREF holds it in the lowest byte,
    // so red and blue change places: 0x00FF0000 becomes 0x000000FF, which is kRed.
    for (DWORD d : raw) p.px.push_back(RGB((d >> 16) & 0xFF, (d >> 8) & 0xFF, d & 0xFF));
    return p;
}

// ---- the printer a print reaches ----
HWND g_hPrintOwner = nullptr;
// Counts the requests for a printer, which lets a test tell a choice that printed nothing from one
// that got as far as the device.
int g_nPrinterAsked = 0;
// Answers as if no printer could be had, and notes the owner so that a test can see which window
// the print was for.
HDC NoPrinter(HWND hOwner, char*, int, char*, int) {
    g_hPrintOwner = hOwner;
    ++g_nPrinterAsked;
    return nullptr;
}
// A device context that is no printer: the job gets as far as starting the document.
HDC ScreenAsPrinter(HWND hOwner, char* pszDevice, int cchDevice, char* pszPort, int cchPort) {
    g_hPrintOwner = hOwner;
    ++g_nPrinterAsked;
    lstrcpynA(pszDevice, "Screen", cchDevice);
    lstrcpynA(pszPort, "Screen", cchPort);
    return CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
}

// Puts a printer source in place for one scope and clears what earlier tests recorded. The
// destructor sets the source back to null, so a test that returns early on a failed assertion does
// not leave its source to the next one.
struct PrinterSource {
    explicit PrinterSource(PrinterDcFn pfn) {
        g_hPrintOwner = nullptr;
        g_nPrinterAsked = 0;
        SetPrinterDcSource(pfn);
    }
    ~PrinterSource() { SetPrinterDcSource(nullptr); }
};

// ---- capture ----

TEST(Capture, AWindowPartlyOffTheLeftEdgeIsCapturedFromTheEdge) {
    g_nSplit = 150;
    // With its left edge at -100 and a width of 300, the window has columns 100 to 299 on the
    // screen, which makes 200. The split at 150 lands in captured column 150 - 100 = 50.
    HWND h = MakePainted(-100, 40, 300, 120);
    HBITMAP hbm = CaptureWindowBitmap(h, CAPTURE_WINDOW);
    ASSERT_NE(hbm, nullptr);
    kdtest::Pixels p = ReadBitmap(hbm);
    DeleteObject(hbm);
    ASSERT_EQ(p.width, 200) << "the 100 columns off the screen are not taken";
    ASSERT_EQ(p.height, 120);
    EXPECT_EQ(p.At(0, 60), kRed) << "the screen's first column is the window's 101st";
    EXPECT_EQ(p.At(49, 60), kRed);
    EXPECT_EQ(p.At(50, 60), kBlue);
    EXPECT_EQ(p.At(199, 119), kBlue);
    EXPECT_EQ(CaptureWindowBitmap(h, 3), nullptr) << "no other area";
    EXPECT_EQ(CaptureWindowBitmap(nullptr, CAPTURE_WINDOW), nullptr);
    DestroyWindow(h);
}

TEST(Capture, TheClientAreaBecomesADibAtTheDisplaysDepth) {
    g_nSplit = 20;
    HWND h = MakePainted(30, 30, 64, 32);
    HDIB hDib = CaptureWindowDib(h, CAPTURE_CLIENT);
    ASSERT_NE(hDib, nullptr);
    auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDib));
    ASSERT_NE(bi, nullptr);
    EXPECT_EQ(bi->biSize, 40u);
    EXPECT_EQ(bi->biWidth, 64);
    EXPECT_EQ(bi->biHeight, 32);
    HDC hdc = GetDC(nullptr);
    // Depth is planes times bits per plane, so a display with 4 planes of 1 bit counts as 4 bits
    // and not as 1.
    int nDepth = GetDeviceCaps(hdc, PLANES) * GetDeviceCaps(hdc, BITSPIXEL);
    ReleaseDC(nullptr, hdc);
    // Depths up to 8 are rounded up to 1, 4 or 8 bits, and those above 8 become 24. A 32-bit
    // display therefore gives a 24-bit DIB.
    EXPECT_EQ(bi->biBitCount, nDepth <= 8 ? (nDepth <= 1 ? 1 : nDepth <= 4 ? 4 : 8) : 24);
    // Only at 24 bits do the bytes hold the colours themselves; at 8 or fewer they are indexes
    // into a colour table.
    if (bi->biBitCount == 24) {
        // Bottom row first, blue green red: the first pixel of the last row is red.
        const BYTE* px = FindDibBits(bi);
        EXPECT_EQ(px[0], 0);
        EXPECT_EQ(px[2], 255);
        // Three bytes a pixel put column 20 at byte 60, with blue at 60 and red at 62. The split
        // of 20 makes it the first blue column.
        EXPECT_EQ(px[3 * 20 + 0], 255) << "column 20 is blue";
        EXPECT_EQ(px[3 * 20 + 2], 0);
    }
    GlobalUnlock(hDib);
    DestroyDib(hDib);
    DestroyWindow(h);
}

// ---- DIB formats ----

struct TableCase {
    // The header's size is what tells the two layouts apart: 12 bytes is the core header, and
    // larger ones are filled in as an info header.
    DWORD cbHeader;
    // The bit count and used colours go into the header; nTable is the expected table size in
    // bytes, not in entries.
    int nBits, nUsed, nTable;
};
class ColorTable : public ::testing::TestWithParam<TableCase> {};
TEST_P(ColorTable, FollowsTheHeadersFormat) {
    const TableCase& c = GetParam();
    // The longest header in the cases is 108 bytes, so the buffer holds each of them. The zeros
    // leave the fields that are not set, compression among them, at 0.
    BYTE header[124] = {};
    // The core header has 16-bit width and height, so its bit count lies at another offset than in
    // the info header and has to be written through its own type. It has no field for used
    // colours.
    if (c.cbHeader == sizeof(BITMAPCOREHEADER)) {
        auto* h = reinterpret_cast<BITMAPCOREHEADER*>(header);
        h->bcSize = c.cbHeader;
        h->bcBitCount = static_cast<WORD>(c.nBits);
    } else {
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(header);
        h->biSize = c.cbHeader;
        h->biBitCount = static_cast<WORD>(c.nBits);
        h->biClrUsed = static_cast<DWORD>(c.nUsed);
    }
    EXPECT_EQ(DibColorTableSize(header), c.nTable);
    // The pixels start right behind the table: for a 40-byte header at 8 bits that is 40 + 1024 =
    // 1064 bytes in.
    EXPECT_EQ(FindDibBits(header), header + c.cbHeader + c.nTable);
}
// Info headers have 4 bytes an entry and core headers 3, so 8 bits give 256 * 4 = 1024 or 256 * 3
// = 768. A count of used colours replaces the full number, 16 giving 64 bytes, and even a 24-bit
// header then has a table, 2 giving 8. The 108-byte header gets no table at all.
INSTANTIATE_TEST_SUITE_P(Headers, ColorTable,
                         ::testing::Values(TableCase{40, 1, 0, 8}, TableCase{40, 4, 0, 64}, TableCase{40, 8, 0, 1024},
                                           TableCase{40, 24, 0, 0}, TableCase{40, 32, 0, 0}, TableCase{40, 8, 16, 64},
                                           TableCase{40, 24, 2, 8}, TableCase{12, 1, 0, 6}, TableCase{12, 4, 0, 48},
                                           TableCase{12, 8, 0, 768}, TableCase{12, 24, 0, 0}, TableCase{108, 8, 0, 0}));

struct FormatCase {
    int nBits;
    DWORD dwCompression;
    int nResultBits; // 0: refused
};
class BitmapFormat : public ::testing::TestWithParam<FormatCase> {};
TEST_P(BitmapFormat, IsMadeOrRefused) {
    const FormatCase& c = GetParam();
    HDC hdc = GetDC(nullptr);
    // The bitmap is not drawn on, since only the format and width of the result are checked.
    HBITMAP hbm = CreateCompatibleBitmap(hdc, 16, 8);
    ReleaseDC(nullptr, hdc);
    HDIB hDib = ChangeBitmapFormat(hbm, c.nBits, c.dwCompression, nullptr);
    if (c.nResultBits == 0) {
        EXPECT_EQ(hDib, nullptr);
    } else {
        ASSERT_NE(hDib, nullptr);
        auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDib));
        EXPECT_EQ(bi->biBitCount, c.nResultBits);
        EXPECT_EQ(bi->biWidth, 16);
        GlobalUnlock(hDib);
        DestroyDib(hDib);
    }
    DeleteObject(hbm);
}
// Uncompressed depths of 1, 4, 8, 24 and 32 come back as asked. A depth of 0 gives 16 bits, yet
// asking for 16 itself is refused. The run-length cases pair a compression with a depth it does
// not belong to, since BI_RLE8 goes with 8 bits and BI_RLE4 with 4.
INSTANTIATE_TEST_SUITE_P(
    Formats, BitmapFormat,
    ::testing::Values(FormatCase{1, BI_RGB, 1}, FormatCase{4, BI_RGB, 4}, FormatCase{8, BI_RGB, 8},
                      FormatCase{24, BI_RGB, 24}, FormatCase{32, BI_RGB, 32}, FormatCase{0, BI_RGB, 16},
                      FormatCase{2, BI_RGB, 0}, FormatCase{16, BI_RGB, 0}, FormatCase{24, BI_RLE8, 0},
                      FormatCase{4, BI_RLE8, 0}, FormatCase{8, BI_RLE4, 0}, FormatCase{32, BI_RLE4, 0},
                      FormatCase{1, BI_RLE4, 0}, FormatCase{8, BI_BITFIELDS, 0}, FormatCase{12, BI_RGB, 0}));

// ---- bitmap files ----

struct SaveFixture : ::testing::Test {
    kdtest::InstallDir dir;
    void SetUp() override { g_bStressMode = true; } // boxes are logged, not shown
    // The flag is global to the program, so it has to be cleared or later tests would run with
    // their boxes suppressed too.
    void TearDown() override { g_bStressMode = false; }
};

TEST_F(SaveFixture, SaveBitmapWritesAFileThatReadsBackWithTheWindowsPixels) {
    g_nSplit = 10;
    HWND h = MakePainted(40, 40, 40, 20);
    HBITMAP hbm = CaptureWindowBitmap(h, CAPTURE_WINDOW);
    ASSERT_NE(hbm, nullptr);
    std::string path = dir.File("shot.bmp");
    SaveDIB(hbm, false, path.c_str(), 0);
    DeleteObject(hbm);
    DestroyWindow(h);
    std::string bytes = dir.Read("shot.bmp");
    // 54 is the file header of 14 bytes plus the info header of 40. Checking it first keeps the
    // two copies below inside the data.
    ASSERT_GT(bytes.size(), 54u);
    BITMAPFILEHEADER fh;
    memcpy(&fh, bytes.data(), sizeof fh);
    BITMAPINFOHEADER bi;
    memcpy(&bi, bytes.data() + 14, sizeof bi);
    EXPECT_EQ(fh.bfType, 0x4D42) << "\"BM\"";
    EXPECT_EQ(fh.bfSize, bytes.size());
    EXPECT_EQ(fh.bfReserved1, 0);
    EXPECT_EQ(fh.bfReserved2, 0);
    // The offset counts both headers and the colour table. A 24-bit picture has no table, so its
    // pixels start at 54, while a full 8-bit table would move them to 1078.
    EXPECT_EQ(fh.bfOffBits, 14u + 40u + static_cast<DWORD>(DibColorTableSize(&bi)));
    EXPECT_EQ(bi.biWidth, 40);
    EXPECT_EQ(bi.biHeight, 20);
    // No file under the temporary name may be left beside the finished one.
    EXPECT_FALSE(dir.Exists("shot.bmp.tmp"));

    // Windows' own loader reads the file back, so the check does not rest on the code that wrote
    // it.
    HBITMAP hRead = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(hRead, nullptr) << "a readable bitmap file";
    kdtest::Pixels p = ReadBitmap(hRead);
    DeleteObject(hRead);
    ASSERT_EQ(p.width, 40);
    EXPECT_EQ(p.At(0, 0), kRed);
    // Columns 9 and 10 lie on either side of the split, so a picture shifted by one column would
    // fail here.
    EXPECT_EQ(p.At(9, 19), kRed);
    EXPECT_EQ(p.At(10, 0), kBlue);
    EXPECT_EQ(p.At(39, 19), kBlue);
}

TEST_F(SaveFixture, AFailedWriteSaysCouldNotSaveBitmap) {
    HDC hdc = GetDC(nullptr);
    HBITMAP hbm = CreateCompatibleBitmap(hdc, 8, 8);
    ReleaseDC(nullptr, hdc);
    // The folder does not exist, so the file cannot be created. In stress mode the message goes to
    // the event log, where the test reads it.
    SaveDIB(hbm, false, dir.File("no such folder\\shot.bmp").c_str(), 0);
    DeleteObject(hbm);
    EXPECT_NE(dir.ReadEventLogs().find("Message Box(SaveDIB Error):Could not save bitmap"), std::string::npos);
    // Without a DIB the answer is PR_NO_DIB, and no empty file is left behind.
    EXPECT_EQ(SaveDib(nullptr, dir.File("x.bmp").c_str()), PR_NO_DIB);
    EXPECT_FALSE(dir.Exists("x.bmp"));
}

TEST_F(SaveFixture, ADibWithACoreHeaderIsNotWritten) {
    // GHND gives zeroed, movable memory, so it has to be locked to be filled. A 4 by 4 picture at
    // 24 bits needs 4 rows of 12 bytes, which is 48 and fits in the 64 behind the header.
    HGLOBAL h = GlobalAlloc(GHND, sizeof(BITMAPCOREHEADER) + 64);
    auto* core = static_cast<BITMAPCOREHEADER*>(GlobalLock(h));
    core->bcSize = sizeof *core;
    core->bcWidth = 4;
    core->bcHeight = 4;
    core->bcPlanes = 1;
    core->bcBitCount = 24;
    GlobalUnlock(h);
    // The answer is PR_OK although nothing is written, so a caller cannot take PR_OK as proof that
    // a file exists.
    EXPECT_EQ(SaveDib(h, dir.File("core.bmp").c_str()), PR_OK);
    EXPECT_FALSE(dir.Exists("core.bmp"));
    DestroyDib(h);
}

// ---- the page ----

struct PageCase {
    // nX and nY are the scale factors and count only for PRINT_SCALE. The page is given in device
    // pixels, with its resolution for each axis.
    int nOption, cxDib, cyDib, nX, nY, cxPage, cyPage, nDpiX, nDpiY;
    LONG cx, cy;
};
class PrintTarget : public ::testing::TestWithParam<PageCase> {};
TEST_P(PrintTarget, PutsThePictureOnThePage) {
    const PageCase& c = GetParam();
    RECT rc = PrintTargetRect(c.nOption, c.cxDib, c.cyDib, c.nX, c.nY, c.cxPage, c.cyPage, c.nDpiX, c.nDpiY);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, c.cx);
    EXPECT_EQ(rc.bottom, c.cy);
}
// Best fit fills the width of 4800 and keeps the shape: 4800 * 200 / 400 = 2400 high. With half
// the vertical resolution the same height on paper takes 1200 pixels. Scale multiplies each side,
// 400 * 2 = 800 and 200 * 3 = 600. Stretch takes the whole page whatever the shape, and an unknown
// choice gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Choices, PrintTarget,
    ::testing::Values(PageCase{PRINT_BEST_FIT, 400, 200, 0, 0, 4800, 6400, 600, 600, 4800, 2400},
                      PageCase{PRINT_BEST_FIT, 400, 200, 0, 0, 4800, 6400, 600, 300, 4800, 1200},
                      PageCase{PRINT_SCALE, 400, 200, 2, 3, 4800, 6400, 600, 600, 800, 600},
                      PageCase{PRINT_STRETCH, 400, 200, 0, 0, 4800, 6400, 600, 600, 4800, 6400},
                      PageCase{7, 400, 200, 2, 3, 4800, 6400, 600, 600, 0, 0}));

TEST(PrintJob, WithoutAPrinterTheAnswerIs6) {
    g_nSplit = 10;
    HWND h = MakePainted(20, 20, 40, 20);
    {
        // The inner block ends the replaced source before the next part, which needs the program's
        // own way of asking for a printer.
        PrinterSource none(NoPrinter);
        EXPECT_EQ(PrintWindowImage(h, CAPTURE_CLIENT, PRINT_BEST_FIT, 0, 0, "Kalderon Print Utility"), PR_NO_PRINTER);
        EXPECT_EQ(g_hPrintOwner, h);
    }
    // The common print dialog of this machine, which has no printer: whatever it shows is
    // cancelled as a trader without a printer would.
    kdtest::ModalScript script;
    script.Add([&] {
        HWND hDlg = kdtest::FindThreadWindow("#32770", nullptr);
        if (!hDlg) return false;
        script.Notes.push_back(kdtest::Text(hDlg));
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(PrintWindowImage(h, CAPTURE_CLIENT, PRINT_BEST_FIT, 0, 0, "Kalderon Print Utility"), PR_NO_PRINTER);
    // What was shown is only printed and not asserted, so the test does not depend on a dialog
    // coming up at all.
    for (const std::string& s : script.Notes) std::printf("print dialog shown: %s\n", s.c_str());
    EXPECT_EQ(PrintWindowImage(nullptr, CAPTURE_CLIENT, PRINT_BEST_FIT, 0, 0, "x"), PR_NO_DIB);
    DestroyWindow(h);
}

TEST(PrintJob, TheScaleChoiceCarriesBothFactorsOntoThePage) {
    g_nSplit = 10;
    HWND h = MakePainted(20, 20, 40, 20);
    PrinterSource screen(ScreenAsPrinter);
    // The factors travel in one number, X in the low byte and Y in the next: 2 + 256 * 3 = 770.
    // The window of 40 by 20 then covers 40 * 2 = 80 by 20 * 3 = 60.
    int n = PrintViewImageCommand(h, 5310, 2 + 256 * 3, "Kalderon Print Utility");
    EXPECT_EQ(g_nPrinterAsked, 1);
    // The rectangle can be read even though the job failed, since it is worked out before the
    // document is started.
    RECT rc = LastPrintTargetRect();
    EXPECT_EQ(rc.right, 80);
    EXPECT_EQ(rc.bottom, 60);
    EXPECT_NE(n, PR_OK) << "the screen starts no document";
    EXPECT_EQ(PrintViewImageCommand(h, 5311, 0, "x"), PR_OK) << "another choice prints nothing";
    // The count is still 1, so the unknown choice returned without asking for a printer.
    EXPECT_EQ(g_nPrinterAsked, 1);
    PrintViewImageCommand(h, 5305, 0, "x");
    HDC hdc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    rc = LastPrintTargetRect();
    EXPECT_EQ(rc.right, GetDeviceCaps(hdc, HORZRES)) << "stretched over the whole page";
    EXPECT_EQ(rc.bottom, GetDeviceCaps(hdc, VERTRES));
    DeleteDC(hdc);
    // The progress box and the Print dialog share this caption, so a box left open would also be
    // taken for the dialog by later tests.
    EXPECT_FALSE(kdtest::FindThreadWindow("#32770", "Windows Screen Capture")) << "the progress box is gone";
    DestroyWindow(h);
}

// ---- the Print dialog ----

std::vector<std::pair<WPARAM, LPARAM>> g_printViews;
// Stands in for a view that gets the print request. It keeps both message values instead of
// printing: the choice in wParam and the packed factors in lParam.
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kPrintViewMessage) {
        g_printViews.push_back({w, l});
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

class PrintOptionsDlg : public ::testing::Test {
protected:
    HWND m_hOwner = nullptr;
    void SetUp() override {
        RegisterTestClass("KdPrintOwner", OwnerProc);
        m_hOwner = CreateWindowA("KdPrintOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 100,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        g_printViews.clear();
    }
    void TearDown() override { DestroyWindow(m_hOwner); }
    static HWND Dialog() { return kdtest::FindThreadWindow("#32770", "Windows Screen Capture"); }
    // Posted clicks are handled by the dialog's own loop after the step returns. A step that wants
    // to see their effect has to pump first.
    static void Click(HWND hDlg, int id) { PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, id)); }
};

// One step per dialog action: the dialog must be up for it.
void DialogStep(kdtest::ModalScript& script, std::function<void(HWND)> body) {
    // The body is copied into the step, because the step runs later, when this function has long
    // returned. Returning false leaves the step to be tried again until the dialog is up.
    script.Add([body] {
        HWND hDlg = kdtest::FindThreadWindow("#32770", "Windows Screen Capture");
        if (!hDlg) return false;
        body(hDlg);
        return true;
    });
}

TEST_F(PrintOptionsDlg, PrintAtOnceIsBestFitAndLeavesTheFactors) {
    // The odd factors 7 and 9 are there to be recognised afterwards: Best Fit must set the choice
    // and leave them alone.
    tdPrintChoiceRec rec = {0, 7, 9};
    std::vector<bool> states;
    kdtest::ModalScript script;
    // The states are read while the dialog is open, since its controls are gone once
    // DialogBoxParamA returns.
    DialogStep(script, [&](HWND hDlg) {
        states = {IsDlgButtonChecked(hDlg, IDC_PRINT_BESTFIT) == BST_CHECKED, !!IsWindowEnabled(GetDlgItem(hDlg, IDC_PRINT_XSCALE)),
                  !!IsWindowEnabled(GetDlgItem(hDlg, IDC_PRINT_YLABEL))};
        EXPECT_EQ(GetModalWindow(), hDlg) << "the open modal dialog";
        EXPECT_NE(nullptr, (HICON)SendDlgItemMessageA(hDlg, IDC_PRINT_ICON, STM_GETICON, 0, 0)) << "the icon \"WINCAP\"";
        Click(hDlg, IDOK);
    });
    INT_PTR n = DialogBoxParamA(GetModuleHandleA(nullptr), "Print", m_hOwner, PrintDialogProc, (LPARAM)&rec);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(states, (std::vector<bool>{true, false, false})) << "Best Fit, the axis fields disabled";
    EXPECT_EQ(rec.fit, 5304);
    EXPECT_EQ(rec.xScale, 7);
    EXPECT_EQ(rec.yScale, 9);
    // The dialog made itself the modal window. PrintDialog clears that for its callers, but here
    // the dialog procedure is run directly, so the test does it.
    SetModalWindow(nullptr);

    kdtest::ModalScript cancel;
    cancel.Add([&] {
        HWND hDlg = Dialog();
        if (!hDlg) return false;
        PostMessageA(hDlg, WM_CLOSE, 0, 0);
        return true;
    });
    // The first run left 5304 in the record. It is set back to 0 so that Cancel can be seen to
    // write nothing.
    rec = {0, 7, 9};
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), "Print", m_hOwner, PrintDialogProc, (LPARAM)&rec), 0)
        << "the close box is Cancel";
    EXPECT_EQ(rec.fit, 0);
    kdtest::ModalScript none;
    none.Add([&] {
        HWND hDlg = Dialog();
        if (!hDlg) return false;
        Click(hDlg, IDOK);
        return true;
    });
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), "Print", m_hOwner, PrintDialogProc, 0), 0) << "no record";
    SetModalWindow(nullptr);
}

struct ScaleCase {
    // The factors are text, as typed into the fields, so that refused input can be given as well.
    const char *x, *y;
    int nChoiceAfterScale; // 0: stay on Scale
    WPARAM wExpected;
    // The packed factors expected, or -1 where the typed ones are refused and the earlier ones
    // must be posted.
    LPARAM lExpected;
};
class PrintDlgScale : public PrintOptionsDlg, public ::testing::WithParamInterface<ScaleCase> {};
TEST_P(PrintDlgScale, PostsTheChoiceWithTheFactorsInTwoBytes) {
    const ScaleCase& c = GetParam();
    kdtest::ModalScript script;
    // bDisabledAgain starts as true because the cases that stay on Scale do not set it.
    bool bEnabled = false, bDisabledAgain = true;
    DialogStep(script, [&](HWND hDlg) {
        Click(hDlg, IDC_PRINT_SCALE);
        // The click is only posted, so it has to be handled before the fields can be seen as
        // enabled.
        kdtest::PumpPending();
        bEnabled = IsWindowEnabled(GetDlgItem(hDlg, IDC_PRINT_XSCALE)) && IsWindowEnabled(GetDlgItem(hDlg, IDC_PRINT_YSCALE));
        SetDlgItemTextA(hDlg, IDC_PRINT_XSCALE, c.x);
        SetDlgItemTextA(hDlg, IDC_PRINT_YSCALE, c.y);
        if (c.nChoiceAfterScale) {
            Click(hDlg, c.nChoiceAfterScale);
            kdtest::PumpPending();
            bDisabledAgain = !IsWindowEnabled(GetDlgItem(hDlg, IDC_PRINT_XSCALE));
        }
        Click(hDlg, IDOK);
    });
    // Copied before the dialog runs, since an accepted print replaces the last choice. The case
    // with refused factors needs the earlier ones to compare with.
    const tdPrintChoiceRec before = LastPrintChoice();
    EXPECT_NE(PrintDialog(m_hOwner, GetModuleHandleA(nullptr)), 0);
    // The choice reaches the owner as a posted message, so it is recorded only after pumping.
    kdtest::PumpPending();
    EXPECT_TRUE(bEnabled);
    EXPECT_TRUE(bDisabledAgain);
    ASSERT_EQ(g_printViews.size(), 1u);
    EXPECT_EQ(g_printViews[0].first, c.wExpected);
    // -1: refused factors are not taken, the earlier ones stay.
    EXPECT_EQ(g_printViews[0].second, c.lExpected >= 0 ? c.lExpected : before.xScale + 256 * before.yScale);
    EXPECT_EQ(GetModalWindow(), nullptr) << "the dialog is forgotten";
}
// The first three packed values are 50 + 256 * 75 = 19250, 150 + 256 * 80 = 20630 and 255 + 256 =
// 511, the last at both ends of the range. Switching to Stretch after typing still carries 4 and
// 6. With Best Fit, factors out of range do not keep the dialog open; they are just not taken.
INSTANTIATE_TEST_SUITE_P(Cases, PrintDlgScale,
                         ::testing::Values(ScaleCase{"50", "75", 0, 5310, 50 + 256 * 75},
                                           ScaleCase{"150", "80", 0, 5310, 150 + 256 * 80},
                                           ScaleCase{"255", "1", 0, 5310, 255 + 256 * 1},
                                           ScaleCase{"4", "6", IDC_PRINT_STRETCH, 5305, 4 + 256 * 6},
                                           ScaleCase{"300", "0", IDC_PRINT_BESTFIT, 5304, -1}));

TEST_F(PrintOptionsDlg, AFactorOutsideOneTo255BeepsAndKeepsTheDialogOpen) {
    kdtest::ModalScript script;
    std::vector<std::string> stillOpen;
    // Each try takes two steps: the first types and posts OK, and the second looks on a later
    // turn, when the dialog has handled the click. The texts are literals, so keeping their
    // pointers in the steps is enough.
    auto tryPrint = [&](const char* x, const char* y) {
        script.Add([=] {
            HWND hDlg = Dialog();
            if (!hDlg) return false;
            Click(hDlg, IDC_PRINT_SCALE);
            SetDlgItemTextA(hDlg, IDC_PRINT_XSCALE, x);
            SetDlgItemTextA(hDlg, IDC_PRINT_YSCALE, y);
            Click(hDlg, IDOK);
            return true;
        });
        // This step finishes whether or not the dialog is there, because the last try is meant to
        // close it.
        script.Add([&stillOpen, x, y] {
            HWND hDlg = Dialog();
            stillOpen.push_back(std::string(x) + "," + y + (hDlg && IsWindowVisible(hDlg) ? " open" : " closed"));
            return true;
        });
    };
    tryPrint("300", "2");
    tryPrint("2", "0");
    tryPrint("-1", "2");
    tryPrint("abc", "2");
    tryPrint("2", "256");
    tryPrint("", "3"); // X kept from the last print (150 or whatever earlier tests left, all 1..255)
    EXPECT_NE(PrintDialog(m_hOwner, GetModuleHandleA(nullptr)), 0);
    // The last step looks after the dialog has gone, on the script's next tick.
    kdtest::PumpUntil([&] { return script.Finished(); });
    ASSERT_EQ(stillOpen.size(), 6u);
    // The last five characters are compared, which are " open" for an open dialog and "losed" for
    // a closed one.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stillOpen[i].substr(stillOpen[i].size() - 5), " open") << stillOpen[i];
    EXPECT_EQ(stillOpen[5], ",3 closed");
    ASSERT_EQ(g_printViews.size(), 1u);
    EXPECT_EQ(g_printViews[0].first, 5310u);
    int x = static_cast<int>(g_printViews[0].second & 0xFF), y = static_cast<int>((g_printViews[0].second >> 8) & 0xFF);
    // X comes from whatever print was accepted before, so only its lower limit is checked, while Y
    // was typed and must be 3.
    EXPECT_GE(x, 1);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(g_printViews[0].second >> 16, 0) << "nothing carries past the second byte";
    EXPECT_EQ(LastPrintChoice().xScale, x);
}

TEST_F(PrintOptionsDlg, WhileAModalWindowIsUpNothingIsShown) {
    g_Host.bFreeWindows = true;
    // The owner takes the part of an open modal window, though no dialog is running.
    SetModalWindow(m_hOwner);
    // The answer is nonzero although no dialog came up and nothing was posted, so it does not tell
    // a caller that a print was chosen.
    EXPECT_NE(PrintDialog(m_hOwner, GetModuleHandleA(nullptr)), 0);
    EXPECT_EQ(Dialog(), nullptr);
    SetModalWindow(nullptr);
    g_Host.bFreeWindows = false;
    kdtest::PumpPending();
    EXPECT_TRUE(g_printViews.empty());
}

// ---- the frame: the connection window's "&Printer" and "Save Bitmap File " ----

class PrintDesktop : public kdtest::Desktop {};

TEST_F(PrintDesktop, ThePrintPopupOffersPrinterAndBitmapFile) {
    HMENU hMenu = CreateMenu(), hFile = CreatePopupMenu();
    AppendMenuA(hFile, MF_STRING, 5303, "&Print");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    SetMenu(g_hFrameWnd, hMenu);
    BuildPrintSubmenu(g_hFrameWnd);
    HMENU hPopup = GetSubMenu(hFile, 0);
    ASSERT_NE(hPopup, nullptr) << "\"&Print\" became a popup";
    // GetMenuState answers -1 for a missing item, which has the MF_GRAYED bit set, so this fails
    // for an absent command as well as for a grayed one.
    for (UINT id : {5303u, 5469u}) EXPECT_EQ(GetMenuState(hPopup, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
    // The menu is taken off the frame before it is destroyed, so the frame is not left with a dead
    // handle. DestroyMenu takes the popups along.
    SetMenu(g_hFrameWnd, nullptr);
    DestroyMenu(hMenu);
}

TEST_F(PrintDesktop, TheConnectionWindowsPrinterRunsThePrintDialogAndPrintsTheWindow) {
    Command(5292);
    HWND hConn = g_hConnectionWnd;
    ASSERT_NE(hConn, nullptr);
    // The source has to stay in place until the pumping below, because the print runs from a
    // queued message after the command has returned.
    PrinterSource none(NoPrinter);
    kdtest::ModalScript script;
    HWND hOwner = nullptr;
    script.Add([&] {
        HWND hDlg = kdtest::FindThreadWindow("#32770", "Windows Screen Capture");
        if (!hDlg) return false;
        hOwner = GetWindow(hDlg, GW_OWNER);
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return true;
    });
    SendMessageA(hConn, WM_COMMAND, 5303, 0);
    EXPECT_TRUE(kdtest::PumpUntil([] { return g_nPrinterAsked > 0; }, 5000)) << "UM_PRINTVIEW reached the print";
    EXPECT_EQ(g_hPrintOwner, hConn);
    EXPECT_TRUE(script.Finished());
}

TEST_F(PrintDesktop, SaveBitmapFileSavesTheTopWindowUnderTheChosenName) {
    HWND hView = Open(41);
    ASSERT_NE(hView, nullptr);
    // The command takes the top window of the z-order, so the view must be there for the width
    // check to mean anything.
    ASSERT_EQ(KDZOrder(nullptr, ZO_TOP, 0, 0), hView);
    std::string path = m_dir->File("top.bmp");
    char szBefore[MAX_PATH];
    // The common file dialog can change the current folder, which would move every relative path
    // of the program, so it is noted here and compared at the end.
    GetCurrentDirectoryA(sizeof szBefore, szBefore);
    kdtest::ModalScript script;
    script.Add([&] {
        HWND hDlg = kdtest::FindThreadWindow("#32770", nullptr);
        if (!hDlg) return false;
        HWND hName = GetDlgItem(hDlg, 1148); // the file name box
        // Depending on its style the common file dialog has a combo box or a plain edit field for
        // the name, so the second id is tried when the first is missing.
        if (!hName) hName = GetDlgItem(hDlg, 1152);
        if (!hName) return false;
        // A full path puts the file into the test's folder, whatever folder the dialog is showing.
        SetWindowTextA(hName, path.c_str());
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return true;
    });
    Command(5469);
    EXPECT_TRUE(kdtest::PumpUntil([&] { return m_dir->Exists("top.bmp"); }, 5000));
    std::string bytes = m_dir->Read("top.bmp");
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    BITMAPINFOHEADER bi;
    memcpy(&bi, bytes.data() + 14, sizeof bi);
    RECT rc;
    GetWindowRect(hView, &rc);
    EXPECT_EQ(bi.biWidth, rc.right - rc.left) << "the whole window";
    char szAfter[MAX_PATH];
    GetCurrentDirectoryA(sizeof szAfter, szAfter);
    EXPECT_STREQ(szAfter, szBefore) << "the folder is kept";
    EXPECT_FALSE(kdtest::FindThreadWindow("#32770", "Windows Screen Capture")) << "the Saving notice is gone";
}

TEST_F(PrintDesktop, SaveBitmapFileWithoutAWindowSaysItCannotCapture) {
    while (ZOrderCount() > 0) KDZOrder(ZOrderEntry(0)->hWnd, WM_DESTROY, 0, 0);
    Command(5469);
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(kalder):Cannot capture that window! "), std::string::npos);
    HWND hView = Open(41);
    // Hidden first and then made active in the z-order list, so the command can meet a top window
    // that cannot be seen.
    ShowWindow(hView, SW_HIDE);
    KDZOrder(hView, WM_ACTIVATE, WA_ACTIVE, 0);
    // The message is expected only if the list accepts the hidden window as its top one; otherwise
    // the command would be about another window or none.
    if (KDZOrder(nullptr, ZO_TOP, 0, 0) == hView) {
        Command(5469);
        EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(kalder):Window is not visible. Cannot capture."), std::string::npos);
    }
}

} // namespace
