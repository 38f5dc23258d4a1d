// Kills a writer at an arbitrary moment and checks that what it had written is complete and still there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <new>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "engine/kernel/Files.h"
#include "engine/store/SettingsStore.h"

namespace {

using engine::Files;
using engine::SettingsStore;

// What the writer has finished, published to the parent through shared memory.
struct Progress {
  std::atomic<std::int64_t> storeCommitted{-1};
  std::atomic<std::int64_t> fileWritten{-1};
  std::atomic<int> started{0};
};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

// A value whose length and body depend on n, so a torn or mixed write cannot pass for a whole one.
std::string Payload(std::int64_t n) {
  std::string text = std::to_string(n) + "\n";
  text.append(static_cast<std::size_t>(20000 + (n % 37) * 2111), static_cast<char>('A' + n % 26));
  text += "\nend " + std::to_string(n) + "\n";
  return text;
}

// The n a payload was made for, or -1 when it is not exactly a payload.
std::int64_t ParsePayload(const std::string& text) {
  std::size_t eol = text.find('\n');
  if (eol == std::string::npos || eol == 0 || eol > 18) return -1;
  std::int64_t n = 0;
  for (std::size_t i = 0; i < eol; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    n = n * 10 + (text[i] - '0');
  }
  return Payload(n) == text ? n : -1;
}

[[noreturn]] void Writer(const std::filesystem::path& db, const std::filesystem::path& file,
                         Progress* progress) {
  std::unique_ptr<SettingsStore> store;
  try {
    store = SettingsStore::Open(db);
  } catch (...) {
    _exit(3);
  }
  std::int64_t n = store->GetInt("counter", 0);
  for (;;) {
    ++n;
    store->SetInt("counter", static_cast<std::int32_t>(n));
    store->SetString("text", Payload(n));
    progress->storeCommitted.store(n);
    if (!Files::WriteAll(file, Payload(n))) _exit(4);
    progress->fileWritten.store(n);
    progress->started.store(1);
  }
}

TEST(StoreCrash, KilledWriterLeavesCompleteValuesInStoreAndFile) {
  storetest::TempFolder folder;
  const std::filesystem::path db = folder / "settings.db", file = folder / "record.txt";
  void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  std::int64_t previous = 0;

  const int killAfterMs[] = {100, 230, 170, 300};
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto* progress = new (memory) Progress();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) Writer(db, file, progress);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (progress->started.load() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs[round]));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << status;
    ASSERT_EQ(progress->started.load(), 1);

    const std::int64_t committed = progress->storeCommitted.load(), written = progress->fileWritten.load();
    std::unique_ptr<SettingsStore> store;
    ASSERT_NO_THROW(store = SettingsStore::Open(db)) << "the store must still open after the kill";
    std::int64_t counter = store->GetInt("counter", -1);
    std::int64_t text = ParsePayload(store->GetString("text", ""));
    // Every write that had returned is there; at most the one in flight may or may not be.
    EXPECT_TRUE(counter == committed || counter == committed + 1) << counter << " vs " << committed;
    EXPECT_TRUE(text == counter || text == counter - 1) << text << " vs " << counter;
    EXPECT_GE(text, committed);
    std::int64_t onDisk = ParsePayload(Files::ReadAll(file).value_or(""));
    EXPECT_TRUE(onDisk == written || onDisk == written + 1) << onDisk << " vs " << written;
    EXPECT_GT(counter, previous) << "a later round never goes back";
    previous = counter;
  }
  munmap(memory, sizeof(Progress));
}

}  // namespace
