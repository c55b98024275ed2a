#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

// A vector that keeps its first N elements inside itself and goes to the
// heap only beyond them. The move search lists a few contents per move, and
// a list of moves would otherwise make one heap list per move.
//
// Only the part of the std::vector interface its users need. Elements must
// move without throwing (they are moved when the list outgrows its room, and
// between two lists held inline).
template <class T, std::size_t N>
class SmallVector {
  static_assert(N > 0);
  static_assert(std::is_nothrow_move_constructible_v<T>);

 public:
  using value_type = T;
  using size_type = std::size_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  SmallVector() noexcept = default;
  SmallVector(std::initializer_list<T> items) { Append(items.begin(), items.end()); }
  SmallVector(const SmallVector& other) { Append(other.begin(), other.end()); }
  SmallVector(SmallVector&& other) noexcept { Take(other); }
  ~SmallVector() { Release(); }

  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      clear();
      Append(other.begin(), other.end());
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  SmallVector& operator=(std::initializer_list<T> items) {
    clear();
    Append(items.begin(), items.end());
    return *this;
  }

  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  iterator begin() noexcept { return data_; }
  iterator end() noexcept { return data_ + size_; }
  const_iterator begin() const noexcept { return data_; }
  const_iterator end() const noexcept { return data_ + size_; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_type capacity() const noexcept { return capacity_; }
  // Whether the elements are still kept inside the list itself.
  bool inlined() const noexcept { return data_ == Inline(); }

  T& operator[](size_type i) { return data_[i]; }
  const T& operator[](size_type i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  void reserve(size_type wanted) {
    if (wanted > capacity_) Grow(wanted);
  }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) {
      // Built before the move: the arguments may name an element.
      T value(std::forward<Args>(args)...);
      Grow(capacity_ * 2);
      return *std::construct_at(data_ + size_++, std::move(value));
    }
    return *std::construct_at(data_ + size_++, std::forward<Args>(args)...);
  }
  void pop_back() noexcept { std::destroy_at(data_ + --size_); }

  friend bool operator==(const SmallVector& a, const SmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  T* Inline() noexcept { return reinterpret_cast<T*>(room_); }
  const T* Inline() const noexcept { return reinterpret_cast<const T*>(room_); }

  template <class It>
  void Append(It first, It last) {
    reserve(size_ + static_cast<size_type>(std::distance(first, last)));
    for (; first != last; ++first) std::construct_at(data_ + size_++, *first);
  }

  void Grow(size_type wanted) {
    const size_type capacity = std::max(wanted, capacity_ * 2);
    T* fresh = std::allocator<T>().allocate(capacity);
    std::uninitialized_move(begin(), end(), fresh);
    std::destroy(begin(), end());
    if (!inlined()) std::allocator<T>().deallocate(data_, capacity_);
    data_ = fresh;
    capacity_ = capacity;
  }

  // Leaves `other` empty, in its own room.
  void Take(SmallVector& other) noexcept {
    if (other.inlined()) {
      std::uninitialized_move(other.begin(), other.end(), Inline());
      size_ = other.size_;
      other.clear();
      return;
    }
    data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = other.Inline();
    other.size_ = 0;
    other.capacity_ = N;
  }

  // Destroys the elements and gives the heap list back; the list is empty
  // in its own room afterwards.
  void Release() noexcept {
    clear();
    if (!inlined()) std::allocator<T>().deallocate(data_, capacity_);
    data_ = Inline();
    capacity_ = N;
  }

  alignas(T) std::byte room_[N * sizeof(T)];
  T* data_ = Inline();
  size_type size_ = 0;
  size_type capacity_ = N;
};
