/*
 * Checks the platform layer: stored settings, console, crash reports, frame pacing, windows and
 * the headless context. The fixture runs the platform on a temporary folder, and a restart on the
 * same folder shows what really reached the disk. Saves are carried out apart from the caller, so
 * a test waits for them before it reads the file or lifts a fault. Another client is played by
 * writing its bytes into the settings file, or by a child process that holds the lock. How a
 * process ends is judged from outside, in children made for it.
 */
#include "engine/platform/platform.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <thread>

#include "base/format.h"
#include "engine/platform/application.h"
#include "engine/platform/console.h"
#include "engine/platform/crash_reporter.h"
#include "engine/platform/desktop_window.h"
#include "engine/platform/device_info.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/patience.h"
#include "tests/support/project_paths.h"
#include "tests/support/sync_record.h"
#include "tests/support/temp_folder.h"

namespace Vellum {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// The folder is declared before the path made from it, and the constructor's body starts the
// platform only once the log is being captured too.
class PlatformTest : public testing::Test {
protected:
    PlatformTest() { Restart(); }
    ~PlatformTest() override { Platform::Stop(); }

    // Stops and starts the platform on the same folder. Settings given here are stored and saved,
    // and the wait makes sure that they are in the file when this returns. The first call stops a
    // platform that was not started, so Stop must allow that.
    void Restart(std::vector<std::pair<std::string, std::string>> settings = {}) {
        Platform::Stop();
        Platform::Start({.persistentRoot = folder.GetPath(), .settings = std::move(settings)});
        ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
    }

    TempFolder folder;
    const Path settingsFile = folder / "settings.bin";
    LogCapture log;
};

TEST_F(PlatformTest, SettingsOutlastARestartWithTheirKinds) {
    // The length is given because of the zero inside: three single bytes and three for the
    // character make six.
    const std::string odd("a\0\n江", 6);
    StoredSettings::SetString("text", odd);
    StoredSettings::SetInt("gone", 1);
    StoredSettings::Save();
    // Deleted after the save, so only the stop within Restart can carry this to the file.
    StoredSettings::DeleteKey("gone");
    // The kind follows from the text: -3 becomes an integer, 0.5 a float, and 1.2.3, which is no
    // number, stays a string.
    Restart({{"count", "-3"}, {"ratio", "0.5"}, {"version", "1.2.3"}});
    // Starts without settings, so the values checked below come from the file.
    Restart();

    EXPECT_EQ(StoredSettings::GetString("text"), odd);
    EXPECT_EQ(StoredSettings::GetInt("count"), -3);
    EXPECT_EQ(StoredSettings::GetFloat("count"), -3.0f);
    EXPECT_EQ(StoredSettings::GetFloat("ratio"), 0.5f);
    EXPECT_EQ(StoredSettings::GetString("version"), "1.2.3");
    // Text does not turn into a number, so the given default comes back, while an integer may be
    // read as a float.
    EXPECT_EQ(StoredSettings::GetInt("text", 7), 7);
    EXPECT_FALSE(StoredSettings::HasKey("gone"));
}

TEST_F(PlatformTest, FailedSaveKeepsTheLastOneAndPausingTriesAgain) {
    Restart({{"level", "1"}});
    const std::optional<Bytes> saved = ReadFile(settingsFile);
    StoredSettings::SetInt("level", 2);
    {
        const WriteFault fault(1);
        // True means that the save was handed on, not that it succeeded. The fault has to last
        // until the wait is over, since the write happens meanwhile.
        EXPECT_TRUE(StoredSettings::Save());
        ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
    }
    EXPECT_EQ(log.GetErrors().size(), 1u);
    EXPECT_EQ(ReadFile(settingsFile), saved);

    // Nothing changed since, and the save that failed is made again.
    Application::SetPaused(true);
    ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
    // Reads the file anew, so the value below comes from the disk and not from memory.
    StoredSettings::Open(settingsFile);
    EXPECT_EQ(StoredSettings::GetInt("level"), 2);
}

TEST_F(PlatformTest, ASaveKeepsWhatAnotherProcessSavedInTheMeantime) {
    // What another client saves: it deleted nothing of ours and added keys of its own.
    Restart({{"gone", "1"}, {"kept", "1"}, {"theirs", "3"}, {"undone", "4"}});
    const Bytes theirs = ReadFile(settingsFile).value();
    StoredSettings::DeleteKey("theirs");
    StoredSettings::DeleteKey("undone");
    // Saves the two deletions, so this client starts from a file without those keys and never sees
    // them.
    Restart();

    StoredSettings::DeleteKey("gone");
    StoredSettings::SetInt("mine", 2);
    // Deleted here after the other client set it, though this one never saw it: the deletion is the later change.
    StoredSettings::DeleteKey("undone");
    // Puts the earlier file back, as if another client had saved it after this one read its own.
    ASSERT_TRUE(WriteFile(settingsFile, theirs));
    EXPECT_TRUE(StoredSettings::Save());
    ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
    // The save merges and also brings the other client's key into memory, before any restart.
    EXPECT_EQ(StoredSettings::GetInt("theirs"), 3);
    EXPECT_FALSE(StoredSettings::HasKey("undone"));
    Restart();

    EXPECT_FALSE(StoredSettings::HasKey("gone"));
    EXPECT_FALSE(StoredSettings::HasKey("undone"));
    EXPECT_EQ(StoredSettings::GetInt("kept"), 1);
    EXPECT_EQ(StoredSettings::GetInt("theirs"), 3);
    EXPECT_EQ(StoredSettings::GetInt("mine"), 2);
}

TEST_F(PlatformTest, ASaveLeavesTheFrameAtOnceAndWaitsASecondForAnotherClientsLock) {
    // Far more than handing the changes on takes, and far less than the wait for the lock.
    constexpr auto kMostForTheFrame = 200ms;
    Restart({{"theirs", "3"}});
    const Bytes theirs = ReadFile(settingsFile).value();
    StoredSettings::DeleteKey("theirs");
    Restart();
    {
        ChildProcess otherClient({GetProgramPath("lock_holder"), settingsFile});
        // Waits until the child has the lock; otherwise the save could get there first.
        ASSERT_EQ(otherClient.ReadLine(), "held");
        // Both saves give up on the lock, yet only one error is expected, so a lasting obstacle
        // does not fill the log.
        for (int value : {1, 2}) {
            StoredSettings::SetInt("mine", value);
            const auto asked = std::chrono::steady_clock::now();
            EXPECT_TRUE(StoredSettings::Save());
            EXPECT_LT(std::chrono::steady_clock::now() - asked, kMostForTheFrame);
            ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
        }
        // The other client writes while it holds the lock.
        ASSERT_TRUE(WriteFile(settingsFile, theirs));
    }
    // Taking the errors also clears them, so the check at the end sees only what came later.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("settings.bin.lock, which another client holds")));

    // Nothing changed since the saves that gave up, which are made now.
    EXPECT_TRUE(StoredSettings::Save());
    ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
    EXPECT_EQ(StoredSettings::GetInt("theirs"), 3);
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("theirs"), 3);
    EXPECT_EQ(StoredSettings::GetInt("mine"), 2);
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
}

