// Lays out the host installation and loads the plug-in's code linked into the test program as the
// plug-in module in it, once per program run.
#include "plugin_stand_in.h"

#include <gtest/gtest.h>

#include <afxwin.h>
#include <win32_stub/state.h>

#include <memory>

#include "common/host_version.h"
#include "frame/mfcdll1_app.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace plugin_stand_in {
namespace {

// Builds a temporary host layout once per test program run, through a global gtest environment. It
// copies the plug-in's module section, resource library and model file into that layout, has the
// win32 stub link the program's own code at the plug-in's path, and loads it so the plug-in's
// module entry runs. The layout, path and handle at file scope are shared by the accessors and the
// scoped guards. Each guard replaces a file or a piece of module state and puts the build's own
// back when it is destroyed, so guards are only usable between SetUp and TearDown, while the
// layout exists.
std::unique_ptr<TempLayout> layout;
std::wstring module_path;
HMODULE module = nullptr;

// The plug-in's file name without its extension; the model file is this stem with .DRC appended.
std::string stem() { return std::filesystem::path(staged::plugin_file_name()).stem().string(); }

// Where this build keeps the resource library and the model file, relative to the layout.
std::string support_folder() { return uses_language_folder(kBuildHost) ? "plotters/en/" : "plotters/"; }

// Copies the build's model file back under the stem-based name; SetUp uses it, and so does
// Model_File's destructor.
void restore_drc() { layout->copy(LX9R_MODEL_FILE, support_folder() + stem() + ".DRC"); }

void restore_module_file() { layout->copy(LX9R_PLUGIN_SECTION, "plotters/" + staged::plugin_file_name()); }

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The stub state is reset before anything else, so the linking and loading below run on a
    // fresh state.
    test_state::reset();
    layout = std::make_unique<TempLayout>();
    restore_module_file();
    module_path = layout->wide("plotters/" + staged::plugin_file_name());
    layout->copy(staged::resource_file(), support_folder() + staged::resource_file_name());
    restore_drc();
    // The code must be linked at module_path before LoadLibraryW, which loads from that same path.
    ASSERT_TRUE(win32_stub::link_program_code_as(module_path));
    module = LoadLibraryW(module_path.c_str());
    ASSERT_NE(module, nullptr) << "the resource library did not load";
  }
  void TearDown() override {
    if (module != nullptr) FreeLibrary(module);
    // The resource handle is cleared along with freeing the library, so no handle into the freed
    // module is left behind; the layout is dropped last, after the module that lives in it.
    theApp.m_hResDll = nullptr;
    layout.reset();
  }
};

// Registering in a namespace-scope initializer hands the environment to gtest, which runs SetUp
// before the first test and TearDown after the last.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::wstring& plugin_path() { return module_path; }

std::filesystem::path drc_file() { return layout->path(support_folder() + stem() + ".DRC"); }

std::filesystem::path plugin_folder() { return layout->path("plotters"); }

// The file is removed first, so null content leaves no model file at all; otherwise the text is
// written under the same name.
Model_File::Model_File(const char* content) {
  std::filesystem::remove(drc_file());
  if (content != nullptr) layout->write(support_folder() + stem() + ".DRC", content);
}

Model_File::~Model_File() { restore_drc(); }

// As in Model_File, the file is removed first, so an empty path leaves the plug-in's path with no
// file.
Module_File::Module_File(const std::filesystem::path& source) {
  std::filesystem::remove(layout->path("plotters/" + staged::plugin_file_name()));
  if (!source.empty()) layout->copy(source, "plotters/" + staged::plugin_file_name());
}

Module_File::~Module_File() { restore_module_file(); }

// Keeps the old instance handle of MFC's static module state for the destructor; nested guards
// must end in reverse order for each to restore the handle it replaced.
Module_Instance::Module_Instance(HINSTANCE instance)
    : m_previous(AfxGetStaticModuleState()->m_hCurrentInstanceHandle) {
  AfxGetStaticModuleState()->m_hCurrentInstanceHandle = instance;
}

Module_Instance::~Module_Instance() { AfxGetStaticModuleState()->m_hCurrentInstanceHandle = m_previous; }

// Keeps the previous resource handle so the destructor can put it back.
Resource_Library::Resource_Library(HINSTANCE library) : m_previous(theApp.m_hResDll) { theApp.m_hResDll = library; }

Resource_Library::~Resource_Library() { theApp.m_hResDll = m_previous; }

}  // namespace plugin_stand_in
