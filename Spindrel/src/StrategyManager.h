// The strategy manager's list of saved strategies ("Strategies.cfg"): filled from the file,
// saved into under "name (underlying)", entries deleted, and the file rewritten from the list
// however the manager ends. Also the small name and layout rules of the tab dialogs.
// Dependency rule: this library's headers.
#ifndef KD_SPINDREL_STRATEGYMANAGER_H
#define KD_SPINDREL_STRATEGYMANAGER_H

#include <windows.h>

#include <string>

#include "StrategyRec.h"
#include "StrategyTabs.h"

// Cuts a name at its last "(" with one blank right before it; unchanged when nothing would
// remain before the cut.
void StripNameSuffix(char* pszName);
std::string StripNameSuffix(const std::string& sName);
// How much wider than its 280-pixel lines the save question must become for its widest line
// (the buttons move right by half of it).
inline int YesToAllWidening(int nWidestLine) { return nWidestLine > 280 ? nWidestLine - 280 : 0; }

class CStrategyManagerDlg {
public:
    CStrategyManagerDlg() = default;
    ~CStrategyManagerDlg();
    CStrategyManagerDlg(const CStrategyManagerDlg&) = delete;
    CStrategyManagerDlg& operator=(const CStrategyManagerDlg&) = delete;

    // Binds the list box (sorted, its items owning their strategies) and fills it from the file
    // (none: the standard one).
    void AttachList(HWND hList, const char* pszFile);
    void SetQuestion(StrategyQuestionFn pfn, void* pUser) { m_pfnQuestion = pfn; m_pQuestionUser = pUser; }
    // The strategy saved as "name (underlying)" (a same name of another case is asked about and
    // replaced on Yes); takes rec. The entry's index, or -1 when nothing was saved.
    int SaveStrategyAs(const char* pszName, StrategyRec* pRec, const char* pszSymbol);
    bool DeleteEntry(int nIndex);
    int Count() const;
    std::string EntryName(int nIndex) const;
    StrategyRec* EntryStrategy(int nIndex) const;
    // However the manager ends (Close, its close box, Escape): the file rewritten from the list,
    // in its alphabetical order, through a temporary file. False when the write failed.
    bool End();

private:
    HWND m_hList = nullptr;
    std::string m_File;
    StrategyQuestionFn m_pfnQuestion = nullptr;
    void* m_pQuestionUser = nullptr;
};

#endif
