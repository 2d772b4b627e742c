// Test state of the morvaconf stand-in: the smart-pointer pool's calls and holder counts.
// Also the factory's call log, the failures injected into the factory, the copying setters and the
// plotter output, and the bytes the plotter output captured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "morva/morva_api.h"

namespace morvaconf_stub {

struct State {
  // KT_SPMem_Pool::add_reference / remove_reference calls with a non-null pointee.
  long add_calls = 0;
  long remove_calls = 0;
  // remove_reference calls for a pointee that had no holder.
  long unmatched_removals = 0;

  // KT_Std_Plotter_Class_Factory methods called, by name ("KD_Create_Model"...), in call order.
  std::vector<std::string> factory_calls;

  // Bytes that KT_Plotter_IO::write accepted, in order, whether they went to a file or the printer.
  std::vector<unsigned char> io_output;
  // KT_Plotter_IO::begin_document calls, begin_page calls that answered true, end_page calls
  // that ended a page.
  long io_documents = 0;
  long io_pages_begun = 0;
  long io_pages_ended = 0;

  // Injected failures; use the guards below rather than these fields.
  struct Named_Failure {
    unsigned long id;
    std::string name;
    long calls_left;  // the call that brings this to 0 fails; later calls succeed
  };
  std::vector<Named_Failure> failures;
  struct Short_Write {
    unsigned long id;
    long calls_left;   // the KT_Plotter_IO::write that brings this to 0 is short
    int32_t accepted;  // bytes that write accepts (at most what it was given)
  };
  std::vector<Short_Write> short_writes;
};

// The one state object.
MORVA_API State& state();
// Zeroes the call counts. The pool's holders belong to live smart pointers and are kept.
// It also clears the factory's call log, the capture, the output counts and every injected failure.
MORVA_API void reset();
// Holders that the pool has registered for `pointee` (0 when none).
MORVA_API long holders(const void* pointee);

// Makes the `nth` call from now (n >= 1) of the operation `name` fail once; withdrawn when the
// guard goes. Names: a factory method ("KD_Create_Raster_Capabilities": it answers null), a
// copying setter qualified by its class ("KT_Std_Plotter_Capabilities::set_media_capabilities",
// "KT_Std_Plotter_Definition::set_shoebox", "KT_Custom_Entry::set_data"...: it throws KT_Error
// 100 with that origin), or "KT_Plotter_IO::begin_page" (it answers false).
class MORVA_API Failure {
 public:
  explicit Failure(std::string name, long nth = 1);
  ~Failure();
  Failure(const Failure&) = delete;
  Failure& operator=(const Failure&) = delete;

 private:
  unsigned long m_id;
};

// Makes the `nth` KT_Plotter_IO::write from now (n >= 1) accept at most `accepted` bytes (0 or
// more); withdrawn when the guard goes.
class MORVA_API Short_Write_Failure {
 public:
  Short_Write_Failure(long nth, int32_t accepted);
  ~Short_Write_Failure();
  Short_Write_Failure(const Short_Write_Failure&) = delete;
  Short_Write_Failure& operator=(const Short_Write_Failure&) = delete;

 private:
  unsigned long m_id;
};

}  // namespace morvaconf_stub
