/*
 * Collects a 32-bit crash report in one preallocated block, writes it to a .RP1 file and ends the
 * process. CaptureSystemInfo clears that block and stores the machine's details, so it has to run
 * before anything else is kept there. HandleCrash and EndWithDiagnosticText both lead to
 * EndThroughCrash, which adds registers, stack frames and the memory they point to, blanks the
 * login secrets in that memory, writes the file and only then shows the message.
 * WriteTextCrashReport and CheckWindowResources stand apart: they return to their caller.
 */
#include "frame/Crash.h"

#include <stdio.h>
#include <string.h>

#include "frame/Frame.h"
#include "links/LoginDigest.h"
#include "links/LoginRecord.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "viewkit.h"

// Null until Capture() first succeeds. The functions that use it directly, such as CaptureBlock
// and FillCrashCapture, rely on an earlier Capture() call.
CrashCapture* g_pCapture = nullptr;

namespace {

// Set after the report is written and before the message box opens, so a fault while the box is up
// comes back and goes straight on to ExitProcess, with no second report or box.
bool g_bCrashHandled = false;
char g_szLoginDomain[16] = "";
char g_szLoginUser[16] = "";
bool g_bHaveLogin = false;

const char kCrashMessage[] =
    "Sorry but your Windows System Resource has gotten too low for this program to function "
    "properly!!!!.\n\nIn the future please use the Windows Resource Meter utility to monitor your "
    "system resource and keep them above 10% at all times.\n\n THIS PROGRAM WILL NOW SHUTDOWN !!!";

// Pages straight from VirtualAlloc arrive zeroed and don't depend on the C heap, which may be
// damaged in a crash. The block is kept until the process ends; after a failed allocation the next
// call tries again.
CrashCapture* Capture() {
    if (!g_pCapture) {
        g_pCapture = static_cast<CrashCapture*>(VirtualAlloc(nullptr, sizeof(CrashCapture),
                                                             MEM_COMMIT, PAGE_READWRITE));
    }
    return g_pCapture;
}

// Appends a record of tag, length and payload, 8 + n bytes in all. A record that would pass the
// 65536 bytes of the area is dropped whole, so a reader finds no cut record. Example: the 36 bytes
// of system info take 44, and the 148 bytes of version info bring dwTagUsed to 200.
void AddTagged(DWORD dwTag, const void* p, DWORD n) {
    CrashCapture* c = Capture();
    if (!c || n == 0 || c->dwTagUsed > 65536 || c->dwTagUsed + 8 + n > 65536) return;
    BYTE* q = c->abTagged + c->dwTagUsed;
    memcpy(q, &dwTag, 4);
    memcpy(q + 4, &n, 4);
    memcpy(q + 8, p, n);
    c->dwTagUsed += 8 + n;
}

bool Writable(const void* p, size_t n) {
    return p && !IsBadWritePtr(const_cast<void*>(p), n);
}

bool HaveBlock(DWORD dwAddr) {
    for (DWORD i = 0; i < g_pCapture->dwBlocks; ++i) {
        if (g_pCapture->aBlocks[i].dwAddr == dwAddr) return true;
    }
    return false;
}

// Copies the 256 bytes at a block start. The count goes up only at the end, so a block that is
// unreadable or all zero uses up no entry and the next call overwrites it.
void CaptureBlock(DWORD dwAddr) {
    CrashCapture* c = g_pCapture;
    if (c->dwBlocks >= static_cast<DWORD>(kCaptureBlocks) || HaveBlock(dwAddr)) return;
    CrashCapture::Block& b = c->aBlocks[c->dwBlocks];
    memset(b.ab, 0, sizeof b.ab);
    bool bAny = false;
    const BYTE* p = reinterpret_cast<const BYTE*>(static_cast<UINT_PTR>(dwAddr));
    for (int i = 0; i < 256; ++i) {
        // Probed byte by byte: an unreadable byte stays 0 in the copy and the rest of the block is
        // still taken.
        if (IsBadReadPtr(p + i, 1)) continue;
        b.ab[i] = p[i];
        bAny |= b.ab[i] != 0;
    }
    if (!bAny) return;
    b.dwAddr = dwAddr;
    ++c->dwBlocks;
}

// Takes the block that holds p and one on each side. For p = 0x12345 the base is 0x12300 and the
// blocks start at 0x12200, 0x12300 and 0x12400. Values that don't point to writable memory are
// passed over, which rejects most plain numbers and pointers to code.
void CaptureMemoryAround(DWORD p) {
    if (!p || !Writable(reinterpret_cast<void*>(static_cast<UINT_PTR>(p)), 1)) return;
    // Block starts are multiples of 256; HaveBlock and the neighbour search in BlankCopies compare
    // exact starts and depend on it.
    DWORD base = p & ~0xFFu;
    CaptureBlock(base - 256);
    CaptureBlock(base);
    CaptureBlock(base + 256);
}

bool SameByte(BYTE a, BYTE b, bool bAnyCase) {
    if (a == b) return true;
    if (!bAnyCase) return false;
    // Folds ASCII letters only; other bytes have to match exactly.
    if (a >= 'a' && a <= 'z') a = static_cast<BYTE>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<BYTE>(b - 32);
    return a == b;
}

// The captured byte at an address of a block or of its neighbours; live memory where no block
// holds the address. False when neither can be read.
bool ByteAt(int nBlock, const int* pNeighbour, int nAt, BYTE* pOut) {
    const CrashCapture* c = g_pCapture;
    // nAt counts from the start of nBlock and may run from -255 to 510, so one neighbour on each
    // side is enough. -3 is byte 253 of the block before, 256 is byte 0 of the block after.
    int k = nAt < 0 ? pNeighbour[0] : nAt >= 256 ? pNeighbour[1] : nBlock;
    int i = nAt < 0 ? nAt + 256 : nAt >= 256 ? nAt - 256 : nAt;
    if (k >= 0) {
        *pOut = c->aBlocks[k].ab[i];
        return true;
    }
    // A neighbour that was not captured (index -1) is read from the live process, so a copy that
    // is only partly inside the capture is still recognised.
    const BYTE* p = reinterpret_cast<const BYTE*>(static_cast<UINT_PTR>(c->aBlocks[nBlock].dwAddr + nAt));
    if (IsBadReadPtr(p, 1)) return false;
    *pOut = *p;
    return true;
}

// Blanks, in every captured block, each copy of the secret, also one that runs across the edge
// of a block.
void BlankCopies(const BYTE* pSecret, int n, bool bAnyCase) {
    CrashCapture* c = g_pCapture;
    // A longer secret could reach past the direct neighbours, which ByteAt can't address.
    if (n <= 0 || n > 256) return;
    // Static, so these tables take no room on the stack of the crashing thread.
    static int s_aNeighbours[kCaptureBlocks][2];
    static BYTE s_abBlank[kCaptureBlocks][256];
    memset(s_abBlank, 0, sizeof s_abBlank);
    for (DWORD b = 0; b < c->dwBlocks; ++b) {
        s_aNeighbours[b][0] = s_aNeighbours[b][1] = -1;
        for (DWORD o = 0; o < c->dwBlocks; ++o) {
            if (c->aBlocks[o].dwAddr == c->aBlocks[b].dwAddr - 256) s_aNeighbours[b][0] = static_cast<int>(o);
            if (c->aBlocks[o].dwAddr == c->aBlocks[b].dwAddr + 256) s_aNeighbours[b][1] = static_cast<int>(o);
        }
    }
    for (DWORD b = 0; b < c->dwBlocks; ++b) {
        // Starts before the block, so that a copy with just its last byte in here is found too.
        // With n = 8 and a match at i = -3, bytes 0 to 4 are marked here; the block before, if
        // captured, finds the same copy at i = 253 and marks 253 to 255.
        for (int i = 1 - n; i < 256; ++i) {
            int j = 0;
            BYTE x = 0;
            while (j < n && ByteAt(static_cast<int>(b), s_aNeighbours[b], i + j, &x) && SameByte(x, pSecret[j], bAnyCase))
                ++j;
            if (j < n) continue;
            for (int m = i < 0 ? 0 : i; m < i + n && m < 256; ++m) s_abBlank[b][m] = 1;
        }
    }
    // Blanked only once every block was searched, so a copy across two blocks is found in both.
    for (DWORD b = 0; b < c->dwBlocks; ++b)
        for (int m = 0; m < 256; ++m)
            if (s_abBlank[b][m]) c->aBlocks[b].ab[m] = 0;
}

// The report leaves the machine: no copy of the login's password (in any case: some logins
// send it upper-cased) or of its digest goes with the captured memory.
void BlankLoginSecrets() {
    char szPassword[sizeof g_LoginRec.Password + 1];
    char szUser[sizeof g_LoginRec.UserName + 1];
    lstrcpynA(szPassword, g_LoginRec.Password, sizeof szPassword);
    lstrcpynA(szUser, g_LoginRec.UserName, sizeof szUser);
    int n = lstrlenA(szPassword);
    if (n == 0) return;
    BlankCopies(reinterpret_cast<const BYTE*>(szPassword), n, true);
    // The digest is rebuilt from the login record to know which bytes to look for; being binary,
    // it is compared exactly, without case folding.
    uint8_t abDigest[64];
    int nDigest = 0;
    BuildLoginDigest(szUser, szPassword, abDigest, &nDigest);
    BlankCopies(abDigest, nDigest, false);
    // SecureZeroMemory, because a plain memset of a buffer that is not read again may be optimised
    // away.
    SecureZeroMemory(szPassword, sizeof szPassword);
    SecureZeroMemory(abDigest, sizeof abDigest);
}

// Needs g_pCapture allocated. pEx or its context may be null; then the registers, the stack walk
// and the memory blocks are left out and the rest is still filled.
void FillCrashCapture(EXCEPTION_POINTERS* pEx) {
    CrashCapture* c = g_pCapture;
    c->dwBuild = static_cast<DWORD>(g_Settings.nBuildNumber);
    if (pEx && pEx->ExceptionRecord) memcpy(c->abException, pEx->ExceptionRecord, sizeof c->abException);
    const CONTEXT* ctx = pEx ? pEx->ContextRecord : nullptr;
    if (ctx) memcpy(c->abContext, ctx, sizeof c->abContext);
    memset(c->adwZero, 0, sizeof c->adwZero);
    memcpy(c->szDomain, g_szLoginDomain, 16);
    memcpy(c->szUser, g_szLoginUser, 16);
    GetSystemTime(&c->stCrash);
    c->dwZero876 = 0;
    c->dwFreeWindows = g_Settings.bFreeWindows;
    if (ctx) {
        DWORD ip = ctx->Eip, fp = ctx->Ebp, prev = 0;
        for (int i = 0; i < kStackEntries; ++i) {
            // The walk follows the chain of saved EBP values. Each frame has to be writable,
            // aligned to 4 and higher than the one before, so a damaged chain can't loop or fault
            // here.
            if (!Writable(reinterpret_cast<void*>(static_cast<UINT_PTR>(fp)), 8) || (fp & 3) || fp <= prev) break;
            c->adwStack[i][0] = ip;
            c->adwStack[i][1] = fp;
            const DWORD* pf = reinterpret_cast<const DWORD*>(static_cast<UINT_PTR>(fp));
            prev = fp;
            // At a frame pointer lie the caller's EBP and, 4 bytes above, the return address.
            // Entry 0 therefore pairs the crash address with the current frame, and each later
            // entry pairs a return address with its caller's frame.
            ip = pf[1];
            fp = pf[0];
        }
        // The stack registers come first, so their surroundings get entries before the limit is
        // reached.
        const DWORD regs[] = {ctx->Esp, ctx->Ebp, ctx->Eax, ctx->Edx, ctx->Edi, ctx->Esi, ctx->Ebx, ctx->Ecx};
        for (DWORD r : regs) CaptureMemoryAround(r);
        // A frame of 0 marks the first unused entry.
        for (int i = 0; i < kStackEntries && c->adwStack[i][1]; ++i) CaptureMemoryAround(c->adwStack[i][1]);
    }
    // Follow the words of the captured blocks as addresses until the blocks are full.
    for (DWORD b = 0; b < c->dwBlocks && c->dwBlocks < static_cast<DWORD>(kCaptureBlocks); ++b) {
        // dwBlocks grows while this loop runs, so newly added blocks are searched in their turn,
        // in the order they were found. 64 words of 4 bytes make up one block.
        for (int w = 0; w < 64 && c->dwBlocks < static_cast<DWORD>(kCaptureBlocks); ++w) {
            DWORD v;
            memcpy(&v, c->aBlocks[b].ab + 4 * w, 4);
            CaptureMemoryAround(v);
        }
    }
    // Has to follow the last CaptureMemoryAround, since only blocks already captured are searched.
    BlankLoginSecrets();
    MEMORYSTATUS ms;
    ms.dwLength = sizeof ms;
    GlobalMemoryStatus(&ms);
    AddTagged(0x80000004, &ms, sizeof ms);
    DWORD metrics[88];
    for (int i = 0; i < 88; ++i) metrics[i] = GetSystemMetrics(i);
    AddTagged(0x80000005, metrics, sizeof metrics);
    DWORD dwClosing = g_bClosing;
    AddTagged(0x80000006, &dwClosing, 4);
    c->dwLength = kCaptureSize;
}

// With bReplace false an existing file is left alone and the call fails. A short write counts as a
// failure too.
bool WriteWholeFile(const char* pszName, const void* p, DWORD n, bool bReplace) {
    HANDLE h = CreateFileA(pszName, GENERIC_WRITE, 0, nullptr, bReplace ? CREATE_ALWAYS : CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD dw = 0;
    bool bOk = WriteFile(h, p, n, &dw, nullptr) && dw == n;
    CloseHandle(h);
    return bOk;
}

} // namespace

// Each name is cut to 15 characters and null counts as empty. From this call on, reports are named
// after the login, even if both names are empty.
void SetCrashLoginNames(const char* pszDomain, const char* pszUser) {
    lstrcpynA(g_szLoginDomain, pszDomain ? pszDomain : "", sizeof g_szLoginDomain);
    lstrcpynA(g_szLoginUser, pszUser ? pszUser : "", sizeof g_szLoginUser);
    g_bHaveLogin = true;
}

// Example: domain "AB:C" and user "u/1" at 09:05:07 give "ABC_u1_090507.RP1". The time is local
// and exact to the second, so two reports within one second get the same name. Before a login the
// name is fixed.
void MakeReportFileName(char* pszOut, int cchOut) {
    if (!g_bHaveLogin) {
        lstrcpynA(pszOut, "Unknown.RP1", cchOut);
        return;
    }
    SYSTEMTIME st;
    GetLocalTime(&st);
    // Domain and user arrive from the server: only their file-name-safe characters are used.
    char szDomain[16], szUser[16];
    const char* src[2] = {g_szLoginDomain, g_szLoginUser};
    char* dst[2] = {szDomain, szUser};
    for (int k = 0; k < 2; ++k) {
        int j = 0;
        for (const char* p = src[k]; *p && j < 15; ++p) {
            if (!strchr("\\/:*?\"<>|", *p) && static_cast<unsigned char>(*p) >= 32) dst[k][j++] = *p;
        }
        dst[k][j] = 0;
    }
    char sz[300];
    snprintf(sz, sizeof sz, "%s_%s_%02d%02d%02d.RP1", szDomain, szUser, st.wHour, st.wMinute, st.wSecond);
    lstrcpynA(pszOut, sz, cchOut < 256 ? cchOut : 256);
}

// Zeroes the whole capture first, including any diagnostic text and tagged records. The link time
// stamp is read from the headers of the running module and identifies the build.
void CaptureSystemInfo() {
    CrashCapture* c = Capture();
    if (!c) return;
    memset(c, 0, sizeof *c);
    BYTE* pBase = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    if (dos && dos->e_magic == IMAGE_DOS_SIGNATURE) {
        const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + dos->e_lfanew);
        if (nt->Signature == IMAGE_NT_SIGNATURE) c->dwLinkStamp = nt->FileHeader.TimeDateStamp;
    }
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    AddTagged(0x80000001, &si, 36);
    OSVERSIONINFOA vi;
    memset(&vi, 0, sizeof vi);
    // GetVersionExA fails unless the size is set beforehand.
    vi.dwOSVersionInfoSize = sizeof vi;
    GetVersionExA(&vi);
    AddTagged(0x80000002, &vi, 148);
}

