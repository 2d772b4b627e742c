// The plug-in as the host sees it: a loaded module whose exported class factory the host
// constructs, the way the host's plot subsystem binds a plotter driver.
#pragma once

#include <string>

#include <morvaconf/kt_plotter_class_factory.h>
#include <morvaconf/kt_plotter_device_data.h>
#include <morvaconf/kt_smart_pointer.h>
#include <windows.h>

class PluginModule {
 public:
  // Loads the module; loaded() tells whether it did.
  explicit PluginModule(const std::wstring& path);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool loaded() const { return m_module != nullptr; }
  const std::wstring& path() const { return m_path; }
  // The copy of the resource library that the plug-in loaded (its language sub-folder's or the one
  // beside it); empty when neither is loaded.
  std::wstring resource_library() const;
  // A new class factory built through the plug-in's exported constructor; empty when the plug-in
  // exports none or memory runs out.
  KT_Smart_Pointer<KT_Plotter_Class_Factory> create_class_factory() const;
  // A new device made through the plug-in's exported device constructor; the caller owns it and
  // deletes it through its virtual destructor. Null when the plug-in exports none or makes none.
  KT_Plotter_Device_Data* create_device() const;

 private:
  std::wstring m_path;
  HMODULE m_module;
};
