// The mutator, the per-input guards and the run and replay loops of the harness.
#include "robust/Robust.h"

#include <windows.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <exception>

#include "robust/RobustEntries.h"
#include "toolkit/EventLog.h"

namespace robust {

// Turns seed inputs into damaged ones, runs an entry on them and records what breaks. RunEntry()
// mutates seeds and ReplayEntry() repeats seeds and kept cases; both send their inputs through
// OneInput(), which catches exceptions, calls the entry's check and validates the heaps. Crashes,
// aborts and hangs end the process by way of DieWith(), which finds the input through statics that
// OneInput() sets beforehand. Entries() has to be called before inputs run, because it also moves
// the process into its temporary work folder.
unsigned g_nHangSeconds = 30;
// Zero or less turns heap validation off. A smaller number narrows down the guilty input but costs
// a walk through the heaps more often.
int g_nHeapCheckEvery = 8;

// ---- files ----

std::string SourceDir()
{
    const char* p = getenv("KD_SOURCE_DIR");
    return std::string(p && *p ? "Z:" : "") + (p && *p ? p : "..\\..");
}

// The folder the run started in: failing inputs are kept under it, while the readers work in
// a throw-away folder of their own (files they write land there).
static std::string StartDir()
{
    // The first call fixes the answer for the whole run, so it has to happen before the current
    // directory is changed.
    static std::string s_dir;
    if (s_dir.empty()) {
        char sz[MAX_PATH];
        GetCurrentDirectoryA(sizeof(sz), sz);
        s_dir = sz;
    }
    return s_dir;
}

// The folder is created on demand; when it already exists CreateDirectoryA just fails, and that
// result is ignored.
std::string OutDir()
{
    const char* p = getenv("KD_ROBUST_OUT");
    std::string d = p && *p ? p : StartDir() + "\\robust-failures";
    CreateDirectoryA(d.c_str(), nullptr);
    return d;
}

// The process id in the name keeps runs going at the same time apart. GetTempPathA's result ends
// in a backslash, so none is added.
std::string TempDir()
{
    static std::string s_dir;
    if (s_dir.empty()) {
        char sz[MAX_PATH];
        GetTempPathA(sizeof(sz), sz);
        s_dir = std::string(sz) + "kdrobust" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(s_dir.c_str(), nullptr);
    }
    return s_dir;
}

// Returns full paths, without directories, and sorted, so the order of inputs does not depend on
// the file system. A folder that is missing or has no match gives an empty list.
static std::vector<std::string> ListFiles(const std::string& dir, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\" + pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(dir + "\\" + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ReadSeeds(const std::string& prefix)
{
    std::vector<std::string> seeds;
    for (const std::string& path : ListFiles(SourceDir() + "\\tests\\robust\\seeds", prefix + ".*.bin")) {
        // Empty files are dropped, since they would give the mutator nothing to change.
        std::string s = ReadWholeFile(path);
        if (!s.empty())
            seeds.push_back(s);
    }
    return seeds;
}

// ---- the mutator ----

static void Put(std::string& s, size_t at, uint64_t v, int nBytes)
{
    // Writes the low byte first and stops at the end of the string, which never grows. Put(s, 2,
    // 0x1234, 2) stores 0x34 at offset 2 and 0x12 at 3.
    for (int k = 0; k < nBytes && at + k < s.size(); ++k)
        s[at + k] = static_cast<char>(v >> (8 * k));
}

// Offsets where a field starts or ends: frame starts and ends, the end of each header, every
// 4-byte step of a body; line ends and '=' of texts; every 4-byte step of records.
static std::vector<size_t> Boundaries(const std::string& s, InputShape shape)
{
    std::vector<size_t> b;
    if (shape == SHAPE_FRAMES) {
        for (auto& f : SplitFrames(s)) {
            b.push_back(f.first);
            b.push_back(f.first + 2);
            // f.second counts the 4-byte header too. A frame at 10 with length 12 gives 10 and 12,
            // then 14, 18 and 22, and 22 once more as its end.
            for (size_t k = 4; k <= f.second; k += 4)
                b.push_back(f.first + k);
            b.push_back(f.first + f.second);
        }
    } else if (shape == SHAPE_TEXT) {
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] == '\n' || s[i] == '=' || s[i] == ',' || s[i] == ' ' || s[i] == '\t')
                b.push_back(i);
    }
    // Offset 0 is pushed even for an empty string, so the result has at least one element and
    // callers may draw from it without a test.
    if (b.empty())
        for (size_t k = 0; k <= s.size(); k += 4)
            b.push_back(k);
    return b;
}

