/* drop_files.c — drops files on an X window the way a file manager does (XDND, text/uri-list). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Newest XDND version this source speaks; the target may speak an older one. */
#define XDND_VERSION 5L
#define TIMEOUT_MS 10000

static Display *display;
static Window source, target;
static Time owned_since;
static long version;
static char *uri_list;
static struct {
  Atom aware, selection, enter, position, status, leave, drop, finished, copy, uri_list, targets;
} atom;

static int on_x_error(Display *d, XErrorEvent *error) {
  char text[256];
  XGetErrorText(d, error->error_code, text, sizeof text);
  fprintf(stderr, "drop_files: X error: %s (request %d)\n", text, error->request_code);
  exit(1);
}

static void append(char **out, size_t *length, size_t *capacity, const char *bytes, size_t count) {
  if (*length + count + 1 > *capacity) {
    *capacity = (*length + count + 1) * 2;
    *out = realloc(*out, *capacity);
    if (!*out) {
      fprintf(stderr, "drop_files: out of memory\n");
      exit(1);
    }
  }
  memcpy(*out + *length, bytes, count);
  *length += count;
  (*out)[*length] = '\0';
}

static void append_encoded(char **out, size_t *length, size_t *capacity, const char *text) {
  static const char unreserved[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  for (const unsigned char *c = (const unsigned char *)text; *c; ++c) {
    if (*c == '/' || strchr(unreserved, *c)) {
      append(out, length, capacity, (const char *)c, 1);
    } else {
      char escaped[4];
      snprintf(escaped, sizeof escaped, "%%%02X", *c);
      append(out, length, capacity, escaped, 3);
    }
  }
}

/* A file manager names each file by an absolute file:// URI; every byte a URI may not carry as it
   is, space and UTF-8 included, goes as %XX so the target gets back exactly the bytes of the name. */
static char *make_uri_list(int count, char **paths) {
  char *out = NULL;
  size_t length = 0, capacity = 0;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) {
    perror("drop_files: getcwd");
    exit(1);
  }
  for (int i = 0; i < count; ++i) {
    append(&out, &length, &capacity, "file://", 7);
    if (paths[i][0] != '/') {
      append_encoded(&out, &length, &capacity, cwd);
      if (strcmp(cwd, "/") != 0) append(&out, &length, &capacity, "/", 1);
    }
    append_encoded(&out, &length, &capacity, paths[i]);
    append(&out, &length, &capacity, "\r\n", 2);
  }
  return out;
}

static long remaining_ms(const struct timespec *deadline) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (deadline->tv_sec - now.tv_sec) * 1000 + (deadline->tv_nsec - now.tv_nsec) / 1000000;
}

/* Returns 0 once the deadline has passed with no event. */
static int next_event(XEvent *event, const struct timespec *deadline) {
  while (!XPending(display)) {
    long ms = remaining_ms(deadline);
    if (ms <= 0) return 0;
    struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, (int)ms);
  }
  XNextEvent(display, event);
  return 1;
}

/* The target asks for the files with the time the drop carries (SDL hands it to XConvertSelection),
   so it must be a real server time, the one the selection is owned from. */
static Time server_time(const struct timespec *deadline) {
  XEvent event;
  XChangeProperty(display, source, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  (const unsigned char *)"drop_files", 10);
  while (next_event(&event, deadline)) {
    if (event.type == PropertyNotify && event.xproperty.window == source) return event.xproperty.time;
  }
  fprintf(stderr, "drop_files: the X server gave no time\n");
  exit(1);
}

static void send_to_target(Atom type, long l1, long l2, long l3, long l4) {
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)source;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

static void answer_selection_request(const XSelectionRequestEvent *request) {
  XEvent reply = {0};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request->requestor;
  reply.xselection.selection = request->selection;
  reply.xselection.target = request->target;
  reply.xselection.time = request->time;
  /* Requestors older than ICCCM 2 pass no property and expect the target's name used instead. */
  Atom property = request->property != None ? request->property : request->target;
  reply.xselection.property = None;
  int current = request->time == CurrentTime || request->time >= owned_since;
  if (request->selection == atom.selection && current) {
    if (request->target == atom.uri_list) {
      XChangeProperty(display, request->requestor, property, atom.uri_list, 8, PropModeReplace,
                      (const unsigned char *)uri_list, (int)strlen(uri_list));
      reply.xselection.property = property;
    } else if (request->target == atom.targets) {
      Atom targets[2] = {atom.targets, atom.uri_list};
      XChangeProperty(display, request->requestor, property, XA_ATOM, 32, PropModeReplace,
                      (const unsigned char *)targets, 2);
      reply.xselection.property = property;
    }
  }
  XSendEvent(display, request->requestor, False, NoEventMask, &reply);
  XFlush(display);
}

