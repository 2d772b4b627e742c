// What lies in a test's folder before and after a run of plothost, and the limits a run may be
// given.
#pragma once

#include <map>
#include <string>

#include "host/test_support/temp_layout.h"

// What lies in the layout's folder: each name with its kind and a regular file's bytes (a large
// one's size only).
std::map<std::string, std::string> contents_of(const TempLayout& layout);

// The names whose contents differ between `before` and `after`, one a line; empty when none does.
std::string changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after);

// AddressSanitizer's shadow memory alone takes more address space than the limit a case sets, so
// that case runs in plain builds only.
constexpr bool kAddressSpaceCanBeLimited = !LX9R_SANITIZED;
