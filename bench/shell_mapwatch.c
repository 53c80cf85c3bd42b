/* Starts a program and reports how long it took until its top-level window whose title contains a given
 * text was mapped on the X display, then its resident memory one second later; then ends the program.
 *
 *   shell_mapwatch TITLE-PART PROGRAM [ARGS...]
 * prints: map_ms=<milliseconds> rss_kb=<kilobytes>
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* CLOCK_MONOTONIC is not moved by changes to the wall clock. */
static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* Tries _NET_WM_NAME as UTF-8 first, then falls back to the legacy name from XFetchName; returns 1
   when either contains the text. */
static int title_contains(Display *dpy, Window w, const char *part)
{
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    int found = 0;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data) {
        found = strstr((const char *)data, part) != NULL;
        XFree(data);
    }
    if (!found) {
        char *name = NULL;
        if (XFetchName(dpy, w, &name) && name) {
            found = strstr(name, part) != NULL;
            XFree(name);
        }
    }
    return found;
}

/* Returns -1 when the status file cannot be opened or has no VmRSS line. */
static long rss_kb(pid_t pid)
{
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f)) {
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    }
    fclose(f);
    return kb;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s TITLE-PART PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    /* Watching the root's substructure reports the mapping of every top-level window; XSync
       applies the selection before the fork, so an early map is not missed. */
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    /* Taken before the fork, so the figure includes process creation and exec. */
    const double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        /* Status 127 marks a failed exec; the loop below sees the child end through waitpid. */
        _exit(127);
    }
    double mapped = -1;
    const int fd = ConnectionNumber(dpy);
    while (mapped < 0 && now_ms() - start < 60000) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            /* Override-redirect windows such as menus and tooltips are skipped. */
            if (ev.type == MapNotify && !ev.xmap.override_redirect && title_contains(dpy, ev.xmap.window, argv[1])) {
                mapped = now_ms() - start;
                break;
            }
        }
        if (mapped >= 0)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval tv = {0, 20000};
        /* Waits up to 20 ms on the X connection before checking the child again. */
        select(fd + 1, &fds, NULL, NULL, &tv);
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "the program ended before showing its window\n");
            return 1;
        }
    }
    if (mapped < 0) {
        fprintf(stderr, "no window within 60 s\n");
        kill(child, SIGKILL);
        return 1;
    }
    /* The resident memory is read one second after the map. */
    usleep(1000000);
    const long rss = rss_kb(child);
    kill(child, SIGTERM);
    int status;
    waitpid(child, &status, 0);
    printf("map_ms=%.1f rss_kb=%ld\n", mapped, rss);
    XCloseDisplay(dpy);
    return 0;
}