// Twelve values, matching the Below(12) draws that index them. Put() keeps the low bytes, so
// 0xFFFF written as one byte becomes 0xFF.
static const uint64_t kExtremes[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF,
                                     0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull};

static void MutateOnce(Rng& r, std::string& s, const Entry& e)
{
    const std::vector<std::string>& seeds = e.seeds;
    int op = r.Below(12);
    // An empty string has no byte to index, which several of the other cases need, so it is given
    // random bytes instead.
    if (s.empty())
        op = 9;
    // Split again for each mutation, because the previous one may have moved or broken the frames.
    auto frames = e.shape == SHAPE_FRAMES ? SplitFrames(s) : std::vector<std::pair<size_t, size_t>>();
    switch (op) {
    case 0: { // bit flips
        int n = 1 + r.Below(4);
        while (n--)
            s[r.Below(static_cast<int>(s.size()))] ^= static_cast<char>(1 << r.Below(8));
        break;
    }
    case 1: { // a byte set to an edge value
        static const char kBytes[] = {0, 1, 0x7F, static_cast<char>(0x80), static_cast<char>(0xFF),
                                      ' ', '\n', '=', '-', '9', '%', '\\'};
        s[r.Below(static_cast<int>(s.size()))] = kBytes[r.Below(sizeof(kBytes))];
        break;
    }
    case 2: { // cut near a field boundary
        auto b = Boundaries(s, e.shape);
        // Lands up to two bytes either side of the boundary: for 8 the cut falls from 6 to 10. It
        // is then clamped to the string, as a boundary may lie at its very start or end.
        long at = static_cast<long>(b[r.Below(static_cast<int>(b.size()))]) + r.Below(5) - 2;
        at = std::max(0L, std::min(at, static_cast<long>(s.size())));
        s.resize(static_cast<size_t>(at));
        break;
    }
    case 3: { // a frame's length field: 0, -1, the largest values, one past the buffer
        if (frames.empty()) {
            // Masking the low two bits aligns the field down to four bytes, so a draw of 7 writes
            // at 4.
            Put(s, r.Below(static_cast<int>(s.size())) & ~3u, kExtremes[r.Below(12)], 4);
            break;
        }
        auto f = frames[r.Below(static_cast<int>(frames.size()))];
        uint64_t nBody = f.second - 4;
        // The length field counts the body without the header. s.size() - f.first - 3 is one more
        // than the bytes left: a frame at 0 in a 20-byte buffer claims 17 where 16 follow.
        const uint64_t v[] = {0, 0xFFFF, 0xFFFE, 65531, 65532, nBody + 1, nBody ? nBody - 1 : 0,
                              s.size() - f.first - 3, nBody + 4, 1};
        Put(s, f.first + 2, v[r.Below(10)], 2);
        break;
    }
    case 4: { // a count, index or length field of a body set to an edge value
        size_t lo = 0, hi = s.size();
        if (!frames.empty()) {
            auto f = frames[r.Below(static_cast<int>(frames.size()))];
            lo = f.first + 4;
            hi = f.first + f.second;
        }
        // A frame with no body leaves no range to draw from, so this mutation does nothing.
        if (hi <= lo)
            break;
        int nBytes = (int[]){1, 2, 4, 4, 8}[r.Below(5)];
        // Fields wider than one byte start at an even distance from the body's start: a draw of 7
        // becomes 6.
        size_t at = lo + (r.Below(static_cast<int>(hi - lo)) & ~static_cast<size_t>(nBytes > 1 ? 1 : 0));
        // One time in four the value is the body's own size, one less or one more, which looks for
        // off-by-one limits; otherwise it is an extreme.
        uint64_t val = r.OneIn(4) ? static_cast<uint64_t>(hi - lo) + r.Below(3) - 1 : kExtremes[r.Below(12)];
        Put(s, at, val, nBytes);
        break;
    }
    case 5: { // a frame repeated (or, without frames, a range)
        if (!frames.empty()) {
            auto f = frames[r.Below(static_cast<int>(frames.size()))];
            std::string fr = s.substr(f.first, f.second);
            // Usually one to three copies, but one time in eight up to 200, to strain whatever
            // piles up per message.
            int n = 1 + r.Below(r.OneIn(8) ? 200 : 3);
            std::string rep;
            while (n--)
                rep += fr;
            s.insert(f.first, rep);
        } else {
            size_t a = r.Below(static_cast<int>(s.size()));
            // The copied range is held to 256 bytes and to what remains after a, so repeated
            // mutations do not double the input each time.
            size_t n = 1 + r.Below(static_cast<int>(std::min<size_t>(s.size() - a, 256)));
            s.insert(a, s.substr(a, n));
        }
        break;
    }
    case 6: { // spliced with another real input
        const std::string& o = seeds[r.Below(static_cast<int>(seeds.size()))];
        size_t a = r.Below(static_cast<int>(s.size()) + 1);
        size_t b = r.Below(static_cast<int>(o.size()) + 1);
        // Half the time both cuts are moved to frame starts, so the joined stream still splits
        // into frames and gets past the framing to the handlers. If the other input has no frames,
        // b stays at an arbitrary byte.
        if (!frames.empty() && r.OneIn(2)) {
            a = frames[r.Below(static_cast<int>(frames.size()))].first;
            auto of = SplitFrames(o);
            if (!of.empty())
                b = of[r.Below(static_cast<int>(of.size()))].first;
        }
        s = s.substr(0, a) + o.substr(b);
        break;
    }
    case 7: { // a zero-length or oversize body with an honest length
        if (frames.empty()) {
            s.insert(r.Below(static_cast<int>(s.size()) + 1), std::string(1 + r.Below(5000), 'A'));
            break;
        }
        auto f = frames[r.Below(static_cast<int>(frames.size()))];
        uint16_t nType;
        memcpy(&nType, s.data() + f.first, 2);
        std::string body = s.substr(f.first + 4, f.second - 4);
        if (r.OneIn(2))
            body.clear();
        else
            body.append(r.OneIn(4) ? 65531 - std::min<size_t>(body.size(), 65531) : 1 + r.Below(600),
                        r.OneIn(2) ? '\0' : '7');
        s.replace(f.first, f.second, MakeFrame(nType, body));
        break;
    }
    case 8: { // texts with no terminator
        size_t lo = 0, hi = s.size();
        if (!frames.empty()) {
            auto f = frames[r.Below(static_cast<int>(frames.size()))];
            lo = f.first + 4;
            hi = f.first + f.second;
        }
        // Headers are left alone, so the frame lengths stay true and the readers find bodies
        // without a single zero.
        for (size_t i = lo; i < hi; ++i)
            if (s[i] == '\0' || (e.shape == SHAPE_TEXT && (s[i] == '\n' || s[i] == '\r')))
                s[i] = 'W';
        break;
    }
    case 9: // random bytes inserted
        s.insert(r.Below(static_cast<int>(s.size()) + 1), [&] {
            std::string t(1 + r.Below(16), '\0');
            for (char& c : t)
                c = static_cast<char>(r.Next());
            return t;
        }());
        break;
    case 10: { // a range deleted
        size_t a = r.Below(static_cast<int>(s.size()));
        // Deletes 1 to 64 bytes, never reaching past the end.
        s.erase(a, 1 + r.Below(static_cast<int>(std::min<size_t>(s.size() - a, 64))));
        break;
    }
    default: { // a frame of another type (the same body under every dispatch)
        if (frames.empty()) {
            s[r.Below(static_cast<int>(s.size()))] ^= 0x20;
            break;
        }
        auto f = frames[r.Below(static_cast<int>(frames.size()))];
        uint16_t nType;
        memcpy(&nType, s.data() + f.first, 2);
        // Either any type below 6000 or the old type with one of its 16 bits flipped. Length and
        // body stay as they were, so another handler meets a body not meant for it.
        nType = r.OneIn(3) ? static_cast<uint16_t>(r.Below(6000)) : static_cast<uint16_t>(nType ^ (1 << r.Below(16)));
        Put(s, f.first, nType, 2);
        break;
    }
    }
}

