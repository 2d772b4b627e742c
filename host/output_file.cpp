// An output over a descriptor opened without waiting, buffered by stdio, replaced whole when a file.
#include "host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "host/output_signals.h"

namespace {

// "cannot write FILE: why"; without the reason when the system gave none.
std::string cannot_write(const std::filesystem::path& file, int error) {
  const std::string reason = error == ENXIO   ? "no program reads the pipe"
                             : error == EPIPE ? "the reading program quit"
                             : error != 0     ? std::strerror(error)
                                              : "";
  return "cannot write " + file.string() + (reason.empty() ? "" : ": " + reason);
}

// The descriptor that `name` means when it names one plothost holds: /dev/stdout, /dev/stderr,
// /dev/fd/N or /proc/self/fd/N, however many slashes or dots spell it.
std::optional<int> held_descriptor(const std::filesystem::path& name) {
  const std::string normal = name.lexically_normal().string();
  if (normal == "/dev/stdout") return 1;
  if (normal == "/dev/stderr") return 2;
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (normal.rfind(prefix, 0) != 0 || normal.size() == prefix.size() || normal.size() - prefix.size() > 9) continue;
    const std::string digits = normal.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    return std::stoi(digits);
  }
  return std::nullopt;
}

// A folder opened to make, rename and remove entries in it; -1 with errno set when it cannot be.
int open_folder(const std::filesystem::path& folder) {
  return ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Whether `entry` of `folder` is itself the file `file` (not a link to it).
bool is_entry_of(int folder, const std::string& entry, const File_Identity& file) {
  struct stat found {};
  return fstatat(folder, entry.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && identity_of(found) == file;
}

// The mode a file new to its name takes, as the system would give it.
mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Output_File::Descriptor::~Descriptor() {
  if (value >= 0) ::close(value);
}

Output_File::~Output_File() {
  m_file.reset();
  if (!m_fresh.empty()) unlinkat(m_folder.value, m_fresh.c_str(), 0);
  if (m_made_through_link && m_target.file && is_entry_of(m_folder.value, m_entry, *m_target.file)) {
    unlinkat(m_folder.value, m_entry.c_str(), 0);
  }
  output_signals::release(m_fresh_slot);
  output_signals::release(m_made_slot);
}

bool Output_File::open(const std::filesystem::path& name, std::string& error) {
  output_signals::install();
  m_name = name;
  if (const std::optional<int> held = held_descriptor(name)) {
    const int flags = fcntl(*held, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
      error = cannot_write(name, flags < 0 ? errno : EBADF);
      return false;
    }
    const int descriptor = fcntl(*held, F_DUPFD_CLOEXEC, 3);
    if (descriptor < 0) {
      error = cannot_write(name, errno);
      return false;
    }
    return open_stream(descriptor, error);
  }
  // Opened without making or emptying anything: a pipe is then written as it goes, and a file that
  // the user may not write is refused.
  constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int descriptor = ::open(name.c_str(), kFlags);
  if (descriptor < 0 && errno == ENOENT) {
    struct stat link {};
    if (lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return open_new_entry(error);
    // A link to a file not made yet: the system makes it through the link, as it would follow it.
    descriptor = ::open(name.c_str(), kFlags | O_CREAT, 0600);
    m_made_through_link = descriptor >= 0;
  }
  if (descriptor < 0) {
    error = cannot_write(name, errno);
    return false;
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0) {
    error = cannot_write(name, errno);
    ::close(descriptor);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    // Once open, writes wait for a pipe's reader as they would for a disk.
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      error = cannot_write(name, errno);
      ::close(descriptor);
      return false;
    }
    return open_stream(descriptor, error);
  }
  return open_replacement(descriptor, status, error);
}

bool Output_File::open_stream(int descriptor, std::string& error) {
  m_target.file = identity_of(descriptor);
  m_file.reset(fdopen(descriptor, "wb"));
  if (m_file == nullptr) {
    error = cannot_write(m_name, errno);
    ::close(descriptor);
    return false;
  }
  return true;
}

bool Output_File::open_replacement(int descriptor, const struct stat& file, std::string& error) {
  m_target.file = identity_of(file);
  // The folder that holds the file: the name's own, or, when the name is a link, the one the system
  // went to, which it tells for the descriptor it opened.
  m_folder.value = open_folder(m_name.parent_path());
  m_entry = m_name.filename().string();
  if (m_folder.value < 0 || !is_entry_of(m_folder.value, m_entry, *m_target.file)) {
    char reached[PATH_MAX + 1];
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), reached, sizeof reached);
    if (length > 0 && length <= PATH_MAX) {
      const std::filesystem::path path(std::string(reached, static_cast<size_t>(length)));
      if (m_folder.value >= 0) ::close(m_folder.value);
      m_folder.value = open_folder(path.parent_path());
      m_entry = path.filename().string();
    }
  }
  ::close(descriptor);
  if (m_folder.value < 0 || !is_entry_of(m_folder.value, m_entry, *m_target.file)) {
    error = "cannot write " + m_name.string() + ": the folder that holds it cannot be told";
    return false;
  }
  if (m_made_through_link) {
    m_made_slot = output_signals::add(m_folder.value, m_entry.c_str());
  } else {
    m_old = Owner{file.st_mode, file.st_uid, file.st_gid};
  }
  return make_fresh(error);
}

