// PM_Object: loads a model file and answers its nodes and properties by path.
#include "morvamdl/pm_object.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

#include "load_failure.h"
#include "model_file.h"
#include "model_lexer.h"
#include "model_parser.h"
#include "model_path.h"
#include "morvamdl_stub/state.h"

namespace {

using morvamdl_stub::state;

// Null becomes empty; otherwise at most kPathLength + 1 characters are copied.
std::wstring or_empty(const wchar_t* text) {
  return text != nullptr ? std::wstring(text, wcsnlen(text, pm_limits::kPathLength + 1)) : std::wstring();
}

// The value that `index` names: the property's own value (-1) or a list item.
const PM_Model_Value* value_at(const PM_Model_Property& property, int index) {
  const bool list = property.kind == PM_Property_Kind::list;
  // For the whole-property index, a text or number gives its single item and a list gives none.
  // Any other index needs a list and an in-range position, such as 2 for three items.
  if (index == PM_WHOLE_PROPERTY) return list ? nullptr : &property.items[0];
  if (!list || index < 0 || static_cast<std::size_t>(index) >= property.items.size()) return nullptr;
  return &property.items[static_cast<std::size_t>(index)];
}

// The text GetProperty writes for `index` of `property`: a list as a whole joins its items.
std::optional<std::wstring> text_at(const PM_Model_Property& property, int index) {
  // A whole list is its item texts joined by ", ", so items "a" and 2 give "a, 2". An empty list
  // gives an empty text, not a failure.
  if (property.kind == PM_Property_Kind::list && index == PM_WHOLE_PROPERTY) {
    std::wstring joined;
    for (const PM_Model_Value& item : property.items) {
      if (&item != &property.items.front()) joined += L", ";
      joined += item.text;
    }
    return joined;
  }
  const PM_Model_Value* value = value_at(property, index);
  if (value == nullptr) return std::nullopt;
  return value->text;
}

}  // namespace

PM_Object::PM_Object(KT_Error_Handler* handler) : m_error_handler(handler) { ++state().live_objects; }

PM_Object::~PM_Object() { --state().live_objects; }

void PM_Object::load(const wchar_t* path, int file_type, const wchar_t* root) {
  // The call is recorded before any check, so refused loads are recorded too.
  state().loads.push_back({or_empty(path), file_type, or_empty(root)});
  // The old model is dropped first, so after any failure the object holds no model and every query
  // finds nothing.
  m_tree.reset();
  m_root = nullptr;
  if (file_type != PM_FILE_TYPE_DRC) {
    throw_load_failure(PM_MESSAGE_REQUEST_REFUSED, path, 0, "file type other than 5 (DRC model file)");
  }
  std::string bytes;
  // throw_load_failure never returns, so the failing cases need no break.
  switch (read_model_file(path, bytes)) {
    case PM_Read_Result::read: break;
    case PM_Read_Result::not_opened: throw_load_failure(PM_MESSAGE_FILE_UNREADABLE, path, 0, "file not found or not opened");
    case PM_Read_Result::unreadable: throw_load_failure(PM_MESSAGE_FILE_UNREADABLE, path, 0, "read error");
    case PM_Read_Result::too_large: throw_load_failure(PM_MESSAGE_FILE_UNREADABLE, path, 0, "file larger than 1 MiB");
  }
  std::shared_ptr<PM_Model_Tree> tree;
  std::optional<PM_Syntax_Error> fault;
  // The syntax fault is kept and thrown after the try block as a KT_Error carrying its line and
  // reason.
  try {
    tree = std::make_shared<PM_Model_Tree>(parse_model(bytes));
  } catch (const PM_Syntax_Error& error) {
    fault = error;
  }
  if (fault) throw_load_failure(PM_MESSAGE_FILE_BROKEN, path, fault->line(), fault->what());
  // The tree is stored in the object only after the root is found in it.
  const PM_Model_Node* node = find_model_node(tree->root, root);
  if (node == nullptr) throw_load_failure(PM_MESSAGE_REQUEST_REFUSED, path, 0, "the root names no node of the file");
  m_tree = std::move(tree);
  m_root = node;
}

PM_Iterator* PM_Object::newIterator(const wchar_t* node_path, int mode) const {
  // Null for a mode other than 1, for no loaded model or for an unknown path; the iterator is
  // allocated with new.
  if (test_state::injected_failure(morvamdl_stub::kNewIterator) || m_root == nullptr || mode != 1) return nullptr;
  const PM_Model_Node* node = find_model_node(*m_root, node_path);
  return node != nullptr ? new PM_Iterator(m_tree, node) : nullptr;
}

int PM_Object::getPropertySize(const wchar_t* path, int index) const {
  // An injected size for this path comes before the model.
  if (const std::optional<long> size = test_state::injected_failure(morvamdl_stub::kPropertySize, or_empty(path))) {
    return static_cast<int>(*size);
  }
  const PM_Model_Property* property = m_root != nullptr ? find_model_property(*m_root, path) : nullptr;
  const std::optional<std::wstring> text = property != nullptr ? text_at(*property, index) : std::nullopt;
  // The limits keep every value far below INT_MAX / 2 characters.
  return text ? static_cast<int>(2 * (text->size() + 1)) : 0;
}

bool PM_Object::GetProperty(const wchar_t* path, wchar_t* buffer, int size, int index) const {
  state().property_reads.push_back({or_empty(path), size, index});
  // size is in bytes and capacity in characters, so size 7 gives 3. A null buffer or a size below
  // 2 returns false without writing.
  const std::size_t capacity = buffer != nullptr && size > 0 ? static_cast<std::size_t>(size / 2) : 0;
  if (capacity == 0) return false;
  const PM_Model_Property* property = m_root != nullptr ? find_model_property(*m_root, path) : nullptr;
  const std::optional<std::wstring> text = property != nullptr ? text_at(*property, index) : std::nullopt;
  // The text is cut to capacity − 1 so the null fits: "abcd" at capacity 3 writes "ab" and returns
  // false. A missing property writes an empty string and returns false.
  const std::size_t length = text ? std::min(text->size(), capacity - 1) : 0;
  if (length != 0) std::wmemcpy(buffer, text->data(), length);
  buffer[length] = L'\0';
  return text && length == text->size();
}

bool PM_Object::getNumber(const wchar_t* path, int index, double* value) const {
  const PM_Model_Property* property = m_root != nullptr ? find_model_property(*m_root, path) : nullptr;
  // value_at limits this to a single text or number or an in-range list item, and a quoted text
  // never counts as a number.
  const PM_Model_Value* item = property != nullptr ? value_at(*property, index) : nullptr;
  if (item == nullptr || !item->is_number || value == nullptr) return false;
  *value = item->number;
  return true;
}

int PM_Object::getItemCount(const wchar_t* path) const {
  const PM_Model_Property* property = m_root != nullptr ? find_model_property(*m_root, path) : nullptr;
  // -1 marks a missing path or a property that is not a list; a list gives its item count,
  // possibly 0.
  if (property == nullptr || property->kind != PM_Property_Kind::list) return -1;
  return static_cast<int>(property->items.size());
}
