// Compiling script files: finding the bitmap files, reporting their faults at the script's line,
// the list of inputs, and the generated C++ source and dependency list.
#include "compiler.h"

#include <gtest/gtest.h>
#include <win32_image.h>

#include <regex>

#include "compile_error.h"
#include "cpp_emitter.h"
#include "depfile.h"
#include "host/test_support/temp_layout.h"
#include "section_reader.h"

namespace {

// A 1x1 image of the one colour `hex`.
std::string one_pixel_xpm(const std::string& hex) {
  // A one-pixel XPM whose header "1 1 1 1" gives width, height, colour count and characters per
  // pixel; its lone colour becomes palette entry 0.
  return "/* XPM */\nstatic char* p[] = {\n\"1 1 1 1\",\n\"a c #" + hex + "\",\n\"a\"};\n";
}

class CompilerTest : public testing::Test {
 protected:
  // Compiles `script` written as s.rc in the folder, with `search` folders inside it.
  win32_rc::CompileResult compile(const std::string& script, const std::vector<std::string>& search = {}) {
    std::vector<std::string> dirs;
    for (const std::string& dir : search) dirs.push_back(folder.path(dir).string());
    return win32_rc::compile_file(folder.write("s.rc", script).string(), dirs);
  }
  // Returns the CompileError's message, or "no error" if compiling succeeds; other exception types
  // propagate.
  std::string failure(const std::string& script, const std::vector<std::string>& search = {}) {
    try {
      compile(script, search);
    } catch (const win32_rc::CompileError& error) {
      return error.what();
    }
    return "no error";
  }
  uint32_t colour_of(const win32_rc::CompileResult& result, uint32_t id) {
    // at throws if the bitmap id is absent from the section.
    return rc_test::decode_bitmap(rc_test::read_section(result.section).at({RT_BITMAP, id})).palette.at(0);
  }
  std::string path(const std::string& name) const { return folder.path(name).string(); }

