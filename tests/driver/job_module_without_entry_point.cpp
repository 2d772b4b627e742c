// A job module that lacks one entry point: built once per entry point the page job calls, with
// WITHOUT_<name> defined for the one left out. The others answer success and write nothing; the job
// must refuse the module before it calls any of them.
#include <cstdint>

#define JOB_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef WITHOUT_InitJob
JOB_MODULE_EXPORT int32_t InitJob(uint32_t* handle, const void*, const void*) {
  *handle = 1;
  return 0;
}
#endif
#ifndef WITHOUT_InitPage
JOB_MODULE_EXPORT int32_t InitPage(uint32_t, const void*) { return 0; }
#endif
#ifndef WITHOUT_BandOut
JOB_MODULE_EXPORT int32_t BandOut(uint32_t, const void*, const void*, int32_t, const void*, const void*) { return 0; }
#endif
#ifndef WITHOUT_TerminatePage
JOB_MODULE_EXPORT int32_t TerminatePage(uint32_t) { return 0; }
#endif
#ifndef WITHOUT_DestroyJob
JOB_MODULE_EXPORT int32_t DestroyJob(uint32_t) { return 0; }
#endif
