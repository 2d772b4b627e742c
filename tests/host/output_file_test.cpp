// The files plothost writes: a regular file replaced whole only when complete, with its mode and
// owner, and nothing left beside it; a pipe or a descriptor written as it goes; a file the user may
// not write, or reached through a link the system protects, left alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/output_file.h"
#include "host/test_support/temp_layout.h"

namespace {

// Lists the names directly inside `folder`, not recursing; as a set the order does not matter, so
// the tests can show that no temporary or stray file is left beside an output.
std::set<std::string> entries_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Uses lstat, so a link's own mode would be read rather than its target's. The mask 07777 keeps
// permission, setuid, setgid and sticky bits and drops the type bits: a regular file with st_mode
// 0100640 gives 0640.
mode_t mode_of(const std::filesystem::path& file) {
  struct stat status {};
  EXPECT_EQ(lstat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

// Opens `name` for `output` and writes `bytes`; the error, or empty.
std::string start(Output_File& output, const std::filesystem::path& name, const std::string& bytes) {
  std::string error;
  // Bytes are written only when open succeeded. The write's own result is not looked at here, so
  // write failures show up later, at finish.
  if (output.open(name, error)) output.write(bytes.data(), bytes.size());
  return error;
}

// Opens, writes, finishes and commits `bytes` to `name`; the first error, or empty.
std::string write_whole(const std::filesystem::path& name, const std::string& bytes) {
  Output_File output;
  std::string error = start(output, name, bytes);
  // The order is open, write, finish, commit. Commit runs only after a successful finish, so the
  // returned error is the first step's error.
  if (error.empty() && output.finish(error)) output.commit(error);
  return error;
}

TEST(OutputFile, AnEarlierFileStaysAsItWasUntilTheNewOneIsCommittedAndNothingIsLeftBeside) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  Output_File output;
  std::string error;
  ASSERT_EQ(start(output, file, "new bytes\n"), "");
  ASSERT_TRUE(output.finish(error)) << error;
  // Finished but not committed: the earlier file must still be readable as it was.
  EXPECT_EQ(file_bytes(file), "earlier\n");
  ASSERT_TRUE(output.commit(error)) << error;
  EXPECT_EQ(file_bytes(file), "new bytes\n");
  // The only entry left is the output itself, so whatever was written before the commit has taken
  // the name rather than staying beside it.
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.prn"});
}

TEST(OutputFile, AnOutputGoneUncommittedLeavesWhatWasThereAndNoNewFile) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  {
    Output_File output;
    std::string error;
    ASSERT_EQ(start(output, file, "part"), "");
    ASSERT_TRUE(output.finish(error)) << error;
  }
  // The output was destroyed without a commit, so the earlier contents stay and nothing written is
  // left in the folder.
  EXPECT_EQ(file_bytes(file), "earlier\n");
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.prn"});
}

TEST(OutputFile, ANewNameAppearsOnlyWhenCommitted) {
  TempLayout layout;
  Output_File output;
  std::string error;
  ASSERT_EQ(start(output, layout.path("out.prn"), "stream"), "");
  ASSERT_TRUE(output.finish(error)) << error;
  EXPECT_FALSE(std::filesystem::exists(layout.path("out.prn")));
  ASSERT_TRUE(output.commit(error)) << error;
  EXPECT_EQ(file_bytes(layout.path("out.prn")), "stream");
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.prn"});
}

TEST(OutputFile, ACommitBeforeTheWriteIsFinishedChangesNothing) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  {
    Output_File output;
    std::string error;
    ASSERT_EQ(start(output, file, "part"), "");
    // Commit without finish must fail with this fixed message and touch neither the file nor the
    // folder.
    EXPECT_FALSE(output.commit(error));
    EXPECT_EQ(error, "cannot write " + file.string() + ": it is not finished");
    EXPECT_EQ(file_bytes(file), "earlier\n");
  }
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.prn"});
}

TEST(OutputFile, ANewFileThatCannotBeRenamedOverTheNameIsRemoved) {
  TempLayout layout;
  {
    Output_File output;
    std::string error;
    ASSERT_EQ(start(output, layout.path("out.prn"), "stream"), "");
    ASSERT_TRUE(output.finish(error)) << error;
    // A folder that is not empty appears in the file's place.
    layout.write("out.prn/kept", "kept\n");
    EXPECT_FALSE(output.commit(error));
    EXPECT_EQ(error.rfind("cannot replace " + layout.path("out.prn").string() + ": ", 0), 0u) << error;
  }
  EXPECT_EQ(file_bytes(layout.path("out.prn/kept")), "kept\n");
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.prn"});
}

