// KT_Object_List: the host's singly linked list of shared objects, with a fallback element, and its
// iterator, itself a KT_Object.
#pragma once

#include "morva/kt_object.h"
#include "morvaconf/kt_smart_pointer.h"

template <class T>
class KT_Object_List : public KT_Object {
 public:
  struct Node {
    KT_Smart_Pointer<T> item;
    Node* next;
  };

  // Walks the list from its first node. Allocate it with new (KT_Object::operator new, null when
  // memory runs out); the list must outlive it.
  class iterator : public KT_Object {
   public:
    explicit iterator(const KT_Object_List& list) noexcept : m_node(list.m_first), m_list(&list) {}

    bool at_end() const noexcept { return m_node == nullptr; }
    // The current element; null at the end.
    T* current() const noexcept { return m_node != nullptr ? m_node->item.get() : nullptr; }
    // Moves to the next node; stays at the end.
    void next() noexcept {
      if (m_node != nullptr) m_node = m_node->next;
    }
    const KT_Object_List& list() const noexcept { return *m_list; }

   private:
    const Node* m_node;
    const KT_Object_List* m_list;
  };

  KT_Object_List() noexcept = default;
  KT_Object_List(const KT_Object_List&) = delete;
  KT_Object_List& operator=(const KT_Object_List&) = delete;
  // Frees the nodes; each element loses the list as a holder.
  ~KT_Object_List() override {
    while (m_first != nullptr) {
      Node* node = m_first;
      m_first = node->next;
      delete node;
    }
  }

  // Appends `item` as a new last node. Throws std::bad_alloc when memory runs out.
  void append(const KT_Smart_Pointer<T>& item) {
    Node* node = new Node{item, nullptr};
    (m_last != nullptr ? m_last->next : m_first) = node;
    m_last = node;
  }

  // The element that a search yields when no node matches; empty unless set.
  const KT_Smart_Pointer<T>& fallback() const noexcept { return m_fallback; }
  void set_fallback(const KT_Smart_Pointer<T>& item) { m_fallback = item; }

 private:
  Node* m_first = nullptr;
  Node* m_last = nullptr;
  KT_Smart_Pointer<T> m_fallback;
};
