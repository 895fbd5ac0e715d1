/*
 * Draws one fundamental field of a symbol as a cell, with its name or label on the left and its
 * value on the right, and keeps the cell's look and texts in a file. A cell finds its field in the
 * master list by section and position, or by name, and holds its own copies of the entry's texts
 * and numbers. For format, kind, extra value and the data-field flag, -1 means not set, and the
 * getter then asks the list. The background brush comes from the shared GDI cache and must stay
 * paired with one release per cell.
 */
#include "feed/SisFieldCell.h"

#include <string.h>

#include "feed/Sis.h"
#include "quotes/CountedText.h"
#include "toolkit/GdiCache.h"

void CSisFieldCell::Init()
{
    m_hBrush = GetCachedSolidBrush(m_clrBack);
}

CSisFieldCell::CSisFieldCell(int nSection) : m_nSection(nSection) { Init(); }

CSisFieldCell::CSisFieldCell(int nSection, int nField) : m_nField(nField), m_nSection(nSection)
{
    Init();
    // Fields follow their section's header in the flat list: with the header at 10, field 2 is
    // entry 13.
    const SisEntry* e = SisFieldAt(SisSectionStart(nSection) < 0 || nField < 0 ? -1 : SisSectionStart(nSection) + 1 + nField);
    // A position past the section's end would otherwise pick up an entry of the next section.
    if (nField >= SisSectionFieldCount(nSection)) e = nullptr;
    if (e) {
        TakeEntry(e);
    } else {
        // With no entry these are set to plain values instead of -1, so the getters answer without
        // searching the list.
        m_nFormat = 0;
        m_nDataField = 1;
        m_nExtra = 0;
    }
}

// The section and position of the field with the cell's name; false when it is not in the list.
bool CSisFieldCell::FindByName()
{
    // The first section that has the name wins. When none has it, section and position keep their
    // old values.
    for (int s = 0; s < SisSectionCount(); s++) {
        int n = FindSisFieldByName(s, m_name.c_str());
        if (n >= 0) {
            m_nSection = s;
            m_nField = n;
            return true;
        }
    }
    return false;
}

CSisFieldCell::CSisFieldCell(const char* pszName)
{
    Init();
    m_name = pszName ? pszName : "";
    const SisEntry* e = FindSisEntryByName(m_name.c_str());
    if (e) {
        FindByName();
        TakeEntry(e);
    }
}

CSisFieldCell::CSisFieldCell(const CSisFieldCell& o)
    : m_nField(o.m_nField), m_nSection(o.m_nSection), m_nMarginV(o.m_nMarginV), m_nMarginH(o.m_nMarginH),
      m_clrText(o.m_clrText), m_clrBack(o.m_clrBack), m_rc(o.m_rc), m_bNew(o.m_bNew), m_nOne(o.m_nOne),
      m_nKind(o.m_nKind), m_nFormat(o.m_nFormat), m_nDataField(o.m_nDataField), m_nExtra(o.m_nExtra),
      m_nHeight(o.m_nHeight), m_name(o.m_name), m_description(o.m_description), m_label(o.m_label),
      m_value(o.m_value)
{
    // The copy takes its own brush from the cache rather than the other cell's handle, because
    // each destructor releases one. A brush put in by SetBrush is therefore not carried over.
    m_hBrush = GetCachedSolidBrush(m_clrBack);
}

CSisFieldCell::~CSisFieldCell()
{
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
}

void CSisFieldCell::TakeEntry(const SisEntry* e)
{
    m_nFormat = e->nFormat;
    m_nExtra = e->nExtra;
    m_nKind = e->nKind;
    m_bNew = e->bNew;
    // A name already set stays, since it is the key by which the cell was looked up; label and
    // description are always replaced.
    if (m_name.empty()) m_name = e->name;
    m_label = e->label;
    m_description = e->description;
}

const SisEntry* CSisFieldCell::Entry() { return SisSectionFieldAt(m_nSection, m_nField); }

