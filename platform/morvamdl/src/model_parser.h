// Reads the bytes of a model file into its tree.
#pragma once

#include <string_view>

#include "model_tree.h"

// The tree of `bytes`, the whole content of a model file. Throws PM_Syntax_Error with the line and
// reason of the first fault; std::bad_alloc when memory runs out.
PM_Model_Tree parse_model(std::string_view bytes);
