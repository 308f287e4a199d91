// The folder export writes into: made when missing (with the folders above
// it that are missing too, as mkdir -p makes them), and taken away again when
// the export then fails, so that a failed export leaves nothing behind.
#pragma once

#include <string>
#include <vector>

class OutputFolder {
public:
    // Throws CliFailure naming the folder when it cannot be made or a part
    // of its path is no folder.
    explicit OutputFolder(const std::string& path);
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    // Removes the folders made here unless keep() was called (they are empty
    // then: the temporary files of a failed write are gone before).
    ~OutputFolder();
    void keep() { made_.clear(); }

private:
    void make(const std::string& folder);
    void remove_made();
    std::vector<std::string> made_;  // outermost first
};
