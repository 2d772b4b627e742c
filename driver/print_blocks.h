// The parameter blocks that the device fills for the print module's job; their layouts come with
// the print-module job.
#pragma once

struct PrintJobInfo;
struct PrintAdjustInfo;
struct PrintModeInfo;
struct PrintModuleInfo;
struct PrintPageInfo;
