#pragma once
// The memory of one object graph: a bump allocator over a few growing chunks, released all at once with the
// graph, and the small vector the graph's objects keep their members and items in. Nothing placed here is
// ever destroyed one by one, so only trivially destructible values go in.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string_view>
#include <type_traits>

namespace engine::nrbf {

class Arena {
 public:
  // An arena living at the start of its own first chunk (so it keeps its address however its owner moves),
  // with at least `firstChunk` bytes free; later chunks double. Release with Destroy.
  static Arena* Create(std::size_t firstChunk);
  static void Destroy(Arena* arena);
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* Allocate(std::size_t bytes, std::size_t align) {
    auto at = (reinterpret_cast<std::uintptr_t>(cursor_) + (align - 1)) & ~(std::uintptr_t{align} - 1);
    if (at + bytes > reinterpret_cast<std::uintptr_t>(end_)) return Grow(bytes, align);
    cursor_ = reinterpret_cast<std::byte*>(at + bytes);
    return reinterpret_cast<void*>(at);
  }

  template <typename T, typename... Args>
  T* New(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    return ::new (Allocate(sizeof(T), alignof(T))) T(static_cast<Args&&>(args)...);
  }

  template <typename T>
  T* AllocateArray(std::size_t count) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T)));
  }

  // A copy of `text` that lives as long as the arena.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    char* copy = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
  }

  // Bytes handed out so far (alignment padding included).
  std::size_t Used() const { return used_ + static_cast<std::size_t>(cursor_ - chunkStart_); }

 private:
  struct Chunk {
    Chunk* previous;
    std::size_t size;
  };

  Arena(std::byte* start, std::byte* end, std::size_t nextSize)
      : chunkStart_(start),
        cursor_(start),
        end_(end),
        nextSize_(nextSize),
        firstPayload_(static_cast<std::size_t>(end - start)) {}
  ~Arena() = default;
  void* Grow(std::size_t bytes, std::size_t align);

  Chunk* chunk_ = nullptr;  // chunks after the first, newest first
  std::byte* chunkStart_ = nullptr;
  std::byte* cursor_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t used_ = 0;  // in chunks before the current one
  std::size_t nextSize_;
  std::size_t firstPayload_;
};

// A growable array in an arena, for trivially copyable elements. Growing copies into a larger block of the
// same arena (the old block is simply left behind).
template <typename T>
class ArenaVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  explicit ArenaVector(Arena& arena) : arena_(&arena) {}

  using iterator = T*;
  using const_iterator = const T*;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& front() const { return data_[0]; }
  const T& back() const { return data_[size_ - 1]; }

  void clear() { size_ = 0; }
  void reserve(std::size_t n) {
    if (n <= capacity_) return;
    T* grown = arena_->AllocateArray<T>(n);
    if (size_ != 0) std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(T));
    data_ = grown;
    capacity_ = n;
  }
  void push_back(const T& value) {
    if (size_ == capacity_) reserve(capacity_ < 4 ? 4 : capacity_ * 2);
    data_[size_++] = value;
  }
  // Appends `count` elements left for the caller to fill in, and returns the first.
  T* extend(std::size_t count) {
    if (size_ + count > capacity_) reserve(size_ + count > capacity_ * 2 ? size_ + count : capacity_ * 2);
    T* first = data_ + size_;
    size_ += count;
    return first;
  }
  // Appends `count` copies of `value`.
  void append(std::size_t count, const T& value) {
    if (size_ + count > capacity_) reserve(size_ + count > capacity_ * 2 ? size_ + count : capacity_ * 2);
    for (std::size_t i = 0; i < count; ++i) data_[size_ + i] = value;
    size_ += count;
  }
  void resize(std::size_t n, const T& value = T()) {
    if (n > size_) {
      append(n - size_, value);
    } else {
      size_ = n;
    }
  }
  ArenaVector& operator=(std::initializer_list<T> values) {
    clear();
    reserve(values.size());
    for (const T& v : values) push_back(v);
    return *this;
  }

 private:
  Arena* arena_;
  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace engine::nrbf
