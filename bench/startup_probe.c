/* Starts a program under an X server and reports, from outside the program, when its
   window with a given title is mapped and when it is painted.

   Usage: startup_probe [--title T] [--timeout S] [--snapshot FILE.ppm] -- program [args...]

   The root window is filled with a sentinel color first; a newly mapped window shows the
   root's pixels until the program draws (Qt windows have no background of their own), so the
   window counts as painted once none of its pixels holds the sentinel color. A cheap cross of
   sample pixels is polled every millisecond and confirmed on the whole window.

   Prints one line as soon as the window is painted: "map_ms=M paint_ms=P window=0xW child=C
   pid=N" (pid from _NET_WM_PID, 0 when the window does not say), then waits for the program
   to end, so that a script can measure it further and stop it. Exit status 0, or 1 on
   timeout or error (the program is then killed) or when the program ends unpainted. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define SENTINEL 0xF00FE1UL /* an unlikely color: 240, 15, 225 */
#define MAX_WINDOWS 64

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

/* The window's title: _NET_WM_NAME, else WM_NAME; caller frees. */
static char* window_title(Display* d, Window w) {
  Atom names[2] = {XInternAtom(d, "_NET_WM_NAME", False), XA_WM_NAME};
  for (int i = 0; i < 2; ++i) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(d, w, names[i], 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 8) {
      char* s = malloc(count + 1);
      memcpy(s, data, count);
      s[count] = '\0';
      XFree(data);
      return s;
    }
    if (data) XFree(data);
  }
  return NULL;
}

static unsigned long window_pid(Display* d, Window w) {
  Atom type;
  int format;
  unsigned long count, after, pid = 0;
  unsigned char* data = NULL;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data && count == 1 && format == 32)
    pid = *(unsigned long*)data;
  if (data) XFree(data);
  return pid;
}

/* Number of sentinel pixels in the rectangle, or -1 when it cannot be read yet. */
static long sentinel_pixels(Display* d, Window w, int x, int y, unsigned width, unsigned height) {
  XImage* image = XGetImage(d, w, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) return -1;
  long n = 0;
  for (unsigned yy = 0; yy < height; ++yy)
    for (unsigned xx = 0; xx < width; ++xx)
      if ((XGetPixel(image, (int)xx, (int)yy) & 0xFFFFFFUL) == SENTINEL) ++n;
  XDestroyImage(image);
  return n;
}

static int painted(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 2 || a.height < 2)
    return 0;
  /* The cross first: one row and one column through the middle. */
  if (sentinel_pixels(d, w, 0, a.height / 2, (unsigned)a.width, 1) != 0) return 0;
  if (sentinel_pixels(d, w, a.width / 2, 0, 1, (unsigned)a.height) != 0) return 0;
  return sentinel_pixels(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height) == 0;
}

/* The window as it was when it counted as painted, to check the probe by eye. */
static void snapshot(Display* d, Window w, const char* path) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return;
  XImage* image = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  if (!image) return;
  FILE* f = fopen(path, "wb");
  if (f) {
    fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8),
                                      (unsigned char)p};
        fwrite(rgb, 1, 3, f);
      }
    fclose(f);
  }
  XDestroyImage(image);
}

static void usage(void) {
  fprintf(stderr,
          "usage: startup_probe [--title T] [--timeout S] [--snapshot FILE.ppm] -- program "
          "[args...]\n");
  exit(2);
}

int main(int argc, char** argv) {
  const char* title = NULL;
  const char* snapshotPath = NULL;
  double timeout_ms = 30000;
  int i = 1;
  for (; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      ++i;
      break;
    } else if (strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
      title = argv[++i];
    } else if (strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc) {
      snapshotPath = argv[++i];
    } else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      timeout_ms = atof(argv[++i]) * 1e3;
    } else {
      usage();
    }
  }
  if (i >= argc) usage();

  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "startup_probe: cannot open display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  Window root = DefaultRootWindow(d);
  XSetWindowBackground(d, root, SENTINEL);
  XClearWindow(d, root);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const double start = now_ms();
  const pid_t child = fork();
  if (child < 0) {
    perror("startup_probe: fork");
    return 1;
  }
  if (child == 0) {
    close(ConnectionNumber(d));
    execvp(argv[i], argv + i);
    perror("startup_probe: exec");
    _exit(127);
  }

  Window mapped[MAX_WINDOWS];
  int mappedCount = 0;
  Window found = None;
  double mapMs = -1;
  const int fd = ConnectionNumber(d);
  for (;;) {
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == MapNotify && ev.xmap.event == root && mappedCount < MAX_WINDOWS)
        mapped[mappedCount++] = ev.xmap.window;
      else if (ev.type == UnmapNotify || ev.type == DestroyNotify)
        for (int k = 0; k < mappedCount; ++k)
          if (mapped[k] == (ev.type == UnmapNotify ? ev.xunmap.window : ev.xdestroywindow.window))
            mapped[k--] = mapped[--mappedCount];
    }
    for (int k = 0; k < mappedCount && found == None; ++k) {
      char* t = window_title(d, mapped[k]);
      const int match = t && (!title || strcmp(t, title) == 0);
      free(t);
      if (match) {
        found = mapped[k];
        mapMs = now_ms() - start;
      }
    }
    if (found != None && painted(d, found)) break;
    int status;
    if (waitpid(child, &status, WNOHANG) == child) {
      fprintf(stderr, "startup_probe: the program ended before its window \"%s\" was painted\n",
              title ? title : "");
      return 1;
    }
    const double elapsed = now_ms() - start;
    if (elapsed > timeout_ms) {
      fprintf(stderr, "startup_probe: no painted window \"%s\" after %.0f ms\n", title ? title : "",
              elapsed);
      kill(child, SIGKILL);
      return 1;
    }
    /* Wait for the next event or a millisecond, whichever comes first. */
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    struct timeval tv = {0, 1000};
    select(fd + 1, &fds, NULL, NULL, &tv);
  }
  const double paintMs = now_ms() - start;
  printf("map_ms=%.1f paint_ms=%.1f window=0x%lx child=%ld pid=%lu\n", mapMs, paintMs,
         (unsigned long)found, (long)child, window_pid(d, found));
  fflush(stdout);
  if (snapshotPath) snapshot(d, found, snapshotPath);
  XCloseDisplay(d);
  int status;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return 0;
}
