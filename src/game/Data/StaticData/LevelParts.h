#pragma once
// The parts of a level that may stay in the level file until first use: its cells and words
// (LevelPart) and its preview picture (LevelPreview). Each behaves as the value it holds (a
// std::vector of shared pointers, a std::shared_ptr); the first access of any kind brings the
// value in through the owning level (LevelData::SetSource). A level with no source holds its
// values as plain members do.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace platform {
struct Sprite;  // the UI toolkit's picture type
}

namespace game {

class LevelData;

template <typename T>
class LevelPart {
public:
    using List = std::vector<std::shared_ptr<T>>;
    using value_type = typename List::value_type;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;
    using size_type = typename List::size_type;

    explicit LevelPart(const LevelData* owner) : _owner(owner) {}
    // The owning level copies and moves its parts (and sets their owner).
    LevelPart(const LevelPart&) = delete;
    LevelPart& operator=(const LevelPart& other) {
        if (this != &other) get() = other.get();
        return *this;
    }
    LevelPart& operator=(List items) {
        get() = std::move(items);
        return *this;
    }
    LevelPart& operator=(std::initializer_list<value_type> items) {
        get() = items;
        return *this;
    }

    List& get() {
        Ensure();
        return _items;
    }
    const List& get() const {
        Ensure();
        return _items;
    }
    operator List&() { return get(); }
    operator const List&() const { return get(); }

    iterator begin() { return get().begin(); }
    iterator end() { return get().end(); }
    const_iterator begin() const { return get().begin(); }
    const_iterator end() const { return get().end(); }
    const_iterator cbegin() const { return get().cbegin(); }
    const_iterator cend() const { return get().cend(); }
    size_type size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    value_type& operator[](size_type i) { return get()[i]; }
    const value_type& operator[](size_type i) const { return get()[i]; }
    value_type& at(size_type i) { return get().at(i); }
    const value_type& at(size_type i) const { return get().at(i); }
    value_type& front() { return get().front(); }
    const value_type& front() const { return get().front(); }
    value_type& back() { return get().back(); }
    const value_type& back() const { return get().back(); }
    void push_back(value_type v) { get().push_back(std::move(v)); }
    template <typename... A>
    value_type& emplace_back(A&&... a) {
        return get().emplace_back(std::forward<A>(a)...);
    }
    void clear() { get().clear(); }
    void reserve(size_type n) { get().reserve(n); }
    void resize(size_type n) { get().resize(n); }
    template <typename... A>
    iterator insert(A&&... a) {
        return get().insert(std::forward<A>(a)...);
    }
    template <typename... A>
    iterator erase(A&&... a) {
        return get().erase(std::forward<A>(a)...);
    }

    friend bool operator==(const LevelPart& a, const LevelPart& b) { return a.get() == b.get(); }
    friend bool operator==(const LevelPart& a, const List& b) { return a.get() == b; }

private:
    friend class LevelData;
    void Ensure() const;  // LevelData.h
    const LevelData* _owner;
    mutable List _items;
};

class LevelPreview {
public:
    using Pointer = std::shared_ptr<platform::Sprite>;

    explicit LevelPreview(const LevelData* owner) : _owner(owner) {}
    LevelPreview(const LevelPreview&) = delete;
    LevelPreview& operator=(const LevelPreview& other) {
        if (this != &other) Set(other.get());
        return *this;
    }
    LevelPreview& operator=(Pointer sprite) {
        Set(std::move(sprite));
        return *this;
    }
    LevelPreview& operator=(std::nullptr_t) {
        Set(nullptr);
        return *this;
    }

    const Pointer& get() const;  // LevelData.h
    operator const Pointer&() const { return get(); }
    platform::Sprite* operator->() const { return get().get(); }
    platform::Sprite& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const LevelPreview& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const LevelPreview& a, const Pointer& b) { return a.get() == b; }

private:
    friend class LevelData;
    void Set(Pointer sprite);  // LevelData.h
    const LevelData* _owner;
    mutable Pointer _sprite;
};

}  // namespace game
