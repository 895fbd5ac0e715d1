// Window printing and screen capture: screen pixels into DIBs, DIBs onto a printer page or into
// a ".bmp" file, and the notices shown meanwhile.
#include "frame/WindowPrint.h"

#include <stdio.h>
#include <string.h>

#include "../../resources/print_ids.h"
#include "feed/FeedWindows.h"
#include "frame/Frame.h"
#include "frame/ZOrder.h"
#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"

namespace {

// ---- state of the print job under way ----
bool s_bPrintCancelled = false;
HWND s_hPrinting = nullptr;       // the "PRINTING" progress box
// Set by PrintDib before the page starts and kept after the job, so LastPrintTargetRect reports
// the latest print, or zeros before the first.
RECT s_rcLastTarget = {0, 0, 0, 0};
HDC DefaultPrinterDc(HWND hOwner, char* pszDevice, int cchDevice, char* pszPort, int cchPort);
// The one place PrintDib gets a printer from. A replacement set through SetPrinterDcSource must
// return a device context that PrintDib may delete, or null for no printer.
PrinterDcFn s_pfnPrinterDc = DefaultPrinterDc;

int DisplayDepth() {
    HDC hdc = GetDC(nullptr);
    int n = GetDeviceCaps(hdc, PLANES) * GetDeviceCaps(hdc, BITSPIXEL);
    ReleaseDC(nullptr, hdc);
    return n;
}

// DIB rows are padded to a multiple of four bytes. Five pixels at 24 bits are 120 bits, (120 + 31)
// / 32 = 4 words, so 16 bytes for 15 bytes of colour.
DWORD RowBytes(LONG cx, int nBits) { return static_cast<DWORD>(((cx * nBits + 31) / 32) * 4); }

// An uncompressed DIB may leave biSizeImage at 0, so the size is then worked out from the rows. A
// negative height marks a top-down image and counts by its absolute value.
DWORD ImageBytes(const BITMAPINFOHEADER& bi) {
    if (bi.biSizeImage) return bi.biSizeImage;
    LONG cy = bi.biHeight < 0 ? -bi.biHeight : bi.biHeight;
    return RowBytes(bi.biWidth, bi.biBitCount) * static_cast<DWORD>(cy);
}

// A DIB of the bitmap in the given format through GetDIBits, with the palette realised on the
// screen's device context.
HDIB MakeDib(HBITMAP hBitmap, int nBits, DWORD dwCompression, HPALETTE hPalette) {
    // Returns null for a bitmap that cannot be read. Otherwise the caller owns the block and frees
    // it with DestroyDib.
    BITMAP bm;
    if (!hBitmap || !GetObjectA(hBitmap, sizeof bm, &bm)) return nullptr;
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof bi;
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = static_cast<WORD>(nBits);
    bi.biCompression = dwCompression;
    int nTable = DibColorTableSize(&bi);
    HDC hdc = GetDC(nullptr);
    HPALETTE hOld = SelectPalette(hdc, hPalette ? hPalette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    RealizePalette(hdc);
    HDIB hDib = nullptr;
    // The header and the table first, to learn the image size (compressed formats tell it).
    HGLOBAL hHead = GlobalAlloc(GHND, sizeof bi + nTable);
    if (auto* p = hHead ? static_cast<BITMAPINFOHEADER*>(GlobalLock(hHead)) : nullptr) {
        *p = bi;
        bool bSized = GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr,
                                reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS) != 0;
        // The table stays the size the header's format gives (GetDIBits may fill the counts).
        p->biClrUsed = p->biClrImportant = 0;
        // For BI_RGB the size is computed from the header as requested, not taken from what
        // GetDIBits reported.
        if (dwCompression == BI_RGB) {
            p->biCompression = BI_RGB;
            p->biSizeImage = ImageBytes(bi);
        }
        // Goes on only if the format came back with the depth asked for, because nTable was
        // measured for that depth.
        if (bSized && p->biSizeImage && p->biBitCount == nBits) {
            bi = *p;
            hDib = GlobalAlloc(GHND, sizeof bi + nTable + bi.biSizeImage);
            if (auto* q = hDib ? static_cast<BYTE*>(GlobalLock(hDib)) : nullptr) {
                memcpy(q, &bi, sizeof bi);
                int nLines = GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(bm.bmHeight), q + sizeof bi + nTable,
                                       reinterpret_cast<BITMAPINFO*>(q), DIB_RGB_COLORS);
                GlobalUnlock(hDib);
                if (nLines == 0) {
                    GlobalFree(hDib);
                    hDib = nullptr;
                }
            } else if (hDib) {
                // The block was allocated but could not be locked, so it is freed here and the
                // caller gets null.
                GlobalFree(hDib);
                hDib = nullptr;
            }
        }
        GlobalUnlock(hHead);
    }
    if (hHead) GlobalFree(hHead);
    SelectPalette(hdc, hOld, FALSE);
    ReleaseDC(nullptr, hdc);
    return hDib;
}

