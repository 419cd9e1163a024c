/* The plain C baseline for reading palettes: split the bytes into lines and sscanf three
   numbers from each, into a growing array. No names, no headers, no checks beyond sscanf. */
#ifndef HUEGLASS_BENCH_BASELINE_SCAN_H
#define HUEGLASS_BENCH_BASELINE_SCAN_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct baseline_rgb {
  int r, g, b;
};

struct baseline_colors {
  struct baseline_rgb* items;
  size_t count;
  size_t capacity;
};

/* Appends one entry for every line that holds three numbers; returns 0, or -1 when out of
   memory. */
int baseline_scan(const char* data, size_t size, struct baseline_colors* out);
void baseline_free(struct baseline_colors* colors);

#ifdef __cplusplus
}
#endif

#endif
