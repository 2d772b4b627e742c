// The job module ZV_MOD5 as the page job holds it: loaded from driver_module_folder with the entry
// points the job calls, and unloaded when the holder goes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "driver/band_records.h"
#include "driver/print_blocks.h"

class Print_Module {
 public:
  using Init_Job = PrintInitJob;
  using Init_Page = PrintInitPage;
  using Band_Out = PrintBandOut;
  using Job_Call = PrintJobCall;

  // Nothing loaded.
  Print_Module() = default;
  ~Print_Module() { unload(); }
  Print_Module(const Print_Module&) = delete;
  Print_Module& operator=(const Print_Module&) = delete;

  // Loads "ZV_MOD5.DLL" from driver_module_folder and looks up its entry points (ResetJob and
  // TerminatePageEx too, which the job never calls). Null on success; else what is missing, a static
  // text: the module's file name when it does not load, or the name of an entry point that the job
  // calls and the module lacks (the module is unloaded again then).
  const wchar_t* load();
  // Unloads the module; harmless when none is loaded.
  void unload() noexcept;

  // The entry points; set only while the module is loaded.
  Init_Job InitJob = nullptr;
  Init_Page InitPage = nullptr;
  Band_Out BandOut = nullptr;
  Job_Call TerminatePage = nullptr;
  Job_Call DestroyJob = nullptr;
  Job_Call ResetJob = nullptr;
  Job_Call TerminatePageEx = nullptr;

 private:
  HMODULE m_module = nullptr;
};
