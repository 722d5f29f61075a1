// A save of the stored settings in every frame, while another program writes gigabytes and while another client holds
// the settings' lock, against handing the same changes to a bare thread that writes them as a save does. As it ends,
// the program prints to stderr the median and the most that one frame cost each side over all its rounds.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "base/byte_writer.h"
#include "base/format.h"
#include "bench/support/bench.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"

namespace Vellum {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kFileName = "settings.bin";
/// The settings file's signature and the mark of an integer entry, so that the saves read what the floor wrote.
constexpr std::string_view kSignature = "LFS1";
constexpr uint8_t kIntKind = 0;
/// As long as a save waits for the lock.
constexpr FileLock::Patience kLockPatience{1000};

enum class Disturbance { BusyDisk, HeldLock };

/// The other program writes two gigabytes in blocks of 4 MiB, each one synced, and starts again over them when done.
constexpr std::string_view kWriteBlock = "bs=4M";
constexpr std::string_view kWriteBlocks = "count=512";
/// The frames are timed once it has written this much, so that the disk is busy from the first.
constexpr uintmax_t kBusyBytes = 64 << 20;

/// A data folder beside another program on the same disk, which lasts for all the rounds of a benchmark: one that
/// writes gigabytes, or a client that holds the lock of the settings for as long as it runs.
class Disturbed {
public:
    explicit Disturbed(Disturbance disturbance) : disturbance(disturbance) {
        if (disturbance == Disturbance::HeldLock) {
            other.emplace(std::vector<std::string>{GetProgramPath("lock_holder"), data / kFileName});
            if (other->ReadLine() != "held") {
                throw std::runtime_error("the other client could not take the lock");
            }
        }
    }

    /// The folder, with the other program at work.
    const Path& Get() {
        if (disturbance == Disturbance::BusyDisk && (!other || other->HasEnded())) {
            StartWriting();
        }
        return data.GetPath();
    }

private:
    void StartWriting() {
        const Path large = data / "large";
        std::error_code unknown;
        std::filesystem::remove(large, unknown);
        // One process, so that it ends with the benchmark.
        other.emplace(std::vector<std::string>{"dd", "if=/dev/zero", "of=" + large.string(), std::string(kWriteBlock),
                                               std::string(kWriteBlocks), "oflag=dsync", "status=none"});
        const auto written = [&large, &unknown] {
            const uintmax_t size = std::filesystem::file_size(large, unknown);
            return unknown ? 0 : size;
        };
        while (written() < kBusyBytes) {
            if (other->HasEnded()) {
                throw std::runtime_error("the other program could not write");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const Disturbance disturbance;
    const TempFolder data;
    std::optional<ChildProcess> other;
};

Disturbed& GetDisturbed(Disturbance disturbance) {
    if (disturbance == Disturbance::BusyDisk) {
        static Disturbed busyDisk(Disturbance::BusyDisk);
        return busyDisk;
    }
    static Disturbed heldLock(Disturbance::HeldLock);
    return heldLock;
}

/// The floor: the frame copies its change into a map that a thread of its own takes, and that thread writes it under
/// the file's lock, synced.
class BareWriter {
public:
    explicit BareWriter(Path file) : file(std::move(file)), thread([this] { Write(); }) {}

    ~BareWriter() {
        {
            const std::lock_guard lock(mutex);
            isStopping = true;
        }
        wanted.notify_one();
        thread.join();
    }

    BareWriter(const BareWriter&) = delete;
    BareWriter& operator=(const BareWriter&) = delete;

    void Hand(std::string_view key, int value) {
        {
            const std::lock_guard lock(mutex);
            queued.insert_or_assign(std::string(key), value);
        }
        wanted.notify_one();
    }

private:
    void Write() {
        std::unique_lock lock(mutex);
        while (true) {
            wanted.wait(lock, [this] { return !queued.empty() || isStopping; });
            if (queued.empty()) {
                return;
            }
            const std::map<std::string, int> changes = std::exchange(queued, {});
            lock.unlock();
            const FileLock fileLock(file, kLockPatience);
            if (!fileLock.GetError()) {
                ByteWriter writer;
                writer.WriteText(kSignature);
                writer.WriteCount<uint32_t>(changes.size());
                for (const auto& [key, value] : changes) {
                    writer.WriteString(key);
                    writer.Write<uint8_t>(kIntKind);
                    writer.Write<int32_t>(value);
                }
                static_cast<void>(WriteFile(file, writer.TakeBytes(), {.isSynced = true}));
            }
            lock.lock();
        }
    }

    const Path file;
    std::mutex mutex;
    std::condition_variable wanted;
    std::map<std::string, int> queued;
    bool isStopping = false;
    std::thread thread;
};

/// The cost of each frame over all the rounds of one side, whose median and most are printed as the program ends.
class FrameCosts {
public:
    explicit FrameCosts(std::string name) : name(std::move(name)) {}

    ~FrameCosts() {
        if (costs.empty()) {
            return;
        }
        std::ranges::sort(costs);
        fmt::print(stderr, "{}: {} frames, median {:.2f} us, most {:.1f} us\n", name, costs.size(),
                   costs[costs.size() / 2], costs.back());
    }

    FrameCosts(const FrameCosts&) = delete;
    FrameCosts& operator=(const FrameCosts&) = delete;

    template <class Frame>
    void Time(const Frame& frame) {
        const Clock::time_point start = Clock::now();
        frame();
        costs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

private:
    std::string name;
    std::vector<double> costs;
};

void SaveEachFrame(benchmark::State& state, Disturbance disturbance, FrameCosts& costs) {
    StoredSettings::Open(GetDisturbed(disturbance).Get() / kFileName);
    int frame = 0;
    for (auto _ : state) {
        costs.Time([&frame] {
            StoredSettings::Update();
            StoredSettings::SetInt("frame", ++frame);
            StoredSettings::Save();
        });
    }
    // What the writer still waits for is no cost of a frame.
    StoredSettings::Close();
}

void HandEachFrame(benchmark::State& state, Disturbance disturbance, FrameCosts& costs) {
    BareWriter writer(GetDisturbed(disturbance).Get() / kFileName);
    int frame = 0;
    for (auto _ : state) {
        costs.Time([&] { writer.Hand("frame", ++frame); });
    }
}

FrameCosts savesOnABusyDisk("settings/save-busy-disk: the save");
FrameCosts handsOnABusyDisk("settings/save-busy-disk: the bare hand-over");
FrameCosts savesUnderAHeldLock("settings/save-held-lock: the save");
FrameCosts handsUnderAHeldLock("settings/save-held-lock: the bare hand-over");

const Benchmark busyDiskBench(
    "settings/save-busy-disk", 3,
    [](benchmark::State& state) { SaveEachFrame(state, Disturbance::BusyDisk, savesOnABusyDisk); },
    [](benchmark::State& state) { HandEachFrame(state, Disturbance::BusyDisk, handsOnABusyDisk); });
const Benchmark heldLockBench(
    "settings/save-held-lock", 3,
    [](benchmark::State& state) { SaveEachFrame(state, Disturbance::HeldLock, savesUnderAHeldLock); },
    [](benchmark::State& state) { HandEachFrame(state, Disturbance::HeldLock, handsUnderAHeldLock); });

}  // namespace
}  // namespace Vellum
