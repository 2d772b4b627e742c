// Fixture of the plotter-model tests: resets the stand-ins, fails a test that leaves a host object,
// a host allocation, a model file or an iterator behind, and captures failure records.
#pragma once

#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_exception.h>
#include <morvaconf/kt_smart_pointer.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/host_object_test.h"

// How a failure record was thrown: the plug-in throws its own by value; records of the host's
// model library arrive as pointers.
enum class Thrown { as_value, as_pointer };

// What a failure record said.
struct Record {
  Thrown thrown = Thrown::as_value;
  int severity = 0;
  HINSTANCE module = nullptr;
  int message = 0;
  std::wstring origin;
  std::wstring item;
  std::wstring revision;
  std::vector<std::wstring> trace;
};

// Runs `action` and answers the failure record that it threw, by value or as a pointer (which is
// deleted); nullopt when it threw none.
std::optional<Record> record_of(const std::function<void()>& action);

class Model_Test : public Host_Object_Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new standard error handler with one holder.
  static KT_Smart_Pointer<KT_Error_Handler> error_handler();

 private:
  long m_model_files = 0;
  long m_iterators = 0;
};

// Prints a record in a failed expectation.
void PrintTo(const Record& record, std::ostream* out);
