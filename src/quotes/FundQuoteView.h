// The Fundamental Quote window's tab view: its tab control with one field grid page per tab
// (one per master-list section, plus "All Data"), the user's tab order kept across master-list
// changes, the selected page or the service's status painted, page scrolling, the tab and field
// setups, fonts and colours, tooltips, and the view block of the window's ".fnq" file.
// Dependency rule: <windows.h>, the field grid, the feed's master list, toolkit headers; never
// frame headers.
#ifndef KD_QUOTES_FUNDQUOTEVIEW_H
#define KD_QUOTES_FUNDQUOTEVIEW_H

#include <windows.h>

#include <string>
#include <vector>

#include "quotes/SisFieldGrid.h"
#include "toolkit/ViewRecords.h"

// A page of one master-list section (kind 1).
class CFundQuotePage : public CSisFieldGrid {
public:
    CFundQuotePage(int nSection, int nBase, int bFollow);
    ~CFundQuotePage() override = default;
};

// "All Data" (kind 2, made as "Tab Zero"): the first 20 entries of the whole master list.
class CFundQuoteTab : public CFundQuotePage {
public:
    CFundQuoteTab(int nBase, int bFollow);
    const SisEntry* SectionFieldAt(int nPosition) override;
    int SectionFieldCount() override;
    int Paint(HWND hWnd, const char* pszSymbol) override;
};

enum { FQ_PAGE_SECTION = 1, FQ_PAGE_ALL = 2 };
// Result codes of the view's operations.
enum {
    FQV_OK = 0, FQV_SHORT = 1, FQV_NO_FILE = 2, FQV_LIST_NOT_READY = 4, FQV_NO_DATA = 5,
    FQV_PAINT_FAILED = 6, FQV_NO_TAB = 7, FQV_NO_PAGE = 9, FQV_RANGE = 10, FQV_PAGE_UNREADABLE = 11,
    FQV_NOTHING = 12, FQV_NOT_WRITTEN = 13,
};
// Messages of the window and its tab control.
enum {
    UM_FQ_REMEMBERTABS = 1124, UM_FQ_RESELECTTAB = 1125, UM_FQ_CAPTION = 1126, UM_FQ_REBUILD = 1127,
    UM_FQ_FONT = 1124,  // to the tab control: a 60-byte font record in lparam
};

class CFundQuoteView {
public:
    CFundQuoteView(HWND hWnd, HWND hTab, const tdViewParamsRec* pColours);
    ~CFundQuoteView();
    CFundQuoteView(const CFundQuoteView&) = delete;
    CFundQuoteView& operator=(const CFundQuoteView&) = delete;

    int AddTab(CSisFieldGrid* pPage, int* pnIndex = nullptr);
    void ClearTabs();
    void DeleteAllPages();
    void DeletePageList(std::vector<CSisFieldGrid*>* pList);
    void StopFollowingNewItems();
    void FollowNewItems();
    void SetFontRecord(const LOGFONTA* pFont);
    int SetupDisplayItems(const char* pszCaption);
    int SelectFont();
    int SetupTabItems(const char* pszCaption);
    int DrawTab(const DRAWITEMSTRUCT* pItem);
    CSisFieldGrid* GetShownPage(int i) { return i >= 0 && i < (int)m_shown.size() ? m_shown[i] : nullptr; }
    CSisFieldGrid* GetPage(int i) { return i >= 0 && i < (int)m_pages.size() ? m_pages[i] : nullptr; }
    CSisFieldGrid* FindPageByName(const char* pszName);
    CSisFieldGrid* FindPageById(int nSection);
    std::string GetToolTipText(POINT ptWindow);
    int GetShownPageCount() const { return (int)m_shown.size(); }
    int GetPageCount() const { return (int)m_pages.size(); }
    int GetFollowNewItems() const { return m_bFollow; }
    void BuildDefaultPages(const char* pszSymbol);
    void ApplyFontToPages();
    void RebuildAndInvalidate();
    int ShowSisStatus(HDC hdc);
    void RebuildPages();
    int Scroll(int nCode, UINT uMsg);
    int Load(int hFile);
    void Reset(const char* pszSymbol);
    int Save(int hFile);
    void SetColourBlock(const tdViewParamsRec* p);
    int SelectTab(int nIndex);
    void SetSymbol(const char* pszSymbol);
    void RememberTabOrder();
    void ReselectRememberedTab() { SelectTab(m_nRemembered); }
    int SetScrollBar(HWND hWnd, int nExtent, int nBar);
    int SelectPage(int nIndex);
    CSisFieldGrid* GetCurrentPage();
    int GetCurrentTab(int* pnIndex);
    void RestoreShownFromNames();
    int RestoreShownFromLoadedOrder();
    int ReadPage(CSisFieldGrid** ppPage, int hFile);
    int WritePage(CSisFieldGrid* pPage, int hFile);
    // The tab setup's visible list becomes the tabs, in its order.
    void ApplyTabSetup();

    // The small state the window reads.
    HWND Window() const { return m_hWnd; }
    HWND TabControl() const { return m_hTab; }
    const tdViewParamsRec* ColourBlock() const { return &m_colours; }
    const LOGFONTA& FontRecord() const { return m_font; }
    HFONT Font() const { return m_hFont; }
    const std::string& Symbol() const { return m_symbol; }
    void SetToolTip(HWND h) { m_hToolTip = h; }
    HWND ToolTip() const { return m_hToolTip; }
    bool NoFill() const { return m_bNoFill; }
    void SetNoFill(bool b) { m_bNoFill = b; }
    bool NoErase() const { return m_bPainting || m_bScrolling; }
    int RememberedTab() const { return m_nRemembered; }
    WNDPROC PreviousProc() const { return m_pfnPrevious; }
    void SetPreviousProc(WNDPROC p) { m_pfnPrevious = p; }

private:
    void BuildTabSetupLists();
    bool IsPageListed(CSisFieldGrid* pPage, const DataFieldList& list);
    CSisFieldGrid* NewPage(int nKind, int nSection);

    HWND m_hWnd;
    HWND m_hTab;
    WNDPROC m_pfnPrevious = nullptr;
    HWND m_hToolTip = nullptr;
    LOGFONTA m_font;
    HFONT m_hFont = nullptr;
    tdViewParamsRec m_colours;
    std::string m_symbol;
    std::string m_caption;
    int m_bFollow = 1;
    bool m_bNoFill = false;
    bool m_bPainting = false;
    bool m_bScrolling = false;
    bool m_bUpdating = false;
    int m_nBase = 3;
    int m_nRequest = -1;
    int m_nRemembered = -1;
    std::vector<CSisFieldGrid*> m_shown;
    std::vector<CSisFieldGrid*> m_pages;
    std::vector<CSisFieldGrid*> m_loaded;
    std::vector<std::string> m_tabNames;
    DataFieldList m_visibleTabs;
    DataFieldList m_availableTabs;
};

// The tab control's procedure while the view lives (the view is the control's user data).
LRESULT CALLBACK FundQuoteTabProc(HWND hTab, UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
