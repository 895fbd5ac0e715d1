// The virtual slot of a member function under this compiler's ABI (two destructor slots come
// first), for the message windows' slot-order tests.
#ifndef KD_TESTS_MONITOR_ALERTSLOTS_H
#define KD_TESTS_MONITOR_ALERTSLOTS_H

#include <stdint.h>
#include <string.h>

namespace kdtest {

template <typename Pmf> int VirtualSlot(Pmf pmf)
{
    uintptr_t a[2];
    memcpy(a, &pmf, sizeof a);
    return static_cast<int>((a[0] - 1) / sizeof(void*));
}

} // namespace kdtest

#endif
