// The end of a run that reached a part the native fuzz build leaves out (a window, a window-side
// part of a subsystem): the call's name and what it is, as a fault. A reader that reaches one
// belongs in the Wine harness.
#ifndef KD_FUZZ_COMPAT_FUZZNOTHERE_H
#define KD_FUZZ_COMPAT_FUZZNOTHERE_H

[[noreturn]] void FuzzNotHere(const char* pszCall, const char* pszWhat);

#endif
