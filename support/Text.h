// Text: the bytes of a text that is built bottom-up, a piece at a time, at either
// end. A parser's reductions wrap, prefix and join the texts of their children; with
// room kept at both ends of the buffer, adding a small piece to a large text costs
// the small piece only, and the largest child's buffer can become the result.
//
// A text either owns its buffer or borrows bytes that outlive it (a literal of the
// program); the first change to a borrowed text copies it. Two numbers, the notes,
// travel with the text for the layer that builds it (Text itself never reads them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace morvane {

class Text {
 public:
  Text() noexcept = default;
  explicit Text(std::string_view bytes) { assign(bytes); }
  // A text over bytes that stay valid and unchanged as long as it is used.
  static Text borrowed(std::string_view bytes) noexcept {
    Text text;
    text.data_ = const_cast<char*>(bytes.data());
    text.size_ = static_cast<std::uint32_t>(bytes.size());
    return text;
  }

  Text(Text&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        front_(std::exchange(other.front_, kBorrowed)),
        notes_{std::exchange(other.notes_[0], 0), std::exchange(other.notes_[1], 0)} {}
  Text& operator=(Text&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      front_ = std::exchange(other.front_, kBorrowed);
      notes_[0] = std::exchange(other.notes_[0], 0);
      notes_[1] = std::exchange(other.notes_[1], 0);
    }
    return *this;
  }
  Text(const Text& other) {
    assign(other.view());
    notes_[0] = other.notes_[0];
    notes_[1] = other.notes_[1];
  }
  Text& operator=(const Text& other) {
    if (this != &other) {
      assign(other.view());
      notes_[0] = other.notes_[0];
      notes_[1] = other.notes_[1];
    }
    return *this;
  }
  ~Text() { release(); }
  Text& operator=(std::string_view bytes) {
    assign(bytes);
    notes_[0] = notes_[1] = 0;
    return *this;
  }

  std::string_view view() const noexcept { return {data_, size_}; }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  const char* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  char front() const noexcept { return data_[0]; }
  char back() const noexcept { return data_[size_ - 1]; }

  // The notes of the layer that builds the texts; 0 for a new text.
  std::uint32_t note(int i) const noexcept { return notes_[i]; }
  void setNote(int i, std::uint32_t value) noexcept { notes_[i] = value; }

  void assign(std::string_view bytes);
  void clear() noexcept {
    release();
    data_ = nullptr;
    size_ = 0;
    front_ = kBorrowed;
  }

  void append(std::string_view bytes) {
    if (bytes.size() > backRoom()) makeRoom(0, bytes.size());
    copyBytes(data_ + size_, bytes);
    size_ += static_cast<std::uint32_t>(bytes.size());
  }
  void append(char c) { append(std::string_view(&c, 1)); }
  void prepend(std::string_view bytes) {
    if (bytes.size() > frontRoom()) makeRoom(bytes.size(), 0);
    data_ -= bytes.size();
    front_ -= static_cast<std::uint32_t>(bytes.size());
    size_ += static_cast<std::uint32_t>(bytes.size());
    copyBytes(data_, bytes);
  }
  void prepend(char c) { prepend(std::string_view(&c, 1)); }

  // Drops bytes at either end; n is at most size().
  void dropFront(std::size_t n) noexcept {
    data_ += n;
    if (front_ != kBorrowed) front_ += static_cast<std::uint32_t>(n);
    size_ -= static_cast<std::uint32_t>(n);
  }
  void dropBack(std::size_t n) noexcept { size_ -= static_cast<std::uint32_t>(n); }
  // Replaces the last byte; the text is not empty.
  void setBack(char c) {
    if (front_ == kBorrowed) makeRoom(0, 0);
    data_[size_ - 1] = c;
  }

  // Texts of up to 4 GiB: longer ones raise std::length_error.
  static constexpr std::size_t kMaxSize = 0xFFFFFFF0u;

 private:
  static constexpr std::uint32_t kBorrowed = 0xFFFFFFFFu;  // front_ of a text that owns nothing
  struct Header {
    std::uint32_t capacity;  // bytes after the header
    std::uint32_t block;     // the size class of the block (see Text.cpp)
  };

  Header* header() const noexcept { return reinterpret_cast<Header*>(data_ - front_) - 1; }
  std::size_t frontRoom() const noexcept { return front_ == kBorrowed ? 0 : front_; }
  std::size_t backRoom() const noexcept {
    return front_ == kBorrowed ? 0 : header()->capacity - front_ - size_;
  }
  static void copyBytes(char* to, std::string_view bytes) noexcept;
  // Moves the text into an owned buffer with at least this much room at each end.
  void makeRoom(std::size_t before, std::size_t after);
  void growInPlace(std::size_t capacity, std::size_t before, std::size_t after);
  static constexpr std::size_t kLargeText = 1 << 20;
  void release() noexcept;

  char* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t front_ = kBorrowed;  // room before data_ in the owned buffer
  std::uint32_t notes_[2] = {0, 0};
};

inline bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }
std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace morvane
