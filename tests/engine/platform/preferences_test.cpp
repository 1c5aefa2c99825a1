/*
 * Checks that preferences survive restarts, failed writes and killed processes. Tests go either
 * through the static Preferences calls, which need an Engine with a PlatformSystem, or straight to
 * a PreferenceStore on the fixture's file. Results are mostly read back through a second, fresh
 * store, so a value held only in memory cannot pass for a saved one. The later tests cut the file
 * size limit, take away write permission, run two writers at once and kill a writer mid-save.
 */
#include "engine/platform/preferences.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/device_info.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene.h"
#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PreferencesTest : public testing::Test {
 protected:
  /// What another program would read now; -1 when absent.
  int OnDisk(std::string_view key) const { return IntOf(PreferenceStore(file), key); }

  // get_if gives null both for a null pointer and for a value of another type, so a missing key
  // and a non-integer both read as -1. Keys read this way must therefore hold other numbers than
  // -1.
  static int IntOf(const PreferenceStore& store, std::string_view key) {
    const int* value = std::get_if<int>(store.Find(key));
    return value ? *value : -1;
  }

  // The ASSERT leaves only this helper: after a failed save the test is marked as failed but still
  // runs on.
  void SaveInt(std::string_view key, int value) const {
    PreferenceStore store(file);
    store.Set(key, value);
    ASSERT_TRUE(store.Save());
  }

  TemporaryFolder folder;
  // Must stay below `folder`, since members are initialised in order of declaration.
  const std::string file = folder.Path() + "/preferences.db";
  const PlatformSettings settings{.profileFolder = folder.Path()};
};

TEST_F(PreferencesTest, KeepsTypesAcrossRunsAndGivesTheDefaultForAnotherType) {
  // The length is given because the text holds a zero byte, where a plain literal would end. In
  // UTF-8 the ë takes two bytes, which makes 10.
  const std::string text("Zoë\0'; --", 10);
  std::string installation;
  {
    Engine engine;
    engine.Add<PlatformSystem>(settings);
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("whole float", 2);
    Preferences::SetString("digits", "12");
    Preferences::SetString("text", text);
    Preferences::SetInt("gone", 1);
    Preferences::Save();
    // Deleted after the explicit save, so the key is gone in the next run only if shutting down
    // saves too.
    Preferences::DeleteKey("gone");
    installation = DeviceInfo::InstallationId();
  }
  // Asked between the two engines, which shows that the id belongs to the profile folder and not
  // to the process.
  EXPECT_NE(DeviceInfo::InstallationId(), installation) << "another profile has another id";

  Engine engine;
  engine.Add<PlatformSystem>(settings);
  EXPECT_EQ(Preferences::GetInt("int"), -7);
  EXPECT_EQ(Preferences::GetFloat("whole float"), 2);
  EXPECT_EQ(Preferences::GetString("text"), text);
  // Nothing is converted: the float 2 is no integer though it is whole, and the string "12" is not
  // parsed, so both give the caller's default of 5.
  EXPECT_EQ(Preferences::GetInt("whole float", 5), 5);
  EXPECT_EQ(Preferences::GetInt("digits", 5), 5);
  EXPECT_EQ(Preferences::GetString("int", "none"), "none");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_EQ(DeviceInfo::InstallationId(), installation);
}

TEST_F(PreferencesTest, SavesOnASceneChangeAndOnLosingFocusButNeverWithoutAChange) {
  Engine engine;
  engine.Add<PlatformSystem>(settings);
  Preferences::SetInt("key", 1);
  EXPECT_EQ(OnDisk("key"), -1);
  Scene::Loaded().Raise("Next");
  EXPECT_EQ(OnDisk("key"), 1);
  Preferences::SetInt("key", 2);
  Application::SetFocus(false);
  EXPECT_EQ(OnDisk("key"), 2);

  std::filesystem::remove(file);
  // Setting the value already held is no change. Save then succeeds without writing, which shows
  // in the removed file not coming back.
  Preferences::SetInt("key", 2);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_FALSE(FileExists(file));
}

