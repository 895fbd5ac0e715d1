// One slider step of the palette colour setup (the grey slider moved by one with the colour
// picked again: the palette re-blended and drawn cell by cell, then the nearest-colour search
// over every cell), beside one copy of a bitmap the palette's size onto the palette control, in
// the same run inside the running dialog; best of five rounds.
//
// Run: tools/bench colorsetup_bench
#include "../BenchClock.h"
#include <windows.h>

#include <stdio.h>

#include <string>

#include "../../resources/colorsetup_ids.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ColorSetupPalette.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

const int kRounds = 5;
const int kSteps = 40;
const int kBlits = 400;

double Best(double a, double b) { return a < b ? a : b; }

double g_tStep = 1e9, g_tBlit = 1e9;
int g_nCols = 0, g_nRows = 0;
bool g_bDone = false;

void CALLBACK Measure(HWND, UINT, UINT_PTR uTimer, DWORD) {
    KillTimer(nullptr, uTimer);
    HWND hDlg = FindWindowA("pvView32", "Bench: Setup Colors");
    if (!hDlg) return;
    HWND hPalette = GetDlgItem(hDlg, IDC_TC_PALETTE_F);
    TableColorPaletteSize(&g_nCols, &g_nRows);
    RECT rc;
    GetClientRect(hPalette, &rc);
    HDC hdc = GetDC(hPalette);
    HDC hMem = CreateCompatibleDC(hdc);
    HBITMAP hBmp = CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    for (int r = 0; r < kRounds; ++r) {
        double t0 = BenchNow();
        for (int i = 0; i < kSteps; ++i) {
            DrawGreySlider(hDlg, IDC_TC_SLIDER_F, -1, i & 1 ? VK_SUBTRACT : VK_ADD, true);
            FindNearestPaletteColor(hDlg, IDC_TC_PALETTE_F);
        }
        GdiFlush();
        g_tStep = Best(g_tStep, (BenchNow() - t0) / kSteps);
        t0 = BenchNow();
        for (int i = 0; i < kBlits; ++i) BitBlt(hdc, 0, 0, rc.right, rc.bottom, hMem, 0, 0, SRCCOPY);
        GdiFlush();
        g_tBlit = Best(g_tBlit, (BenchNow() - t0) / kBlits);
    }
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
    ReleaseDC(hPalette, hdc);
    g_bDone = true;
    PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK Start(HWND, UINT, UINT_PTR uTimer, DWORD) {
    if (!FindWindowA("pvView32", "Bench: Setup Colors")) return;
    KillTimer(nullptr, uTimer);
    SetTimer(nullptr, 0, 200, Measure);
}

} // namespace

int main() {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    pvInitFields(hInst);
    vwInitViews(hInst);
    g_Host.hInstance = hInst;
    char szDir[MAX_PATH] = "";
    GetTempPathA(sizeof szDir, szDir);
    std::string sFile = std::string(szDir) + "\\BenchColors.tab";
    FILE* f = fopen(sFile.c_str(), "w");
    if (!f) return 1;
    fputs("Bid\nAsk\nLast\n", f);
    fclose(f);
    SetColorItemDirectory(szDir);
    tdViewParamsRec block = {};
    for (int e = 0; e < 40; ++e) block.aText[e] = RGB(200, 120, 40);
    tdColorSetupRec req = {};
    req.pParams = &block;
    lstrcpyA(req.szItemFile, "BenchColors.tab");
    lstrcpyA(req.szCaption, "Bench: Setup Colors");
    SetTimer(nullptr, 0, 100, Start);
    ShowTableColorDialog(nullptr, &req);
    DeleteFileA(sFile.c_str());
    if (!g_bDone) {
        printf("colorsetup_bench: the dialog did not run\n");
        return 1;
    }
    printf("palette %d x %d cells\n", g_nCols, g_nRows);
    printf("slider step with pick and nearest-colour search: %.3f ms\n", g_tStep * 1000);
    printf("one blit of the palette's size:                  %.4f ms\n", g_tBlit * 1000);
    printf("ratio step / blit: %.1f\n", g_tBlit > 0 ? g_tStep / g_tBlit : 0.0);
    return 0;
}