// ---- printing ----
HDC DefaultPrinterDc(HWND hOwner, char* pszDevice, int cchDevice, char* pszPort, int cchPort) {
    // Returns null when the dialog gives no printer, which PrintDib reports as PR_NO_PRINTER. The
    // device context passes to the caller. The two name buffers stay untouched if no DEVNAMES
    // block comes back, so they must arrive initialised.
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = hOwner;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    if (!ShowPrintDlg(&pd)) return nullptr;
    if (pd.hDevNames) {
        if (auto* dn = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames))) {
            const char* base = reinterpret_cast<const char*>(dn);
            // DEVNAMES stores its strings as offsets from its own start, so they have to be copied
            // out before the block is unlocked and freed.
            lstrcpynA(pszDevice, base + dn->wDeviceOffset, cchDevice);
            lstrcpynA(pszPort, base + dn->wOutputOffset, cchPort);
            GlobalUnlock(pd.hDevNames);
        }
        GlobalFree(pd.hDevNames);
    }
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    return pd.hDC;
}

// GDI calls this during the job. Pumping messages here is what lets the Cancel button work, as
// PrintDib does not return to a message loop until it is done. Returning FALSE makes GDI end the
// job.
BOOL CALLBACK PrintAbortProc(HDC, int) {
    MSG msg;
    while (!s_bPrintCancelled && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit message is posted again for the main loop. The break is needed, or the next
            // PeekMessageA would fetch that same message again.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!s_hPrinting || !IsDialogMessageA(s_hPrinting, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return !s_bPrintCancelled;
}

INT_PTR CALLBACK PrintingDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
    switch (uMsg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            // Cancel only sets the flag that PrintAbortProc and PrintDib read. The box stays until
            // EndPrintJob destroys it, as the job may still be inside a GDI call.
            s_bPrintCancelled = true;
            EnableWindow(GetDlgItem(hDlg, IDCANCEL), FALSE);
        }
        return TRUE;
    }
    return FALSE;
}

void ShowPrintingBox(const char* pszDoc, const char* pszDevice, const char* pszPort) {
    s_hPrinting = CreateDialogParamA(ViewResourceModule(), "PRINTING", GetFocus(), PrintingDlgProc, 0);
    // Without the box the job still runs; PrintAbortProc then dispatches messages without the
    // dialog step.
    if (!s_hPrinting) return;
    char sz[200];
    // A port named as the device is a network printer.
    snprintf(sz, sizeof sz, "%s on %s", pszDevice, lstrcmpiA(pszDevice, pszPort) == 0 ? "net:" : pszPort);
    SetDlgItemTextA(s_hPrinting, IDC_PRINTING_DOC, pszDoc);
    SetDlgItemTextA(s_hPrinting, IDC_PRINTING_DEVICE, sz);
}

void EndPrintJob(HDC hdc) {
    if (s_hPrinting) DestroyWindow(s_hPrinting);
    // Cleared so that PrintAbortProc does not hand messages to a destroyed dialog.
    s_hPrinting = nullptr;
    DeleteDC(hdc);
}

