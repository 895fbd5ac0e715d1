// VOVOComboBox32: the system combo box under the kit's class name, so that resources written
// for the kit keep working; every message goes to the system procedure.
#include "VovoInternal.h"

static WNDPROC g_comboProc;

static LRESULT CALLBACK VovoComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(g_comboProc, hwnd, msg, wParam, lParam);
}

BOOL VovoRegisterComboBox(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  if (!GetClassInfoExA(NULL, "ComboBox", &wc)) return FALSE;
  g_comboProc = wc.lpfnWndProc;
  wc.lpfnWndProc = VovoComboProc;
  wc.hInstance = hInst;
  wc.lpszClassName = VOVO_COMBOBOX_CLASS;
  wc.style |= CS_GLOBALCLASS;
  return RegisterClassExA(&wc) != 0;
}
