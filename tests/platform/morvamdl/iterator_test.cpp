// Walking the child nodes of a node: order, reported types, the end, and when no iterator is made.
#include <string>
#include <utility>
#include <vector>

#include "model_fixture.h"
#include "morva_stub/state.h"

namespace {

// The text property is not a node and the entry sits one level down, so the directory has exactly
// three child nodes.
const char kDirectory[] =
    "DRC 1\n"
    "node DPIA_directory directory {\n"
    "  node LX9S alias {\n"
    "  }\n"
    "  text note \"properties are no nodes\"\n"
    "  node LX9R model {\n"
    "    node detail entry {\n"
    "    }\n"
    "  }\n"
    "  node media directory {\n"
    "  }\n"
    "}\n";

using Iterator_Test = Model_Test;

// Collects name and type pairs until nextNode answers null. Type starts at -1, so the final check
// shows that the end itself writes PM_NODE_NONE.
std::vector<std::pair<std::wstring, int>> walk(PM_Iterator& iterator) {
  std::vector<std::pair<std::wstring, int>> nodes;
  int type = -1;
  while (const wchar_t* name = iterator.nextNode(&type)) nodes.emplace_back(name, type);
  EXPECT_EQ(type, PM_NODE_NONE);
  return nodes;
}

// Only direct children are answered: the nested detail entry and the note property do not appear.
TEST_F(Iterator_Test, AnswersTheDirectChildrenInFileOrderWithTheirTypes) {
  PM_Object object(nullptr);
  load_content(object, kDirectory);
  PM_Iterator* iterator = object.newIterator(L"\\DPIA_directory", 1);
  ASSERT_NE(iterator, nullptr);
  const std::vector<std::pair<std::wstring, int>> expected = {
      {L"LX9S", PM_NODE_ALIAS}, {L"LX9R", PM_NODE_MODEL}, {L"media", PM_NODE_DIRECTORY}};
  EXPECT_EQ(walk(*iterator), expected);
  // A null type pointer is accepted, and once at the end every call keeps answering null.
  EXPECT_EQ(iterator->nextNode(nullptr), nullptr);  // stays at the end
  delete iterator;
}

TEST_F(Iterator_Test, TheFirstNodeIsAnsweredFirstWhateverItsType) {
  PM_Object object(nullptr);
  load_content(object, kDirectory);
  PM_Iterator* iterator = object.newIterator(L"\\DPIA_directory", 1);
  ASSERT_NE(iterator, nullptr);
  int type = 0;
  EXPECT_STREQ(iterator->nextNode(&type), L"LX9S");
  // The raw value 3 is what the iterator reports for the alias LX9S.
  EXPECT_EQ(type, 3);
  delete iterator;
}

// The root answers its one top-level node, and a leaf gives an iterator with no children rather
// than null.
TEST_F(Iterator_Test, TheRootAndLeafNodesCanBeWalked) {
  PM_Object object(nullptr);
  load_content(object, kDirectory);
  PM_Iterator* root = object.newIterator(L"\\", 1);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(walk(*root), (std::vector<std::pair<std::wstring, int>>{{L"DPIA_directory", PM_NODE_DIRECTORY}}));
  delete root;
  PM_Iterator* leaf = object.newIterator(L"\\DPIA_directory\\LX9R\\detail", 1);
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(walk(*leaf).empty());
  delete leaf;
}

// No iterator is made for a path that is a property, missing or null, or for modes 0 and 2. While
// a failure set with from_then_on is alive, every newIterator call fails; after the block,
// creation works again.
TEST_F(Iterator_Test, NoIteratorForAMissingNodeAnotherModeOrNothingLoaded) {
  PM_Object object(nullptr);
  EXPECT_EQ(object.newIterator(L"\\", 1), nullptr);  // nothing loaded yet
  load_content(object, kDirectory);
  EXPECT_EQ(object.newIterator(L"\\DPIA_directory\\note", 1), nullptr);  // a property
  EXPECT_EQ(object.newIterator(L"\\missing", 1), nullptr);
  EXPECT_EQ(object.newIterator(nullptr, 1), nullptr);
  EXPECT_EQ(object.newIterator(L"\\DPIA_directory", 0), nullptr);
  EXPECT_EQ(object.newIterator(L"\\DPIA_directory", 2), nullptr);
  {
    test_state::Failure failure(morvamdl_stub::kNewIterator, test_state::from_then_on());
    EXPECT_EQ(object.newIterator(L"\\DPIA_directory", 1), nullptr);
  }
  PM_Iterator* iterator = object.newIterator(L"\\DPIA_directory", 1);
  EXPECT_NE(iterator, nullptr);
  delete iterator;
}

// Making the iterator through the host allocator fails, and newIterator answers null instead of
// throwing.
TEST_F(Iterator_Test, AnIteratorIsAHostObjectThatFailsWithTheHostAllocator) {
  PM_Object object(nullptr);
  load_content(object, kDirectory);
  test_state::Failure failure(morva_stub::kObjectNew);
  EXPECT_EQ(object.newIterator(L"\\DPIA_directory", 1), nullptr);
}

// The object is reloaded with an empty file and then destroyed, yet the iterator stays live and
// still answers the old tree's first child. Deleting it brings live_iterators back to its value
// from before the test.
TEST_F(Iterator_Test, AnIteratorKeepsTheTreeItWalksAfterItsObjectGoesOrReloads) {
  const long before = morvamdl_stub::state().live_iterators;
  PM_Iterator* iterator = nullptr;
  {
    PM_Object object(nullptr);
    load_content(object, kDirectory);
    iterator = object.newIterator(L"\\DPIA_directory", 1);
    ASSERT_NE(iterator, nullptr);
    load_content(object, "DRC 1\n");
  }
  EXPECT_EQ(morvamdl_stub::state().live_iterators, before + 1);
  EXPECT_STREQ(iterator->nextNode(nullptr), L"LX9S");
  delete iterator;
  EXPECT_EQ(morvamdl_stub::state().live_iterators, before);
}

}  // namespace
