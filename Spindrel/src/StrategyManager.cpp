// The strategy manager's list and the tab dialogs' name rules.
#include "StrategyManager.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "StrategyDialogs.h"

// Keeps saved strategies in a list box whose rows each own a heap record through their item data.
// AttachList fills the rows from the file, and SaveStrategyAs and DeleteEntry change them, freeing
// the records they displace. Edits reach the file when End writes the whole list back, so End must
// run before the destructor frees the records, and both need the list window to exist still.
void StripNameSuffix(char* pszName)
{
    if (!pszName)
        return;
    char* p = strrchr(pszName, '(');
    if (!p || p == pszName)
        return;
    if (p[-1] == ' ')
        --p;
    // For " (XYZ)" the step back over the blank reaches the start, so the name stays whole instead
    // of becoming empty; "Fly (XYZ)" becomes "Fly".
    if (p > pszName)
        *p = 0;
}

std::string StripNameSuffix(const std::string& sName)
{
    std::string s = sName;
    StripNameSuffix(&s[0]);
    // Rebuilding from c_str() drops the characters behind the new terminator, which s still counts
    // in its size.
    return s.c_str();
}

CStrategyManagerDlg::~CStrategyManagerDlg()
{
    if (m_hList)
        FreeStrategyListItems(m_hList);
}

void CStrategyManagerDlg::AttachList(HWND hList, const char* pszFile)
{
    m_hList = hList;
    m_File = pszFile ? pszFile : "";
    if (m_hList)
        ReadStrategiesFile(m_File.empty() ? nullptr : m_File.c_str(), nullptr, m_hList);
}

int CStrategyManagerDlg::Count() const { return m_hList ? (int)SendMessageA(m_hList, LB_GETCOUNT, 0, 0) : 0; }

std::string CStrategyManagerDlg::EntryName(int nIndex) const
{
    LRESULT n = m_hList ? SendMessageA(m_hList, LB_GETTEXTLEN, (WPARAM)nIndex, 0) : LB_ERR;
    if (n == LB_ERR)
        return std::string();
    std::string s((size_t)n + 1, '\0');
    SendMessageA(m_hList, LB_GETTEXT, (WPARAM)nIndex, reinterpret_cast<LPARAM>(&s[0]));
    return s.c_str();
}

StrategyRec* CStrategyManagerDlg::EntryStrategy(int nIndex) const
{
    LRESULT r = m_hList ? SendMessageA(m_hList, LB_GETITEMDATA, (WPARAM)nIndex, 0) : LB_ERR;
    return r == LB_ERR ? nullptr : reinterpret_cast<StrategyRec*>(r);
}

int CStrategyManagerDlg::SaveStrategyAs(const char* pszName, StrategyRec* pRec, const char* pszSymbol)
{
    // The caller has given up pRec, so each exit that does not hand it to a row must free it here.
    auto discard = [](StrategyRec* p) {
        if (p) {
            FreeStrategyLegs(p);
            free(p);
        }
    };
    char szName[32];
    lstrcpynA(szName, pszName ? pszName : "", sizeof szName);
    if (!szName[0] || !pRec || !m_hList) {
        discard(pRec);
        return -1;
    }
    if (!StrategyHasSymbol(pRec) && pszSymbol && pszSymbol[0])
        SetStrategyUnderlying(pRec, pszSymbol);
    // Name and underlying together are the key: "Fly" saved for two underlyings gives two rows.
    std::string sFull = std::string(szName) + " (" + GetStrategyUnderlying(pRec) + ")";
    // The list's search ignores case.
    int n = (int)SendMessageA(m_hList, LB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(sFull.c_str()));
    if (n >= 0) {
        std::string sLine = "Strategy:  " + sFull + "  already exists.";
        const char* pszLine2 = "Do you want to replace old Strategy with this one?";
        int nAnswer = m_pfnQuestion
                          ? m_pfnQuestion(m_pQuestionUser, GetParent(m_hList), "Duplicate Strategy", sLine.c_str(),
                                          pszLine2, false, nullptr)
                          : AskYesToAll(nullptr, GetParent(m_hList), "Duplicate Strategy", sLine.c_str(), pszLine2,
                                        false, nullptr);
        if (nAnswer != IDYES) {
            discard(pRec);
            return -1;
        }
        // The old record is freed before its pointer is overwritten. The row keeps its existing
        // text, including its upper and lower case.
        discard(EntryStrategy(n));
        SendMessageA(m_hList, LB_SETITEMDATA, (WPARAM)n, reinterpret_cast<LPARAM>(pRec));
    } else {
        n = (int)SendMessageA(m_hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sFull.c_str()));
        if (n < 0) {
            discard(pRec);
            return -1;
        }
        SendMessageA(m_hList, LB_SETITEMDATA, (WPARAM)n, reinterpret_cast<LPARAM>(pRec));
    }
    SendMessageA(m_hList, LB_SETCURSEL, (WPARAM)n, 0);
    return n;
}

bool CStrategyManagerDlg::DeleteEntry(int nIndex)
{
    StrategyRec* p = EntryStrategy(nIndex);
    if (!p)
        return false;
    // The record is reached only through the row, so it is freed before the row goes; later rows
    // then move up by one index.
    FreeStrategyLegs(p);
    free(p);
    SendMessageA(m_hList, LB_DELETESTRING, (WPARAM)nIndex, 0);
    return true;
}

bool CStrategyManagerDlg::End()
{
    if (!m_hList)
        return false;
    return WriteStrategiesFile(m_File.empty() ? nullptr : m_File.c_str(), nullptr, nullptr, m_hList);
}
