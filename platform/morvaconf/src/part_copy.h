// How the plotter-model classes make objects and copy their parts: new objects that answer null
// instead of throwing, the copies that copying setters keep, and the lists of parts they hold.
#pragma once

#include <cwchar>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "injected_failures.h"
#include "morvaconf/kt_smart_pointer.h"

namespace morvaconf_detail {

// A new T (allocated with KT_Object::operator new), or null when memory runs out.
template <class T, class... Arguments>
T* new_object(Arguments&&... arguments) noexcept {
  try {
    return new T(std::forward<Arguments>(arguments)...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// A new T for a constructor that cannot go on without it. Throws std::bad_alloc when memory runs out.
template <class T>
T* new_part() {
  T* part = new T;
  if (part == nullptr) throw std::bad_alloc();
  return part;
}

// `origin` as ASCII text, the form in which the test state names operations.
std::string operation_name(const wchar_t* origin);

// Throws KT_Error 100 with `origin` and the item "copy": a setter could not copy its part.
[[noreturn]] void throw_copy_failure(const wchar_t* origin);

// A holder of a copy of `source` (null: empty) for the copying setter `origin`. Throws KT_Error
// 100 with that origin when the copy cannot be made or the test state made the setter fail.
template <class T>
KT_Smart_Pointer<T> setter_copy(const T* source, const wchar_t* origin) {
  if (source == nullptr) return {};
  T* copy = injected_failure(operation_name(origin)) ? nullptr : source->clone();
  if (copy == nullptr) throw_copy_failure(origin);
  return KT_Smart_Pointer<T>(copy);
}

// A holder of a copy of `part` (null or empty: empty), for copy constructors. Throws
// std::bad_alloc when memory runs out.
template <class T>
KT_Smart_Pointer<T> part_copy(const T* part) {
  if (part == nullptr) return {};
  T* copy = part->clone();
  if (copy == nullptr) throw std::bad_alloc();
  return KT_Smart_Pointer<T>(copy);
}
template <class T>
KT_Smart_Pointer<T> part_copy(const KT_Smart_Pointer<T>& part) {
  return part_copy(static_cast<const T*>(part.get()));
}

template <class T>
using Part_List = std::vector<KT_Smart_Pointer<T>>;

// Copies of every part of `parts`. Throws std::bad_alloc when memory runs out.
template <class T>
Part_List<T> copy_parts(const Part_List<T>& parts) {
  Part_List<T> copies;
  copies.reserve(parts.size());
  for (const KT_Smart_Pointer<T>& part : parts) copies.push_back(part_copy(part));
  return copies;
}

// Appends a copy of `part` (null: nothing) for the copying setter `origin`; throws as setter_copy.
template <class T>
void add_copy(Part_List<T>& parts, const T* part, const wchar_t* origin) {
  if (part == nullptr) return;
  KT_Smart_Pointer<T> copy = setter_copy(part, origin);
  parts.push_back(copy);
}

// A new holder of part `index`; empty outside the list.
template <class T>
KT_Smart_Pointer<T> part_at(const Part_List<T>& parts, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) return {};
  return parts[static_cast<std::size_t>(index)];
}

// A new holder of the first part whose get_name() equals `name`; empty when none does or `name`
// is null.
template <class T>
KT_Smart_Pointer<T> part_named(const Part_List<T>& parts, const wchar_t* name) {
  if (name == nullptr) return {};
  for (const KT_Smart_Pointer<T>& part : parts) {
    if (std::wcscmp(part->get_name(), name) == 0) return part;
  }
  return {};
}

}  // namespace morvaconf_detail
