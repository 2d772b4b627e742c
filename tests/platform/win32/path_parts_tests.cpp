// Splitting paths into their parts and composing paths from parts.
#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "win32_test.h"

namespace {

using PathPartsTest = Win32Test;

// One row per path: the drive, folder, stem and extension that _wsplitpath_s must give.
struct Split {
  const wchar_t* path;
  const wchar_t* drive;
  const wchar_t* dir;
  const wchar_t* fname;
  const wchar_t* ext;
};

constexpr Split kSplits[] = {
    {L"C:\\plot\\drv\\zarvo.mdv", L"C:", L"\\plot\\drv\\", L"zarvo", L".mdv"},
    {L"c:/a/b.c.d", L"c:", L"/a/", L"b.c", L".d"},
    {L"/usr/lib\\mixed/f.e", L"", L"/usr/lib\\mixed/", L"f", L".e"},
    {L"\\\\server\\share\\f", L"", L"\\\\server\\share\\", L"f", L""},
    {L"dir.v2\\name", L"", L"dir.v2\\", L"name", L""},
    {L"file", L"", L"", L"file", L""},
    {L".profile", L"", L"", L"", L".profile"},
    {L"name.", L"", L"", L"name", L"."},
    {L"C:", L"C:", L"", L"", L""},
    {L"C:name.ext", L"C:", L"", L"name", L".ext"},
    {L"1:\\x", L"", L"1:\\", L"x", L""},
    {L"\\", L"", L"\\", L"", L""},
    {L"", L"", L"", L"", L""},
};

TEST_F(PathPartsTest, SplitsIntoDriveFolderStemAndExtension) {
  for (const Split& s : kSplits) {
    SCOPED_TRACE(testing::Message() << "path " << testing::PrintToString(std::wstring(s.path)));
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    ASSERT_EQ(_wsplitpath_s(s.path, drive, _MAX_DRIVE, dir, _MAX_DIR, fname, _MAX_FNAME, ext, _MAX_EXT), 0);
    EXPECT_STREQ(drive, s.drive);
    EXPECT_STREQ(dir, s.dir);
    EXPECT_STREQ(fname, s.fname);
    EXPECT_STREQ(ext, s.ext);
  }
}

TEST_F(PathPartsTest, PartsNotWantedAreSkipped) {
  wchar_t dir[_MAX_DIR];
  // A null buffer with a size of 0 skips that part.
  ASSERT_EQ(_wsplitpath_s(L"C:\\plot\\zarvo.mdv", nullptr, 0, dir, _MAX_DIR, nullptr, 0, nullptr, 0), 0);
  EXPECT_STREQ(dir, L"\\plot\\");
}

// Buffers pre-filled so that a test sees which ones a failed split emptied.
struct SplitBuffers {
  // The drive buffer holds ## and the others seven # with a terminator, so a buffer that was
  // emptied reads as an empty string. Each part can take at most 7 characters.
  wchar_t drive[_MAX_DRIVE] = {L'#', L'#', 0};
  wchar_t dir[8] = L"#######";
  wchar_t fname[8] = L"#######";
  wchar_t ext[8] = L"#######";

