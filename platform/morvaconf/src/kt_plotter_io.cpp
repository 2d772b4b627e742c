// The plotter output: pages of a document written to the output file that the definition's
// shoebox names, or to the printer, with every accepted byte captured in the test state.
#include "morvaconf/kt_plotter_io.h"

#include <windows.h>

#include "morvaconf/kt_plotter_definition.h"
#include "morvaconf_stub/state.h"
#include "injected_failures.h"
#include "output_path.h"

KT_Plotter_IO::~KT_Plotter_IO() {
  // Closes a file left open when the object is destroyed inside a page.
  if (m_file != nullptr) std::fclose(m_file);
}

void KT_Plotter_IO::set_definition(KT_Plotter_Definition* definition) { m_definition = definition; }

void KT_Plotter_IO::begin_document(const KT_Document_Info* info) {
  // Resets the first-page flag so the document's next page truncates the output file instead of
  // appending to it. The info pointer is stored as given.
  m_first_page = true;
  ++morvaconf_stub::state().io_documents;
  morvaconf_stub::state().io_document_info = info;
}

bool KT_Plotter_IO::begin_page() {
  // Closes any page still open and counts its end, so a page begun twice does not leak a file.
  // Outside a page this does nothing.
  end_page();
  // On any failure here m_in_page stays false, so later writes answer 0.
  if (morvaconf_detail::injected_failure("KT_Plotter_IO::begin_page") || m_definition == nullptr) return false;
  const KT_Smart_Pointer<KT_Shoebox> shoebox = m_definition->get_shoebox();
  if (shoebox.get() == nullptr) return false;
  const KT_Smart_Pointer<KT_Trelcad_Shoebox> application = shoebox->get_application_data();
  if (application.get() == nullptr) return false;

  const wchar_t* path = application->get_output_path();
  if (morvaconf_detail::names_file(path)) {
    // The first page opens with "wb" and later pages with "ab", so pages 1 and 2 of one document
    // end up in the same file. A path that names no file leaves m_file null, and bytes then go to
    // the capture only.
    m_file = _wfopen(path, m_first_page ? L"wb" : L"ab");
    if (m_file == nullptr) return false;
  }
  m_first_page = false;
  m_in_page = true;
  ++morvaconf_stub::state().io_pages_begun;
  return true;
}

void KT_Plotter_IO::end_page() {
  if (!m_in_page) return;
  // The file is closed after each page, so the next begin_page reopens it to append.
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
  m_in_page = false;
  ++morvaconf_stub::state().io_pages_ended;
}

int32_t KT_Plotter_IO::write(const void* data, int32_t size) {
  if (!m_in_page || data == nullptr || size <= 0) return 0;
  // The injected short-write limit can cut the count. For example, with size 100 and a limit of
  // 40, only 40 bytes are written, captured and answered.
  int32_t written = morvaconf_detail::short_write_limit(size);
  if (m_file != nullptr) written = static_cast<int32_t>(std::fwrite(data, 1, static_cast<size_t>(written), m_file));
  morvaconf_stub::state().io_output.take(static_cast<const unsigned char*>(data), static_cast<size_t>(written));
  return written;
}