// Needs at least one seed in the entry. Damage done before encoding arrives in well-formed encoded
// bytes and reaches the code behind the decoder; damage done afterwards strikes the decoder
// itself.
std::string Mutate(Rng& r, const Entry& e)
{
    std::string s = e.seeds[r.Below(static_cast<int>(e.seeds.size()))];
    const bool bAfter = e.encode && r.OneIn(2);  // on the encoded bytes, or on the plain stream
    if (bAfter)
        s = e.encode(s);
    // One to three mutations in most inputs, up to eight in about a quarter of them.
    int n = 1 + r.Below(r.OneIn(4) ? 8 : 3);
    while (n--)
        MutateOnce(r, s, e);
    if (e.encode && !bAfter)
        s = e.encode(s);
    return s;
}

// ---- guards ----

static const Entry* volatile s_pCurrent;
// Borrowed from OneInput()'s arguments, like the entry pointer, and to be followed only while
// s_bInInput is set; the string may be gone afterwards.
static const std::string* volatile s_pInput;
static volatile DWORD s_dwStart;
static volatile unsigned s_nLimitSeconds = 30;
static volatile LONG s_bInInput;
static volatile LONG s_bDying;

// 32-bit FNV-1a: xor first, then multiply, wrapping at 32 bits. It names kept inputs and separates
// the entries' random streams, so changing it alters which inputs a given seed produces.
static uint32_t Fnv(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// Writes the input under OutDir() as <entry>-<kind>-<hash>.bin; returns the file's name.
static std::string KeepInput(const Entry& e, const std::string& input, const char* pszKind)
{
    char sz[32];
    snprintf(sz, sizeof(sz), "%08x", Fnv(input));
    // The same input failing in the same way gets the same name, so repeats overwrite one file
    // instead of piling up.
    std::string path = OutDir() + "\\" + e.name + "-" + pszKind + "-" + sz + ".bin";
    WriteWholeFile(path, input);
    return path;
}

// A fault that ends the process: the input is written out first, then the report line.
static void DieWith(const char* pszKind)
{
    // The exchange returns the old value, so just the first caller goes on. The watchdog and the
    // running thread can both arrive here, and the report must not be written twice.
    if (InterlockedExchange(&s_bDying, 1))
        return;
    const Entry* e = s_pCurrent;
    const std::string* in = s_pInput;
    if (e && in && s_bInInput) {
        std::string path = KeepInput(*e, *in, pszKind);
        fprintf(stderr, "ROBUST FAULT %s %s: input written to %s\n", e->name.c_str(), pszKind, path.c_str());
    } else {
        fprintf(stderr, "ROBUST FAULT %s outside an input\n", pszKind);
    }
    // TerminateProcess does not flush the C runtime's streams, so buffered output would be lost
    // without these calls.
    fflush(stderr);
    fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
}

static LONG WINAPI OnCrash(EXCEPTION_POINTERS* pInfo)
{
    char sz[48];
    // The exception code becomes part of the file name: an access violation gives
    // "crash-c0000005".
    snprintf(sz, sizeof(sz), "crash-%08lx", pInfo && pInfo->ExceptionRecord
                                                 ? pInfo->ExceptionRecord->ExceptionCode : 0ul);
    DieWith(sz);
    return EXCEPTION_EXECUTE_HANDLER;
}

static void OnAbort(int) { DieWith("abort"); }

static DWORD WINAPI Watchdog(void*)
{
    for (;;) {
        Sleep(250);
        // The unsigned subtraction stays right when the tick counter wraps to zero. With polling
        // every 250 ms, a 30-second limit is noticed about a quarter of a second late at most.
        if (s_bInInput && GetTickCount() - s_dwStart > s_nLimitSeconds * 1000u)
            DieWith("hang");
    }
}

// A window an input opens for the trader (a modal dialog: a refused password change opens the
// dialog again) is answered "Cancel" as soon as it exists, as a trader who closes it would;
// otherwise its wait would read as a hang.
static LRESULT CALLBACK AnswerDialogs(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && s_bInInput) {
        const CBT_CREATEWNDA* c = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        HWND h = reinterpret_cast<HWND>(wParam);
        if (c && c->lpcs && !(c->lpcs->style & WS_CHILD) && (c->lpcs->style & WS_CAPTION))
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Both run loops call this, and the first call does the work. It must come from the thread that
// runs the inputs, because the dialog hook is bound to the calling thread.
void InstallGuards()
{
    static bool s_bDone;
    if (s_bDone)
        return;
    s_bDone = true;
    SetWindowsHookExA(WH_CBT, AnswerDialogs, nullptr, GetCurrentThreadId());
    SetUnhandledExceptionFilter(OnCrash);
    signal(SIGABRT, OnAbort);
    // A terminate handler may not return, yet DieWith() does so when another thread is already
    // reporting; abort() covers that case.
    std::set_terminate([] { DieWith("terminate"); abort(); });
    HANDLE h = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    if (h)
        CloseHandle(h);
}

// Every heap of the process is whole (the C runtime's heap included).
static bool HeapsWhole()
{
    HANDLE ah[64];
    DWORD n = GetProcessHeaps(64, ah);
    for (DWORD i = 0; i < n && i < 64; ++i)
        if (!HeapValidate(ah[i], 0, nullptr))
            return false;
    return true;
}

// One input under the guards; adds to the tally. False when the entry must stop (the heap is
// broken: nothing after it can be trusted).
static bool OneInput(const Entry& e, const std::string& input, Tally& t, long nIndex, bool bLast)
{
    s_pCurrent = &e;
    s_pInput = &input;
    s_dwStart = GetTickCount();
    // An entry may ask for more time than the global limit, never for less.
    s_nLimitSeconds = e.nHangSeconds > g_nHangSeconds ? e.nHangSeconds : g_nHangSeconds;
    // Raised last, after the pointers, start time and limit are in place, because the watchdog
    // thread reads them once it sees the flag.
    InterlockedExchange(&s_bInInput, 1);
    bool bTaken = true;
    std::string fault;
    try {
        bTaken = e.run(input);
    } catch (const std::exception& x) {
        fault = std::string("exception (") + x.what() + ")";
    } catch (...) {
        fault = "exception";
    }
    // Skipped after an exception, so the first fault is the one reported. The check still runs
    // with the flag raised, so a crash or hang inside it is charged to this input.
    if (fault.empty() && e.check) {
        std::string why = e.check();
        if (!why.empty())
            fault = "state (" + why + ")";
    }
    // The heaps are validated every few inputs; a broken heap keeps every input since the
    // last whole one (one of them broke it).
    static std::vector<std::string> s_sinceCheck;
    bool bHeapOk = true;
    if (g_nHeapCheckEvery > 0) {
        // The list is static and outlives a run, so the first input of each run empties it.
        if (nIndex == 0)
            s_sinceCheck.clear();
        s_sinceCheck.push_back(input);
        // With 8 and a run of 20 inputs the heaps are validated after indexes 7, 15 and 19; bLast
        // covers the final four, which would otherwise go unchecked.
        if ((nIndex + 1) % g_nHeapCheckEvery == 0 || bLast) {
            bHeapOk = HeapsWhole();
            if (!bHeapOk)
                for (const std::string& in : s_sinceCheck)
                    t.faults.push_back("heap: " + KeepInput(e, in, "heap"));
            s_sinceCheck.clear();
        }
    }
    InterlockedExchange(&s_bInInput, 0);
    ++t.nTried;
    if (!bTaken)
        ++t.nRefused;
    // The first letter tells the two kinds apart: texts made in the catch blocks start with
    // "exception", those from the check with "state".
    if (!fault.empty())
        t.faults.push_back(fault + ": " + KeepInput(e, input, fault[0] == 'e' ? "exception" : "state"));
    return bHeapOk;
}

Tally RunEntry(const Entry& e, uint64_t nSeed, long nCount)
{
    InstallGuards();
    Tally t;
    // Mixing in the entry's name gives the entries different streams for the same seed.
    uint64_t nBase = nSeed * 0x100000001B3ull ^ Fnv(e.name);
    for (long i = 0; i < nCount; ++i) {
        // Each input has its own generator, derived from the base and its index, so input i is the
        // same whatever earlier inputs drew and however many are run.
        Rng r(nBase + static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull);
        std::string input = Mutate(r, e);
        if (!OneInput(e, input, t, i, i + 1 == nCount))
            break;
    }
    return t;
}

Tally ReplayEntry(const Entry& e)
{
    InstallGuards();
    Tally t;
    std::vector<std::string> inputs;
    // Seeds are stored plain and need encoding here, whereas case files are replayed as they are:
    // KeepInput() writes the bytes as run() received them, already encoded.
    for (const std::string& s : e.seeds)
        inputs.push_back(e.encode ? e.encode(s) : s);
    for (const std::string& path : ListFiles(SourceDir() + "\\tests\\robust\\cases\\" + e.name, "*.bin"))
        inputs.push_back(ReadWholeFile(path));
    for (size_t i = 0; i < inputs.size(); ++i)
        if (!OneInput(e, inputs[i], t, static_cast<long>(i), i + 1 == inputs.size()))
            break;
    return t;
}

// ---- the registry ----

std::vector<Entry>& Entries()
{
    static std::vector<Entry> s_entries;
    static bool s_bMade;
    if (!s_bMade) {
        // Set before the adders run, so a call to Entries() from within one of them returns the
        // list so far instead of starting over.
        s_bMade = true;
        // Called for its effect: it records the starting folder before the next line leaves it,
        // and OutDir() relies on that.
        StartDir();
        SetCurrentDirectoryA(TempDir().c_str());
        // Event log lines gather in memory: a file append per line would be most of a run.
        SetEventLogBatch(true);
        // The order of these calls is the order of the entries in the list; an adder left out here
        // has its entries missing from the registry.
        AddWireEntries(s_entries);
        AddFileEntries(s_entries);
        AddCoreFileEntries(s_entries);
        AddLinkFileEntries(s_entries);
        AddFrameFileEntries(s_entries);
        AddControlBarFileEntries(s_entries);
        AddLayoutFileEntries(s_entries);
        AddStoreEntries(s_entries);
        AddLinkRowEntries(s_entries);
        AddDdeEntries(s_entries);
        AddSymbolInputEntries(s_entries);
        AddColorItemEntries(s_entries);
        AddQuotePageFileEntries(s_entries);
        AddMarketWatchFileEntries(s_entries);
        AddQuoteEntries(s_entries);
        AddColorSchemeEntries(s_entries);
        AddAboutFileEntries(s_entries);
        AddTagOrderTextEntries(s_entries);
        AddTradeReportEntries(s_entries);
        AddMsgLogEntries(s_entries);
        AddOrderTextEntries(s_entries);
        AddSpreadStrategyEntries(s_entries);
        AddSpreadTicketFileEntries(s_entries);
        AddSpindrelEntries(s_entries);
        AddSpindrelLayoutEntries(s_entries);
        AddExternalTicketFixEntries(s_entries);
        AddLevel2LinkEntries(s_entries);
        AddChartLinkEntries(s_entries);
        AddOrderGuardEntries(s_entries);
        AddRfqFileEntries(s_entries);
        AddOptionChainEntries(s_entries);
        AddDlxFileEntries(s_entries);
        AddAlgoDefaultsEntries(s_entries);
        AddPairsEntries(s_entries);
        AddBatchEntries(s_entries);
        AddBatchDayFileEntries(s_entries);
        AddShortSellFirmsEntries(s_entries);
        AddConfirmTextEntries(s_entries);
        AddConfirmFileEntries(s_entries);
        AddMontageFileEntries(s_entries);
        AddMontageBookEntries(s_entries);
        AddBookDepthEntries(s_entries);
        AddPortfolioRowEntries(s_entries);
        AddPositionRowEntries(s_entries);
        AddFillAlertFileEntries(s_entries);
        AddSymbolDefaultsFileEntries(s_entries);
        AddDynQuoteFileEntries(s_entries);
        AddFundQuoteFileEntries(s_entries);
        AddAccountsFileEntries(s_entries);
        AddStatusItemFileEntries(s_entries);
        AddPnLSettingsFileEntries(s_entries);
        AddAccMonFileEntries(s_entries);
        AddAlertWndFileEntries(s_entries);
        AddLevel2LayoutFileEntries(s_entries);
        AddBumpIncrementFileEntries(s_entries);
        AddPageFileEntries(s_entries);
        AddDevToolFileEntries(s_entries);
        AddChartDefFileEntries(s_entries);
        AddStockLoanEntries(s_entries);
        AddWorkOrderEntries(s_entries);
        AddAllocationEntries(s_entries);
        AddWdoFileEntries(s_entries);
        AddOtMenuFileEntries(s_entries);
        AddRouteListFileEntries(s_entries);
        AddLevel2DefaultsFileEntries(s_entries);
        AddChartHotKeyFileEntries(s_entries);
        AddMiniChartEntries(s_entries);
        AddNewsEntries(s_entries);
        AddTimeSalesEntries(s_entries);
        AddFormulaEntries(s_entries);
        AddKdOptionTextEntries(s_entries);
        AddOptionPageEntries(s_entries);
        AddOptionPageFileEntries(s_entries);
        AddBasketFileEntries(s_entries);
        AddScanEntries(s_entries);
        AddOmsEntries(s_entries);
    }
    // Later calls add nothing, so references to entries stay valid as long as callers do not
    // change the list themselves.
    return s_entries;
}

} // namespace robust
