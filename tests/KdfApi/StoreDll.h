// Test support: loads the record store library and drives KdfCmd as the main program does.
// The store's state is process-wide and never returns to "not initialised", so each test loads
// a private copy of the built library (a store of its own); only the handshake test loads the
// shipped file by its own name.
#ifndef KDFAPI_TEST_STOREDLL_H
#define KDFAPI_TEST_STOREDLL_H

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KdfApi.h"

std::string BinDir(); // the directory of the test executable, where the library is built

class StoreDll {
public:
    StoreDll() = default;
    StoreDll(const StoreDll&) = delete;
    StoreDll& operator=(const StoreDll&) = delete;
    ~StoreDll();

    bool LoadShipped();                                // bin\KdfApi.dll itself
    bool LoadFresh(const char* pszName = "KdfApi.dll"); // a private copy of bin\<name>
    // An export as a plain pointer, for the caller to cast to its own function type.
    void* Proc(const char* pszName) const { return (void*)GetProcAddress(m_hModule, pszName); }

    int Cmd(int type, int index, const void* pArg = nullptr) const {
        return m_pfn(type, (unsigned int)index, (long)(intptr_t)pArg);
    }
    int Handshake() const;

private:
    bool Bind(HMODULE h);
    HMODULE m_hModule = nullptr;
    PFN_KdfCmd m_pfn = nullptr;
    std::string m_copy;
};

// Records as the main program's wrapper fills them.
KDF_ORDER_REC OrderRec(const char* pszOrderNo);
KDF_ACCOUNT_REC AccountRec(const char* pszName, const char* pszDomain = nullptr);
KDF_ROUTE_REC RouteRec(int nAccountId, const char* pszName);
KDF_DATA_REC DataRec(int nAccountId, int nSize, void* pBlock);
KDF_TASK Task(int nKind, int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2 = 0, void* pData = nullptr);
KDF_TEXT_REQ TextReq(int nPool, const char* pszText, const void* pTarget);

// A fresh store past its handshake, with the helpers most tests need.
class KdfStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    int Cmd(int type, int index, const void* pArg = nullptr) const { return m_dll.Cmd(type, index, pArg); }
    // Finds or creates an order (command 7, index 0); returns its id, the record in *pOut.
    int NewOrder(const char* pszOrderNo, KDF_ORDER_REC* pOut = nullptr) const;
    KDF_ORDER_REC ReadOrder(int nId) const;
    int NewAccount(const char* pszName, KDF_ACCOUNT_REC* pOut = nullptr) const;
    const char* SharedEmpty() const; // the store's shared empty string
    int Subscribe(KDF_TASK t) const { return Cmd(KDFC_SUBSCRIBE, 0, &t); }
    int Publish(int nKey, void* pData, HWND hFilter = nullptr) const;
    StoreDll m_dll;
};

// One delivery seen by a test callback or the test window, in arrival order.
struct Delivery {
    HWND hWnd;     // the receiving window, or null for a callback
    KDF_TASK copy; // what the subscriber was handed
};
extern std::vector<Delivery> g_deliveries;
int __cdecl RecordingCallback(KDF_TASK* pTask);

// A real top-level window that records the store's messages (1024) into g_deliveries.
HWND CreateSinkWindow();

#endif
