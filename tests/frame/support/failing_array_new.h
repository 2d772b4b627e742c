// Lets a test make the next array new-expression of the program fail with std::bad_alloc.
#pragma once

void fail_next_array_new();
