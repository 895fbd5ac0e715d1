// The native fuzz build's side of the harness: the entry points registered here are the
// harness's own (the same adders as the Wine program where their code needs no window), and
// libFuzzer feeds one of them, picked by KD_FUZZ_ENTRY, through its run call. An exception or
// a state the entry's check refuses is a fault: reported, then the input kept by libFuzzer.
//   KD_FUZZ_ENTRY=wire.plain kdfuzz [libFuzzer options] [corpus...]
//   kdfuzz --list                  the entry points of this build
//   kdfuzz --seeds ENTRY DIR       writes the entry's seeds and kept cases into DIR
#include <dirent.h>
#include <ftw.h>
#include <glob.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "FuzzEntries.h"
#include "robust/Robust.h"
#include "robust/WireStream.h"
#include "toolkit/EventLog.h"

namespace robust {

std::string SourceDir()
{
    const char* p = getenv("KD_SOURCE_DIR");
    return p && *p ? p : KD_FUZZ_SOURCE_DIR;
}

std::string OutDir()
{
    const char* p = getenv("KD_ROBUST_OUT");
    std::string d = p && *p ? p : "robust-failures";
    mkdir(d.c_str(), 0777);
    return d;
}

static int RemoveOne(const char* pszPath, const struct stat*, int, struct FTW*) { return remove(pszPath); }

// The throw-away folder and what the readers left in it, at the end of the run.
static void RemoveTempDir()
{
    nftw(TempDir().c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TempDir()
{
    static std::string s_dir;
    if (s_dir.empty()) {
        const char* p = getenv("TMPDIR");
        std::string t = std::string(p && *p ? p : "/tmp") + "/kdfuzz.XXXXXX";
        std::vector<char> sz(t.begin(), t.end());
        sz.push_back(0);
        s_dir = mkdtemp(sz.data()) ? sz.data() : ".";
        if (s_dir != ".")
            atexit(RemoveTempDir);
    }
    return s_dir;
}

static std::vector<std::string> Glob(const std::string& pattern)
{
    std::vector<std::string> v;
    glob_t g;
    if (glob(pattern.c_str(), 0, nullptr, &g) == 0)
        for (size_t i = 0; i < g.gl_pathc; ++i)
            v.push_back(g.gl_pathv[i]);
    globfree(&g);
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> ReadSeeds(const std::string& prefix)
{
    std::vector<std::string> seeds;
    for (const std::string& path : Glob(SourceDir() + "/tests/robust/seeds/" + prefix + ".*.bin")) {
        std::string s = ReadWholeFile(path);
        if (!s.empty())
            seeds.push_back(s);
    }
    return seeds;
}

std::vector<Entry>& Entries()
{
    static std::vector<Entry> s_entries;
    static bool s_bMade;
    if (!s_bMade) {
        s_bMade = true;
        // The readers work in the throw-away folder, as in the Wine harness.
        if (chdir(TempDir().c_str()) != 0)
            perror("kdfuzz: temporary folder");
        // Event log lines gather in memory, as in the Wine harness.
        SetEventLogBatch(true);
        AddNativeEntries(s_entries);
    }
    return s_entries;
}

} // namespace robust

using namespace robust;

static const Entry* s_pEntry;

// The seeds as the entry takes them (encoded where it encodes) and every kept case.
static int WriteSeeds(const Entry& e, const std::string& dir)
{
    mkdir(dir.c_str(), 0777);
    std::vector<std::string> inputs;
    for (const std::string& s : e.seeds)
        inputs.push_back(e.encode ? e.encode(s) : s);
    for (const std::string& path : Glob(SourceDir() + "/tests/robust/cases/" + e.name + "/*.bin"))
        inputs.push_back(ReadWholeFile(path));
    int n = 0;
    for (const std::string& in : inputs) {
        char sz[32];
        snprintf(sz, sizeof sz, "/seed-%08x", InputHash(in));
        n += WriteWholeFile(dir + sz, in) ? 1 : 0;
    }
    return n;
}

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    char** argv = *pArgv;
    if (*pArgc >= 2 && strcmp(argv[1], "--list") == 0) {
        for (const Entry& e : Entries())
            printf("%s\n", e.name.c_str());
        exit(0);
    }
    // The folder is made absolute before the registry moves into its temporary folder.
    if (*pArgc >= 4 && strcmp(argv[1], "--seeds") == 0) {
        std::string dir = argv[3];
        if (dir[0] != '/') {
            char sz[4096];
            dir = std::string(getcwd(sz, sizeof sz) ? sz : ".") + "/" + dir;
        }
        const Entry* e = FindEntry(argv[2]);
        if (!e) {
            fprintf(stderr, "kdfuzz: no entry point %s (--list names them)\n", argv[2]);
            exit(2);
        }
        printf("%d\n", WriteSeeds(*e, dir));
        exit(0);
    }
    const char* pszName = getenv("KD_FUZZ_ENTRY");
    if (!pszName || !*pszName) {
        fprintf(stderr, "kdfuzz: set KD_FUZZ_ENTRY to an entry point (--list names them)\n");
        exit(2);
    }
    // Corpus and input paths are read before the registry changes folder: libFuzzer resolves
    // them itself, so relative ones are made absolute here.
    static std::vector<std::string> s_args;
    static std::vector<char*> s_argv;
    char sz[4096];
    const std::string cwd = getcwd(sz, sizeof sz) ? sz : ".";
    for (int i = 0; i < *pArgc; ++i) {
        std::string a = argv[i];
        if (i > 0 && a[0] != '-' && a[0] != '/')
            a = cwd + "/" + a;
        else if (a.rfind("-artifact_prefix=", 0) == 0 && a[17] != '/')
            a = "-artifact_prefix=" + cwd + "/" + a.substr(17);
        else if (a.rfind("-dict=", 0) == 0 && a[6] != '/')
            a = "-dict=" + cwd + "/" + a.substr(6);
        s_args.push_back(a);
    }
    for (std::string& a : s_args)
        s_argv.push_back(&a[0]);
    s_argv.push_back(nullptr);
    *pArgv = s_argv.data();
    s_pEntry = FindEntry(pszName);
    if (!s_pEntry) {
        fprintf(stderr, "kdfuzz: no entry point %s in the native build (--list names them)\n", pszName);
        exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const Entry& e = *s_pEntry;
    const std::string input(reinterpret_cast<const char*>(pData), nSize);
    std::string fault;
    try {
        e.run(input);
    } catch (const std::exception& x) {
        fault = std::string("exception (") + x.what() + ")";
    } catch (...) {
        fault = "exception";
    }
    if (fault.empty() && e.check) {
        std::string why = e.check();
        if (!why.empty())
            fault = "state (" + why + ")";
    }
    if (!fault.empty()) {
        fprintf(stderr, "==kdfuzz== FAULT in %s: %s\n", e.name.c_str(), fault.c_str());
        abort();
    }
    return 0;
}
