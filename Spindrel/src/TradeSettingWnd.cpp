// The trade settings block: the frame pane and the trade settings pane with its prices, locks,
// spinners, side and the ticket's Execute, Refresh, Keep Ticket Open and Ticket on Top.
#include "TradeSettingWnd.h"
#include "TradePricePane.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "SpreadChoices.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradeStrategyWnd.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/TextFit.h"
#include "toolkit/ToolkitHost.h"
#include "spindrel_ids.h"

namespace {

const COLORREF kBack = RGB(239, 238, 238);
const COLORREF kBand = RGB(213, 213, 213);
const COLORREF kText = RGB(50, 50, 50);
const COLORREF kWhite = RGB(254, 254, 254);
const COLORREF kGreen = RGB(50, 150, 50), kRed = RGB(190, 50, 50), kGrey = RGB(77, 77, 77);

// The labels, by their place in the pane's array.
enum {
    L_MKTLMT, L_EXPIRATION, L_ROUTE, L_STRATEGY, L_ACCOUNT, L_QUANTITY, L_DISPLAY, L_TRIGGER, L_EQUITY, L_OPTION,
    L_LMTPRICE, L_NET, L_PRICE, L_DELTA, L_SHARES, L_MULT, L_EXPDATE, L_BUMP, L_COUNT
};
struct LabelDef { int nId; const char* pszText; };
// Indexed by the L_ values above, so a new label needs its entry at the same place in both lists.
// The empty text of 1109 is filled at run time by PM_DELTA_MULTIPLIER.
const LabelDef kLabels[L_COUNT] = {
    {1118, "Mkt/Lmt:"}, {1122, "Expiration:"}, {1123, "Route:"}, {1128, "Strategy:"}, {1127, "Account:"},
    {1130, "Quantity:"}, {1131, "Display Qty:"}, {1129, "Min Trigger:"}, {1121, "EqPrice:"}, {1120, "OpPrice:"},
    {1137, "LmtPrice:"}, {1119, "NetPrice:"}, {1135, "Price"}, {1124, "Delta:"}, {1125, "Shares:"}, {1109, ""},
    {1126, "Exp. Date:"}, {1153, "Change NetPrice and Replace"},
};

// Edits and the spinners beside them.
const int kEdits[] = {IDC_TS_EQUITY_PRICE, IDC_TS_OPTION_PRICE, IDC_TS_NET_PRICE, IDC_TS_DELTA, IDC_TS_DELTA_SHARES, IDC_TS_TRIGGER, IDC_TS_QUANTITY, IDC_TS_DISPLAY};

bool SpinnerUseSign(const TradeDefaults* p) { return p && TdSpinnerUseSign(p); }
bool ShowSign(const TradeDefaults* p) { return p && TdShowNegativeSign(p); }

// The sign-flip arming of the equity and option spinners and the side flip of the net spinner:
// one for all tickets.
bool s_bEquityArmed = false, s_bOptionArmed = false, s_bNetArmed = false;

// The window's user data is read as a CDialogWnd pointer and cast down from there, so that the
// address is right even if the base does not sit at offset 0. The cast checks nothing: T must be
// the real class of the window, and the callers test for null and compare Window() with the handle
// before they use the result.
template <class T> T* FromTarget(HWND h)
{
    return static_cast<T*>(reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA)));
}

// A control that the dialog does not have is skipped, so one arrangement can name controls that
// only some ticket types carry. Stacking order and activation stay as they are.
void Place(HWND hDlg, int nId, int x, int y, int w, int h)
{
    if (HWND c = GetDlgItem(hDlg, nId))
        SetWindowPos(c, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CTradeSettingsPane::CTradeSettingsPane() : CTicketPane(PANE_TRADE_SETTINGS_INNER) {}

CTradeSettingsPane::~CTradeSettingsPane() = default;

// Setting the text of an edit sends EN_CHANGE at once, and OnTyped would take it for the trader's
// typing. m_bWriting makes OnTyped return during the call. The flag is simply cleared at the end
// and does not nest, so calling this inside another stretch guarded by m_bWriting would end that
// guard early.
void CTradeSettingsPane::SetEditText(int nId, const char* psz)
{
    m_bWriting = true;
    SetDlgItemTextA(Window(), nId, psz);
    m_bWriting = false;
}

void CTradeSettingsPane::OnInitDialog(HWND hWnd)
{
    // Set before anything else here, because FillChoices further down takes this handle in
    // preference to Window().
    m_hRequestWnd = hWnd;
    m_nPaneId = PANE_TRADE_SETTINGS_INNER;
    m_hBrush = CreateSolidBrush(kBack);
    const int nType = m_nOwnerType;
    const bool b460 = nType == 460;
    for (int i = 0; i < L_COUNT; ++i) {
        const char* psz = kLabels[i].pszText;
        if (b460 && i == L_EQUITY) psz = "Equity:";
        if (b460 && i == L_OPTION) psz = "Option:";
        if (b460 && i == L_LMTPRICE) psz = "Limit Price:";
        if (b460 && i == L_NET) psz = "Net:";
        if (b460 && i == L_EXPDATE) psz = "Expiration Date:";
        m_Panel.AddLabel(&m_aLabels[i], hWnd, kLabels[i].nId, psz, 0, 0, 60, 15, DCF_VISIBLE,
                         i == L_ACCOUNT ? kBand : kBack, kText, i == L_ACCOUNT ? kBand : kBack);
        m_aLabels[i].SetFontFace("Arial", 14, FW_BOLD);
    }
    // The multiplier label stays hidden and serves as storage: PM_DELTA_MULTIPLIER writes the
    // number into its text, and OnLegsDelta and OnTyped read it back with atof.
    m_aLabels[L_MULT].Show(SW_HIDE);
    m_aLabels[L_LMTPRICE].Show(SW_HIDE);
    m_aLabels[L_PRICE].Show(SW_HIDE);
    if (nType != 490) m_aLabels[L_BUMP].Show(SW_HIDE);
    if (!b460) m_aLabels[L_SHARES].Show(SW_HIDE);
    for (CDrawCheckBox* p : {&m_EqLock, &m_OpLock, &m_NetLock, &m_DeltaLock}) {
        // The ids stand in the order of the chain below (equity, option, net, delta), and OnLock
        // tells the boxes apart by them. The two must change together.
        static const int aIds[] = {1088, 1089, 1132, 1112};
        int k = (int)(p == &m_EqLock ? 0 : p == &m_OpLock ? 1 : p == &m_NetLock ? 2 : 3);
        m_Panel.AddCheckBox(p, hWnd, aIds[k], "", 0, 0, 14, 14, DCF_VISIBLE, kBack, kText, kBack);
    }
    m_Panel.AddRadio(&m_Debit, hWnd, 1079, &m_nSideGroup, "Debit", 0, 0, 70, 16, DCF_VISIBLE | DCF_GROUP, kBand, kText, kBand);
    m_Panel.AddRadio(&m_Credit, hWnd, 1080, &m_nSideGroup, "Credit", 0, 0, 70, 16, DCF_VISIBLE, kBand, kText, kBand);
    m_Panel.AddButton(&m_Execute, hWnd, 1078, nType == 490 ? "Replace Trade" : "Execute Trade", 0, 0, 94, 23,
                      DCF_VISIBLE | DCF_DISABLED, kBack, kWhite, RGB(40, 40, 40));
    m_Panel.AddButton(&m_Refresh, hWnd, 1096, "Refresh", 0, 0, 90, 23, DCF_VISIBLE | DCF_DISABLED, kBack, kWhite,
                      RGB(40, 40, 40));
    // The flag is fixed here, and the RFQ button is added to the panel only when it is set. That
    // is why the other uses of m_Rfq in this pane test m_bRfq first.
    m_bRfq = nType == 470 && g_Host.nInstallType == 140;
    if (m_bRfq)
        m_Panel.AddButton(&m_Rfq, hWnd, 3012, "RFQ", 0, 0, 76, 20, DCF_VISIBLE | DCF_DISABLED, kBand, kWhite, RGB(40, 40, 40));
    for (CDrawButton* p : {&m_Execute, &m_Refresh})
        p->SetFontFace("MS Sans Serif", 15, FW_BOLD);
    if (m_bRfq) m_Rfq.SetFontFace("MS Sans Serif", 15, FW_BOLD);
    if (!b460) {
        m_Panel.AddCheckBox(&m_KeepOpen, hWnd, 1133, "Keep Ticket Open", 0, 0, 120, 15, DCF_VISIBLE, kBack, kText, kBack);
        m_Panel.AddCheckBox(&m_OnTop, hWnd, 3007, "Ticket on Top", 0, 0, 130, 15,
                            g_TicketHost.bFreeWindows ? DCF_VISIBLE : 0, kBack, kText, kBack);
    }
    SYSTEMTIME st;
    GetLocalTime(&st);
    // The date starts disabled and is enabled only when the trader chooses "GTC" in the expiration
    // list.
    m_Panel.AddDateEdit(&m_Date, hWnd, 1095, &st, 0, 0, 76, 21, DCF_VISIBLE | DCF_DISABLED, RGB(255, 255, 255), kText,
                        RGB(255, 255, 255));
    for (int i = 0; i < 6; ++i) {
        m_Panel.AddLabel(&m_aChamberLabels[i], hWnd, IDC_TS_CHAMHDR_FIRST + i, "ChamCode Hdr", 0, 0, 70, 15, 0, kBack, kText, kBack);
        m_aChamberLabels[i].SetFontFace("Arial", 14, FW_BOLD);
    }
    if (nType == 490) {
        static const int aIds[] = {1157, 1158, 1159, 1160, 1161, 1162};
        for (int i = 0; i < 6; ++i) {
            m_Panel.AddButton(&m_aBump[i], hWnd, aIds[i], "", 0, 0, 23, 17, DCF_VISIBLE, kBack, kWhite, RGB(144, 163, 193));
            // Even places take one icon and odd places the other. LayoutLarge puts the even
            // buttons above the step text and the odd ones below it, so a pair shares the step
            // between them.
            m_aBump[i].SetIcon(MAKEINTRESOURCEA(i % 2 ? 3010 : 3009), 16, 16);
        }
        static const char* const kStepTexts[3] = {"0.01", "0.05", "0.10"};
        for (int i = 0; i < 3; ++i) {
            m_Panel.AddLabel(&m_aStepLabels[i], hWnd, 1154 + i, kStepTexts[i], 0, 0, 25, 15, DCF_VISIBLE, kBack, kText, kBack);
            m_aStepLabels[i].SetFontFace("Arial", 11, FW_NORMAL);
        }
        m_Panel.AddButton(&m_NbboBid, hWnd, 1163, "Current NBBO Bid", 0, 0, 120, 23, DCF_VISIBLE, kBack, kWhite, RGB(40, 40, 40));
        m_Panel.AddButton(&m_NbboAsk, hWnd, 1164, "Current NBBO Ask", 0, 0, 120, 23, DCF_VISIBLE, kBack, kWhite, RGB(40, 40, 40));
        m_Panel.AddButton(&m_CancelOrder, hWnd, 1165, "Cancel Order", 0, 0, 110, 23, DCF_VISIBLE, kBack, kWhite, RGB(40, 40, 40));
        m_CancelOrder.SetIcon(MAKEINTRESOURCEA(3011), 16, 16);
        m_Panel.AddButton(&m_LmtMkt, hWnd, 1166, "Lmt -> Mkt", 0, 0, 90, 23, DCF_VISIBLE, kBack, kWhite, RGB(40, 40, 40));
    }
    // Credit is the side at the start; SideFaces changes it as soon as a net price other than 0 is
    // shown.
    m_Credit.SetCheck(TRUE);
    for (int nId : {IDC_TS_EQUITY_PRICE, IDC_TS_OPTION_PRICE, IDC_TS_NET_PRICE})
        SetEditText(nId, "0.00");
    SetEditText(IDC_TS_DELTA, "100");
    SendDlgItemMessageA(hWnd, IDC_TS_DELTA, EM_LIMITTEXT, 9, 0);
    SetEditText(IDC_TS_DELTA_SHARES, "0");
    SetEditText(IDC_TS_TRIGGER, "0");
    SetEditText(IDC_TS_QUANTITY, "0");
    SetEditText(IDC_TS_DISPLAY, "0");
    // Delta stays closed until a cash leg exists; OnLegsChanged opens it then, except in trade
    // mode 1.
    for (int nId : {IDC_TS_DELTA, IDC_TS_DELTA_SPIN, IDC_TS_DELTA_SHARES})
        EnableWindow(GetDlgItem(hWnd, nId), FALSE);
    for (int nId : {IDC_TS_SUBROUTE, IDC_TS_TRIGGER, IDC_TS_CHAMCODE_FIRST, IDC_TS_CHAMCODE_FIRST + 1,
                        IDC_TS_CHAMCODE_FIRST + 2, IDC_TS_CHAMCODE_FIRST + 3, IDC_TS_CHAMCODE_FIRST + 4,
                        IDC_TS_CHAMCODE_FIRST + 5})
        ShowWindow(GetDlgItem(hWnd, nId), SW_HIDE);
    m_aLabels[L_STRATEGY].Show(SW_HIDE);
    m_aLabels[L_TRIGGER].Show(SW_HIDE);
    if (!b460) ShowWindow(GetDlgItem(hWnd, IDC_TS_DELTA_SHARES), SW_HIDE);
    const bool bQty = nType == 470;
    // A first guess by ticket type only. When the trade defaults arrive, OnTradeDefaults shows or
    // hides the quantity and its spinner by the quantity mode instead.
    for (int nId : {IDC_TS_QUANTITY, IDC_TS_QUANTITY_SPIN, IDC_TS_DISPLAY, IDC_TS_DISPLAY_SPIN})
        ShowWindow(GetDlgItem(hWnd, nId), bQty ? SW_SHOW : SW_HIDE);
    m_aLabels[L_QUANTITY].Show(bQty ? SW_SHOW : SW_HIDE);
    m_aLabels[L_DISPLAY].Show(bQty ? SW_SHOW : SW_HIDE);
    m_aLabels[L_ACCOUNT].Show(SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_TS_ACCOUNT), SW_HIDE);
    FillAccounts();
    FillChoices(false);
    // The three prices are set to 0 to match the "0.00" already written in the edits, and only
    // then are the price fields disabled.
    m_State.fNet = m_State.fOption = m_State.fEquity = 0;
    EnablePrices(false);
    // The fonts go first and the positions after, because Layout ends by fitting the drawn
    // captions, which depends on the font in use.
    ApplyFontMode();
    Layout();
    // Subscribed last, when the controls, the choices and the state exist, because OnTicketEvent
    // writes to all of them. Every code listed here arrives in OnTicketEvent; a new case there
    // does nothing until its code is added to this list.
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TE_LEGS_CHANGED, TE_LEGS_LOADED, TE_TRADE_DEFAULTS, TE_SEND_INDIVIDUALLY, TE_KEEP_OPEN,
                          TE_EQUITY_PRICE, TE_LEG_PRICE, TE_NET_PRICE, TE_FLIPPED, TE_PRICES_EDITED, 1751, TE_TRADE_MODE, TE_NBBO,
                          TE_ADD_CASH_LEG, TE_ACCOUNT_LIST, TE_ACCOUNT_SET, TE_ACCOUNT_RECHECK, TE_QTY_REFRESH})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    if (m_pOwner)
        SubscribeExternalCommands(hWnd);
}

