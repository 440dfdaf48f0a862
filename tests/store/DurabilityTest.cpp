#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/store/SyncCountingVfs.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace wag {
namespace {

using testing::RawQuery;

std::string Payload(int i) {
    std::string p = "payload " + std::to_string(i) + " ";
    p.resize(1024, char('a' + i % 26));
    return p;
}

// The child: save a rising counter forever, acknowledging each save on the pipe.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int ackFd) {
    KeyValueStore kv;
    if (!kv.Open(file)) _exit(2);
    for (int i = kv.GetInt("counter", -1) + 1;; ++i) {
        kv.SetInt("counter", i);
        kv.SetString("payload", Payload(i));
        if (!kv.Save()) _exit(3);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

class DurabilityTest : public testing::StoreFolderTest {};

// A kill cannot show a missing flush (the kernel still holds the data), so count the flushes.
TEST_F(DurabilityTest, EverySaveIsOnTheDiskWhenItReturns) {
    testing::SyncCountingVfs vfs(/*startUnsynced=*/true);
    const auto file = m_dir / "store.sqlite";
    KeyValueStore kv;
    ASSERT_TRUE(kv.Open(file));
    // Write-ahead mode keeps a commit to one appended, flushed log write.
    EXPECT_EQ(RawQuery(file, "PRAGMA journal_mode"), "wal");
    for (int i = 0; i < 3; ++i) {
        const int before = vfs.Syncs("-wal");
        kv.SetInt("counter", i);
        kv.SetString("payload", Payload(i));
        ASSERT_TRUE(kv.Save());
        EXPECT_GT(vfs.Syncs("-wal"), before) << "save " << i << " returned before its log was flushed";
    }
}

TEST_F(DurabilityTest, KilledWriterLeavesExactlyTheLastSavedState) {
    const auto file = m_dir / "store.sqlite";
    std::mt19937 rng(8675309);
    std::uniform_int_distribution<int> delayMs(0, 40);
    constexpr int ROUNDS = 12;
    int stored = -1;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        int lastAck = stored;
        int ack = 0;
        // The last round waits for real progress, so the test never passes on kills during open alone.
        if (round == ROUNDS - 1 && read(fds[0], &ack, sizeof ack) == sizeof ack) lastAck = ack;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer quit by itself: " << status;
        while (read(fds[0], &ack, sizeof ack) == sizeof ack)
            lastAck = ack;
        close(fds[0]);

        if (std::filesystem::exists(file)) {
            EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), "ok");
        }
        LogCapture log;
        KeyValueStore kv;
        ASSERT_TRUE(kv.Open(file));
        EXPECT_EQ(log.ErrorCount(), 0u);
        const int counter = kv.GetInt("counter", -1);
        // The save in flight at the kill may or may not have committed; nothing else is allowed.
        EXPECT_TRUE(counter == lastAck || counter == lastAck + 1) << counter << " after ack " << lastAck;
        if (counter >= 0) {
            const std::string payload = kv.GetString("payload");
            EXPECT_TRUE(payload == Payload(counter))
                << "payload of counter " << counter << " begins " << payload.substr(0, 16);
        } else {
            EXPECT_FALSE(kv.HasKey("payload"));
        }
        stored = counter;
    }
    EXPECT_GT(stored, 0);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
}

} // namespace
} // namespace wag
