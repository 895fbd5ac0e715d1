// Window printing and screen capture: any window's picture copied from the screen into a
// device-independent bitmap (DIB), printed on one page or written as a ".bmp" file; the "Saving"
// and "PRINTING" notices.
// Dependency rule: as the other frame headers (Win32, toolkit).
#ifndef KD_FRAME_WINDOWPRINT_H
#define KD_FRAME_WINDOWPRINT_H

#include <windows.h>

// A DIB is one movable global block: the header (40-byte BITMAPINFOHEADER or the older 12-byte
// core header), the colour table, then the pixel rows (32-bit padded, bottom row first).
typedef HGLOBAL HDIB;

// Result codes of the print path.
enum PrintResult {
    PR_OK = 0,
    PR_LOCK = 3,          // the DIB cannot be locked
    PR_WRITE = 4,         // (SaveDib) the file cannot be created or written
    PR_NO_PRINTER = 6,    // the print dialog was cancelled or gave no device
    PR_DRAW = 9,
    PR_START_DOC = 11,
    PR_ABORT_PROC = 13,
    PR_START_PAGE = 14,
    PR_END_PAGE = 16,
    PR_END_DOC = 17,
    PR_NO_DIB = 20,       // no window or no DIB
    PR_CAPTURE = 21,
};

// Capture areas and print options.
enum { CAPTURE_WINDOW = 1, CAPTURE_CLIENT = 2 };
enum { PRINT_BEST_FIT = 1, PRINT_STRETCH = 2, PRINT_SCALE = 3 };

// ---- capture ----
// A device-dependent bitmap of a screen rectangle, cut to the virtual screen; none when empty.
HBITMAP CaptureScreenBitmap(const RECT& rc);
HDIB CaptureScreenDib(const RECT& rc);
// The window rectangle (CAPTURE_WINDOW) or the client area (CAPTURE_CLIENT) as on the screen.
HBITMAP CaptureWindowBitmap(HWND hWnd, int nArea);
HDIB CaptureWindowDib(HWND hWnd, int nArea);

// ---- DIBs ----
// A DIB of the bitmap at the display's depth (1, 4, 8 or 24 bits), with the palette (the default
// palette when none); none on failure.
HDIB BitmapToDib(HBITMAP hBitmap, HPALETTE hPalette);
// A DIB in a requested format: 1, 24, 32 bits BI_RGB; 4 bits BI_RGB or BI_RLE4; 8 bits BI_RGB
// or BI_RLE8; 0 bits meaning 4 for RLE4, 8 for RLE8, 16 otherwise. Anything else: none.
HDIB ChangeBitmapFormat(HBITMAP hBitmap, int nBits, DWORD dwCompression, HPALETTE hPalette);
// Writes the DIB as a bitmap file (the 14-byte "BM" header, then the DIB). 0, PR_NO_DIB, PR_WRITE
// or PR_LOCK; a DIB with a 12-byte core header is not written (0).
int SaveDib(HDIB hDib, const char* pszFile);
// The system palette entries as a palette, taken through the GDI object cache.
HPALETTE CopySystemPalette();
// Bytes of the colour table that follows the header (40 or 12 bytes) at pHeader.
int DibColorTableSize(const void* pHeader);
// The DIB's pixel rows inside the locked block at pDib.
const BYTE* FindDibBits(const void* pDib);
void DestroyDib(HDIB hDib);

// ---- printing ----
// Where the picture goes on the page, in device pixels. Best fit: the page width and the
// height that keeps the picture's shape (corrected by vertical / horizontal dpi); scale: the
// picture's size times the factors from the top left; stretch: the whole page.
RECT PrintTargetRect(int nOption, int cxDib, int cyDib, int nXScale, int nYScale, int cxPage,
                     int cyPage, int nDpiX, int nDpiY);
// Updates, captures and prints a window (area and option above) under a document name (at
// most 31 characters); a result code.
int PrintWindowImage(HWND hWnd, int nArea, int nOption, int nXScale, int nYScale, const char* pszDocName);
// The print dialog's choice (5304 best fit, 5305 stretch, 5310 scale with the X factor in the
// low byte and the Y factor in the second byte of nScale) on the window's client area.
int PrintViewImageCommand(HWND hWnd, int nChoice, int nScale, const char* pszDocName);
// The same as "Kalderon Print Utility"; other choices do nothing. Returns 0. Every printable
// window hands its UM_PRINTVIEW (5856) here.
int PrintViewCommand(HWND hWnd, int nChoice, int nScale);

// How the next print reaches a printer: the common print dialog by default; tests put a
// device context of their own (or none, which is "no printer").
typedef HDC (*PrinterDcFn)(HWND hOwner, char* pszDevice, int cchDevice, char* pszPort, int cchPort);
void SetPrinterDcSource(PrinterDcFn pfn);

// ---- the notices ----
// "Saving": the file name in 5473; beeps each time it gets the focus.
INT_PTR CALLBACK SavingNoticeDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---- saving a window image ----
// Writes the bitmap as a ".bmp" file at the display's format (1, 4, 8, 24 bits, else 32); with
// bAsk the chart export save dialog gives the name (cancel ends the save). The "Saving" notice
// is up over the frame meanwhile; a failed write shows "Could not save bitmap".
void SaveDIB(HBITMAP hBitmap, bool bAsk, const char* pszFile, int nOption);
// Command 5469: the top window of the z-order (the desktop: the whole screen) captured and saved
// with the save dialog; the current folder is kept.
void SaveTopWindowImage(HWND hFrame);

#endif