// Steps 1 to 4 of a print: the printer, the target rectangle, the progress box, the one page.
int PrintDib(HWND hOwner, HDIB hDib, int nOption, int nXScale, int nYScale, const char* pszDocName) {
    // Prints the DIB on one page and returns PR_OK or the code of the step that failed. The DIB
    // stays the caller's; the device context is deleted on each path once it has been obtained.
    char szDevice[128] = "", szPort[128] = "";
    HDC hdc = s_pfnPrinterDc(hOwner, szDevice, sizeof szDevice, szPort, sizeof szPort);
    if (!hdc) return PR_NO_PRINTER;
    auto* pDib = static_cast<const BYTE*>(GlobalLock(hDib));
    if (!pDib) {
        DeleteDC(hdc);
        return PR_LOCK;
    }
    const auto* bi = reinterpret_cast<const BITMAPINFOHEADER*>(pDib);
    LONG cyDib = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
    // COLORONCOLOR drops surplus lines when shrinking instead of merging them, which would distort
    // the colours.
    SetStretchBltMode(hdc, COLORONCOLOR);
    RECT rc = PrintTargetRect(nOption, bi->biWidth, cyDib, nXScale, nYScale, GetDeviceCaps(hdc, HORZRES),
                              GetDeviceCaps(hdc, VERTRES), GetDeviceCaps(hdc, LOGPIXELSX), GetDeviceCaps(hdc, LOGPIXELSY));
    s_rcLastTarget = rc;
    char szDoc[32];
    lstrcpynA(szDoc, pszDocName ? pszDocName : "", sizeof szDoc);
    // Reset before the box appears, or a cancel from an earlier job would stop this one at once.
    s_bPrintCancelled = false;
    ShowPrintingBox(szDoc, szDevice, szPort);
    int nResult = PR_OK;
    DOCINFOA di = {};
    di.cbSize = sizeof di;
    di.lpszDocName = szDoc;
    // The abort procedure has to be set before StartDocA. From here on, a failure once the
    // document has started goes through AbortDoc, so no half page is left queued.
    if (SetAbortProc(hdc, PrintAbortProc) == SP_ERROR) {
        nResult = PR_ABORT_PROC;
    } else if (StartDocA(hdc, &di) <= 0) {
        nResult = PR_START_DOC;
    } else if (StartPage(hdc) <= 0) {
        nResult = PR_START_PAGE;
        AbortDoc(hdc);
    } else {
        int nLines = StretchDIBits(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0, 0, bi->biWidth,
                                   cyDib, FindDibBits(pDib), reinterpret_cast<const BITMAPINFO*>(pDib), DIB_RGB_COLORS,
                                   SRCCOPY);
        // StretchDIBits can report failure as 0 or as GDI_ERROR, so both are tested.
        if (nLines == static_cast<int>(GDI_ERROR) || nLines == 0) {
            nResult = PR_DRAW;
            AbortDoc(hdc);
        } else if (EndPage(hdc) <= 0) {
            nResult = PR_END_PAGE;
            AbortDoc(hdc);
        } else if (s_bPrintCancelled) {
            AbortDoc(hdc); // a cancelled job ends without the end-of-document step
        } else if (EndDoc(hdc) <= 0) {
            nResult = PR_END_DOC;
        }
    }
    GlobalUnlock(hDib);
    EndPrintJob(hdc);
    if (nResult)
        LogEvent("RAZUROZ - printing \"%s\" at %ld x %ld failed: %d", szDoc, rc.right - rc.left, rc.bottom - rc.top, nResult);
    return nResult;
}

// ---- saving ----
HWND s_hSaving = nullptr;  // the "Saving" notice while a save is under way

// Bits a pixel of a saved image: the display's depth, rounded up to a DIB format.
int SaveBitsForDisplay() {
    int n = DisplayDepth();
    // A 16-bit display gives 24, since ChangeBitmapFormat refuses an explicit 16.
    return n <= 1 ? 1 : n <= 4 ? 4 : n <= 8 ? 8 : n <= 24 ? 24 : 32;
}

} // namespace

