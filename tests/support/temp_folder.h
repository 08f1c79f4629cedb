// A fresh folder under the system's temporary folder for one test, removed when it goes out of scope;
// and $TMPDIR changed for one test.
#pragma once

#include <cstdlib>
#include <string>

namespace qvtest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The folder, ending in "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// $TMPDIR set to `value` for the object's life, then put back as it was (or unset).
class TmpdirAs {
public:
    explicit TmpdirAs(const std::string& value) {
        if (const char* old = std::getenv("TMPDIR")) {
            had_ = true;
            old_ = old;
        }
        setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirAs() {
        if (had_) setenv("TMPDIR", old_.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    TmpdirAs(const TmpdirAs&) = delete;
    TmpdirAs& operator=(const TmpdirAs&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

}  // namespace qvtest
