/* Sets or removes a screen profile as a color manager does ("ICC Profiles in X"): the
 * bytes of FILE in the root window's _ICC_PROFILE (monitor 0) or _ICC_PROFILE_<n>, type
 * CARDINAL, format 8. With "-" instead of FILE the property is removed.
 *   set_icc_profile FILE|- [n]
 * The X server keeps the property after this client leaves only when it runs with -noreset
 * and another client stays, or always with -noreset for the root window. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: set_icc_profile FILE|- [monitor]\n");
    return 2;
  }
  char name[64] = "_ICC_PROFILE";
  if (argc == 3 && strcmp(argv[2], "0") != 0)
    snprintf(name, sizeof name, "_ICC_PROFILE_%s", argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "set_icc_profile: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const Atom atom = XInternAtom(display, name, False);
  if (strcmp(argv[1], "-") == 0) {
    XDeleteProperty(display, root, atom);
  } else {
    FILE* file = fopen(argv[1], "rb");
    if (file == NULL) {
      perror(argv[1]);
      return 1;
    }
    unsigned char* bytes = NULL;
    size_t size = 0, capacity = 0, n = 0;
    unsigned char buffer[4096];
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) {
      if (size + n > capacity) {
        capacity = (size + n) * 2;
        bytes = realloc(bytes, capacity);
        if (bytes == NULL) return 1;
      }
      memcpy(bytes + size, buffer, n);
      size += n;
    }
    fclose(file);
    XChangeProperty(display, root, atom, XA_CARDINAL, 8, PropModeReplace, bytes, (int)size);
    free(bytes);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
