#include "common/member_type.h"

#include <array>
#include <utility>

namespace trellis {
namespace {

constexpr std::array<std::pair<MemberKind, std::string_view>, 8> kCodes{{
    {MemberKind::kW, "W"},
    {MemberKind::kC, "C"},
    {MemberKind::kA, "A"},
    {MemberKind::kT, "T"},
    {MemberKind::kP, "P"},
    {MemberKind::kST, "ST"},
    {MemberKind::kB, "B"},
    {MemberKind::kPLT, "PLT"},
}};

}  // namespace

MemberType ParseMemberType(std::string_view text) {
  for (const auto& [kind, code] : kCodes)
    if (text == code) return {kind, {}};
  return {MemberKind::kOther, std::string(text)};
}

std::string MemberTypeCode(const MemberType& type) {
  switch (type.kind) {
    case MemberKind::kOther:
      return type.other;
    case MemberKind::kW:
    case MemberKind::kC:
    case MemberKind::kA:
    case MemberKind::kT:
    case MemberKind::kP:
    case MemberKind::kST:
    case MemberKind::kB:
    case MemberKind::kPLT:
      break;
  }
  for (const auto& [kind, code] : kCodes)
    if (kind == type.kind) return std::string(code);
  return {};
}

}  // namespace trellis