int CSisFieldCell::Draw(HDC hdc, const RECT* prc, const char* pszSymbol, bool bBlank, const SisEntry* pEntry)
{
    if (!hdc || !prc) return 4;
    if (bBlank) {
        FillRect(hdc, prc, GetSysColorBrush(COLOR_BTNFACE));
        return 0;
    }
    // Emptied before the symbol test, so a cell that could not be drawn leaves no old rectangle
    // behind. The blank case above returns earlier and keeps it.
    EmptyRect();
    if (!pszSymbol || !pszSymbol[0]) return 4;
    // An entry handed in by the caller takes precedence over the lookup, but the value below still
    // comes from the cell's own section and position.
    const SisEntry* e = pEntry ? pEntry : Entry();
    if (e) {
        if (m_name.empty()) m_name = e->name;
        if (m_label.empty()) m_label = e->label;
        if (m_description.empty()) m_description = e->description;
    }
    m_value = SisFieldText(pszSymbol, m_nSection, m_nField);
    // The label stands in when the name is empty or only a no-data text.
    const std::string& left =
        (m_name.empty() || m_name == SisNoDataText || m_name == "NoData") ? m_label : m_name;
    RECT rc = *prc;
    FillRect(hdc, &rc, m_hBrush ? m_hBrush : GetSysColorBrush(COLOR_BTNFACE));
    // Negative amounts shrink the rectangle: 0 to 100 with a horizontal margin of 4 leaves 4 to 96
    // for the text. The fill above covers the whole cell.
    InflateRect(&rc, -m_nMarginH, -m_nMarginV);
    COLORREF clrOldText = ::SetTextColor(hdc, m_clrText);
    COLORREF clrOldBack = ::SetBkColor(hdc, m_clrBack);
    // Both texts share one rectangle, so long ones can overlap. DT_NOPREFIX shows an ampersand as
    // it is instead of underlining the next letter.
    DrawTextA(hdc, left.c_str(), -1, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    DrawTextA(hdc, m_value.c_str(), -1, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(hdc, clrOldText);
    ::SetBkColor(hdc, clrOldBack);
    m_rc = *prc;
    return 0;
}

int CSisFieldCell::DisplayFormat()
{
    if (m_nFormat != -1) return m_nFormat;
    return SisFieldFormat(m_nSection, m_nField);
}

int CSisFieldCell::IsDataField(const SisEntry* pEntry)
{
    if (m_nDataField != -1) return m_nDataField;
    const SisEntry* e = pEntry ? pEntry : Entry();
    // A field not in the list counts as data; otherwise the kinds 1, 0 and -1 are headers or
    // labels, and for example kind 5 gives 1.
    if (!e) return 1;
    return e->nKind != SIS_KIND_HEADER && e->nKind != 0 && e->nKind != -1;
}

int CSisFieldCell::NewFieldFlag() { return m_bNew; }

int CSisFieldCell::Kind(const SisEntry* pEntry)
{
    // -1 is also a real kind of label; such a cell just asks the list again and gets the same
    // answer.
    if (m_nKind != -1) return m_nKind;
    const SisEntry* e = pEntry ? pEntry : Entry();
    return e ? e->nKind : -1;
}

int CSisFieldCell::ExtraValue(const SisEntry* pEntry)
{
    if (m_nExtra != -1) return m_nExtra;
    const SisEntry* e = pEntry ? pEntry : Entry();
    return e ? e->nExtra : 0;
}

int CSisFieldCell::SectionIndex() { return m_nSection; }
int CSisFieldCell::FieldPosition() { return m_nField; }
// Tests that the name occurs in the cell's section, not that it sits at the stored position.
bool CSisFieldCell::IsValid() { return !m_name.empty() && FindSisFieldByName(m_nSection, m_name.c_str()) >= 0; }

static bool Put32(FILE* f, int32_t v)
{
    // Low byte first whatever the machine: 0x01020304 is written as 04 03 02 01, and Get32 puts it
    // together the same way.
    uint8_t ab[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)((uint32_t)v >> 24)};
    return fwrite(ab, 1, 4, f) == 4;
}
static bool Get32(FILE* f, int32_t* p)
{
    uint8_t ab[4];
    if (fread(ab, 1, 4, f) != 4) return false;
    *p = (int32_t)(ab[0] | (ab[1] << 8) | (ab[2] << 16) | ((uint32_t)ab[3] << 24));
    return true;
}

int CSisFieldCell::Save(FILE* f)
{
    if (!f) return 1;
    const SisEntry* e = Entry();
    // Texts the cell lacks are taken from the list, so the file holds them even for a cell never
    // drawn.
    const std::string& name = m_name.empty() && e ? e->name : m_name;
    const std::string& label = m_label.empty() && e ? e->label : m_label;
    const std::string& desc = m_description.empty() && e ? e->description : m_description;
    // Load reads these eight by index, so the order is the file format. Display format, extra
    // value and the data-field and new flags are not saved.
    int32_t v[8] = {m_nMarginV, m_nMarginH, (int32_t)m_clrText, (int32_t)m_clrBack, m_nKind, m_nHeight, m_nSection, m_nField};
    for (int32_t x : v) Put32(f, x);
    WriteCountedString(name.c_str(), f);
    WriteCountedString(label.c_str(), f);
    WriteCountedString(desc.c_str(), f);
    return 0;
}

int CSisFieldCell::Load(FILE* f)
{
    if (!f) return 1;
    int32_t v[8];
    for (int32_t& x : v)
        if (!Get32(f, &x)) return 1;
    // Everything is read into locals first, so a file that ends early leaves the cell unchanged.
    std::string name, label, desc;
    if (ReadCountedString(&name, f) < 0 || ReadCountedString(&label, f) < 0 || ReadCountedString(&desc, f) < 0) return 1;
    m_nMarginV = v[0];
    m_nMarginH = v[1];
    m_clrText = (COLORREF)v[2];
    // Goes through the setter so that the brush changes together with the colour.
    SetBackColor((COLORREF)v[3]);
    m_nKind = v[4];
    m_nHeight = v[5];
    m_nSection = v[6];
    m_nField = v[7];
    m_name = name;
    m_label = label;
    m_description = desc;
    return 0;
}

HBRUSH CSisFieldCell::SetBrush(HBRUSH hBrush)
{
    // Nothing is released here: the old brush passes to the caller, and the cell will later
    // release the new one. The back colour stays, so text is still drawn on the former colour.
    HBRUSH hOld = m_hBrush;
    m_hBrush = hBrush;
    return hOld;
}

void CSisFieldCell::SetDisplayFormat(int n) { m_nFormat = n; }
void CSisFieldCell::SetDataField(int n) { m_nDataField = n; }

COLORREF CSisFieldCell::SetBackColor(COLORREF clr)
{
    COLORREF clrOld = m_clrBack;
    // The new brush is fetched before the old one is released, so setting the same colour again
    // never leaves the cell without a hold on it.
    HBRUSH hNew = GetCachedSolidBrush(clr);
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    m_hBrush = hNew;
    m_clrBack = clr;
    return clrOld;
}

COLORREF CSisFieldCell::SetTextColor(COLORREF clr)
{
    COLORREF clrOld = m_clrText;
    m_clrText = clr;
    return clrOld;
}

void CSisFieldCell::SetKind(int n) { m_nKind = n; }
void CSisFieldCell::SetExtraValue(int n) { m_nExtra = n; }
void CSisFieldCell::SetFieldPosition(int n) { m_nField = n; }

int CSisFieldCell::Refresh()
{
    const SisEntry* e = FindSisEntryByName(m_name.c_str());
    if (!e) return SIS_ERR_NOT_FOUND;
    // Brings section and position up to date after the list has changed. Format, kind, extra value
    // and the new flag stay as they were.
    FindByName();
    m_label = e->label;
    m_description = e->description;
    return 0;
}

void CSisFieldCell::EmptyRect() { SetRectEmpty(&m_rc); }
const RECT* CSisFieldCell::Rect() { return &m_rc; }
void CSisFieldCell::SetRect(const RECT* prc)
{
    if (prc) m_rc = *prc;
}
const char* CSisFieldCell::NameText() { return m_name.c_str(); }
const char* CSisFieldCell::DescriptionText() { return m_description.c_str(); }
const char* CSisFieldCell::LabelText() { return m_label.c_str(); }
const char* CSisFieldCell::ValueText() { return m_value.c_str(); }
