/* Launches a program on the current X display and waits until its first top-level window is
 * on screen: mapped, and drawn by the program. Then prints the milliseconds since launch and
 * the process's peak resident memory in KiB (as GNU time reports it), and ends the program
 * with SIGKILL, or with the signal given as FIRST_WINDOW_SIGNAL (a number), which lets a
 * profiler running the program write its results.
 *   first_window PROGRAM [ARG...]
 * The X server must paint no window backgrounds of its own over a black root (Xvfb -br):
 * toolkits create their windows without a background, so a window stays black until the
 * program draws it.
 * Built by bench/startup.sh: cc -O2 first_window.c -lxcb */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double Milliseconds(const struct timespec *from, const struct timespec *to) {
  return (to->tv_sec - from->tv_sec) * 1e3 + (to->tv_nsec - from->tv_nsec) / 1e6;
}

/* Toolkits map small helper windows too; a real window is larger than a few pixels. Gives the
 * window's height, or 0 for a helper window. */
static int RealWindowHeight(xcb_connection_t *x, xcb_window_t window) {
  xcb_get_geometry_reply_t *geometry =
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), NULL);
  const int height = geometry && geometry->width > 8 && geometry->height > 8 ? geometry->height : 0;
  free(geometry);
  return height;
}

/* Whether the program has drawn the window: 1 when a pixel near its left edge, half-way down,
 * is no longer black (forms have a light background there), 0 when not yet, -1 when the
 * window cannot be read (it has been unmapped). */
static int IsDrawn(xcb_connection_t *x, xcb_window_t window, int height) {
  xcb_get_image_reply_t *image = xcb_get_image_reply(
      x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 4, (int16_t)(height / 2), 1, 1,
                       0xffffffffu),
      NULL);
  if (!image) return -1;
  int drawn = 0;
  const uint8_t *pixel = xcb_get_image_data(image);
  for (int i = 0; i < xcb_get_image_data_length(image) && i < 3; ++i) drawn |= pixel[i] != 0;
  free(image);
  return drawn;
}

int main(int argc, char *argv[]) {
  if (argc < 2) {
    fputs("usage: first_window PROGRAM [ARG...]\n", stderr);
    return 2;
  }
  const char *signalText = getenv("FIRST_WINDOW_SIGNAL");
  const int endSignal = signalText ? atoi(signalText) : SIGKILL;
  xcb_connection_t *x = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(x)) {
    fputs("first_window: cannot open the X display\n", stderr);
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  struct timespec start, shown;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  /* Each mapped real window is watched until it is drawn; one that is unmapped first (get_image
   * fails then) gives way to the next one mapped. The watch is polled with a short pause, so it
   * leaves the processor to the program. */
  const struct timespec pause = {0, 200000};
  int drawn = 0;
  while (!drawn && waitpid(child, NULL, WNOHANG) == 0) {
    xcb_generic_event_t *event = xcb_wait_for_event(x);
    if (!event) break;
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const xcb_map_notify_event_t *map = (const xcb_map_notify_event_t *)event;
      const int height = map->override_redirect ? 0 : RealWindowHeight(x, map->window);
      while (height && (drawn = IsDrawn(x, map->window, height)) == 0)
        nanosleep(&pause, NULL);
      drawn = drawn > 0;
    }
    free(event);
  }
  clock_gettime(CLOCK_MONOTONIC, &shown);

  kill(child, endSignal);
  int status;
  struct rusage usage;
  wait4(child, &status, 0, &usage);
  xcb_disconnect(x);
  if (!drawn) return 1;
  printf("%.1f %ld\n", Milliseconds(&start, &shown), usage.ru_maxrss);
  return 0;
}
