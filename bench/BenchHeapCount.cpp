// The --wrap targets of malloc, calloc and realloc: each call is counted while g_bCountHeap is set.
#include "BenchHeapCount.h"

#include <stddef.h>

long g_nHeapCalls;
bool g_bCountHeap;

extern "C" {
void* __real_malloc(size_t);
void* __real_calloc(size_t, size_t);
void* __real_realloc(void*, size_t);
void* __wrap_malloc(size_t n)
{
    if (g_bCountHeap) g_nHeapCalls++;
    return __real_malloc(n);
}
void* __wrap_calloc(size_t a, size_t b)
{
    if (g_bCountHeap) g_nHeapCalls++;
    return __real_calloc(a, b);
}
void* __wrap_realloc(void* p, size_t n)
{
    if (g_bCountHeap) g_nHeapCalls++;
    return __real_realloc(p, n);
}
}