TEST_F(PlatformTest, StoringWhatAKeyHoldsClaimsNoKeyForTheNextSave) {
    // What another client saves meanwhile.
    Restart({{"volume", "0.3"}, {"quality", "3"}});
    // The file with 0.3 and 3 is kept, to be put back later as the other client's save.
    const Bytes theirs = ReadFile(settingsFile).value();
    Restart({{"volume", "0.7"}, {"quality", "2"}});

    // This client applies what it read, as the sample does at start, and sets the quality to and fro.
    StoredSettings::SetFloat("volume", 0.7f);
    // The quality ends where it began, but it was changed on the way. It counts as set here, and
    // its 2 wins over the other client's 3, whereas the volume never changed and takes the other's
    // 0.3.
    StoredSettings::SetInt("quality", 1);
    StoredSettings::SetInt("quality", 2);
    ASSERT_TRUE(WriteFile(settingsFile, theirs));
    Restart();

    EXPECT_EQ(StoredSettings::GetFloat("volume"), 0.3f);
    EXPECT_EQ(StoredSettings::GetInt("quality"), 2);
}

TEST_F(PlatformTest, ASaveReachesTheDiskBeforeItReplacesTheLastOne) {
    // Empties the record, so that files synced during the start do not count.
    TakeSyncedPaths();
    StoredSettings::SetInt("level", 1);
    ASSERT_TRUE(StoredSettings::Save());
    ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));

    const Path canonicalFolder = std::filesystem::canonical(folder.GetPath());
    // The order matters: the temporary file's contents must be on the disk before it takes the
    // place of the old file, and the folder is synced afterwards so that the renaming lasts. After
    // a power cut there is either the old file or the whole new one.
    EXPECT_THAT(TakeSyncedPaths(), ElementsAre(testing::Property(&Path::extension, Path(".tmp")), canonicalFolder));

    // The first save into a new data folder makes the folder, which must outlast a power cut as the file does.
    StoredSettings::Open(folder / "new/settings.bin");
    StoredSettings::SetInt("level", 1);
    ASSERT_TRUE(StoredSettings::Save());
    ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
    // The parent comes first here, because it holds the entry of the new folder.
    EXPECT_THAT(TakeSyncedPaths(), ElementsAre(canonicalFolder, testing::Property(&Path::extension, Path(".tmp")),
                                               canonicalFolder / "new"));
}

