// The Level II skins: the skin set of the installation read from "skins.ini", one section per
// set ("[n]", "[0]" serving every set), each a title, a count and lines of name, bitmap, ticket
// layout and value. One program-wide set (g_SkinSet): start-up selects it by the installation
// type, the connection window reloads it, the Level II window fills its choice box from it.
// Dependency rule: includes <windows.h> and the C runtime only.
#ifndef KD_TOOLKIT_SKINSET_H
#define KD_TOOLKIT_SKINSET_H

#include <windows.h>

#include <stddef.h>
#include <stdio.h>

struct tdSkinEntry {
    char szName[36];     // shown in the choice box, at most 35 characters
    char szBitmap[260];  // the Level II window's bitmap for the skin
    char szLayout[260];  // the order-ticket layout (DLX) file
    int nValue;          // handed back with the layout
};
static_assert(sizeof(tdSkinEntry) == 560, "tdSkinEntry");
static_assert(offsetof(tdSkinEntry, szBitmap) == 36, "tdSkinEntry.szBitmap");
static_assert(offsetof(tdSkinEntry, szLayout) == 296, "tdSkinEntry.szLayout");
static_assert(offsetof(tdSkinEntry, nValue) == 556, "tdSkinEntry.nValue");

class SkinSet {
public:
    // A set holds at most this many entries, whatever its count line announces.
    enum { kMaxEntries = 50 };

    SkinSet();
    ~SkinSet();
    SkinSet(const SkinSet&) = delete;
    SkinSet& operator=(const SkinSet&) = delete;

    // Set number n, then loaded: 0, or -1 after the failure was logged and shown.
    int Select(int n);
    // The same after dropping the entries held.
    int Reload(int n);
    // Adds the names of entries 1, 2, ... to the combo box up to the first empty one; the index
    // reached (1 when nothing was added), 0 without entries.
    int FillCombo(HWND hCombo);
    // Choice box position nIndex is entry nIndex + 1: its bitmap shown in the view's field as
    // "@BITMAP(name)". Nothing without such an entry or without a bitmap name.
    void SetViewBitmap(int nIndex, void* hView, int nField);
    // Loads the ticket layout of entry nIndex into the list and answers its value; "MMID" and
    // 0 without such an entry; -1 for a negative index.
    int LoadLayout(int nIndex, HWND hWnd, void* pList);

    int SetNumber() const { return m_nSet; }
    const char* Title() const { return m_szTitle; }
    int Count() const { return m_nCount; }          // as the count line announced
    int EntryCount() const { return m_nEntries; }   // entries held (at most kMaxEntries)
    const tdSkinEntry* Entry(int i) const { return m_pEntries && i >= 0 && i < m_nEntries ? &m_pEntries[i] : nullptr; }

private:
    int Load();
    bool FindSection(FILE* f);
    int ReadEntries(FILE* f);
    void Free();

    int m_nSet = -1;
    char m_szTitle[36] = "";
    int m_nCount = 0;
    tdSkinEntry* m_pEntries = nullptr;
    int m_nEntries = 0;
};

extern SkinSet g_SkinSet;

// The skins file of the installation directory.
extern const char kSkinsFile[];

#endif