// ---- capture ----
HBITMAP CaptureScreenBitmap(const RECT& rcIn) {
    // The caller owns the bitmap and deletes it. Null comes back for an empty rectangle or one
    // wholly off the screen.
    if (IsRectEmpty(&rcIn)) return nullptr;
    // The virtual screen spans all monitors, and its left and top can be negative when one stands
    // left of or above the primary.
    RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    int cx = GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (cx <= 0 || cy <= 0) {
        screen.left = screen.top = 0;
        cx = GetSystemMetrics(SM_CXSCREEN);
        cy = GetSystemMetrics(SM_CYSCREEN);
    }
    screen.right = screen.left + cx;
    screen.bottom = screen.top + cy;
    // What lies off the screen is not on it to copy: the rectangle is cut to the screen.
    RECT rc;
    // On a screen 1920 wide, a rectangle from 1800 to 2100 is cut to 1800 to 1920 and gives a
    // bitmap 120 wide.
    if (!IntersectRect(&rc, &rcIn, &screen)) return nullptr;
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, rc.right - rc.left, rc.bottom - rc.top);
    if (hMem && hBitmap) {
        HGDIOBJ hOld = SelectObject(hMem, hBitmap);
        BitBlt(hMem, 0, 0, rc.right - rc.left, rc.bottom - rc.top, hScreen, rc.left, rc.top, SRCCOPY);
        // The bitmap has to leave the device context before it is returned: GetDIBits in MakeDib
        // must not be given a bitmap that is still selected.
        SelectObject(hMem, hOld);
    }
    if (hMem) DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

HDIB CaptureScreenDib(const RECT& rc) {
    HBITMAP hBitmap = CaptureScreenBitmap(rc);
    if (!hBitmap) return nullptr;
    HPALETTE hPalette = CopySystemPalette();
    HDIB hDib = BitmapToDib(hBitmap, hPalette);
    // The palette is needed until the conversion is done. It came from the palette cache, so it
    // goes back through ReleaseGdiObject and not DeleteObject.
    if (hPalette) ReleaseGdiObject(hPalette);
    DeleteObject(hBitmap);
    return hDib;
}

// Gives screen coordinates for either area. GetWindowRect already returns them; the client
// rectangle starts at (0, 0) and has to be mapped. An unknown area fails.
static bool CaptureRect(HWND hWnd, int nArea, RECT* pRect) {
    if (!hWnd || !IsWindow(hWnd)) return false;
    if (nArea == CAPTURE_WINDOW) return GetWindowRect(hWnd, pRect) != 0;
    if (nArea != CAPTURE_CLIENT || !GetClientRect(hWnd, pRect)) return false;
    MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(pRect), 2);
    return true;
}

// The pixels come from the screen and not from the window, so anything covering the window is in
// the picture.
HBITMAP CaptureWindowBitmap(HWND hWnd, int nArea) {
    RECT rc;
    return CaptureRect(hWnd, nArea, &rc) ? CaptureScreenBitmap(rc) : nullptr;
}

HDIB CaptureWindowDib(HWND hWnd, int nArea) {
    RECT rc;
    return CaptureRect(hWnd, nArea, &rc) ? CaptureScreenDib(rc) : nullptr;
}

// ---- DIBs ----
HDIB BitmapToDib(HBITMAP hBitmap, HPALETTE hPalette) {
    int n = DisplayDepth();
    // Stops at 24 bits, so a 32-bit display gives a 24-bit DIB here, unlike the 32 that
    // SaveBitsForDisplay chooses.
    return MakeDib(hBitmap, n <= 1 ? 1 : n <= 4 ? 4 : n <= 8 ? 8 : 24, BI_RGB, hPalette);
}