void CTradeSettingsPane::FillChoices(bool bIndividually)
{
    HWND h = m_hRequestWnd ? m_hRequestWnd : Window();
    // The routes are filled first, since OnRouteChoice works on the chosen route. It answers true
    // when a route was taken; the lines below run only when it did not.
    FillRouteChoices(bIndividually);
    if (OnRouteChoice(0))
        return;
    // No route offered for this ticket (nothing can be sent): limit or market, the day or till
    // cancelled, so that the prices can still be worked out.
    for (int nId : {IDC_TS_ORDERTYPE, IDC_TS_EXPIRATION})
        SendDlgItemMessageA(h, nId, CB_RESETCONTENT, 0, 0);
    // "LMT" comes first and is selected, so that OnLegsChanged, which looks for "LMT" in this
    // text, still opens the price fields.
    for (const char* psz : {"LMT", "MKT"})
        SendDlgItemMessageA(h, IDC_TS_ORDERTYPE, CB_ADDSTRING, 0, (LPARAM)psz);
    SendDlgItemMessageA(h, IDC_TS_ORDERTYPE, CB_SETCURSEL, 0, 0);
    for (const char* psz : {"Day", "GTC"})
        SendDlgItemMessageA(h, IDC_TS_EXPIRATION, CB_ADDSTRING, 0, (LPARAM)psz);
    SendDlgItemMessageA(h, IDC_TS_EXPIRATION, CB_SETCURSEL, 0, 0);
}

// The large arrangement is always written first, even for the compact font, because CompactLayout
// works from the current positions and shrinks whatever it finds. Calling CompactLayout twice
// without LayoutLarge between would shrink everything twice.
void CTradeSettingsPane::Layout()
{
    LayoutLarge();
    if (!m_bLargeFont)
        CompactLayout();
    FitDrawnCaptions(&m_Panel);
}

