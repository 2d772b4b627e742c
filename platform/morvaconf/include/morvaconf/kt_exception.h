// The host's failure records: KT_Exception and the two kinds that are thrown, KT_Error (severity 2)
// and KT_Severe_Error (severity 4). Construction, init, add_trace and the severity are header code;
// the destructor and what are the host library's.
#pragma once

#include <windows.h>

#include <cwchar>
#include <exception>

#include "morva/kt_object.h"

class MORVA_API KT_Exception : public std::exception, public KT_Object {
 public:
  static constexpr int kItemSize = 260;  // characters, terminator included
  static constexpr int kTraceSize = 32;

  // `origin`, `revision` and later trace names are kept as pointers and must outlive the record;
  // `item` (null: none) is copied. Throws std::bad_alloc when the narrow origin cannot be made.
  KT_Exception(HINSTANCE module, int message_id, const wchar_t* origin, const wchar_t* item,
               const wchar_t* revision) {
    init(module, message_id, origin, item, revision);
  }
  // Same fields and trace, with a narrow origin and an item text of its own.
  KT_Exception(const KT_Exception& other) : std::exception(), KT_Object(other) {
    init(other.m_module, other.m_message_id, other.m_origin, other.m_item, other.m_revision);
    for (int index = 0; index < other.m_trace_count; ++index) m_trace[index] = other.m_trace[index];
    m_trace_count = other.m_trace_count;
  }
  // A record is passed on with "throw;", never copied over another one.
  KT_Exception& operator=(const KT_Exception&) = delete;
  // Frees the narrow origin.
  ~KT_Exception() override;

  // The narrow origin; "" when there is none. Never null.
  const char* what() const noexcept override;
  virtual int get_severity() const { return 2; }

  // (Re)initialises the record: a new narrow origin (the old one freed), an empty trace and the
  // item cut to kItemSize - 1 characters. Throws std::bad_alloc when the narrow origin cannot be
  // made; the record then has none.
  void init(HINSTANCE module, int message_id, const wchar_t* origin, const wchar_t* item,
            const wchar_t* revision) {
    m_module = module;
    m_message_id = message_id;
    m_origin = origin;
    delete[] m_narrow_origin;
    m_narrow_origin = nullptr;
    if (origin != nullptr) {
      const int size = static_cast<int>(2 * std::wcslen(origin) + 1);
      m_narrow_origin = new char[size];
      if (WideCharToMultiByte(CP_ACP, 0, origin, -1, m_narrow_origin, size, nullptr, nullptr) == 0) {
        m_narrow_origin[0] = '\0';
      }
    }
    m_revision = revision;
    m_trace_count = 0;
    if (item != nullptr) {
      std::wcsncpy(m_item, item, kItemSize);
      m_item[kItemSize - 1] = L'\0';
    } else {
      m_item[0] = L'\0';
    }
  }

  // Appends `name` to the trace; dropped when the trace already holds kTraceSize names.
  void add_trace(const wchar_t* name) {
    if (m_trace_count < kTraceSize) m_trace[m_trace_count++] = name;
  }

  HINSTANCE get_module() const { return m_module; }
  int get_message_id() const { return m_message_id; }
  const wchar_t* get_origin() const { return m_origin; }
  // Null when there is no origin.
  const char* get_narrow_origin() const { return m_narrow_origin; }
  const wchar_t* get_item() const { return m_item; }
  const wchar_t* get_revision() const { return m_revision; }
  int get_trace_count() const { return m_trace_count; }
  // Trace name `index` (oldest first); null outside 0 to get_trace_count() - 1.
  const wchar_t* get_trace(int index) const {
    return index >= 0 && index < m_trace_count && index < kTraceSize ? m_trace[index] : nullptr;
  }

 private:
  HINSTANCE m_module = nullptr;
  int32_t m_message_id = 0;
  int32_t m_trace_count = 0;
  const wchar_t* m_origin = nullptr;
  char* m_narrow_origin = nullptr;
  wchar_t m_item[kItemSize] = {};
  const wchar_t* m_revision = nullptr;
  const wchar_t* m_trace[kTraceSize] = {};
};

// Exported although all inline: the plug-in throws them and the host catches them by type.
class MORVA_API KT_Error : public KT_Exception {
 public:
  KT_Error(HINSTANCE module, int message_id, const wchar_t* origin, const wchar_t* item,
           const wchar_t* revision)
      : KT_Exception(module, message_id, origin, item, revision) {}
  KT_Error(const KT_Error& other) = default;
  int get_severity() const override { return 2; }
};

class MORVA_API KT_Severe_Error : public KT_Exception {
 public:
  KT_Severe_Error(HINSTANCE module, int message_id, const wchar_t* origin, const wchar_t* item,
                  const wchar_t* revision)
      : KT_Exception(module, message_id, origin, item, revision) {}
  KT_Severe_Error(const KT_Severe_Error& other) = default;
  int get_severity() const override { return 4; }
};