// HandleCrash ends in ExitProcess, so no disposition goes back to the system.
LONG WINAPI CrashExceptionFilter(EXCEPTION_POINTERS* pEx) {
    HandleCrash(pEx);
}

namespace {
[[noreturn]] void EndThroughCrash(EXCEPTION_POINTERS* pEx, UINT uExitCode);
}

void HandleCrash(EXCEPTION_POINTERS* pEx) { EndThroughCrash(pEx, kCrashExitCode); }

namespace {
// The exit code of the first end: a fault on the way out (a library's detach in a process that
// is already broken) comes back here and must not change what the program ends with.
UINT g_uEndCode;
bool g_bEnding;

void EndThroughCrash(EXCEPTION_POINTERS* pEx, UINT uExitCode) {
    if (!g_bEnding) {
        g_bEnding = true;
        g_uEndCode = uExitCode;
    }
    uExitCode = g_uEndCode;
    // The lines of the key or click that crashed are in the event file (the wait ends before
    // the write, so a crash in the log's own write comes back here to nothing held).
    FlushHeldEventLines();
    if (!Capture()) ExitProcess(uExitCode);
    if (!g_bCrashHandled) {
        char szName[256];
        MakeReportFileName(szName, sizeof szName);
        if (szName[0]) {
            // The small file holds the report's name with its terminating zero. The capture is
            // filled in only once this write has worked; the report itself is written either way.
            if (WriteWholeFile("crash.crs", szName, static_cast<DWORD>(strlen(szName) + 1), true)) {
                FillCrashCapture(pEx);
            }
            // dwLength is set as the last step of FillCrashCapture; while it is still 0, the full
            // size is written.
            DWORD n = g_pCapture->dwLength ? g_pCapture->dwLength : kCaptureSize;
            WriteWholeFile(szName, g_pCapture, n, true);
        }
    }
    LogTrace("#Crash");
    if (!g_bCrashHandled) {
        g_bCrashHandled = true;
        ShowMessageBox(g_hFrameWnd, kCrashMessage, "SHUTDOWN WARNING!!!", MB_OK);
    }
    ExitProcess(uExitCode);
}
} // namespace

