/* Preloaded into dravomel by tools/kill_test.py (LD_PRELOAD); not part of
 * the program. It makes the disk slow, full or the process mortal:
 *
 *   DRAVOMEL_FLUSH_MS=LO-HI      every fsync first sleeps LO to HI ms
 *   DRAVOMEL_FLUSH_SEED=N        seeds those delays
 *   DRAVOMEL_KILL_AFTER_RENAME=K the process kills itself (SIGKILL) right
 *                                after its K-th successful rename
 *   DRAVOMEL_FAIL_FILE=NAME      after the first DRAVOMEL_FAIL_AFTER (default
 *   DRAVOMEL_FAIL_AFTER=K        0) renames onto a file named NAME, every
 *                                later one fails with ENOSPC, as a full disk
 *                                fails the write that replaces it
 *   DRAVOMEL_RENAME_LOG=FILE     one line per successful rename: its number
 *                                and the new name; one line "refused NAME"
 *                                per rename made to fail
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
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
static const char* fail_file;
static long fail_after;
static long fail_renames;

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
    fail_file = getenv("DRAVOMEL_FAIL_FILE");
    if (fail_file != NULL && *fail_file == '\0') fail_file = NULL;
    const char* after = getenv("DRAVOMEL_FAIL_AFTER");
    if (after != NULL) fail_after = strtol(after, NULL, 10);
}

/* `what` is the rename's number, or "refused". */
static void log_line(const char* what, const char* name) {
    if (rename_log == NULL) return;
    FILE* log = fopen(rename_log, "a");
    if (log == NULL) return;
    fprintf(log, "%s %s\n", what, name);
    fclose(log);
}

static int is_fail_file(const char* path) {
    if (fail_file == NULL) return 0;
    const char* slash = strrchr(path, '/');
    return strcmp(slash != NULL ? slash + 1 : path, fail_file) == 0;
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

/* Failing the rename rather than the write leaves the program the same
 * task as a full disk does: a whole temporary file to remove, the old file
 * kept. Only the writer thread renames onto the game's files, so the test
 * and the count need not be one atomic step. */
int rename(const char* from, const char* to) {
    const int counted = is_fail_file(to);
    if (counted && __atomic_load_n(&fail_renames, __ATOMIC_SEQ_CST) >= fail_after) {
        log_line("refused", to);
        errno = ENOSPC;
        return -1;
    }
    const int result = real_rename(from, to);
    if (result != 0) return result;
    if (counted) __atomic_add_fetch(&fail_renames, 1, __ATOMIC_SEQ_CST);
    const long n = __atomic_add_fetch(&renames, 1, __ATOMIC_SEQ_CST);
    char number[24];
    snprintf(number, sizeof number, "%ld", n);
    log_line(number, to);
    if (n == kill_after) kill(getpid(), SIGKILL);
    return result;
}
