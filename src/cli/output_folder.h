// The folder export writes into: made when missing, and taken away again
// when the export then fails, so that a failed export leaves nothing behind.
#pragma once

#include <string>

class OutputFolder {
public:
    // Makes the folder when there is none (its parent must exist).  Throws
    // CliFailure naming the folder when it cannot be made or is no folder.
    explicit OutputFolder(const std::string& path);
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    // Removes a folder made here unless keep() was called (it is empty then:
    // the temporary files of a failed write are gone before).
    ~OutputFolder();
    void keep() { made_ = false; }

private:
    std::string path_;
    bool made_ = false;
};
