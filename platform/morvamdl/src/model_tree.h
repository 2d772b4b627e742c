// The tree a model file is read into, and the limits the reader holds every file to.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pm_limits {
inline constexpr std::size_t kFileBytes = 1 << 20;  // whole file
inline constexpr std::size_t kLineBytes = 4096;     // one line, line end not counted
inline constexpr std::size_t kNameLength = 64;      // node and property names
inline constexpr std::size_t kTextLength = 1024;    // one text, in characters
inline constexpr std::size_t kListItems = 64;       // items of one list
inline constexpr std::size_t kDepth = 8;            // nodes nested below the root
inline constexpr std::size_t kNodes = 4096;         // nodes in the file
inline constexpr std::size_t kProperties = 16384;   // properties in the file
inline constexpr std::size_t kIntegerDigits = 9;    // of a number
inline constexpr std::size_t kFractionDigits = 6;   // of a number
inline constexpr std::size_t kPathLength = 1024;    // a path handed to the library, in characters
}  // namespace pm_limits

enum class PM_Property_Kind { text, number, list };

// A text or a number; a number keeps its text as written.
struct PM_Model_Value {
  std::wstring text;
  double number = 0;
  bool is_number = false;
};

struct PM_Model_Property {
  std::wstring name;
  PM_Property_Kind kind;
  std::vector<PM_Model_Value> items;  // one for a text or a number
};

struct PM_Model_Node {
  std::wstring name;
  int type = 0;
  std::vector<PM_Model_Node> children;
  std::vector<PM_Model_Property> properties;

  const PM_Model_Node* child(const std::wstring& child_name) const;
  const PM_Model_Property* property(const std::wstring& property_name) const;
};

// The nameless root node holds the file's top-level nodes and properties.
struct PM_Model_Tree {
  PM_Model_Node root;
};
