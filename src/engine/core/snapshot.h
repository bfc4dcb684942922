#pragma once
// The state of a running scene as a value: behaviours whose state changes during play write it
// into a snapshot and take it back from one, so a run can go back to an earlier moment exactly.
// A snapshot is plain bytes owned by its holder; it names no object and outlives nothing.
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class SnapshotWriter {
public:
    explicit SnapshotWriter(std::vector<std::byte>& out) : out_(out) {}

    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::byte*>(&value);
        out_.insert(out_.end(), p, p + sizeof(T));
    }
    template <class T>
    void PutVector(const std::vector<T>& values) {
        Put(values.size());
        for (const T& v : values) Put(v);
    }
    void PutString(const std::string& text) {
        Put(text.size());
        const auto* p = reinterpret_cast<const std::byte*>(text.data());
        out_.insert(out_.end(), p, p + text.size());
    }

private:
    std::vector<std::byte>& out_;
};

// Reads what a writer wrote, in the same order. A read past the end leaves the value as it was
// and marks the reader failed.
class SnapshotReader {
public:
    SnapshotReader(const std::byte* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    void Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Take(sizeof(T))) return;
        std::memcpy(&value, data_ + at_ - sizeof(T), sizeof(T));
    }
    template <class T>
    T Get() {
        T value{};
        Get(value);
        return value;
    }
    template <class T>
    void GetVector(std::vector<T>& values) {
        const auto n = Get<std::size_t>();
        if (failed_ || n > (size_ - at_) / sizeof(T)) {
            failed_ = true;
            return;
        }
        values.resize(n);
        for (T& v : values) Get(v);
    }
    void GetString(std::string& text) {
        const auto n = Get<std::size_t>();
        if (failed_ || !Take(n)) return;
        text.assign(reinterpret_cast<const char*>(data_ + at_ - n), n);
    }
    bool Skip(std::size_t n) { return Take(n); }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == size_; }

private:
    bool Take(std::size_t n) {
        if (failed_ || n > size_ - at_) {
            failed_ = true;
            return false;
        }
        at_ += n;
        return true;
    }
    const std::byte* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// A behaviour whose state changes during play. It writes everything that decides what it does
// next, and reading it back makes it do the same again; taking it back happens between frames,
// with the objects it refers to still in the scene.
class SnapshotPart {
public:
    virtual void CaptureState(SnapshotWriter& out) const = 0;
    virtual void RestoreState(SnapshotReader& in) = 0;

protected:
    ~SnapshotPart() = default;
};

}  // namespace engine
