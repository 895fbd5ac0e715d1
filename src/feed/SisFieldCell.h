// A cell that draws one field of the fundamental master list (its label on the left, the
// symbol's value on the right) and keeps its own layout in a window's layout file.
// Dependency rule: <windows.h>, the feed's master list and the toolkit's GDI cache.
#ifndef KD_FEED_SISFIELDCELL_H
#define KD_FEED_SISFIELDCELL_H

#include <windows.h>
#include <stdio.h>

#include <string>

struct SisEntry;

class CSisFieldCell {
public:
    explicit CSisFieldCell(int nSection);
    CSisFieldCell(int nSection, int nField);
    explicit CSisFieldCell(const char* pszName);
    CSisFieldCell(const CSisFieldCell& other);
    CSisFieldCell& operator=(const CSisFieldCell&) = delete;
    virtual ~CSisFieldCell();

    // 4 without a symbol; 0 when drawn.
    virtual int Draw(HDC hdc, const RECT* prc, const char* pszSymbol, bool bBlank, const SisEntry* pEntry);
    virtual int DisplayFormat();
    virtual int IsDataField(const SisEntry* pEntry = nullptr);
    virtual int NewFieldFlag();
    virtual int Kind(const SisEntry* pEntry = nullptr);
    virtual int ExtraValue(const SisEntry* pEntry = nullptr);
    virtual int SectionIndex();
    virtual int FieldPosition();
    virtual bool IsValid();
    virtual int Load(FILE* f);  // non-zero when a read falls short
    virtual int Save(FILE* f);  // 1 for an invalid file, else 0
    virtual HBRUSH SetBrush(HBRUSH hBrush);
    virtual void SetDisplayFormat(int n);
    virtual void SetDataField(int n);
    virtual COLORREF SetBackColor(COLORREF clr);
    virtual COLORREF SetTextColor(COLORREF clr);
    virtual void SetKind(int n);
    virtual void SetExtraValue(int n);
    virtual void SetFieldPosition(int n);
    virtual int Refresh();      // 5 when the name is no longer in the list
    virtual void EmptyRect();
    virtual const RECT* Rect();
    virtual void SetRect(const RECT* prc);
    virtual const char* NameText();
    virtual const char* DescriptionText();
    virtual const char* LabelText();
    virtual const char* ValueText();

private:
    void Init();
    void TakeEntry(const SisEntry* e);
    bool FindByName();
    const SisEntry* Entry();

    int m_nField = -1;
    int m_nSection = 0;
    int m_nMarginV = 2;
    int m_nMarginH = 2;
    COLORREF m_clrText = 0xFFFFFF;
    COLORREF m_clrBack = 0x404040;
    HBRUSH m_hBrush = nullptr;
    RECT m_rc = {0, 0, 0, 0};
    int m_bNew = 0;
    int m_nOne = 1;
    int m_nKind = -1;
    int m_nFormat = -1;
    int m_nDataField = -1;
    int m_nExtra = -1;
    int m_nHeight = 20;
    std::string m_name;
    std::string m_description;
    std::string m_label;
    std::string m_value;
};

#endif
