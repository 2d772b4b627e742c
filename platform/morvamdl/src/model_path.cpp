// Finds the node or property that a path ("\node\...\name") names below a root node.
#include "model_path.h"

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

// The components of an absolute path; "\" has none.
std::optional<std::vector<std::wstring>> components_of(const wchar_t* path) {
  // Only paths starting with a backslash are accepted, and wcsnlen reads at most kPathLength + 1
  // characters to find an overlong one.
  if (path == nullptr || path[0] != L'\\') return std::nullopt;
  const std::size_t length = wcsnlen(path, pm_limits::kPathLength + 1);
  if (length > pm_limits::kPathLength) return std::nullopt;
  std::vector<std::wstring> components;
  // "\" alone names the root and yields no components.
  if (length == 1) return components;
  const std::wstring text(path + 1, length - 1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L'\\', start);
    // Splits at backslashes: "\a\b" gives "a" and "b". A doubled or trailing backslash, as in
    // "\a\\b" or "\a\", makes an empty component and fails.
    components.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (components.back().empty()) return std::nullopt;
    if (end == std::wstring::npos) return components;
    start = end + 1;
  }
}

const PM_Model_Node* descend(const PM_Model_Node& root, const std::vector<std::wstring>& components,
                             std::size_t count) {
  const PM_Model_Node* node = &root;
  // Follows the first count components by child name; a missing child gives null and ends the
  // walk.
  for (std::size_t index = 0; index < count && node != nullptr; ++index) node = node->child(components[index]);
  return node;
}

}  // namespace

const PM_Model_Node* find_model_node(const PM_Model_Node& root, const wchar_t* path) {
  const std::optional<std::vector<std::wstring>> components = components_of(path);
  return components ? descend(root, *components, components->size()) : nullptr;
}

const PM_Model_Property* find_model_property(const PM_Model_Node& root, const wchar_t* path) {
  const std::optional<std::vector<std::wstring>> components = components_of(path);
  if (!components || components->empty()) return nullptr;
  // All components but the last name nodes, and the last names a property of the final node, so
  // "\a\p" is property p of child a. "\" has no component and is refused.
  const PM_Model_Node* node = descend(root, *components, components->size() - 1);
  return node != nullptr ? node->property(components->back()) : nullptr;
}
