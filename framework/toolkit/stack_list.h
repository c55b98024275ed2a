#pragma once

#include <vector>

namespace Zelvo::Common {

// A list used as a stack.
template <class T>
class StackList : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  void Push(T item) { this->push_back(std::move(item)); }
  // The last element, removed; the default value when the list is empty.
  T Pop() {
    if (this->empty()) return T{};
    T last = std::move(this->back());
    this->pop_back();
    return last;
  }
};

}  // namespace Zelvo::Common
