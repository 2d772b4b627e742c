// Export marker of the imaging library's classes and functions.
#pragma once

#define PIXMILL_API __attribute__((visibility("default")))
