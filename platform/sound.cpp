#include "platform/sound.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>

namespace platform {
namespace {

constexpr pid_t no_player = 0;

// The player gets none of the program's files, and its complaints go nowhere.
pid_t start(const char* player, const char* path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null", O_RDWR, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char* const arguments[] = {const_cast<char*>(player), const_cast<char*>(path), nullptr};
    pid_t process = no_player;
    const bool started = posix_spawnp(&process, player, &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? process : no_player;
}

// Signals the process only while it is a running child, as its number may since have gone to another.
void stop(pid_t process) {
    if (process == no_player || waitpid(process, nullptr, WNOHANG) != 0) return;
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

}  // namespace

void play_sound(const char* path) {
    static std::mutex mutex;
    static pid_t playing = no_player;

    const std::lock_guard lock(mutex);
    stop(playing);
    playing = start("paplay", path);
    if (playing == no_player) playing = start("aplay", path);
}

}  // namespace platform