  errno_t split(const wchar_t* path) {
    return _wsplitpath_s(path, drive, _MAX_DRIVE, dir, 8, fname, 8, ext, 8);
  }
  void expect_all_empty() const {
    EXPECT_STREQ(drive, L"");
    EXPECT_STREQ(dir, L"");
    EXPECT_STREQ(fname, L"");
    EXPECT_STREQ(ext, L"");
  }
};

TEST_F(PathPartsTest, APartThatDoesNotFitEmptiesEveryPart) {
  struct Case {
    const wchar_t* path;
    errno_t expected;
  };
  const Case cases[] = {
      {L"C:\\abcde\\abcdefg.abcdef", 0},  // every part exactly fills its buffer
      {L"C:\\abcdef\\f.e", ERANGE},         // folder of 8
      {L"C:\\d\\abcdefgh.e", ERANGE},       // stem of 8
      {L"C:\\d\\f.abcdefg", ERANGE},        // extension of 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.path)));
    SplitBuffers buffers;
    EXPECT_EQ(buffers.split(c.path), c.expected);
    // On ERANGE every part is emptied, not only the one that was too long.
    if (c.expected != 0) buffers.expect_all_empty();
  }
}

TEST_F(PathPartsTest, SplitRefusesBadArgumentsAndEmptiesTheBuffers) {
  // A null path is refused with EINVAL, and every buffer that has room is emptied.
  SplitBuffers nullPath;
  EXPECT_EQ(nullPath.split(nullptr), EINVAL);
  nullPath.expect_all_empty();

  wchar_t dir[8] = L"#######";
  wchar_t fname[8] = L"#######";
  EXPECT_EQ(_wsplitpath_s(L"C:\\d\\f", nullptr, 3, dir, 8, fname, 8, nullptr, 0), EINVAL);  // size without buffer
  EXPECT_STREQ(dir, L"");
  EXPECT_STREQ(fname, L"");
  wchar_t drive[3] = L"##";
  EXPECT_EQ(_wsplitpath_s(L"C:\\d\\f", drive, 3, dir, 0, nullptr, 0, nullptr, 0), EINVAL);  // buffer without size
  EXPECT_STREQ(drive, L"");
}

struct Make {
  const wchar_t* drive;
  const wchar_t* dir;
  const wchar_t* fname;
  const wchar_t* ext;
  const wchar_t* expected;
};

// A drive gets a colon if it lacks one, a folder gets a backslash if it has no trailing separator,
// and an extension gets a dot if it has none. Null or empty parts add nothing.
constexpr Make kMakes[] = {
    {L"C:", L"\\plot\\en", L"zarvoRes", L"dll", L"C:\\plot\\en\\zarvoRes.dll"},
    {L"C", L"\\plot\\", L"zarvoRes", L".dll", L"C:\\plot\\zarvoRes.dll"},
    {nullptr, L"/opt/plot/", L"f", nullptr, L"/opt/plot/f"},
    {L"", L"dir/", L"f", L"e", L"dir/f.e"},
    {L"C:", nullptr, L"f", nullptr, L"C:f"},
    {nullptr, nullptr, nullptr, L"ext", L".ext"},
    {L"", L"", L"", L"", L""},
};

TEST_F(PathPartsTest, ComposesAPathFromItsParts) {
  for (const Make& m : kMakes) {
    wchar_t path[MAX_PATH];
    ASSERT_EQ(_wmakepath_s(path, MAX_PATH, m.drive, m.dir, m.fname, m.ext), 0);
    EXPECT_STREQ(path, m.expected);
  }
}

TEST_F(PathPartsTest, APathThatDoesNotFitIsNeitherWrittenPastNorCut) {
  constexpr wchar_t kSentinel = 0x7777;
  for (const Make& m : kMakes) {
    const size_t length = std::wstring(m.expected).size();
    // Tries each size from 1 up to one past the length. Only sizes greater than the length fit,
    // because the terminator needs a place.
    for (size_t size = 1; size <= length + 1; ++size) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(m.expected)) << " in " << size);
      // Eight spare sentinels past the largest size tried show any write beyond the given size.
      std::vector<wchar_t> buffer(length + 8, kSentinel);
      const errno_t result = _wmakepath_s(buffer.data(), size, m.drive, m.dir, m.fname, m.ext);
      if (size > length) {
        EXPECT_EQ(result, 0);
        EXPECT_STREQ(buffer.data(), m.expected);
      } else {
        // On failure only the first character is cleared, and the rest of the given size keeps its
        // sentinels, so no partial path is left behind.
        EXPECT_EQ(result, ERANGE);
        EXPECT_EQ(buffer[0], L'\0');
        for (size_t i = 1; i < size; ++i) EXPECT_EQ(buffer[i], kSentinel) << "written at " << i;
      }
      for (size_t i = size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kSentinel) << "written past at " << i;
    }
  }
}

TEST_F(PathPartsTest, MakeRefusesANullOrEmptyBuffer) {
  EXPECT_EQ(_wmakepath_s(nullptr, MAX_PATH, L"C:", L"\\d\\", L"f", L"e"), EINVAL);
  wchar_t path[1] = {L'#'};
  // With a size of 0 the buffer is not even cleared, so its # survives.
  EXPECT_EQ(_wmakepath_s(path, 0, L"C:", L"\\d\\", L"f", L"e"), EINVAL);
  EXPECT_EQ(path[0], L'#');
}

TEST_F(PathPartsTest, SplitAndMakeComposeTheLanguageFolderBesideAModule) {
  wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  ASSERT_EQ(_wsplitpath_s(L"D:\\Plot Host\\plotters\\zarvo_lx9r_en15_32_12.mdv", drive, _MAX_DRIVE, dir, _MAX_DIR,
                          fname, _MAX_FNAME, ext, _MAX_EXT),
            0);
  // dir ends with a backslash, so appending en gives \Plot Host\plotters\en. _wmakepath_s closes
  // it with another backslash and puts a dot before dll.
  const std::wstring folder = std::wstring(dir) + L"en";
  const std::wstring stem = std::wstring(fname) + L"Res";
  wchar_t path[MAX_PATH];
  ASSERT_EQ(_wmakepath_s(path, MAX_PATH, drive, folder.c_str(), stem.c_str(), L"dll"), 0);
  EXPECT_STREQ(path, L"D:\\Plot Host\\plotters\\en\\zarvo_lx9r_en15_32_12Res.dll");
}

}  // namespace