// Stream and preview go in together: when the first cannot be put in place, the second, the
// stream, keeps what was there.
TEST(OutputFile, OutputsCommittedTogetherStopAtTheFirstThatFails) {
  TempLayout layout;
  const std::filesystem::path stream = layout.write("out.prn", "earlier stream\n");
  {
    Output_File preview;
    Output_File output;
    std::string error;
    ASSERT_TRUE(preview.open(layout.path("out.png"), error)) << error;
    ASSERT_TRUE(output.open(stream, error)) << error;
    preview.write("png", 3);
    output.write("stream", 6);
    ASSERT_TRUE(preview.finish(error) && output.finish(error)) << error;
    layout.write("out.png/kept", "kept\n");
    // The preview comes first in the list; its failure must keep the stream from being committed
    // at all.
    EXPECT_FALSE(commit_together({&preview, &output}, error));
    EXPECT_EQ(error.rfind("cannot replace " + layout.path("out.png").string() + ": ", 0), 0u) << error;
  }
  EXPECT_EQ(file_bytes(stream), "earlier stream\n");
  // out.png here is the folder made at 366; no temporary file of either output remains.
  EXPECT_EQ(entries_in(layout.root()), (std::set<std::string>{"out.png", "out.prn"}));
}

TEST(OutputFile, AReplacedFileKeepsItsModeAndTheNewFileIsTheOwnersAloneWhileWritten) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
    TempLayout layout;
    const std::filesystem::path file = layout.write("out.prn", "earlier\n");
    ASSERT_EQ(chmod(file.c_str(), mode), 0);
    Output_File output;
    std::string error;
    ASSERT_TRUE(output.open(file, error)) << error;
    std::set<std::string> entries = entries_in(layout.root());
    entries.erase("out.prn");
    // Right after open, exactly one entry besides out.prn exists, the file being written. Whatever
    // the old mode, that file is 0600 and so readable by its owner alone.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(mode_of(layout.path(*entries.begin())), 0600u);
    output.write("new", 3);
    ASSERT_TRUE(output.finish(error) && output.commit(error)) << error;
    // After commit the old file's mode carries over, e.g. 0755 stays 0755 rather than the 0600
    // used while writing.
    EXPECT_EQ(mode_of(file), mode) << std::oct << mode;
  }
}

TEST(OutputFile, ANewNameTakesTheModeTheUmaskGives) {
  TempLayout layout;
  // A umask of 027 takes group write and all other bits from 0666, giving the expected 0640. The
  // mask is put back before the checks so a failure cannot leak it into later tests.
  const mode_t previous = umask(027);
  const std::string error = write_whole(layout.path("out.prn"), "new");
  umask(previous);
  EXPECT_EQ(error, "");
  EXPECT_EQ(mode_of(layout.path("out.prn")), 0640u);
}

