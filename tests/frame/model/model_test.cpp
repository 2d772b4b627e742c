// The plotter-model tests' fixture and record capture.
#include "model_test.h"

#include <morvaconf/kt_error_handler.h>
#include <morvamdl_stub/state.h>

#include <ostream>

namespace {

// Copies the record's fields into a Record that outlives the exception; a null origin or revision
// becomes an empty string, and the trace is read by index up to get_trace_count.
Record copy_of(const KT_Exception& record, Thrown thrown) {
  Record copy;
  copy.thrown = thrown;
  copy.severity = record.get_severity();
  copy.module = record.get_module();
  copy.message = record.get_message_id();
  copy.origin = record.get_origin() != nullptr ? record.get_origin() : L"";
  copy.item = record.get_item();
  copy.revision = record.get_revision() != nullptr ? record.get_revision() : L"";
  for (int index = 0; index < record.get_trace_count(); ++index) copy.trace.push_back(record.get_trace(index));
  return copy;
}

// Casts each wide character to char, so only ASCII text prints unchanged in failure messages.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

std::optional<Record> record_of(const std::function<void()>& action) {
  try {
    action();
  } catch (KT_Exception* record) {
    const Record copy = copy_of(*record, Thrown::as_pointer);
    delete record;
    return copy;
  } catch (const KT_Exception& record) {
    return copy_of(record, Thrown::as_value);
  }
  return std::nullopt;
}

void Model_Test::SetUp() {
  Host_Object_Test::SetUp();
  // Counts taken at the start, so that TearDown fails the test only for model files and iterators
  // it left open itself.
  m_model_files = morvamdl_stub::state().live_objects;
  m_iterators = morvamdl_stub::state().live_iterators;
}

void Model_Test::TearDown() {
  EXPECT_EQ(morvamdl_stub::state().live_objects, m_model_files) << "model files left open";
  EXPECT_EQ(morvamdl_stub::state().live_iterators, m_iterators) << "iterators left alive";
  // The stub state is reset only after the leak checks have read it.
  test_state::reset();
  Host_Object_Test::TearDown();
}

KT_Smart_Pointer<KT_Error_Handler> Model_Test::error_handler() { return new KT_Std_Error_Handler; }

void PrintTo(const Record& record, std::ostream* out) {
  *out << "{" << (record.thrown == Thrown::as_pointer ? "pointer" : "value") << ", message " << record.message << ", origin \"" << narrow(record.origin) << "\", item \""
       << narrow(record.item) << "\", trace " << record.trace.size() << "}";
}