/// While it lives, opening a file fails as it does in a process that has too many open.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &saved);
        // The lowest number that is free, so every number below it is taken.
        const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
        // Frees the number again, but the new limit shuts it out. If 0 to 6 are taken, the probe
        // gets 7 and a limit of 7 allows only 0 to 6, so nothing is left to open.
        close(lowestFree);
        rlimit low = saved;
        // Only the soft limit is lowered, so the destructor can raise it again without privileges.
        // Files that are open already keep working.
        low.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &low);
    }
    ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &saved); }
    // A copy would restore the limit while the original still counts on it.
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    rlimit saved{};
};

TEST_F(PlatformTest, SettingsThatExistButCannotBeReadAreLeftAsTheyAre) {
    Restart({{"level", "1"}});
    const Bytes saved = ReadFile(settingsFile).value();
    // The saves' thread ends before the descriptors run out: the sanitizers check memory through a pipe, and would
    // take the end of a thread without one for a fault.
    StoredSettings::Close();
    {
        const NoFreeDescriptors full;
        // Only the opening runs short of descriptors. The save below could write again, and must
        // refuse all the same, since it would replace settings that nobody has read.
        StoredSettings::Open(settingsFile);
    }
    StoredSettings::SetInt("level", 2);
    EXPECT_FALSE(StoredSettings::Save());
    Platform::Stop();

    EXPECT_EQ(ReadFile(settingsFile), saved);
    EXPECT_THAT(log.GetErrors(),
                ElementsAre(HasSubstr(std::make_error_code(std::errc::too_many_files_open).message())));
}

TEST_F(PlatformTest, SettingsCutShortAnywhereLogOnceAndKeepWholeEntries) {
    Restart({{"a", "1"}, {"b", "text"}});
    Console::SetEnabled(false);
    const Bytes whole = ReadFile(settingsFile).value();
    // Begins with no bytes at all, so an existing but empty file counts as cut short too.
    for (size_t size = 0; size < whole.size(); ++size) {
        StoredSettings::Open(folder.Write("cut", ByteSpan(whole).first(size)));
        EXPECT_EQ(log.TakeErrors().size(), 1u) << size;
        // This entry is the last in the file, so every cut damages it.
        EXPECT_FALSE(StoredSettings::HasKey("b"));
    }
    // The last round lacked a single byte, which costs the second entry but not the first.
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);
}

TEST_F(PlatformTest, ADamagedFileIsKeptBesideItBeforeTheFirstSaveOverIt) {
    Restart({{"a", "1"}, {"b", "text"}});
    const Bytes whole = ReadFile(settingsFile).value();
    // Two kinds of damage are tried: a changed fourth byte in a file of full length, and a file
    // without its last two bytes.
    Bytes laterFormat = whole;
    laterFormat[3] = '9';
    const Bytes cut(whole.begin(), whole.end() - 2);
    const Path kept = Path(settingsFile) += ".damaged";
    for (const Bytes& damaged : {laterFormat, cut}) {
        // Stops first, so that no save of the running platform can replace the damaged file
        // written below.
        Platform::Stop();
        // Otherwise the copy from the round before would be in the way of this one's.
        RemoveFile(kept);
        ASSERT_TRUE(WriteFile(settingsFile, damaged));
        Restart();
        // The first save sets the damaged file aside. The second finds a whole file and must not
        // make another copy, which would end in -2.
        for (int value : {1, 2}) {
            StoredSettings::SetInt("c", value);
            EXPECT_TRUE(StoredSettings::Save());
            ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
        }
        Restart();

        EXPECT_EQ(ReadFile(kept), damaged);
        EXPECT_FALSE(std::filesystem::exists(Path(kept) += "-2"));
        EXPECT_EQ(StoredSettings::GetInt("c"), 2);
        // The restart after the saves adds no error, so the new file reads without complaint.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("are damaged"), HasSubstr("kept as " + kept.string())));
    }
}

