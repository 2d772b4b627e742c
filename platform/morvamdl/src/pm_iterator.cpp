// PM_Iterator: answers the child nodes of one node in file order.
#include "model_tree.h"
#include "morvamdl/pm_object.h"
#include "morvamdl_stub/state.h"

// The shared tree keeps m_node valid after the creating PM_Object reloads or is destroyed;
// live_iterators is counted here and in the destructor.
PM_Iterator::PM_Iterator(std::shared_ptr<const PM_Model_Tree> tree, const PM_Model_Node* node)
    : m_tree(std::move(tree)), m_node(node) {
  ++morvamdl_stub::state().live_iterators;
}

PM_Iterator::~PM_Iterator() { --morvamdl_stub::state().live_iterators; }

// Each call yields the next child and advances m_next. Past the end, or with no node, it returns
// null with type PM_NODE_NONE.
const wchar_t* PM_Iterator::nextNode(int* type) {
  const bool more = m_node != nullptr && m_next < m_node->children.size();
  const PM_Model_Node* child = more ? &m_node->children[m_next++] : nullptr;
  if (type != nullptr) *type = child != nullptr ? child->type : PM_NODE_NONE;
  return child != nullptr ? child->name.c_str() : nullptr;
}
