// Lays out the host installation that the test program stands in for the plug-in in, once per
// program run.
#include "plugin_stand_in.h"

#include <gtest/gtest.h>

#include <afxwin.h>
#include <morvaloc_stub/state.h>
#include <win32_stub/state.h>

#include <memory>

#include "frame/host_version.h"
#include "frame/mfcdll1_app.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace plugin_stand_in {
namespace {

std::unique_ptr<TempLayout> layout;
std::wstring adopted_path;

std::string stem() { return std::filesystem::path(staged::plugin_file_name()).stem().string(); }

// Where this build keeps the resource library and the model file, relative to the layout.
std::string support_folder() { return uses_language_folder(kBuildHost) ? "plotters/en/" : "plotters/"; }

void restore_drc() { layout->copy(LX9R_MODEL_FILE, support_folder() + stem() + ".DRC"); }

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    morvaloc_stub::reset();
    layout = std::make_unique<TempLayout>();
    adopted_path = wide(layout->copy(LX9R_PLUGIN_SECTION, "plotters/" + staged::plugin_file_name()));
    layout->copy(staged::resource_file(), support_folder() + staged::resource_file_name());
    restore_drc();
    ASSERT_TRUE(win32_stub::adopt_program_as(adopted_path));
    ASSERT_TRUE(win32_stub::run_program_entry(DLL_PROCESS_ATTACH)) << "the resource library did not load";
  }
  void TearDown() override {
    win32_stub::run_program_entry(DLL_PROCESS_DETACH);
    theApp.m_hResDll = nullptr;
    layout.reset();
  }
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::wstring& plugin_path() { return adopted_path; }

std::filesystem::path drc_file() { return layout->path(support_folder() + stem() + ".DRC"); }

std::filesystem::path plugin_folder() { return layout->path("plotters"); }

Model_File::Model_File(const char* content) {
  std::filesystem::remove(drc_file());
  if (content != nullptr) layout->write(support_folder() + stem() + ".DRC", content);
}

Model_File::~Model_File() { restore_drc(); }

Module_Path::Module_Path(const std::wstring& path) { EXPECT_TRUE(win32_stub::adopt_program_as(path)); }

Module_Path::~Module_Path() { win32_stub::adopt_program_as(adopted_path); }

Module_Instance::Module_Instance(HINSTANCE instance)
    : m_previous(AfxGetStaticModuleState()->m_hCurrentInstanceHandle) {
  AfxGetStaticModuleState()->m_hCurrentInstanceHandle = instance;
}

Module_Instance::~Module_Instance() { AfxGetStaticModuleState()->m_hCurrentInstanceHandle = m_previous; }

Resource_Library::Resource_Library(HINSTANCE library) : m_previous(theApp.m_hResDll) { theApp.m_hResDll = library; }

Resource_Library::~Resource_Library() { theApp.m_hResDll = m_previous; }

}  // namespace plugin_stand_in
