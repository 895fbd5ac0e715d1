// A picture file for a throw-away installation.
#pragma once

#include <windows.h>

#include <stdio.h>

#include <vector>

#include <gtest/gtest.h>

namespace kdtest {

// A bitmap file of one colour (59 x 16 unless told), as the installation's button pictures.
inline void WriteBitmapFile(const char* pszName, COLORREF clr, int w = 59, int h = 16)
{
    const int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    std::vector<unsigned char> px(stride * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            px[y * stride + x * 3] = GetBValue(clr);
            px[y * stride + x * 3 + 1] = GetGValue(clr);
            px[y * stride + x * 3 + 2] = GetRValue(clr);
        }
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + (DWORD)px.size();
    FILE* f = fopen(pszName, "wb");
    ASSERT_TRUE(f);
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&ih, sizeof ih, 1, f);
    fwrite(px.data(), 1, px.size(), f);
    fclose(f);
}

} // namespace kdtest
