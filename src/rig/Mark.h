#pragma once

namespace tarvik {

// Marks a stretch of code for as long as it runs, also when it throws.
class Mark {
public:
    explicit Mark(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Mark() { flag_ = was_; }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace tarvik
