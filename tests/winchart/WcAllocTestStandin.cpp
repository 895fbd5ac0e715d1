// The library heap's two calls for the sources tested here without the library's core.
#include <windows.h>

#include <stddef.h>

void* ChartLibAlloc(size_t cb) { return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, cb); }
void ChartLibFree(void* p) {
    if (p) HeapFree(GetProcessHeap(), 0, p);
}
