#pragma once
#include <cstddef>
#include <cstdint>

// The two routines through which a chart holds its blocks. A slot is the place that keeps the
// block's reference. Either stops the program when it has no slot (and the first when the
// memory runs out): these are the chart's only reaction to exhausted memory and to a missing
// block reference. A null reference in a slot is an empty slot, not a fault.

const unsigned kBlockZeroFill = 64;

// Frees the block held in the slot and stores a new block of cb bytes (zero-filled with
// kBlockZeroFill); returns it. No slot or a failed allocation: "Exit - No 2", exit code -2.
void* ReallocGlobalBlock(void** ppSlot, unsigned uFlags, size_t cb);
// Frees the block held in the slot and clears the slot. No slot: "Exit - No 3", exit code -3.
void DropGlobalBlock(void** ppSlot);

// The same for the 32-bit reference words of the chart records.
void* ReallocGlobalBlock(uint32_t* pSlot, unsigned uFlags, size_t cb);
void DropGlobalBlock(uint32_t* pSlot);

template <class T>
T* ReallocGlobalBlock(T** ppSlot, unsigned uFlags, size_t cb) {
    return static_cast<T*>(ReallocGlobalBlock(reinterpret_cast<void**>(ppSlot), uFlags, cb));
}
template <class T>
void DropGlobalBlock(T** ppSlot) {
    DropGlobalBlock(reinterpret_cast<void**>(ppSlot));
}