TEST(OutputFile, AReplacedFileKeepsItsOwnerAndGroup) {
  // chown to another user needs the superuser; 4321 and 4322 only need to differ from the running
  // user's ids.
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  ASSERT_EQ(chown(file.c_str(), 4321, 4322), 0);
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  EXPECT_EQ(write_whole(file, "new"), "");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 4322u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(OutputFile, AFileTheUserMayNotWriteIsNotReplaced) {
  // The superuser passes permission checks, so the refusal could not be seen.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  // Leaves only owner read (0400), so opening for writing fails with EACCES.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_EQ(write_whole(file, "new"), "cannot write " + file.string() + ": Permission denied");
  EXPECT_EQ(file_bytes(file), "earlier\n");
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.prn"});
}

// Outputs through links go where the system follows them: the file the link leads to is replaced
// and the link stays; a link to a file not made yet gets it, and loses it again when uncommitted.
TEST(OutputFile, AnOutputThroughALinkReplacesTheFileTheLinkLeadsTo) {
  TempLayout layout;
  const std::filesystem::path target = layout.write("elsewhere/out.prn", "earlier\n");
  std::filesystem::create_directories(layout.path("here"));
  // The relative target is resolved from here/, reaching elsewhere/out.prn.
  std::filesystem::create_symlink("../elsewhere/out.prn", layout.path("here/link.prn"));
  // The write must go through to the target, keep the link as a link, and leave no extra file in
  // either folder.
  EXPECT_EQ(write_whole(layout.path("here/link.prn"), "new"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(layout.path("here/link.prn")));
  EXPECT_EQ(file_bytes(target), "new");
  EXPECT_EQ(entries_in(layout.path("elsewhere")), std::set<std::string>{"out.prn"});
  EXPECT_EQ(entries_in(layout.path("here")), std::set<std::string>{"link.prn"});
}

TEST(OutputFile, ALinkToAFileNotMadeYetGetsItOnlyWhenCommitted) {
  TempLayout layout;
  std::filesystem::create_directories(layout.path("elsewhere"));
  // A dangling link: its target does not exist yet.
  std::filesystem::create_symlink("elsewhere/new.prn", layout.path("link.prn"));
  {
    Output_File output;
    std::string error;
    ASSERT_EQ(start(output, layout.path("link.prn"), "part"), "");
  }
  // An output dropped before commit must not leave the target created, even empty.
  EXPECT_EQ(entries_in(layout.path("elsewhere")), std::set<std::string>{});
  EXPECT_EQ(write_whole(layout.path("link.prn"), "new"), "");
  EXPECT_EQ(file_bytes(layout.path("elsewhere/new.prn")), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(layout.path("link.prn")));
}

// In a folder that anyone may write and only owners may delete from, the system follows no link
// of another user: another user's link there to a file of the superuser is refused, not replaced.
TEST(OutputFile, ALinkTheSystemProtectsIsNotFollowed) {
  // The superuser is needed to change the setting and to give the link to another user.
  if (geteuid() != 0) GTEST_SKIP() << "the case is the superuser's";
  const char* setting = "/proc/sys/fs/protected_symlinks";
  const auto protection_now = [setting] {
    std::string value;
    std::ifstream(setting) >> value;
    return value;
  };
  const std::string protection = protection_now();
  // Turns link protection on when it is off; the earlier value is put back at 475, before any
  // check can stop the test.
  if (protection != "1") std::ofstream(setting) << "1\n";
  if (protection_now() != "1") GTEST_SKIP() << "the system does not protect links";
  TempLayout layout;
  const std::filesystem::path secret = layout.write("secret.prn", "the superuser's\n");
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  std::filesystem::create_directories(layout.path("shared"));
  // 01777 is writable by all with the sticky bit, the kind of folder where the protection applies.
  ASSERT_EQ(chmod(layout.path("shared").c_str(), 01777), 0);
  std::filesystem::create_symlink(secret, layout.path("shared/out.prn"));
  // The link now belongs to user 4321, neither the superuser following it nor the root-owned
  // folder's owner, so the system refuses to follow it.
  ASSERT_EQ(lchown(layout.path("shared/out.prn").c_str(), 4321, 4321), 0);
  const std::string error = write_whole(layout.path("shared/out.prn"), "overwritten");
  if (protection != "1") std::ofstream(setting) << protection << "\n";
  EXPECT_EQ(error, "cannot write " + layout.path("shared/out.prn").string() + ": Permission denied");
  EXPECT_EQ(file_bytes(secret), "the superuser's\n");
  EXPECT_EQ(mode_of(secret), 0600u);
  // The secret keeps its contents and mode, and no new file appears next to the link.
  EXPECT_EQ(entries_in(layout.path("shared")), std::set<std::string>{"out.prn"});
}

TEST(OutputFile, NamesOfEarlierRunsAndNamesAtTheSystemsLimitDoNotStopAWrite) {
  TempLayout layout;
  // A leftover named after this process's id; the write must still succeed, and the check at 492
  // shows the leftover is not removed.
  layout.write("out.prn.new." + std::to_string(getpid()), "stale\n");
  EXPECT_EQ(write_whole(layout.path("out.prn"), "new"), "");
  EXPECT_EQ(file_bytes(layout.path("out.prn")), "new");
  // A name of exactly NAME_MAX characters; any longer name built from it would break the limit, so
  // writing it must not depend on one.
  const std::string longest(NAME_MAX, 'n');
  EXPECT_EQ(write_whole(layout.path(longest), "new"), "");
  EXPECT_EQ(file_bytes(layout.path(longest)), "new");
  // Replacing an existing file under the longest name must work as well as creating it did.
  EXPECT_EQ(write_whole(layout.path(longest), "newer"), "");
  EXPECT_EQ(file_bytes(layout.path(longest)), "newer");
  EXPECT_EQ(entries_in(layout.root()),
            (std::set<std::string>{"out.prn", "out.prn.new." + std::to_string(getpid()), longest}));
}

TEST(OutputFile, APipeThatAProgramReadsTakesTheBytesAsTheyCome) {
  TempLayout layout;
  const std::filesystem::path pipe = layout.path("out.pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The read end is opened first and without blocking, so the FIFO has a reader when the output
  // opens it for writing.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Output_File output;
  std::string error;
  ASSERT_EQ(start(output, pipe, "stream"), "");
  ASSERT_TRUE(output.finish(error)) << error;
  char bytes[16] = {};
  // All six bytes can be read once finish returns, before commit; commit then leaves the FIFO a
  // FIFO.
  EXPECT_EQ(read(reader, bytes, sizeof bytes), 6);
  EXPECT_EQ(std::string(bytes), "stream");
  close(reader);
  EXPECT_TRUE(output.commit(error)) << error;
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.pipe"});
}

TEST(OutputFile, APipeWhoseReaderQuitIsAFailureWithItsReason) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // With the read end closed, writing to the pipe fails with EPIPE, which the output reports in
  // its own words.
  close(ends[0]);
  const std::string name = "/dev/fd/" + std::to_string(ends[1]);
  Output_File output;
  std::string error;
  ASSERT_EQ(start(output, name, "stream"), "");
  EXPECT_FALSE(output.finish(error));
  // After such a failure, failed() reports it.
  EXPECT_TRUE(output.failed());
  EXPECT_EQ(error, "cannot write " + name + ": the reading program quit");
  close(ends[1]);
}

TEST(OutputFile, AFileThatWouldPassTheFileSizeLimitIsAFailureAndKeepsWhatWasThere) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  std::string error;
  {
    Output_File output;
    ASSERT_TRUE(output.open(file, error)) << error;
    rlimit limit = previous;
    limit.rlim_cur = 4096;
    // The limit is lowered only after open, so the open succeeds and only the 8192 bytes written
    // at 542 pass the 4096-byte limit, giving EFBIG.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string bytes(8192, 'x');
    output.write(bytes.data(), bytes.size());
    EXPECT_FALSE(output.finish(error));
    // Restored inside the scope so the output's destructor and the later checks run without the
    // limit.
    setrlimit(RLIMIT_FSIZE, &previous);
  }
  EXPECT_EQ(error, "cannot write " + file.string() + ": File too large");
  EXPECT_EQ(file_bytes(file), "earlier\n");
  EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"out.prn"});
}

