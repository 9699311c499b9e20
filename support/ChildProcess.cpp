// runProgram: posix_spawnp with the three standard streams redirected, and one
// poll loop that feeds standard input while it drains standard output and
// standard error, so that no side waits on a full pipe. Standard input is one end
// of a socket pair: a child that exits before reading everything makes the write
// fail with EPIPE (MSG_NOSIGNAL) instead of raising SIGPIPE in this process.
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>

#include "support/FileDescriptor.h"

extern char** environ;

namespace morvane {

namespace {

std::runtime_error systemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

struct Channel {
  FileDescriptor parent;
  FileDescriptor child;
};

Channel makePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw systemError("cannot create a pipe");
  return {FileDescriptor(fds[0]), FileDescriptor(fds[1])};
}

Channel makeInputSocket() {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    throw systemError("cannot create a socket pair");
  // Shut the unused directions so that each side sees only one stream.
  ::shutdown(fds[0], SHUT_RD);
  ::shutdown(fds[1], SHUT_WR);
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  return {FileDescriptor(fds[0]), FileDescriptor(fds[1])};
}

class SpawnActions {
 public:
  SpawnActions() {
    if (::posix_spawn_file_actions_init(&actions_) != 0) throw std::runtime_error("posix_spawn: no memory");
  }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// The caller's environment with the run's variables set over it.
std::vector<std::string> childEnvironment(const std::vector<std::string>& overrides) {
  std::map<std::string, std::string> variables;
  std::vector<std::string> order;
  auto set = [&](std::string_view entry) {
    const std::size_t equals = entry.find('=');
    const std::string name(entry.substr(0, equals));
    if (variables.find(name) == variables.end()) order.push_back(name);
    variables[name] = std::string(entry);
  };
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) set(*entry);
  for (const std::string& entry : overrides) set(entry);
  std::vector<std::string> result;
  result.reserve(order.size());
  for (const std::string& name : order) result.push_back(variables[name]);
  return result;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  result.reserve(strings.size() + 1);
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// Reads what is there; false once the stream has ended.
bool drain(FileDescriptor& from, std::string& into) {
  char buffer[65536];
  const ssize_t n = ::read(from.get(), buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  from.reset();
  return false;
}

// The spawned child until it is waited for. A run that ends early (a failed poll, no
// memory for the output) kills and reaps it on the way out: no zombie is left, and
// no child runs on unobserved.
class SpawnedChild {
 public:
  explicit SpawnedChild(pid_t pid) noexcept : pid_(pid) {}
  ~SpawnedChild() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  SpawnedChild(const SpawnedChild&) = delete;
  SpawnedChild& operator=(const SpawnedChild&) = delete;

  // Waits for the child's end: its exit status, or 128 + the signal that ended it.
  int wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
      if (errno != EINTR) throw systemError("cannot wait for the child process");
    }
    pid_ = 0;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
  }

 private:
  pid_t pid_;
};

}  // namespace

ProgramResult runProgram(const ProgramRun& run) {
  // Checked first: a folder that cannot be entered would fail the spawn like a
  // missing program.
  std::error_code ec;
  if (!run.workingFolder.empty() && !std::filesystem::is_directory(run.workingFolder, ec))
    throw std::runtime_error("no such folder: " + run.workingFolder);
  Channel input = makeInputSocket();
  Channel output = makePipe();
  Channel errors = makePipe();

  SpawnActions actions;
  ::posix_spawn_file_actions_adddup2(actions.get(), input.child.get(), STDIN_FILENO);
  ::posix_spawn_file_actions_adddup2(actions.get(), output.child.get(), STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(actions.get(), errors.child.get(), STDERR_FILENO);
  if (!run.workingFolder.empty())
    ::posix_spawn_file_actions_addchdir_np(actions.get(), run.workingFolder.c_str());

  std::vector<std::string> argv{run.program};
  argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> envp = childEnvironment(run.environment);
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envpPointers = pointers(envp);

  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, run.program.c_str(), actions.get(), nullptr, argvPointers.data(),
                                     envpPointers.data());
  if (spawned != 0) {
    if (spawned == ENOENT || spawned == EACCES || spawned == ENOEXEC)
      throw ProgramNotFound("cannot run " + run.program + ": " + std::strerror(spawned));
    errno = spawned;
    throw systemError("cannot run " + run.program);
  }
  SpawnedChild child(pid);
  input.child.reset();
  output.child.reset();
  errors.child.reset();

  ProgramResult result;
  std::size_t written = 0;
  if (run.input.empty()) input.parent.reset();
  while (input.parent.isOpen() || output.parent.isOpen() || errors.parent.isOpen()) {
    pollfd fds[3];
    nfds_t count = 0;
    if (input.parent.isOpen()) fds[count++] = {input.parent.get(), POLLOUT, 0};
    if (output.parent.isOpen()) fds[count++] = {output.parent.get(), POLLIN, 0};
    if (errors.parent.isOpen()) fds[count++] = {errors.parent.get(), POLLIN, 0};
    if (::poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      throw systemError("cannot wait for the child's streams");
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == input.parent.get()) {
        const ssize_t n =
            ::send(fds[i].fd, run.input.data() + written, run.input.size() - written, MSG_NOSIGNAL);
        if (n > 0) written += static_cast<std::size_t>(n);
        // A child that stopped reading has what it wanted: the rest is dropped.
        if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == run.input.size()) input.parent.reset();
      } else if (fds[i].fd == output.parent.get()) {
        drain(output.parent, result.output);
      } else {
        drain(errors.parent, result.errors);
      }
    }
  }
  result.exitCode = child.wait();
  return result;
}

}  // namespace morvane