void CTradeSettingsPane::LayoutLarge()
{
    HWND h = Window();
    if (!h)
        return;
    const int nType = m_nOwnerType;
    // The ticket type 460 has its own arrangement and returns at its end; the rest of the method
    // serves 470 and 490.
    if (nType == 460) {
        // Three columns under the caption; the quantity and the chamber codes move with the
        // quantity mode and the taller (alternative) arrangement.
        const int X[3] = {12, 121, 230};
        const bool bQm = m_bQuantityMode, bAlt = m_bAltLayout;
        m_Debit.SetPos(X[0], 24, 70, 15, 0);
        m_Credit.SetPos(85, 24, 70, 15, 0);
        m_aLabels[L_ACCOUNT].SetPos(170, 24, 70, 15, 0);
        Place(h, 1110, 243, 22, 75, 200);
        m_aLabels[L_MKTLMT].SetPos(X[0], 52, 90, 15, 0);
        m_aLabels[L_EXPIRATION].SetPos(X[1], 52, 90, 15, 0);
        m_aLabels[L_ROUTE].SetPos(X[2], 52, 90, 15, 0);
        Place(h, 1081, X[0], 70, 90, 200);
        Place(h, 1082, 120, 70, 90, 200);
        Place(h, 1083, 228, 70, 90, 200);
        // Chamber code i (0 to 5) at a label row and column.
        auto chamber = [&](int i, int nCol, int yLabel, int yCombo) {
            m_aChamberLabels[i].SetPos(X[nCol], yLabel, 90, 15, 0);
            Place(h, 1097 + i, nCol == 1 ? 120 : nCol == 2 ? 228 : X[0], yCombo, 90, 200);
        };
        auto quantity = [&](int yLabel, int yEdit) {
            m_aLabels[L_QUANTITY].SetPos(X[0], yLabel, 90, 15, 0);
            Place(h, 1114, X[0], yEdit, 80, 21);
            Place(h, 1115, 88, yEdit, 15, 21);
        };
        // In quantity mode the quantity takes the first column of this row, so chamber code 0
        // moves to the second column and code 1 to the lower row. Otherwise codes 0 and 1 share
        // this row and code 2 goes below.
        if (bQm) {
            quantity(93, 110);
            chamber(0, 1, 93, 111);
            chamber(1, 0, 263, 281);
        } else {
            chamber(0, 0, 93, 111);
            chamber(1, 1, 93, 111);
            chamber(2, 0, 263, 281);
        }
        m_aLabels[L_STRATEGY].SetPos(X[2], 93, 90, 15, 0);
        Place(h, 1111, 228, 111, 90, 200);
        m_aLabels[L_EQUITY].SetPos(X[0], 155, 75, 15, 0);
        m_EqLock.SetPos(89, 155, 14, 14, 0);
        m_aLabels[L_OPTION].SetPos(X[1], 155, 92, 15, 0);
        m_aLabels[L_LMTPRICE].SetPos(X[1], 155, 92, 15, 0);
        m_OpLock.SetPos(197, 155, 14, 14, 0);
        m_aLabels[L_NET].SetPos(X[2], 155, 70, 15, 0);
        m_NetLock.SetPos(306, 155, 14, 14, 0);
        Place(h, 1084, X[0], 173, 79, 21);
        Place(h, 1086, 89, 173, 15, 21);
        Place(h, 1085, X[1], 173, 79, 21);
        Place(h, 1087, 198, 173, 15, 21);
        Place(h, 1090, X[2], 173, 79, 21);
        Place(h, 1093, 306, 173, 15, 21);
        m_aLabels[L_DELTA].SetPos(X[0], 218, 70, 15, 0);
        m_DeltaLock.SetPos(90, 218, 14, 14, 0);
        m_aLabels[L_SHARES].SetPos(X[1], 218, 70, 15, 0);
        m_aLabels[L_EXPDATE].SetPos(X[2], 218, 90, 15, 0);
        Place(h, 1091, X[0], 236, 80, 21);
        Place(h, 1094, 90, 236, 15, 21);
        Place(h, 1092, X[1], 236, 90, 21);
        m_Date.SetPos(X[2], 236, 90, 21, 0);
        m_aLabels[L_DISPLAY].SetPos(X[1], 263, 90, 15, 0);
        m_aLabels[L_TRIGGER].SetPos(X[2], 263, 90, 15, 0);
        Place(h, 1116, X[1], 281, 79, 21);
        Place(h, 1134, 197, 281, 15, 21);
        Place(h, 1113, X[2], 281, 79, 21);
        // In quantity mode code 2 stands at 308, but at 353 in the taller arrangement, where code
        // 3 takes the row at 308. Without quantity mode code 3 has the row at 308 in both
        // arrangements.
        if (bQm) chamber(2, 0, bAlt ? 353 : 308, bAlt ? 371 : 326);
        else chamber(3, 0, 308, 326);
        if (bAlt) {
            if (bQm) chamber(3, 0, 308, 326);
            chamber(4, 1, 308, 326);
            chamber(5, 2, 308, 326);
            m_Execute.SetPos(120, 371, 94, 23, 0);
            m_Refresh.SetPos(226, 371, 90, 23, 0);
        } else {
            m_Execute.SetPos(120, 326, 94, 23, 0);
            m_Refresh.SetPos(226, 326, 90, 23, 0);
        }
        // Outside quantity mode the quantity goes to a row at the bottom, so that it does not lie
        // over chamber code 0, which then has its place.
        if (!bQm) quantity(353, 371);
        return;
    }
    // 470 and 490, large font: columns A to E.
    const int A = 6, B = 80, C = 152, D = 228, E = 302;
    // The taller arrangement (chamber codes 4 to 6 or the minimum trigger shown) moves the rows.
    const bool bAlt = m_bAltLayout;
    // Rows are named by their normal y and translated for the taller arrangement: Y(31) gives 27
    // and Y(144) gives 125. A y that is not listed comes back unchanged, so a new row must be
    // added to the switch or it will not move with the others.
    auto Y = [&](int y) {
        if (!bAlt) return y;
        switch (y) {
        case 31: return 27;
        case 49: return 45;
        case 79: return 67;
        case 96: return 85;
        case 127: return 107;
        case 144: return 125;
        default: return y;
        }
    };
    // The first three rows move up, which makes room for the second row of chamber codes at 147
    // and 165; the buttons then go from 174 to 190 and the bump group moves down by 16.
    const int nButtons = bAlt ? 190 : 174, nBump = bAlt ? 16 : 0;
    m_Debit.SetPos(A, Y(5), 70, 16, 0);
    m_Credit.SetPos(B, Y(5), 70, 16, 0);
    m_aLabels[L_ACCOUNT].SetPos(162, Y(5), 56, 15, 0);
    Place(h, 1110, 226, Y(5), 70, 200);
    m_aLabels[L_QUANTITY].SetPos(A, Y(31), 70, 15, 0);
    m_aLabels[L_MKTLMT].SetPos(B, Y(31), 70, 15, 0);
    m_aLabels[L_EXPIRATION].SetPos(C, Y(31), 70, 15, 0);
    m_aLabels[L_ROUTE].SetPos(D, Y(31), 70, 15, 0);
    m_aLabels[L_STRATEGY].SetPos(E, Y(31), 76, 15, 0);
    Place(h, 1114, A, Y(49), 56, 21);
    Place(h, 1115, 60, Y(49), 15, 21);
    Place(h, 1081, B, Y(49), 70, 200);
    Place(h, 1082, C + 2, Y(49), 70, 200);
    Place(h, 1083, D, Y(49), 70, 200);
    Place(h, 1111, E, Y(49), 76, 200);
    m_aLabels[L_EQUITY].SetPos(A, Y(79), 55, 15, 0);
    m_EqLock.SetPos(61, Y(79), 14, 14, 0);
    m_aLabels[L_OPTION].SetPos(B, Y(79), 55, 15, 0);
    m_aLabels[L_LMTPRICE].SetPos(B, Y(79), 55, 15, 0);
    m_OpLock.SetPos(136, Y(79), 14, 14, 0);
    m_aLabels[L_NET].SetPos(C, Y(79), 56, 15, 0);
    m_NetLock.SetPos(210, Y(79), 14, 14, 0);
    m_aLabels[L_DISPLAY].SetPos(D, Y(79), 70, 15, 0);
    m_aLabels[L_TRIGGER].SetPos(E, Y(79), 76, 15, 0);
    Place(h, 1084, A, Y(96), 56, 21);
    Place(h, 1086, 59, Y(96), 15, 21);
    Place(h, 1085, B, Y(96), 56, 21);
    Place(h, 1087, 134, Y(96), 15, 21);
    Place(h, 1090, C, Y(96), 56, 21);
    Place(h, 1093, 208, Y(96), 15, 21);
    Place(h, 1116, D, Y(96), 56, 21);
    Place(h, 1134, 282, Y(96), 15, 21);
    Place(h, 1113, E, Y(96), 76, 21);
    m_aLabels[L_DELTA].SetPos(A, Y(127), 55, 15, 0);
    m_DeltaLock.SetPos(61, Y(127), 14, 14, 0);
    m_aLabels[L_EXPDATE].SetPos(E, Y(127), 76, 15, 0);
    Place(h, 1091, A, Y(144), 56, 21);
    Place(h, 1094, 59, Y(144), 15, 21);
    Place(h, 1092, B, Y(144), 70, 21);
    // Chamber codes 1 to 3 in columns B to D; 4 to 6 below in columns A to C (shown only in the
    // taller arrangement). Combos of column C stand 2 to the right.
    const int aFirst[3] = {B, C, D}, aSecond[3] = {A, B, C};
    for (int i = 0; i < 3; ++i) {
        m_aChamberLabels[i].SetPos(aFirst[i], Y(127), 70, 15, 0);
        Place(h, 1097 + i, aFirst[i] + (aFirst[i] == C ? 2 : 0), Y(144), 70, 200);
        m_aChamberLabels[3 + i].SetPos(aSecond[i], 147, 70, 15, 0);
        Place(h, 1100 + i, aSecond[i] + (aSecond[i] == C ? 2 : 0), 165, 70, 200);
    }
    m_Date.SetPos(E, Y(144), 76, 21, 0);
    m_Execute.SetPos(A, nButtons, 94, 23, 0);
    if (m_bRfq) m_Rfq.SetPos(E, Y(5), 76, 20, 0);
    m_Refresh.SetPos(114, nButtons, 90, 23, 0);
    // With "Ticket on Top" visible the two boxes stand one above the other, at 181 and 196 in the
    // taller arrangement. Without it "Keep Ticket Open" stands alone at 192.
    m_KeepOpen.SetPos(230, !bAlt ? 176 : m_OnTop.IsVisible() ? 181 : 192, 120, 15, 0);
    m_OnTop.SetPos(230, bAlt ? 196 : 191, 130, 15, 0);
    if (nType == 490) {
        m_aLabels[L_BUMP].SetPos(6, 215 + nBump, 165, 15, 0);
        // Button 2i is above step text i and button 2i + 1 below it, each pair 30 to the right of
        // the last.
        for (int i = 0; i < 3; ++i) {
            m_aBump[2 * i].SetPos(7 + 30 * i, 231 + nBump, 23, 17, 0);
            m_aBump[2 * i + 1].SetPos(7 + 30 * i, 261 + nBump, 23, 17, 0);
            m_aStepLabels[i].SetPos(6 + 30 * i, 246 + nBump, 25, 15, 0);
        }
        m_NbboBid.SetPos(110, 231 + nBump, 120, 23, 0);
        m_NbboAsk.SetPos(240, 231 + nBump, 120, 23, 0);
        m_CancelOrder.SetPos(110, 257 + nBump, 110, 23, 0);
        m_LmtMkt.SetPos(240, 257 + nBump, 90, 23, 0);
    }
}

LegSummary CTradeSettingsPane::Summary()
{
    // The record starts out with -1 at its end, and the callers take a negative nCashRow as no
    // cash leg. Its address goes out with the event, so the pane that holds the legs has to fill
    // it before NotifyTicket returns.
    LegSummary s = {0, 0, 0, -1};
    NotifyTicket(this, TE_LEG_SUMMARY, 0, reinterpret_cast<intptr_t>(&s));
    return s;
}

