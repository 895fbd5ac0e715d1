// VOVO controls: start, stop and the helpers the control files share.
#include "VovoInternal.h"

#include <stdarg.h>
#include <stdio.h>

static HINSTANCE g_inst;
static bool g_trace;

static const char *const kClasses[] = {
  VOVO_NUMEDIT_CLASS, VOVO_DATEEDIT_CLASS, VOVO_TIMEEDIT_CLASS, VOVO_HIERLIST_CLASS,
  VOVO_COMBOBOX_CLASS, VOVO_FONTSELECT_CLASS, VOVO_PERCENTBAR_CLASS, VOVO_DIAL_CLASS,
  VOVO_SPIN_CLASS,
};

void VovoTrace(const char *fmt, ...) {
  if (!g_trace) return;
  char line[512] = "VOVO: ";
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(line + 6, sizeof line - 8, fmt, ap);
  va_end(ap);
  strcat(line, "\n");
  OutputDebugStringA(line);
}

void VovoNotifyParent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (parent)
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), (LPARAM)hwnd);
}

int VovoClamp(int v, int lo, int hi) {
  if (lo > hi) { int t = lo; lo = hi; hi = t; }
  return v < lo ? lo : v > hi ? hi : v;
}

void VOVOSetTrace(BOOL on) { g_trace = on != FALSE; }

BOOL VOVOInit(HINSTANCE hInst) {
  if (g_inst) return TRUE;
  BOOL ok = VovoRegisterEdits(hInst) && VovoRegisterHierList(hInst) &&
            VovoRegisterComboBox(hInst) && VovoRegisterFontSelect(hInst) &&
            VovoRegisterPercentBar(hInst) && VovoRegisterDial(hInst) && VovoRegisterSpin(hInst);
  if (!ok) {
    VovoTrace("class registration failed (%lu)", GetLastError());
    for (const char *c : kClasses) UnregisterClassA(c, hInst);
    return FALSE;
  }
  g_inst = hInst;
  VovoTrace("controls registered");
  return TRUE;
}

void VOVOTerm(void) {
  if (!g_inst) return;
  for (const char *c : kClasses) UnregisterClassA(c, g_inst);
  g_inst = NULL;
}