  TempLayout folder;
};

TEST_F(CompilerTest, LooksForBitmapsBesideTheScriptFirstThenInTheSearchFolders) {
  folder.write("a.xpm", one_pixel_xpm("111111"));
  folder.write("first/a.xpm", one_pixel_xpm("222222"));
  folder.write("first/b.xpm", one_pixel_xpm("333333"));
  folder.write("second/b.xpm", one_pixel_xpm("444444"));
  folder.write("second/c.xpm", one_pixel_xpm("555555"));
  // a.xpm exists beside the script and in first, b.xpm in first and second, c.xpm only in second;
  // each colour shows which copy was used.
  const auto result = compile("BITMAP 1 \"a.xpm\"\nBITMAP 2 \"b.xpm\"\nBITMAP 3 \"c.xpm\"\n", {"first", "second"});
  EXPECT_EQ(0x111111u, colour_of(result, 1));
  EXPECT_EQ(0x333333u, colour_of(result, 2));
  EXPECT_EQ(0x555555u, colour_of(result, 3));
  // The inputs are the script, then each bitmap file actually read, in script order; the copies
  // not chosen are left out.
  const std::vector<std::string> inputs{path("s.rc"), path("a.xpm"), path("first/b.xpm"), path("second/c.xpm")};
  EXPECT_EQ(inputs, result.inputs);
}

TEST_F(CompilerTest, AcceptsAnAbsoluteBitmapPath) {
  const std::string picture = folder.write("elsewhere/p.xpm", one_pixel_xpm("ABCDEF")).string();
  // An absolute path is used as it stands, with no search.
  EXPECT_EQ(0xABCDEFu, colour_of(compile("BITMAP 9 \"" + picture + "\"\n"), 9));
}

TEST_F(CompilerTest, MissingBitmapNamesTheScriptLineAndTheFoldersSearched) {
  EXPECT_EQ(path("s.rc") + ":3: bitmap 7 \"gone.xpm\": file not found (searched " + folder.root().string() + ", " +
                path("extra") + ")",
            failure("\n\nBITMAP 7 \"gone.xpm\"\n", {"extra"}));
  // For an absolute path the message gives no list of folders.
  EXPECT_EQ(path("s.rc") + ":1: bitmap 7 \"/no/such/file.xpm\": file not found",
            failure("BITMAP 7 \"/no/such/file.xpm\"\n"));
}

TEST_F(CompilerTest, BadBitmapNamesBothTheScriptLineAndTheBitmapLine) {
  folder.write("bad.xpm", "/* XPM */\nstatic char* p[] = {\n\"2 1 1 1\",\n\"a c #000000\",\n\"a\"};\n");
  EXPECT_EQ(path("s.rc") + ":2: bitmap 4 \"bad.xpm\": " + path("bad.xpm") + ":5: row 1 has 1 characters, expected 2",
            failure("\nBITMAP 4 \"bad.xpm\"\n"));
}

TEST_F(CompilerTest, BitmapThatIsAFolderIsNotFound) {
  // Writing a file inside dir.xpm makes it a folder, and a folder does not count as the bitmap
  // being found.
  folder.write("dir.xpm/inside", "");
  EXPECT_EQ(path("s.rc") + ":1: bitmap 4 \"dir.xpm\": file not found (searched " + folder.root().string() + ")",
            failure("BITMAP 4 \"dir.xpm\"\n"));
}

TEST_F(CompilerTest, ScriptFaultsComeBeforeAnyBitmapIsRead) {
  EXPECT_EQ(path("s.rc") + ":2: unknown flag 'WS_FOO'",
            failure("BITMAP 1 \"gone.xpm\"\nDIALOG 1 0, 0, 1, 1 STYLE WS_FOO\n"));
}

TEST_F(CompilerTest, RejectsAMissingOrOversizedScript) {
  try {
    win32_rc::compile_file(path("absent.rc"), {});
    ADD_FAILURE() << "compiled a missing script";
  } catch (const win32_rc::CompileError& error) {
    // Only the start of the message is checked, leaving whatever follows it free.
    EXPECT_EQ(0u, std::string(error.what()).find(path("absent.rc") + ": cannot open"));
  }
  const std::string big = folder.write("big.rc", std::string(win32_rc::kMaxScriptBytes + 1, ' ')).string();
  try {
    win32_rc::compile_file(big, {});
    ADD_FAILURE() << "compiled an oversized script";
  } catch (const win32_rc::CompileError& error) {
    // kMaxScriptBytes is 1048576, and one byte more is refused.
    EXPECT_EQ(big + ": file is larger than 1048576 bytes", error.what());
  }
  // Exactly at the limit is fine.
  const std::string full = folder.write("full.rc", std::string(win32_rc::kMaxScriptBytes, ' ')).string();
  EXPECT_NO_THROW(win32_rc::compile_file(full, {}));
}

TEST(CppEmitter, CarriesTheSectionBytesAndRegistersThem) {
  std::vector<unsigned char> section(37);
  // i * 7 + 250 wraps past 255, so the bytes cover high and low values alike: 250, 1, 8 and so on.
  for (size_t i = 0; i < section.size(); ++i) section[i] = static_cast<unsigned char>(i * 7 + 250);
  const std::string source = win32_rc::emit_cpp(section, "demo.rc");

  const std::regex array_head(R"(const unsigned char kResourceSection\[(\d+)\] = \{)");
  std::smatch head;
  ASSERT_TRUE(std::regex_search(source, head, array_head));
  EXPECT_EQ("37", head[1].str());
  const std::string body =
      source.substr(head.position(0) + head.length(0), source.find("};") - head.position(0) - head.length(0));
  std::vector<unsigned char> bytes;
  // Each byte must appear as 0x with two lowercase hex digits and a trailing comma.
  const std::regex byte(R"(0x([0-9a-f]{2}),)");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), byte); it != std::sregex_iterator(); ++it) {
    bytes.push_back(static_cast<unsigned char>(std::stoi((*it)[1].str(), nullptr, 16)));
  }
  EXPECT_EQ(section, bytes);

  // The source must mark the array used, register it with its address, data and size, and
  // unregister that same address.
  EXPECT_NE(std::string::npos, source.find("__attribute__((used))"));
  EXPECT_NE(
      std::string::npos,
      source.find(
          "win32_image::register_resource_section(&kResourceSection, kResourceSection, sizeof kResourceSection);"));
  EXPECT_NE(std::string::npos, source.find("win32_image::unregister_module(&kResourceSection);"));
  // The script's name must appear somewhere in the source.
  EXPECT_NE(std::string::npos, source.find("demo.rc"));
}

TEST(Depfile, ListsTheInputsWithMakeEscapes) {
  EXPECT_EQ("/out/a\\ b.cpp: \\\n  /in/s.rc \\\n  /in/my\\ pics/\\#1$$.xpm\n",
            win32_rc::make_depfile("/out/a b.cpp", {"/in/s.rc", "/in/my pics/#1$.xpm"}));
}

}  // namespace
