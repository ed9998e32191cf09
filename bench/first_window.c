/* Launches a program on the current X display and waits for its first top-level window to be
 * mapped; then prints the milliseconds since launch and the process's peak resident memory
 * in KiB (as GNU time reports it), and ends the program.
 *   first_window PROGRAM [ARG...]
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

/* Toolkits map small helper windows too; a real window is larger than a few pixels. */
static int IsRealWindow(xcb_connection_t *x, xcb_window_t window) {
  xcb_get_geometry_reply_t *geometry =
      xcb_get_geometry_reply(x, xcb_get_geometry(x, window), NULL);
  const int real = geometry && geometry->width > 8 && geometry->height > 8;
  free(geometry);
  return real;
}

int main(int argc, char *argv[]) {
  if (argc < 2) {
    fputs("usage: first_window PROGRAM [ARG...]\n", stderr);
    return 2;
  }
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

  xcb_generic_event_t *event;
  int found = 0;
  while (!found && (event = xcb_wait_for_event(x))) {
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const xcb_map_notify_event_t *map = (const xcb_map_notify_event_t *)event;
      found = !map->override_redirect && IsRealWindow(x, map->window);
    }
    free(event);
  }
  clock_gettime(CLOCK_MONOTONIC, &shown);

  kill(child, SIGKILL);
  int status;
  struct rusage usage;
  wait4(child, &status, 0, &usage);
  xcb_disconnect(x);
  if (!found) return 1;
  printf("%.1f %ld\n", Milliseconds(&start, &shown), usage.ru_maxrss);
  return 0;
}
