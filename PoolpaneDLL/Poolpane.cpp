// The allocation library's exports, its state, its request ids and the routing of the server's
// messages; the texts the window and the files share; the settings file; the application object.
#include "PoolpaneInternal.h"

#include <ctype.h>
#include <string.h>

// Holds the state object that the exports, the window and the setup dialog share, and turns the
// host's calls into work on them. AccountAllocations stores the callbacks and opens the window;
// requests leave through SendAlloc, and answers return through TranslatePoolpaneMsg and
// ProcessMsg672Rec. Both compare a record's request id with the ids kept in g_pool or the window,
// so late answers to older requests are dropped; positions and option info need only an open
// window. The rest are text, lookup and settings-file helpers.
PoolpaneState g_pool;
AllocationWindow* g_pAllocWindow = nullptr;
AllocationSetupDialog* g_pSetupDialog = nullptr;

HINSTANCE PoolpaneModule()
{
    // The address lies inside this library, so the lookup follows where this code lives and not
    // the host's executable; the static makes it run once.
    static HINSTANCE h = MfcModuleOf(reinterpret_cast<const void*>(&PoolpaneModule));
    return h;
}

namespace {

// The library's application object: its initialisation is the base one.
class CPoolpaneApp : public CWinApp {
public:
    BOOL InitInstance() override { return CWinApp::InitInstance(); }
};
CPoolpaneApp theApp;

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD nReason, LPVOID)
{
    // The result of InitInstance becomes the result of the load: FALSE on attach makes LoadLibrary
    // fail.
    if (nReason == DLL_PROCESS_ATTACH)
        return theApp.InitInstance();
    if (nReason == DLL_PROCESS_DETACH)
        theApp.ExitInstance();
    return TRUE;
}

// The counter starts at 0, so the first id is 1 and 0 stays free for "no request yet", which
// ProcessMsg672Rec relies on.
int32_t NextAllocRequestId() { return ++g_pool.nNextRequestId; }

void SendAlloc(int nType, const void* pBody, int nLength)
{
    // Without a callback the message is dropped and the caller gets no sign of it. The callback
    // takes the length before the body, the reverse of this function.
    if (g_pool.pfnSend)
        g_pool.pfnSend(nType, nLength, pBody, 0);
}

bool IsPoolpaneFeature(uint32_t nBit) { return (g_pool.nFeatures & nBit) != 0; }

int AllocMessageBox(HWND hOwner, const std::string& text, UINT nType)
{
    // Captioned with the name its windows' captions begin with, so that the trader knows which
    // window asks; the library's file name says nothing to a trader.
    const std::string title = "Allocation";
    // MessageBoxA runs its own message loop, so the host can be called while the box is open; it
    // must know of the modal state before that and be released after.
    if (g_pool.pfnModal)
        g_pool.pfnModal(1);
    int n = MessageBoxA(hOwner, text.c_str(), title.c_str(), nType);
    if (g_pool.pfnModal)
        g_pool.pfnModal(0);
    return n;
}

// ---- texts ----

std::string Field(const char* p, size_t cb) { return std::string(p, strnlen(p, cb)); }

// Zeroes the whole field first, so no old bytes travel in a record, and always leaves a NUL: 20
// characters into a 16-byte field keep 15. cbField must be at least 1.
void PutText(char* pDst, size_t cbField, const std::string& s, size_t nMax)
{
    memset(pDst, 0, cbField);
    size_t n = s.size();
    if (n > cbField - 1)
        n = cbField - 1;
    if (n > nMax)
        n = nMax;
    memcpy(pDst, s.data(), n);
}

// Gives a single bit for a listed product number and 0 for others, which matches no mask. Product
// 17 also needs sub code 't' or 'k'.
uint32_t ProductCodeMask(const AllocPositionKey& key)
{
    switch (key.nProduct) {
    case 3: return 0x40000000;
    case 11: return 8;
    case 12: return 16;
    case 13: return 2;
    case 14: return 4;
    case 15: return 1;
    case 16: return 64;
    case 17: return key.chSubCode == 't' || key.chSubCode == 'k' ? 256 : 0;
    case 27: return 128;
    case 28: return 32;
    case 99: return 0x80000000u;
    default: return 0;
    }
}