/// Whether the text names the file only as the start of its lock file's name.
bool NamesOnlyTheLockOf(std::string_view text, const Path& file) {
    const std::string lockFile = Path(file) += ".lock";
    const auto count = [text](std::string_view name) {
        int found = 0;
        // Moves on by one character after a match, so overlapping matches count as well.
        for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
            ++found;
        }
        return found;
    };
    // Each mention of the lock file contains the file's own name too. Equal counts mean that the
    // file is never named alone: one mention of each gives 1 against 2, and so false.
    return count(lockFile) > 0 && count(lockFile) == count(file.string());
}

TEST_F(PlatformTest, WhereNoLockCanBeHadASaveGoesOnWithoutItAndSaysWhyOnce) {
    const std::errc unavailable[] = {std::errc::no_lock_available, std::errc::operation_not_supported,
                                     std::errc::invalid_argument, std::errc::read_only_file_system};
    for (const std::errc error : unavailable) {
        const std::string reason = std::make_error_code(error).message();
        SCOPED_TRACE(reason);
        // The reason is logged once per run of the platform, so each error gets a fresh start.
        Restart();
        for (int value : {1, 2}) {
            // A new fault for each save, so the second meets the same obstacle and must still stay
            // silent about it.
            const LockFault fault(1, error);
            StoredSettings::SetInt("level", value);
            EXPECT_TRUE(StoredSettings::Save());
            ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
        }
        Restart();

        EXPECT_EQ(StoredSettings::GetInt("level"), 2);
        const std::vector<std::string> errors = log.TakeErrors();
        ASSERT_THAT(errors, ElementsAre(HasSubstr(reason)));
        EXPECT_TRUE(NamesOnlyTheLockOf(errors[0], settingsFile)) << errors[0];
    }
}

TEST_F(PlatformTest, ALockThatFailsOtherwiseNamesTheLockFileAndKeepsTheChangesForTheNextSave) {
    {
        const LockFault fault(1, std::errc::io_error);
        StoredSettings::SetInt("level", 1);
        EXPECT_TRUE(StoredSettings::Save());
        ASSERT_TRUE(StoredSettings::WaitForSaves(kHangLimit));
    }
    // Unlike the errors in the test above, this one stops the save, so no file appears.
    EXPECT_FALSE(FileExists(settingsFile));
    const std::vector<std::string> errors = log.TakeErrors();
    ASSERT_THAT(errors, ElementsAre(HasSubstr(std::make_error_code(std::errc::io_error).message())));
    EXPECT_TRUE(NamesOnlyTheLockOf(errors[0], settingsFile)) << errors[0];

    // The fault is gone, so the stop within Restart writes the change that was kept.
    Restart();
    EXPECT_EQ(StoredSettings::GetInt("level"), 1);
}

TEST(DeviceInfoTest, TheUsedHeapFollowsWhatIsAllocatedAndFreed) {
    constexpr size_t kBlock = 64 * 1024 * 1024;
    // Only differences are compared, as the heap in use at the start depends on what ran before.
    const int64_t before = DeviceInfo::GetUsedHeapSize();
    auto block = std::make_unique<char[]>(kBlock);
    // Written, so that the allocation cannot be left out.
    block[kBlock - 1] = 1;
    const int64_t holding = DeviceInfo::GetUsedHeapSize();
    EXPECT_GE(holding - before, static_cast<int64_t>(kBlock));
    block.reset();
    EXPECT_LE(DeviceInfo::GetUsedHeapSize(), holding - static_cast<int64_t>(kBlock));
}

TEST_F(PlatformTest, IdentityAndMemoryClassComeFromSettings) {
    Restart({{Application::kPlatformKey, "WindowsPlayer"}, {Application::kMemoryClassKey, "Low"}});
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_EQ(Application::GetMemoryClass(), MemoryClass::Low);

    // An unknown name falls back to Android and is mentioned in the log once.
    Restart({{Application::kPlatformKey, "Toaster"}});
    EXPECT_EQ(Application::GetPlatform(), RuntimePlatform::Android);
    EXPECT_EQ(log.Count("Toaster"), 1);
}

