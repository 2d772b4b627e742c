// The plug-in's code, linked into the test program, is loaded as the plug-in module from the
// plug-in's path in a temporary host layout that holds the resource library and the model (DRC)
// file where this build looks for them; its module entry has run, so GetResourceDll and the module
// state are those of a loaded plug-in. The program keeps its own path and handle. The file at the
// plug-in's path carries the plug-in's own version resource.
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

namespace plugin_stand_in {

// The plug-in's path as the platform calls take it.
const std::wstring& plugin_path();
// The model file where this build's definition looks for it.
std::filesystem::path drc_file();
// The folder that holds the plug-in.
std::filesystem::path plugin_folder();

// Gives the model file `content` for the life of the guard (null: no model file at all); the
// build's own model file is put back afterwards.
class Model_File {
 public:
  explicit Model_File(const char* content);
  ~Model_File();
  Model_File(const Model_File&) = delete;
  Model_File& operator=(const Model_File&) = delete;
};

// Gives the plug-in's module file the bytes of the file `source` for the life of the guard (an
// empty path: no file at all); the plug-in's own file is put back afterwards.
class Module_File {
 public:
  explicit Module_File(const std::filesystem::path& source);
  ~Module_File();
  Module_File(const Module_File&) = delete;
  Module_File& operator=(const Module_File&) = delete;
};

// Gives the plug-in's module state `instance` for the life of the guard.
class Module_Instance {
 public:
  explicit Module_Instance(HINSTANCE instance);
  ~Module_Instance();
  Module_Instance(const Module_Instance&) = delete;
  Module_Instance& operator=(const Module_Instance&) = delete;

 private:
  HINSTANCE m_previous;
};

// Makes `library` the resource library for the life of the guard.
class Resource_Library {
 public:
  explicit Resource_Library(HINSTANCE library);
  ~Resource_Library();
  Resource_Library(const Resource_Library&) = delete;
  Resource_Library& operator=(const Resource_Library&) = delete;

 private:
  HINSTANCE m_previous;
};

}  // namespace plugin_stand_in
