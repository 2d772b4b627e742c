// What a host shows of a printer once its definition is made and its capabilities are loaded.
#pragma once

#include <cstdio>

#include <morvaconf/kt_plotter_definition.h>

// Prints the model, family, driver, help, media per source and resolution entries of `definition`.
void describe_printer(KT_Plotter_Definition& definition, std::FILE* out);
