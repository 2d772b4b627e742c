// Registrations that modules make from their static initialisation and undo from their static
// destruction. An image that has no record yet (it is still inside dlopen) keeps them pending
// until LoadLibraryW makes its record.
#include <win32_image.h>

#include "module_table.h"

namespace {

using win32_loader::ModuleTable;
using win32_loader::Registration;

// Where the registrations of the image holding `anchor` go; null when no image holds it.
Registration* registration_for(ModuleTable& table, const void* anchor) {
  const void* image = win32_loader::image_of_address(anchor);
  if (!image) return nullptr;
  if (HINSTANCE__* record = table.find_image(image)) return &record->registration;
  return &table.pending(image);
}

}  // namespace

namespace win32_image {

void register_resource_section(const void* anchor, const unsigned char* section, size_t size) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  if (Registration* registration = registration_for(table, anchor)) {
    registration->section = section;
    registration->sectionSize = section ? size : 0;
  }
}

void register_entry_point(const void* anchor, EntryPoint entry) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  if (Registration* registration = registration_for(table, anchor)) registration->entry = entry;
}

void unregister_module(const void* anchor) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  const void* image = win32_loader::image_of_address(anchor);
  if (!image) return;
  if (HINSTANCE__* record = table.find_image(image)) record->registration = {};
  table.drop_pending(image);
}

}  // namespace win32_image
