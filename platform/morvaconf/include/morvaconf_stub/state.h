// Test state of the morvaconf stand-in: the smart-pointer pool's calls and holder counts, the
// factory's call log, and the plotter output's page counts and bounded capture.
// Failures go through the shared test state, under operation(name):
//   a factory method ("KD_Create_Raster_Capabilities")   the failing call answers null
//   a copying setter qualified by its class ("KT_Std_Plotter_Capabilities::set_media_capabilities",
//     "KT_Std_Plotter_Definition::set_shoebox", "KT_Custom_Entry::set_data"...)
//                                                       it throws KT_Error 100 with that origin
//   "KT_Plotter_IO::begin_page"                         it answers false
//   "KT_Plotter_IO::write"                              it accepts at most the failure's code in
//                                                       bytes (0 or more)
// test_state::reset() zeroes the counts, clears the call log and the capture and puts the capture's
// limit and consumer back; the pool's holders belong to live smart pointers and are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <test_state/test_state.h>

#include "morva/morva_api.h"

namespace morvaconf_stub {

// The name under which the shared test state knows the operation `name` of this library.
inline std::string operation(const std::string& name) { return "morvaconf:" + name; }

// What KT_Plotter_IO::write accepted, file or printer alike. A whole page at 720 dots per inch
// passes through it, so it keeps only the first `limit` bytes; a test that needs all of them reads
// them piecewise through `consumer`.
struct MORVA_API Output_Capture {
  static constexpr std::size_t kDefaultLimit = std::size_t{4} << 20;

  // Bytes accepted since the last reset, kept or not.
  std::uint64_t total = 0;
  // The first of them, at most `limit`.
  std::vector<unsigned char> kept;
  std::size_t limit = kDefaultLimit;
  // Whether bytes came beyond `limit` (they are counted and passed on, not kept).
  bool overflowed = false;
  // When set, receives every accepted piece in order; the bytes are valid during the call only.
  std::function<void(const unsigned char* bytes, std::size_t size)> consumer;

  // Counts, keeps what fits and passes on `size` accepted bytes.
  void take(const unsigned char* bytes, std::size_t size);
};

struct State {
  // KT_SPMem_Pool::add_reference / remove_reference calls with a non-null pointee.
  long add_calls = 0;
  long remove_calls = 0;
  // remove_reference calls for a pointee that had no holder.
  long unmatched_removals = 0;

  // KT_Std_Plotter_Class_Factory methods called, by name ("KD_Create_Model"...), in call order.
  std::vector<std::string> factory_calls;

  // The bytes that KT_Plotter_IO::write accepted.
  Output_Capture io_output;
  // KT_Plotter_IO::begin_document calls, begin_page calls that answered true, end_page calls
  // that ended a page.
  long io_documents = 0;
  // The document info that the last begin_document call was given (compared, never read; null
  // before any call).
  const void* io_document_info = nullptr;
  long io_pages_begun = 0;
  long io_pages_ended = 0;
};

// The one state object.
MORVA_API State& state();
// Holders that the pool has registered for `pointee` (0 when none).
MORVA_API long holders(const void* pointee);

}  // namespace morvaconf_stub