void CTradeSettingsPane::SideFaces(float fNet)
{
    // Without a price the side and the colors stay as they were, so a net that turns "N/A" for a
    // moment does not switch the order's side.
    if (NoPrice(fNet))
        return;
    // A positive net is a debit and green, a negative one a credit and red. At exactly 0 the face
    // turns grey and the chosen side is kept, which lets the net spinner switch the side by itself
    // at 0.
    COLORREF c = fNet > 0 ? kGreen : fNet < 0 ? kRed : kGrey;
    if (fNet > 0) m_Debit.SetCheck(TRUE);
    else if (fNet < 0) m_Credit.SetCheck(TRUE);
    m_Execute.SetFaceColor(c);
    if (m_bRfq) m_Rfq.SetFaceColor(c);
}

void CTradeSettingsPane::ShowPrices()
{
    const bool bSign = ShowSign(m_pTradeDefaults);
    char sz[32];
    FormatPriceText(m_State.fEquity, bSign, sz, sizeof sz);
    SetEditText(IDC_TS_EQUITY_PRICE, sz);
    FormatPriceText(m_State.fOption, bSign, sz, sizeof sz);
    // While the legs go one by one a missing price leaves this field blank instead of "N/A", and
    // the net below always reads "N/A", since there is no common net price then.
    SetEditText(IDC_TS_OPTION_PRICE, m_State.bIndividually && NoPrice(m_State.fOption) ? "" : sz);
    FormatPriceText(m_State.bIndividually ? FLT_MAX : m_State.fNet, bSign, sz, sizeof sz);
    SetEditText(IDC_TS_NET_PRICE, sz);
    m_EqLock.Enable(!NoPrice(m_State.fEquity) && IsWindowEnabled(GetDlgItem(Window(), IDC_TS_EQUITY_PRICE)));
    SideFaces(m_State.fNet);
}

void CTradeSettingsPane::EnablePrices(bool bOn)
{
    // With the net lock on, a request to open the fields changes nothing, so a change of the legs
    // cannot undo the lock. Closing them works even under the lock.
    if (bOn && m_State.bNetLock)
        return;
    HWND h = Window();
    LegSummary s = Summary();
    // The flag is refreshed here from the leg list and read by DistributeNetPrice and OnLock.
    // After legs change, this method must run before either of them can judge the cash leg
    // correctly.
    m_State.bCashLeg = s.nCashRow >= 0;
    if (!m_State.bCashLeg) {
        // An equity lock without a cash leg would hold a price that belongs to no leg, so it is
        // dropped together with its box.
        m_State.bEquityLock = false;
        m_EqLock.SetValue(0);
        m_EqLock.Enable(FALSE);
    } else if (!m_State.bEdited) {
        m_EqLock.Enable(bOn);
    }
    for (int i : {L_EQUITY, L_DELTA, L_SHARES})
        m_aLabels[i].Enable(m_State.bCashLeg && bOn);
    const bool bEq = bOn && !m_State.bEquityLock && m_State.bCashLeg;
    EnableWindow(GetDlgItem(h, IDC_TS_EQUITY_PRICE), bEq);
    EnableWindow(GetDlgItem(h, IDC_TS_EQUITY_PRICE_SPIN), bEq);
    m_OpLock.Enable(bOn);
    m_NetLock.Enable(bOn);
    EnableWindow(GetDlgItem(h, IDC_TS_NET_PRICE), bOn);
    EnableWindow(GetDlgItem(h, IDC_TS_NET_PRICE_SPIN), bOn);
    m_aLabels[L_NET].Enable(bOn);
    // The option price does not depend on the cash leg: only its own lock and bOn decide.
    const bool bOp = bOn && !m_State.bOptionLock;
    EnableWindow(GetDlgItem(h, IDC_TS_OPTION_PRICE), bOp);
    EnableWindow(GetDlgItem(h, IDC_TS_OPTION_PRICE_SPIN), bOp);
}

void CTradeSettingsPane::OnLegsDelta(float fDelta)
{
    HWND h = Window();
    const int nMode = GetTicketTradeMode(this);
    // Trade mode 1 has a fixed delta of +100, so its field is closed and the delta lock cleared.
    // Modes 2 and 3 let the trader type a delta unless the delta lock is on. Mode 5 closes the
    // equity, net and delta fields. In the other modes only the shares are cleared.
    if (nMode == 1) {
        SetEditText(IDC_TS_DELTA, "+100");
        SetEditText(IDC_TS_DELTA_SHARES, "");
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA), FALSE);
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA_SPIN), FALSE);
        m_DeltaLock.SetValue(0);
    } else if (nMode == 2 || nMode == 3) {
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA), !m_DeltaLock.m_nValue);
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA_SPIN), !m_DeltaLock.m_nValue);
        m_DeltaLock.Enable(TRUE);
    } else if (nMode == 5) {
        for (int nId : {IDC_TS_EQUITY_PRICE, IDC_TS_EQUITY_PRICE_SPIN, IDC_TS_NET_PRICE, IDC_TS_NET_PRICE_SPIN, IDC_TS_DELTA, IDC_TS_DELTA_SPIN})
            EnableWindow(GetDlgItem(h, nId), FALSE);
    } else {
        SetEditText(IDC_TS_DELTA_SHARES, "");
    }
    char szMult[32] = "";
    m_aLabels[L_MULT].GetText(szMult, sizeof szMult);
    // An empty label means that no multiplier has arrived yet, and the shares stay as the mode
    // left them. Otherwise they are worked out again, even where the mode has just cleared them.
    if (szMult[0]) {
        const bool bOdd = m_pTradeDefaults && m_pTradeDefaults->Flat.bOddLot;
        char sz[16];
        // The delta comes as a fraction and is cut to whole hundredths before it is multiplied. A
        // delta of 0.5 with multiplier 3 gives 50 x 3 = 150, shown as 200, or as 150 when odd lots
        // are allowed.
        snprintf(sz, sizeof sz, "%d", SharesForDelta((float)(int)(fDelta * 100), (float)atof(szMult), bOdd));
        SetEditText(IDC_TS_DELTA_SHARES, sz);
    }
}

// With "Quantity Mode" on, the quantity shows the strategy units the legs hold (a loaded order's
// legs too: a cancel/replace of 2 contracts shows 2, not the 0 of the empty ticket).
void CTradeSettingsPane::FetchQuantityModeQuantity()
{
    if (!m_bQuantityMode)
        return;
    // Starts at 0, so the field shows 0 when no pane answers. The event carries the address of
    // this local, which must be filled before the call returns.
    int32_t n = 0;
    NotifyTicket(this, TE_QTY_MODE_QTY, 0, reinterpret_cast<intptr_t>(&n));
    char sz[16];
    snprintf(sz, sizeof sz, "%d", n);
    SetEditText(IDC_TS_QUANTITY, sz);
}

void CTradeSettingsPane::OnLegsChanged(int nValue)
{
    HWND h = Window();
    // The value 6 is the short path, which OnTyped also sends after it has changed the share
    // amount. It gives up typed prices for the market's and reads the quantity again, but leaves
    // locks and enabled fields alone. All other values judge the whole pane again.
    if (nValue == 6) {
        if (m_State.bEdited) {
            m_State.bEdited = false;
            WriteMarketPrices(m_State);
            ShowPrices();
        }
        FetchQuantityModeQuantity();
        return;
    }
    LegSummary s = Summary();
    const bool bCash = s.nCashRow >= 0;
    const int nMode = GetTicketTradeMode(this);
    if (!bCash) {
        SetEditText(IDC_TS_DELTA_SHARES, "");
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA), FALSE);
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA_SPIN), FALSE);
        m_DeltaLock.SetValue(0);
        m_DeltaLock.Enable(FALSE);
    } else if (nMode != 1) {
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA), TRUE);
        EnableWindow(GetDlgItem(h, IDC_TS_DELTA_SPIN), TRUE);
        m_DeltaLock.Enable(TRUE);
        m_DeltaLock.SetValue(0);
    }
    const bool bIndiv = GetSendIndividually(this) != 0;
    // Legs sent one by one need at least one option. A spread needs two options, or one option
    // with a cash leg. The RFQ button, where present, follows the same answer.
    m_Execute.Enable(bIndiv ? s.nOptions >= 1 : (s.nOptions >= 2 || (s.nOptions == 1 && bCash)));
    if (m_bRfq) m_Rfq.Enable(!m_Execute.IsDisabled());
    if (s.nOptions > 0) {
        for (int nId : {IDC_TS_ORDERTYPE, IDC_TS_EXPIRATION, IDC_TS_ROUTE, IDC_TS_QUANTITY, IDC_TS_QUANTITY_SPIN})
            EnableWindow(GetDlgItem(h, nId), TRUE);
        m_Refresh.Enable(TRUE);
        char szType[32] = "";
        GetDlgItemTextA(h, IDC_TS_ORDERTYPE, szType, sizeof szType);
        // Prices can be typed only for an order type whose text contains "LMT", and not while the
        // legs go one by one. The type is read from the combo, so it must be chosen before this
        // method is called.
        EnablePrices(strstr(szType, "LMT") && !bIndiv);
        FetchQuantityModeQuantity();
    } else {
        EnablePrices(false);
        // With no option left all locks are cleared, in the state and in the boxes alike. A net
        // lock left on would make EnablePrices ignore the next request to open the fields.
        m_State.bEquityLock = m_State.bOptionLock = m_State.bNetLock = false;
        m_EqLock.SetValue(0), m_OpLock.SetValue(0), m_NetLock.SetValue(0), m_DeltaLock.SetValue(0);
        m_DeltaLock.Enable(FALSE);
        m_State.fEquity = m_State.fOption = 0;
        SetEditText(IDC_TS_EQUITY_PRICE, "0.00");
        SetEditText(IDC_TS_OPTION_PRICE, "0.00");
        SetEditText(IDC_TS_QUANTITY, "0");
        SetEditText(IDC_TS_DELTA, "");
        for (int nId : {IDC_TS_ORDERTYPE, IDC_TS_EXPIRATION, IDC_TS_ROUTE, IDC_TS_DELTA, IDC_TS_DELTA_SPIN, IDC_TS_QUANTITY, IDC_TS_QUANTITY_SPIN})
            EnableWindow(GetDlgItem(h, nId), FALSE);
        m_Refresh.Enable(FALSE);
        m_Execute.Enable(FALSE);
        if (m_bRfq) m_Rfq.Enable(FALSE);
    }
}

