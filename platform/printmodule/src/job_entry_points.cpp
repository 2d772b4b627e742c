// ZV_MOD5's job interface: InitJob, InitPage, BandOut, TerminatePage, DestroyJob (README.md), one
// job at a time, with the call order and handle checked before anything is read or written.
#include <printmodule/job_interface.h>
#include <test_state/test_state.h>
#include <windows.h>

#include <optional>

#include "band_coder.h"
#include "block_reader.h"
#include "ink_set_modules.h"
#include "stream_writer.h"

#define PRINT_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int32_t kSuccess = 0;
constexpr int32_t kOutOfOrder = -2;
constexpr int32_t kWrongHandle = -5;
constexpr int32_t kUnreadable = -10;
constexpr int32_t kOutputRefused = -15;

struct Job {
  uint32_t handle;
  stream_writer::Output output;
  ink_set_modules::Loaded modules;
  std::optional<band_coder::Page_Coder> page;
  uint32_t pages = 0;
  stream_writer::Payload payload;  // reused for every record, so that bands allocate once
};

// A job that was never destroyed goes, with its ink-set modules, when the module unloads.
std::optional<Job> g_job;
uint32_t g_last_handle = 0x5A560000;

// The result a test asked this entry point to fail with (a code of 0 fails as unreadable).
std::optional<int32_t> injected(const char* operation) {
  const std::optional<long> code = test_state::injected_failure(operation);
  if (!code) return std::nullopt;
  return *code != 0 ? static_cast<int32_t>(*code) : kUnreadable;
}

bool is_open_job(uint32_t handle) { return g_job && g_job->handle == handle; }

// Writes one record of the open job from its payload, which is cleared for the next one.
bool write(char tag) {
  const bool written = g_job->output.record(tag, g_job->payload);
  g_job->payload.clear();
  return written;
}

bool write_block(const block_reader::Block& block) {
  stream_writer::encode_block(block, g_job->payload);
  return write('F');
}

}  // namespace

PRINT_MODULE_EXPORT int32_t InitJob(uint32_t* handle, const PrintJobInfo* job, const PrintModuleInfo* modules) {
  if (const std::optional<int32_t> code = injected("printmodule:InitJob")) return *code;
  if (g_job) return kOutOfOrder;
  if (!handle) return kUnreadable;
  std::optional<block_reader::Job_Blocks> blocks = block_reader::read_job(job, modules);
  if (!blocks) return kUnreadable;
  block_reader::Block identities{"identities", {}};
  std::optional<ink_set_modules::Loaded> loaded = ink_set_modules::load(blocks->modules, identities);
  if (!loaded) return kUnreadable;

  g_job.emplace(Job{++g_last_handle, stream_writer::Output(blocks->output), std::move(*loaded), {}, 0, {}});
  bool written = write('J');
  for (const block_reader::Block& block : blocks->blocks) written = written && write_block(block);
  written = written && write_block(identities);
  if (!written) {
    g_job.reset();
    return kOutputRefused;
  }
  *handle = g_job->handle;
  return kSuccess;
}

PRINT_MODULE_EXPORT int32_t InitPage(uint32_t handle, const PrintPageInfo* page) {
  if (const std::optional<int32_t> code = injected("printmodule:InitPage")) return *code;
  if (!is_open_job(handle)) return kWrongHandle;
  if (g_job->page) return kOutOfOrder;
  const std::optional<block_reader::Block> block = block_reader::read_page(page);
  if (!block) return kUnreadable;
  if (!write('P') || !write_block(*block)) return kOutputRefused;
  g_job->page.emplace();
  ++g_job->pages;
  return kSuccess;
}

PRINT_MODULE_EXPORT int32_t BandOut(uint32_t handle, const BandRect* band_rect, const BandBuffer* buffer, int32_t argument,
                                    const BandRect* page_rect, const BandExtra* extra) {
  if (const std::optional<int32_t> code = injected("printmodule:BandOut")) return *code;
  if (!is_open_job(handle)) return kWrongHandle;
  if (!g_job->page) return kOutOfOrder;
  const std::optional<band_coder::Band> band = block_reader::read_band(band_rect, buffer, argument, page_rect, extra);
  if (!band || !band_coder::readable(*band)) return kUnreadable;
  const char tag = g_job->page->encode(*band, g_job->payload);
  return write(tag) ? kSuccess : kOutputRefused;
}

PRINT_MODULE_EXPORT int32_t TerminatePage(uint32_t handle) {
  if (const std::optional<int32_t> code = injected("printmodule:TerminatePage")) return *code;
  if (!is_open_job(handle)) return kWrongHandle;
  if (!g_job->page) return kOutOfOrder;
  g_job->payload.u32(g_job->page->bands());
  g_job->payload.u32(g_job->page->rows());
  g_job->page.reset();
  return write('E') ? kSuccess : kOutputRefused;
}

PRINT_MODULE_EXPORT int32_t DestroyJob(uint32_t handle) {
  if (const std::optional<int32_t> code = injected("printmodule:DestroyJob")) return *code;
  if (!is_open_job(handle)) return kWrongHandle;
  if (g_job->page) return kOutOfOrder;
  g_job->payload.u32(g_job->pages);
  const bool written = write('Z');
  g_job.reset();
  return written ? kSuccess : kOutputRefused;
}

// Looked up by the host, not supported here.
PRINT_MODULE_EXPORT int32_t ResetJob(uint32_t) { return kOutOfOrder; }
PRINT_MODULE_EXPORT int32_t TerminatePageEx(uint32_t) { return kOutOfOrder; }
