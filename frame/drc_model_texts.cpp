// Reads the family and model texts of the first model node of the plug-in's DRC file.
#include "frame/drc_model_texts.h"

#include <morvamdl/pm_object.h>

#include <memory>
#include <new>
#include <string>

#include "frame/model_failure.h"
#include "frame/owning_pointer.h"

namespace {

constexpr const wchar_t* kInitMetaCaps = L"KT_RASTER_Plotter_Definition::initMetaCaps";

[[noreturn]] void fail(const wchar_t* item) {
  ThrowModelError(kMessageDriverInitialization, kInitMetaCaps, item, Source::rasterpldef);
}

// The text of the property at `path`, in a buffer of its size / 2 + 1 wide characters whose last
// one is always the terminator.
std::unique_ptr<wchar_t[]> read_property(const PM_Object& model_file, const std::wstring& path) {
  const int size = model_file.getPropertySize(path.c_str(), PM_WHOLE_PROPERTY);
  // A size of zero or less would give a buffer that the read cannot fill: a broken model.
  if (size <= 0) fail(L"descriptor");
  const std::size_t count = static_cast<std::size_t>(size) / 2 + 1;
  std::unique_ptr<wchar_t[]> text(new (std::nothrow) wchar_t[count]);
  if (text == nullptr) fail(L"descriptor");
  text[count - 1] = L'\0';
  model_file.GetProperty(path.c_str(), text.get(), size, PM_WHOLE_PROPERTY);
  text[count - 1] = L'\0';  // whatever the read left there, the text ends inside the buffer
  return text;
}

void split(const wchar_t* compound, KT_String& first, KT_String& second) {
  if (!extract_compound_str_ex(compound, first, second)) fail(L"descriptor");
}

}  // namespace

void ReadDrcModelTexts(KT_Error_Handler* error_handler, const wchar_t* drc_path, KT_Family& family, KT_Model& model) {
  PM_Object model_file(error_handler);
  try {
    model_file.load(drc_path, PM_FILE_TYPE_DRC, L"\\");
  } catch (KT_Exception* record) {
    record->add_trace(kInitMetaCaps);
    throw;
  }

  Owning_Pointer<PM_Iterator> nodes(RequiredPart(model_file.newIterator(L"\\DPIA_directory", 1),
                                                 SourceOrigin(Source::rasterpldef), L"pIter", Source::rasterpldef));
  // Only the first node counts, whatever follows it; an alias (type 3) describes no model itself.
  int type = PM_NODE_NONE;
  const wchar_t* name = nodes->nextNode(&type);
  if (name == nullptr || type == PM_NODE_ALIAS) fail(L"node_name");
  const std::wstring node = std::wstring(L"\\DPIA_directory\\") + name;

  const std::unique_ptr<wchar_t[]> descriptor = read_property(model_file, node + L"\\descriptor");
  const std::unique_ptr<wchar_t[]> info = read_property(model_file, node + L"\\info");
  KT_String descriptor_family, descriptor_model, info_family, info_model;
  split(descriptor.get(), descriptor_family, descriptor_model);
  split(info.get(), info_family, info_model);
  family.set_descriptor(descriptor_family.text());
  model.set_descriptor(descriptor_model.text());
  family.set_info(info_family.text());
  model.set_info(info_model.text());
}