void CTradeSettingsPane::OnTyped(int nId)
{
    // Stops the EN_CHANGE messages caused by the pane's own writing, which would otherwise run the
    // price rules again on text the trader did not type.
    if (m_bWriting)
        return;
    HWND h = Window();
    char sz[64] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    const bool bSign = ShowSign(m_pTradeDefaults);
    if (nId == IDC_TS_EQUITY_PRICE || nId == IDC_TS_OPTION_PRICE || nId == 1090) {
        if (sz[0] == '-' && !bSign) {
            SetEditText(nId, sz + 1);
            return;
        }
        bool bValid = true;
        float f = ParsePriceText(sz, &bValid);
        if (!bValid) {
            ShowMessageBox(h, nId == IDC_TS_EQUITY_PRICE ? "Invalid Equity Price\nPlease enter a valid value."
                              : nId == IDC_TS_OPTION_PRICE ? "Invalid Option Price\nPlease enter a valid value."
                                            : "Invalid Net Price\nPlease enter a valid value.",
                           nId == IDC_TS_NET_PRICE ? "Net Error" : "Equity Error", MB_OK);
            return;
        }
        // A typed equity or option price changes the net, while a typed net is spread over the
        // other two by the locks. Only the net branch reports the new total cost from here, with 1
        // for an edited price.
        if (nId == 1084) EquityTyped(m_State, f);
        else if (nId == 1085) OptionTyped(m_State, f);
        else {
            DistributeNetPrice(m_State, f);
            float fNet = m_State.fNet;
            NotifyTicket(this, TE_TOTAL_COST, 1, reinterpret_cast<intptr_t>(&fNet));
        }
        // The other two fields are rewritten, but not the one being typed in: formatting it would
        // turn "1." into "1.00" under the trader's cursor. The text is set directly and not
        // through SetEditText, which would clear m_bWriting after the first field.
        m_bWriting = true;
        char szOut[32];
        if (nId != 1084) { FormatPriceText(m_State.fEquity, bSign, szOut, sizeof szOut); SetDlgItemTextA(h, IDC_TS_EQUITY_PRICE, szOut); }
        if (nId != 1085) { FormatPriceText(m_State.fOption, bSign, szOut, sizeof szOut); SetDlgItemTextA(h, IDC_TS_OPTION_PRICE, szOut); }
        if (nId != 1090) { FormatPriceText(m_State.fNet, bSign, szOut, sizeof szOut); SetDlgItemTextA(h, IDC_TS_NET_PRICE, szOut); }
        m_bWriting = false;
        SideFaces(m_State.fNet);
        return;
    }
    if (nId == IDC_TS_QUANTITY || nId == 1116) {
        char szClean[32];
        snprintf(szClean, sizeof szClean, "%s", sz);
        // The display quantity is only checked for digits; the text is not cleaned and no event is
        // sent.
        if (nId == 1116) {
            if (strspn(sz, "0123456789") != strlen(sz))
                ShowMessageBox(h, "Invalid Display Qty\nPlease enter a valid value.", "Error", MB_OK);
            return;
        }
        if (!CleanQuantityText(szClean, sizeof szClean)) {
            // The cleaned text is put back before the message, and focus returns to the field. The
            // quantity event is not sent for this input, because SetEditText keeps the correction
            // from coming back here.
            SetEditText(nId, szClean);
            ShowMessageBox(h, "Invalid Quantity\nPlease enter a valid value.", "Error", MB_OK);
            ::SetFocus(GetDlgItem(h, nId));
            return;
        }
        // Accepted text can still differ from what was typed: "0" comes back as "1", and blanks
        // are trimmed. Text that already matches is not rewritten, which keeps the cursor in
        // place.
        if (strcmp(szClean, sz) != 0) SetEditText(nId, szClean);
        int nQty = atoi(szClean);
        // An empty field goes out as 0. The address points to a local, so it is good only during
        // the call.
        NotifyTicket(this, TE_QTY_CHANGED, 0, reinterpret_cast<intptr_t>(&nQty));
        float fNet = m_State.fNet;
        NotifyTicket(this, TE_TOTAL_COST, m_State.bEdited, reinterpret_cast<intptr_t>(&fNet));
        return;
    }
    if (nId == 1091) {
        // An empty field or a lone sign is a number still being typed and is ignored without a
        // message. In mode 1 the delta is fixed, so typing has no effect.
        if (GetTicketTradeMode(this) == 1 || !sz[0] || !strcmp(sz, "-") || !strcmp(sz, "+"))
            return;
        static bool s_bShownNegative = false;
        int nCheck = CheckDeltaText(sz, s_bShownNegative);
        if (nCheck == 1) {
            ShowMessageBox(h, "Invalid Delta\nPlease enter a valid value.", "Option Error", MB_OK);
            return;
        }
        if (nCheck == 2) {
            const char* p = sz[0] == '-' || sz[0] == '+' ? sz + 1 : sz;
            char szOld[32];
            snprintf(szOld, sizeof szOld, "%s%s", s_bShownNegative ? "-" : "", p);
            SetEditText(IDC_TS_DELTA, szOld);
            ShowMessageBox(h, "Invalid Delta\nYou cannot flip signs on the delta.", "Option Error", MB_OK);
            return;
        }
        char szMult[32] = "";
        m_aLabels[L_MULT].GetText(szMult, sizeof szMult);
        const bool bOdd = m_pTradeDefaults && m_pTradeDefaults->Flat.bOddLot;
        // With delta 50, multiplier 3 and no odd lots this gives 150, rounded to 200 shares. An
        // empty multiplier text reads as 0, which SharesForDelta counts as 1.
        int nShares = SharesForDelta((float)atof(sz), (float)atof(szMult), bOdd);
        LegSummary s = Summary();
        if (s.nCashRow < 0)
            return;
        int32_t nRow = s.nCashRow;
        TradeStrategyRec r;
        // Cleared first, so that an empty symbol afterwards means that nobody filled the record.
        // Writing such a record back would wipe the row.
        memset(&r, 0, sizeof r);
        NotifyTicket(this, TE_READ_ROW, reinterpret_cast<intptr_t>(&nRow), reinterpret_cast<intptr_t>(&r));
        if (!r.szSymbol[0])
            return;
        // The row holds a plain amount without a sign. The rest of the record goes back just as it
        // was read.
        r.iAmount = nShares < 0 ? -nShares : nShares;
        // The row is written before the change is announced, so that panes reading the legs on
        // TE_LEGS_CHANGED find the new amount. The event also reaches this pane, where the value 6
        // puts market prices in place of typed ones.
        NotifyTicket(this, TE_SET_ROW, nRow, reinterpret_cast<intptr_t>(&r));
        NotifyTicket(this, TE_LEGS_CHANGED, 6, 0);
        char szShares[16];
        snprintf(szShares, sizeof szShares, "%d", nShares);
        SetEditText(IDC_TS_DELTA_SHARES, szShares);
        LogEvent("Spindrel: Set # of Shares for Cash Leg: %s", szShares);
    }
}

LRESULT CTradeSettingsPane::OnSpin(int nId, int nDelta)
{
    HWND h = Window();
    const bool bUseSign = SpinnerUseSign(m_pTradeDefaults);
    const bool bSign = ShowSign(m_pTradeDefaults);
    char sz[32];
    if (nId == IDC_TS_EQUITY_PRICE_SPIN || nId == IDC_TS_OPTION_PRICE_SPIN || nId == 1093) {
        if (nId == 1086) {
            float f = SpinPrice(m_State.fEquity, nDelta, 0.01f * m_State.Mult(), bUseSign, &s_bEquityArmed);
            m_State.fEquity = f;
            m_State.fNet = f * m_State.Mult() + (NoPrice(m_State.fOption) ? 0 : m_State.fOption);
            m_State.bEdited = true;
        } else if (nId == 1087) {
            // The increment from the trade defaults applies only while the legs go one by one. A
            // spread steps by 0.01, and so does an increment of 0 or less, which would make the
            // arrows do nothing or run backwards.
            double fStep = m_pTradeDefaults ? GetMarketPriceIncrement(m_pTradeDefaults, 1) : 0.01;
            if (!GetSendIndividually(this) || fStep <= 0) fStep = 0.01;
            float f = SpinPrice(m_State.fOption, nDelta, (float)fStep, bUseSign, &s_bOptionArmed);
            m_State.fOption = f;
            m_State.fNet = f + (NoPrice(m_State.fEquity) ? 0 : m_State.fEquity * m_State.Mult());
            m_State.bEdited = true;
        } else {
            // Remembered before the step, because SpinPrice changes the flag. Only the click that
            // goes from not armed to armed switches the side; the next down click finds the flag
            // set and moves the price.
            bool bWasArmed = s_bNetArmed;
            float fOld = NoPrice(m_State.fNet) ? 0 : m_State.fNet;
            float f = SpinPrice(fOld, nDelta, 0.01f, bUseSign, &s_bNetArmed);
            if (fOld == 0 && nDelta > 0 && !bWasArmed && s_bNetArmed) {
                // The first down click at 0 switches the side.
                if (m_Debit.IsSelected()) m_Credit.SetCheck(TRUE), m_Execute.SetFaceColor(kRed);
                else m_Debit.SetCheck(TRUE), m_Execute.SetFaceColor(kGreen);
                if (m_bRfq) m_Rfq.SetFaceColor(m_Credit.IsSelected() ? kRed : kGreen);
            }
            // The net is spread over the equity and the option by the same rule as a typed net,
            // which also marks the prices as edited.
            DistributeNetPrice(m_State, f);
            float fNet = m_State.fNet;
            NotifyTicket(this, TE_TOTAL_COST, 1, reinterpret_cast<intptr_t>(&fNet));
        }
        ShowPrices();
        return 0;
    }
    if (nId == IDC_TS_QUANTITY_SPIN || nId == 1134) {
        // With the delta lock on the quantity spinner does nothing; the display quantity spinner
        // is not held by that lock.
        if (nId == IDC_TS_QUANTITY_SPIN && m_DeltaLock.m_nValue)
            return 0;
        int nStep = m_pTradeDefaults ? GetMarketSizeIncrement(m_pTradeDefaults, 3) : 1;
        if (nStep <= 0) nStep = 1;
        GetDlgItemTextA(h, nId, sz, sizeof sz);
        int n = atoi(sz) + (nDelta <= 0 ? nStep : -nStep);
        // A quantity cannot be stepped below 0.
        if (n < 0) n = 0;
        snprintf(sz, sizeof sz, "%d", n);
        LogEvent("Spindrel: Set Quantity (spinner): %s", sz);
        SetEditText(nId, sz);
        if (nId == 1115) OnTyped(IDC_TS_QUANTITY);
        return 0;
    }
    if (nId == 1094) {
        if (m_DeltaLock.m_nValue)
            return 0;
        GetDlgItemTextA(h, IDC_TS_DELTA, sz, sizeof sz);
        // atoi accepts the leading plus, so an up click on "+100" gives "101"; the new text has no
        // plus sign.
        int n = atoi(sz) + (nDelta <= 0 ? 1 : -1);
        snprintf(sz, sizeof sz, "%d", n);
        SetEditText(IDC_TS_DELTA, sz);
        LogEvent("Spindrel: Set Delta: %s", sz);
        // Called directly, because SetEditText suppresses the change message that would otherwise
        // bring the new delta here.
        OnTyped(IDC_TS_DELTA);
        return 0;
    }
    (void)bSign;
    return 0;
}

