// The caption of the application's message boxes.
#pragma once

#include <string>

namespace mfc_app {

// The current application's name, else the file stem of the current module.
std::wstring application_caption();

}  // namespace mfc_app
