// KT_Counted: the host's reference-counted data with its change serial; KT_Counted_Pointer, the
// counted pointer that holds one reference; Morva_Global, whose change counter stamps the serials.
#pragma once

#include <windows.h>

#include "morva/kt_object.h"

class MORVA_API Morva_Global {
 public:
  // Last change serial handed out; stamps take the next value with InterlockedIncrement.
  LONG volatile m_change_counter = 0;
};

// The host's one global object.
extern MORVA_API Morva_Global MORVA;

class MORVA_API KT_Counted : public KT_Object {
 public:
  // New data: no reference taken, serial 0.
  KT_Counted() noexcept = default;
  // A copy starts without references and with the other's serial.
  KT_Counted(const KT_Counted& other) noexcept : KT_Object(other), m_change_serial(other.m_change_serial) {}
  KT_Counted& operator=(const KT_Counted&) = delete;
  ~KT_Counted() override;

  // A new copy of the data, allocated with KT_Object::operator new; the caller takes one reference.
  virtual KT_Counted* clone() const = 0;

  // Takes one reference; answers the new count.
  LONG take_reference() noexcept { return InterlockedIncrement(&m_reference_count); }
  // Drops one reference; the data deletes itself when none is left.
  void drop_reference() noexcept {
    if (InterlockedDecrement(&m_reference_count) == 0) delete this;
  }
  // True when more than one holder shares the data.
  bool is_shared() const noexcept { return m_reference_count > 1; }
  // Gives the data the next change serial of MORVA.
  void stamp() noexcept { m_change_serial = InterlockedIncrement(&MORVA.m_change_counter); }

  LONG reference_count() const noexcept { return m_reference_count; }
  LONG change_serial() const noexcept { return m_change_serial; }

 private:
  LONG volatile m_reference_count = 0;
  LONG m_change_serial = 0;
};

// Holds one reference on a KT_Counted (or none when null).
template <class T>
class KT_Counted_Pointer {
 public:
  KT_Counted_Pointer() noexcept = default;
  // Takes a reference on `data` (null allowed).
  explicit KT_Counted_Pointer(T* data) noexcept : m_data(data) {
    if (m_data != nullptr) m_data->take_reference();
  }
  KT_Counted_Pointer(const KT_Counted_Pointer& other) noexcept : KT_Counted_Pointer(other.m_data) {}
  // Drops the reference (the data goes at 0) and forgets the pointer.
  ~KT_Counted_Pointer() {
    if (m_data != nullptr) m_data->drop_reference();
    m_data = nullptr;
  }
  KT_Counted_Pointer& operator=(const KT_Counted_Pointer& other) noexcept { return *this = other.m_data; }
  // Holds `data` instead; the new reference is taken first, so assigning the held data is safe.
  KT_Counted_Pointer& operator=(T* data) noexcept {
    if (data != nullptr) data->take_reference();
    T* old = m_data;
    m_data = data;
    if (old != nullptr) old->drop_reference();
    return *this;
  }

  T* get() const noexcept { return m_data; }
  T* operator->() const noexcept { return m_data; }

 private:
  T* m_data = nullptr;
};
