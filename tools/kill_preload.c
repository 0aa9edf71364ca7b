/* Preloaded into dravomel by tools/kill_test.py (LD_PRELOAD); not part of
 * the program. It makes the disk slow and the process mortal:
 *
 *   DRAVOMEL_FLUSH_MS=LO-HI      every fsync first sleeps LO to HI ms
 *   DRAVOMEL_FLUSH_SEED=N        seeds those delays
 *   DRAVOMEL_KILL_AFTER_RENAME=K the process kills itself (SIGKILL) right
 *                                after its K-th successful rename
 *   DRAVOMEL_RENAME_LOG=FILE     one line per successful rename: its number
 *                                and the new name
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int (*real_rename)(const char*, const char*);
static int (*real_fsync)(int);
static long kill_after = -1;
static long renames;
static long flush_lo, flush_hi;
static unsigned long long flush_state = 88172645463325252ULL;
static const char* rename_log;

__attribute__((constructor)) static void start(void) {
    real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    real_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    const char* k = getenv("DRAVOMEL_KILL_AFTER_RENAME");
    if (k != NULL && *k != '\0') kill_after = strtol(k, NULL, 10);
    const char* ms = getenv("DRAVOMEL_FLUSH_MS");
    if (ms != NULL && sscanf(ms, "%ld-%ld", &flush_lo, &flush_hi) != 2) flush_lo = flush_hi = 0;
    const char* seed = getenv("DRAVOMEL_FLUSH_SEED");
    if (seed != NULL) flush_state ^= strtoull(seed, NULL, 10) * 2654435761ULL;
    rename_log = getenv("DRAVOMEL_RENAME_LOG");
}

/* xorshift64, shared by the threads that flush. */
static long next_delay_ms(void) {
    if (flush_hi <= 0) return 0;
    unsigned long long x = __atomic_load_n(&flush_state, __ATOMIC_RELAXED), y;
    do {
        y = x;
        y ^= y << 13;
        y ^= y >> 7;
        y ^= y << 17;
    } while (!__atomic_compare_exchange_n(&flush_state, &x, y, 0, __ATOMIC_RELAXED, __ATOMIC_RELAXED));
    return flush_lo + (long)(y % (unsigned long long)(flush_hi - flush_lo + 1));
}

int fsync(int fd) {
    const long ms = next_delay_ms();
    if (ms > 0) {
        struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
        while (nanosleep(&t, &t) != 0) {
        }
    }
    return real_fsync(fd);
}

int rename(const char* from, const char* to) {
    const int result = real_rename(from, to);
    if (result != 0) return result;
    const long n = __atomic_add_fetch(&renames, 1, __ATOMIC_SEQ_CST);
    if (rename_log != NULL) {
        FILE* log = fopen(rename_log, "a");
        if (log != NULL) {
            fprintf(log, "%ld %s\n", n, to);
            fclose(log);
        }
    }
    if (n == kill_after) kill(getpid(), SIGKILL);
    return result;
}
