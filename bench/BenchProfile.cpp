// The sampling profile of BenchProfile.h.
#include "BenchProfile.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <initializer_list>

namespace {

HANDLE s_hTarget = nullptr, s_hSampler = nullptr;
volatile LONG s_bRun = 0;
FILE* s_pOut = nullptr;
DWORD_PTR s_uCodeLow = 0, s_uCodeHigh = 0;
const int kStackWords = 2048;

// Walks the headers of the loaded image and takes the first section flagged as code. If there is
// none, both limits stay 0 and AfterCall rejects every word.
void FindCode() {
    BYTE* pBase = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    IMAGE_DOS_HEADER* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    IMAGE_NT_HEADERS* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    IMAGE_SECTION_HEADER* s = IMAGE_FIRST_SECTION(pNt);
    for (int i = 0; i < pNt->FileHeader.NumberOfSections; ++i, ++s)
        if (s->Characteristics & IMAGE_SCN_CNT_CODE) {
            s_uCodeLow = reinterpret_cast<DWORD_PTR>(pBase) + s->VirtualAddress;
            s_uCodeHigh = s_uCodeLow + s->Misc.VirtualSize;
            return;
        }
}

// A word of the stack that follows a call instruction of the program's code: a return address.
bool AfterCall(DWORD_PTR u) {
    // The tests below look back as far as 7 bytes, so the margin of 8 keeps those reads inside the
    // section.
    if (u < s_uCodeLow + 8 || u >= s_uCodeHigh) return false;
    const BYTE* p = reinterpret_cast<const BYTE*>(u);
    if (p[-5] == 0xE8) return true;                                    // call rel32
    // n is the length of the whole instruction, and the middle three bits of its second byte must
    // be 2. For example, FF 15 with a 4-byte address matches at n = 6, as 0x15 & 0x38 is 0x10.
    for (int n : {2, 3, 6, 7})                                        // call r/m32
        if (p[-n] == 0xFF && (p[-n + 1] & 0x38) == 0x10) return true;
    return false;
}

DWORD WINAPI Sample(LPVOID) {
    static DWORD_PTR s_auStack[kStackWords];
    while (s_bRun) {
        Sleep(1);
        // Until ResumeThread the target may be holding a C runtime or heap lock, so this stretch
        // only copies; printing here could deadlock.
        if (SuspendThread(s_hTarget) == static_cast<DWORD>(-1)) break;
        CONTEXT c;
        c.ContextFlags = CONTEXT_CONTROL;
        SIZE_T nRead = 0;
        bool bOk = GetThreadContext(s_hTarget, &c) != 0;
        if (bOk) ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<void*>(c.Esp), s_auStack, sizeof s_auStack, &nRead);
        ResumeThread(s_hTarget);
        if (!bOk) continue;
        fprintf(s_pOut, "%lx", static_cast<unsigned long>(c.Eip));
        for (SIZE_T i = 0; i < nRead / sizeof(DWORD_PTR); ++i)
            if (AfterCall(s_auStack[i]))
                fprintf(s_pOut, " %lx", static_cast<unsigned long>(s_auStack[i]));
        fputc('\n', s_pOut);
    }
    return 0;
}

} // namespace

void BenchProfileStart() {
    const char* pszFile = getenv("KD_BENCH_PROFILE");
    if (!pszFile || !*pszFile || s_hSampler) return;
    // The file stays open after a stop, so a later start appends to it under the same base line.
    if (!s_pOut) {
        s_pOut = fopen(pszFile, "w");
        if (!s_pOut) return;
        FindCode();
        fprintf(s_pOut, "base %lx\n", static_cast<unsigned long>(reinterpret_cast<DWORD_PTR>(GetModuleHandleA(nullptr))));
    }
    // GetCurrentThread returns a pseudo handle that would mean the sampler itself when used there,
    // hence a real duplicate.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &s_hTarget, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    // Set before the thread exists, or its loop could end at once.
    s_bRun = 1;
    s_hSampler = CreateThread(nullptr, 0, Sample, nullptr, 0, nullptr);
    SetThreadPriority(s_hSampler, THREAD_PRIORITY_TIME_CRITICAL);
}

void BenchProfileStop() {
    if (!s_hSampler) return;
    s_bRun = 0;
    // The sampler uses s_hTarget and s_pOut until it exits, so closing and flushing come after the
    // wait.
    WaitForSingleObject(s_hSampler, INFINITE);
    CloseHandle(s_hSampler);
    CloseHandle(s_hTarget);
    s_hSampler = s_hTarget = nullptr;
    fflush(s_pOut);
}
