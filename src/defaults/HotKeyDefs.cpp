#include "defaults/HotKeyDefs.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "level2/Level2.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "viewkit.h"

namespace {

const char* const kCommandNames[90] = {
    "",
    "Number of Shares", "Order Type", "Trail Stop Amount", "Fill Type", "Execution Route",
    "Order Expiration", "Account Type", "Reserve", "MMID Preference", "Bid/Offer Option",
    "Short Bid/Limit", "", "", "", "", "", "", "", "",
    "Buy Execution", "Sell Execution", "Buy Bid", "Sell Ask", "Short Option",
    "Cancel Last Order This LvlII", "Cancel All Same Symbol", "Cancel All", "Next Level II Window",
    "Previous Level II Window", "Activate Portfolio Window", "Price Up", "Price Down", "Volume Up",
    "Volume Down", "Swipe Sell Bid ECN", "Swipe Sell Bid SNET", "TC Direct ECN", "Swipe Buy Ask ECN",
    "Swipe Buy Ask SNET", "TC SNET ECN", "Super Swipe Sell Bid ECN", "Super Swipe Sell Bid SNET",
    "TC SOES", "Super Swipe Buy Ask ECN", "Super Swipe Buy Ask SNET", "TC SNET MM", "TC Direct MM",
    "Tier Size", "TC Buy Execution", "TC Sell Execution", "TC Short Execution", "Shave Bid",
    "Shave Ask", "", "", "Clear Limit Price", "Cancel All Buys", "Cancel All Sells/Shorts",
    "Lmt Price", "Load Position in Volume Field", "Reset Defaults", "Set Price to Bid",
    "Set Price to Ask", "Activate Pending Window", "Activate Orders Window", "Activate Chart",
    "Dump All", "Buy Hedge w/ Defaults", "Buy Hedge Pop-Up", "Auto-Sell Hedge", "Cancel Last Hedge",
    "Cancel All Hedges", "Set Price: ", "Set Focus To Volume", "Set Focus To Price", "Multi-HotKey",
    "TC Option ECN", "Cancel/Replace Bump Price Up", "Cancel/Replace Bump Price Down",
    "VASK Setup Configuration", "Buy To Cover", "Bump Price Down", "Bump Price Up", "Bid", "Market",
    "Ask", "Last", nullptr, nullptr,
};
char g_szName88[48] = "";
char g_szName89[48] = "";

// Slot 73's values: which price command the key holds.
enum { PRICE_BID = 1, PRICE_ASK = 2, PRICE_LAST = 3 };

// Copies a value into a text field of the record, cut to the field (zero-terminated).
template <size_t N> void Put(char (&field)[N], const char* psz) {
    memset(field, 0, N);
    lstrcpynA(field, psz ? psz : "", static_cast<int>(N));
}

bool IsComboClass(HWND h) {
    char sz[64] = "";
    GetClassNameA(h, sz, sizeof sz);
    CharUpperA(sz);
    return strstr(sz, "COMBO") || strstr(sz, "CBTABLE");
}

// The selected entry of a list or combo control; -1 without one.
int ListSelection(HWND h) {
    if (!h) return -1;
    return static_cast<int>(SendMessageA(h, IsComboClass(h) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// The selected entry's text; false without a selection.
bool ListSelectedText(HWND h, char* pszOut, int cchOut) {
    pszOut[0] = 0;
    int n = ListSelection(h);
    if (n < 0) return false;
    bool bCombo = IsComboClass(h);
    LRESULT cch = SendMessageA(h, bCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, n, 0);
    if (cch < 0) return false;
    std::string s(static_cast<size_t>(cch) + 1, '\0');
    SendMessageA(h, bCombo ? CB_GETLBTEXT : LB_GETTEXT, n, reinterpret_cast<LPARAM>(&s[0]));
    lstrcpynA(pszOut, s.c_str(), cchOut);
    return true;
}

void RightTrim(std::string* s) {
    while (!s->empty() && isspace(static_cast<unsigned char>(s->back()))) s->pop_back();
}

// The report's shown key of a kind and name.
std::string ShownKey(int nKind, const std::string& name, const tdWindowStateRec& rec) {
    switch (nKind) {
    case HK_CTRL: return "CTL+" + name;
    case HK_CTRL_ALT: return "CTL+ALT+" + name;
    case HK_CTRL_SHIFT: return "CTL+SFT+" + name;
    case HK_KEYS: return name;
    case HK_SHIFT: return "SHIFT+" + name;
    default: {
        char szLabel[sizeof rec.HotKey.szLabel + 1];
        lstrcpynA(szLabel, rec.HotKey.szLabel, sizeof szLabel);
        return "BUTTON+" + name + ", Label: " + szLabel;
    }
    }
}

// A text field of the record as a string (never beyond its field).
template <size_t N> std::string Field(const char (&field)[N]) { return std::string(field, strnlen(field, N)); }

// The value of command n in the report; "" for none.
std::string ReportValue(const tdWindowStateRec& rec, int n) {
    const tdHotKeyDefinition& d = rec.HotKey;
    char sz[64];
    if ((n >= 1 && n <= 9) || n == 48 || n == 52 || n == 53 || n == 59) {
        GetHotKeyCommandValue(&rec, n, sz, sizeof sz);
        return std::string(" ") + sz + " ";
    }
    if (n == 33 || n == 34) return " " + Field(d.szVolume) + " Shares ";
    if (n == 73) {
        uint16_t w = HotKeyCommandWord(&rec, 73);
        std::string s = w == PRICE_BID ? " Bid" : w == PRICE_ASK ? " Ask" : w == PRICE_LAST ? " Last" : "";
        if (d.fPrice != 0) {
            snprintf(sz, sizeof sz, " %0.2f ", static_cast<double>(d.fPrice));
            s += sz;
        }
        return s;
    }
    if ((n == 31 || n == 32 || n == 78 || n == 79) && d.fBump != 0) return " " + Field(d.szBump) + " ";
    return "";
}

} // namespace

const char* HotKeyCommandName(int n) {
    if (n == 88) return g_szName88;
    if (n == 89) return g_szName89;
    if (n < 1 || n > 87) return "";
    return kCommandNames[n];
}

void SetHotKeyAlgoRouteCodes(const char* psz88, const char* psz89) {
    g_szName88[0] = g_szName89[0] = 0;
    if (psz88 && *psz88) snprintf(g_szName88, sizeof g_szName88, "%.15s Setup Configuration", psz88);
    if (psz89 && *psz89) snprintf(g_szName89, sizeof g_szName89, "%.15s Setup Configuration", psz89);
}

bool BuildEditorHotKeyText(HWND hEditor, char* pszOut, int nKind) {
    if (!pszOut) return false;
    pszOut[0] = 0;
    if (nKind == -1) nKind = ListSelection(GetDlgItem(hEditor, IDC_HOTKEY_KIND));
    char szName[256], szApp[64] = "";
    if (!ListSelectedText(GetDlgItem(hEditor, IDC_HOTKEY_NAME), szName, sizeof szName) || !szName[0]) return false;
    ListSelectedText(GetDlgItem(hEditor, IDC_HOTKEY_APP), szApp, sizeof szApp);
    return ComposeHotKeyText(HotKeyKindPrefix(nKind), szName, szApp, pszOut, 64);
}

bool ReadHotKeyTable(const char* pszFile, int cchMax, std::vector<std::string>* pNames) {
    pNames->clear();
    FILE* f = pszFile ? fopen(pszFile, "rt") : nullptr;
    if (!f) return false;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        size_t n = strlen(line);
        bool bCut = n && line[n - 1] != '\n' && !feof(f);
        std::string s(line);
        RightTrim(&s);
        if (bCut) {  // the rest of an over-long line is no name of its own
            int c;
            while ((c = fgetc(f)) != EOF && c != '\n') {}
        }
        if (s.empty()) continue;
        if (cchMax > 0 && s.size() > static_cast<size_t>(cchMax)) s.resize(static_cast<size_t>(cchMax));
        pNames->push_back(s);
    }
    fclose(f);
    return true;
}

void LoadHotKeyNames(HWND hEditor, const char* pszTable) {
    HWND h = GetDlgItem(hEditor, IDC_HOTKEY_NAME);
    if (!h || !pszTable) return;
    bool bCombo = IsComboClass(h);
    SendMessageA(h, bCombo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    std::vector<std::string> names;
    if (strcmp(pszTable, "button") == 0) {
        for (int i = 1; i <= kHotButtons; ++i) names.push_back(std::to_string(i));
    } else if (!ReadHotKeyTable(pszTable, 255, &names)) {
        char sz[300];
        snprintf(sz, sizeof sz, "Error Opening Key File [%s]!", pszTable);
        LogEvent("%s", sz);
        LogEvent("Hot Key Command File Not Available.");
        SetSystemMessageLine(g_szSysMsgLine1, sz);
        SetSystemMessageLine(g_szSysMsgLine2, "Hot Key Command File Not Available.");
        ShowSystemMessage(hEditor, 2, hEditor);
        return;
    }
    for (const std::string& s : names)
        SendMessageA(h, bCombo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

void ResetHotKeyAlgoSection(const char* pszKeyText, const char* pszRoute) {
    if (!pszKeyText || !*pszKeyText || !pszRoute || !*pszRoute) return;
    char szFile[MAX_PATH];
    snprintf(szFile, sizeof szFile, ".\\HK%s.ini", pszRoute);
    static const char* const kValues[][2] = {
        {"STRATEGY", "-1"}, {"STARTTIME", "0"}, {"ENDTIME", "0"}, {"ANONYMOUS", "0"},
        {"PARTRATE", "0"},  {"DURATION", "0"},  {"MODE", "1"},    {"STRATEGY NAME", ""},
    };
    for (const auto& v : kValues) WritePrivateProfileStringA(pszKeyText, v[0], v[1], szFile);
}

void SaveHotKeyAlgo(HWND hEditor, const char* pszRoute) {
    char szKey[64];
    if (!BuildEditorHotKeyText(hEditor, szKey, -1)) return;
    ResetHotKeyAlgoSection(szKey, pszRoute);
}

void SetHotKeyCommand(tdWindowStateRec* p, int n, const char* pszValue) {
    if (!p || n <= 0 || n >= kHotKeyCommandSlots) return;
    tdHotKeyDefinition& d = p->HotKey;
    const char* v = pszValue ? pszValue : "";
    // The price commands share slot 73, which says which of them it is.
    if (n == 62 || n == 63 || n == 73) {
        SetHotKeyCommandWord(p, 73, n == 62 ? PRICE_BID : n == 63 ? PRICE_ASK : PRICE_LAST);
        d.fPrice = static_cast<float>(atof(v));
        return;
    }
    SetHotKeyCommandWord(p, n, 1);
    switch (n) {
    case 59: Put(d.szLmtPrice, v); break;
    case 1: Put(d.szShares, v); break;
    case 2: Put(d.szOrderType, v); break;
    case 3: Put(d.szTrailStop, v); break;
    case 4: Put(d.szFillType, v); break;
    case 5: Put(d.szRoute, v); break;
    case 6: Put(d.szExpiration, v); break;
    case 7: Put(d.szAccountType, v); break;
    case 8: Put(d.szReserve, v), d.nReserve = 1; break;
    case 9:
        Put(d.szMmid, v);
        CharUpperBuffA(d.szMmid, static_cast<DWORD>(strlen(d.szMmid)));
        d.nMmidPref = 1;
        break;
    case 10: d.nBidOffer = 1; break;
    case 11: d.nShortBid = 1; break;
    case 48: d.nTierSize = atoi(v), Put(d.szTierSize, v); break;
    case 52: Put(d.szShaveBid, v), d.fShaveBid = static_cast<float>(atof(v)); break;
    case 53: Put(d.szShaveAsk, v), d.fShaveAsk = static_cast<float>(atof(v)); break;
    case 31: case 32: case 78: case 79: case 82: case 83:
        d.fBump = static_cast<float>(atof(v)), Put(d.szBump, v);
        break;
    case 33: case 34: d.fVolume = static_cast<float>(atof(v)), Put(d.szVolume, v); break;
    case 66: SetHotKeyCommandWord(p, 67, strcmp(v, "Yes") == 0 ? 2 : 1); break;
    default: break;
    }
}

void SetHotKeyButtonLabel(tdWindowStateRec* p, const char* pszLabel, COLORREF crFace, COLORREF crText) {
    if (!p) return;
    Put(p->HotKey.szLabel, pszLabel);
    p->HotKey.uFaceColour = crFace;
    p->HotKey.uTextColour = crText;
}

void SetHotKeySubRoute(tdWindowStateRec* p, const char* pszSubRoute) {
    if (p) Put(p->HotKey.szSubRoute, pszSubRoute);
}

void FinishHotKeyDefinition(tdWindowStateRec* p) {
    if (!p) return;
    tdHotKeyDefinition& d = p->HotKey;
    if (d.nTierSize == 0) {
        d.nTierSize = 1;
        Put(d.szTierSize, "1");
    }
    if (d.nBidOffer && !strstr(Field(d.szOrderType).c_str(), "LMT")) Put(d.szOrderType, "LMT");
    d.wZero = 0;
    d.wSize = kWindowStateBytes;
}

void UnfoldHotKeyPriceSlots(tdWindowStateRec* p) {
    if (!p) return;
    uint16_t w = HotKeyCommandWord(p, 73);
    if (w != PRICE_BID && w != PRICE_ASK) return;
    SetHotKeyCommandWord(p, w == PRICE_BID ? 62 : 63, 1);
    SetHotKeyCommandWord(p, 73, 0);
}

bool GetHotKeyCommandValue(const tdWindowStateRec* p, int n, char* pszOut, int cchOut) {
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    if (!p) return false;
    const tdHotKeyDefinition& d = p->HotKey;
    std::string s;
    bool bHas = true;
    switch (n) {
    case 59: s = Field(d.szLmtPrice); break;
    case 1: s = Field(d.szShares); break;
    case 2: s = Field(d.szOrderType); break;
    case 3: s = Field(d.szTrailStop); break;
    case 4: s = Field(d.szFillType); break;
    case 5: s = Field(d.szRoute); break;
    case 6: s = Field(d.szExpiration); break;
    case 7: s = Field(d.szAccountType); break;
    case 8: s = Field(d.szReserve); break;
    case 9: s = Field(d.szMmid); break;
    case 48: s = Field(d.szTierSize); break;
    case 52: s = Field(d.szShaveBid); break;
    case 53: s = Field(d.szShaveAsk); break;
    case 33: case 34: bHas = d.fVolume != 0, s = Field(d.szVolume); break;
    case 31: case 32: case 78: case 79: bHas = d.fBump != 0, s = Field(d.szBump); break;
    case 82: case 83: s = Field(d.szBump); break;
    case 62: case 63: case 73: {
        bHas = d.fPrice != 0;
        char sz[32];
        snprintf(sz, sizeof sz, "%0.2f", static_cast<double>(d.fPrice));
        s = sz;
        break;
    }
    default: bHas = false; break;
    }
    if (!bHas) return false;
    lstrcpynA(pszOut, s.c_str(), cchOut);
    return true;
}

bool WriteHotKeyReport(const char* pszFile) {
    DeleteFileA(pszFile);
    FILE* f = fopen(pszFile, "wt");
    if (!f) return false;
    static const char* const kApps[] = {"Global", "Listed", "OTC", "Options"};
    bool bOk = true;
    for (const char* pszApp : kApps) {
        if (fprintf(f, "-----------%s HotKeys-----------\n", pszApp) < 0) bOk = false;
        for (int nKind = 0; nKind < kHotKeyKinds; ++nKind) {
            std::vector<std::string> names;
            if (nKind == HK_BUTTONS) {
                // Buttons have no key table: their names are the numbers, as in the editors.
                for (int i = 1; i <= kHotButtons; ++i) names.push_back(std::to_string(i));
            } else {
                ReadHotKeyTable(HotKeyKindTable(nKind), 8, &names);
            }
            for (const std::string& name : names) {
                char szKey[64];
                ComposeHotKeyText(HotKeyKindPrefix(nKind), name.c_str(), pszApp, szKey, sizeof szKey);
                tdWindowStateRec rec;
                memset(&rec, 0, sizeof rec);
                if (LoadWindowState(&rec, kHotKeySetLevel2, szKey) != kWindowStateBytes) continue;
                std::string line = ShownKey(nKind, name, rec);
                bool bAny = false;
                for (int n = 1; n <= kHotKeyCommands; ++n) {
                    if (!HotKeyCommandWord(&rec, n)) continue;
                    line += ",";
                    line += HotKeyCommandName(n);
                    line += ReportValue(rec, n);
                    bAny = true;
                }
                if (bAny && fprintf(f, "%s\n", line.c_str()) < 0) bOk = false;
            }
        }
    }
    if (fclose(f) != 0) bOk = false;
    if (!bOk) LogEvent("Active Keys: \"%s\" was not written whole", pszFile);
    return true;
}

void ListAllHotKeys(HWND hOwner) {
    const char kReport[] = "temp.txt";
    if (!WriteHotKeyReport(kReport)) return;
    vwEditFile(hOwner, kReport, "*.txt", 40, 40, 640, 420, 0);
}
