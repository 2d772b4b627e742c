// The one way a test drives a stand-in: injected failures, queued answers for operations that ask a
// user, and one reset for every stand-in in the process.
//
// Operations are named "library:operation" ("win32:LoadLibraryW", "morva:KT_Object::operator new",
// "morvaconf:KT_Plotter_IO::write"); each stand-in's header lists the names it checks and what the
// code of a failure means there (an error number, a count of bytes accepted...).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#define TEST_STATE_API __attribute__((visibility("default")))

namespace test_state {

// Whether an injected failure fires once or at every counted call from its first on.
enum class Times { once, from_then_on };

struct Failure_Options {
  long nth = 1;                // the counted call, from now, that fails first (1 = the next one)
  Times times = Times::once;
  long code = 0;               // what the failing call gives; meaning per operation
  std::wstring subject;        // when not empty, only calls whose subject contains it count
};

// The options of a failure at the `nth` counted call only, and of one at every counted call from
// the `nth` on.
inline Failure_Options once(long nth = 1, long code = 0, std::wstring subject = {}) {
  return {nth, Times::once, code, std::move(subject)};
}
inline Failure_Options from_then_on(long nth = 1, long code = 0, std::wstring subject = {}) {
  return {nth, Times::from_then_on, code, std::move(subject)};
}

// Makes a named operation fail while the guard lives; reset() withdraws it too.
class TEST_STATE_API Failure {
 public:
  explicit Failure(std::string operation, Failure_Options options = {});
  ~Failure();
  Failure(const Failure&) = delete;
  Failure& operator=(const Failure&) = delete;

 private:
  unsigned long m_id;
};

// The stand-in's side: counts one call of `operation` against every failure injected for it (calls
// whose subject does not match are not counted) and answers the code when this call is to fail.
TEST_STATE_API std::optional<long> injected_failure(std::string_view operation, std::wstring_view subject = {});

// Queues an answer that the next call of `operation` gives instead of its default (first queued,
// first used).
TEST_STATE_API void queue_answer(std::string operation, long answer);
// The stand-in's side: the next queued answer of `operation`, which is used up; none when empty.
TEST_STATE_API std::optional<long> next_answer(std::string_view operation);

// Registers a stand-in's own reset: it forgets the library's recorded calls and captures and puts
// its settings back to their defaults. What exists (live objects, loaded modules, pool holders,
// their counts) is kept. Stand-ins register once, when they load; a library that registers stays
// loaded for the rest of the process, so that no reset outlives its code.
TEST_STATE_API void on_reset(void (*forget)());

// Withdraws every injected failure and queued answer, then runs every registered stand-in reset.
// Test fixtures call it in SetUp and TearDown.
TEST_STATE_API void reset();

}  // namespace test_state