const char* AllocSideName(int nSide)
{
    switch (nSide) {
    case 0: return "None";
    case 1: return "Buy";
    case 2: return "Sell";
    case 3: return "Short";
    case 11: return "BUY";
    case 12: return "SELL";
    case 13: return "SHORT";
    case 14: return "BUY to COVER";
    default: {
        // The buffer is shared by all calls: the text of one unknown code lasts only until the
        // next unknown code is named, so copy it at once.
        static char sz[32];
        snprintf(sz, sizeof sz, "Action %d", nSide);
        return sz;
    }
    }
}

const char* AccountTypeName(int nType)
{
    switch (nType) {
    case 0: return "Margin";
    case 1: return "Cash";
    case 2: return "Short";
    default: return "";
    }
}

std::string FormatDecimals(double d, int nWidth, int nDecimals, bool bZeroPad, bool bKeepPoint)
{
    // Half a unit of the last kept decimal away from zero, then the five further decimals cut.
    double dHalf = 5.0;
    for (int i = 0; i <= nDecimals; ++i)
        dHalf /= 10.0;
    d += d < 0 ? -dHalf : dHalf;
    char szFormat[32], sz[512];
    snprintf(szFormat, sizeof szFormat, bZeroPad ? "%%0%d.%dlf" : "%%%d.%dlf", nWidth + nDecimals + 6, nDecimals + 5);
    snprintf(sz, sizeof sz, szFormat, d);
    std::string s = sz;
    s.resize(s.size() > 5 ? s.size() - 5 : 0);
    // With nDecimals 0 the cut leaves a trailing point, as in "2.", which goes only when
    // bKeepPoint is false.
    if (!bKeepPoint)
        s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}

std::string CsvField(const std::string& s)
{
    // A leading minus counts too, so the text -5 comes out as "'-5" inside its quotes.
    bool bFormula = !s.empty() && strchr("=+-@", s[0]) != nullptr;
    if (!bFormula && s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string out = "\"";
    if (bFormula)
        out += '\'';
    for (char c : s) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

bool PoolpaneIsBareFileName(const char* psz)
{
    if (!psz || !*psz || strlen(psz) > 200)
        return false;
    if (strcmp(psz, ".") == 0 || strcmp(psz, "..") == 0)
        return false;
    for (const char* p = psz; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c < 32 || strchr("\\/:*?\"<>|", c))
            return false;
    }
    // Windows strips trailing blanks and dots from a name, so such a name would open a different
    // file.
    const char* pszLast = psz + strlen(psz) - 1;
    if (*pszLast == ' ' || *pszLast == '.')
        return false;
    // The reserved device names, with or without an extension.
    std::string stem(psz, strcspn(psz, "."));
    // Device names ignore case, so "con.txt" is refused as CON; the whole stem is compared, so
    // "console" passes.
    for (char& c : stem)
        c = (char)toupper((unsigned char)c);
    for (const char* r : {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
                          "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"})
        if (stem == r)
            return false;
    return true;
}

std::string TrimSpaces(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

namespace {
const CommissionType kCommissionTypes[5] = {
    {0, "Normal", false}, {1, "Clearing Calculated", false}, {2, "Zero", false}, {3, "Per Share", true},
    {4, "Full Amount", true}};
}

// The pointer leads into the constant table: it stays valid and is never freed by the caller. An
// unknown code gives null.
const CommissionType* FindCommissionType(int nCode)
{
    for (const CommissionType& c : kCommissionTypes)
        if (c.nCode == nCode)
            return &c;
    return nullptr;
}

const CommissionType* FindCommissionTypeByName(const std::string& name)
{
    for (const CommissionType& c : kCommissionTypes)
        if (_stricmp(c.pszName, name.c_str()) == 0)
            return &c;
    return nullptr;
}

std::vector<SetupTab> SetupTabs()
{
    if (IsPoolpaneFeature(0x2000000))
        return {{"Normal", 0}, {"Options", 0x10}};
    return {{"All", 0}};
}

// ---- settings file ----

namespace {
// The leading ".\" ties the path to the current directory; a bare file name would be looked up in
// the Windows folder.
const char kSetupIni[] = ".\\setup\\setup.ini";
}

bool WriteSetupIni(const char* pszSection, const char* pszKey, const char* pszValue)
{
    // The profile functions create a missing file but not a missing folder. When the folder exists
    // the call merely fails, so its result is ignored.
    CreateDirectoryA(".\\setup", nullptr);
    WritePrivateProfileStringA(pszSection, pszKey, pszValue, kSetupIni);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kSetupIni);
    return true;
}

// pszResult must have room for 500 bytes. True means the value differs from the default; a missing
// key, or one equal to the default, gets the default written and returns false.
bool ReadSetupIni(const char* pszSection, const char* pszKey, char* pszResult, const char* pszDefault)
{
    CreateDirectoryA(".\\setup", nullptr);
    GetPrivateProfileStringA(pszSection, pszKey, pszDefault, pszResult, 500, kSetupIni);
    if (strcmp(pszResult, pszDefault) != 0)
        return true;
    WritePrivateProfileStringA(pszSection, pszKey, pszResult, kSetupIni);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kSetupIni);
    return false;
}

