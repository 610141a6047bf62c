#pragma once
// One entry of a code module's member list: what the environment's code window lists.

#include <string>
#include <utility>

namespace tessaline::ide {

// The extensibility model's numbering.
enum class MemberType : int { Method = 1, Property = 2, Variable = 3, Event = 4, Const = 5 };

class Member {
 public:
  Member(std::string name, MemberType type, int code_location)
      : name_(std::move(name)), type_(type), code_location_(code_location) {}
  const std::string& Name() const { return name_; }
  MemberType Type() const { return type_; }
  // The 1-based line where the member is declared (a procedure's header line).
  int CodeLocation() const { return code_location_; }

  friend bool operator==(const Member&, const Member&) = default;

 private:
  std::string name_;
  MemberType type_;
  int code_location_;
};

}  // namespace tessaline::ide
