/* Pseudo-terminals have no modem lines. Preloaded into the program for a try
 * with pet_terminal_sim.py, this answers the modem-line query with DSR on
 * while the file named by FAKE_DSR_FLAG exists:
 *
 *   gcc -shared -fPIC -o /tmp/fake_dsr.so tests/tools/fake_dsr.c -ldl
 *   FAKE_DSR_FLAG=/tmp/pty.dsr LD_PRELOAD=/tmp/fake_dsr.so build/src/hanvara --home DIR
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

int ioctl(int fd, unsigned long request, ...)
{
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    static int (*real)(int, unsigned long, ...);
    if (!real)
        real = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    const char* flag = getenv("FAKE_DSR_FLAG");
    if (request == TIOCMGET && flag) {
        *(int*)arg = access(flag, F_OK) == 0 ? TIOCM_DSR : 0;
        return 0;
    }
    return real(fd, request, arg);
}
