// The mutation harness: every reader of outside bytes is an entry point fed mutated inputs,
// made from real inputs by seeded mutations, through the call the program itself uses. A run
// counts, per entry point, the inputs tried and refused and every crash, hang, exception or
// heap fault; each failing input is written out as a file, and kept inputs are replayed.
#ifndef KD_TESTS_ROBUST_ROBUST_H
#define KD_TESTS_ROBUST_ROBUST_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace robust {

// A small, fast generator; one sequence per (seed, entry, input number), so a run can be
// repeated and any single input regenerated.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    // 0 .. n-1 (0 when n <= 0).
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint64_t>(n)) : 0; }
    bool OneIn(int n) { return Below(n) == 0; }

private:
    uint64_t m_s;
};

// How the bytes of an entry are laid out, so mutations can hit its fields and boundaries.
enum InputShape {
    SHAPE_FRAMES,  // {uint16 type, uint16 body length, body} one after another
    SHAPE_TEXT,    // lines of text (settings, lists)
    SHAPE_BINARY   // fixed records
};

struct Entry {
    std::string name;
    InputShape shape = SHAPE_FRAMES;
    std::vector<std::string> seeds;  // well-formed inputs the mutations start from
    // When set, the seeds are plain frame streams and the entry's input is what Encode makes
    // of one (a compressed or ciphered stream): a mutation lands before or after encoding.
    std::function<std::string(const std::string&)> encode;
    // Feeds one input; false when the reader refused it (closed its link, reported a bad value).
    std::function<bool(const std::string&)> run;
    // After an input: empty when the reader's own state is whole, else what is wrong.
    std::function<std::string()> check;
    // The watchdog's limit per input when it is longer than the run's (a reader that opens
    // windows for what it reads takes seconds per window under emulation); 0 for the run's.
    unsigned nHangSeconds = 0;
};

// Every registered entry point (made once, on first use).
std::vector<Entry>& Entries();
const Entry* FindEntry(const std::string& name);

struct Tally {
    long nTried = 0;
    long nRefused = 0;
    std::vector<std::string> faults;  // "kind: file written"
};

// count mutated inputs of one entry, numbered from the seed.
Tally RunEntry(const Entry& e, uint64_t nSeed, long nCount);
// Every kept input of the entry (tests/robust/cases/<entry>/*.bin) and every seed unchanged.
Tally ReplayEntry(const Entry& e);
// One mutated input (exposed for the tests of the mutator itself).
std::string Mutate(Rng& rng, const Entry& e);

// The frames of a stream as {offset, length including the header}; a tail that is not a whole
// frame is left out.
std::vector<std::pair<size_t, size_t>> SplitFrames(const std::string& s);
std::string MakeFrame(int nType, const std::string& body);

// Files the harness reads: the source tree (KD_SOURCE_DIR) and where failing inputs go
// (KD_ROBUST_OUT, else "robust-failures" under the working directory).
std::string SourceDir();
std::string OutDir();
std::vector<std::string> ReadSeeds(const std::string& prefix);
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
std::string TempDir();  // a throw-away folder of this run, made on first use
// Writes the input as the file of that name in the throw-away folder; its path.
std::string InputFile(const char* pszName, const std::string& in);

// The per-input guards: installed once (crash filter, abort handler, watchdog thread).
void InstallGuards();
extern unsigned g_nHangSeconds;  // the watchdog's limit per input
extern int g_nHeapCheckEvery;    // validate every heap after this many inputs (0 never)

} // namespace robust

#endif