bool Output_File::open_new_entry(std::string& error) {
  m_folder.value = open_folder(m_name.parent_path());
  if (m_folder.value < 0) {
    error = cannot_write(m_name, errno);
    return false;
  }
  m_entry = m_name.filename().string();
  if (m_entry.empty() || m_entry == "." || m_entry == "..") {
    error = cannot_write(m_name, EISDIR);
    return false;
  }
  m_target.folder = identity_of(m_folder.value);
  m_target.entry = m_entry;
  return make_fresh(error);
}

bool Output_File::make_fresh(std::string& error) {
  // A name no one can foresee, made exclusively: a stale or planted file only costs another try.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char fresh[32];
    std::snprintf(fresh, sizeof fresh, ".plothost-%08x%08x", random(), random());
    const int descriptor =
        openat(m_folder.value, fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) {
      error = cannot_write(m_name, errno);
      return false;
    }
    m_fresh = fresh;
    m_fresh_slot = output_signals::add(m_folder.value, fresh);
    m_file.reset(fdopen(descriptor, "wb"));
    if (m_file == nullptr || m_fresh_slot < 0) {
      error = cannot_write(m_name, m_file == nullptr ? errno : EMFILE);
      if (m_file == nullptr) ::close(descriptor);
      return false;
    }
    return true;
  }
  error = cannot_write(m_name, EEXIST);
  return false;
}

void Output_File::write(const void* bytes, std::size_t size) {
  if (m_file == nullptr || m_write_error != 0) return;
  errno = 0;
  if (std::fwrite(bytes, 1, size, m_file.get()) != size) m_write_error = errno != 0 ? errno : EIO;
}

bool Output_File::finish(std::string& error, Keep keep) {
  if (m_file == nullptr) {
    error = "cannot write " + m_name.string() + ": it is not open";
    return false;
  }
  const int descriptor = fileno(m_file.get());
  errno = 0;
  if (m_write_error == 0 && std::fflush(m_file.get()) != 0) m_write_error = errno != 0 ? errno : EIO;
  if (m_write_error == 0 && !m_fresh.empty()) {
    // The new file takes the old one's owner where the user may set it, then its mode (a change of
    // owner clears some mode bits).
    if (m_old) {
      if (fchown(descriptor, m_old->user, m_old->group) != 0) fchown(descriptor, static_cast<uid_t>(-1), m_old->group);
    }
    if (fchmod(descriptor, m_old ? m_old->mode & 07777 : new_file_mode()) != 0) m_write_error = errno;
  }
  if (m_write_error == 0 && keep == Keep::on_disk && fsync(descriptor) != 0) m_write_error = errno;
  const bool closed = std::fclose(m_file.release()) == 0;
  if (m_write_error == 0 && !closed) m_write_error = errno != 0 ? errno : EIO;
  if (m_write_error != 0) {
    error = cannot_write(m_name, m_write_error);
    return false;
  }
  return true;
}

bool Output_File::commit(std::string& error) {
  if (m_fresh.empty()) return true;
  if (m_file != nullptr || m_write_error != 0) {
    error = "cannot write " + m_name.string() + ": it is not finished";
    return false;
  }
  if (renameat(m_folder.value, m_fresh.c_str(), m_folder.value, m_entry.c_str()) != 0) {
    error = "cannot replace " + m_name.string() + ": " + std::strerror(errno);
    return false;
  }
  output_signals::release(m_fresh_slot);
  m_fresh_slot = -1;
  m_fresh.clear();
  output_signals::release(m_made_slot);
  m_made_slot = -1;
  m_made_through_link = false;
  return true;
}

bool commit_together(std::initializer_list<Output_File*> outputs, std::string& error) {
  const output_signals::Hold hold;
  for (Output_File* output : outputs) {
    if (!output->commit(error)) return false;
  }
  return true;
}
