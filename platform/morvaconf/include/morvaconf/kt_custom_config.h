// The host's custom data of a printer: KT_Custom_Capability entries listed by
// KT_Custom_Capabilities, and KT_Custom_Config_Item entries of KT_Custom_Configurations, each
// found by its key name.
#pragma once

#include <vector>

#include "morva/kt_string.h"
#include "morvaconf/kt_copyable.h"
#include "morvaconf/kt_custom_data.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_smart_pointer.h"

// The key name and value that a custom capability and a configuration item both carry.
class MORVA_API KT_Custom_Entry {
 public:
  // Key name; keeps a copy (null: empty). Throws std::bad_alloc when memory runs out.
  void set_name(const wchar_t* name) { m_name.copy(name); }
  // "" when unset, never null.
  const wchar_t* get_name() const noexcept { return m_name.text(); }
  // Keeps a copy of `data` (null: none). Throws KT_Error 100 when the copy cannot be made; the
  // previous value is kept then.
  void set_data(const KT_Custom_Data* data);
  // A new holder of the value itself (a change made through it reaches the entry); empty when unset.
  KT_Smart_Pointer<KT_Custom_Data> get_data() const { return m_data; }

 protected:
  KT_Custom_Entry() = default;
  // Copies the name and the value. Throws std::bad_alloc when memory runs out.
  KT_Custom_Entry(const KT_Custom_Entry& other);
  KT_Custom_Entry& operator=(const KT_Custom_Entry&) = delete;
  ~KT_Custom_Entry();

 private:
  KT_String m_name;
  KT_Smart_Pointer<KT_Custom_Data> m_data;
};

class MORVA_API KT_Custom_Capability : public KT_Copyable<KT_Custom_Capability>, public KT_Custom_Entry {
 public:
  KT_Custom_Capability() = default;
  KT_Custom_Capability(const KT_Custom_Capability&) = default;
  ~KT_Custom_Capability() override;
};

class MORVA_API KT_Custom_Config_Item : public KT_Copyable<KT_Custom_Config_Item>, public KT_Custom_Entry {
 public:
  KT_Custom_Config_Item() = default;
  KT_Custom_Config_Item(const KT_Custom_Config_Item&) = default;
  ~KT_Custom_Config_Item() override;
};

class MORVA_API KT_Custom_Capabilities : public KT_Copyable<KT_Custom_Capabilities> {
 public:
  KT_Custom_Capabilities() = default;
  // Copies every capability. Throws std::bad_alloc when memory runs out.
  KT_Custom_Capabilities(const KT_Custom_Capabilities& other);
  ~KT_Custom_Capabilities() override;

  // Keeps a copy of `capability` after the others (null: nothing). Throws KT_Error 100 when the
  // copy cannot be made.
  void add(const KT_Custom_Capability* capability);
  int get_count() const noexcept { return static_cast<int>(m_entries.size()); }
  // A new holder of capability `index` (in the order added); empty outside 0 to get_count() - 1.
  KT_Smart_Pointer<KT_Custom_Capability> get(int index) const;
  // A new holder of the first capability whose name equals `key` (whole, case-sensitive); empty
  // when none does or `key` is null.
  KT_Smart_Pointer<KT_Custom_Capability> lookup(const wchar_t* key) const;

 private:
  std::vector<KT_Smart_Pointer<KT_Custom_Capability>> m_entries;
};

class MORVA_API KT_Custom_Configurations : public KT_Copyable<KT_Custom_Configurations> {
 public:
  KT_Custom_Configurations() = default;
  // Copies every item. Throws std::bad_alloc when memory runs out.
  KT_Custom_Configurations(const KT_Custom_Configurations& other);
  ~KT_Custom_Configurations() override;

  // Keeps a copy of `item` after the others (null: nothing). Throws KT_Error 100 when the copy
  // cannot be made.
  void add(const KT_Custom_Config_Item* item);
  int get_count() const noexcept { return static_cast<int>(m_entries.size()); }
  // A new holder of item `index` (in the order added); empty outside 0 to get_count() - 1.
  KT_Smart_Pointer<KT_Custom_Config_Item> get(int index) const;
  // A new holder of the first item whose name equals `key` (whole, case-sensitive); empty when
  // none does or `key` is null. The item is the configuration's own: set_data on it changes the
  // configuration.
  KT_Smart_Pointer<KT_Custom_Config_Item> lookup(const wchar_t* key) const;

 private:
  std::vector<KT_Smart_Pointer<KT_Custom_Config_Item>> m_entries;
};
