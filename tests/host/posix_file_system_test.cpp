#include "host/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "console/cp865.h"
#include "text/text_buffer.h"
#include "files/files.h"
#include "host/terminal_guard.h"

namespace zirpo {
namespace {

// Opens the name and keeps what was opened (nothing unless opened) in `kept`,
// for the reads that follow.
OpenOutcome open_into(FileSystem& fs, std::string_view name, std::unique_ptr<InputFile>& kept) {
  OpenedInput opened = fs.open_input(name);
  kept = std::move(opened.file);
  return opened.outcome;
}

namespace fsys = std::filesystem;

// A directory of its own that is C:\ for the file system under test.
struct TempRoot : ::testing::Test {
  void SetUp() override {
    char pattern[] = "/tmp/zirpo-fs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    fs = std::make_unique<PosixFileSystem>(root);
  }
  void TearDown() override {
    std::error_code ec;
    fsys::permissions(root, fsys::perms::owner_all, ec);
    for (auto& e : fsys::recursive_directory_iterator(root, ec)) fsys::permissions(e.path(), fsys::perms::owner_all, ec);
    fsys::remove_all(root, ec);
  }
  void put(const std::string& rel, const std::string& bytes) {
    fsys::create_directories(fsys::path(root + "/" + rel).parent_path());
    std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) {
    std::ifstream in(root + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> listed(std::string_view pattern) {
    std::vector<std::string> names;
    auto s = fs->search(pattern);
    DirEntry e;
    while (s->next(e)) names.push_back(e.name + (e.directory ? "\\" : ""));
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool privileged() { return ::geteuid() == 0; }

  std::string root;
  std::unique_ptr<PosixFileSystem> fs;
};

TEST_F(TempRoot, DirectoryChanges) {
  fsys::create_directories(root + "/home/ida");
  put("fil.zpa", "X");
  EXPECT_EQ(fs->current_directory(), "C:\\");
  EXPECT_TRUE(fs->change_directory("HOME\\IDA"));
  EXPECT_EQ(fs->current_directory(), "C:\\home\\ida");
  EXPECT_TRUE(fs->change_directory("C:"));  // the drive alone
  EXPECT_EQ(fs->current_directory(), "C:\\home\\ida");
  EXPECT_TRUE(fs->change_directory(".."));
  EXPECT_EQ(fs->current_directory(), "C:\\home");
  EXPECT_TRUE(fs->change_directory("\\"));
  EXPECT_EQ(fs->current_directory(), "C:\\");
  EXPECT_TRUE(fs->change_directory(".."));  // the root has no parent
  EXPECT_EQ(fs->current_directory(), "C:\\");
  EXPECT_TRUE(fs->change_directory("c:/home/IDA/"));
  for (const char* bad : {"A:", "A:\\", "B:\\HOME", "NOSUCH", "\\FIL.ZPA", ""}) {
    EXPECT_FALSE(fs->change_directory(bad)) << bad;
    EXPECT_EQ(fs->current_directory(), "C:\\home\\ida") << bad;
  }
}

TEST_F(TempRoot, OpenOutcomes) {
  put("opg1.zpa", "BEGIN\r\n");
  put("sub/inde.zpa", "X");
  put("nofil", "");
  std::unique_ptr<InputFile> file;
  EXPECT_EQ(open_into(*fs, "OPG1.ZPA", file), OpenOutcome::opened);
  ASSERT_TRUE(file);
  char buffer[16];
  EXPECT_EQ(file->read(buffer, sizeof buffer).count, 7u);
  EXPECT_EQ(open_into(*fs, "Sub/INDE.zpa", file), OpenOutcome::opened);
  EXPECT_EQ(open_into(*fs, "C:\\SUB\\INDE.ZPA", file), OpenOutcome::opened);

  struct Case {
    const char* name;
    OpenOutcome outcome;
  } cases[] = {
      {"NOSUCH.ZPA", OpenOutcome::file_not_found},
      {"NODIR\\OPG1.ZPA", OpenOutcome::path_not_found},
      {"NOFIL\\OPG1.ZPA", OpenOutcome::path_not_found},  // a file where a directory should be
      {"A:OPG1.ZPA", OpenOutcome::path_not_found},
      {"SUB", OpenOutcome::other_failure},               // a directory given as a file name
      {">>>>>>", OpenOutcome::file_not_found},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(open_into(*fs, c.name, file), c.outcome) << c.name;
    EXPECT_FALSE(file) << c.name;
  }
  ASSERT_EQ(::mkfifo((root + "/ROR").c_str(), 0600), 0);
  EXPECT_EQ(open_into(*fs, "ROR", file), OpenOutcome::other_failure);  // and it does not hang
  if (!privileged()) {
    ::chmod((root + "/opg1.zpa").c_str(), 0);
    EXPECT_EQ(open_into(*fs, "OPG1.ZPA", file), OpenOutcome::other_failure);
  }
}

TEST_F(TempRoot, SaveCreatesWithTheTypedNameOrReplacesTheMatch) {
  put("opg1.zpa", "OLD\r\n");
  ::chmod((root + "/opg1.zpa").c_str(), 0640);
  auto out = fs->create_output("OPG1.ZPA");
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->write("NEW\r\n"));
  EXPECT_EQ(get("opg1.zpa"), "OLD\r\n");  // nothing reaches the target before commit
  EXPECT_TRUE(out->commit());
  out.reset();
  EXPECT_EQ(get("opg1.zpa"), "NEW\r\n");
  EXPECT_FALSE(fsys::exists(root + "/OPG1.ZPA"));
  struct stat st {};
  ::stat((root + "/opg1.zpa").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  out = fs->create_output("NY.ZPA");
  ASSERT_TRUE(out);
  out->write("A");
  EXPECT_TRUE(out->commit());
  out.reset();
  EXPECT_EQ(get("NY.ZPA"), "A");
  EXPECT_TRUE(fs->exists("ny.zpa"));
  EXPECT_FALSE(fs->exists("andet.zpa"));
  // Only the two files: no temporary left behind.
  EXPECT_EQ(std::distance(fsys::directory_iterator(root), fsys::directory_iterator()), 2);
}

// A name with * or ? is a pattern: it exists when something matches it, and
// no file is ever made under such a name.
TEST_F(TempRoot, WildcardNamesAreSearchedAndNeverCreated) {
  EXPECT_FALSE(fs->exists("*.ZPA"));
  put("sub/opg1.zpa", "X");
  EXPECT_TRUE(fs->exists("SUB\\*.ZPA"));
  EXPECT_TRUE(fs->exists("sub/OPG?.ZPA"));
  EXPECT_FALSE(fs->exists("SUB\\*.TXT"));
  EXPECT_EQ(fs->create_output("*.ZPA"), nullptr);
  EXPECT_EQ(fs->create_output("SUB\\OPG?.ZPA"), nullptr);
  EXPECT_EQ(std::distance(fsys::directory_iterator(root), fsys::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fsys::directory_iterator(root + "/sub"), fsys::directory_iterator()), 1);
}

TEST_F(TempRoot, AbandonedSaveKeepsTheOldFile) {
  put("opg1.zpa", "OLD\r\n");
  auto out = fs->create_output("OPG1.ZPA");
  ASSERT_TRUE(out);
  out->write("HALF");
  out.reset();  // a write failed: never committed
  EXPECT_EQ(get("opg1.zpa"), "OLD\r\n");
  EXPECT_EQ(std::distance(fsys::directory_iterator(root), fsys::directory_iterator()), 1);
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fsys::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What a signal handler calls while Save writes: the temporary file goes and
// the old file stays. Before the first write and after the rename there is
// nothing to remove.
TEST_F(TempRoot, ThePendingSaveFileIsRemovedOnRequest) {
  put("opg1.zpa", "OLD\r\n");
  remove_pending_save_file();  // nothing under way: nothing happens
  auto out = fs->create_output("OPG1.ZPA");
  ASSERT_TRUE(out);
  ASSERT_TRUE(out->write("HALF"));
  ASSERT_EQ(names_in(root).size(), 2u);
  EXPECT_EQ(names_in(root)[0].rfind(".zirpo-save-", 0), 0u);
  remove_pending_save_file();
  EXPECT_EQ(names_in(root), std::vector<std::string>{"opg1.zpa"});
  EXPECT_EQ(get("opg1.zpa"), "OLD\r\n");
  EXPECT_FALSE(out->commit());  // the new file is gone: the old one is not replaced
  out.reset();
  EXPECT_EQ(get("opg1.zpa"), "OLD\r\n");

  out = fs->create_output("OPG1.ZPA");
  ASSERT_TRUE(out);
  out->write("NEW\r\n");
  ASSERT_TRUE(out->commit());
  remove_pending_save_file();  // after the rename the file is the target
  out.reset();
  EXPECT_EQ(get("opg1.zpa"), "NEW\r\n");

  fs->create_output("NY.ZPA").reset();  // dropped without commit
  remove_pending_save_file();
  EXPECT_EQ(names_in(root), std::vector<std::string>{"opg1.zpa"});
}

// The real handlers: a terminating signal while Save writes, in a child
// process with the terminal guard installed, ends it and leaves only the old
// file behind.
TEST_F(TempRoot, ATerminatingSignalDuringSaveLeavesNoTemporaryFile) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    put("opg1.zpa", "OLD\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would dump one
      install_terminal_guard(-1, SignalGuard::on);
      auto out = fs->create_output("OPG1.ZPA");
      if (!out || !out->write("HALF")) ::_exit(2);
      ::raise(sig);
      ::_exit(3);  // not reached: the handler re-raises the signal
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << sig << " status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(names_in(root), std::vector<std::string>{"opg1.zpa"}) << sig;
    EXPECT_EQ(get("opg1.zpa"), "OLD\r\n") << sig;
  }
}

TEST_F(TempRoot, SaveThroughASymlinkWritesItsTarget) {
  // The user's own links, to a target given relative to the link's folder
  // or as an absolute path (which starts again at /, not where the link is).
  const struct {
    std::string link;
    std::string target;
  } links[] = {
      {"link.zpa", "kursus/rigtig.zpa"},
      {"sub/link.zpa", "../kursus/rigtig.zpa"},
      {"abs.zpa", root + "/kursus/rigtig.zpa"},
      {"sub/abs.zpa", root + "/sub/../kursus/./rigtig.zpa"},
  };
  fsys::create_directories(root + "/sub");
  for (const auto& l : links) {
    put("kursus/rigtig.zpa", "OLD");
    fsys::create_symlink(l.target, root + "/" + l.link);
    std::string typed = l.link;
    std::replace(typed.begin(), typed.end(), '/', '\\');
    auto out = fs->create_output(typed);
    ASSERT_TRUE(out) << l.link;
    out->write("NEW");
    ASSERT_TRUE(out->commit()) << l.link;
    out.reset();
    EXPECT_TRUE(fsys::is_symlink(root + "/" + l.link)) << l.link;
    EXPECT_EQ(fsys::read_symlink(root + "/" + l.link), l.target);
    EXPECT_EQ(get("kursus/rigtig.zpa"), "NEW") << l.link;
    EXPECT_EQ(std::distance(fsys::directory_iterator(root + "/kursus"), fsys::directory_iterator()), 1) << l.link;
  }
}

// In a sticky, world-writable directory Save follows no link of another
// user: not to an existing file, not to a file it would create, not through
// a linked directory. Changing a link's owner needs root.
TEST_F(TempRoot, SaveFollowsNoOtherUsersLinkInASharedDirectory) {
  if (!privileged()) GTEST_SKIP() << "needs root to give a link away";
  constexpr uid_t other = 54321;
  fsys::create_directories(root + "/delt");
  fsys::create_directories(root + "/offer");
  ASSERT_EQ(::chmod((root + "/delt").c_str(), 01777), 0);
  put("offer/hemmelig.zpa", "OLD");
  fsys::create_symlink("../offer/hemmelig.zpa", root + "/delt/opg1.zpa");
  fsys::create_symlink("../offer/ny.zpa", root + "/delt/opg2.zpa");
  fsys::create_symlink("../offer", root + "/delt/mappe");
  for (const char* link : {"opg1.zpa", "opg2.zpa", "mappe"})
    ASSERT_EQ(::lchown((root + "/delt/" + link).c_str(), other, other), 0);

  for (const char* name : {"DELT\\OPG1.ZPA", "DELT\\OPG2.ZPA", "DELT\\MAPPE\\HEMMELIG.ZPA", "DELT\\MAPPE\\NY.ZPA"})
    EXPECT_EQ(fs->create_output(name), nullptr) << name;
  EXPECT_EQ(get("offer/hemmelig.zpa"), "OLD");
  EXPECT_FALSE(fsys::exists(root + "/offer/ny.zpa"));
  EXPECT_EQ(std::distance(fsys::directory_iterator(root + "/offer"), fsys::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fsys::directory_iterator(root + "/delt"), fsys::directory_iterator()), 3);

  // The link is followed where the rule allows it: the directory is the
  // link owner's, or not sticky.
  auto saves_through = [&](const char* name) {
    auto out = fs->create_output(name);
    if (!out || !out->write("NEW") || !out->commit()) return false;
    return get("offer/hemmelig.zpa") == "NEW" && fsys::is_symlink(root + "/delt/opg1.zpa");
  };
  ASSERT_EQ(::chown((root + "/delt").c_str(), other, other), 0);
  EXPECT_TRUE(saves_through("DELT\\OPG1.ZPA"));
  ASSERT_EQ(::chown((root + "/delt").c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod((root + "/delt").c_str(), 0777), 0);
  put("offer/hemmelig.zpa", "OLD");
  EXPECT_TRUE(saves_through("DELT\\OPG1.ZPA"));
}

TEST_F(TempRoot, SaveRefusals) {
  fsys::create_directories(root + "/sub");
  put("laast.zpa", "OLD");
  EXPECT_FALSE(fs->create_output("SUB"));
  EXPECT_FALSE(fs->create_output("NODIR\\X.ZPA"));
  EXPECT_FALSE(fs->create_output("A:X.ZPA"));
  if (!privileged()) {
    ::chmod((root + "/laast.zpa").c_str(), 0444);
    EXPECT_FALSE(fs->create_output("LAAST.ZPA"));  // a read-only file stays
    ::chmod((root + "/sub").c_str(), 0555);
    EXPECT_FALSE(fs->create_output("SUB\\NY.ZPA"));  // no room to write in
  }
  EXPECT_EQ(get("laast.zpa"), "OLD");
}

TEST_F(TempRoot, SearchMatchesLikeDos) {
  put("opg1.zpa", "");
  put("OPG2.ZPA", "");
  put("gammel.zdc", "");
  put("README", "");
  fsys::create_directories(root + "/sub.zpa");
  fsys::create_directories(root + "/kursus");
  put("kursus/inde.zpa", "");
  EXPECT_EQ(listed("*.ZPA"), (std::vector<std::string>{"OPG2.ZPA", "opg1.zpa", "sub.zpa\\"}));
  EXPECT_EQ(listed("OPG?.*"), (std::vector<std::string>{"OPG2.ZPA", "opg1.zpa"}));
  EXPECT_EQ(listed("*.*").size(), 8u);  // ".", ".." and every name
  EXPECT_EQ(listed("KURSUS\\*.ZPA"), std::vector<std::string>{"inde.zpa"});
  EXPECT_TRUE(listed("NODIR\\*.*").empty());
}

TEST_F(TempRoot, Utf8NamesShowInCodePage865) {
  put("æble.zpa", "Æ");
  put("日本.zpa", "J");
  EXPECT_EQ(listed("*.ZPA"), (std::vector<std::string>{"??.zpa", cp("æble.zpa")}));
  std::unique_ptr<InputFile> file;
  EXPECT_EQ(open_into(*fs, cp("ÆBLE.ZPA"), file), OpenOutcome::opened);
  // An unmappable name is still opened by the name the picker shows.
  EXPECT_EQ(open_into(*fs, "??.zpa", file), OpenOutcome::opened);
}

TEST_F(TempRoot, HugeFileLoadsOnlyItsHead) {
  std::string head;
  for (int i = 0; i < 300; ++i) head += "LINIE\r\n";
  put("stor.zpa", head);
  ASSERT_EQ(::truncate((root + "/stor.zpa").c_str(), 100L * 1000 * 1000), 0);  // 100 MB, sparse
  std::unique_ptr<InputFile> file;
  ASSERT_EQ(open_into(*fs, "STOR.ZPA", file), OpenOutcome::opened);

  struct Counting : InputFile {
    explicit Counting(InputFile& f) : inner(f) {}
    ReadResult read(char* b, std::size_t n) override {
      ReadResult r = inner.read(b, n);
      total += r.count;
      return r;
    }
    InputFile& inner;
    std::size_t total = 0;
  } counting(*file);
  TextBuffer t;
  clear_text(t);
  const LoadReport report = read_source(t, counting);
  EXPECT_EQ(t.last_line, 200);
  EXPECT_TRUE(report.too_long);
  EXPECT_LT(counting.total, 64u * 1024);
}

TEST_F(TempRoot, StartsInTheProcessDirectoryUnderRoot) {
  fsys::create_directories(root + "/a/b");
  const fsys::path before = fsys::current_path();
  fsys::current_path(root + "/a/b");
  PosixFileSystem here(root);
  fsys::current_path(before);
  EXPECT_EQ(here.current_directory(), "C:\\a\\b");
}

// The host path a name resolves to: what the browser's Download offers for
// the file last loaded or saved.
TEST_F(TempRoot, HostFilePathOfANameMatchesWithoutCaseOrIsTheNameAsTyped) {
  put("kursus/opg1.zpa", "X");
  put("Æble.zpa", "Y");
  ASSERT_TRUE(fs->change_directory("KURSUS"));
  const struct {
    std::string_view dos_name;
    std::string expected;  // under root
  } cases[] = {
      {"OPG1.ZPA", "/kursus/opg1.zpa"},        // an existing file, whatever the case
      {"NY.ZPA", "/kursus/NY.ZPA"},            // a new file: the name as typed
      {"..\\\x92" "BLE.ZPA", "/Æble.zpa"},     // code page 865 to the UTF-8 name on disk
      {"C:\\KURSUS\\opg1.zpa", "/kursus/opg1.zpa"},
  };
  for (const auto& c : cases) EXPECT_EQ(fs->host_file_path(c.dos_name), root + c.expected) << c.dos_name;
  EXPECT_EQ(fs->host_file_path("MANGLER\\X.ZPA"), "");  // no such directory
  EXPECT_EQ(fs->host_file_path(""), "");
}

}  // namespace
}  // namespace zirpo

namespace zirpo {
namespace {

// The kernel's protected_symlinks rule, on the facts of one link.
TEST(SymlinkRule, Table) {
  constexpr uid_t me = 1000, other = 2000, owner = 3000;
  struct Case {
    const char* what;
    uid_t link_owner, directory_owner;
    mode_t directory_mode;
    bool follow;
  } cases[] = {
      {"another user's link in a sticky world-writable directory", other, owner, 01777, false},
      {"the same in /tmp, owned by root", other, 0, 01777, false},
      {"my own link there", me, owner, 01777, true},
      {"the directory owner's link", owner, owner, 01777, true},
      {"another user's link in a directory of that user", other, other, 01777, true},
      {"world-writable but not sticky", other, owner, 0777, true},
      {"sticky but not world-writable", other, owner, 01775, true},
      {"an ordinary directory", other, owner, 0755, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(may_follow_symlink(c.link_owner, c.directory_owner, c.directory_mode, me), c.follow) << c.what;
}

}  // namespace
}  // namespace zirpo
