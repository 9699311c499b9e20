// How the programs ask the C library for memory. Called once at the start of main.
#pragma once

namespace morvane {

// Buffers of a megabyte and more come straight from the system and go straight back
// to it (glibc otherwise raises that limit as large buffers are freed and keeps
// their memory in its heap), so that a translation's peak memory is what it holds,
// not what it once held; growing them costs no copy.
void useSystemMemoryForLargeBuffers() noexcept;

}  // namespace morvane
