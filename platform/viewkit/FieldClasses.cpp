// The kit's field classes. pvString32, pvTable32 and pvCBTable32 are the system edit, list box
// and combo box under the kit's names (so views written for the kit keep their classes);
// pvNumeric32 and pvDate32 are the VOVO validating edits; pvLine32 and pvColor32 paint
// themselves (PvLine.cpp, PvColor.cpp).
#include "ViewInternal.h"
#include "vovo.h"

namespace {

struct Alias {
  const char *name;
  const char *system;
  WNDPROC base;
};

Alias g_aliases[] = {
  {PV_STRING_CLASS, "Edit", NULL},
  {PV_TABLE_CLASS, "ListBox", NULL},
  {PV_CBTABLE_CLASS, "ComboBox", NULL},
};

HINSTANCE g_fieldInst;

template <int N>
LRESULT CALLBACK AliasProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return CallWindowProcA(g_aliases[N].base, h, m, w, l);
}

const WNDPROC kAliasProcs[] = {AliasProc<0>, AliasProc<1>, AliasProc<2>};

const char *const kAllClasses[] = {PV_STRING_CLASS, PV_NUMERIC_CLASS, PV_DATE_CLASS, PV_TABLE_CLASS,
                                   PV_CBTABLE_CLASS, PV_LINE_CLASS, PV_COLOR_CLASS};

BOOL RegisterAlias(HINSTANCE hInst, int i) {
  WNDCLASSEXA wc = {sizeof wc};
  if (!GetClassInfoExA(NULL, g_aliases[i].system, &wc)) return FALSE;
  g_aliases[i].base = wc.lpfnWndProc;
  wc.lpfnWndProc = kAliasProcs[i];
  wc.hInstance = hInst;
  wc.lpszClassName = g_aliases[i].name;
  wc.style |= CS_GLOBALCLASS;
  return RegisterClassExA(&wc) != 0;
}

}  // namespace

BOOL pvInitFields(HINSTANCE hInst) {
  if (g_fieldInst) return TRUE;
  BOOL ok = TRUE;
  for (int i = 0; i < 3 && ok; ++i) ok = RegisterAlias(hInst, i);
  ok = ok && VOVORegisterEditClass(hInst, PV_NUMERIC_CLASS, VOVO_KIND_NUM) &&
       VOVORegisterEditClass(hInst, PV_DATE_CLASS, VOVO_KIND_DATE) && RegisterPvLine(hInst) && RegisterPvColor(hInst);
  if (!ok) {
    KitTrace("field classes not registered (%lu)", GetLastError());
    for (const char *c : kAllClasses) UnregisterClassA(c, hInst);
    return FALSE;
  }
  g_fieldInst = hInst;
  return TRUE;
}

void pvTermFields(void) {
  if (!g_fieldInst) return;
  for (const char *c : kAllClasses) UnregisterClassA(c, g_fieldInst);
  g_fieldInst = NULL;
}
