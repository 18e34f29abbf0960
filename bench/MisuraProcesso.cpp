// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one command as a whole process, its output thrown away and its errors passed on, and
// prints on stdout its wall seconds, its peak resident memory in KiB and its exit code.
//
// uso: misura_processo COMANDO [ARGOMENTI...]
//
// The peak is the child's own only when the process that starts it is small: the kernel keeps,
// as the peak of a process, the resident set of the one it was started from (with fork or
// vfork) up to its exec. Started from Python, every command would be given Python's 15 MiB;
// started from here, no more than this program's own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

extern char** environ;

namespace {

double Adesso() {
    timespec tempo{};
    clock_gettime(CLOCK_MONOTONIC, &tempo);
    return static_cast<double>(tempo.tv_sec) + static_cast<double>(tempo.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("uso: misura_processo COMANDO [ARGOMENTI...]\n", stderr);
        return 2;
    }
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const double inizio = Adesso();
    pid_t figlio = 0;
    if (posix_spawnp(&figlio, argv[1], &azioni, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    int stato = 0;
    rusage risorse{};
    if (wait4(figlio, &stato, 0, &risorse) != figlio) {
        std::perror("wait4");
        return 2;
    }
    const double durata = Adesso() - inizio;
    posix_spawn_file_actions_destroy(&azioni);
    const int codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
    std::printf("%.9f %ld %d\n", durata, risorse.ru_maxrss, codice);
    return 0;
}
