// The job interface of the print module ZV_MOD5 as the host calls it: the types of its entry points
// and of the output callback. The blocks are named only; their byte layout is in README.md.
#pragma once

#include <cstdint>

struct PrintJobInfo;
struct PrintModuleInfo;
struct PrintPageInfo;
struct BandRect;
struct BandBuffer;
struct BandExtra;

// Receives `size` bytes of the printer stream; answers non-zero when it took them.
typedef int32_t (*PrintOutputCallback)(int32_t context, const void* data, int32_t size);

typedef int32_t (*PrintInitJob)(uint32_t* handle, const PrintJobInfo* job, const PrintModuleInfo* modules);
typedef int32_t (*PrintInitPage)(uint32_t handle, const PrintPageInfo* page);
typedef int32_t (*PrintBandOut)(uint32_t handle, const BandRect* band, const BandBuffer* buffer, int32_t argument,
                                const BandRect* page, const BandExtra* extra);
// TerminatePage, DestroyJob, ResetJob and TerminatePageEx.
typedef int32_t (*PrintJobCall)(uint32_t handle);
