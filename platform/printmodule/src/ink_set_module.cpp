// An ink-set module: it only tells the job module who it is (ZV_MODULE_IDENTITY, set per module).
extern "C" __attribute__((visibility("default"))) const char* ZvModuleIdentity() { return ZV_MODULE_IDENTITY; }
