// Resource ids of the allocation library.
// Dependency rule: none; plain #defines, included by the resource script as well as the code.
#define IDD_ALLOCATIONS 412
#define IDD_ALLOC_SETUP 413
#define IDC_AL_ACCOUNTS 2470
#define IDC_AL_POSITIONS 2457
#define IDC_AL_SETUP 1255
#define IDC_AL_STATUS 1240
#define IDC_AL_STATUS2 1247
#define IDC_AL_ASSIGN 2455
#define IDC_AL_REFRESH 1134
#define IDC_AL_SYMBOL 2469
#define IDC_AL_TOTAL 1175
#define IDC_AL_AVG 2460
#define IDC_AL_COST 2462
#define IDC_AL_ALLOCATED 2464
#define IDC_AL_AVAILABLE 2466
#define IDC_AL_NEWAVG 2468
#define IDC_AL_RESET 2290
#define IDC_AL_EXPORT 1125
#define IDC_AL_PRINT 2607
#define IDC_AL_UNALLOCATED 2195
#define IDC_AL_PRINT_TABLE 1234
#define IDC_AS_ACCOUNT 1195
#define IDC_AS_NOTE 2645
#define IDC_AS_TABS 2662
#define IDC_AS_GRID 2471
#define IDC_AS_TABLE_FIRST 5000
// The Account Allocations window's timer: a focus move in the positions table is queried when it
// fires, 200 ms after the last move, so quick moves query only the row the focus stays on.
#define IDT_AL_SELECTION 0x8000
