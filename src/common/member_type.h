#pragma once
// The member-type codes of the code check and the section tools, as a type, so that every switch
// over them stays complete. A job file may hold any member text: it is kept as kOther with the
// text it was read with and written back unchanged.

#include <string>
#include <string_view>

namespace trellis {

enum class MemberKind { kW, kC, kA, kT, kP, kST, kB, kPLT, kOther };

struct MemberType {
  MemberKind kind = MemberKind::kW;
  std::string other;  // the text read, for kOther only
  friend bool operator==(const MemberType&, const MemberType&) = default;
};

// "W", "C", "A", "T", "P", "ST", "B", "PLT" exactly; any other text is kOther carrying it.
MemberType ParseMemberType(std::string_view text);
// The file and report code: the letters above, or the carried text of kOther.
std::string MemberTypeCode(const MemberType& type);

}  // namespace trellis
