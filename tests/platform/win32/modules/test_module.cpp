// A module for the loader tests: a resource section in its file, an entry point that reports each
// call to the test program, and one export. Built twice: with an entry point that accepts the load
// and with one that refuses it.
#include <win32_image.h>

#include "entry_log.h"
#include "test_module_image.h"

namespace {

constexpr auto kSection = section_builder::as_array<test_image::section>();

BOOL entry(HINSTANCE instance, DWORD reason, LPVOID) {
  win32_tests_note_entry(WIN32_TEST_MODULE_NAME, instance, reason);
  return WIN32_TEST_ENTRY_ANSWER;
}

// Registers the section and the entry point when the image is mapped, as a DLL's start-up does.
struct ImageRegistration {
  ImageRegistration() {
    win32_image::register_resource_section(this, kSection.data(), kSection.size());
    win32_image::register_entry_point(this, entry);
  }
  ~ImageRegistration() { win32_image::unregister_module(this); }
} registration;

}  // namespace

extern "C" __attribute__((visibility("default"))) INT_PTR win32_test_module_answer() { return 42; }
