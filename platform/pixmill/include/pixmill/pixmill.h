// The imaging library: images of 1, 8 and 32 bits per pixel, their contexts, row readers and data
// buffers. The row layout is written down in row_format.h.
#pragma once

#include "pixmill/data_buffer.h"
#include "pixmill/data_model.h"
#include "pixmill/geometry.h"
#include "pixmill/image.h"
#include "pixmill/image_context.h"
#include "pixmill/pixel.h"
#include "pixmill/row_format.h"
#include "pixmill/row_reader.h"
