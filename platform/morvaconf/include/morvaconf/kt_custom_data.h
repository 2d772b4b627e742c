// The host's custom-data values: the interfaces KT_Custom_Data, KT_Long_Custom_Data (signed 32
// bits), KT_Boolean_Custom_Data and KT_String_Custom_Data, and their standard classes.
#pragma once

#include <cstdint>

#include "morva/kt_object.h"
#include "morva/kt_string.h"

class MORVA_API KT_Custom_Data {
 public:
  virtual ~KT_Custom_Data() = default;
  // An owned copy of the value (allocated with KT_Object::operator new); null when memory runs out.
  virtual KT_Custom_Data* clone() const = 0;
};

class MORVA_API KT_Long_Custom_Data : public KT_Custom_Data {
 public:
  virtual int32_t get_value() const = 0;
  virtual void set_value(int32_t value) = 0;
};

class MORVA_API KT_Boolean_Custom_Data : public KT_Custom_Data {
 public:
  virtual bool get_value() const = 0;
  virtual void set_value(bool value) = 0;
};

class MORVA_API KT_String_Custom_Data : public KT_Custom_Data {
 public:
  // "" when unset, never null; valid until the value changes.
  virtual const wchar_t* get_value() const = 0;
  // Keeps a copy of `value` (null: empty). Throws std::bad_alloc when memory runs out.
  virtual void set_value(const wchar_t* value) = 0;
};

class MORVA_API KT_Std_Long_Custom_Data : public KT_Long_Custom_Data, public KT_Object {
 public:
  explicit KT_Std_Long_Custom_Data(int32_t value = 0) noexcept : m_value(value) {}
  ~KT_Std_Long_Custom_Data() override;

  KT_Std_Long_Custom_Data* clone() const override;
  int32_t get_value() const override { return m_value; }
  void set_value(int32_t value) override { m_value = value; }

 private:
  int32_t m_value;
};

class MORVA_API KT_Std_Boolean_Custom_Data : public KT_Boolean_Custom_Data, public KT_Object {
 public:
  explicit KT_Std_Boolean_Custom_Data(bool value = false) noexcept : m_value(value) {}
  ~KT_Std_Boolean_Custom_Data() override;

  KT_Std_Boolean_Custom_Data* clone() const override;
  bool get_value() const override { return m_value; }
  void set_value(bool value) override { m_value = value; }

 private:
  bool m_value;
};

class MORVA_API KT_Std_String_Custom_Data : public KT_String_Custom_Data, public KT_Object {
 public:
  KT_Std_String_Custom_Data() = default;
  ~KT_Std_String_Custom_Data() override;

  KT_Std_String_Custom_Data* clone() const override;
  const wchar_t* get_value() const override { return m_value.text(); }
  void set_value(const wchar_t* value) override { m_value.copy(value); }

 private:
  KT_String m_value;
};
