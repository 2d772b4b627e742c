// The recorded help requests, shared by the help call and the test state's reset.
#pragma once

#include <vector>

#include <morvaloc_stub/state.h>

std::vector<morvaloc_stub::HelpRequest>& help_log();
