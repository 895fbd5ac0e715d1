// The fundamental fields of a Level II window (see Level2Fundamentals.h).
#include "level2/Level2Fundamentals.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "feed/Sis.h"
#include "level2/Level2Data.h"
#include "level2/Level2Window.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/VfmFile.h"
#include "../../resources/level2_ids.h"

namespace {

// Keeps a window's short list of fundamental fields in step with the master list, the data
// subscriptions and the label and value controls. A list arrives through SetLevel2Fundamentals, is
// checked by BuildFundamentalFieldList, subscribed by section and painted by
// ShowFundamentalFields. Later master list messages enter through HandleLevel2SisMessage, which
// repeats the check and the painting or renews the subscription. The shared state is in the
// window's data block: Fields holds the list, szFieldsSymbol the symbol last subscribed and
// aszFieldShown the texts last written. The remaining functions move the list to and from the
// layout record and the settings view, and put saved texts into the ticket.
const int kLabelIds[kProfileListEntries] = {IDC_L2_FUND_LABEL1, IDC_L2_FUND_LABEL2, IDC_L2_FUND_LABEL3};
const int kValueIds[kProfileListEntries] = {IDC_L2_FUND_VALUE1, IDC_L2_FUND_VALUE2, IDC_L2_FUND_VALUE3};

// Works on a copy and ends both texts in it, so callers can use them as C strings even when the
// stored bytes fill the arrays. The index is not checked here: callers keep it below
// kProfileListEntries.
DataFieldItem EntryOf(const tdDataFieldList& list, int i) {
    DataFieldItem e;
    memcpy(&e, list.aEntry[i], sizeof e);
    e.szCaption[sizeof e.szCaption - 1] = 0;
    e.szSample[sizeof e.szSample - 1] = 0;
    return e;
}

bool MasterListLoaded() { return SisEntryCount() > 0; }

// The field's number within its section: by its id, else the number the chooser kept.
int FieldNumber(const DataFieldItem& e) {
    // An id of 0 means the entry has none. An id the section no longer knows also falls back to
    // the kept number here, whereas BuildFundamentalFieldList drops such an entry.
    int n = e.nFieldId ? FindSisFieldInSection(e.nSection, e.nFieldId) : -1;
    return n >= 0 ? n : static_cast<int>(e.dwCallerWord);
}

// The symbol the fundamental data is asked under: the quote's alternate one when it names one.
std::string FundamentalSymbol(const tdLevel2Data* d) {
    std::string symbol(d->szSymbol, strnlen(d->szSymbol, kLevel2SymbolUsed));
    // The index is tested before QBuf is touched; a window without a valid symbol index uses its
    // own symbol text.
    if (IsSymbolIndex(d->nSymbolIndex) && QBuf[d->nSymbolIndex].szAltFundSymbol[0]) {
        const char* psz = QBuf[d->nSymbolIndex].szAltFundSymbol;
        symbol.assign(psz, strnlen(psz, QBUF_ALT_FUND_CHARS - 1));
    }
    return symbol;
}

// pszShown is the record of what the control last received, cch its size. A text is skipped only
// if it matches the record and fits it whole; one that had to be cut is written on each call.
void SetChanged(HWND hWnd, int nId, char* pszShown, size_t cch, const char* pszText) {
    if (strncmp(pszShown, pszText, cch - 1) == 0 && strlen(pszText) < cch) return;
    lstrcpynA(pszShown, pszText, static_cast<int>(cch));
    SetDlgItemTextA(hWnd, nId, pszShown);
}

void SelectListText(HWND hWnd, int nId, const char* pszText) {
    HWND h = GetDlgItem(hWnd, nId);
    if (!h || !pszText[0]) return;
    LRESULT n = SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText));
    // Style bits of 3 mean a pure drop-down list, which has no edit part to take free text, so an
    // unlisted text leaves its selection alone. Other combo boxes show the text as typed.
    if (n != CB_ERR) SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
    else if ((GetWindowLongA(h, GWL_STYLE) & 3) != CBS_DROPDOWNLIST) SetWindowTextA(h, pszText);
}

} // namespace

