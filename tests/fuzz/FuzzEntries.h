// The entry points of the native fuzz build.
#ifndef KD_TESTS_FUZZ_FUZZENTRIES_H
#define KD_TESTS_FUZZ_FUZZENTRIES_H

#include <vector>

#include "robust/Robust.h"
#include "robust/RobustEntries.h"

namespace robust {

// Every entry point of this build (FuzzEntries.cpp).
void AddNativeEntries(std::vector<Entry>& v);
// The links' receive path from the stream buffers to the feed (WireCoreEntries.cpp).
void AddWireCoreEntries(std::vector<Entry>& v);

} // namespace robust

#endif