HDIB ChangeBitmapFormat(HBITMAP hBitmap, int nBits, DWORD dwCompression, HPALETTE hPalette) {
    bool bAllowed = false;
    if (nBits == 0) {
        // With a depth of 0 the compression decides: BI_RLE4 means 4 bits, BI_RLE8 means 8,
        // anything else 16. The RLE cases are then approved by the switch below.
        nBits = dwCompression == BI_RLE4 ? 4 : dwCompression == BI_RLE8 ? 8 : 16;
        bAllowed = nBits == 16 && dwCompression == BI_RGB; // 16 bits only as the meaning of 0
    }
    // Run-length compression exists only for its own depth, so 24 bits with BI_RLE8 gives null, as
    // does a depth that has no case here.
    switch (nBits) {
    case 1:
    case 24:
    case 32: bAllowed = dwCompression == BI_RGB; break;
    case 4: bAllowed = dwCompression == BI_RGB || dwCompression == BI_RLE4; break;
    case 8: bAllowed = dwCompression == BI_RGB || dwCompression == BI_RLE8; break;
    }
    if (!bAllowed || !hBitmap) return nullptr;
    return MakeDib(hBitmap, nBits, dwCompression, hPalette);
}

// Size in bytes, 0 for no table or an unknown header. Both header kinds start with their own size,
// which is read first to tell them apart.
int DibColorTableSize(const void* pHeader) {
    if (!pHeader) return 0;
    DWORD cb;
    memcpy(&cb, pHeader, sizeof cb);
    if (cb == sizeof(BITMAPINFOHEADER)) {
        const auto* bi = static_cast<const BITMAPINFOHEADER*>(pHeader);
        // A count in the header wins over the full table of the depth: 16 used colours at 8 bits
        // take 64 bytes, not 1024.
        if (bi->biClrUsed) return static_cast<int>(bi->biClrUsed * sizeof(RGBQUAD));
        switch (bi->biBitCount) {
        case 1: return 8;
        case 4: return 64;
        case 8: return 1024;
        }
        return 0;
    }
    if (cb == sizeof(BITMAPCOREHEADER)) {
        // This older header uses three-byte entries and has no colour count, so the table is full:
        // 256 * 3 = 768 at 8 bits.
        switch (static_cast<const BITMAPCOREHEADER*>(pHeader)->bcBitCount) {
        case 1: return 6;
        case 4: return 48;
        case 8: return 768;
        }
    }
    return 0;
}

const BYTE* FindDibBits(const void* pDib) {
    if (!pDib) return nullptr;
    DWORD cb;
    memcpy(&cb, pDib, sizeof cb);
    // The pixels follow the header and the table: at offset 40 + 1024 = 1064 for a full 8-bit DIB,
    // and at 40 for a 24-bit one.
    return static_cast<const BYTE*>(pDib) + cb + DibColorTableSize(pDib);
}

void DestroyDib(HDIB hDib) {
    if (hDib) GlobalFree(hDib);
}

HPALETTE CopySystemPalette() {
    // Laid out like a LOGPALETTE, which declares a single entry, but with room for 256.
    struct {
        WORD wVersion, wCount;
        PALETTEENTRY a[256];
    } pal = {0x300, 0, {}};
    HDC hdc = GetDC(nullptr);
    UINT n = (GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) ? GetSystemPaletteEntries(hdc, 0, 256, pal.a) : 0;
    ReleaseDC(nullptr, hdc);
    // A display without a palette has no system palette to copy: the default one serves.
    if (n == 0) return nullptr;
    pal.wCount = static_cast<WORD>(n);
    return GetCachedPalette(reinterpret_cast<const LOGPALETTE*>(&pal));
}