TEST_F(PlatformTest, ConsoleDeliversWhatPassesOnTheMainThreadWithoutEcho) {
    std::vector<std::string> heard;
    Console::OnMessage().Add(
        [&, main = std::this_thread::get_id()](LogType, const std::string& text, const std::string&) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            heard.push_back(text);
            // A message logged by a listener must not be delivered to it again, or each delivery
            // would cause the next.
            Log::Warning("echo");
            // The exception must stay within the delivery: the second message is expected although
            // the listener threw at the first.
            throw std::runtime_error("a faulty listener");
        });
    // The worker's message waits for the end of the frame and is delivered on the main thread. It
    // was logged before the filter was set, so it passes.
    std::thread([] { Log::Info("worker"); }).join();
    Console::SetFilter(LogType::Warning);
    Log::Info("filtered");
    Log::Warning("warning");
    Platform::EndFrame();
    Console::SetEnabled(false);
    Log::Error("switched off");
    // This frame would deliver the echo or the message logged while the console was off, if either
    // had been queued.
    Platform::EndFrame();

    EXPECT_THAT(heard, ElementsAre("worker", "warning"));
}

TEST_F(PlatformTest, CrashReporterRecordsEachErrorOnce) {
    int handled = 0;
    CrashReporter::EnableExceptionHandler();
    // Enabling twice must not register twice, or the error would be recorded and counted double.
    CrashReporter::EnableExceptionHandler();
    CrashReporter::OnErrorHandled().Add([&handled] { ++handled; });
    Log::Warning("harmless");
    // An exception passes a filter set to errors, so the reporter still gets it.
    Console::SetFilter(LogType::Error);
    Log::Write(LogType::Exception, "thrown");
    Platform::EndFrame();

    EXPECT_THAT(CrashReporter::GetErrors(), ElementsAre("thrown"));
    EXPECT_EQ(handled, 1);
}

TEST_F(PlatformTest, PacerKeepsItsBeatAndDoesNotCatchUpAfterAStall) {
    FramePacer pacer;
    const FramePacer::TimePoint start(1h);
    EXPECT_EQ(pacer.Schedule(start), start);

    Application::SetTargetFrameRate(50);
    // At 50 frames a second the beat is 20 ms. A frame ready at 5 ms waits for 20, and one ready
    // at 33 for 40.
    EXPECT_EQ(pacer.Schedule(start + 5ms), start + 20ms);
    EXPECT_EQ(pacer.Schedule(start + 33ms), start + 40ms);
    // The beat due at 60 ms was missed by far, so the frame starts at once and the beat begins
    // anew from here: the next one falls on 520, with no burst to make up for lost frames.
    EXPECT_EQ(pacer.Schedule(start + 500ms), start + 500ms);
    EXPECT_EQ(pacer.Schedule(start + 501ms), start + 520ms);
}

/// A framebuffer of one pixel, cleared to red.
GLuint MakeRedTarget() {
    GLuint colour = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return target;
}

/// As RGBA bytes from the lowest address up, read as one little-endian number.
uint32_t ReadPixel(GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

TEST_F(PlatformTest, HeadlessContextOutlastsARestart) {
    ASSERT_TRUE(Window::MakeCurrent());
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // A generated name becomes a buffer only when it is first bound; without this, glIsBuffer
    // would be false even in the same context.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);

    Restart();
    ASSERT_TRUE(Window::MakeCurrent());
    EXPECT_TRUE(glIsBuffer(buffer));
    glDeleteBuffers(1, &buffer);
}

TEST_F(PlatformTest, ContextMadeAheadOnAnotherThreadDrawsHereAndIsMadeOnce) {
    Window::PrepareContext();
    ASSERT_TRUE(Window::MakeCurrent());
    const GLuint target = MakeRedTarget();
    // A context exists already, so this must not make a second one. Framebuffers are not shared
    // between contexts, so the red pixel could not be read from another.
    Window::PrepareContext();
    Restart();
    ASSERT_TRUE(Window::MakeCurrent());
    // Red is the lowest byte and alpha the highest, both 255.
    EXPECT_EQ(ReadPixel(target), 0xff0000ffu);
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
}

TEST(HeadlessContextTest, AProcessMayStopAndEndWhileItsContextIsBeingMade) {
    // This style starts the test program afresh for each child, instead of going on in a fork of a
    // process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        bool isMadeCurrent;  ///< Then the wait comes after the hand-over, while the thread opens libraries.
        int waitMilliseconds;
    };
    // The driver takes some tens of milliseconds to load, and the libraries a few more.
    const Case cases[] = {{false, 0},  {false, 2},  {false, 5}, {false, 10}, {false, 15},
                          {false, 20}, {false, 30}, {true, 0},  {true, 1},   {true, 3}};
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.isMadeCurrent << ", " << each.waitMilliseconds << " ms");
        // The block runs in a child process, so a crash or an abort during the exit shows as
        // something other than code 0.
        EXPECT_EXIT(
            {
                Platform::Start({});
                Window::PrepareContext();
                if (each.isMadeCurrent) {
                    Window::MakeCurrent();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(each.waitMilliseconds));
                Platform::Stop();
                std::exit(EXIT_SUCCESS);
            },
            testing::ExitedWithCode(EXIT_SUCCESS), "");
    }
}