static long target_version(void) {
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char *data = NULL;
  long found = 0;
  if (XGetWindowProperty(display, target, atom.aware, 0, 1, False, XA_ATOM, &type, &format, &count,
                         &left, &data) == Success &&
      type == XA_ATOM && format == 32 && count == 1) {
    found = ((long *)data)[0];
  }
  if (data) XFree(data);
  return found;
}

/* A client that exits straight after a request may lose it: the server can see the connection
   close before it reads the last bytes, so a refused drop's XdndLeave would never arrive. */
static int finish(int status) {
  XCloseDisplay(display);
  return status;
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: drop_files WINDOW-ID FILE...\n");
    return 2;
  }
  display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "drop_files: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(on_x_error);
  struct timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += TIMEOUT_MS / 1000;

  target = (Window)strtoul(argv[1], NULL, 0);
  uri_list = make_uri_list(argc - 2, argv + 2);
  atom.aware = XInternAtom(display, "XdndAware", False);
  atom.selection = XInternAtom(display, "XdndSelection", False);
  atom.enter = XInternAtom(display, "XdndEnter", False);
  atom.position = XInternAtom(display, "XdndPosition", False);
  atom.status = XInternAtom(display, "XdndStatus", False);
  atom.leave = XInternAtom(display, "XdndLeave", False);
  atom.drop = XInternAtom(display, "XdndDrop", False);
  atom.finished = XInternAtom(display, "XdndFinished", False);
  atom.copy = XInternAtom(display, "XdndActionCopy", False);
  atom.uri_list = XInternAtom(display, "text/uri-list", False);
  atom.targets = XInternAtom(display, "TARGETS", False);

  version = target_version();
  if (version <= 0) {
    fprintf(stderr, "drop_files: window 0x%lx does not take drops (no XdndAware)\n", target);
    return finish(1);
  }
  if (version > XDND_VERSION) version = XDND_VERSION;

  Window root = DefaultRootWindow(display);
  XSetWindowAttributes attributes = {0};
  attributes.override_redirect = True;
  attributes.event_mask = PropertyChangeMask;
  source = XCreateWindow(display, root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                         CWOverrideRedirect | CWEventMask, &attributes);
  owned_since = server_time(&deadline);
  XSetSelectionOwner(display, atom.selection, source, owned_since);
  if (XGetSelectionOwner(display, atom.selection) != source) {
    fprintf(stderr, "drop_files: could not own XdndSelection\n");
    return finish(1);
  }

  XWindowAttributes geometry;
  XGetWindowAttributes(display, target, &geometry);
  int x, y;
  Window child;
  XTranslateCoordinates(display, target, root, geometry.width / 2, geometry.height / 2, &x, &y,
                        &child);

  /* One type fits in the message itself, so no XdndTypeList is needed (bit 0 of l[1] stays clear). */
  send_to_target(atom.enter, version << 24, (long)atom.uri_list, None, None);
  send_to_target(atom.position, 0, ((long)x << 16) | (y & 0xffff), (long)owned_since, (long)atom.copy);

  int dropped = 0;
  XEvent event;
  while (next_event(&event, &deadline)) {
    if (event.type == SelectionRequest) {
      answer_selection_request(&event.xselectionrequest);
      continue;
    }
    if (event.type != ClientMessage || (Window)event.xclient.data.l[0] != target) continue;
    if (event.xclient.message_type == atom.status && !dropped) {
      if (!(event.xclient.data.l[1] & 1)) {
        send_to_target(atom.leave, 0, 0, 0, 0);
        fprintf(stderr, "drop_files: window 0x%lx refused the drop\n", target);
        return finish(1);
      }
      send_to_target(atom.drop, 0, (long)owned_since, 0, 0);
      dropped = 1;
    } else if (event.xclient.message_type == atom.finished && dropped) {
      /* Before version 5 the target says nothing of success; finishing is all there is. */
      if (version >= 5 && !(event.xclient.data.l[1] & 1)) {
        fprintf(stderr, "drop_files: window 0x%lx did not take the files\n", target);
        return finish(1);
      }
      return finish(0);
    }
  }
  if (!dropped) send_to_target(atom.leave, 0, 0, 0, 0);
  fprintf(stderr, "drop_files: window 0x%lx did not %s within %d s\n", target,
          dropped ? "finish the drop" : "answer", TIMEOUT_MS / 1000);
  return finish(1);
}
