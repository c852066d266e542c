#pragma once

#include <string>

#include <common/common_global.h>

class COMMON_EXPORT FileHelper {
public:
    // Creates the folder `path` and its missing parents; true when it exists afterwards.
    static bool checkDir(const std::string& path);
    // Creates the folder `path` accessible to its owner only (0700), its missing parents with
    // the usual mode. An existing folder is left as it is (it may be anyone's: a folder given
    // by the user, or /tmp). True when it exists afterwards as a folder; otherwise false, with
    // the reason in `reason` when one is given. It logs nothing: the caller says what failed.
    static bool makePrivateDir(const std::string& path, std::string* reason = nullptr);
    // The MD5 digest of the file's content as 32 lower-case hex characters; empty when the
    // file can't be read.
    static std::string getFileMD5Code(const std::string& path);
};
