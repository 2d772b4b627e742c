// Export marker of the morva library's classes and functions.
#pragma once

#define MORVA_API __attribute__((visibility("default")))