int BuildFundamentalFieldList(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return 0;
    int nCount = d->Fields.nCount < 0 ? 0 : d->Fields.nCount > kProfileListEntries ? kProfileListEntries : d->Fields.nCount;
    // Before the master list arrives nothing can be judged missing, so the entries stay and just
    // the count is brought into range.
    if (!MasterListLoaded()) return d->Fields.nCount = nCount;
    tdDataFieldList kept;
    memset(&kept, 0, sizeof kept);
    for (int i = 0; i < nCount; ++i) {
        DataFieldItem e = EntryOf(d->Fields, i);
        int nField = e.nFieldId ? FindSisFieldInSection(e.nSection, e.nFieldId) : static_cast<int>(e.dwCallerWord);
        // A lookup that failed gives -1 and is dropped here, as is a kept number beyond the
        // section's end.
        if (nField < 0 || nField >= SisSectionFieldCount(e.nSection)) continue;
        const char* pszLabel = SisFieldLabel(e.nSection, nField);
        if (pszLabel && pszLabel[0]) lstrcpynA(e.szCaption, pszLabel, sizeof e.szCaption);
        // Refreshes the number FieldNumber falls back on, as the field may have moved within its
        // section.
        e.dwCallerWord = static_cast<DWORD>(nField);
        // Kept entries close up: if the second of three is gone, the third moves to index 1 and
        // the count becomes 2. The slots after it stay zero.
        memcpy(kept.aEntry[kept.nCount++], &e, sizeof e);
    }
    d->Fields = kept;
    return kept.nCount;
}

void ShowFundamentalFields(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    bool bLoaded = MasterListLoaded();
    std::string symbol = FundamentalSymbol(d);
    // Runs over all the rows, not just the used ones, so that rows of a shortened list are
    // blanked.
    for (int i = 0; i < kProfileListEntries; ++i) {
        const char* pszLabel = "";
        std::string value;
        DataFieldItem e;
        bool bEntry = i < d->Fields.nCount;
        if (bEntry) {
            e = EntryOf(d->Fields, i);
            pszLabel = e.szCaption;
        }
        if (bEntry && bLoaded && !symbol.empty()) {
            const char* pszText = SisFieldText(symbol.c_str(), e.nSection, FieldNumber(e));
            value = pszText ? pszText : "";
            // The master list's no-data mark reads as the field's own.
            if (value == SisNoDataText || value == "NoData") value = e.szSample[0] ? e.szSample : "---";
        }
        SetChanged(hWnd, kLabelIds[i], d->aszFieldShown[i][0], sizeof d->aszFieldShown[i][0], pszLabel);
        SetChanged(hWnd, kValueIds[i], d->aszFieldShown[i][1], sizeof d->aszFieldShown[i][1], value.c_str());
    }
}

void SubscribeLevel2Fundamentals(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    // The settings view offers the master list's fields: it is asked for once a run.
    static bool s_bAsked = false;
    // The flag is static, so one request serves all windows of the process.
    if (!s_bAsked && SisEntryCount() == 0) {
        s_bAsked = true;
        StartSisMasterList(false);
    }
    // A window without fields counts as having an empty symbol, so emptying the list ends its
    // subscription below.
    std::string symbol = d->Fields.nCount > 0 ? FundamentalSymbol(d) : std::string();
    // Asked again only for another symbol.
    if (symbol == d->szFieldsSymbol) return;
    UnsubscribeSisData(reinterpret_cast<intptr_t>(hWnd));
    lstrcpynA(d->szFieldsSymbol, symbol.c_str(), sizeof d->szFieldsSymbol);
    if (symbol.empty()) return;
    // One subscription for each section the fields come from: the first asks for its values.
    for (int i = 0; i < d->Fields.nCount && i < kProfileListEntries; ++i) {
        int nSection = EntryOf(d->Fields, i).nSection;
        bool bSeen = false;
        // Only earlier entries are compared: for sections 4, 7, 4 the third finds the first and
        // just 4 and 7 are subscribed.
        for (int j = 0; j < i; ++j) bSeen = bSeen || EntryOf(d->Fields, j).nSection == nSection;
        if (!bSeen) SubscribeSisData(reinterpret_cast<intptr_t>(hWnd), nSection, SIS_EV_DATA, symbol.c_str(), nullptr, 0);
    }
}

void UnsubscribeLevel2Fundamentals(HWND hWnd) {
    UnsubscribeSisData(reinterpret_cast<intptr_t>(hWnd));
    // Forgetting the symbol matters as much as unsubscribing: with it still recorded, the next
    // SubscribeLevel2Fundamentals for the same symbol would return early.
    if (tdLevel2Data* d = Level2DataOf(hWnd)) d->szFieldsSymbol[0] = 0;
}