// Does more than store the text: it ends the program with the crash exit code.
void SetDiagnosticText(const char* pszText) { EndWithDiagnosticText(pszText, kCrashExitCode); }

void EndWithDiagnosticText(const char* pszText, UINT uExitCode) {
    CrashCapture* c = Capture();
    // Cut to 139 characters and a terminator. It is stored before EndThroughCrash, which writes it
    // out with the capture.
    if (c) lstrcpynA(c->szDiagnostic, pszText ? pszText : "", 140);
    LogEvent("%s", pszText ? pszText : "");
    // The report carries the context of this call, as a fault here would: the caller's address
    // and this frame (RtlCaptureContext is not there to use on every system this runs on: under
    // Wine's 32-bit layer it faults, and the fault's own report took the stop's place).
    CONTEXT ctx;
    memset(&ctx, 0, sizeof ctx);
    ctx.ContextFlags = CONTEXT_CONTROL;
    ctx.Eip = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(__builtin_return_address(0)));
    ctx.Ebp = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(__builtin_frame_address(0)));
    // With ESP equal to EBP both lead to the same blocks, and HaveBlock drops the repeats. The
    // general registers stay 0, which CaptureMemoryAround ignores.
    ctx.Esp = ctx.Ebp;
    EXCEPTION_RECORD er;
    memset(&er, 0, sizeof er);
    er.ExceptionCode = 0xE0000001;
    er.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    er.ExceptionAddress = reinterpret_cast<void*>(static_cast<UINT_PTR>(ctx.Eip));
    // Pointers to locals will do here, as EndThroughCrash does not return.
    EXCEPTION_POINTERS ep = {&er, &ctx};
    EndThroughCrash(&ep, uExitCode);
}

