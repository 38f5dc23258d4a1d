#include "engine/format/NrbfArena.h"

#include <algorithm>
#include <utility>

namespace engine::nrbf {

namespace {

constexpr std::size_t kHeader = 64;  // room for the arena or a chunk's header; keeps payloads aligned
// A released first block up to this size is kept for the thread's next arena: graphs made one after the
// other (a save record read or written at every save) then reuse warm memory and allocate nothing.
constexpr std::size_t kKeptBlock = 1u << 20;

struct KeptBlock {
  std::byte* memory = nullptr;
  std::size_t payload = 0;
  ~KeptBlock() { ::operator delete(memory); }
};
thread_local KeptBlock kept;

}  // namespace

Arena* Arena::Create(std::size_t firstChunk) {
  static_assert(sizeof(Arena) <= kHeader && sizeof(Chunk) <= kHeader);
  std::size_t payload = std::max<std::size_t>(firstChunk, 256);
  std::byte* memory = nullptr;
  if (kept.memory != nullptr && kept.payload >= payload) {
    memory = std::exchange(kept.memory, nullptr);
    payload = std::exchange(kept.payload, 0);
  } else {
    memory = static_cast<std::byte*>(::operator new(kHeader + payload));
  }
  return ::new (memory) Arena(memory + kHeader, memory + kHeader + payload, payload * 2);
}

void Arena::Destroy(Arena* arena) {
  if (arena == nullptr) return;
  Chunk* chunk = arena->chunk_;
  while (chunk != nullptr) {
    Chunk* previous = chunk->previous;
    ::operator delete(chunk);
    chunk = previous;
  }
  const std::size_t payload = arena->firstPayload_;
  arena->~Arena();
  auto* memory = reinterpret_cast<std::byte*>(arena);
  if (payload <= kKeptBlock && payload > kept.payload) {
    std::swap(kept.memory, memory);
    kept.payload = payload;
  }
  ::operator delete(memory);
}

void* Arena::Grow(std::size_t bytes, std::size_t align) {
  const std::size_t payload = std::max(nextSize_, bytes + align);
  auto* chunk = static_cast<Chunk*>(::operator new(kHeader + payload));
  chunk->previous = chunk_;
  chunk->size = payload;
  used_ += static_cast<std::size_t>(cursor_ - chunkStart_);
  chunk_ = chunk;
  chunkStart_ = reinterpret_cast<std::byte*>(chunk) + kHeader;
  cursor_ = chunkStart_;
  end_ = chunkStart_ + payload;
  nextSize_ = payload * 2;
  return Allocate(bytes, align);
}

}  // namespace engine::nrbf
