// The order confirmation window: the base class CConfirmDlg and its view procedure.
#include "orders/ConfirmDlg.h"

#include <string.h>

CConfirmDlg::CConfirmDlg(HWND hParent)
    : m_pOrderTbl(nullptr), m_pAlgoTbl(nullptr), m_lfTable(), m_hParent(hParent), m_hWnd(nullptr),
      m_szDetailedName(), m_szSectionHeader(), m_szTitle(), m_szPriceOverride(), m_bOption(false),
      m_bTwoPane(false), m_bShowFrame(false), m_bAutoSize(true), m_bSaveOnClose(false), m_bStrategyRow(false),
      m_bWarning(false), m_clrBackground(kConfirmBackground), m_rcOrderArea(), m_rcAlgoArea(), m_rcSplitter(),
      m_pOrderForm(nullptr), m_pOrderExt(nullptr), m_nSplitterPos(291), m_nAlgoRows(0), m_nOrderRows(0),
      m_nWidth(0), m_nHeight(0), m_nSymbolIndex(0), m_nRouteRow(-1), m_hView(nullptr), m_szWarning(),
      m_szLabel(), m_szStrategyCaption(), m_szRoute(), m_szRouteAccount(), m_nKind(CONFIRM_KIND_ORDER),
      m_hBoldFont(nullptr), m_hTableFont(nullptr), m_bLayoutRead(false) {
    for (int i = 0; i < 5; ++i) m_aNewLegRows[i] = m_aPrevLegRows[i] = -1;
    m_lfTable.lfHeight = 11;
    m_lfTable.lfWeight = FW_NORMAL;
    strcpy(m_lfTable.lfFaceName, "MS Sans Serif");
}

CConfirmDlg::~CConfirmDlg() {}
int CConfirmDlg::DoModal() { return 2; }
BOOL CConfirmDlg::OnInitView() { return TRUE; }
bool CConfirmDlg::OnSize(int, int, int) { return false; }
BOOL CConfirmDlg::OnEraseBkgnd(HDC) { return FALSE; }
void CConfirmDlg::CreateListItems() {}
void CConfirmDlg::FormatPriceFraction(unsigned int, char*) {}
int CConfirmDlg::AddRow(const char*, const char*, int, int, int) { return -1; }
int CConfirmDlg::SetRow(int, const char*, const char*, int, int, int) { return -1; }
int CConfirmDlg::InsertRowAfter(int, const char*, const char*, int, int, int) { return -1; }
bool CConfirmDlg::SaveLayout() { return false; }
bool CConfirmDlg::LoadLayout(const char*) { return false; }
void CConfirmDlg::OnOK() {}
int CConfirmDlg::ApplyRowOrder() { return 0; }
int CConfirmDlg::ApplyLegRowOrder() { return 0; }
void CConfirmDlg::MoveLegRows(std::vector<int>&, const int*, const char*) {}
void CConfirmDlg::StoreDoNotAsk() {}
void CConfirmDlg::SetIcon() {}
void CConfirmDlg::AutoSizeWindow() {}
int CConfirmDlg::SetWarningText(const char*) { return 0; }
void CConfirmDlg::SetCxlRepMode() {}
const char* CConfirmDlg::AliasCaption(const char* p) const { return p; }
LRESULT CConfirmDlg::HandleMessage(HWND, UINT, WPARAM, LPARAM, bool* pb) { *pb = true; return 0; }
void CConfirmDlg::OnClose() {}
void CConfirmDlg::OnNotify() {}
void CConfirmDlg::OnTableCommand(int, int) {}
void CConfirmDlg::OnMenuCommand(int) {}
void CConfirmDlg::ApplyColors(int, COLORREF) {}
void CConfirmDlg::ApplyLayout(const char*, bool) {}
void CConfirmDlg::SetTableStyle(tdWinTableRec*, bool) {}
void CConfirmDlg::ClearBlankCaptions() {}
int CConfirmDlg::ApplyHiddenAlgoRows() { return 0; }
void CConfirmDlg::ResetRowColors(tdWinTableRec*) {}
void CConfirmDlg::FillBackground(HDC) {}
void CConfirmDlg::PaintFrames(HDC) {}
void CConfirmDlg::DrawSunkenFrame(HDC, const RECT*) {}
bool CConfirmDlg::CreateTable(tdWinTableRec**, int, const char*) { return false; }
std::string CConfirmDlg::WriteLayoutSection() { return std::string(); }
void CConfirmDlg::WriteRowCaptions(std::string&) {}
void CConfirmDlg::WriteHiddenAlgoRows(std::string&) {}

LRESULT CALLBACK ConfirmDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
