#pragma once
// The keys of one AISC 360-16 member check as scripts read them (the member-check command's
// layout): "flexure" {Mn, available, limit_state, Lp, Lr, Cb} in kip-ft and ft, "minor_flexure"
// {Mn, available}, "shear" {Vn, available, Cv1} in kips, "compression" {Pn, available, Fcr},
// "tension" {Pn, available, note}, "interaction" {ratio, equation}, "ratio" and "governing". A
// part that was not checked is null; an infinite ratio (a demand with no capacity) is null.

#include <nlohmann/json.hpp>

#include "aisc360/member_check.h"

namespace trellis::cli {

// Adds the keys to `j`.
void AddMemberCheckJson(const aisc360::MemberCheck& c, nlohmann::ordered_json& j);

}  // namespace trellis::cli
