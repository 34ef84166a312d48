#include "raster/line_kernels.h"

#include <gmock/gmock.h>