/// Its exit code, or nothing when it has not ended by the time a wait is called a hang; then it is killed.
std::optional<int> WaitForEnd(ChildProcess& child) {
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (!child.HasEnded()) {
        if (std::chrono::steady_clock::now() > deadline) {
            child.Kill();
            // Nothing is never equal to an exit code, so a hang fails the caller's comparison.
            return std::nullopt;
        }
        std::this_thread::sleep_for(1ms);
    }
    return child.Wait();
}

TEST(HeadlessContextTest, AProcessMayEndWithoutAStopWhileItsContextIsBeingMade) {
    // The ends are spread over the tens of milliseconds that the driver takes to load, wherever the load of the
    // machine puts them, a few processes side by side to keep the sweep short. Ending inside the driver crashed or
    // hung about one of these processes in twenty.
    constexpr int kLastWaitMicroseconds = 60'000;
    constexpr int kWaitStepMicroseconds = 500;
    constexpr int kSideBySide = 4;
    constexpr int kBatchMicroseconds = kSideBySide * kWaitStepMicroseconds;
    // Covers 31 batches of four children, 0.5 ms apart: the first waits 0 to 1.5 ms and the last
    // 60 to 61.5 ms.
    for (int first = 0; first <= kLastWaitMicroseconds; first += kBatchMicroseconds) {
        // A deque builds each child in place and does not move those already running when it
        // grows.
        std::deque<ChildProcess> batch;
        for (int wait = first; wait < first + kBatchMicroseconds; wait += kWaitStepMicroseconds) {
            batch.emplace_back(std::vector<std::string>{GetProgramPath("early_exit"), std::to_string(wait)});
        }
        for (int index = 0; index < kSideBySide; ++index) {
            const std::optional<int> code = WaitForEnd(batch[index]);
            ASSERT_EQ(code, EXIT_SUCCESS) << "ended after " << first + index * kWaitStepMicroseconds << " us\n"
                                          << batch[index].ReadRest();
        }
    }
}

TEST(WindowFitTest, AWindowKeepsItsSizeWhereItFitsAndElseShrinksToItsShape) {
    struct Case {
        PixelSize room;
        PixelSize fitted;
    };
    constexpr PixelSize kWanted{1334, 750};
    // The tighter side sets the scale and the other is rounded down: 1280 * 750 / 1334 = 719.6
    // gives 719, and 700 * 1334 / 750 = 1245.1 gives 1245. A room of no size leaves the wish
    // unchanged.
    const Case cases[] = {
        {{1920, 1080}, kWanted},     {{1334, 750}, kWanted},     {{1280, 720}, {1280, 719}},
        {{1280, 1024}, {1280, 719}}, {{1600, 700}, {1245, 700}}, {{0, 0}, kWanted},
    };
    for (const Case& test : cases) {
        const PixelSize fitted = FitWithin(kWanted, test.room);
        EXPECT_EQ(fitted, test.fitted) << test.room.width << " x " << test.room.height;
    }
}

TEST_F(PlatformTest, WindowLibraryLoadsOnlyWithAWindowAndItsFailureHasAReason) {
    constexpr const char* kWindowLibrary = "libSDL2-2.0.so.0";
    // RTLD_NOLOAD only asks whether the library is loaded and does not load it, so the check does
    // not disturb what it measures.
    EXPECT_EQ(dlopen(kWindowLibrary, RTLD_LAZY | RTLD_NOLOAD), nullptr);

    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(DesktopWindow::Create({.headless = false}), nullptr);
    ASSERT_EQ(log.GetErrors().size(), 1);
    EXPECT_THAT(log.GetErrors()[0], testing::StartsWith("Cannot open a window with OpenGL ES 3: "));
    // The library is loaded now, so the failure came from opening the window and not from a
    // library that could not be found.
    EXPECT_NE(dlopen(kWindowLibrary, RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace Vellum
