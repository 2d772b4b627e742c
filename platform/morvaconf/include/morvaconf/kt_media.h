// The host's media parts: KT_Media_Size and KT_Media_Description, the media capabilities that
// list them, and the media configuration with its KT_Media_Settings. Text setters keep a copy
// (null: empty) and throw std::bad_alloc when memory runs out; text getters never answer null.
#pragma once

#include <cstdint>
#include <vector>

#include "morva/kt_string.h"
#include "morvaconf/kt_copyable.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_object_list.h"
#include "morvaconf/kt_smart_pointer.h"

// A printable area: x minimum, x maximum, y minimum, y maximum, in the media's units.
struct KT_Media_Area {
  float x_min = 0.0f;
  float x_max = 0.0f;
  float y_min = 0.0f;
  float y_max = 0.0f;

  bool operator==(const KT_Media_Area&) const = default;
};

// A media size: its name, the source it belongs to ("P0" to "P3") and its printable area.
class MORVA_API KT_Media_Size : public KT_Copyable<KT_Media_Size> {
 public:
  KT_Media_Size() = default;
  KT_Media_Size(const KT_Media_Size&) = default;
  ~KT_Media_Size() override;

  void set_name(const wchar_t* name) { m_name.copy(name); }
  const wchar_t* get_name() const noexcept { return m_name.text(); }
  void set_source(const wchar_t* source) { m_source.copy(source); }
  const wchar_t* get_source() const noexcept { return m_source.text(); }
  void set_printable_area(const KT_Media_Area& area) noexcept { m_area = area; }
  KT_Media_Area get_printable_area() const noexcept { return m_area; }

 private:
  KT_String m_name;
  KT_String m_source;
  KT_Media_Area m_area;
};

// A media description: a name and its units flag.
class MORVA_API KT_Media_Description : public KT_Copyable<KT_Media_Description> {
 public:
  static constexpr uint8_t kMillimetres = 1;

  KT_Media_Description() = default;
  KT_Media_Description(const KT_Media_Description&) = default;
  ~KT_Media_Description() override;

  void set_name(const wchar_t* name) { m_name.copy(name); }
  const wchar_t* get_name() const noexcept { return m_name.text(); }
  // 1 (kMillimetres): the media's sizes are in millimetres; any other value: in dots.
  void set_units(uint8_t units) noexcept { m_units = units; }
  uint8_t get_units() const noexcept { return m_units; }

 private:
  KT_String m_name;
  uint8_t m_units = 0;
};

using KT_Media_Description_List = KT_Object_List<KT_Media_Description>;

class MORVA_API KT_Media_Capabilities : public KT_Copyable<KT_Media_Capabilities> {
 public:
  // No sizes, an empty description list without fallback. Throws std::bad_alloc when the list
  // cannot be made.
  KT_Media_Capabilities();
  // Copies every size and description. Throws std::bad_alloc when memory runs out.
  KT_Media_Capabilities(const KT_Media_Capabilities& other);
  ~KT_Media_Capabilities() override;

  // Keeps a copy of `size` after the others (null: nothing). Throws KT_Error 100 when the copy
  // cannot be made.
  void add_media_size(const KT_Media_Size* size);
  int get_media_size_count() const noexcept { return static_cast<int>(m_sizes.size()); }
  // Size `index` in the order added; empty outside 0 to get_media_size_count() - 1.
  KT_Smart_Pointer<KT_Media_Size> get_media_size(int index) const;
  // The first size whose name equals `name` (whole, case-sensitive); empty when none does or
  // `name` is null.
  KT_Smart_Pointer<KT_Media_Size> lookup_media_size(const wchar_t* name) const;

  // Appends a copy of `description` to the list (null: nothing) / makes a copy of it the list's
  // fallback (null: none). Throw KT_Error 100 when the copy cannot be made.
  void add_media_description(const KT_Media_Description* description);
  void set_fallback_description(const KT_Media_Description* description);
  // A new holder of the description list; never empty.
  KT_Smart_Pointer<KT_Media_Description_List> get_media_descriptions() const { return m_descriptions; }

 private:
  std::vector<KT_Smart_Pointer<KT_Media_Size>> m_sizes;
  KT_Smart_Pointer<KT_Media_Description_List> m_descriptions;
};

// The media configuration's sub-object of yes/no settings.
class MORVA_API KT_Media_Settings : public KT_Copyable<KT_Media_Settings> {
 public:
  KT_Media_Settings() = default;
  KT_Media_Settings(const KT_Media_Settings&) = default;
  ~KT_Media_Settings() override;

  // Non-zero: the plot is turned by a quarter on the media. Read as an integer.
  void set_rotate(int32_t rotate) noexcept { m_rotate = rotate; }
  int32_t get_rotate() const noexcept { return m_rotate; }

 private:
  int32_t m_rotate = 0;
};

class MORVA_API KT_Media_Configuration : public KT_Copyable<KT_Media_Configuration> {
 public:
  // Empty names, one copy, a zero area and settings of its own. Throws std::bad_alloc when the
  // settings cannot be made.
  KT_Media_Configuration();
  // Copies the settings too. Throws std::bad_alloc when memory runs out.
  KT_Media_Configuration(const KT_Media_Configuration& other);
  ~KT_Media_Configuration() override;

  // Name of the selected media size.
  void set_media_size_name(const wchar_t* name) { m_size_name.copy(name); }
  const wchar_t* get_media_size_name() const noexcept { return m_size_name.text(); }
  // Name of the selected media source ("P0" to "P3").
  void set_source_name(const wchar_t* name) { m_source_name.copy(name); }
  const wchar_t* get_source_name() const noexcept { return m_source_name.text(); }
  void set_copies(int32_t copies) noexcept { m_copies = copies; }
  int32_t get_copies() const noexcept { return m_copies; }
  // Printable area of the selected media, in millimetres.
  void set_printable_area(const KT_Media_Area& area) noexcept { m_area = area; }
  KT_Media_Area get_printable_area() const noexcept { return m_area; }
  // A new holder of the configuration's own settings (changes reach the configuration); never empty.
  KT_Smart_Pointer<KT_Media_Settings> get_media_settings() const { return m_settings; }

 private:
  KT_String m_size_name;
  KT_String m_source_name;
  int32_t m_copies = 1;
  KT_Media_Area m_area;
  KT_Smart_Pointer<KT_Media_Settings> m_settings;
};