// ---- exports ----

extern "C" {

void __cdecl AccountAllocations(HWND hParent, const char* pszDomain, const char* pszAccount,
                                SendServerMsgCallback pfnSend, AccountFlagsCallback pfnFlags,
                                ModalStateCallback pfnModal)
{
    CResourceScope scope(PoolpaneModule());
    // Each callback is kept from the first call that brings one; later calls cannot replace it.
    if (!g_pool.pfnSend && pfnSend)
        g_pool.pfnSend = pfnSend;
    if (!g_pool.pfnFlags && pfnFlags)
        g_pool.pfnFlags = pfnFlags;
    if (!g_pool.pfnModal && pfnModal)
        g_pool.pfnModal = pfnModal;
    const char* pszD = pszDomain ? pszDomain : "";
    if (!g_pAllocWindow) {
        // Create runs OnInitDialog before it returns, so the domain and g_pAllocWindow are set
        // first.
        g_pool.domain = pszD;
        g_pAllocWindow = new AllocationWindow;
        CWnd* pParent = CWnd::FromHandle(hParent);
        g_pAllocWindow->Create(IDD_ALLOCATIONS, pParent);
    }
    ::ShowWindow(g_pAllocWindow->m_hWnd, SW_SHOWNORMAL);
    BringWindowToTop(g_pAllocWindow->m_hWnd);
    g_pAllocWindow->RequestAllocations(pszD, pszAccount ? pszAccount : "");
}

int __cdecl UnloadPoolpane()
{
    CResourceScope scope(PoolpaneModule());
    if (AllocationWindow* p = g_pAllocWindow) {
        // The window goes before the object, because DestroyWindow still sends messages to its
        // WindowProc. A second call finds null and does nothing.
        if (p->m_hWnd)
            ::DestroyWindow(p->m_hWnd);
        g_pAllocWindow = nullptr;
        delete p;
    }
    return 0;
}

int __cdecl UnloadAccAllocSetup()
{
    if (AllocationSetupDialog* p = g_pSetupDialog) {
        if (p->m_hWnd)
            ::DestroyWindow(p->m_hWnd);
        g_pSetupDialog = nullptr;
        delete p;
    }
    return 0;
}

void __cdecl TranslatePoolpaneMsg(const void* pMessage)
{
    CResourceScope scope(PoolpaneModule());
    if (!pMessage)
        return;
    uint16_t w[2];
    // Copied because the message need not be aligned. The length counts the body alone, without
    // these four bytes.
    memcpy(w, pMessage, sizeof w);
    int nType = w[0] & 0x7FFF, nLength = w[1];
    const char* pBody = static_cast<const char*>(pMessage) + 4;
    AllocationWindow* pWnd = g_pAllocWindow;
    // Every body is read from a zeroed record of its size, as much as the message holds.
    switch (nType) {
    case MSG_ALLOC_DONE: {
        AllocDoneRec r = ReceivedRecord<AllocDoneRec>(pBody, nLength);
        // The account file notice works without an open window; the other branch treats the record
        // as the end of the export's account list.
        if (r.nRequestId == 0 && r.nCode == 21)
            WriteAccountFile();
        else if (pWnd && r.nRequestId == g_pool.nExportListId && pWnd->m_bExporting)
            pWnd->SendExportQueries();
        break;
    }
    case MSG_ALLOC_POSITION:
        if (pWnd)
            pWnd->ShowPositionRow(ReceivedRecord<AllocPositionRec>(pBody, nLength));
        break;
    case MSG_ALLOC_ROW: {
        AllocRowRec r = ReceivedRecord<AllocRowRec>(pBody, nLength);
        // The print id is compared only above 0, so a record with id 0 is not taken for a print
        // when none runs.
        if (pWnd && (r.nRequestId == g_pool.nPositionQueryId ||
                     (pWnd->m_nPrintId > 0 && r.nRequestId == pWnd->m_nPrintId) || r.nRequestId == ALLOC_ID_EXPORT))
            pWnd->TakeAllocationRow(r);
        break;
    }
    case MSG_DEFAULT_ALLOC_REC: {
        DefaultAllocRec r = ReceivedRecord<DefaultAllocRec>(pBody, nLength);
        if (g_pSetupDialog && r.nRequestId == g_pool.nSetupRequestId) {
            if (r.nEntryId != 0)
                g_pSetupDialog->AddSetupRecord(r);
            else
                g_pSetupDialog->EnsureBlankSetupRow();
        }
        break;
    }
    case MSG_OPTION_INFO:
        if (pWnd)
            pWnd->StoreOptionInfo(ReceivedRecord<OptionInfoRec>(pBody, nLength));
        break;
    case MSG_ALLOC_ACCOUNT: {
        AllocAccountRec r = ReceivedRecord<AllocAccountRec>(pBody, nLength);
        if (pWnd && (r.nRequestId == ALLOC_ID_LOAD || (pWnd->m_nPrintId > 0 && r.nRequestId == pWnd->m_nPrintId) ||
                     r.nRequestId == ALLOC_ID_EXPORT))
            pWnd->TakeAllocAccountRecord(r);
        break;
    }
    default: break;
    }
}

void __cdecl ProcessMsg672Rec(const void* pBody, uint8_t bFlag)
{
    CResourceScope scope(PoolpaneModule());
    if (!bFlag || !pBody || !g_pAllocWindow)
        return;
    int32_t nId;
    memcpy(&nId, static_cast<const char*>(pBody) + 4, 4);
    // The host ends the body with a NUL.
    std::string entry = static_cast<const char*>(pBody) + 8;
    // Both list ids are 0 until their first request, hence the test for 0. An empty entry is
    // ignored here, but starts the queries in the export branch.
    if (nId == g_pool.nListId && nId != 0) {
        if (!entry.empty())
            g_pAllocWindow->AddAccountListEntry(entry);
    } else if (nId == g_pool.nExportListId && nId != 0 && g_pAllocWindow->m_bExporting) {
        if (entry.empty())
            g_pAllocWindow->SendExportQueries();
        else
            g_pAllocWindow->AddExportAccount(entry);
    }
}

uint32_t __cdecl EnableFeaturesByServerDomain(uint32_t nMask)
{
    g_pool.nFeatures = nMask;
    return nMask;
}

uint8_t __cdecl fnCanOnlyAllocDefaults(uint8_t bFlag)
{
    g_pool.bDefaultsOnly = bFlag;
    return bFlag;
}

} // extern "C"