// A name of a descriptor the program holds writes through that descriptor where it stands: into a
// pipe as it goes, and into a file after what was written before (appending when it appends).
TEST(OutputFile, ANameOfAHeldDescriptorWritesThroughIt) {
  // Three spellings of a descriptor's name, one with a doubled slash and a "./", must all be taken
  // as the held descriptor rather than as a path to replace.
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/", "/dev//fd/./"}) {
    TempLayout layout;
    const std::filesystem::path log = layout.write("log", "header\n");
    // O_APPEND puts the stream after "header", and the test's own write after the stream, proving
    // the descriptor was written in place and left open.
    const int descriptor = open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(write_whole(prefix + std::to_string(descriptor), "stream\n"), "") << prefix;
    EXPECT_EQ(write(descriptor, "after\n", 6), 6);
    close(descriptor);
    EXPECT_EQ(file_bytes(log), "header\nstream\nafter\n") << prefix;
    EXPECT_EQ(entries_in(layout.root()), std::set<std::string>{"log"});
  }
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The write end of a fresh pipe; once it is closed, the read sees exactly the six bytes.
  EXPECT_EQ(write_whole("/dev/fd/" + std::to_string(ends[1]), "stream"), "");
  close(ends[1]);
  char bytes[16] = {};
  EXPECT_EQ(read(ends[0], bytes, sizeof bytes), 6);
  EXPECT_EQ(std::string(bytes), "stream");
  close(ends[0]);
}

TEST(OutputFile, ANameOfADescriptorThatIsNotOpenForWritingIsRefused) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[1]);
  // A descriptor number already closed fails with EBADF.
  EXPECT_EQ(write_whole("/dev/fd/" + std::to_string(ends[1]), "x"),
            "cannot write /dev/fd/" + std::to_string(ends[1]) + ": Bad file descriptor");
  // The read end of a pipe is open but not for writing, and is refused with the same EBADF
  // message.
  EXPECT_EQ(write_whole("/dev/fd/" + std::to_string(ends[0]), "x"),
            "cannot write /dev/fd/" + std::to_string(ends[0]) + ": Bad file descriptor");
  close(ends[0]);
}

}  // namespace
