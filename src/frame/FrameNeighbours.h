// The calls the initialisation, the work timer and the frame's message handlers make into
// subsystems that are built later (trade defaults, charts and formulas, quote windows, option
// analysis, time and sales, the Level II window, the links' logins). Each has its real entry
// point here with the least behaviour the frame needs; the issues that build those parts
// replace the bodies (FrameNeighbours.cpp lists what each does for now), not the calls.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_FRAMENEIGHBOURS_H
#define KD_FRAME_FRAMENEIGHBOURS_H

#include <windows.h>

// ---- initialisation ----
void LoadSkinSet(int nSkin);                        // "skins.ini", the section of the skin number
void RegisterLvl2MontageClass(HINSTANCE hInst);     // window class "CLvl2Montage"
void RegisterMathFunctions();
void RegisterStudyFunctions();
int ParseRoutesFile(const char* pszPath, int nSlot, bool bMerge); // the links' route table (links/Routes.h)
void LoadFormulas(const char* pszFile);
// The user formula list (name, definition); a name set twice keeps the last definition.
void AddFormula(const char* pszName, const char* pszDefinition);
int UserFormulaCount();
const char* UserFormulaName(int i);
const char* UserFormulaDefinition(const char* pszName);
void ClearUserFormulas();
void InitBaskets();
void LoadSymbolDefaults(const char* pszFile);
void CreateProfileDirs();

// ---- after-login refresh and work timer ----
void BroadcastGroupSymbol(const char* pszSymbol, HWND hWnd, int a, int b);
void SetOptionAnalysisSymbol(HWND hView);
void RepaintTimeSalesTables(HWND hView);
void LoadTickerSymbols(HWND hView, const char* pszSettingsName);
// Returns false at the first empty basket name.
bool BuildBasketHistory(int nBasket);
void ResetSymbolOptionData();
int RequestLevel2Snapshot(const char* pszSymbol, bool bQuoteSnapshot, HWND hOwner);
void DropLevel2Book(int nSymbol);

// ---- logins (links layer) ----
// The connection layer's login state, and the generic logins by server entry.
int GetLoginState();
void LoginFeedServer();
void LoginDirectoryServer();
// The client version report 517 (320 bytes) on a slot: 40, 517, domain at 8, user at 24,
// protocol version at 40, build number at 44.
void SendLoginInfoMsg(int nSlot);
// The feed logon's request 10 and message 20 on slot 0. To be wired to the links layer's one
// builder of those two packets (the one LoginFeedServer uses).
void SendFeedLogonPackets();

#endif
