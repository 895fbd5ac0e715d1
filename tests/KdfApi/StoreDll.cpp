#include "StoreDll.h"

#include <string.h>

std::vector<Delivery> g_deliveries;

std::string BinDir() {
    char sz[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, sz, sizeof sz);
    std::string path(sz, n);
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

StoreDll::~StoreDll() {
    // The library frees nothing at unload; the copy goes with the module.
    if (m_hModule) FreeLibrary(m_hModule);
    if (!m_copy.empty()) DeleteFileA(m_copy.c_str());
}

bool StoreDll::Bind(HMODULE h) {
    m_hModule = h;
    m_pfn = h ? (PFN_KdfCmd)(void*)GetProcAddress(h, "KdfCmd") : nullptr;
    return m_pfn != nullptr;
}

bool StoreDll::LoadShipped() {
    return Bind(LoadLibraryA((BinDir() + "\\KdfApi.dll").c_str()));
}

bool StoreDll::LoadFresh(const char* pszName) {
    static int s_nCopies = 0;
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof szTemp, szTemp);
    char szName[64];
    snprintf(szName, sizeof szName, "KdfStore-%lu-%d.dll", GetCurrentProcessId(), ++s_nCopies);
    m_copy = std::string(szTemp) + szName;
    if (!CopyFileA((BinDir() + "\\" + pszName).c_str(), m_copy.c_str(), FALSE)) return false;
    return Bind(LoadLibraryA(m_copy.c_str()));
}

int StoreDll::Handshake() const {
    char sz[KDF_VERSION_BYTES];
    memcpy(sz, KDF_VERSION_TEXT, sizeof sz);
    return Cmd(KDFC_HANDSHAKE, 0, sz);
}

static KDF_REC_HEADER Header(int nKind, size_t nSize) {
    KDF_REC_HEADER h;
    h.kind = (uint8_t)nKind;
    h.version = 1;
    h.size = (uint16_t)(nSize - sizeof h);
    return h;
}

KDF_ORDER_REC OrderRec(const char* pszOrderNo) {
    KDF_ORDER_REC r;
    memset(&r, 0, sizeof r);
    r.hdr = Header(KDF_KIND_ORDER, sizeof r);
    strncpy(r.szOrderNo, pszOrderNo, sizeof r.szOrderNo - 1);
    return r;
}

KDF_ACCOUNT_REC AccountRec(const char* pszName, const char* pszDomain) {
    KDF_ACCOUNT_REC r;
    memset(&r, 0, sizeof r);
    r.hdr = Header(KDF_KIND_ACCOUNT, sizeof r);
    r.pszName = pszName;
    r.pszDomain = pszDomain;
    return r;
}

KDF_ROUTE_REC RouteRec(int nAccountId, const char* pszName) {
    KDF_ROUTE_REC r;
    memset(&r, 0, sizeof r);
    r.hdr = Header(KDF_KIND_ROUTE, sizeof r);
    r.nAccountId = nAccountId;
    r.abPayload[0] = 7;                                                  // code type
    strncpy((char*)r.abPayload + 8, pszName, sizeof r.abPayload - 9);   // name text
    return r;
}

KDF_DATA_REC DataRec(int nAccountId, int nSize, void* pBlock) {
    KDF_DATA_REC r;
    memset(&r, 0, sizeof r);
    r.hdr = Header(KDF_KIND_DATA, sizeof r);
    r.nAccountId = nAccountId;
    r.nSize = nSize;
    r.pBlock = pBlock;
    return r;
}

KDF_TASK Task(int nKind, int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2, void* pData) {
    KDF_TASK t;
    memset(&t, 0, sizeof t);
    t.nKind = nKind;
    t.nKey = nKey;
    t.pData = pData;
    t.pfnCallback = pfn;
    t.hWnd = hWnd;
    t.nUser1 = nUser1;
    t.nUser2 = nUser2;
    return t;
}

KDF_TEXT_REQ TextReq(int nPool, const char* pszText, const void* pTarget) {
    KDF_TEXT_REQ r;
    memset(&r, 0, sizeof r);
    r.nPool = nPool;
    r.pszText = pszText;
    r.pTarget = (void*)pTarget;
    return r;
}

void KdfStoreTest::SetUp() {
    g_deliveries.clear();
    ASSERT_TRUE(m_dll.LoadFresh());
    ASSERT_EQ(0, m_dll.Handshake());
}

int KdfStoreTest::NewOrder(const char* pszOrderNo, KDF_ORDER_REC* pOut) const {
    KDF_ORDER_REC r = OrderRec(pszOrderNo);
    int nId = Cmd(KDFC_GET_ORDER, 0, &r);
    if (nId > 0) {
        // The main program's pattern: the record carries its own id once written back.
        r.nOrderId = nId;
        r.bStoreFlags &= (uint8_t)~KDF_ORDER_NEW;
        Cmd(KDFC_WRITE_ORDER, nId, &r);
    }
    if (pOut) *pOut = r;
    return nId;
}

KDF_ORDER_REC KdfStoreTest::ReadOrder(int nId) const {
    KDF_ORDER_REC r = OrderRec("");
    EXPECT_EQ(nId, Cmd(KDFC_GET_ORDER, nId, &r));
    return r;
}

int KdfStoreTest::NewAccount(const char* pszName, KDF_ACCOUNT_REC* pOut) const {
    KDF_ACCOUNT_REC r = AccountRec(pszName, "DOM");
    int nId = Cmd(KDFC_FIND_ACCOUNT, 0, &r);
    if (pOut) *pOut = r;
    return nId;
}

const char* KdfStoreTest::SharedEmpty() const {
    const char* psz = "x";
    KDF_TEXT_REQ req = TextReq(IDF_P_PAGE_TEXT, "", &psz);
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    return psz;
}

int KdfStoreTest::Publish(int nKey, void* pData, HWND hFilter) const {
    KDF_TASK e = Task(KDF_KIND_ORDER, nKey, nullptr, hFilter, 0, 0, pData);
    return Cmd(KDFC_PUBLISH, 0, &e);
}

int __cdecl RecordingCallback(KDF_TASK* pTask) {
    g_deliveries.push_back({nullptr, *pTask});
    return 0;
}

static LRESULT CALLBACK SinkProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == KDF_TASK_MSG) {
        EXPECT_EQ(0u, wParam);
        g_deliveries.push_back({hWnd, *(const KDF_TASK*)lParam});
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND CreateSinkWindow() {
    static ATOM s_atom = 0;
    if (!s_atom) {
        WNDCLASSA wc;
        memset(&wc, 0, sizeof wc);
        wc.lpfnWndProc = SinkProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdfTestSink";
        s_atom = RegisterClassA(&wc);
    }
    return CreateWindowA("KdfTestSink", "sink", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}
