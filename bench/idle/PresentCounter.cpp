// Counts a program's SDL_RenderPresent calls in the 8-byte file LG_PRESENT_COUNTER names
// (LD_PRELOAD).
#include <SDL_render.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

// Stands in for SDL_RenderPresent when preloaded: a call adds one to a shared 64-bit counter,
// mapped on first use and kept for the process's life, then goes on to the real function. Without
// a usable file the counter is null and frames are presented uncounted.
std::atomic<std::uint64_t>* Counter() {
  static std::atomic<std::uint64_t>* const counter = []() -> std::atomic<std::uint64_t>* {
    const char* path = std::getenv("LG_PRESENT_COUNTER");
    if (!path || !*path) return nullptr;
    const int fd = open(path, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    void* shared = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return shared == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(shared);
  }();
  return counter;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  // RTLD_NEXT searches the libraries after this one; finding this function again would recurse
  // without end.
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (std::atomic<std::uint64_t>* counter = Counter())
    counter->fetch_add(1, std::memory_order_relaxed);
  if (real) real(renderer);
}