void CTradeSettingsPane::OnLock(int nId)
{
    if (nId == 1088) {
        m_State.bEquityLock = m_EqLock.m_nValue != 0;
        // The equity and option locks exclude each other: one of the two must stay free to take up
        // a change of the net. The box switched on last wins and clears the other.
        if (m_State.bEquityLock && m_State.bOptionLock) {
            m_State.bOptionLock = false;
            m_OpLock.SetValue(0);
        }
    } else if (nId == 1089) {
        m_State.bOptionLock = m_OpLock.m_nValue != 0;
        if (m_State.bOptionLock && m_State.bEquityLock) {
            m_State.bEquityLock = false;
            m_EqLock.SetValue(0);
        }
        // In trade mode 0 an option lock brings the net lock with it. Taking the option lock off
        // again does not release the net lock, which has its own box.
        if (m_State.bOptionLock && GetTicketTradeMode(this) == 0) {
            m_State.bNetLock = true;
            m_NetLock.SetValue(1);
        }
    } else if (nId == 1132) {
        m_State.bNetLock = m_NetLock.m_nValue != 0;
        EnableBumpGroup(!m_State.bNetLock);
    } else if (nId == 1112) {
        const bool bOn = m_DeltaLock.m_nValue != 0;
        EnableWindow(GetDlgItem(Window(), IDC_TS_DELTA), !bOn);
        EnableWindow(GetDlgItem(Window(), IDC_TS_DELTA_SPIN), !bOn);
        // Taking the lock off asks the frame pane for a new delta, whose answer comes back as
        // PM_LEGS_DELTA. The delta lock does not touch the prices, so the method ends here.
        if (!bOn) NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
        return;
    }
    HWND h = Window();
    // The net lock closes all three prices and overrules the other two locks. The equity also
    // needs a cash leg.
    EnableWindow(GetDlgItem(h, IDC_TS_EQUITY_PRICE), !m_State.bEquityLock && !m_State.bNetLock && m_State.bCashLeg);
    EnableWindow(GetDlgItem(h, IDC_TS_EQUITY_PRICE_SPIN), !m_State.bEquityLock && !m_State.bNetLock && m_State.bCashLeg);
    EnableWindow(GetDlgItem(h, IDC_TS_OPTION_PRICE), !m_State.bOptionLock && !m_State.bNetLock);
    EnableWindow(GetDlgItem(h, IDC_TS_OPTION_PRICE_SPIN), !m_State.bOptionLock && !m_State.bNetLock);
    EnableWindow(GetDlgItem(h, IDC_TS_NET_PRICE), !m_State.bNetLock);
    EnableWindow(GetDlgItem(h, IDC_TS_NET_PRICE_SPIN), !m_State.bNetLock);
    m_Debit.Enable(!m_State.bEquityLock && !m_State.bNetLock);
    m_Credit.Enable(!m_State.bEquityLock && !m_State.bNetLock);
    // Prices the trader did not touch are fitted to the new lock at once; typed ones stay.
    // WriteMarketPrices does nothing while the net lock is on, so the shown values freeze then.
    if (!m_State.bEdited) {
        WriteMarketPrices(m_State);
        ShowPrices();
    }
}

