/* Loaded with LD_PRELOAD into a copy of the program: stops the process (SIGSTOP) just before
   it renames a file over one whose path ends with HUEGLASS_STOP_TARGET, the moment between
   reading Favourites and replacing it. It stops once for each time the test makes the file
   HUEGLASS_STOP_FLAG (removed here), so the test decides which save stalls. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int rename(const char* from, const char* to) {
  int (*real)(const char*, const char*) =
      (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const char* flag = getenv("HUEGLASS_STOP_FLAG");
  const char* target = getenv("HUEGLASS_STOP_TARGET");
  if (flag && target && to) {
    const size_t n = strlen(to), t = strlen(target);
    if (n >= t && strcmp(to + n - t, target) == 0 && unlink(flag) == 0) raise(SIGSTOP);
  }
  return real(from, to);
}
