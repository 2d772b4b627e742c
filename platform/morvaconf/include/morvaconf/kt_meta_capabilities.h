// The host's description of the printer: KT_Family, KT_Model and KT_Meta_Capabilities, which holds
// copies of one family and one model. The numbers are the host's settings; the host gives them
// meaning, this library only keeps them. Text setters keep a copy of the text (null: empty) and
// throw std::bad_alloc when memory runs out; text getters answer "" when unset, never null.
#pragma once

#include <cstdint>
#include <vector>

#include "morva/kt_string.h"
#include "morvaconf/kt_copyable.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_int_pair.h"
#include "morvaconf/kt_smart_pointer.h"

class MORVA_API KT_Family : public KT_Copyable<KT_Family> {
 public:
  KT_Family() = default;
  KT_Family(const KT_Family&) = default;
  ~KT_Family() override;

  // The numeric setting that precedes the descriptor and info settings.
  void set_flags(int32_t flags) noexcept { m_flags = flags; }
  int32_t get_flags() const noexcept { return m_flags; }
  void set_descriptor(const wchar_t* text) { m_descriptor.copy(text); }
  const wchar_t* get_descriptor() const noexcept { return m_descriptor.text(); }
  void set_info(const wchar_t* text) { m_info.copy(text); }
  const wchar_t* get_info() const noexcept { return m_info.text(); }

 private:
  int32_t m_flags = 0;
  KT_String m_descriptor;
  KT_String m_info;
};

class MORVA_API KT_Model : public KT_Copyable<KT_Model> {
 public:
  // Number of further texts that follow the info text.
  static constexpr int kExtraTextCount = 6;

  KT_Model() = default;
  // Throws std::bad_alloc when memory runs out.
  KT_Model(const KT_Model&) = default;
  ~KT_Model() override;

  // The first of the two numeric settings that precede the platform text.
  void set_type(int32_t type) noexcept { m_type = type; }
  int32_t get_type() const noexcept { return m_type; }
  // The second (later) of the two numeric settings that precede the platform text.
  void set_flags(int32_t flags) noexcept { m_flags = flags; }
  int32_t get_flags() const noexcept { return m_flags; }
  // Platform text ("platform id,major,minor").
  void set_platform(const wchar_t* text) { m_platform.copy(text); }
  const wchar_t* get_platform() const noexcept { return m_platform.text(); }
  // Locale text (translations of the driver file).
  void set_locale(const wchar_t* text) { m_locale.copy(text); }
  const wchar_t* get_locale() const noexcept { return m_locale.text(); }
  // The numeric setting that follows the locale text.
  void set_enabled(int32_t enabled) noexcept { m_enabled = enabled; }
  int32_t get_enabled() const noexcept { return m_enabled; }
  // The numeric setting that precedes the two-number setter.
  void set_options(int32_t options) noexcept { m_options = options; }
  int32_t get_options() const noexcept { return m_options; }
  // The two-number setter: records (first, second) after the pairs recorded before. Throws
  // std::bad_alloc when memory runs out.
  void add_pair(int32_t first, int32_t second) { m_pairs.push_back(KT_Int_Pair{first, second}); }
  int get_pair_count() const noexcept { return static_cast<int>(m_pairs.size()); }
  // Pair `index` in the order recorded; {0, 0} outside 0 to get_pair_count() - 1.
  KT_Int_Pair get_pair(int index) const noexcept;
  void set_descriptor(const wchar_t* text) { m_descriptor.copy(text); }
  const wchar_t* get_descriptor() const noexcept { return m_descriptor.text(); }
  void set_info(const wchar_t* text) { m_info.copy(text); }
  const wchar_t* get_info() const noexcept { return m_info.text(); }
  // Further text `index` (0 to kExtraTextCount - 1, in the order that follows the info text);
  // an index outside that range is ignored / answers "".
  void set_extra_text(int index, const wchar_t* text);
  const wchar_t* get_extra_text(int index) const noexcept;

 private:
  int32_t m_type = 0;
  int32_t m_flags = 0;
  KT_String m_platform;
  KT_String m_locale;
  int32_t m_enabled = 0;
  int32_t m_options = 0;
  std::vector<KT_Int_Pair> m_pairs;
  KT_String m_descriptor;
  KT_String m_info;
  KT_String m_extra_texts[kExtraTextCount];
};

class MORVA_API KT_Meta_Capabilities : public KT_Copyable<KT_Meta_Capabilities> {
 public:
  KT_Meta_Capabilities() = default;
  // Copies the family and the model too. Throws std::bad_alloc when memory runs out.
  KT_Meta_Capabilities(const KT_Meta_Capabilities& other);
  ~KT_Meta_Capabilities() override;

  void set_driver_version(const wchar_t* text) { m_driver_version.copy(text); }
  const wchar_t* get_driver_version() const noexcept { return m_driver_version.text(); }
  // Keep a copy of `family` / `model` (null: none). Throw KT_Error 100 when the copy cannot be
  // made; the previous one is kept then.
  void set_family(const KT_Family* family);
  void set_model(const KT_Model* model);
  // New holders of the copies; empty when unset.
  KT_Smart_Pointer<KT_Family> get_family() const { return m_family; }
  KT_Smart_Pointer<KT_Model> get_model() const { return m_model; }
  // The numeric setting that follows the family and model settings.
  void set_flags(int32_t flags) noexcept { m_flags = flags; }
  int32_t get_flags() const noexcept { return m_flags; }
  void set_driver_path(const wchar_t* text) { m_driver_path.copy(text); }
  const wchar_t* get_driver_path() const noexcept { return m_driver_path.text(); }
  void set_maker_text(const wchar_t* text) { m_maker_text.copy(text); }
  const wchar_t* get_maker_text() const noexcept { return m_maker_text.text(); }

 private:
  KT_String m_driver_version;
  KT_Smart_Pointer<KT_Family> m_family;
  KT_Smart_Pointer<KT_Model> m_model;
  int32_t m_flags = 0;
  KT_String m_driver_path;
  KT_String m_maker_text;
};
