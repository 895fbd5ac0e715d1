// Hot keys: the key text of a key-down and the window-switching actions of a hot-key record.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_HOTKEYS_H
#define KD_FRAME_HOTKEYS_H

#include <windows.h>

// Builds the key text for a virtual key and the modifier state; false when the key is no hot
// key (the text is then empty). At most 31 characters. bLevel2: the Level II window's rules,
// where the keypad digits 96-105 are "0"-"9" and code 192 is "~", a hot key also bare, with Alt,
// or with Shift and Alt.
bool BuildHotKeyText(UINT uVk, bool bShift, bool bCtrl, bool bAlt, char* pszOut, int cchOut, bool bLevel2 = false);
int KeyDownToHotKeyText(UINT uVk, BYTE* pRecord);
int HasHotKeyAction(BYTE* pRecord, int nNumber, const char* pszKeyText);
int HandleHotKey(HWND hWnd, UINT uVk);
int HotKeyWindowAction(HWND hWnd, const BYTE* pRecord);

// The record loader (the Level II keyed control file); tests put their own in.
typedef int (*HotKeyLoaderFn)(void* pRec, int nNumber, const char* pszKey);
void SetHotKeyLoader(HotKeyLoaderFn pfn);

#endif
