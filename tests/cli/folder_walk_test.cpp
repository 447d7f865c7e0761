// The walk through a class's folders: nothing left out without a word.

#include "cli/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "cli/check.h"
#include "cli/class_folder.h"
#include "cli/run_binary.h"

namespace zirpo::testing {
namespace {

namespace fs = std::filesystem;

std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

Finished check(const ClassFolder& c, std::vector<std::string> args, int open_files = 0) {
  Launch launch;
  launch.arguments = {"check", "--all", "sum.cases"};
  launch.arguments.insert(launch.arguments.end(), args.begin(), args.end());
  launch.directory = c.path().string();
  launch.open_files = open_files;
  launch.unprivileged = true;
  return run_zirpo(launch);
}

TEST(FolderWalk, AFolderThatCannotBeReadIsARowAndTheWalkGoesOn) {
  ClassFolder c;
  c.add_cases();
  c.add_program("klasse/a.zpa");
  c.add_program("klasse/låst/skjult.zpa");
  c.add_program("klasse/z/b.zpa");
  fs::permissions(c.path() / "klasse" / "låst", fs::perms::none);
  const Finished f = check(c, {"klasse"});
  EXPECT_EQ(f.status, 1) << "a walk that met errors never passes";
  EXPECT_EQ(f.err, "");
  EXPECT_EQ(f.out,
            "FILE            CASE  RESULT\n"
            "klasse/a.zpa    1     pass\n"
            "klasse/z/b.zpa  1     pass\n"
            "klasse/låst     -     cannot read folder: Permission denied\n"
            "\n"
            "2 files, 2 passed every case; 2 of 2 cases passed; errors: 1 folder could not be read\n")
      << f.out;
}

// Folders one inside the other, `depth` of them, each named "d" and holding
// one program; made through descriptors, since the path soon grows longer
// than one call takes.
void nest(const ClassFolder& c, int depth) {
  const std::string program = sum_program();
  int at = ::open(c.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(at, 0);
  for (int level = 1; level <= depth; ++level) {
    ASSERT_EQ(::mkdirat(at, "d", 0755), 0);
    const int next = ::openat(at, "d", O_RDONLY | O_DIRECTORY);
    ::close(at);
    ASSERT_GE(next, 0);
    at = next;
    const int file = ::openat(at, ("p" + std::to_string(level) + ".zpa").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, program.data(), program.size()), static_cast<ssize_t>(program.size()));
    ::close(file);
  }
  ::close(at);
}

TEST(FolderWalk, NoDepthAndNoShortageOfDescriptorsLeavesAFileOut) {
  {
    // 20 levels with 20 descriptors allowed.
    ClassFolder c;
    c.add_cases();
    nest(c, 20);
    const Finished f = check(c, {"d"}, 20);
    EXPECT_EQ(f.status, 0) << f.out << f.err;
    EXPECT_EQ(count_of(f.out, "  pass\n"), 20u) << f.out;
  }
  {
    // Far deeper than one path can reach.
    ClassFolder c;
    c.add_cases();
    nest(c, 2500);
    const Finished f = check(c, {"d"});
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(count_of(f.out, "  pass\n"), 2500u) << f.out.substr(f.out.find("fil"), 600);
    EXPECT_NE(f.out.find("\n2500 files, 2500 passed every case; 2500 of 2500 cases passed\n"), std::string::npos);
  }
}

// The readers of a check each hold descriptors: a low limit on them must cut
// the threads, or a pupil's file is found unreadable when many are open at once.
TEST(FolderWalk, ThreadsFitTheLimitOnDescriptors) {
  struct Case {
    unsigned wanted;
    std::uint64_t limit;
    unsigned expected;
  };
  const Case cases[] = {
      {15, 20, 6}, {15, 1024, 15}, {15, UINT64_MAX, 15}, {4, 20, 4}, {15, 9, 1}, {15, 3, 1}, {0, 1024, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cli::threads_within_descriptors(c.wanted, c.limit), c.expected) << c.wanted << " threads, limit " << c.limit;
}

// A limit on processes that allows no thread beside the program's own: the
// check is done on that one, every file of it.
TEST(FolderWalk, NoThreadToSpareStillChecksEveryFile) {
  ClassFolder c;
  c.add_cases();
  for (int i = 0; i < 6; ++i) c.add_program("klasse/elev" + std::to_string(i) + ".zpa");
  Launch launch;
  launch.arguments = {"check", "--jobs", "4", "sum.cases", "klasse"};
  launch.directory = c.path().string();
  launch.unprivileged = true;
  launch.processes = 1;
  const Finished f = run_zirpo(launch);
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_NE(f.out.find("\n6 pupils, 6 passed every case;"), std::string::npos) << f.out << f.err;
}

TEST(FolderWalk, LinkedFoldersAreWalkedOnceAndCannotLoop) {
  ClassFolder c;
  c.add_cases();
  c.add_program("klasse/a.zpa");
  c.add_program("andre/b.zpa");
  fs::create_directory_symlink("../andre", c.path() / "klasse" / "andre");  // a folder elsewhere
  fs::create_directory_symlink("..", c.path() / "klasse" / "igen");          // a loop
  fs::create_directory_symlink(".", c.path() / "klasse" / "her");            // another
  fs::create_directory_symlink("klasse", c.path() / "genvej");              // the argument itself a link
  const Finished f = check(c, {"genvej"});
  EXPECT_EQ(f.status, 0) << f.out << f.err;
  EXPECT_EQ(f.out,
            "FILE                CASE  RESULT\n"
            "genvej/a.zpa        1     pass\n"
            "genvej/andre/b.zpa  1     pass\n"
            "\n"
            "2 files, 2 passed every case; 2 of 2 cases passed\n");
}

// A program's name on something that is no file (a FIFO, a device through
// a link) is a row of its own, read without waiting, not left out.
TEST(FolderWalk, AProgramNameOnNoFileIsARow) {
  ClassFolder c;
  c.add_cases();
  c.add_program("klasse/a.zpa");
  ASSERT_EQ(::mkfifo((c.path() / "klasse" / "kø.zpa").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", c.path() / "klasse" / "tom.zpa");
  ::mkfifo((c.path() / "klasse" / "ikke_et_program").c_str(), 0644);  // no program's name: not a row
  const Finished f = check(c, {"klasse"});
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.out,
            "FILE            CASE  RESULT\n"
            "klasse/a.zpa    1     pass\n"
            "klasse/kø.zpa   -     cannot be read: Fejl under læsning af fil\n"
            "klasse/tom.zpa  -     cannot be read: Fejl under læsning af fil\n"
            "\n"
            "3 files, 1 passed every case; 1 of 3 cases passed\n")
      << f.out;
}

// The whole machine through a link to its root: the walk reaches the
// class's folder and never the kernel's trees, whose loops and vanishing
// folders would stop or swamp it.
TEST(FolderWalk, ALinkToTheRootWalksTheMachineButNotProcOrSys) {
  ClassFolder c;
  c.add_program("elev.zpa");
  fs::create_directory_symlink("/", c.path() / "rod");
  const std::string top = (c.path() / "rod").string();
  const cli::FolderWalk walk = cli::program_files({top});
  EXPECT_NE(std::find(walk.files.begin(), walk.files.end(), top + c.path().string() + "/elev.zpa"), walk.files.end());
  for (const std::string& kernel : {top + "/proc/", top + "/sys/"}) {
    for (const std::string& file : walk.files) EXPECT_NE(file.rfind(kernel, 0), 0u) << file;
    for (const cli::FolderError& e : walk.errors) EXPECT_NE(e.path.rfind(kernel, 0), 0u) << e.path;
  }
  EXPECT_TRUE(cli::program_files({"/proc"}).files.empty());
}

}  // namespace
}  // namespace zirpo::testing
