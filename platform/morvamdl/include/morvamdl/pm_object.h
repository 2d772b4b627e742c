// The host's model library: PM_Object reads a model (DRC) file into a tree of nodes with typed
// properties, PM_Iterator walks the child nodes of one node, extract_compound_str_ex splits a
// compound text. The file format is described in platform/morvamdl/README.md.
#pragma once

#include <cstddef>
#include <memory>

#include "morva/kt_object.h"
#include "morva/kt_string.h"

#define MORVAMDL_API __attribute__((visibility("default")))

class KT_Error_Handler;
struct PM_Model_Tree;
struct PM_Model_Node;

// The one model-file type that load reads: a DRC model file.
inline constexpr int PM_FILE_TYPE_DRC = 5;

// Node types, as the file names them and nextNode reports them.
enum PM_Node_Type : int {
  PM_NODE_NONE = 0,       // reported at the end of a walk
  PM_NODE_DIRECTORY = 1,  // "directory": groups other nodes
  PM_NODE_MODEL = 2,      // "model": describes a printer model
  PM_NODE_ALIAS = 3,      // "alias": stands for a model described elsewhere; not usable by itself
  PM_NODE_ENTRY = 4,      // "entry": a record of settings (a media size, a resolution...)
};

// Failure records that load throws: `new KT_Error(nullptr, id, "PM_Object::load", item,
// PM_REVISION)`, item "<file name>:<line>: <reason>" (line 0 when no line is concerned). The
// catcher owns and deletes the record. When the record itself cannot be allocated, std::bad_alloc.
inline constexpr int PM_MESSAGE_FILE_UNREADABLE = 1;  // missing, unreadable or larger than the limit
inline constexpr int PM_MESSAGE_FILE_BROKEN = 2;      // content that breaks the format or a limit
inline constexpr int PM_MESSAGE_REQUEST_REFUSED = 3;  // a file type other than 5, or a root not found
inline constexpr const wchar_t* PM_REVISION = L"$Workfile: pm_object $ $Revision: 1 $";

// Property sizes count 2 bytes per character, terminator included: a value of n characters has
// the size 2 * (n + 1), so that a buffer of size / 2 wide characters holds it with its terminator.
// The last argument of the property calls is an item index: -1 for the whole property (a list as
// its items joined with ", "), 0 to count - 1 for one item of a list property.
inline constexpr int PM_WHOLE_PROPERTY = -1;

// Walks the child nodes of one node in file order. Made by PM_Object::newIterator; the caller
// deletes it. It keeps the loaded tree alive, so it may outlive its PM_Object.
class MORVAMDL_API PM_Iterator : public KT_Object {
 public:
  PM_Iterator(std::shared_ptr<const PM_Model_Tree> tree, const PM_Model_Node* node);
  ~PM_Iterator() override;
  PM_Iterator(const PM_Iterator&) = delete;
  PM_Iterator& operator=(const PM_Iterator&) = delete;

  // The next child's name, valid while the iterator lives, and its type in *type (when not null);
  // null and PM_NODE_NONE when every child has been answered.
  const wchar_t* nextNode(int* type);

 private:
  std::shared_ptr<const PM_Model_Tree> m_tree;
  const PM_Model_Node* m_node;
  std::size_t m_next = 0;
};

class MORVAMDL_API PM_Object : public KT_Object {
 public:
  // Keeps `handler` (null allowed, not owned) for the host's reports.
  explicit PM_Object(KT_Error_Handler* handler);
  ~PM_Object() override;
  PM_Object(const PM_Object&) = delete;
  PM_Object& operator=(const PM_Object&) = delete;

  // Reads the model file at `path` (a platform path) of type `file_type` (PM_FILE_TYPE_DRC only)
  // and makes the node at `root` ("\" for the whole file, or a node path) the root of every later
  // path. Replaces what an earlier load read, also when it throws (nothing is loaded then).
  // Throws a KT_Error pointer (see above) for every failure.
  void load(const wchar_t* path, int file_type, const wchar_t* root);

  // A new iterator over the children of the node at `node_path` ("\DPIA_directory"), owned by the
  // caller; `mode` 1 walks the direct children. Null when nothing is loaded, the path names no
  // node, the mode is not 1, or the iterator cannot be allocated.
  PM_Iterator* newIterator(const wchar_t* node_path, int mode) const;

  // Size of the property at `path` ("\node\...\property") or of one item (see above); 0 when the
  // path names no property or the index no item.
  int getPropertySize(const wchar_t* path, int index) const;

  // Writes the property (or item) as text into `buffer`, which holds `size` / 2 wide characters:
  // at most size / 2 - 1 characters and a terminator, never more. True when the whole value was
  // written; false, with an empty text when the buffer holds one character at least, when the path
  // names no property or the index no item, and cut to fit when it is too small.
  bool GetProperty(const wchar_t* path, wchar_t* buffer, int size, int index) const;

  // The number of the number property at `path` (index -1) or of item `index` of a list property,
  // in *value; false, *value unchanged, when that is no number.
  bool getNumber(const wchar_t* path, int index, double* value) const;

  // Items of the list property at `path`; -1 when the path names no list property.
  int getItemCount(const wchar_t* path) const;

  // The handler given to the constructor.
  KT_Error_Handler* get_error_handler() const { return m_error_handler; }

 private:
  KT_Error_Handler* m_error_handler;
  std::shared_ptr<const PM_Model_Tree> m_tree;
  const PM_Model_Node* m_root = nullptr;
};

// Splits a compound text "first|second" at its one "|" into `first` and `second`. False, with both
// emptied, for null, a text of more than PM_COMPOUND_LIMIT characters, no "|" or more than one, or
// an empty part. Throws std::bad_alloc when the parts cannot be stored.
inline constexpr std::size_t PM_COMPOUND_LIMIT = 4096;
MORVAMDL_API bool extract_compound_str_ex(const wchar_t* compound, KT_String& first, KT_String& second);
