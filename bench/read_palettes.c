/* The yardstick for hueglass --describe: a small C program that only reads the same palette
 * files (every *.gpl of the folders given) whole and counts their lines. */
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long read_file(const char* path) {
  FILE* f = fopen(path, "rb");
  if (f == NULL) return 0;
  char buffer[65536];
  long lines = 0;
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
    for (size_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
  fclose(f);
  return lines;
}

int main(int argc, char** argv) {
  long lines = 0;
  for (int a = 1; a < argc; ++a) {
    DIR* dir = opendir(argv[a]);
    if (dir == NULL) continue;
    struct dirent* e;
    while ((e = readdir(dir)) != NULL) {
      const size_t len = strlen(e->d_name);
      if (len < 4 || strcasecmp(e->d_name + len - 4, ".gpl") != 0) continue;
      char path[4096];
      snprintf(path, sizeof path, "%s/%s", argv[a], e->d_name);
      lines += read_file(path);
    }
    closedir(dir);
  }
  printf("%ld\n", lines);
  return 0;
}