void CTradeSettingsPane::SetOnTop(bool b)
{
    // The box follows in every case, but the window itself is raised only when tickets are free
    // windows and the owner window is known.
    m_OnTop.SetValue(b ? 1 : 0);
    if (g_TicketHost.bFreeWindows && m_hOwnerWnd)
        SetWindowPos(m_hOwnerWnd, b ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CTradeSettingsPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CTradeSettingsPane* p = FromTarget<CTradeSettingsPane>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    // The event can reach a window whose pane is missing or belongs to another window, so both are
    // checked before the state is touched.
    if (!p || p->Window() != hTarget || !e)
        return 0;
    TradePriceState& s = p->m_State;
    // Prices travel as the address of a float inside the event; a null address reads as 0.
    auto fl = [](intptr_t n) { return n ? *reinterpret_cast<const float*>(n) : 0.0f; };
    switch ((int)nCode) {
    case TE_LEGS_CHANGED:
    case TE_LEGS_LOADED: p->OnLegsChanged((int)e->nValue); break;
    case TE_TRADE_DEFAULTS: p->OnTradeDefaults(); p->ShowPrices(); p->JudgeBumpButtons(); break;
    case TE_SEND_INDIVIDUALLY:
        // The flag comes first, because the route list and the price display depend on it.
        s.bIndividually = e->nData != 0;
        p->FillChoices(s.bIndividually);
        // The locks are cleared before OnLegsChanged runs, since a net lock still on would keep
        // EnablePrices from opening the fields. The edited mark goes too, so the market prices
        // count again.
        s.bEquityLock = s.bOptionLock = s.bNetLock = s.bEdited = false;
        p->m_EqLock.SetValue(0), p->m_OpLock.SetValue(0), p->m_NetLock.SetValue(0);
        p->m_aLabels[L_OPTION].Show(s.bIndividually ? SW_HIDE : SW_SHOW);
        p->m_aLabels[L_LMTPRICE].Show(s.bIndividually ? SW_SHOW : SW_HIDE);
        p->m_aLabels[L_BUMP].SetText(s.bIndividually ? "Change LmtPrice and Replace" : "Change NetPrice and Replace");
        if (p->m_nOwnerType == 490) p->m_LmtMkt.Show(s.bIndividually ? SW_HIDE : SW_SHOW);
        p->OnLegsChanged(0);
        if (!s.bIndividually) WriteMarketPrices(s);
        p->ShowPrices();
        break;
    case TE_KEEP_OPEN: p->m_KeepOpen.SetValue(e->nValue ? 1 : 0); break;
    case TE_TRADE_MODE:
        // Into or out of "Delta Adj. Hedged": the hedging route, or away from it.
        if (e->nValue == 5 || e->nData == 5) {
            p->FillRouteChoices(s.bIndividually, 0x80);
            p->OnRouteChoice(0x80);
        }
        break;
    case TE_ADD_CASH_LEG: p->OnRouteCheck((int)e->nValue); break;
    case TE_ACCOUNT_LIST:
    case TE_ACCOUNT_SET:
    case TE_ACCOUNT_RECHECK: p->OnAccountEvent((int)nCode, (int)e->nData); break;
    case TE_QTY_REFRESH: p->FetchQuantityModeQuantity(); break;
    case TE_EQUITY_PRICE: {
        // The multiplier is taken over before the price is compared, so it is stored even if the
        // price has not changed.
        s.fMult = fl(e->nValue);
        float f = fl(e->nData);
        if (f != s.fMktEquity) {
            // The market value is stored even when an edited or locked price hides it, so that
            // Refresh or a released lock can go back to the latest one.
            s.fMktEquity = f;
            if (!s.bEdited && !s.bEquityLock && !s.bNetLock) {
                // The event brings the multiplied price, while the field shows it per share: 15000
                // with multiplier 100 becomes 150.00.
                s.fEquity = NoPrice(f) ? FLT_MAX : f / s.Mult();
                p->ShowPrices();
            }
        }
        break;
    }
    case TE_LEG_PRICE: {
        float f = fl(e->nData);
        if (f == s.fMktOption) break;
        s.fMktOption = f;
        if (!s.bEdited && !s.bOptionLock && !s.bNetLock) {
            s.fOption = f;
            p->ShowPrices();
        }
        break;
    }
    case TE_NET_PRICE: {
        float f = fl(e->nData);
        if (f == s.fMktNet) break;
        s.fMktNet = f;
        if (!s.bEdited && !s.bNetLock) {
            // Under an equity or option lock the new net has to be balanced by the price that is
            // free, so all are worked out again. Without a lock only the net moves, as the equity
            // and the option follow their own events.
            if (s.bEquityLock || s.bOptionLock) WriteMarketPrices(s);
            else s.fNet = f;
            p->ShowPrices();
        }
        break;
    }
    case TE_FLIPPED:
        // Cleared so that the market prices that follow the flip are not kept out by a price typed
        // for the old side.
        s.bEdited = false;
        WriteMarketPrices(s);
        p->ShowPrices();
        break;
    case TE_NBBO: return p->OnNbbo(reinterpret_cast<const float*>(e->nData), e->nValue != 0);
    case TE_PRICES_EDITED:
        // The sender gives the address of a byte and reads from it whether the trader has changed
        // a price.
        if (auto* pb = reinterpret_cast<uint8_t*>(e->nData)) *pb = s.bEdited;
        break;
    case 1751: {
        // The exact search answers -1 when the route does not offer that order type, and the
        // selection then stays. CB_SETCURSEL sends no CBN_SELCHANGE, so OnLegsChanged is called by
        // hand to open or close the price fields.
        int i = (int)SendDlgItemMessageA(hTarget, IDC_TS_ORDERTYPE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(e->nValue ? "LMT" : "MKT"));
        if (i >= 0) SendDlgItemMessageA(hTarget, IDC_TS_ORDERTYPE, CB_SETCURSEL, (WPARAM)i, 0);
        p->OnLegsChanged(0);
        break;
    }
    default: break;
    }
    return 0;
}

bool CTradeSettingsPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    // The drawn controls see each message first and keep those they handle. The test skips them
    // until the panel has a host window.
    if (m_Panel.m_hHost) {
        int bHandled = 0;
        LRESULT lr = m_Panel.WndProc(uMsg, wParam, lParam, DPW_ALL, nullptr, &bHandled);
        if (bHandled) {
            *pResult = lr;
            return true;
        }
    }
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_DESTROY:
        if (m_hBrush) DeleteObject(m_hBrush);
        m_hBrush = nullptr;
        if (m_hDialogFont) DeleteObject(m_hDialogFont);
        m_hDialogFont = nullptr;
        // The brush and the font are freed, but the message is reported as not handled, so that
        // processing goes on.
        return false;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: *pResult = (LRESULT)m_hBrush; return true;
    case WM_ERASEBKGND: {
        HDC hdc = (HDC)wParam;
        RECT rc;
        GetClientRect(hWnd, &rc);
        HBRUSH hb = CreateSolidBrush(kBack);
        FillRect(hdc, &rc, hb);
        DeleteObject(hb);
        // The band behind the side buttons is taller in 460, whose first row of controls begins at
        // 22 instead of 5. Its color matches the back color of the radios and the account label.
        RECT band = {0, 0, rc.right, m_nOwnerType == 460 ? 45 : 25};
        hb = CreateSolidBrush(kBand);
        FillRect(hdc, &band, hb);
        DeleteObject(hb);
        RECT line = {0, band.bottom, rc.right, band.bottom + 1};
        hb = CreateSolidBrush(kText);
        FillRect(hdc, &line, hb);
        DeleteObject(hb);
        *pResult = 1;
        return true;
    }
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
        // Answering UDN_DELTAPOS with 1 keeps the up-down control from moving its own position.
        // The pane holds the value itself and uses only the direction of the click.
        if (nm && nm->hdr.code == UDN_DELTAPOS) {
            *pResult = 1;
            OnSpin((int)nm->hdr.idFrom, nm->iDelta);
            return true;
        }
        break;
    }
    case PM_TICKET_ON_TOP: {
        auto* e = reinterpret_cast<const PaneEventRec*>(lParam);
        SetOnTop(e && e->nData);
        *pResult = 0;
        return true;
    }
    case PM_IS_ON_TOP: *pResult = OnTop() ? 1 : 0; return true;
    case PM_LEGS_DELTA: {
        auto* e = reinterpret_cast<const PaneEventRec*>(lParam);
        if (e && e->nData) OnLegsDelta(*reinterpret_cast<const float*>(e->nData));
        *pResult = 0;
        return true;
    }
    case PM_DELTA_MULTIPLIER: {
        auto* e = reinterpret_cast<const PaneEventRec*>(lParam);
        if (e && e->nData) {
            // Two floats come in one array: the multiplier first, then the delta.
            const float* f = reinterpret_cast<const float*>(e->nData);
            char sz[32];
            snprintf(sz, sizeof sz, "%f", (double)f[0]);
            m_aLabels[L_MULT].SetText(sz);
            // The multiplier is stored in any case, but a locked delta keeps its text.
            if (!m_DeltaLock.m_nValue) {
                // Rounds to the nearest whole number, with halves away from 0, because the cast
                // only cuts: 52.4 shows as +52, 49.5 as +50 and -52.6 as -53.
                snprintf(sz, sizeof sz, "%+d", (int)(f[1] + (f[1] < 0 ? -0.50001f : 0.50001f)));
                SetEditText(IDC_TS_DELTA, sz);
            }
        }
        *pResult = 0;
        return true;
    }
    case PM_MARKET_NET: {
        auto* e = reinterpret_cast<const PaneEventRec*>(lParam);
        if (e && e->nData) *reinterpret_cast<float*>(e->nData) = m_State.fMktNet;
        *pResult = 0;
        return true;
    }
    case WM_COMMAND: {
        int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        switch (nId) {
        case 2014: case 2015: SetFontMode(nId == 2015); return true;
        // The button only raises the event. The frame pane, CTradePricePane, receives it and runs
        // OnExecuteTrade.
        case 1078: NotifyTicket(this, TE_EXECUTE, 0, 0); return true;
        case 1157: case 1158: case 1159: case 1160: case 1161: case 1162: case 1163: case 1164: case 1165: case 1166:
            OnBumpButtons(nId);
            return true;
        case 1096:
            LogEvent("Spindrel: Refresh Button Pressed");
            // The edited mark is cleared before the events go out, so that prices arriving in
            // answer are shown at once. The cash leg is asked for only while the delta field is
            // open, and the market prices are written last, after the other panes have answered.
            m_State.bEdited = false;
            if (IsWindowEnabled(GetDlgItem(hWnd, IDC_TS_DELTA))) NotifyTicket(this, TE_ADD_CASH_LEG, 0, 0);
            NotifyTicket(this, TE_REPRICE, 0, 0);
            NotifyTicket(this, 1900, 0, 0);
            WriteMarketPrices(m_State);
            ShowPrices();
            JudgeBumpButtons();
            return true;
        case 1088: case 1089: case 1132: case 1112: OnLock(nId); return true;
        case 1079: case 1080:
            // Legs sent one by one have no common side, so the radios change no price then.
            if (!GetSendIndividually(this)) {
                FlipSide(m_State, GetTicketTradeMode(this));
                ShowPrices();
            }
            return true;
        case IDC_TS_EXPIRATION:
            if (nCode == CBN_SELCHANGE) {
                char sz[16] = "";
                GetDlgItemTextA(hWnd, IDC_TS_EXPIRATION, sz, sizeof sz);
                m_Date.Enable(_stricmp(sz, "GTC") == 0);
            }
            return true;
        case IDC_TS_ORDERTYPE:
            if (nCode == CBN_SELCHANGE) {
                // The new order type is taken in first. OnLegsChanged then reads it from the combo
                // to open or close the prices, and the bump group follows at the end.
                OnOrderTypeChoice();
                OnLegsChanged(0);
                BumpsFollowOrderType();
            }
            return true;
        case IDC_TS_ROUTE:
            if (nCode == CBN_SELCHANGE) RouteComboChanged();
            return true;
        case IDC_TS_SUBROUTE:
            if (nCode == CBN_SELCHANGE) OnSubRouteChoice();
            return true;
        case IDC_TS_ACCOUNT:
            if (nCode == CBN_SELCHANGE) {
                // The routes depend on the account, so the list is rebuilt before a route is
                // chosen from it.
                FillRouteChoices(m_State.bIndividually);
                OnRouteChoice(0x20);
            }
            return true;
        case IDC_TS_EQUITY_PRICE: case IDC_TS_OPTION_PRICE: case IDC_TS_NET_PRICE: case IDC_TS_DELTA: case IDC_TS_QUANTITY: case IDC_TS_DISPLAY:
            if (nCode == EN_CHANGE) OnTyped(nId);
            return true;
        case 1133: NotifyTicket(this, TE_KEEP_OPEN, m_KeepOpen.m_nValue ? 1 : 0, 0); return true;
        case 3007: SetOnTop(m_OnTop.m_nValue != 0); return true;
        case 3012: if (m_bRfq) SendRfqRequest(); return true;
        case 5080: if (m_pOwner) m_pOwner->SaveLayout(nullptr, nullptr); return true;
        case 2007: ToggleConfirmation(m_nOwnerType); return true;
        default: break;
        }
        break;
    }
    case WM_RBUTTONUP: {
        HMENU hm = CreatePopupMenu();
        if (hm) {
            BuildTicketContextMenu(hm, m_nOwnerType);
            POINT pt;
            GetCursorPos(&pt);
            // TPM_RETURNCMD makes the menu return the chosen id instead of sending it, or 0 when
            // the trader closes it. The id then goes through the same WM_COMMAND switch as the
            // buttons.
            int nCmd = (int)TrackPopupMenu(hm, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hWnd, nullptr);
            DestroyMenu(hm);
            if (nCmd) SendMessageA(hWnd, WM_COMMAND, (WPARAM)nCmd, 0);
        }
        *pResult = 0;
        return true;
    }
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}

// ---- the frame pane ----

CTradePricePane::CTradePricePane(CSpreadTicket* pOwner) : CTicketPane(PANE_PRICE, pOwner) {}

CTradePricePane::~CTradePricePane() = default;

