#pragma once

#include <stdexcept>
#include <string>

namespace Kestav::GameCore {

// The error kinds the core library raises for programming errors and for texts
// that do not have the expected form. Each carries its fixed message.

// A text does not have the form the parser expects.
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A number does not fit into its type.
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// An argument has a wrong value (a repeated key ...).
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A required argument is missing; the message names it.
class ArgumentNullError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An operation was called on a missing collection or object.
class NullReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An index lies outside its collection.
class IndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A programming error of the caller (wrong template reference, wrong name ...).
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An element is not of the kind asked for.
class InvalidCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Kestav::GameCore
