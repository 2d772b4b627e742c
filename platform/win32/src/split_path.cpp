// Splitting a path into drive, folder, file stem and extension, and composing one from them.
#include <windows.h>

#include <cerrno>
#include <string_view>

namespace {

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool is_ascii_letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

struct Part {
  wchar_t* buffer;
  size_t size;
  std::wstring_view text;
};

}  // namespace

extern "C" errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir,
                                 size_t dirSize, wchar_t* fname, size_t fnameSize, wchar_t* ext,
                                 size_t extSize) {
  // The four outputs are held in the order drive, folder, stem, extension, and the steps below
  // fill them by index 0 to 3.
  Part parts[4] = {{drive, driveSize, {}}, {dir, dirSize, {}}, {fname, fnameSize, {}}, {ext, extSize, {}}};
  // On any failure, every wanted buffer is left empty. A caller then never keeps a partial result
  // from an earlier step.
  const auto fail = [&parts](errno_t code) {
    for (Part& part : parts) {
      if (part.buffer && part.size > 0) part.buffer[0] = L'\0';
    }
    return code;
  };
  for (const Part& part : parts) {
    // A wanted part needs a buffer and a size; an unwanted one has neither.
    if ((part.buffer == nullptr) != (part.size == 0)) return fail(EINVAL);
  }
  // A null path is checked only after the buffer pairs, and it still empties all the outputs.
  if (!path) return fail(EINVAL);

  std::wstring_view rest(path);
  // A drive is taken only when the path starts with an ASCII letter and a colon. "C:x" gives drive
  // "C:" and leaves "x"; a path starting with two backslashes keeps them in the folder.
  if (rest.size() >= 2 && is_ascii_letter(rest[0]) && rest[1] == L':') {
    parts[0].text = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  // This scans back to just after the last separator, so the folder keeps its trailing one. For
  // "C:\a\b.txt" the rest is "\a\b.txt", nameStart is 3, the folder is "\a\" and the name is
  // "b.txt".
  size_t nameStart = rest.size();
  while (nameStart > 0 && !is_separator(rest[nameStart - 1])) --nameStart;
  parts[1].text = rest.substr(0, nameStart);
  const std::wstring_view name = rest.substr(nameStart);
  // Only the name's last dot counts. "x.tar.gz" splits into "x.tar" and ".gz", and ".profile"
  // gives an empty stem. With no dot, substr(0, npos) keeps the whole name and the extension stays
  // empty.
  const size_t dot = name.rfind(L'.');
  parts[2].text = name.substr(0, dot);
  parts[3].text = dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot);

  // All sizes are checked before any copy, so ERANGE never leaves a half-written result. A buffer
  // needs room for the terminator: the stem "b" needs fnameSize of at least 2.
  for (const Part& part : parts) {
    if (part.buffer && part.text.size() >= part.size) return fail(ERANGE);
  }
  for (const Part& part : parts) {
    if (!part.buffer) continue;
    // copy writes no terminator, so the next line adds one.
    part.text.copy(part.buffer, part.text.size());
    part.buffer[part.text.size()] = L'\0';
  }
  return 0;
}

extern "C" errno_t _wmakepath_s(wchar_t* path, size_t size, const wchar_t* drive, const wchar_t* dir,
                                const wchar_t* fname, const wchar_t* ext) {
  if (!path || size == 0) return EINVAL;
  const std::wstring_view folder = dir ? dir : L"";
  const std::wstring_view extension = ext ? ext : L"";
  // An empty drive string counts as no drive.
  const bool hasDrive = drive && drive[0] != L'\0';
  // "a" becomes "a\", while "a/" is kept as it is. An empty folder gets no separator.
  const bool addSeparator = !folder.empty() && !is_separator(folder.back());
  // The dot is added only when missing, so "txt" and ".txt" both end as ".txt".
  const bool addDot = !extension.empty() && extension.front() != L'.';

  // Only the drive's letter is kept; the colon is always added.
  const std::wstring_view pieces[] = {
      hasDrive ? std::wstring_view(drive, 1) : std::wstring_view(), hasDrive ? L":" : L"",
      folder, addSeparator ? L"\\" : L"", fname ? fname : L"", addDot ? L"." : L"", extension};
  // The length is checked after each piece, so the total must stay below `size` and leave room for
  // the terminator. Drive "C", folder "x", stem "f" and extension "e" make "C:x\f.e", seven
  // characters, which needs a size of 8.
  size_t length = 0;
  for (const std::wstring_view piece : pieces) {
    length += piece.size();
    if (length >= size) {
      path[0] = L'\0';
      return ERANGE;
    }
  }
  // copy answers how many characters it wrote, which moves `path` past each piece.
  for (const std::wstring_view piece : pieces) path += piece.copy(path, piece.size());
  *path = L'\0';
  return 0;
}