TEST_F(PreferencesTest, ABackgroundSaveReachesTheDiskAndNeverOvertakesALaterSave) {
  Engine engine;
  PreferenceStore store(file);
  store.Set("a", 1);
  store.SaveInBackground();
  engine.Frame(0.01);
  EXPECT_EQ(OnDisk("a"), 1);

  store.Set("a", 2);
  store.Set("b", 2);
  store.SaveInBackground();
  // The background save carries a=2 and b=2, the direct one a=3. If the older batch were written
  // last, the disk would end with a=2; b shows that its values are not dropped either.
  store.Set("a", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(OnDisk("a"), 3);
  EXPECT_EQ(OnDisk("b"), 2);
}

TEST_F(PreferencesTest, MovesEachDamagedFileAsideAndStartsOnDefaults) {
  SaveInt("key", 1);
  const Bytes whole = *ReadFile(file);
  const Bytes badPage = whole.substr(0, whole.size() / 2) + Bytes(whole.size() / 2, '\x5a');
  const std::pair<Bytes, std::string> cases[] = {
      {Bytes(5000, 'x'), ".damaged"}, {badPage, ".damaged-2"}, {whole.substr(0, 1000), ".damaged-3"}};
  // The order of the cases matters, because copies set aside earlier stay in the folder and raise
  // the number in the next suffix. Merely opening the store moves the file, as OnDisk saves
  // nothing.
  for (const auto& [bytes, suffix] : cases) {
    ASSERT_TRUE(WriteFile(file, bytes));
    EXPECT_EQ(OnDisk("key"), -1);
    EXPECT_EQ(ReadFile(file + suffix), bytes) << suffix;
    SaveInt("key", 2);
    EXPECT_EQ(OnDisk("key"), 2);
  }
}

TEST_F(PreferencesTest, AFullDiskIsLoggedKeepsTheLastSaveAndTheNextSaveCatchesUp) {
  SaveInt("key", 1);
  PreferenceStore store(file);
  store.Set("key", 2);
  store.Set("large", std::string(200'000, 'x'));

  const ErrorLog log;
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit full{50'000, limit.rlim_max};
  // Going over the file size limit kills the process by default. With the signal ignored, the
  // write fails with an ordinary error that Save can report.
  signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops, as an unprivileged process could not raise the hard one again. It
  // is restored before the checks because it holds for every file the process writes.
  setrlimit(RLIMIT_FSIZE, &full);
  const bool saved = store.Save();
  setrlimit(RLIMIT_FSIZE, &limit);

  EXPECT_FALSE(saved);
  EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr(file)));
  EXPECT_EQ(OnDisk("key"), 1);
  // No value is set again here, so the store must have kept its unsaved changes after the failure.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(OnDisk("key"), 2);
}

TEST_F(PreferencesTest, AReadOnlyProfileIsReadButNotWritten) {
  SaveInt("key", 1);
  using std::filesystem::perms;
  std::filesystem::permissions(file, static_cast<perms>(0444));
  std::filesystem::permissions(folder.Path(), static_cast<perms>(0555));
  RunAsNewProcess([this] {
    constexpr uid_t kNobody = 65534;
    // Root ignores permission bits, so the child gives up its rights. That happens in another
    // process to leave the test's own user unchanged.
    ASSERT_TRUE(geteuid() != 0 || seteuid(kNobody) == 0);
    const ErrorLog log;
    PreferenceStore store(file);
    EXPECT_EQ(IntOf(store, "key"), 1);
    store.Set("key", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr(file)));
  });
  std::filesystem::permissions(folder.Path(), perms::owner_all);
  EXPECT_EQ(OnDisk("key"), 1);
}

TEST_F(PreferencesTest, TwoCopiesShareAProfileWithoutLosingEachOthersKeys) {
  constexpr int kSaves = 25;
  // Each call opens its own store, as a second running copy would. A store that wrote back
  // everything it once loaded would reset the other's key to an old count.
  const auto play = [this](const char* key) {
    PreferenceStore store(file);
    for (int count = 1; count <= kSaves; ++count) {
      store.Set(key, count);
      EXPECT_TRUE(store.Save());
    }
  };
  {
    // The jthread joins at the end of this block, so both writers are done before the disk is
    // read.
    const std::jthread other(play, "first");
    play("second");
  }
  EXPECT_EQ(OnDisk("first"), kSaves);
  EXPECT_EQ(OnDisk("second"), kSaves);
}

TEST_F(PreferencesTest, AProcessKilledWhileSavingLeavesTheLastSaveOrTheNext) {
  constexpr int kKills = 200;
  constexpr int kKeys = 40;
  // Each value carries the number of its save, so a mixture of two saves shows up in some key.
  // Forty values of over 900 characters make a save long enough to be hit midway.
  const auto valueOf = [](int save) { return PreferenceValue(std::string(900, 'x') + std::to_string(save)); };
  // Shared memory, because after fork the parent would not see the child's writes to an ordinary
  // variable.
  auto* completed = static_cast<std::atomic<int>*>(
      mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  const auto saveForever = [&] {
    PreferenceStore store(file);
    // A child may die after its save is on disk but before the counter moves. With the counter at
    // 6 the file may then hold save 7, which is why the check below accepts both numbers.
    for (int save = *completed + 1;; ++save) {
      store.Set("save", save);
      for (int key = 0; key < kKeys; ++key) store.Set(std::to_string(key), valueOf(save));
      if (store.Save()) *completed = save;
    }
  };

  Generator random;
  int interrupted = 0;
  for (int round = 0; round < kKills; ++round) {
    const int before = *completed;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever();
    const bool underWay = PollUntil([&] { return *completed > before; });
    std::this_thread::sleep_for(std::chrono::microseconds(random.Integer(0, 8000)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Checked only after the child is killed and reaped, so that a failure here leaves no process
    // saving forever.
    ASSERT_TRUE(underWay);
    // Looked for before the store is opened again, since opening can roll the journal back and
    // remove it.
    interrupted += FileExists(file + "-journal");

    const PreferenceStore store(file);
    const int save = IntOf(store, "save");
    ASSERT_THAT(save, testing::AnyOf(completed->load(), *completed + 1));
    for (int key = 0; key < kKeys; ++key) ASSERT_THAT(store.Find(std::to_string(key)), testing::Pointee(valueOf(save)));
  }
  RecordProperty("killed_inside_a_transaction", interrupted);
  // Without one kill inside a transaction, the rounds above would have proved nothing about
  // interrupted saves.
  EXPECT_GT(interrupted, 0);
  EXPECT_FALSE(FileExists(file + ".damaged"));
}

}  // namespace
}  // namespace kv
