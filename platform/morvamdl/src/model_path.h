// Finds the node or property that a path ("\node\...\name") names below a root node.
#pragma once

#include "model_tree.h"

// The node at `path` below `root` ("\" is `root` itself); null for a null, relative or overlong
// path, an empty component or a name that is not there.
const PM_Model_Node* find_model_node(const PM_Model_Node& root, const wchar_t* path);
// The property at `path` (its last component names the property); null as above.
const PM_Model_Property* find_model_property(const PM_Model_Node& root, const wchar_t* path);
