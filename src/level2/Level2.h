// Level II montage: the entry points the frame calls, and the keyed control file "oentry.ctl".
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_LEVEL2_LEVEL2_H
#define KD_LEVEL2_LEVEL2_H
#include <windows.h>

#include "level2/WindowState.h"

const int kWindowStateSize = kWindowStateBytes;

// "oentry.ctl" of the current directory holds a tdWindowStateRec per key: the first 31
// characters of the name followed by the number written as an unsigned 16-bit decimal. While
// the file is open the marker "crash.ctl" exists, so a start-up after a crash inside an access
// discards the control files.
// Reads the record stored under the key; 1492 when found and whole, else 0 (the record is left
// as it was). A stored size word other than 1492 means the control files are damaged: every
// "*.ctl" file of the current directory is deleted and the key reads as undefined.
int LoadWindowState(void* pRec, int nNumber, const char* pszKey);
// Writes the record (its size word set to 1492) under the key, creating or replacing it; 1492
// when every byte went, 0 for an empty name, when the file cannot be opened or a write failed.
int SaveWindowState(void* pRec, int nNumber, const char* pszKey);
// The same save made when the thread is next idle (after the messages already waiting), before
// any other read or write of the store, or at exit, whichever comes first: for the saves a key
// press makes on its way to an order. A later save of the same key replaces one still waiting.
void SaveWindowStateSoon(void* pRec, int nNumber, const char* pszKey);
// Writes the saves still waiting now.
void FlushWindowStateSaves();
// While one lives, SaveWindowStateSoon arms no timer (a call to the window server): the saves
// waiting are armed when the last one goes, so that a key press sets it after its order left.
class WindowStateSavesHeld {
public:
    WindowStateSavesHeld();
    ~WindowStateSavesHeld();
    WindowStateSavesHeld(const WindowStateSavesHeld&) = delete;
    WindowStateSavesHeld& operator=(const WindowStateSavesHeld&) = delete;
};
// The key text of a name and number (at most 31 + 5 characters and the zero).
void WindowStateKey(char* pszOut, int cchOut, const char* pszName, int nNumber);

// Applies a trade-defaults profile (a TradeDefaults record) to a Level II window (only when the
// window's profile kind equals the record's with bSameKindOnly): ApplyLevel2TradeDefaults.
void ApplyLevel2Defaults(HWND hWnd, const void* pRecord, bool bSameKindOnly);
// Applies trade defaults to a Level II window (the record is copied; the symbol is reloaded).
// With bSameModeOnly nothing happens unless the record's window type is the window's kind.
struct TradeDefaults;
void ApplyLevel2TradeDefaults(HWND hWnd, const TradeDefaults* pRecord, bool bSameModeOnly = false);
// Changes a Level II window's symbol (null: the window's own again) and subscribes it.
void ChangeMontageSymbol(HWND hWnd, const char* pszSymbol, int nMode);
#endif
