/*
 * Splits the bytes at each newline and copies every line into one reused buffer so sscanf gets a
 * terminated string. Each line that yields three numbers is appended to the caller's growing array
 * through push.
 */
#include "baseline_scan.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int push(struct baseline_colors* out, int r, int g, int b) {
  if (out->count == out->capacity) {
    /* Capacity starts at 64 and then doubles: 64, 128, 256. */
    size_t capacity = out->capacity ? out->capacity * 2 : 64;
    struct baseline_rgb* items = realloc(out->items, capacity * sizeof *items);
    /* On failure the old array stays in out, so baseline_free can still release it. */
    if (!items) return -1;
    out->items = items;
    out->capacity = capacity;
  }
  out->items[out->count].r = r;
  out->items[out->count].g = g;
  out->items[out->count].b = b;
  out->count++;
  return 0;
}

int baseline_scan(const char* data, size_t size, struct baseline_colors* out) {
  /* sscanf needs a terminated string: each line is copied into a reused buffer. */
  char* line = NULL;
  size_t lineCapacity = 0;
  size_t pos = 0;
  int result = 0;
  while (pos < size) {
    const char* start = data + pos;
    const char* nl = memchr(start, '\n', size - pos);
    size_t len = nl ? (size_t)(nl - start) : size - pos;
    if (len + 1 > lineCapacity) {
      char* grown = realloc(line, len + 1);
      if (!grown) {
        result = -1;
        break;
      }
      line = grown;
      lineCapacity = len + 1;
    }
    memcpy(line, start, len);
    line[len] = '\0';
    int r, g, b;
    if (sscanf(line, "%d %d %d", &r, &g, &b) == 3 && push(out, r, g, b) != 0) {
      result = -1;
      break;
    }
    /* This skips the newline; a last line without one moves pos past size and ends the loop. */
    pos += len + 1;
  }
  free(line);
  return result;
}

void baseline_free(struct baseline_colors* colors) {
  free(colors->items);
  colors->items = NULL;
  colors->count = colors->capacity = 0;
}