LRESULT CTradePricePane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CTradePricePane* p = FromTarget<CTradePricePane>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || p->Window() != hTarget || !e)
        return 0;
    switch ((int)nCode) {
    case TE_NEW_UNDERLYING:
        p->m_nUnderlying = e->nValue > 0 ? (int)e->nValue : 0;
        // The settings pane hears only of a real underlying; a value of 0 or less just clears the
        // stored one.
        if (p->m_nUnderlying > 0) SendPaneMsg(&p->m_Settings, PM_NEW_UNDERLYING, p->m_nUnderlying, 0);
        break;
    case TE_EXECUTE: {
        const int rc = p->OnExecuteTrade();
        // Only a replace ticket (490) that stopped needs this: the order being replaced is still
        // the one in force, so the order type and the bumped price return to its values.
        if (rc < 0 && p->m_pOwner && p->m_pOwner->WindowType() == 490) {
            p->RestoreOrderType();
            p->m_Settings.RestoreBumpPrice();
        }
        return rc;
    }
    case TE_CANCEL_ORDER: return p->OnCancelOrder();
    case TE_RECALC_DELTA: {
        // Reset before the calculation, so that the smallest amount comes from the present legs
        // and not from an earlier pass.
        p->m_nMinAmount = 0;
        float x = p->CalcTicketDeltas();
        SendPaneMsg(&p->m_Settings, PM_LEGS_DELTA, e->nValue, reinterpret_cast<intptr_t>(&x));
        // The delta goes to the settings pane and, when the sender gave an address, back to the
        // sender as well.
        if (auto* pOut = reinterpret_cast<float*>(e->nData)) *pOut = x;
        return 0;
    }
    case TE_LOAD_FROM_SCREEN: p->FillStrategy(reinterpret_cast<StrategyRec*>(e->nData), (int)e->nValue); break;
    case TE_KEEP_OPEN: p->m_bKeepOpen = e->nValue != 0; break;
    case TE_STRATEGY_SET: {
        auto* s = reinterpret_cast<const StrategyRec*>(e->nData);
        // The quantity of the loaded strategy is kept before the settings pane takes the record
        // over; a null record leaves the old quantity.
        if (s) p->m_nOriginalQty = s->Quantity;
        return p->m_Settings.StrategyToSettingsPane(s);
    }
    default: break;
    }
    return 0;
}

bool CTradePricePane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        m_hRequestWnd = hWnd;
        m_nPaneId = PANE_PRICE;
        // The settings pane is created as a child of this one; the size given here is provisional,
        // and WM_SIZE makes it fill the frame.
        if (m_Settings.CreatePaneDialog(PANE_TRADE_SETTINGS_INNER, this, m_pOwner))
            SetWindowPos(m_Settings.Window(), nullptr, 0, 0, 500, 500, SWP_NOZORDER | SWP_SHOWWINDOW);
        if (m_pOwner)
            for (int nCode : std::initializer_list<int>{TE_NEW_UNDERLYING, TE_EXECUTE, TE_CANCEL_ORDER, TE_LOAD_FROM_SCREEN,
                                                        TE_KEEP_OPEN, TE_STRATEGY_SET, TE_RECALC_DELTA})
                m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
        *pResult = TRUE;
        return true;
    case WM_SIZE:
        if (m_Settings.Window())
            SetWindowPos(m_Settings.Window(), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER);
        *pResult = 0;
        return true;
    case PM_TICKET_ON_TOP:
    case PM_IS_ON_TOP:
    case PM_LEGS_DELTA:
    // These four messages are meant for the settings pane, so the frame passes them on unchanged
    // and returns its answer.
    case PM_DELTA_MULTIPLIER:
        *pResult = SendMessageA(m_Settings.Window(), uMsg, wParam, lParam);
        return true;
    default: return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    }
}

// ---- font modes ----

void CTradeSettingsPane::SetFontMode(bool bLarge)
{
    m_bLargeFont = bLarge;
    // The owner keeps the choice too, so it is known outside this pane.
    if (m_pOwner) m_pOwner->m_bLargeFont = bLarge;
    ApplyFontMode();
    Layout();
    InvalidateRect(Window(), nullptr, TRUE);
}

void CTradeSettingsPane::ApplyFontMode()
{
    const int nLabel = m_bLargeFont ? 14 : 12;
    for (CDrawLabel& l : m_aLabels)
        l.SetFontFace("Arial", nLabel, FW_BOLD);
    for (CDrawButton* p : {&m_Execute, &m_Refresh, &m_Rfq}) {
        if (p == &m_Rfq && !m_bRfq) continue;
        if (m_bLargeFont) p->SetFontFace("MS Sans Serif", 15, FW_BOLD);
        else p->SetFontFace("Arial", 12, FW_BOLD);
    }
    LOGFONTA lf = {};
    lf.lfHeight = m_bLargeFont ? 14 : 12;
    lf.lfWeight = FW_NORMAL;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    HFONT hNew = CreateFontIndirectA(&lf);
    // If the new font cannot be created, the controls keep the old one, which is still alive.
    if (!hNew)
        return;
    for (HWND c = GetWindow(Window(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        SendMessageA(c, WM_SETFONT, (WPARAM)hNew, FALSE);
    // The old font is deleted only after every child has the new one, because a control must not
    // be left with a deleted font.
    if (m_hDialogFont) DeleteObject(m_hDialogFont);
    m_hDialogFont = hNew;
}

// The compact font's arrangement from the large one. In 470 and 490 every row moves up 2, each x
// shrinks by 5 times its column (A 1 ... E 5), widths by 5, edits and captions are 19 high; in
// 460 each x shrinks by 10 times its column, widths by 10 and heights by 2. The lock boxes, the
// spinners and the bump buttons keep their size; combos keep their list height; the 460
// caption keeps the pane's width.
void CTradeSettingsPane::CompactLayout()
{
    HWND h = Window();
    const bool b460 = m_nOwnerType == 460;
    auto column = [&](int x) {
        if (b460) return x < 121 ? 1 : x < 230 ? 2 : 3;
        // The limits are the left edges of columns B to E in LayoutLarge and must change with
        // them. A control at 152 is in column 3 and moves left by 15, to 137; an edit 56 wide
        // becomes 51.
        return x < 80 ? 1 : x < 152 ? 2 : x < 228 ? 3 : x < 302 ? 4 : 5;
    };
    auto fixed = [](int nId) {
        for (int n : {1088, 1089, 1132, 1112, IDC_TS_EQUITY_PRICE_SPIN, IDC_TS_OPTION_PRICE_SPIN, IDC_TS_NET_PRICE_SPIN, IDC_TS_DELTA_SPIN, IDC_TS_QUANTITY_SPIN, IDC_TS_DISPLAY_SPIN, 1157, 1158, 1159, 1160, 1161, 1162})
            if (n == nId) return true;
        return false;
    };
    auto shrink = [&](int nId, RECT& rc, bool bText, bool bCombo) {
        const int c = column(rc.left);
        int x = rc.left, y = rc.top, w = rc.right - rc.left, hh = rc.bottom - rc.top;
        x -= (b460 ? 10 : 5) * c;
        if (!b460) y -= 2;
        // Spinners, lock boxes and bump buttons move with their column but keep their size.
        if (!fixed(nId)) {
            w -= b460 ? 10 : 5;
            if (b460) hh -= bCombo ? 0 : 2;
            else if (bText && !bCombo) hh = 19;
        }
        // Width and height never fall below 1, however small the control was.
        rc = {x, y, x + (w < 1 ? 1 : w), y + (hh < 1 ? 1 : hh)};
    };
    for (int i = 0; i < m_Panel.m_nCount; ++i) {
        const DrawPanelEntry& e = m_Panel.m_pEntries[i];
        if (e.nKind == DCK_WINDOW || !e.pItem) continue;
        CDrawCtrl* c = static_cast<CDrawCtrl*>(e.pItem);
        // This id is left where it is; it is the caption that keeps the pane's width.
        if (c->m_nId == 1117) continue;
        RECT rc = c->m_rc;
        shrink(c->m_nId, rc, e.nKind == m_aLabels[0].m_nKind, false);
        c->SetPos(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0);
    }
    char szClass[16];
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const int nId = GetDlgCtrlID(c);
        if (nId == CDrawPanel::kFocusSinkId) continue;
        GetClassNameA(c, szClass, sizeof szClass);
        const bool bCombo = !_stricmp(szClass, "ComboBox");
        RECT rc;
        GetWindowRect(c, &rc);
        // GetWindowRect answers in screen coordinates, while SetWindowPos needs them relative to
        // the pane.
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
        // The window rectangle of a closed combo covers only the closed field. Using that height
        // would leave no room for the dropped list.
        if (bCombo) rc.bottom = rc.top + 200; // the list's height, as laid out
        shrink(nId, rc, true, bCombo);
        SetWindowPos(c, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---- the arrangement's switches ----

void CTradeSettingsPane::SetAlternativeLayout(bool b)
{
    // Nothing is laid out or repainted when the arrangement stays the same, so this can be called
    // on every change.
    if (m_bAltLayout == b)
        return;
    m_bAltLayout = b;
    Layout();
    InvalidateRect(Window(), nullptr, TRUE);
}

void CTradeSettingsPane::OnTradeDefaults()
{
    HWND h = Window();
    m_bQuantityMode = m_pTradeDefaults && TdQuantityMode(m_pTradeDefaults);
    m_aLabels[L_QUANTITY].Show(m_bQuantityMode ? SW_SHOW : SW_HIDE);
    for (int nId : {IDC_TS_QUANTITY, IDC_TS_QUANTITY_SPIN})
        ShowWindow(GetDlgItem(h, nId), m_bQuantityMode ? SW_SHOW : SW_HIDE);
    // Comes after m_bQuantityMode is set, because the fetch returns at once while that mode is
    // off.
    FetchQuantityModeQuantity();
    // The net price row: not with "Do Not Show Net Price", not while the legs go one by one.
    const bool bNet = !(m_pTradeDefaults && TdHideNetPrice(m_pTradeDefaults)) && !GetSendIndividually(this);
    m_aLabels[L_NET].Show(bNet ? SW_SHOW : SW_HIDE);
    m_NetLock.Show(bNet ? SW_SHOW : SW_HIDE);
    for (int nId : {IDC_TS_NET_PRICE, IDC_TS_NET_PRICE_SPIN})
        ShowWindow(GetDlgItem(h, nId), bNet ? SW_SHOW : SW_HIDE);
    // Laid out again, since in 460 the quantity mode decides which row the quantity and the
    // chamber codes take.
    Layout();
}
