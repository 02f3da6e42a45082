/* Preloaded into the game by scripts/kill-soak (LD_PRELOAD): counts the SQLite statement
 * steps that write (every write call of the preference store, and the BEGIN and COMMIT of a
 * batch when SQLite runs them through the same entry point) and kills the process with
 * SIGKILL right before or right after the one numbered KILL_AT_WRITE (from 1), as
 * KILL_WHEN=before|after says. KILL_TRACE=FILE writes one line per counted step: its number
 * and the start of its SQL. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int (*real_step)(sqlite3_stmt*);
static long count, target = -1;
static int after;
static FILE* trace;

static void init(void) {
    real_step = (int (*)(sqlite3_stmt*))dlsym(RTLD_NEXT, "sqlite3_step");
    const char* at = getenv("KILL_AT_WRITE");
    if (at && *at) target = atol(at);
    const char* when = getenv("KILL_WHEN");
    after = when && strcmp(when, "after") == 0;
    const char* path = getenv("KILL_TRACE");
    if (path && *path) trace = fopen(path, "w");
}

int sqlite3_step(sqlite3_stmt* st) {
    if (!real_step) init();
    /* COMMIT counts as read-only for SQLite, but it is the write that matters most. */
    const char* sql = st ? sqlite3_sql(st) : NULL;
    const int writes = st && (!sqlite3_stmt_readonly(st) || (sql && strncmp(sql, "COMMIT", 6) == 0));
    if (writes) {
        ++count;
        if (trace) {
            fprintf(trace, "%ld %.40s\n", count, sql ? sql : "");
            fflush(trace);
        }
        if (count == target && !after) raise(SIGKILL);
    }
    int rc = real_step(st);
    if (writes && count == target && after) raise(SIGKILL);
    return rc;
}
