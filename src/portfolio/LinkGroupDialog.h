// The "Equity and Option Link Setup" dialog (9660) of a page's "Link To Group": an equity group
// and an options group ('A' to 'Z'), whether links are on, and "Link to Root Symbol"; it lists
// the open windows of each chosen group. LinkPageToGroup runs it over a page's parameters.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_LINKGROUPDIALOG_H
#define KD_PORTFOLIO_LINKGROUPDIALOG_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

struct tdViewSettingsRec;

// The link settings handed in and out (12 bytes).
#pragma pack(push, 1)
struct LinkGroupSettings {
    int32_t nLinkToRoot;    // 0: 1 with "Link to Root Symbol"
    int32_t nLinkEnabled;   // 4: 1 with "Enable Link to Groups"
    char cEquityGroup;      // 8: 'A'..'Z', 0 none
    char cOptionsGroup;     // 9
    uint8_t ab10[2];        // 10: zero
};
#pragma pack(pop)
static_assert(sizeof(LinkGroupSettings) == 12, "LinkGroupSettings");
static_assert(offsetof(LinkGroupSettings, nLinkEnabled) == 4, "LinkGroupSettings.nLinkEnabled");
static_assert(offsetof(LinkGroupSettings, cEquityGroup) == 8, "LinkGroupSettings.cEquityGroup");
static_assert(offsetof(LinkGroupSettings, cOptionsGroup) == 9, "LinkGroupSettings.cOptionsGroup");

// The dialog object (made with new by its caller); its operations are virtual, in this order.
class LinkGroupDialog {
public:
    LinkGroupDialog(HWND hOwner, const LinkGroupSettings* pSettings, int nViewType);
    virtual ~LinkGroupDialog();
    // Modal dialog 9660 over the owner: IDOK or IDCANCEL, -1 while another modal window is up.
    virtual INT_PTR ShowDialog();
    virtual char GetEquityGroup();
    virtual LinkGroupSettings* GetSettings();
    virtual HWND GetDialogWindow();
    virtual int GetLinkToRoot();
    virtual char GetOptionsGroup();
    virtual HWND GetOwnerWindow();
    virtual int GetLinkEnabled();
    virtual int ClearLinkToRoot();
    virtual void UpdateControls();
    virtual void UpdateEquityControls();
    virtual void UpdateOptionsControls();
    virtual void FillWindowLists();
    virtual void SetEquityGroup(char c);
    virtual void SetSettings(const LinkGroupSettings* p);
    virtual void SetDialogWindow(HWND h);
    virtual int SetLinkToRoot();
    virtual void SetOptionsGroup(char c);
    virtual void SetLinkEnabled(int n);
    virtual void PutLinkToRoot(int n);

private:
    LinkGroupSettings m_settings;
    HWND m_hDialog;
    HWND m_hOwner;
    int m_nViewType;
};
// The object: the table pointer, the 12-byte settings, the dialog and owner windows, the view type.
static_assert(sizeof(LinkGroupDialog) == 28, "LinkGroupDialog");

// The dialog window while ShowDialog runs, else null.
HWND CurrentLinkGroupDialog();

// The page's link settings from its parameters (word 0 the page's group, word 3 link to root,
// bytes 120 and 124 the equity and options letters), and back: linked writes the equity letter's
// code to word 0 and the letters and the flag; unlinked clears all four.
LinkGroupSettings PageLinkSettings(const tdViewSettingsRec& p);
void StorePageLinkSettings(tdViewSettingsRec* p, const LinkGroupSettings& s);
// Runs the dialog over the parameters; unless cancelled stores its answer, shows the table's
// link caption and sets the link items of the window's tables. The dialog's result.
INT_PTR LinkPageToGroup(HWND hWnd, HWND hTable, tdViewSettingsRec* pParams);
// The same with the parameters of the window's view data.
INT_PTR OpenPageLinkDialog(HWND hWnd, HWND hTable);

#endif