int SaveDib(HDIB hDib, const char* pszFile) {
    if (!hDib) return PR_NO_DIB;
    auto* p = static_cast<const BYTE*>(GlobalLock(hDib));
    if (!p) return PR_LOCK;
    DWORD cbHeader;
    memcpy(&cbHeader, p, sizeof cbHeader);
    if (cbHeader != sizeof(BITMAPINFOHEADER)) {
        GlobalUnlock(hDib);
        return PR_OK;
    }
    const auto* bi = reinterpret_cast<const BITMAPINFOHEADER*>(p);
    DWORD cbDib = cbHeader + static_cast<DWORD>(DibColorTableSize(p)) + ImageBytes(*bi);
    // The size worked out from the header is capped at the block's real size, so fwrite does not
    // read past its end.
    if (cbDib > GlobalSize(hDib)) cbDib = static_cast<DWORD>(GlobalSize(hDib));
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42; // "BM"
    fh.bfSize = sizeof fh + cbDib;
    // For an 8-bit DIB with a full table this is 14 + 40 + 1024 = 1078; for a 24-bit one it is 54.
    fh.bfOffBits = sizeof fh + cbHeader + static_cast<DWORD>(DibColorTableSize(p));
    // Written under a temporary name and then put in place, so a failed write leaves any earlier
    // file of that name as it was.
    char szTemp[MAX_PATH + 8];
    snprintf(szTemp, sizeof szTemp, "%s.tmp", pszFile ? pszFile : "");
    int nResult = PR_WRITE;
    if (pszFile && pszFile[0]) {
        if (FILE* f = fopen(szTemp, "wb")) {
            bool bOk = fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(p, cbDib, 1, f) == 1;
            // fclose comes first in the test so the file is closed even after a failed write. Its
            // result counts, as buffered data may fail to reach the disk only then.
            bOk = fclose(f) == 0 && bOk;
            if (bOk && MoveFileExA(szTemp, pszFile, MOVEFILE_REPLACE_EXISTING)) nResult = PR_OK;
            else DeleteFileA(szTemp);
        }
    }
    GlobalUnlock(hDib);
    return nResult;
}

// ---- printing ----
RECT PrintTargetRect(int nOption, int cxDib, int cyDib, int nXScale, int nYScale, int cxPage, int cyPage, int nDpiX,
                     int nDpiY) {
    RECT rc = {0, 0, 0, 0};
    switch (nOption) {
    case PRINT_BEST_FIT:
        rc.right = cxPage;
        if (cxDib > 0 && nDpiX > 0)
            rc.bottom = static_cast<LONG>(static_cast<long long>(cxPage) * cyDib * nDpiY / cxDib / nDpiX);
        break;
    case PRINT_SCALE:
        rc.right = cxDib * nXScale;
        rc.bottom = cyDib * nYScale;
        break;
    case PRINT_STRETCH:
        rc.right = cxPage;
        rc.bottom = cyPage;
        break;
    }
    // An unknown option leaves the rectangle empty.
    return rc;
}

int PrintWindowImage(HWND hWnd, int nArea, int nOption, int nXScale, int nYScale, const char* pszDocName) {
    if (!hWnd || !IsWindow(hWnd)) return PR_NO_DIB;
    UpdateWindow(hWnd);
    // Pending painting is finished first and the picture is taken before PrintDib opens the
    // printer dialog, which would otherwise be in it.
    HDIB hDib = CaptureWindowDib(hWnd, nArea);
    if (!hDib) return PR_CAPTURE;
    int n = PrintDib(hWnd, hDib, nOption, nXScale, nYScale, pszDocName);
    DestroyDib(hDib);
    return n;
}

int PrintViewImageCommand(HWND hWnd, int nChoice, int nScale, const char* pszDocName) {
    switch (nChoice) {
    case 5304: return PrintWindowImage(hWnd, CAPTURE_CLIENT, PRINT_BEST_FIT, 0, 0, pszDocName);
    case 5305: return PrintWindowImage(hWnd, CAPTURE_CLIENT, PRINT_STRETCH, 0, 0, pszDocName);
    // The low byte scales the width and the next byte the height: 0x0203 means 3 across and 2
    // down. An 800 by 600 image then covers 2400 by 1200 printer dots.
    case 5310: return PrintWindowImage(hWnd, CAPTURE_CLIENT, PRINT_SCALE, nScale & 0xFF, (nScale >> 8) & 0xFF, pszDocName);
    }
    return PR_OK;
}