bool HandleLevel2SisMessage(HWND hWnd, UINT uMsg, WPARAM, LPARAM) {
    switch (uMsg) {
    case UM_SIS_LIST:
    case UM_SIS_DATA:
        BuildFundamentalFieldList(hWnd);
        ShowFundamentalFields(hWnd);
        return true;
    case UM_SIS_SENT:
        // Dropping the subscription first forces a new request although the symbol is unchanged.
        UnsubscribeLevel2Fundamentals(hWnd);
        SubscribeLevel2Fundamentals(hWnd);
        return true;
    case UM_SIS_FIELDS:
    case UM_SIS_SAVED:
    case UM_SIS_CLOSED:
    case UM_SIS_REQUESTED:
        return true;
    default:
        return false;
    }
}

void SetLevel2Fundamentals(HWND hWnd, const tdDataFieldList& list) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    d->Fields = list;
    // An impossible count empties the list here, before BuildFundamentalFieldList could clamp it
    // to three and take entries from it.
    if (d->Fields.nCount < 0 || d->Fields.nCount > kProfileListEntries) d->Fields.nCount = 0;
    BuildFundamentalFieldList(hWnd);
    // The new fields may come from other sections under the same symbol, so the old subscription
    // has to go before subscribing again.
    UnsubscribeLevel2Fundamentals(hWnd);
    SubscribeLevel2Fundamentals(hWnd);
    ShowFundamentalFields(hWnd);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
}

bool WriteFundamentalFieldList(VfmRecord* r, const tdDataFieldList* pList) {
    BYTE ab[kProfileListBytes];
    PackProfileList(pList, ab);
    return r && VfmWrite(r, ab, sizeof ab) == static_cast<int>(sizeof ab);
}

bool ReadFundamentalFieldList(VfmRecord* r, tdDataFieldList* pList) {
    if (!r || !pList) return false;
    // Cleared first, so a failed read leaves an empty list rather than a partial one.
    memset(pList, 0, sizeof *pList);
    // The extra zero byte ends the text for atoi when the count fills its field.
    char szCount[kProfileCountBytes + 1] = {};
    if (VfmRead(r, szCount, kProfileCountBytes) != kProfileCountBytes) return false;
    int nCount = atoi(szCount);
    // More than three names no list this window can show: none is taken.
    if (nCount <= 0 || nCount > kProfileListEntries) return true;
    BYTE ab[kProfileListEntries * kProfileListEntryBytes];
    int cb = nCount * kProfileListEntryBytes;
    if (VfmRead(r, ab, cb) != cb) return false;
    for (int i = 0; i < nCount; ++i) memcpy(pList->aEntry[i], ab + i * kProfileListEntryBytes, kProfileListEntryBytes);
    // Set only once every entry has been read; a short read returns above with the count still 0.
    pList->nCount = nCount;
    return true;
}

void FillTicketTexts(HWND hWnd, tdLevel2Data* d, bool bKeepSymbol) {
    if (!d) return;
    const tdLevel2TicketTexts& t = d->Saved;
    // A window without saved texts keeps its ticket as it is.
    if (t.nCount <= 0) {
        ShowFundamentalFields(hWnd);
        return;
    }
    // The saved fields may use all 16 characters without a terminator, so the length is bounded.
    // An empty text clears an edit field, but SelectListText ignores it and leaves its box as it
    // was.
    auto text = [](const char (&a)[16]) { return std::string(a, strnlen(a, sizeof a)); };
    SetDlgItemTextA(hWnd, IDC_L2_VOLUME, text(t.szVolume).c_str());
    SetDlgItemTextA(hWnd, IDC_L2_RESERVE, text(t.szReserve).c_str());
    SetDlgItemTextA(hWnd, IDC_L2_PREF_MMID, text(t.szPrefMmid).c_str());
    SetDlgItemTextA(hWnd, IDC_L2_STOP_PRICE, text(t.szStopPrice).c_str());
    SelectListText(hWnd, IDC_L2_ROUTE, text(t.szRoute).c_str());
    SetDlgItemTextA(hWnd, IDC_L2_PRICE, text(t.szPrice).c_str());
    SelectListText(hWnd, IDC_L2_ORDER_TYPE, text(t.szOrderType).c_str());
    SelectListText(hWnd, IDC_L2_ACCOUNT_TYPE, text(t.szAccountType).c_str());
    SelectListText(hWnd, IDC_L2_VOLUME_TYPE, text(t.szVolumeType).c_str());
    SelectListText(hWnd, IDC_L2_TIF, text(t.szTimeInForce).c_str());
    if (!bKeepSymbol) SetDlgItemTextA(hWnd, IDC_L2_SYMBOL, d->szSymbol);
    CheckDlgButton(hWnd, IDC_L2_RESERVE_CHECK, t.anCheck[0] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_L2_PREF_CHECK, t.anCheck[1] ? BST_CHECKED : BST_UNCHECKED);
    // Short and Bid/Offer are also held in the data block, so block and check boxes are set from
    // the same words.
    d->nShort = t.anCheck[2] != 0;
    d->nBidOffer = t.anCheck[3] != 0;
    CheckDlgButton(hWnd, IDC_L2_SHORT, d->nShort ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_L2_BIDOFFER, d->nBidOffer ? BST_CHECKED : BST_UNCHECKED);
    ShowFundamentalFields(hWnd);
    // CheckDlgButton sends no click notification, so one is posted for the Reserve check. Being
    // posted, it is handled after this function has filled the ticket.
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDC_L2_RESERVE_CHECK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDC_L2_RESERVE_CHECK)));
}

