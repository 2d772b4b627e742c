// KT_String, the host's wide-character string, and KT_Document_Info, the document info of a page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "morva/morva_api.h"

class MORVA_API KT_String {
 public:
  // Empty.
  KT_String() noexcept : m_text(nullptr), m_host_word(-1) {}
  // A copy of `text` (null: empty). Throws std::bad_alloc when memory runs out.
  KT_String(const wchar_t* text);
  KT_String(const KT_String& other);
  virtual ~KT_String();

  KT_String& operator=(const KT_String& other) {
    copy(other);
    return *this;
  }
  KT_String& operator=(const wchar_t* text) {
    copy(text);
    return *this;
  }

  // Replaces the text with a copy of `other` / `text` (null: empty). Throws std::bad_alloc when
  // memory runs out, leaving the string unchanged.
  void copy(const KT_String& other);
  void copy(const wchar_t* text);
  // Appends `other` / `text` (null: nothing). Throws std::bad_alloc as copy does.
  void concatenate(const KT_String& other);
  void concatenate(const wchar_t* text);
  // Replaces the text with `format` filled in printf style, where "%s" takes a wide text and
  // "%c" a wide character. Answers the characters written, or -1 with the string emptied when the
  // format is invalid or the result would exceed kFormatLimit characters.
  int Format(const wchar_t* format, ...);
  static constexpr std::size_t kFormatLimit = 1 << 20;

  // The text; "" when empty, never null. Valid until the string changes.
  const wchar_t* text() const noexcept { return m_text != nullptr ? m_text : L""; }

  // Storage of whole string objects: ::operator new / ::operator delete.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory) noexcept;

 private:
  void replace(wchar_t* text) noexcept;

  wchar_t* m_text;
  int32_t m_host_word;
};

class KT_Document_Info {
 public:
  // Two empty strings, 0 and four zero bytes.
  KT_Document_Info() noexcept = default;
  KT_Document_Info(const KT_Document_Info& other) { *this = other; }
  KT_Document_Info& operator=(const KT_Document_Info& other) {
    m_name.copy(other.m_name);
    m_title.copy(other.m_title);
    m_value = other.m_value;
    m_flag1 = other.m_flag1;
    m_flag2 = other.m_flag2;
    m_flag3 = other.m_flag3;
    m_flag4 = other.m_flag4;
    return *this;
  }

  KT_String m_name;
  KT_String m_title;
  int32_t m_value = 0;
  uint8_t m_flag1 = 0;
  uint8_t m_flag2 = 0;
  uint8_t m_flag3 = 0;
  uint8_t m_flag4 = 0;
};
