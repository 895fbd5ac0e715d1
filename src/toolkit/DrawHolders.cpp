#include "toolkit/DrawHolders.h"

#include "toolkit/GdiCache.h"

BOOL CDCHolder::Free() {
    if (!m_hdc) return 0;
    HDC h = m_hdc;
    m_hdc = nullptr;
    return DeleteDC(h);
}

HFONT CFontHolder::Create(const LOGFONTA* pLogFont) {
    m_hFont = GetCachedFont(pLogFont);
    return m_hFont;
}

void CFontHolder::Release() {
    if (m_hFont) ReleaseGdiObject(m_hFont);
    m_hFont = nullptr;
}

HBITMAP CBitmapHolder::CreateCompatible(HDC hdc, int nWidth, int nHeight) {
    Free();
    m_hBitmap = CreateCompatibleBitmap(hdc, nWidth, nHeight);
    return m_hBitmap;
}

void CBitmapHolder::Free() {
    if (m_hBitmap) DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
}
