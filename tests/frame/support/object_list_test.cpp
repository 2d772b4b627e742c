// The host's object list and its iterator: a host allocation that walks the list from its first node.
#include <morvaconf/kt_object_list.h>

#include <string>
#include <utility>
#include <vector>

#include "host_object_test.h"

namespace {

// Tests KT_Object_List and its iterator. The iterator is a host object created with new; it starts
// at the first node and gives null once past the end. When host object allocation fails, new
// returns null instead of throwing. Media is a small element whose name is used to check order.
// The last test counts smart-pointer holders to show that the list keeps one reference for an
// element and another for its fallback.
class Media : public KT_Object {
 public:
  explicit Media(std::wstring name) : m_name(std::move(name)) {}
  std::wstring m_name;
};

using ObjectListTest = Host_Object_Test;

TEST_F(ObjectListTest, IteratorWalksFromTheFirstNodeToTheEnd) {
  KT_Object_List<Media> list;
  for (const wchar_t* name : {L"A4", L"A3", L"Roll"}) list.append(KT_Smart_Pointer<Media>(new Media(name)));

  auto* iterator = new KT_Object_List<Media>::iterator(list);
  ASSERT_NE(iterator, nullptr);
  EXPECT_EQ(&iterator->list(), &list);
  std::vector<std::wstring> names;
  // Checks at_end before reading current, because current gives null once the walk is over.
  for (; !iterator->at_end(); iterator->next()) names.push_back(iterator->current()->m_name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A4", L"A3", L"Roll"}));
  EXPECT_EQ(iterator->current(), nullptr);
  // Stepping past the end stays at the end.
  iterator->next();
  EXPECT_TRUE(iterator->at_end());

  KT_Object* as_object = iterator;
  // Deleting through KT_Object runs the iterator's destructor through the virtual base destructor
  // and frees the host allocation that TearDown checks.
  delete as_object;
}

TEST_F(ObjectListTest, IteratorOfAnEmptyListStartsAtTheEnd) {
  KT_Object_List<Media> list;
  KT_Object_List<Media>::iterator iterator(list);
  EXPECT_TRUE(iterator.at_end());
  EXPECT_EQ(iterator.current(), nullptr);
}

TEST_F(ObjectListTest, IteratorIsNullWhenHostMemoryRunsOut) {
  KT_Object_List<Media> list;
  test_state::Failure failure(morva_stub::kObjectNew);
  // Here host object new reports failure as null rather than as std::bad_alloc.
  EXPECT_EQ(new KT_Object_List<Media>::iterator(list), nullptr);
}

TEST_F(ObjectListTest, ListHoldsItsElementsAndItsFallback) {
  int destroyed = 0;
  {
    KT_Object_List<Tracked> list;
    KT_Smart_Pointer<Tracked> element(new Tracked(&destroyed));
    list.append(element);
    list.set_fallback(element);
    // Three holders: the test's pointer, the list entry and the fallback.
    EXPECT_EQ(morvaconf_stub::holders(element.get()), 3);
    EXPECT_TRUE(list.fallback() == element.get());
  }
  // The element is destroyed once, when its last holder, the list, goes away.
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