int PrintViewCommand(HWND hWnd, int nChoice, int nScale) {
    // The result is dropped; failures of the print job itself reach the event log through
    // PrintDib.
    PrintViewImageCommand(hWnd, nChoice, nScale, "Kalderon Print Utility");
    return 0;
}

RECT LastPrintTargetRect() { return s_rcLastTarget; }

void SetPrinterDcSource(PrinterDcFn pfn) { s_pfnPrinterDc = pfn ? pfn : DefaultPrinterDc; }

// ---- the notices ----
INT_PTR CALLBACK SavingNoticeDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        // The name is read only while the dialog is being created, so SaveDIB can pass its local
        // buffer.
        SetDlgItemTextA(hDlg, IDC_SAVING_FILE, lParam ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) MessageBeep(MB_OK);
        return FALSE;
    }
    return FALSE;
}

// ---- saving a window image ----
void SaveDIB(HBITMAP hBitmap, bool bAsk, const char* pszFile, int nOption) {
    char szFile[MAX_PATH] = "";
    if (bAsk) {
        if (!ShowChartExportDialog(g_hFrameWnd, szFile, 0, nOption) || !szFile[0]) return;
    } else {
        lstrcpynA(szFile, pszFile ? pszFile : "", sizeof szFile);
    }
    if (!s_hSaving)
        s_hSaving = CreateDialogParamA(ViewResourceModule(), "SAVING", g_hFrameWnd, SavingNoticeDlgProc,
                                       reinterpret_cast<LPARAM>(szFile));
    HPALETTE hPalette = CopySystemPalette();
    HDIB hDib = ChangeBitmapFormat(hBitmap, SaveBitsForDisplay(), BI_RGB, hPalette);
    if (hPalette) ReleaseGdiObject(hPalette);
    // A failed conversion needs no test of its own: SaveDib turns a null DIB into PR_NO_DIB, which
    // is reported below, and DestroyDib accepts null.
    int n = SaveDib(hDib, szFile);
    DestroyDib(hDib);
    if (s_hSaving) DestroyWindow(s_hSaving);
    s_hSaving = nullptr;
    if (n != PR_OK) {
        LogEvent("RAZUROZ - could not save bitmap \"%s\": %d", szFile, n);
        ShowMessageBox(g_hFrameWnd, "Could not save bitmap", "SaveDIB Error", MB_OK | MB_ICONWARNING);
    }
}

void SaveTopWindowImage(HWND hFrame) {
    char szDir[MAX_PATH] = "";
    // The current directory belongs to the whole process, so it is remembered here and put back at
    // the end, whatever happens while the file is being chosen.
    GetCurrentDirectoryA(sizeof szDir, szDir);
    HWND hTop = KDZOrder(nullptr, ZO_TOP, 0, 0);
    HBITMAP hBitmap = nullptr;
    if (hTop && hTop == GetDesktopWindow()) {
        HDC hdc = GetDC(nullptr);
        RECT rc = {0, 0, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES)};
        ReleaseDC(nullptr, hdc);
        hBitmap = CaptureScreenBitmap(rc);
    } else if (hTop && IsWindow(hTop) && IsWindowVisible(hTop)) {
        RedrawWindow(hTop, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
        UpdateWindow(hTop);
        // Lets waiting messages run so the windows can finish painting before the screen is
        // copied. The window may be gone afterwards, which CaptureRect checks again.
        PumpPendingMessages();
        hBitmap = CaptureWindowBitmap(hTop, CAPTURE_WINDOW);
    } else {
        ShowMessageBox(hFrame, hTop && IsWindow(hTop) ? "Window is not visible. Cannot capture." : "Cannot capture that window! ",
                       "kalder", MB_OK | MB_ICONWARNING);
    }
    if (hBitmap) {
        SaveDIB(hBitmap, true, "", 0);
        DeleteObject(hBitmap);
    }
    SetCurrentDirectoryA(szDir);
}
