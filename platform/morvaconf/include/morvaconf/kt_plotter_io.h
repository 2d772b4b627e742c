// KT_Plotter_IO: the host's plotter output. It sends a document's pages to the output path of the
// definition's shoebox: to that file when the path's last part is a file name, else to the printer
// (here: only the test state's capture, see morvaconf_stub).
#pragma once

#include <cstdint>
#include <cstdio>

#include "morva/kt_object.h"
#include "morva/kt_string.h"

class KT_Plotter_Definition;

class MORVA_API KT_Plotter_IO : public KT_Object {
 public:
  // No definition, no document.
  KT_Plotter_IO() = default;
  KT_Plotter_IO(const KT_Plotter_IO&) = delete;
  KT_Plotter_IO& operator=(const KT_Plotter_IO&) = delete;
  // Closes an output file that a page left open.
  ~KT_Plotter_IO() override;

  // The definition whose shoebox names the output; not owned, it must outlive the pages begun
  // after this call (null: none).
  virtual void set_definition(KT_Plotter_Definition* definition);
  // Starts a document: its first page replaces an existing output file, later pages append to it.
  // `info` is not kept (null allowed).
  virtual void begin_document(const KT_Document_Info* info);
  // Starts a page: opens the output file when the output path names one (with _wfopen, so the
  // platform's path rules apply). False (no page begun) when there is no definition or it has no
  // shoebox or application data, when the named file cannot be opened, or when the test state
  // injected the failure "KT_Plotter_IO::begin_page".
  virtual bool begin_page();
  // Ends the page: closes the output file. Nothing happens outside a page.
  virtual void end_page();
  // Writes `size` bytes of `data` to the page's output and answers how many were written: 0
  // outside a page, for null data or a size of 0 or less; fewer than `size` when the file takes
  // fewer or the test state injected a short write.
  virtual int32_t write(const void* data, int32_t size);

 private:
  KT_Plotter_Definition* m_definition = nullptr;
  bool m_in_page = false;
  bool m_first_page = true;
  std::FILE* m_file = nullptr;
};