namespace {
HWND s_hEditing = nullptr;
// Not owned: the list must outlive the editing session, which ends by passing null to
// SetLevel2FieldsEditing. One window at a time can be registered.
const DataFieldList* s_pEditing = nullptr;
} // namespace

void FillLevel2FieldLists(HWND hWnd, DataFieldList* pChosen, DataFieldList* pOffered) {
    pChosen->clear();
    pOffered->clear();
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    // Filled before the offered list, whose shown marks are found by searching it.
    for (int i = 0; i < d->Fields.nCount && i < kProfileListEntries; ++i) pChosen->push_back(EntryOf(d->Fields, i));
    for (int nSection = 0; nSection < SisSectionCount(); ++nSection) {
        DataFieldItem h;
        memset(&h, 0, sizeof h);
        lstrcpynA(h.szCaption, SisSectionName(nSection), sizeof h.szCaption);
        h.dwFlags = kDataFieldHeader;
        h.nSection = nSection;
        pOffered->push_back(h);
        for (int nField = 0; nField < SisSectionFieldCount(nSection); ++nField) {
            const SisEntry* e = SisSectionFieldAt(nSection, nField);
            if (!e) continue;
            const char* pszText = SisShownName(e);
            // Labels without data are not offered, nor fields that say they have none.
            if (e->nKind == 0 || e->nKind == -1 || !pszText[0] || strcmp(pszText, "NoData") == 0) continue;
            DataFieldItem c;
            memset(&c, 0, sizeof c);
            lstrcpynA(c.szCaption, pszText, sizeof c.szCaption);
            lstrcpynA(c.szMatchText, c.szCaption, sizeof c.szMatchText);
            c.nSection = nSection;
            c.nFieldId = e->nFieldId;
            // This is the position in the section, not in the offered list: if field 1 is skipped,
            // field 2 still stores 2.
            c.dwCallerWord = static_cast<DWORD>(nField);
            for (const DataFieldItem& k : *pChosen)
                if (k.nSection == nSection && k.nFieldId == e->nFieldId) c.dwFlags |= kDataFieldShown;
            pOffered->push_back(c);
        }
    }
}

void SetLevel2FieldsEditing(HWND hWnd, const DataFieldList* pChosen) {
    s_hEditing = pChosen ? hWnd : nullptr;
    s_pEditing = pChosen;
}

bool TakeLevel2EditedFields(HWND hWnd) {
    if (!hWnd || hWnd != s_hEditing || !s_pEditing) return false;
    tdDataFieldList list;
    memset(&list, 0, sizeof list);
    // Reads the view's list as it stands at this moment. Headings take no place among the three,
    // and an empty list is applied too, clearing the window's fields.
    for (const DataFieldItem& e : *s_pEditing) {
        if (list.nCount >= kProfileListEntries) break;
        if (e.dwFlags & kDataFieldHeader) continue;
        memcpy(list.aEntry[list.nCount++], &e, kProfileListEntryBytes);
    }
    SetLevel2Fundamentals(hWnd, list);
    return true;
}
