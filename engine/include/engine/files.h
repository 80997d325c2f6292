#pragma once
// Files: the writable directory, resource lookup (override folders first, then the pack) and whole-file I/O.
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where resources are found and where the game may write. Boot sets the folders from EngineConfig.
class Files {
public:
    static Files& get();                                   // the one file service
    void setPackDir(const std::string& dir);               // the generated resource pack
    const std::string& packDir() const { return pack_; }  // "" until set
    // Folders searched before the pack, first added first; real artwork drops in here by file name.
    void addOverrideDir(const std::string& dir);
    void clearOverrideDirs();                              // only the pack is searched
    // Full path of a resource by file name (spaces, brackets and parentheses as they stand), or "" when
    // no folder has it. Names that try to leave the folders ("..", absolute paths) find nothing.
    std::string resolve(const std::string& name) const;

    void setWritableDir(const std::string& dir);    // created when missing
    const std::string& writableDir() const { return writable_; }   // the folder the store and saves go in
    std::string writablePath(const std::string& fileName) const;   // fileName inside that folder

    static bool exists(const std::string& path);    // anything is at path
    static std::optional<std::string> read(const std::string& path);   // the whole file; nothing when unreadable
    // Atomic: a temporary file of its own beside `path` (created exclusively, so nothing left in the folder
    // can block it), then renamed over it. A failure is logged, or with `why` only described there.
    static bool write(const std::string& path, const std::string& bytes, std::string* why = nullptr);
    // Says once per run that the progress cannot be kept, and why.
    static void reportProgressNotSaved(const std::string& why);

private:
    std::string pack_, writable_;
    std::vector<std::string> overrides_;
};

}  // namespace eng
