// Marks the entries of the plug-in's export table; exports.map then keeps exactly these.
#pragma once

#define LX9R_EXPORT __attribute__((visibility("default")))
