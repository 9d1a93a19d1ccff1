// The outcome of a call into the operating system or an outside service: a value, or the error
// message that the call failed with. Nothing here throws; callers test ok() and log error().
#pragma once

#include <string>
#include <utility>

namespace pb {

template <class T>
class Result {
  public:
    static Result Ok(T value) { return Result(std::move(value), {}, true); }
    static Result Fail(std::string error) { return Result(T{}, std::move(error), false); }

    bool ok() const { return ok_; }
    const T& value() const { return value_; }
    const std::string& error() const { return error_; }

  private:
    Result(T v, std::string e, bool ok) : value_(std::move(v)), error_(std::move(e)), ok_(ok) {}
    T value_;
    std::string error_;
    bool ok_;
};

template <>
class Result<void> {
  public:
    static Result Ok() { return Result({}, true); }
    static Result Fail(std::string error) { return Result(std::move(error), false); }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    Result(std::string e, bool ok) : error_(std::move(e)), ok_(ok) {}
    std::string error_;
    bool ok_;
};

}  // namespace pb
