#pragma once
// Marks what libtintpress.so exports; everything else in it is hidden.

#if defined(TINTPRESS_BUILDING_LIBRARY)
#define TINTPRESS_API __attribute__((visibility("default")))
#else
#define TINTPRESS_API
#endif
