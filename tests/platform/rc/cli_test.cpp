// The win32_rc program as the build runs it: outputs on success, exit code and message on failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "compiler.h"
#include "host/test_support/temp_layout.h"
#include "section_reader.h"

namespace {

struct ProgramRun {
  int exit_code;
  std::string output;  // standard output and error together
};

// Single quotes make a path with spaces reach the program as one shell word.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the compiler through the shell with standard error folded into standard output, reading
// until the stream ends. A failed popen or an abnormal exit, such as a signal, gives exit code -1.
ProgramRun run_compiler(const std::string& arguments) {
  const std::string command = quoted(RC_TEST_COMPILER) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[4096];
  while (size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class CompilerProgram : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder.path(name).string(); }
  // The three outputs all go inside the temporary folder, so each test starts with none of them
  // present.
  std::string outputs() const {
    return "-o " + quoted(path("out.cpp")) + " --section " + quoted(path("out.bin")) + " --depfile " +
           quoted(path("out.d"));
  }

  TempLayout folder;
};

TEST_F(CompilerProgram, WritesSourceSectionAndDependencies) {
  folder.write("pics/p.xpm", "/* XPM */\nstatic char* p[] = {\n\"1 1 1 1\",\n\"a c #102030\",\n\"a\"};\n");
  const std::string script = folder.write("s.rc", "STRINGTABLE\nBEGIN\n 1 \"one\"\nEND\nBITMAP 2 \"p.xpm\"\n").string();
  // The bitmap exists only in pics, so it can be found only through -I.
  const ProgramRun run = run_compiler(quoted(script) + " " + outputs() + " -I " + quoted(path("pics")));
  ASSERT_EQ(0, run.exit_code) << run.output;
  EXPECT_EQ("", run.output);

  const std::vector<unsigned char> section = rc_test::read_binary_file(path("out.bin"));
  // The program's section must equal an in-process compile of the same script and folders.
  EXPECT_EQ(win32_rc::compile_file(script, {path("pics")}).section, section);
  // Type 6 is RT_STRING, and string 1 must decode to the script's text.
  EXPECT_EQ(u"one", rc_test::decode_string(rc_test::read_section(section).at({6, 1})));
  EXPECT_TRUE(std::filesystem::is_regular_file(path("out.cpp")));
  const auto depfile = rc_test::read_binary_file(path("out.d"));
  // The dependency file names the generated source as the target, then the script and the bitmap
  // actually read, each on a continued line indented two spaces.
  EXPECT_EQ(path("out.cpp") + ": \\\n  " + script + " \\\n  " + path("pics/p.xpm") + "\n",
            std::string(depfile.begin(), depfile.end()));
}

TEST_F(CompilerProgram, FailureExitsNonZeroWithFileLineAndLeavesNoOutput) {
  const std::string script =
      folder.write("s.rc", "DIALOG 1 0, 0, 10, 10\nSTYLE WS_POPUP |\n  WS_FOO\nBEGIN\nEND\n").string();
  const ProgramRun run = run_compiler(quoted(script) + " " + outputs());
  EXPECT_EQ(1, run.exit_code);
  EXPECT_EQ(script + ":3: unknown flag 'WS_FOO'\n", run.output);
  // No output may be left behind after a failure, and neither may the temporary out.cpp.tmp.
  for (const char* name : {"out.cpp", "out.bin", "out.d", "out.cpp.tmp"})
    EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
}

TEST_F(CompilerProgram, FailedRunKeepsThePreviousOutputUntouched) {
  const std::string script = folder.write("s.rc", "STRINGTABLE\nBEGIN\n 1 \"one\"\nEND\n").string();
  ASSERT_EQ(0, run_compiler(quoted(script) + " " + outputs()).exit_code);
  const auto before = rc_test::read_binary_file(path("out.cpp"));
  // The new script has an unterminated string, so the second run fails.
  folder.write("s.rc", "STRINGTABLE\nBEGIN\n 1 \"one\nEND\n");
  EXPECT_EQ(1, run_compiler(quoted(script) + " " + outputs()).exit_code);
  EXPECT_EQ(before, rc_test::read_binary_file(path("out.cpp")));
}

TEST_F(CompilerProgram, BadCommandLinesShowUsage) {
  const std::string script = folder.write("s.rc", "").string();
  // No arguments, -o without a value, an unknown option, and two scripts; none of these names the
  // script written above.
  const char* const bad[] = {"", "-o", "--bogus x", "s.rc s.rc -o x"};
  for (const char* arguments : bad) {
    SCOPED_TRACE(arguments);
    const ProgramRun run = run_compiler(arguments);
    EXPECT_EQ(2, run.exit_code);
    EXPECT_NE(std::string::npos, run.output.find("usage: win32_rc SCRIPT -o OUTPUT.cpp"));
  }
  // A script alone still exits with code 2, because -o is required.
  EXPECT_EQ(2, run_compiler(quoted(script)).exit_code);  // no -o
}

}  // namespace