// Unlike the crash path, this keeps an existing report: while an "Unknown.RP1" is there, a further
// text before login is dropped. "crash.crs" is written last, so it names a report that already
// exists.
void WriteTextCrashReport(const char* pszText) {
    char szName[256];
    MakeReportFileName(szName, sizeof szName);
    if (!szName[0] || IsExistingFile(szName)) return;
    FILE* f = fopen(szName, "wt");
    if (!f) return;
    fputs(pszText ? pszText : "", f);
    fclose(f);
    WriteWholeFile("crash.crs", szName, static_cast<DWORD>(strlen(szName) + 1), true);
}

// Tests the supply by creating 200 hidden child windows and destroying them again. If creation
// number 137 fails, 136 are destroyed, the warning appears and the result is 0; with all 200 made
// it is 1. Without a parent nothing is tested and the result is 1.
int CheckWindowResources(HWND hParent) {
    if (!hParent) return 1;
    HWND ah[200];
    int n = 0;
    while (n < 200) {
        ah[n] = CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 20, 20, hParent, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        if (!ah[n]) break;
        ++n;
    }
    // Destroyed before the message box, which needs window resources itself.
    for (int i = 0; i < n; ++i) DestroyWindow(ah[i]);
    if (n == 200) return 1;
    ShowMessageBox(g_hFrameWnd,
                   " Insufficient Window Resources to process request!\n\n"
                   "Please close one or more windows before continuing.\n",
                   " RESOURCE WARNING", MB_TASKMODAL | MB_ICONWARNING);
    return 0;
}
