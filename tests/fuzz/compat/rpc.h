// The identifier calls the link layer's sources make, for the native fuzz build.
#pragma once
#include <windows.h>
typedef GUID UUID;
typedef long RPC_STATUS;
#define RPC_S_OK 0
// A new identifier from the host's random numbers.
RPC_STATUS UuidCreate(UUID* p);
