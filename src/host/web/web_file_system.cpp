/*
 * Each lookup here suspends while the page syncs the directory, then runs the base class's version
 * on the fresh files. Writing goes through a wrapper that reaches browser storage only at commit.
 * A successful load or commit also records the path that Download offers.
 */
#include "host/web/web_file_system.h"

#include "host/web/page_imports.h"

namespace zirpo {
namespace {

// Commits the file in memory, then has the page store it.
class StoredOutputFile : public OutputFile {
 public:
  StoredOutputFile(WebFileSystem& fs, std::unique_ptr<OutputFile> file, std::string path)
      : fs_(fs), file_(std::move(file)), path_(std::move(path)) {}
  bool write(std::string_view bytes) override { return file_->write(bytes); }
  bool commit() override {
    if (!file_->commit()) return false;
    // Comes after the in-memory commit so that the page stores the new contents; any answer but 1
    // fails the Save and leaves current_file_ unchanged.
    if (zirpo_page_store_files() != 1) return false;
    fs_.set_current_file(path_);
    return true;
  }

 private:
  // A plain reference, so the file system must outlive this output file.
  WebFileSystem& fs_;
  std::unique_ptr<OutputFile> file_;
  std::string path_;
};

}  // namespace

bool WebFileSystem::change_directory(std::string_view dos_path) {
  zirpo_page_sync_files();
  return PosixFileSystem::change_directory(dos_path);
}

OpenedInput WebFileSystem::open_input(std::string_view dos_name) {
  zirpo_page_sync_files();
  OpenedInput opened = PosixFileSystem::open_input(dos_name);
  // A failed open keeps the earlier path.
  if (opened.outcome == OpenOutcome::opened) current_file_ = host_file_path(dos_name);
  return opened;
}

std::unique_ptr<OutputFile> WebFileSystem::create_output(std::string_view dos_name) {
  zirpo_page_sync_files();
  std::unique_ptr<OutputFile> file = PosixFileSystem::create_output(dos_name);
  if (!file) return nullptr;
  return std::make_unique<StoredOutputFile>(*this, std::move(file), host_file_path(dos_name));
}

bool WebFileSystem::exists(std::string_view dos_name) {
  zirpo_page_sync_files();
  return PosixFileSystem::exists(dos_name);
}

std::unique_ptr<DirectorySearch> WebFileSystem::search(std::string_view dos_pattern) {
  zirpo_page_sync_files();
  return PosixFileSystem::search(dos_pattern);
}

}  // namespace zirpo
