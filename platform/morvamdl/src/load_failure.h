// The failure records that PM_Object::load throws.
#pragma once

#include <cstddef>
#include <string>

// Throws `new KT_Error` with `message`, origin "PM_Object::load" and the item
// "<file name>:<line>: <reason>" (`reason` plain ASCII); std::bad_alloc when the record cannot be
// allocated.
[[noreturn]] void throw_load_failure(int message, const wchar_t* path, std::size_t line, const std::string& reason);
